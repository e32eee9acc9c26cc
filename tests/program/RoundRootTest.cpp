// The root's share of a round: the session for the game type, the restart of a round in its
// session, the end of the game and its display, the boards it picks, and the ways back to the
// front end. Boards and end-of-round screens are probe screens registered under their ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ScreenFactory.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/LoadStatus.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/UtilFunctions.h"
#include "program/ProgramFixture.h"
#include "round/DirectIPSessionShell.h"
#include "round/InternetSessionShell.h"
#include "round/LANSessionShell.h"
#include "round/LocalSessionShell.h"
#include "shell/ShellStatics.h"

namespace vxtest {
namespace {

// Drives the program's root object through real frames and checks which screens, sessions and
// settings come out. A test sets the game settings, hands the root a screen id with AddState or
// calls a session method on it, then lets frames run. Screens under test are replaced by probes
// whose factories note the id, variant and arguments in Built, while ScreenIds holds the ids
// taken. Settings, ScreenIds and Built carry over from one step to the next within a test, so the
// case loops set or clear what they read before they act.
struct RootMade {
    int Id;
    int Variant;
    std::vector<int> Values;
};

class RoundRootTest : public ProgramTest {
protected:
    // The program must have started before the settings can be reached, so the base set-up and
    // Start come first. An ASSERT that fails here ends the set-up, and the test body is then
    // skipped.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(2));
        // Drops the ids taken during start-up, so that Took and the counts see what the test
        // itself causes.
        ScreenIds.clear();
        GUID course{};
        ASSERT_EQ(CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course), S_OK);
        Settings().CourseGuid(course);
        // A short round of holes 1 to 2. The demo test sets its own last hole, so that the change
        // to 3 is seen from 18.
        Settings().FirstHoleNumber(1);
        Settings().LastHoleNumber(2);
    }
    // The factories registered by Register hold a pointer to this fixture. They must leave the
    // screen factory before the fixture is destroyed, or a later screen request would call into a
    // dead object.
    void TearDown() override {
        for (const auto& [id, variant] : m_Registered)
            GetScreenFactory().RemoveScreen(id, variant);
        ProgramTest::TearDown();
    }

    static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }

    // Puts a probe in place of the screen with this id and variant. The pair is remembered first,
    // so TearDown removes it. The build is noted before the shell is returned, so Built grows by
    // one entry per screen made, in the order they are made.
    void Register(int id, int variant = 0) {
        m_Registered.emplace_back(id, variant);
        GetScreenFactory().SetScreen(
            id,
            [this, id, variant](CAppShell&, const CScreenArgs& args) -> CShell* {
                Built.push_back(RootMade{id, variant, args.Values});
                return new CProbeShell;
            },
            variant);
    }
    // Queues the ids together before a frame runs, then gives the root time to act on them. The
    // ASSERT leaves only this helper when it fails; the calling test goes on to its next line.
    void Take(std::initializer_list<int> ids, int frames = 3) {
        for (int id : ids)
            Root()->AddState(id);
        ASSERT_TRUE(RunFrames(frames));
    }
    // True for an id taken at any time since ScreenIds was last cleared, wherever it stands in the
    // list.
    bool Took(int id) const { return std::find(ScreenIds.begin(), ScreenIds.end(), id) != ScreenIds.end(); }
    // Appends a computer golfer to the golfers selected for the round. The pairing is the group he
    // plays in, counted from 0, which the board test sets beside WatchGroup.
    void AddComputerGolfer(const char* name, int pairing = 0) {
        auto* golfer = new PlayerReference(PlayerType_AI);
        golfer->GetPlayer()->SetName(name);
        golfer->GetPlayer()->Pairing(pairing);
        Settings().GetSelectedPlayers()->push_back(golfer);
    }

    // What the probes' factories were asked for since the last clear. Tests that check its size
    // must clear it before each case.
    std::vector<RootMade> Built;

private:
    // Id and variant of each probe, kept for TearDown.
    std::vector<std::pair<int, int>> m_Registered;
};

TEST_F(RoundRootTest, SessionFollowsTheGameTypeAndALiveFittingSessionIsKept) {
    enum Kind { Local, Internet, LAN, DirectIP };
    struct Case {
        PLAYGOLFTYPE type;
        Kind kind;
    };
    for (const Case& c : {Case{PlayGolf_Local, Local}, Case{PlayGolf_Practice, Local}, Case{PlayGolf_ShotLesson, Local},
                          Case{PlayGolf_Internet, Internet}, Case{PlayGolf_LAN, LAN}, Case{PlayGolf_LANClient, LAN},
                          Case{PlayGolf_DirectIP, DirectIP}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Without this a session left by the case before could be kept when it fits the new type:
        // Practice after Local would then check the old session again and prove nothing.
        Root()->EndSession(nullptr);
        // Throws away ids queued by the case before. A Screen_NetworkConnect left from the
        // Internet case would otherwise satisfy the check of the LAN case.
        Root()->ClearStates();
        Settings().GameType(c.type);
        Root()->StartSession();
        CShell* built = Root()->GetSessionShell();
        // The four casts are compared with the expected kind, so exactly one may succeed. For
        // PlayGolf_LANClient that is the LAN cast, and the other three must give null. A missing
        // session fails too, at the kind that was expected.
        EXPECT_EQ(dynamic_cast<LocalSessionShell*>(built) != nullptr, c.kind == Local);
        EXPECT_EQ(dynamic_cast<InternetSessionShell*>(built) != nullptr, c.kind == Internet);
        EXPECT_EQ(dynamic_cast<LANSessionShell*>(built) != nullptr, c.kind == LAN);
        EXPECT_EQ(dynamic_cast<DirectIPSessionShell*>(built) != nullptr, c.kind == DirectIP);
        EXPECT_EQ(Root()->FindState(Screen_RoundFinished, false), -1);
        // A network game connects first.
        if (c.kind == Local) {
            EXPECT_EQ(Root()->FindState(Screen_NetworkConnect, false), -1);
        } else {
            // No frame has run since StartSession, so the id is still waiting in the queue and can
            // be peeked at.
            EXPECT_EQ(Root()->PeekState(), Screen_NetworkConnect);
        }
    }

    // Screen 134 with a live local session keeps it: no second session beside it.
    Root()->ClearStates();
    // The loop ended with a DirectIP session, which does not fit a local game. The session pointer
    // is therefore read after this start, not before it.
    Settings().GameType(PlayGolf_Local);
    Root()->StartSession();
    CShell* session = Root()->GetSessionShell();
    ASSERT_NE(session, nullptr);
    Take({Screen_StartSession});
    EXPECT_EQ(Root()->GetSessionShell(), session);
    // GetSessionShell gives back one session, so it could not reveal a second one. Counting the
    // root's children that are sessions does.
    int sessions = 0;
    for (int i = 0; i < Root()->GetChildCount(); ++i)
        sessions += dynamic_cast<SessionShell*>(Root()->GetChildAt(i)) != nullptr;
    EXPECT_EQ(sessions, 1);
}

TEST_F(RoundRootTest, RestartInALiveSessionQueuesTheResumeOnItAndEndingWhilePausedMakesNoLoadBox) {
    Settings().GameType(PlayGolf_Local);
    Settings().WatchGroup(0);
    AddComputerGolfer("Ash");
    Root()->StartSession();
    CShell* session = Root()->GetSessionShell();
    ASSERT_NE(session, nullptr);
    Root()->RestartRound(true);
    EXPECT_EQ(Root()->GetSessionShell(), session);
    // No frame runs between the restart and this check, so the resume state is still queued on the
    // session. The same pointer as before shows that the session was not rebuilt.
    EXPECT_NE(session->FindState(SESSION_RESUMEROUND, false), -1);
    EXPECT_TRUE(Settings().BackUpExists());

    Root()->Pause(true);
    // A non-null marker that must never be dereferenced. EndSession has to write null over it; had
    // the pointer started as null, an untouched box would look the same.
    LoadStatus* box = reinterpret_cast<LoadStatus*>(1);
    Root()->EndSession(&box);
    EXPECT_EQ(box, nullptr);
    EXPECT_EQ(Root()->GetSessionShell(), nullptr);
    EXPECT_NE(Root()->GetAnimationShell(), nullptr);
    // Lifts the pause again, so the fixture is not torn down with the root still paused.
    Root()->Pause(false);
}

TEST_F(RoundRootTest, EndGameDisplayWaitsForAnOpenBoxAndPicksTheScreenForTheKindOfRound) {
    for (int variant : {EndGameVariant_Generic, EndGameVariant_Career, EndGameVariant_TeamTour})
        Register(Screen_EndGameDisplay, variant);
    // Registered beside the end-of-game variants, since the skills competition is expected to end
    // on this board and not on the end-of-game display.
    Register(Screen_ResultsBoard, 2);

    AddProbe();
    // A modal screen is open: 219 comes back every frame until it closes.
    Settings().UserMode(UserMode_Normal);
    Settings().TypeOfPlay(TypeOfPlay_1);
    // Lives on the stack, so it has to be taken off the focus list before the test ends, as is
    // done below.
    CProbeShell modal;
    PushFocusShell(&modal);
    Take({Screen_EndGameDisplay}, 4);
    // The id is taken again in later frames while the modal screen is open. Four frames must show
    // it at least three times, and Built must stay empty meanwhile.
    EXPECT_GE(std::count(ScreenIds.begin(), ScreenIds.end(), Screen_EndGameDisplay), 3);
    EXPECT_TRUE(Built.empty());
    RemoveFocusShell(&modal);
    // Nothing is queued again here: the id that kept coming back now builds its screen, and
    // exactly once.
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(Built.size(), 1u);
    EXPECT_EQ(Built[0].Id, Screen_EndGameDisplay);
    EXPECT_EQ(Built[0].Variant, EndGameVariant_Generic);
    EXPECT_GE(RootMessageCount(GM_ENDGAMEDISPLAY), 1);

    struct Case {
        const char* name;
        USERMODE mode;
        TYPEOFPLAY play;
        PLAYGOLFTYPE type;
        int id;
        int variant;
    };
    // The last two rows fix the precedence. A skills competition goes to the results board in
    // normal mode, but in career mode the career's end-of-game display wins.
    const Case cases[] = {
        {"career round", UserMode_Career, TypeOfPlay_1, PlayGolf_Local, Screen_EndGameDisplay, EndGameVariant_Career},
        {"team tour", UserMode_TeamTour, TypeOfPlay_1, PlayGolf_Local, Screen_EndGameDisplay, EndGameVariant_TeamTour},
        {"skills competition", UserMode_Normal, TypeOfPlay_SkillsCompetition, PlayGolf_Local, Screen_ResultsBoard, 2},
        {"career skills competition", UserMode_Career, TypeOfPlay_SkillsCompetition, PlayGolf_Local,
         Screen_EndGameDisplay, EndGameVariant_Career},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built.clear();
        Settings().UserMode(c.mode);
        Settings().TypeOfPlay(c.play);
        Settings().GameType(c.type);
        Take({Screen_EndGameDisplay}, 2);
        ASSERT_EQ(Built.size(), 1u);
        EXPECT_EQ(Built[0].Id, c.id);
        EXPECT_EQ(Built[0].Variant, c.variant);
        // Arguments are compared for the results board alone, which must be given the single value
        // 1.
        if (c.id == Screen_ResultsBoard) {
            EXPECT_EQ(Built[0].Values, std::vector<int>{1});
        }
    }
}

TEST_F(RoundRootTest, BoardsOfScreensOneEightyTwoAndOneSixtyFour) {
    // The Cup and Match variants are registered although no case expects them, so that a wrong
    // pick would show up in Built.
    Register(Screen_HoleScore, HoleScoreVariant_Scorecard);
    for (int variant : {LeaderBoardVariant_Plain, LeaderBoardVariant_Online, LeaderBoardVariant_Cup,
                        LeaderBoardVariant_Match})
        Register(Screen_LeaderBoard, variant);
    // One golfer in group 0 and one in group 1, so both watched groups used by the cases have
    // somebody in them.
    AddComputerGolfer("Ash", 0);
    AddComputerGolfer("Birch", 1);

    struct Case {
        const char* name;
        int screen;
        // The watched group; -1 means that nobody is watched, and the results board then builds
        // nothing.
        int watch;
        bool tournament;
        PLAYGOLFTYPE type;
        // The screens expected, in order; an empty list means that none may be built. The same
        // leader board gets {1, 10, 1} when reached through the results board and {1, 0, 0} when
        // asked for directly.
        std::vector<RootMade> built;
    };
    const Case cases[] = {
        {"results board, nobody watched", Screen_ResultsBoard, -1, false, PlayGolf_Local, {}},
        {"results board outside a tournament: the scorecard closing after 10 s", Screen_ResultsBoard, 1, false,
         PlayGolf_Local, {{Screen_HoleScore, HoleScoreVariant_Scorecard, {0, 10, 0}}}},
        {"results board of a tournament", Screen_ResultsBoard, 0, true, PlayGolf_Local,
         {{Screen_LeaderBoard, LeaderBoardVariant_Plain, {1, 10, 1}}}},
        {"results board of an internet tournament", Screen_ResultsBoard, 0, true, PlayGolf_Internet,
         {{Screen_LeaderBoard, LeaderBoardVariant_Online, {1, 10, 1}}}},
        {"leader board outside a tournament", Screen_LeaderBoard, 0, false, PlayGolf_Local, {}},
        {"leader board of a tournament", Screen_LeaderBoard, 0, true, PlayGolf_Local,
         {{Screen_LeaderBoard, LeaderBoardVariant_Plain, {1, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built.clear();
        Settings().WatchGroup(c.watch);
        Settings().Tournament(c.tournament);
        Settings().GameType(c.type);
        Settings().UserMode(UserMode_Normal);
        Take({c.screen}, 2);
        // Has to be an ASSERT: the loop below indexes the expected list by the size of Built and
        // would run past its end if the sizes differed.
        ASSERT_EQ(Built.size(), c.built.size());
        for (std::size_t i = 0; i < Built.size(); ++i) {
            EXPECT_EQ(Built[i].Id, c.built[i].Id);
            EXPECT_EQ(Built[i].Variant, c.built[i].Variant);
            EXPECT_EQ(Built[i].Values, c.built[i].Values);
        }
    }

    // The scorecard of a round without golfers is not built.
    Built.clear();
    // Empties the selection while group 0 stays watched, so it is the lack of golfers that is
    // tested and not the -1 case from above.
    Settings().FlushSelectedPlayers();
    Settings().WatchGroup(0);
    Settings().Tournament(false);
    Settings().TypeOfPlay(TypeOfPlay_1);
    Take({Screen_HoleScore}, 2);
    EXPECT_TRUE(Built.empty());
}

TEST_F(RoundRootTest, WayBackAfterARoundByUserModeAndGameType) {
    struct Case {
        const char* name;
        USERMODE mode;
        PLAYGOLFTYPE type;
        const char* tour;
        // The id that must be taken straight after Screen_RoundFinished.
        int next;
    };
    // The tours that fail to load, and the one named with a path, must fall back to the main menu.
    // The internet row uses career mode on purpose: the game type decides there, and the way leads
    // to online play.
    const Case cases[] = {
        {"ordinary round", UserMode_Normal, PlayGolf_Local, "", Screen_MainMenu},
        {"lesson without the guide", UserMode_Normal, PlayGolf_ShotLesson, "", Screen_Lessons},
        {"career whose tour does not load", UserMode_Career, PlayGolf_Local, "missing.gcf", Screen_MainMenu},
        {"career tour named with a path", UserMode_Career, PlayGolf_Local, "..\\..\\elsewhere.gcf", Screen_MainMenu},
        {"team tour whose tour does not load", UserMode_TeamTour, PlayGolf_Local, "missing.gcf", Screen_MainMenu},
        {"internet round", UserMode_Career, PlayGolf_Internet, "", Screen_OnlinePlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().UserMode(c.mode);
        Settings().GameType(c.type);
        Settings().TourName(c.tour);
        // Set beforehand, so that the false found afterwards is the root's doing.
        Settings().SetLoadedGame(true);
        // Starting a network session queues Screen_NetworkConnect, as the first test shows, and
        // that id would mix with the two expected here.
        if (c.type != PlayGolf_Internet)
            Root()->StartSession();
        // Cleared after the session start, so index 0 is the finished round and index 1 the way
        // back. The wait below makes sure both exist before they are read.
        ScreenIds.clear();
        Root()->AddState(Screen_RoundFinished);
        ASSERT_TRUE(RunUntil([&] { return ScreenIds.size() >= 2; }, 200));
        EXPECT_EQ(Root()->GetSessionShell(), nullptr);
        EXPECT_FALSE(Settings().IsLoadedGame());
        EXPECT_EQ(ScreenIds[0], Screen_RoundFinished);
        EXPECT_EQ(ScreenIds[1], c.next);
    }
}

TEST_F(RoundRootTest, WayBackFromALoadedGameByItsOriginAndFileKind) {
    Register(Screen_ZORTour);
    Register(Screen_Lounge);
    Register(Screen_RecordBook);
    struct Case {
        const char* name;
        int origin;
        const char* file;
        RootMade built;
    };
    // Saved games go back to the saved games (4), replays of the save folder to the replays
    // tab (5); a replay of the profile's replay folder, a trophy ball's, to the trophy balls (3).
    SetCurrentProfile("Casey");
    // The rows also vary the letter case: "Round.RPL" still counts as a replay, and
    // "casey\\REPLAYS" still matches the profile Casey. A replay in another profile's folder gets
    // tab 5 instead of 3.
    const Case cases[] = {
        {"tour", LoadOrigin_Tour, "round.zsg", {Screen_ZORTour, 0, {0}}},
        {"lounge", LoadOrigin_Lounge, "round.zsg", {Screen_Lounge, 0, {0}}},
        {"record book, saved game", LoadOrigin_RecordBook, "Saves\\Casey\\round.zsg", {Screen_RecordBook, 0, {Screen_MainMenu, 4}}},
        {"record book, replay", LoadOrigin_RecordBook, "Saves\\Casey\\Round.RPL", {Screen_RecordBook, 0, {Screen_MainMenu, 5}}},
        {"record book, trophy ball", LoadOrigin_RecordBook, "Career\\Players\\casey\\REPLAYS\\Ball 3.rpl",
         {Screen_RecordBook, 0, {Screen_MainMenu, 3}}},
        {"record book, another profile's", LoadOrigin_RecordBook, "Career\\Players\\Ash\\Replays\\Ball 3.rpl",
         {Screen_RecordBook, 0, {Screen_MainMenu, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built.clear();
        Root()->SetLoadOrigin(c.origin);
        Settings().SaveFile(c.file);
        // A type other than the expected one, so that finding PlayGolf_Local afterwards proves the
        // return has reset it.
        Settings().GameType(PlayGolf_LAN);
        Settings().SetLoadedGame(true);
        Take({Screen_ReturnFromLoadedGame}, 2);
        ASSERT_EQ(Built.size(), 1u);
        EXPECT_EQ(Built[0].Id, c.built.Id);
        EXPECT_EQ(Built[0].Values, c.built.Values);
        EXPECT_EQ(Settings().GameType(), PlayGolf_Local);
        EXPECT_FALSE(Settings().IsLoadedGame());
    }
}

TEST_F(RoundRootTest, DemoRoundSetsItsGameUpAndGoesToThePairings) {
    Settings().GameType(PlayGolf_Local);
    Settings().TypeOfPlay(TypeOfPlay_2);
    Root()->StartSession();
    // Starts from values the demo must change: a tournament over 18 holes has to become an
    // ordinary match over holes 1 to 3.
    Settings().Tournament(true);
    Settings().LastHoleNumber(18);
    Settings().LoadAvailablePlayers();
    // Two golfers picked before the demo starts. The first must drop out of the selection; the
    // second is one of the demo's own pair and must end up in second place.
    for (const char* name : {"Tamsin Reedy", "Orla Benwick"}) {
        auto* golfer = new PlayerReference(PlayerType_AI);
        golfer->GetPlayer()->SetName(name);
        Settings().GetSelectedPlayers()->push_back(golfer);
    }
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    ASSERT_NE(render, nullptr);
    // Well away from the 1.0 expected at the end, so a demo that left the gallery alone would
    // fail.
    render->GalleryDensity(0.25f);
    Root()->AddState(Screen_DemoRound);
    // Leaving for the pairings takes the root several steps, so frames run until that id is seen.
    // The session started above must be gone by then.
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 200));
    EXPECT_EQ(Root()->GetSessionShell(), nullptr);
    EXPECT_EQ(Settings().FirstHoleNumber(), 1);
    EXPECT_EQ(Settings().LastHoleNumber(), 3);
    EXPECT_TRUE(Settings().TournamentAmbience());
    EXPECT_FALSE(Settings().Tournament());
    EXPECT_EQ(Settings().Tee(), Tee_3);
    EXPECT_EQ(Settings().MulligansAllowed(), 255);
    EXPECT_EQ(Settings().GimmieDistance(), 0);
    EXPECT_EQ(static_cast<int>(Settings().WindSpeed()), 4);
    EXPECT_EQ(static_cast<int>(Settings().RoughLength()), 2);
    // The demo's match is played by its two featured golfers, in their order.
    std::vector<std::string> names;
    for (PlayerReference* golfer : *Settings().GetSelectedPlayers())
        names.push_back(golfer->GetPlayer()->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Zeltu Harvo", "Orla Benwick"}));
    // A golfer who plays may not also be on offer, or he could be picked a second time.
    for (PlayerReference* golfer : *Settings().GetAvailablePlayers())
        EXPECT_STRNE(golfer->GetPlayer()->GetName(), "Orla Benwick") << "moved, not copied";
    EXPECT_FLOAT_EQ(render->GalleryDensity(), 1.0f);
}

} // namespace
} // namespace vxtest
