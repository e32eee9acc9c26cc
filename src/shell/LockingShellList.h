#pragma once
// A shell's child list: a doubly linked list of shell pointers whose insertions and removals
// run under a lock. It does not own the shells; the parent decides when they are exited and
// deleted. Walks over the list (CLockingShellList::Walk) see the children as they were when the
// walk began and skip any that leave the list meanwhile, so a child may add or remove siblings,
// or be moved, while a walk is under way.
#include <boost/container/small_vector.hpp>
#include <mutex>

class CShell;

struct CShellListNode {
    CShell* Shell = nullptr;
    CShellListNode* Prev = nullptr;
    CShellListNode* Next = nullptr;
};
// A place in a list, as the MFC lists hand it out; null is "no position".
using POSITION = CShellListNode*;

class CLockingShellList {
public:
    class Walk;

    CLockingShellList() = default;
    ~CLockingShellList();
    CLockingShellList(const CLockingShellList&) = delete;
    CLockingShellList& operator=(const CLockingShellList&) = delete;

    bool IsEmpty() const { return m_Count == 0; }
    int GetCount() const { return m_Count; }
    POSITION GetHeadPosition() const { return m_Head; }
    POSITION GetTailPosition() const { return m_Tail; }
    // The shell at the head or tail; null when the list is empty.
    CShell* GetHead() const { return m_Head ? m_Head->Shell : nullptr; }
    CShell* GetTail() const { return m_Tail ? m_Tail->Shell : nullptr; }
    // The shell at pos; pos moves to the next (previous) node, null past the end.
    CShell* GetNext(POSITION& pos) const;
    CShell* GetPrev(POSITION& pos) const;
    static CShell* GetAt(POSITION pos) { return pos ? pos->Shell : nullptr; }

    // Searches from the head (after startAfter when given) or from the tail; null when absent.
    POSITION Find(const CShell* shell, POSITION startAfter = nullptr) const;
    POSITION FindFromTail(const CShell* shell) const;
    // The node at an index from the head; null when the index is outside the list.
    POSITION FindIndex(int index) const;

    POSITION AddHead(CShell* shell);
    POSITION AddTail(CShell* shell);
    // Inserts before (after) pos; a null pos means the tail (head), like an empty list would.
    POSITION InsertBefore(POSITION pos, CShell* shell);
    POSITION InsertAfter(POSITION pos, CShell* shell);
    // Moves the node at pos before the node before (to the tail when before is null). The shell
    // stays in the list, so walks under way keep it.
    void MoveBefore(POSITION pos, POSITION before);

    // Removes the node at pos; returns the next (previous) position.
    POSITION RemoveAtNext(POSITION pos);
    POSITION RemoveAtPrev(POSITION pos);
    // Removes the node, then exits its shell outside the lock; returns the exit code.
    int RemoveAndExit(POSITION pos);
    // Removes the node, exits its shell and destroys it (see DestroyShell); returns the next
    // (previous) position.
    POSITION RemoveExitDeleteNext(POSITION pos);
    POSITION RemoveExitDeletePrev(POSITION pos);

    // One pass over the list in either direction.
    class Walk {
    public:
        enum Direction { HeadToTail, TailToHead };
        Walk(const CLockingShellList& list, Direction direction);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        // The next shell that is still in the list; null at the end.
        CShell* Next();
        // Whether the shell that Next returned last is still in the list.
        bool IsCurrentListed() const { return m_List && m_Index > 0 && m_Shells[m_Index - 1]; }

    private:
        friend class CLockingShellList;
        const CLockingShellList* m_List;
        Walk* m_Outer;
        boost::container::small_vector<CShell*, 16> m_Shells;
        std::size_t m_Index = 0;
    };

private:
    void Unlink(POSITION pos);
    void LinkBefore(POSITION node, POSITION before);
    // Takes the node out under the lock and tells the walks; returns its shell.
    CShell* RemoveNode(POSITION pos);

    CShellListNode* m_Head = nullptr;
    CShellListNode* m_Tail = nullptr;
    int m_Count = 0;
    std::recursive_mutex m_Lock;
    mutable Walk* m_Walks = nullptr; // innermost walk under way
};
