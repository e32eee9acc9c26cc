// IGameSettings and IPlayerSettings as an online page calls them: every member writes what it
// names, and a value outside what the game offers is refused with E_FAIL and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AutomationFixture.h"
#include "interfaces/GUIDUtils.h"
#include "common/CourseTestSupport.h"

using vxtest::AutomationFixture;
using vxtest::SettingsSnapshot;

namespace {


// Calls the settings members through the page drivers and then reads the engine's own settings and
// golfers, so that both the answer and its effect are checked. An accepted value is paired with
// the field it changes, a refused one with a SettingsSnapshot that must stay equal. The order of
// calls matters: the type of play resets the mulligans and decides which purse an amount goes to,
// and the number of selected golfers decides whether a tee reaches one. The last test of each
// interface's group stops the engine first and expects E_FAIL.
struct Write {
    const char* Member;
    int Value;
    // A predicate and not an expected number, because one member may set or clear several flags or
    // write more than one field.
    std::function<bool(CGameSettings&)> Holds;
};

} // namespace

TEST_F(AutomationFixture, EachGameSettingWritesItsField) {
    // The rows run in order on the same settings, so a row with 0 switches off what the row before
    // it switched on. The page's pin values are shifted when stored: 7 becomes 0 and reads as
    // Pin_Easy, 10 becomes 3 and reads as Pin_Hard. SetTournamentSetting moves the flags 0x8000
    // and 0x40000 together.
    const Write writes[] = {
        {"SetGreensCondition", 4, [](CGameSettings& s) { return s.GreenCond() == 4; }},
        {"SetRoughLength", 3, [](CGameSettings& s) { return s.RoughLength() == 3; }},
        {"SetWeatherType", 7, [](CGameSettings& s) { return s.WeatherSelection() == 7; }},
        {"SetTimeType", 0, [](CGameSettings& s) { return s.TimeOfDay() == 0; }},
        {"SetSkyType", 3, [](CGameSettings& s) { return s.SkyType() == 3; }},
        {"SetSkyType", 0, [](CGameSettings& s) { return s.SkyType() == 1; }}, // 0 is stored as 1
        {"SetWindSpeed", 5, [](CGameSettings& s) { return s.WindSpeed() == 5; }},
        {"SetTeeType", 4, [](CGameSettings& s) { return s.Tee() == 4; }},
        {"SetMulligansAllowed", 255, [](CGameSettings& s) { return s.MulligansAllowed() == 255; }},
        {"SetGimmieDistance", 18, [](CGameSettings& s) { return s.GimmieDistance() == 18; }},
        {"SetUseHandicaps", 1, [](CGameSettings& s) { return s.GameOptionFlags.GetFlag(0x1); }},
        {"SetUseHandicaps", 0, [](CGameSettings& s) { return !s.GameOptionFlags.GetFlag(0x1); }},
        {"SetTournamentSetting", 7,
         [](CGameSettings& s) { return s.GameOptionFlags.GetFlag(0x8000) && s.GameOptionFlags.GetFlag(0x40000); }},
        {"SetTournamentSetting", 0,
         [](CGameSettings& s) { return !s.GameOptionFlags.GetFlag(0x8000) && !s.GameOptionFlags.GetFlag(0x40000); }},
        {"SetPinPlacement", 7,
         [](CGameSettings& s) { return s.QVNTPinDifficulty() == 0 && s.GetPinPlacementDifficulty() == Pin_Easy; }},
        {"SetPinPlacement", 10,
         [](CGameSettings& s) { return s.QVNTPinDifficulty() == 3 && s.GetPinPlacementDifficulty() == Pin_Hard; }},
    };
    for (const Write& w : writes) {
        EXPECT_EQ(GameSettings->Call(w.Member, w.Value).Code(), S_OK) << w.Member << " " << w.Value;
        EXPECT_TRUE(w.Holds(*Settings())) << w.Member << " " << w.Value;
    }
    // Members the game ignores answer S_OK and change nothing.
    const SettingsSnapshot before(*Settings());
    EXPECT_EQ(GameSettings->Call("SetAllowReadyPlay", 1).Code(), S_OK);
    EXPECT_EQ(GameSettings->Call("SetClockTimeType", 3).Code(), S_OK);
    EXPECT_TRUE(SettingsSnapshot(*Settings()) == before);
}

TEST_F(AutomationFixture, ValuesOutsideTheGamesChoicesChangeNothing) {
    struct Refusal {
        const char* Member;
        int Value;
    };
    // Several rows are the first value past a limit, such as 6 and 11 beside the accepted pin
    // values 7 and 10. Others would turn into a valid value if cut to a byte before the check: a
    // wind speed of 261 would become 5, and 256 mulligans would become 0. The range therefore has
    // to be tested on the full int.
    const Refusal refusals[] = {
        {"SetTypeOfPlay", 0},      {"SetTypeOfPlay", 15},     {"SetTypeOfPlay", 16},    {"SetTypeOfPlay", 300},
        {"SetTypeOfPlay", -7},     {"SetPinPlacement", 6},    {"SetPinPlacement", 11},  {"SetPinPlacement", 0},
        {"SetTeeType", -1},        {"SetTeeType", 5},         {"SetGreensCondition", 0}, {"SetGreensCondition", 6},
        {"SetRoughLength", 4},     {"SetWeatherType", 8},     {"SetTimeType", -1},      {"SetWindSpeed", 261},
        {"SetSkyType", 256},       {"SetMulligansAllowed", 256}, {"SetGimmieDistance", -1},
    };
    // With one golfer selected, SetTeeType also writes to that golfer, so a refused tee that still
    // reached him would show up below.
    Settings()->GetSelectedPlayers()->push_back(new PlayerReference(PlayerType_Human));
    for (const Refusal& r : refusals) {
        // Taken anew for each row, so that a change is reported for the row that made it and not
        // again for the rows after it.
        const SettingsSnapshot before(*Settings());
        const TeeType golferTee = Settings()->GetSelectedPlayers()->front()->GetPlayer()->GetTee(false);
        EXPECT_EQ(GameSettings->Call(r.Member, r.Value).Code(), E_FAIL) << r.Member << " " << r.Value;
        EXPECT_TRUE(SettingsSnapshot(*Settings()) == before) << r.Member << " " << r.Value;
        EXPECT_EQ(Settings()->GetSelectedPlayers()->front()->GetPlayer()->GetTee(false), golferTee) << r.Member;
    }
    const SettingsSnapshot before(*Settings());
    // This call is refused for its negative amount, the next one for 999 as its first argument.
    EXPECT_EQ(GameSettings->Call("SetSkinsDistribution", 1, -5).Code(), E_FAIL);
    EXPECT_EQ(GameSettings->Call("SetSkinsDistribution", 999, 100).Code(), E_FAIL);
    EXPECT_EQ(GameSettings->Call("SetResumeInfo", std::string(5000, 'r')).Code(), E_FAIL);
    // The length 3 keeps the zero inside the string; built from the literal alone it would end
    // after "a". Text with a zero in it is refused as a whole, not cut short.
    EXPECT_EQ(GameSettings->Call("SetResumeInfo", std::string("a\0b", 3)).Code(), E_FAIL);
    EXPECT_TRUE(SettingsSnapshot(*Settings()) == before);
}

TEST_F(AutomationFixture, TypeOfPlaySetsPickUpAndResetsMulligans) {
    // Stores a count other than 0 first, so that the 0 read below proves a reset by SetTypeOfPlay.
    ASSERT_EQ(GameSettings->Call("SetMulligansAllowed", 4).Code(), S_OK);
    ASSERT_EQ(GameSettings->Call("SetTypeOfPlay", 7).Code(), S_OK);
    EXPECT_EQ(Settings()->TypeOfPlay(), 7);
    EXPECT_TRUE(Settings()->GameOptionFlags.GetFlag(0x20));
    EXPECT_EQ(Settings()->MulligansAllowed(), 0);
    // Follows a type that set flag 0x20, which shows that the member also clears the flag and does
    // not merely leave it alone.
    ASSERT_EQ(GameSettings->Call("SetTypeOfPlay", 3).Code(), S_OK);
    EXPECT_FALSE(Settings()->GameOptionFlags.GetFlag(0x20));
    // Type 2 finds the flag cleared and has to set it; the types after it find it set and have to
    // keep it.
    for (int type : {2, 5, 10, 11, 12, 13}) {
        ASSERT_EQ(GameSettings->Call("SetTypeOfPlay", type).Code(), S_OK) << type;
        EXPECT_TRUE(Settings()->GameOptionFlags.GetFlag(0x20)) << type;
    }
    // 17 is accepted although its neighbours 15 and 16 are refused, so the valid types are not one
    // unbroken range.
    ASSERT_EQ(GameSettings->Call("SetTypeOfPlay", 17).Code(), S_OK);
    EXPECT_FALSE(Settings()->GameOptionFlags.GetFlag(0x20));
}

TEST_F(AutomationFixture, SideGamesTakeTheirDefaultValueAndFlag) {
    // The arguments are the side game's type, on or off, and an amount that is not used: 99 is
    // passed, but type 3 is stored with its own default of 30.
    ASSERT_EQ(GameSettings->Call("SetUseSideGame", 3, 1, 99).Code(), S_OK);
    EXPECT_TRUE(Settings()->AllowSideBets());
    EXPECT_EQ(Settings()->ActualBetAmount(BetType_Ace), 30);
    EXPECT_TRUE(Settings()->SideGameFlags.GetFlag(0x4));
    // Switching off stores an amount of 0 and clears the game's flag, again whatever the third
    // argument says.
    ASSERT_EQ(GameSettings->Call("SetUseSideGame", 3, 0, 99).Code(), S_OK);
    EXPECT_EQ(Settings()->ActualBetAmount(BetType_Ace), 0);
    EXPECT_FALSE(Settings()->SideGameFlags.GetFlag(0x4));
    EXPECT_TRUE(Settings()->AllowSideBets()); // switching one off leaves the switch on

    // The flag cannot be worked out from the type: type 3 has 0x4, type 0 has 0x400 and type 10
    // has 0x80. Each type needs its own entry for flag and default amount.
    ASSERT_EQ(GameSettings->Call("SetUseSideGame", 0, 1, 0).Code(), S_OK);
    EXPECT_EQ(Settings()->ActualBetAmount(BetType_Front9), 3);
    EXPECT_TRUE(Settings()->SideGameFlags.GetFlag(0x400));
    ASSERT_EQ(GameSettings->Call("SetUseSideGame", 10, 1, 0).Code(), S_OK);
    EXPECT_EQ(Settings()->ActualBetAmount(BetType_Splashies), 5);
    EXPECT_TRUE(Settings()->SideGameFlags.GetFlag(0x80));

    // Unknown types change only the switch.
    Settings()->AllowSideBets(false);
    const DWORD flags = Settings()->SideGameFlags.GetMask(0xFFFFFFFFu);
    // An unknown type answers S_OK here, unlike the out-of-range values of other members, which
    // get E_FAIL.
    for (int type : {13, -1}) {
        ASSERT_EQ(GameSettings->Call("SetUseSideGame", type, 1, 50).Code(), S_OK);
        EXPECT_EQ(Settings()->SideGameFlags.GetMask(0xFFFFFFFFu), flags);
    }
    // The switch was set to false before the loop, so it can only be the unknown types that turned
    // it on again.
    EXPECT_TRUE(Settings()->AllowSideBets());
}

TEST_F(AutomationFixture, HolesAndPursesFollowTheirTables) {
    struct Holes {
        int Page;
        int Stored;
    };
    // The page's number is translated, not copied: 4 is stored as 5 and 5 as 6. Numbers without an
    // entry, such as 9 and -2, are stored as 3 and still answer S_OK.
    for (const Holes& h : {Holes{1, 1}, Holes{2, 2}, Holes{3, 3}, Holes{4, 5}, Holes{5, 6}, Holes{9, 3}, Holes{-2, 3}}) {
        ASSERT_EQ(GameSettings->Call("SetNumberOfHoles", h.Page).Code(), S_OK);
        // The holes type has no reader; it is the record's byte 0x33.
        EXPECT_EQ(reinterpret_cast<const BYTE*>(Settings()->GetBase())[0x33], h.Stored) << h.Page;
    }

    // The type of play picks the purse: 7 sends the amount to the skin purse and 14 to the skills
    // purse. The other purse is read as well, to show that it keeps what it had, as the 5000 does
    // after the 800 is stored.
    ASSERT_EQ(GameSettings->Call("SetTypeOfPlay", 7).Code(), S_OK);
    ASSERT_EQ(GameSettings->Call("SetSkinsDistribution", 2, 5000).Code(), S_OK);
    EXPECT_EQ(Settings()->GetTotalSkinPurse(), 5000);
    EXPECT_EQ(Settings()->GetTotalSkillsPurse(), 0);
    ASSERT_EQ(GameSettings->Call("SetTypeOfPlay", 14).Code(), S_OK);
    ASSERT_EQ(GameSettings->Call("SetSkinsDistribution", 1, 800).Code(), S_OK);
    EXPECT_EQ(Settings()->GetTotalSkillsPurse(), 800);
    EXPECT_EQ(Settings()->GetTotalSkinPurse(), 5000);
    ASSERT_EQ(GameSettings->Call("SetTypeOfPlay", 1).Code(), S_OK);
    // Has to come after SetTypeOfPlay, which changes the settings itself. With type 1 neither
    // purse applies, so the amount is dropped although the answer is S_OK.
    const SettingsSnapshot before(*Settings());
    ASSERT_EQ(GameSettings->Call("SetSkinsDistribution", 1, 9).Code(), S_OK);
    EXPECT_TRUE(SettingsSnapshot(*Settings()) == before);

    ASSERT_EQ(GameSettings->Call("SetResumeInfo", "hole=7;strokes=31").Code(), S_OK);
    EXPECT_STREQ(Settings()->QVNTResumeState(), "hole=7;strokes=31");
}

TEST_F(AutomationFixture, OnlyACatalogueCourseBecomesTheGamesCourse) {
    GUID quillon{};
    ASSERT_EQ(CGUIDUtils::GUIDFromString(QuillonHeathGuid, &quillon), S_OK);
    // A valid course goes in first, so that the failed calls below can be seen to keep the earlier
    // choice.
    ASSERT_EQ(GameSettings->Call("SetCourse", QuillonHeathGuid).Code(), S_OK);
    EXPECT_TRUE(Settings()->CourseGuid() == quillon);

    // Text that is no GUID and a well-formed GUID that names no catalogue course get the same
    // answer.
    for (const char* text : {NotShippedGuid, "garbage", "", "{00000000-0000-0000-0000-000000000000}"}) {
        EXPECT_EQ(GameSettings->Call("SetCourse", text).Code(), E_FAIL) << text;
        EXPECT_TRUE(Settings()->CourseGuid() == quillon) << text;
    }
}

TEST_F(AutomationFixture, TheTeeReachesASingleSelectedGolfer) {
    CPlayer* golfer = AddGolfer(PlayerType_Human);
    ASSERT_NE(golfer, nullptr);
    ASSERT_EQ(GameSettings->Call("SetTeeType", 2).Code(), S_OK);
    EXPECT_EQ(Settings()->Tee(), 2);
    EXPECT_EQ(golfer->GetTee(false), 2);
    // From here on two golfers are selected. The call still answers S_OK, but the tee is handed to
    // neither: the first stays at 2 and the second at 0.
    CPlayer* second = AddGolfer(PlayerType_Human);
    ASSERT_EQ(GameSettings->Call("SetTeeType", 3).Code(), S_OK);
    EXPECT_EQ(golfer->GetTee(false), 2); // two golfers: each keeps his own
    EXPECT_EQ(second->GetTee(false), 0);
}

TEST_F(AutomationFixture, GameSettingsNeedTheEngine) {
    StopEngine();
    // SetAllowReadyPlay is in the list because it ignores its value while the engine runs; even
    // such a member has to fail once the engine is gone.
    for (const char* member : {"SetGreensCondition", "SetRoughLength", "SetTypeOfPlay", "SetTeeType", "SetNumberOfHoles",
                               "SetMulligansAllowed", "SetPinPlacement", "SetUseHandicaps", "SetAllowReadyPlay"})
        EXPECT_EQ(GameSettings->Call(member, 1).Code(), E_FAIL) << member;
    EXPECT_EQ(GameSettings->Call("SetCourse", QuillonHeathGuid).Code(), E_FAIL);
    EXPECT_EQ(GameSettings->Call("SetUseSideGame", 3, 1, 0).Code(), E_FAIL);
}

TEST_F(AutomationFixture, PlayerSettingsActOnTheFirstSelectedGolfer) {
    EXPECT_EQ(PlayerSettings->Call("GetSwing").Code(), E_FAIL); // nobody selected
    EXPECT_EQ(PlayerSettings->Call("SetAbility", 1).Code(), E_FAIL);
    CPlayer* golfer = AddGolfer(PlayerType_Human);
    // Stands second in the list, to show through his pairing that the members touch only the first
    // golfer.
    CPlayer* other = AddGolfer(PlayerType_Human);
    golfer->SetControlMethod(ControlMethod256);

    ASSERT_EQ(PlayerSettings->Call("SetAbility", 3).Code(), S_OK);
    EXPECT_EQ(golfer->GetDifficultyLevel(true), 3);
    EXPECT_EQ(PlayerSettings->Call("GetAbility").Long(), 3);
    ASSERT_EQ(PlayerSettings->Call("SetGroupOrder", 2).Code(), S_OK);
    EXPECT_EQ(golfer->Pairing(), 2);
    EXPECT_EQ(other->Pairing(), 0);

    // 1024 and 256 are stored as the page sends them, whereas 128 ends up as 4096.
    ASSERT_EQ(PlayerSettings->Call("SetSwing", 1024).Code(), S_OK);
    EXPECT_EQ(golfer->GetControlMethod(false), 1024u);
    ASSERT_EQ(PlayerSettings->Call("SetSwing", 128).Code(), S_OK); // the page's name for 4096
    EXPECT_EQ(PlayerSettings->Call("GetSwing").Long(), 4096);
    // A golfer who already swings that way keeps his method.
    golfer->SetControlMethod(ControlMethod4096);
    ASSERT_EQ(PlayerSettings->Call("SetSwing", 128).Code(), S_OK);
    EXPECT_EQ(golfer->GetControlMethod(false), 4096u);
    ASSERT_EQ(PlayerSettings->Call("SetSwing", 256).Code(), S_OK);
    EXPECT_EQ(golfer->GetControlMethod(false), 256u);
}

TEST_F(AutomationFixture, BadGolferValuesChangeNothing) {
    CPlayer* golfer = AddGolfer(PlayerType_Human);
    // The three starting values are valid, not 0 and different from the refused ones, so both a
    // write and a reset to 0 would be noticed.
    golfer->SetControlMethod(ControlMethod512);
    golfer->SetDifficultyLevel(static_cast<DifficultyLevel>(1));
    golfer->Pairing(1);
    struct Refusal {
        const char* Member;
        int Value;
    };
    // 384 is 128 + 256 and 256 | 512 is 768: each part names a swing by itself, but a combination
    // does not, so testing for a single known bit is not enough.
    for (const Refusal& r : {Refusal{"SetSwing", 0}, Refusal{"SetSwing", 3}, Refusal{"SetSwing", 384},
                             Refusal{"SetSwing", 256 | 512}, Refusal{"SetSwing", -1}, Refusal{"SetAbility", 4},
                             Refusal{"SetAbility", -1}, Refusal{"SetGroupOrder", -1}, Refusal{"SetGroupOrder", 16},
                             Refusal{"SetGroupOrder", 1 << 30}}) {
        EXPECT_EQ(PlayerSettings->Call(r.Member, r.Value).Code(), E_FAIL) << r.Member << " " << r.Value;
        EXPECT_EQ(golfer->GetControlMethod(false), 512u) << r.Member;
        EXPECT_EQ(golfer->GetDifficultyLevel(true), 1) << r.Member;
        EXPECT_EQ(golfer->Pairing(), 1) << r.Member;
    }
}

TEST_F(AutomationFixture, APlayerNameTheEngineRefusesChangesNothing) {
    // This engine takes no online golfer by name: the member fails before anything changes.
    CPlayer* golfer = AddGolfer(PlayerType_AI);
    // The test needs a computer golfer at the start, because finding one at the end is what shows
    // that he was not replaced.
    ASSERT_TRUE(golfer->IsAIGolfer());
    // A known login name, so that a member which wrote the name before failing would be caught.
    Settings()->Login("before");
    EXPECT_EQ(PlayerSettings->Call("SetPlayerName", "Online Ace").Code(), E_FAIL);
    EXPECT_STREQ(Settings()->Login(), "before");
    EXPECT_TRUE(Settings()->GetSelectedPlayers()->front()->GetPlayer()->IsAIGolfer());
    EXPECT_EQ(PlayerSettings->Call("SetPlayerName", std::string(300, 'x')).Code(), E_FAIL);
}

TEST_F(AutomationFixture, PlayerSettingsNeedTheEngine) {
    // The golfer is added while the engine still runs, so that the failures below are not due to
    // nobody having been selected.
    AddGolfer(PlayerType_Human);
    StopEngine();
    for (const char* member : {"SetGroupOrder", "SetSwing", "SetAbility"})
        EXPECT_EQ(PlayerSettings->Call(member, 1).Code(), E_FAIL) << member;
    EXPECT_EQ(PlayerSettings->Call("GetAbility").Code(), E_FAIL);
}
