// The golfer's portrait picture and the lie texts of positions: a TGA of the asked size written
// only inside the career golfers' folder; the lie a player reads for each kind of ground.
#include <gtest/gtest.h>

#include <string>

#include "common/TestSupport.h"
#include "interfaces/Body.h"
#include "interfaces/Language.h"
#include "interfaces/Position.h"
#include "platform/Files.h"

namespace {

// Each test compares the engine's output with something worked out independently. The portrait
// test renders to a real file under the user data folder and reads its bytes back, then reuses the
// same body for calls that must be refused. The lie test sets attribute bits on a position and
// compares its text with the string table entry for the expected id.
TEST(GolferPortraitTest, WritesATgaOnlyInsideTheCareerGolfersFolder) {
    BodyC body;
    const std::string home = platform::ToWindowsPath(platform::UserDataFolder());
    ASSERT_TRUE(platform::EnsureUserDataFolder());
    // CreateDirectory makes one level per call, so parents come first. The results are ignored
    // because a folder left by an earlier run makes the call fail harmlessly.
    CreateDirectory((home + "\\Career").c_str(), nullptr);
    CreateDirectory((home + "\\Career\\Players").c_str(), nullptr);
    CreateDirectory((home + "\\Career\\Players\\Ash").c_str(), nullptr);
    const std::string inside = home + "\\Career\\Players\\Ash\\InGameGolfer.tga";
    ASSERT_TRUE(RenderGolferToTexture(&body, inside.c_str(), 512, 512, 1.0f, true, false, false, 0));
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(inside, bytes));
    // An 18-byte TGA header, then four bytes a pixel: 18 + 1048576 = 1048594, with no room for a
    // footer.
    ASSERT_EQ(bytes.size(), 18u + 512u * 512u * 4u);
    EXPECT_EQ(bytes[2], 2);
    // The size is stored low byte first, so 512 is 0 then 2: 0 | 2 << 8. The casts stop a byte
    // above 127 from being sign-extended.
    EXPECT_EQ(static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8, 512);
    EXPECT_EQ(static_cast<unsigned char>(bytes[14]) | static_cast<unsigned char>(bytes[15]) << 8, 512);
    EXPECT_EQ(bytes[16], 32);

    struct Case {
        const char* name;
        std::string path;
    };
    // The path with .. begins with the golfer's own folder but climbs three levels to the user
    // folder, so comparing prefixes alone would let it through.
    const Case refused[] = {
        {"the user folder itself", home + "\\InGameGolfer.tga"},
        {"out through ..", home + "\\Career\\Players\\Ash\\..\\..\\..\\x.tga"},
        {"the players folder as a file", home + "\\Career\\Players"},
        {"somewhere else", "\\tmp\\x.tga"},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(RenderGolferToTexture(&body, c.path.c_str(), 512, 512, 1.0f, true, false, false, 0)) << c.name;
    // Each call spoils one argument of the call that succeeded above, so the refusal can only come
    // from that argument.
    EXPECT_FALSE(RenderGolferToTexture(nullptr, inside.c_str(), 512, 512, 1.0f, true, false, false, 0));
    EXPECT_FALSE(RenderGolferToTexture(&body, inside.c_str(), 0, 512, 1.0f, true, false, false, 0));
    EXPECT_FALSE(RenderGolferToTexture(&body, nullptr, 512, 512, 1.0f, true, false, false, 0));
}

TEST(GolferPortraitTest, LieTextsFollowTheMostTellingLie) {
    struct Case {
        DWORD lie;
        DWORD textId;
    };
    // Where two bits are set, one text wins: water over rough gives 29361, and the hole over the
    // green gives 29360, not 29367.
    const Case cases[] = {
        {Lie_InFairway, 29370}, {Lie_InRough, 29372},    {Lie_OnGreen, 29367},
        {Lie_OnFringe, 29368},  {Lie_InBunker, 29365},   {Lie_InWater | Lie_InRough, 29361},
        {Lie_OnTheTee, 29369},  {Lie_InTheHole | Lie_OnGreen, 29360},
    };
    for (const Case& c : cases) {
        Position position(1.0f, 2.0f, 3.0f);
        position.SetAttribute(c.lie);
        std::string expected;
        GetString(c.textId, expected);
        EXPECT_EQ(position.GetLieText(), expected) << c.lie;
        // Equality alone would also pass if both sides were empty or the same run of '#'. The
        // search gives npos for either, so real text is required.
        EXPECT_NE(expected.find_first_not_of('#'), std::string::npos);
        EXPECT_NE(expected[0], '#') << c.textId;
    }
    EXPECT_EQ(Position().GetLieText(), "");
}

} // namespace
