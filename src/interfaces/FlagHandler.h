#pragma once
// One 32-bit flag word, two 32-bit words wide wherever a record embeds it (records copy it
// as one 8-byte unit). All its operations are the utilities library's.
#include "platform/WinTypes.h"

#pragma pack(push, 1)
class FlagHandler {
public:
    explicit FlagHandler(DWORD initial = 0);
    FlagHandler(const FlagHandler&) = default;
    FlagHandler& operator=(const FlagHandler&) = default;

    // Replaces the whole word.
    void Set(DWORD word);
    // Sets or clears the mask's bits.
    void SetFlag(DWORD mask, bool on);
    // True when any of the mask's bits is set (callers pass single bits).
    bool GetFlag(DWORD mask) const;
    // The word's bits under the mask: a group mask tests whether any bit is set; -1 gives the word.
    DWORD GetMask(DWORD mask) const;

private:
    DWORD m_Flags = 0;
    DWORD m_Reserved = 0;
};
#pragma pack(pop)
static_assert(sizeof(FlagHandler) == 8);
