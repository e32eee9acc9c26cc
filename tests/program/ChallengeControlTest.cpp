// The two career screens that no menu opens, reached by queueing their screen ids on the root
// as their row in the screen factory does, then used by clicks and typing: the AI challenge
// (187) and the team tour control screen (246).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "career/AIChallengeDisplayShell.h"
#include "career/TeamUIShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/CareerKernel.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

// One name ties the steps together: the golfer is saved under it, his career files are copied by
// it, the profile is set to it, and the tests load or look for him by it again.
constexpr const char* ChallengeGolfer = "Casey Vance";

// A screenshot kept where VX_TEST_SHOTS points (for looking at), else in the test's scratch.
bool KeepShot(const fs::path& scratch, const std::string& name) {
    // An empty variable counts as unset, and the null test comes first because getenv gives null
    // for a variable that is not there.
    const char* keep = std::getenv("VX_TEST_SHOTS");
    const fs::path folder = keep && *keep ? fs::path(keep) : scratch;
    fs::create_directories(folder);
    // The result says whether a picture was written. Callers look into the draw list only when it
    // was, so a run that cannot save a screenshot skips those checks instead of failing them.
    return platform::SaveScreenshot((folder / name).string());
}

// Starts the program on a chosen install and offers the helpers that both screens' tests share. A
// derived fixture sets m_OnlyHumansInGroup or m_OneCourse before it calls this SetUp, because the
// install is chosen there, ahead of Start; setting a flag later has no effect.
class ChallengeTest : public ScreenTest {
protected:
    void SetUp() override {
        // ProgramTest's step is called directly, past ScreenTest, and the start follows below once
        // the install is settled. TearDown still goes through ScreenTest.
        ProgramTest::SetUp();
        if (m_OnlyHumansInGroup)
            UseGroupOfHumans();
        if (m_OneCourse)
            UseOneCourse();
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(2));
    }
    void TearDown() override {
        // MakeGolferOfGameZero puts a reference made with new on the selected players' list, so
        // the list is emptied before the base class tears the program down. The settings may be
        // null when the start failed.
        if (CGameSettings* settings = CSystemCommand().GetGameSettings())
            settings->FlushSelectedPlayers();
        ScreenTest::TearDown();
    }

    // An install whose "Amateur 2" folder holds only a human golfer's file.
    void UseGroupOfHumans() {
        // Read before the environment variable changes below; afterwards the real install could no
        // longer be asked for this way.
        const fs::path real = fs::path(platform::InstallFolder());
        const fs::path copy = Scratch / "install";
        // Players is made as a real folder while its neighbours become links, so that one group
        // inside it can be replaced without touching the install itself.
        fs::create_directories(copy / "Players");
        for (const fs::directory_entry& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "Players")
                fs::create_symlink(entry.path(), copy / entry.path().filename());
        // The other groups are linked one by one. A single link to the whole Players folder would
        // bring the real "Amateur 2" back.
        for (const fs::directory_entry& entry : fs::directory_iterator(real / "Players"))
            if (entry.path().filename() != "Amateur 2")
                fs::create_symlink(entry.path(), copy / "Players" / entry.path().filename());
        // A real, empty folder, not a link: the file the test copies into it later lands in the
        // scratch copy and not in the install.
        fs::create_directories(copy / "Players" / "Amateur 2");
        m_InstallEnv = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", copy.string());
        m_HumanGroup = copy / "Players" / "Amateur 2";
    }

    // An install with one course, none of the challenge's.
    void UseOneCourse() {
        const fs::path real = fs::path(platform::InstallFolder());
        const fs::path copy = Scratch / "install";
        // The same scheme as in UseGroupOfHumans: a real Courses folder among links, here filled
        // with a single link.
        fs::create_directories(copy / "Courses");
        for (const fs::directory_entry& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "Courses")
                fs::create_symlink(entry.path(), copy / entry.path().filename());
        // This course stays because MakeGolferOfGameZero gives game 0 the course of that name,
        // while the challenge has to find none of its own.
        fs::create_symlink(real / "Courses" / "QuillonHeath", copy / "Courses" / "QuillonHeath");
        m_InstallEnv = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", copy.string());
    }

    // The profile's career golfer with a purse, the first golfer of game 0.
    CareerPlayer* MakeGolferOfGameZero(int purse) {
        // The golfer is built and saved first. Copying the career files and setting the profile go
        // by his name alone, so they come after SaveFile.
        PlayerReference golfer(static_cast<BYTE>(PlayerType_Career));
        golfer->SetName(ChallengeGolfer);
        auto* career = dynamic_cast<CareerPlayer*>(golfer.GetPlayer());
        career->SetCurrentDate(1, 1, 2010);
        career->AddToWinnings(purse);
        EXPECT_TRUE(golfer.SaveFile());
        EXPECT_TRUE(PlayerReference::CopyCareerFiles(ChallengeGolfer));
        SetCurrentProfile(ChallengeGolfer);
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        // The list is emptied and the available players are read again now that the new golfer's
        // file exists; InitFEGolfer follows only after that.
        settings->FlushSelectedPlayers();
        settings->LoadAvailablePlayers();
        PlayerCommand players;
        players.InitFEGolfer();
        PlayerReference* kernel = players.GetPlayerRefFromKernel(0);
        // Null tells the caller that the kernel has no golfer at place 0. The tests assert on the
        // result before they open a screen.
        if (!kernel || !kernel->GetPlayer())
            return nullptr;
        kernel->GetPlayer()->Pairing(0);
        // The list stores pointers, so it gets a copy of its own on the heap; a local reference
        // would dangle once this method returns. TearDown flushes the list.
        settings->GetSelectedPlayers()->push_back(new PlayerReference(*kernel));
        GUID course{};
        CGUIDUtils::GUIDFromString(QuillonHeathGuid, &course);
        settings->CourseGuid(course);
        CGameCommand game;
        game.Create(0);
        EXPECT_EQ(game.StartGame(), 1);
        // The golfer is fetched again from the started game. The pointer returned is therefore the
        // game's own golfer and not the one built above, and the tests read and change the purse
        // that the screen works with.
        CGameCommand first;
        first.Select(0);
        return dynamic_cast<CareerPlayer*>(first.GetPlayer(0));
    }

    // Looks through the root's direct children on each call, so it gives null when there is no
    // root, before the screen is made and after it has gone. Tests use that null to see that the
    // screen has closed.
    AIChallengeDisplayShell* Challenge() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* screen = dynamic_cast<AIChallengeDisplayShell*>(Root()->GetChildAt(i)))
                return screen;
        return nullptr;
    }
    // Queues the screen id, waits for the screen and lets it settle for five frames. The last
    // lookup is made anew, so a screen that closed itself in the meantime gives null and not a
    // stale pointer.
    AIChallengeDisplayShell* OpenChallenge() {
        Root()->AddState(Screen_AIChallenge);
        RunUntil([&] { return Challenge() != nullptr; }, 200);
        RunFrames(5);
        return Challenge();
    }
    // A missing text reads as an empty string, so a comparison fails with a message instead of a
    // crash.
    static std::string TextOf(AnimatedText* text) {
        std::string out;
        return text ? text->GetText(out) : std::string();
    }
    // The middle of the text's rectangle, as a place to click. The text must not be null: unlike
    // TextOf, this does not check.
    static POINT Centre(AnimatedText* text) {
        const CRect& r = text->GetTextInfo()->GetRect();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    bool m_OnlyHumansInGroup = false;
    bool m_OneCourse = false;
    // Set by UseGroupOfHumans only; empty in the other fixtures.
    fs::path m_HumanGroup;
    // Held as a member so that the changed install folder lasts through the test and TearDown, not
    // just through the helper that sets it.
    std::unique_ptr<ScopedEnv> m_InstallEnv;
};

TEST(ChallengeTables, ProgressWagerAndContests) {
    struct Band {
        int Progress;
        const char* Group;
        int Limit;
        int Tee;
    };
    // The values sit on both sides of the steps: 19 and 20, 39 and 40, 79 and 80. At 80 only the
    // limit moves, from 45000 to 50000, while group and tee stay as they were at 60.
    for (const Band& b : {Band{0, "Amateur 2", 4500, 0}, Band{19, "Amateur 2", 4500, 0}, Band{20, "Pro 2", 18000, 1},
                          Band{39, "Pro 2", 18000, 1}, Band{40, "Tour 2", 40000, 2}, Band{60, "Champ 2", 45000, 3},
                          Band{79, "Champ 2", 45000, 3}, Band{80, "Champ 2", 50000, 3}, Band{100, "Champ 2", 50000, 3}}) {
        EXPECT_STREQ(aichallenge::OpponentGroup(b.Progress), b.Group) << b.Progress;
        EXPECT_EQ(aichallenge::WagerLimit(b.Progress), b.Limit) << b.Progress;
        EXPECT_EQ(static_cast<int>(aichallenge::ChallengeTee(b.Progress)), b.Tee) << b.Progress;
    }
    // Wagers: 13 to 20 percent proposed; the cap is 80 percent of the purse or the limit.
    EXPECT_EQ(aichallenge::ProposedWager(10000, 0), 1300);
    // The second argument is added to 13 percent: 0 gives 13 percent of 10000, or 1300, and 7
    // gives 20 percent, or 2000.
    EXPECT_EQ(aichallenge::ProposedWager(10000, 7), 2000);
    // Twenty percent taken as purse times 20 would be 40,000,000,000 on the way, far past 32 bits,
    // though the result of 400,000,000 fits.
    EXPECT_EQ(aichallenge::ProposedWager(2000000000, 7), 400000000) << "no overflow on a large purse";
    // Eighty percent of 10000 is 8000, above the limit of 4500 for progress 10, so the limit
    // holds. With a purse of 1000 the 800 is the smaller and wins.
    EXPECT_EQ(aichallenge::MaxWager(10000, 10), 4500);
    EXPECT_EQ(aichallenge::MaxWager(1000, 10), 800);
    EXPECT_EQ(aichallenge::MaxWager(0, 10), 0);
    struct Typed {
        const char* Text;
        int Cap;
        int Wager;
    };
    // Text too long for 32 bits must still end at the cap: 4294967297 is 2 to the 32nd plus 1 and
    // would wrap round to a wager of 1. Empty text is 0, leading zeros do not count, and reading
    // stops at the first character that is no digit, so "12ab" is 12.
    for (const Typed& t : {Typed{"99999", 4500, 4500}, Typed{"1200", 4500, 1200}, Typed{"", 4500, 0},
                           Typed{"9999999999", 4500, 4500}, Typed{"4294967297", 50000, 50000},
                           Typed{"0004500", 4500, 4500}, Typed{"12ab", 4500, 12}})
        EXPECT_EQ(aichallenge::ParseWager(t.Text, t.Cap), t.Wager) << t.Text;
    struct Kind {
        int K;
        int TypeOfPlay;
        int Skill;
        unsigned Text;
    };
    // Kind 9 lies past the others and gives the same result as kind 4, so a number out of range
    // falls back to that kind. Kind 3 differs from its neighbours in the type of play as well as
    // in the skill.
    for (const Kind& k : {Kind{0, 14, 0, 25029}, Kind{1, 14, 3, 25030}, Kind{2, 14, 8, 25031}, Kind{3, 2, -1, 25032},
                          Kind{4, 14, -2, 25033}, Kind{9, 14, -2, 25033}}) {
        const aichallenge::ChallengeKind kind = aichallenge::KindOf(k.K);
        EXPECT_EQ(static_cast<int>(kind.TypeOfPlay), k.TypeOfPlay) << k.K;
        EXPECT_EQ(static_cast<int>(kind.SkillType), k.Skill) << k.K;
        EXPECT_EQ(kind.TextId, k.Text) << k.K;
    }
}

// The career golfer is offered a golfer of his group on one of the eighteen courses; a wager
// typed above the cap shows the cap; accept takes it from the purse, writes the challenge's
// settings and leads to the pairings.
TEST_F(ChallengeTest, AWagerAboveTheCapShowsTheCapAndAcceptWritesTheChallenge) {
    CareerPlayer* golfer = MakeGolferOfGameZero(10000);
    ASSERT_NE(golfer, nullptr);
    AIChallengeDisplayShell* screen = OpenChallenge();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetOpponent(), nullptr);
    CPlayer* opponent = screen->GetOpponent()->GetPlayer();
    // The cast proves that the opponent is a computer golfer; a person's golfer from the same
    // folder would give null.
    auto* computer = dynamic_cast<AIGolfer*>(opponent);
    ASSERT_NE(computer, nullptr);
    EXPECT_STREQ(computer->GetGroup(), "Amateur 2");
    EXPECT_TRUE(fs::exists(fs::path(platform::InstallFolder()) / "Players" / "Amateur 2" /
                           (std::string(opponent->GetName()) + ".plr")));
    EXPECT_EQ(TextOf(screen->GetOpponentText()), opponent->GetName());
    // The course is drawn, so the test can only ask that it is one of the list. The list holds
    // text, and each entry is parsed to compare GUIDs by value.
    const bool onTheList = std::any_of(std::begin(aichallenge::CourseGuids), std::end(aichallenge::CourseGuids),
                                       [&](const char* text) {
                                           GUID guid{};
                                           CGUIDUtils::GUIDFromString(text, &guid);
                                           return guid == screen->GetCourseGuid();
                                       });
    EXPECT_TRUE(onTheList);
    // The proposal is drawn between 13 and 20 percent of the purse of 10000, hence a range and not
    // one number.
    EXPECT_GE(screen->GetWager(), 1300);
    EXPECT_LE(screen->GetWager(), 2000);
    EXPECT_EQ(screen->GetMaxWager(), 4500);
    if (KeepShot(Scratch, "ai-challenge.png")) {
        const auto& items = platform::GetDrawList().Items;
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const platform::DrawItem& i) {
            return i.Kind == platform::DrawItemKind::Image && i.ImageId == 12570;
        }));
    }

    // The field: a click starts editing with the whole text chosen; the typed digits replace it.
    CEditTextShell* field = screen->GetWagerField();
    ASSERT_NE(field, nullptr);
    Click(Centre(field));
    ASSERT_TRUE(RunFrames(2));
    // Twelve backspaces are more than the digits of a proposal of at most 2000, so the field is
    // empty before the typing starts.
    for (int i = 0; i < 12; ++i)
        PressKey(VK_BACK);
    // Eleven digits, beyond 32 bits: the wager follows each change at once and stops at the cap
    // before Return is pressed.
    TypeText("99999999999");
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(screen->GetWager(), 4500);
    // The pot is both golfers' stake, twice the wager of 4500.
    EXPECT_EQ(TextOf(screen->GetPotText()), "$9,000");
    // Return ends the editing, and only then is the field's own text checked: it now shows the
    // capped wager in place of the digits typed.
    PressKey(VK_RETURN);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(TextOf(field), "4500");

    // All that the settings are compared with is copied before the click, since accepting leaves
    // the screen and its opponent may go with it.
    const TYPEOFPLAY type = screen->GetTypeOfPlay();
    const SKILLTYPE skill = screen->GetSkillType();
    const PinType pins = screen->GetPinType();
    const GUID course = screen->GetCourseGuid();
    const std::string name = opponent->GetName();
    ASSERT_TRUE(ClickButton(AIChallengeDisplayShell::Cmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_EndSessionToPairings); }, 20));

    CGameSettings* settings = CSystemCommand().GetGameSettings();
    EXPECT_EQ(settings->CareerChallengePurse(), 9000);
    EXPECT_EQ(static_cast<int>(settings->UserMode()), 5);
    EXPECT_EQ(static_cast<int>(settings->GameType()), 1);
    EXPECT_EQ(settings->TypeOfPlay(), type);
    EXPECT_EQ(settings->SingleSkillType(), skill);
    EXPECT_EQ(settings->GetPinPlacementDifficulty(), pins);
    EXPECT_TRUE(settings->CourseGuid() == course);
    // Tee 0 belongs to the lowest band of progress, the same band that gave the group "Amateur 2"
    // and the cap of 4500.
    EXPECT_EQ(static_cast<int>(settings->Tee()), 0);
    EXPECT_EQ(settings->NumSkillAttempts(), 3);
    EXPECT_EQ(settings->MulligansAllowed(), 0);
    EXPECT_EQ(settings->GimmieDistance(), 0);
    EXPECT_FALSE(settings->AllowSideBets());
    EXPECT_EQ(static_cast<int>(settings->DifficultySetting()), -1);
    EXPECT_EQ(settings->FirstHoleNumber(), 1);
    EXPECT_EQ(settings->LastHoleNumber(), 18);
    EXPECT_TRUE(settings->GameOptionFlags.GetFlag(0x80));
    EXPECT_TRUE(settings->GameOptionFlags.GetFlag(0x4));
    EXPECT_TRUE(settings->GameOptionFlags.GetFlag(0x8000));
    EXPECT_FALSE(settings->GameOptionFlags.GetFlag(0x2000));
    EXPECT_FALSE(settings->GameOptionFlags.GetFlag(0x1));
    EXPECT_FALSE(settings->GameOptionFlags.GetFlag(0x800));
    // The kind of challenge is drawn, so this flag and the skills purse are worked out from the
    // type read before the click: the flag is set for TypeOfPlay_2 alone, and the purse is the pot
    // of 9000 for a skills competition and otherwise 0.
    EXPECT_EQ(settings->GameOptionFlags.GetFlag(0x20), type == TypeOfPlay_2);
    EXPECT_EQ(settings->GetTotalSkillsPurse(), type == TypeOfPlay_SkillsCompetition ? 9000 : 0);
    const PlayerReferenceArray& selected = *settings->GetSelectedPlayers();
    // Compared by name and not by pointer, with empty entries passed over.
    EXPECT_TRUE(std::any_of(selected.begin(), selected.end(), [&](PlayerReference* ref) {
        return ref && ref->GetPlayer() && name == ref->GetPlayer()->GetName();
    }));

    // The wager left the purse, and the golfer was saved so.
    PlayerReference saved(static_cast<BYTE>(PlayerType_Career));
    // A fresh reference that knows only the name is filled from the file, so the purse below is
    // the one on disk and not the one in memory: 10000 less the wager of 4500.
    saved->SetName(ChallengeGolfer);
    std::string path;
    saved->MakeFileName(path);
    ASSERT_TRUE(saved.LoadFile(path.c_str()));
    EXPECT_EQ(dynamic_cast<CareerPlayer*>(saved.GetPlayer())->GetCurrentPurse(), 5500u);
}

// Cancel: nothing changes in the career, no settings are written and the opponent goes.
// Without a career golfer in game 0 the screen ends at once.
TEST_F(ChallengeTest, CancelTakesNothing) {
    // Queued by hand, because OpenChallenge would wait its full limit for a screen that never
    // stays. It must end without a message, too, hence the look at Boxes.
    Root()->AddState(Screen_AIChallenge);
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(Challenge(), nullptr);
    EXPECT_TRUE(Boxes.empty());
    CareerPlayer* golfer = MakeGolferOfGameZero(1000);
    ASSERT_NE(golfer, nullptr);
    AIChallengeDisplayShell* screen = OpenChallenge();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetMaxWager(), 800);
    // Counted while the screen is open with its opponent, to show that cancelling leaves no one
    // added to the selected players.
    const std::size_t before = CSystemCommand().GetGameSettings()->GetSelectedPlayers()->size();
    ASSERT_TRUE(ClickButton(AIChallengeDisplayShell::Cmd_Cancel));
    ASSERT_TRUE(RunUntil([&] { return Challenge() == nullptr; }, 20));
    // A few more frames, so that a change to the pairings that comes late would still be noticed.
    ASSERT_TRUE(RunFrames(3));
    EXPECT_FALSE(Took(Screen_EndSessionToPairings));
    EXPECT_EQ(CSystemCommand().GetGameSettings()->GetSelectedPlayers()->size(), before);
    EXPECT_EQ(golfer->GetCurrentPurse(), 1000u);

    // A purse in debt has nothing to wager.
    golfer->WithdrawMoney(1500);
    // 1000 less 1500 leaves a debt of 500. The cap must be 0 and not a negative sum, and the
    // proposal and the pot follow it down to 0.
    screen = OpenChallenge();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetMaxWager(), 0);
    EXPECT_EQ(screen->GetWager(), 0);
    EXPECT_EQ(TextOf(screen->GetPotText()), "$0");
    ASSERT_TRUE(ClickButton(AIChallengeDisplayShell::Cmd_Cancel));
    ASSERT_TRUE(RunUntil([&] { return Challenge() == nullptr; }, 20));
}

class ChallengeWithoutComputerGolfers : public ChallengeTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, which reads the flag before it starts the program.
        m_OnlyHumansInGroup = true;
        ChallengeTest::SetUp();
    }
};

// The group's folder holds only a person's golfer file: fifty draws fail and box 25035 tells so.
TEST_F(ChallengeWithoutComputerGolfers, NoOpponentInFiftyDrawsShowsTheBox) {
    CareerPlayer* golfer = MakeGolferOfGameZero(10000);
    ASSERT_NE(golfer, nullptr);
    std::string path;
    // The golfer's own saved file serves as the person's file. MakeFileName gives the path in the
    // program's form, which has to be turned into a native one before the file system library can
    // copy it.
    golfer->MakeFileName(path);
    std::string native;
    ASSERT_TRUE(platform::ToNativePath(path.c_str(), native));
    // Copied after the start but before the screen is queued, so the folder holds this one file
    // when the screen looks for an opponent.
    fs::copy_file(native, m_HumanGroup / "Person.plr");
    Root()->AddState(Screen_AIChallenge);
    ASSERT_TRUE(RunUntil([&] { return BoxShown(TextOfId(25035)); }, 60));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Challenge(), nullptr);
    EXPECT_EQ(golfer->GetCurrentPurse(), 10000u);
    EXPECT_FALSE(Took(Screen_EndSessionToPairings));
}

TEST(TeamControlTables, ForcingAndRoundLength) {
    struct Verdict {
        int Position;
        bool Win, Loss, Won;
    };
    // The order of precedence: a forced win decides first, then a forced loss, and only without
    // either does the position count, where 1 alone is a win. So position 3 with both forced is
    // won, and position 1 with a forced loss is not.
    for (const Verdict& v : {Verdict{1, false, false, true}, Verdict{2, false, false, false},
                             Verdict{2, true, false, true}, Verdict{1, false, true, false}, Verdict{1, true, true, true},
                             Verdict{3, true, true, true}, Verdict{0, false, true, false}})
        EXPECT_EQ(TeamUIShell::SimulatedWin(v.Position, v.Win, v.Loss), v.Won)
            << v.Position << v.Win << v.Loss;
    struct Length {
        int Item, Draw, First, Last;
    };
    // Items 0 to 2 ignore the draw. Item 3 plays the single hole draw % 18 + 1, so 17 gives hole
    // 18. Item 4 plays three holes from draw % 16 + 1: a start past 16 would run off the course,
    // and 15 gives 16 to 18. For 0x7FFE, which is 32766, that makes hole 7 and holes 15 to 17. The
    // unknown item 7 plays all 18.
    for (const Length& l : {Length{0, 5, 1, 18}, Length{1, 5, 1, 9}, Length{2, 5, 10, 18}, Length{3, 0, 1, 1},
                            Length{3, 17, 18, 18}, Length{3, 0x7FFE, 0x7FFE % 18 + 1, 0x7FFE % 18 + 1},
                            Length{4, 0, 1, 3}, Length{4, 15, 16, 18}, Length{4, 0x7FFE, 0x7FFE % 16 + 1,
                                                                             0x7FFE % 16 + 3},
                            Length{7, 3, 1, 18}}) {
        // Both start at 0, which no row expects, so a hole left unset is caught.
        int first = 0, last = 0;
        TeamUIShell::RoundLengthHoles(l.Item, l.Draw, first, last);
        EXPECT_EQ(first, l.First) << l.Item << " " << l.Draw;
        EXPECT_EQ(last, l.Last) << l.Item << " " << l.Draw;
    }
}

// The career golfer's team is team 0 of the generated team tour: two of its golfers, the
// career golfer and a golfer won from team 1; it stands sixth on the ladder with a purse of
// 1,000, and the events against teams 4 and 6 cost 500.
class TeamControlTest : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        // Each box is answered with 6, the yes of a Windows message box, so that questions such as
        // the release of a golfer go through.
        Answer = [](const ShownBox&) { return 6; };
        PlayerReference golfer(static_cast<BYTE>(PlayerType_Career));
        golfer->SetName(ChallengeGolfer);
        ASSERT_TRUE(golfer.SaveFile());
        ASSERT_TRUE(PlayerReference::CopyCareerFiles(ChallengeGolfer));
        SetCurrentProfile(ChallengeGolfer);
        CSystemCommand().GetGameSettings()->LoadAvailablePlayers();
        PlayerCommand().InitFEGolfer();
        auto* career = dynamic_cast<CareerPlayer*>(PlayerCommand().GetPlayer());
        ASSERT_NE(career, nullptr);
        std::string path;
        career->GetCareerTeamTourFilePath(path);
        TeamTourCommand tour(0);
        // Whatever tour is in memory is dropped first, so that the changes below start from the
        // golfer's own tour file.
        tour.RemoveAll();
        ASSERT_EQ(tour.LoadFromFile(path.c_str()), 1);
        engine::CareerData& c = Data();
        // Checked before the tables are indexed directly below and in the tests.
        ASSERT_GE(c.Teams.size(), 8u);
        // Cut to two, so that the golfers added below take known rows in the team: the career
        // golfer row 2 and the won golfer row 3.
        c.Teams[0].Players.resize(2);
        c.Teams[0].Purse = 1000;
        c.Teams[0].Finances.clear();
        // The ladder lists team ids from the top down. Team 0 stands at index 5, sixth, and team 4
        // at index 3, two places above it.
        c.Ladder = {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11};
        c.Events[4].EntranceFee = 500;
        c.Events[6].EntranceFee = 500;
        tour.SelectTeam(0);
        ASSERT_TRUE(tour.TeamAddPlayer(ChallengeGolfer));
        // A second command, so that choosing team 1 here leaves the first one on team 0, which
        // then receives the golfer.
        TeamTourCommand rivals(0);
        rivals.SelectTeam(1);
        m_Won = rivals.TeamGetPlayerId(0);
        tour.EventTeamWinTeammate(m_Won);
        ASSERT_EQ(tour.TeamGetNumPlayers(), 4);
        // Memory and file now hold the same tour, so a later load of the file finds the changed
        // team.
        ASSERT_EQ(tour.SaveToFile(), 1);
    }

    // Goes through the kernel on each call, so it stays right after a test drops the tour and
    // loads it again; a reference kept across such a load may not. Career 0 must exist.
    static engine::CareerData& Data() { return *CGolfKernel::GetKernel()->CareerManager()->Career(0); }
    TeamUIShell* Control() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* screen = dynamic_cast<TeamUIShell*>(Root()->GetChildAt(i)))
                return screen;
        return nullptr;
    }
    // Waits for the screen, then for its events view, and asks for the screen anew each time
    // because it may go while frames run. The extra 40 frames let it settle before a test clicks.
    TeamUIShell* OpenControl() {
        Root()->AddState(Screen_TeamUI);
        RunUntil([&] { return Control() != nullptr; }, 200);
        RunUntil([&] { return Control() && Control()->GetView() == TeamUIShell::View_Events; }, 50);
        RunFrames(40);
        return Control();
    }
    // A copy of the lines as they are now. After a change of view or an event the tests must fetch
    // them again.
    std::vector<std::string> Lines(TeamUIShell* screen) {
        return screen->GetList()->GetListInfo()->Lines();
    }
    // True only when the button was clicked and the same screen is still there four frames later.
    // Buttons that leave the screen are clicked with ClickButton instead.
    bool Press(TeamUIShell* screen, int command) {
        const bool clicked = ClickButton(static_cast<DWORD>(command));
        RunFrames(4);
        return clicked && Control() == screen;
    }
    // A click on a line of the list where it shows now (the list may have scrolled).
    void ClickLine(TeamUIShell* screen, int line) {
        const CRect& r = screen->GetList()->GetListInfo()->GetRect();
        const int shown = line - screen->GetList()->GetTopLine();
        ASSERT_GE(shown, 0);
        ASSERT_LT(25 * shown + 12, r.Height());
        Click(POINT{r.left + 40, r.top + 25 * shown + 12});
        RunFrames(3);
    }
    engine::CareerTeam& Team(int id) { return Data().Teams[static_cast<std::size_t>(id)]; }

    // No golfer until SetUp has taken the first one of team 1.
    int m_Won = -1;
};

TEST_F(TeamControlTest, EachViewShowsTheTourAndTheUsersTeamZero) {
    TeamUIShell* screen = OpenControl();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(screen->GetViewHeading()), "EVENTS");
    std::vector<std::string> lines = Lines(screen);
    ASSERT_EQ(lines.size(), Data().Events.size());
    // The lines are numbered from 1, so event 4 opens with "5" and a tab.
    EXPECT_EQ(lines[4].substr(0, 2), "5\t");
    // Team 0 is the user's team: the events of teams it may not challenge say so.
    EXPECT_EQ(lines[4].find("Not eligible"), std::string::npos) << "two places up is in reach";
    EXPECT_NE(lines[8].find("Not eligible to play this team"), std::string::npos);
    if (KeepShot(Scratch, "team-control-events.png")) {
        const auto& items = platform::GetDrawList().Items;
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const platform::DrawItem& i) {
            return i.Kind == platform::DrawItemKind::Image && i.ImageId == 1477;
        }));
    }

    ASSERT_TRUE(Press(screen, TeamUIShell::Cmd_Ladder));
    EXPECT_EQ(TextOf(screen->GetViewHeading()), "LADDER ORDER");
    lines = Lines(screen);
    ASSERT_EQ(lines.size(), 12u);
    // Place first, then team id: sixth place is held by team 0. An id of 0 is a real team here and
    // must not be taken for none.
    EXPECT_EQ(lines[5].substr(0, 4), "6\t0\t");
    EXPECT_NE(lines[5].find(ChallengeGolfer), std::string::npos);

    ASSERT_TRUE(Press(screen, TeamUIShell::Cmd_Teams));
    EXPECT_EQ(TextOf(screen->GetViewHeading()), "TEAMS");
    EXPECT_EQ(Lines(screen).size(), Data().Teams.size());

    ASSERT_TRUE(Press(screen, TeamUIShell::Cmd_Funds));
    lines = Lines(screen);
    ASSERT_FALSE(lines.empty());
    // The purse that SetUp gave the team, written without a thousands comma, unlike the pot of the
    // challenge screen.
    EXPECT_EQ(lines.back(), "Team Available Funds:\t\t$1000") << "team 0 has its funds shown";

    ASSERT_TRUE(Press(screen, TeamUIShell::Cmd_MyTeam));
    EXPECT_EQ(TextOf(screen->GetViewHeading()), "MY TEAM");
    // This view shows its golfers in rows of their own, so the list is left empty.
    EXPECT_TRUE(Lines(screen).empty());
    TeamTourCommand names(0);
    for (int row = 0; row < 4; ++row) {
        names.SelectPlayer(Team(0).Players[static_cast<std::size_t>(row)]);
        EXPECT_EQ(TextOf(screen->GetRowName(row)), names.PlayerName()) << row;
        EXPECT_EQ(screen->GetRowPlayer(row), Team(0).Players[static_cast<std::size_t>(row)]);
    }
    // The user's own golfer: both boxes ticked and greyed, no release.
    EXPECT_TRUE(screen->GetHumanBox(2)->IsSelected());
    EXPECT_TRUE(screen->GetActiveBox(2)->IsSelected());
    // Control type 10 goes with a ticked human box and 11 with an empty one, as the team-mate's
    // row shows further down.
    EXPECT_EQ(Data().Players[static_cast<std::size_t>(Team(0).Players[2])].ControlType, 10);
    if (KeepShot(Scratch, "team-control-myteam.png")) {
        const auto& items = platform::GetDrawList().Items;
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const platform::DrawItem& i) {
            return i.Kind == platform::DrawItemKind::Text && i.Text == "PLAYER NAMES";
        }));
    }

    // Each row's boxes act on the golfer the row shows.
    const int mate = screen->GetRowPlayer(1);
    ASSERT_EQ(Data().Players[static_cast<std::size_t>(mate)].ControlType, 11);
    EXPECT_FALSE(screen->GetHumanBox(1)->IsSelected());
    EXPECT_TRUE(screen->GetActiveBox(1)->IsSelected());
    // The commands of a row are the base command plus the row's number, here row 1.
    ASSERT_TRUE(ClickButton(TeamUIShell::Cmd_Human + 1));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Data().Players[static_cast<std::size_t>(mate)].ControlType, 10);
    ASSERT_TRUE(ClickButton(TeamUIShell::Cmd_Active + 1));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Data().Players[static_cast<std::size_t>(mate)].Active, 0);
    // Row 0 keeps its state, which shows that the click reached only the golfer of row 1.
    EXPECT_EQ(Data().Players[static_cast<std::size_t>(screen->GetRowPlayer(0))].Active, 1);

    // The won golfer is released: back to his home team, and the view is rebuilt.
    ASSERT_EQ(screen->GetRowPlayer(3), m_Won);
    ASSERT_TRUE(ClickButton(TeamUIShell::Cmd_Release + 3));
    ASSERT_TRUE(RunFrames(6));
    EXPECT_TRUE(BoxShown(TextOfId(31616)));
    EXPECT_EQ(Team(0).Players.size(), 3u);
    EXPECT_NE(std::find(Team(1).Players.begin(), Team(1).Players.end(), m_Won), Team(1).Players.end());
    // A row without a golfer reports -1.
    EXPECT_EQ(screen->GetRowPlayer(3), -1);
    TeamTourCommand saved(0);
    // The tour in memory is thrown away and read back, so the count of three below comes from the
    // file and proves that the release was saved.
    saved.RemoveAll();
    std::string path;
    dynamic_cast<CareerPlayer*>(PlayerCommand().GetPlayer())->GetCareerTeamTourFilePath(path);
    ASSERT_EQ(saved.LoadFromFile(path.c_str()), 1);
    EXPECT_EQ(Team(0).Players.size(), 3u) << "saved";
}

// Simulated events with a forced win, then a forced loss; a reset; then a real launch that
// charges team 0 its fee and leads to the pairings.
TEST_F(TeamControlTest, SimulateForcedWinAndLossResetAndLaunch) {
    TeamUIShell* screen = OpenControl();
    ASSERT_NE(screen, nullptr);
    ClickLine(screen, 4);
    ASSERT_EQ(screen->GetSelectedEvent(), 4);
    // Both boxes are ticked at once, to see which of them decides.
    ASSERT_TRUE(ClickButton(TeamUIShell::Cmd_ForceWin));
    ASSERT_TRUE(ClickButton(TeamUIShell::Cmd_ForceLoss));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_TRUE(Press(screen, TeamUIShell::Cmd_Simulate));
    ASSERT_TRUE(RunFrames(4));
    EXPECT_EQ(Team(0).EventsPlayed, 1);
    EXPECT_EQ(Team(0).ConsecutiveLosses, 0) << "a forced win comes before a forced loss";
    EXPECT_EQ(Data().Ladder[3], 0) << "above the beaten team 4";
    // Team 0 paid its fee; the purse of the event is its own only when one of its golfers won.
    ASSERT_FALSE(Team(0).Finances.empty());
    EXPECT_EQ(Team(0).Finances.back().Cost, -500) << "the entry fee of team 0";
    TeamTourCommand placed(0);
    // The position read below depends on this choice of event and team.
    placed.SelectEvent(4);
    placed.SelectTeam(0);
    // 1000 less the fee of 500, plus the event's purse only for a real first place. The forced win
    // moves the ladder, but the prize money follows the results.
    EXPECT_EQ(Team(0).Purse, 500 + (placed.PlayerResultsPosition() == 1 ? Data().Events[4].Purse : 0));
    EXPECT_EQ(Data().Events[4].Status, TournamentStatus_Completed);
    EXPECT_NE(Lines(screen)[4].find("Event Completed"), std::string::npos);

    // Force loss alone, on the event against team 5.
    ASSERT_TRUE(ClickButton(TeamUIShell::Cmd_ForceWin));
    ASSERT_TRUE(RunFrames(3));
    ClickLine(screen, 5);
    ASSERT_TRUE(Press(screen, TeamUIShell::Cmd_Simulate));
    ASSERT_TRUE(RunFrames(4));
    EXPECT_EQ(Team(0).EventsPlayed, 2);
    EXPECT_EQ(Team(0).ConsecutiveLosses, 1);

    // A completed event cannot be launched; reset, it is open again.
    ClickLine(screen, 4);
    // The launch button. The screen must stay open behind the refusal, which Press checks.
    ASSERT_TRUE(Press(screen, 29005));
    EXPECT_TRUE(BoxShown(TextOfId(24402)));
    // The line is clicked again so that the reset is sure to act on event 4.
    ClickLine(screen, 4);
    ASSERT_TRUE(Press(screen, TeamUIShell::Cmd_Reset));
    EXPECT_EQ(Data().Events[4].Status, TournamentStatus_NotStarted);
    EXPECT_EQ(Lines(screen)[4].find("Event Completed"), std::string::npos);

    // Launched for real, one golfer a side: the team-mates sit out (my team's active boxes),
    // the fee is charged and the root goes to the pairings.
    ASSERT_TRUE(ClickButton(TeamUIShell::Cmd_ForceLoss));
    ASSERT_TRUE(Press(screen, TeamUIShell::Cmd_MyTeam));
    // The rows of the team-mates; row 2 is the career golfer, who plays.
    for (int row : {0, 1, 3}) {
        ASSERT_TRUE(ClickButton(TeamUIShell::Cmd_Active + row));
        ASSERT_TRUE(RunFrames(2));
    }
    ASSERT_TRUE(Press(screen, TeamUIShell::Cmd_Events));
    // Set back to a known sum, since the simulated events have changed the purse, so that the fee
    // of 500 shows plainly below.
    Team(0).Purse = 1000;
    ClickLine(screen, 6);
    ASSERT_EQ(screen->GetSelectedEvent(), 6);
    const std::size_t records = Team(0).Finances.size();
    // Clicked without Press, because a launch leaves this screen.
    ASSERT_TRUE(ClickButton(29005));
    const bool paired = RunUntil([&] { return Took(Screen_Pairings); }, 40);
    ASSERT_TRUE(paired);
    EXPECT_EQ(Team(0).Purse, 500);
    EXPECT_EQ(Team(0).Finances.size(), records + 1);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    EXPECT_EQ(settings->UserMode(), UserMode_TeamTour);
    EXPECT_EQ(settings->FirstHoleNumber(), 1);
    EXPECT_EQ(settings->LastHoleNumber(), 18);
}

class ChallengeWithoutItsCourses : public ChallengeTest {
protected:
    void SetUp() override {
        // Set first, as the base SetUp picks the install from it.
        m_OneCourse = true;
        ChallengeTest::SetUp();
    }
};

// None of the eighteen courses is installed: a box, no challenge, and the purse is untouched.
TEST_F(ChallengeWithoutItsCourses, NoCourseMeansNoChallenge) {
    CareerPlayer* golfer = MakeGolferOfGameZero(10000);
    ASSERT_NE(golfer, nullptr);
    Root()->AddState(Screen_AIChallenge);
    // The box is waited for in place of the screen, which never stays open here.
    ASSERT_TRUE(RunUntil([&] { return BoxShown(TextOfId(25037)); }, 60));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Challenge(), nullptr);
    EXPECT_EQ(golfer->GetCurrentPurse(), 10000u);
    // The one entry is the career golfer that MakeGolferOfGameZero added; no opponent has joined
    // him.
    EXPECT_EQ(CSystemCommand().GetGameSettings()->GetSelectedPlayers()->size(), 1u);
    EXPECT_FALSE(Took(Screen_EndSessionToPairings));
}

} // namespace
} // namespace vxtest
