#pragma once
// The engine's array of a fixed inline capacity: the first N elements live in the object,
// later ones in a block that grows as needed. The block belongs to the array unless it was
// attached from elsewhere (the flag byte). A copy gets elements and a block of its own.
#include <algorithm>
#include <cstdint>

#include "platform/WinTypes.h"

template <typename T, int N>
class CStackArray {
    static_assert(N > 0, "an inline capacity is needed");

public:
    CStackArray() : m_Count(0), m_BlockSize(0), m_Borrowed(0), m_Items{}, m_Block(nullptr) {}
    CStackArray(const CStackArray& other) : CStackArray() { CopyFrom(other); }
    CStackArray& operator=(const CStackArray& other) {
        if (this != &other) {
            ReleaseBlock();
            CopyFrom(other);
        }
        return *this;
    }
    virtual ~CStackArray() { ReleaseBlock(); }

    int GetCount() const { return static_cast<int>(m_Count); }
    int GetCapacity() const { return N + static_cast<int>(m_BlockSize); }
    // Element i, which must be below the count.
    T& operator[](int i) { return i < N ? m_Items[i] : m_Block[i - N]; }
    const T& operator[](int i) const { return i < N ? m_Items[i] : m_Block[i - N]; }
    // Appends an element; past the inline capacity the block grows (an attached block is
    // replaced by one of the array's own).
    void Add(const T& item) {
        if (static_cast<int>(m_Count) >= GetCapacity())
            Grow();
        (*this)[static_cast<int>(m_Count)] = item;
        ++m_Count;
    }
    // Removes element i, moving the later ones down; false for an index outside the count.
    bool RemoveAt(int i) {
        if (i < 0 || i >= GetCount())
            return false;
        for (int j = i; j + 1 < GetCount(); ++j)
            (*this)[j] = (*this)[j + 1];
        --m_Count;
        return true;
    }
    void RemoveAll() { m_Count = 0; }
    // Uses a block that someone else owns for the elements past the inline ones; the array
    // never frees it.
    void AttachBlock(T* block, DWORD size) {
        const int kept = std::min(GetCount(), N + static_cast<int>(block ? size : 0));
        T* old = m_Block;
        const bool ownedOld = !m_Borrowed;
        for (int i = N; i < kept; ++i)
            block[i - N] = old[i - N];
        if (ownedOld)
            delete[] old;
        m_Block = block;
        m_BlockSize = block ? size : 0;
        m_Borrowed = 1;
        m_Count = static_cast<DWORD>(kept);
    }
    bool IsBlockAttached() const { return m_Borrowed != 0; }

private:
    void ReleaseBlock() {
        if (!m_Borrowed)
            delete[] m_Block;
        m_Block = nullptr;
        m_BlockSize = 0;
        m_Borrowed = 0;
        m_Count = 0;
    }
    void CopyFrom(const CStackArray& other) {
        std::copy(other.m_Items, other.m_Items + N, m_Items);
        if (other.m_Count > static_cast<DWORD>(N)) {
            m_BlockSize = other.m_Count - N;
            m_Block = new T[m_BlockSize];
            std::copy(other.m_Block, other.m_Block + m_BlockSize, m_Block);
        }
        m_Count = other.m_Count;
    }
    void Grow() {
        const DWORD size = m_BlockSize ? m_BlockSize * 2 : static_cast<DWORD>(N);
        T* block = new T[size]();
        std::copy(m_Block, m_Block + std::min(m_BlockSize, size), block);
        if (!m_Borrowed)
            delete[] m_Block;
        m_Block = block;
        m_BlockSize = size;
        m_Borrowed = 0;
    }

    DWORD m_Count;     // elements held
    DWORD m_BlockSize; // elements the block can hold
    BYTE m_Borrowed;   // 1 when the block is not the array's to free
    T m_Items[N];
    T* m_Block;
};
