#include <gtest/gtest.h>

#include <cstring>

#include "interfaces/FlagHandler.h"

TEST(FlagHandler, MasksSelectBitsGroupsAndTheWholeWord) {
    FlagHandler flags(0);
    flags.SetFlag(0x1, true);
    flags.SetFlag(0x200, true);
    flags.SetFlag(0x80000000u, true);
    struct Case {
        DWORD mask;
        DWORD expected;
    } cases[] = {
        {0x1, 0x1},          {0x2, 0},         {0x300, 0x200}, // a group: nonzero when any of it is set
        {0x0C, 0},           {static_cast<DWORD>(-1), 0x80000201u}, {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flags.GetMask(c.mask), c.expected) << std::hex << c.mask;
    EXPECT_TRUE(flags.GetFlag(0x200));
    EXPECT_FALSE(flags.GetFlag(0x400));

    flags.SetFlag(0x201, false);
    EXPECT_EQ(flags.GetMask(static_cast<DWORD>(-1)), 0x80000000u);
    flags.Set(0x12);
    EXPECT_EQ(flags.GetMask(static_cast<DWORD>(-1)), 0x12u);

    FlagHandler copy(7);
    copy = flags;
    EXPECT_EQ(copy.GetMask(static_cast<DWORD>(-1)), 0x12u);
    // Embedded in records it is one 8-byte unit that copies byte for byte.
    unsigned char bytes[8];
    std::memcpy(bytes, &copy, sizeof bytes);
    EXPECT_EQ(bytes[0], 0x12);
}
