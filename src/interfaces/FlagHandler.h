#pragma once
// One 32-bit flag word, two 32-bit words wide wherever a record embeds it.
#include "platform/WinTypes.h"

#pragma pack(push, 1)
class FlagHandler {
public:
    explicit FlagHandler(DWORD initial = 0) : m_Flags(initial) {}
    FlagHandler(const FlagHandler&) = default;
    FlagHandler& operator=(const FlagHandler&) = default;

    // Replaces the whole word.
    void Set(DWORD word) { m_Flags = word; }
    // Sets or clears the mask's bits.
    void SetFlag(DWORD mask, bool on) { m_Flags = on ? (m_Flags | mask) : (m_Flags & ~mask); }
    bool GetFlag(DWORD mask) const { return (m_Flags & mask) != 0; }
    // The word's bits under the mask: a group mask tests whether any bit is set; -1 gives the word.
    DWORD GetMask(DWORD mask) const { return m_Flags & mask; }

private:
    DWORD m_Flags = 0;
    DWORD m_Reserved = 0;
};
#pragma pack(pop)
static_assert(sizeof(FlagHandler) == 8);
