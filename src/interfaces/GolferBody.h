#pragma once
// The engine's description of a golfer's body, as player records embed it. Its flag word holds
// the sex; the rest is the engine's.
#include <cstddef>

#include "platform/WinTypes.h"

#pragma pack(push, 1)
struct tagGolferBody {
    static constexpr DWORD MaleFlag = 0x10000;

    tagGolferBody() = default;
    tagGolferBody(const tagGolferBody&) = default;
    tagGolferBody& operator=(const tagGolferBody&) = default;

    bool IsMale() const { return (Flags & MaleFlag) != 0; }
    bool IsFemale() const { return !IsMale(); }

    DWORD Flags = 0;
    BYTE Engine[92] = {};
    char TextureName[32] = {}; // the bag's picture file, zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(tagGolferBody) == 128);
static_assert(offsetof(tagGolferBody, TextureName) == 96);
