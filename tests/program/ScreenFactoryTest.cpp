// The screen factory as the root uses it: rows build the screens registered for their ids,
// drop repeats, do their housekeeping, and ids without a row (or without their screen yet)
// build nothing and are logged.
#include <functional>
#include <map>
#include <utility>

#include "app/ImagePreCacheShell.h"
#include "app/ScreenFactory.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Texture.h"
#include "platform/Strings.h"
#include "program/ProgramFixture.h"
#include "shell/AnimationShell.h"

namespace vxtest {
namespace {

// A screen as a subsystem would register it: it notes what it was built with.
class CTestScreen : public CGolfShell {
public:
    CTestScreen(int id, int variant, CScreenArgs args) : Id(id), Variant(variant), Args(std::move(args)) {}
    int Id;
    int Variant;
    CScreenArgs Args;
};

// A copy of what a builder was given, held apart from the screen, so a test can still read it when
// that screen is no longer on the root.
struct Made {
    int Id;
    int Variant;
    std::vector<int> Values;
};

// Starts the real program for a test and puts recording screens into the factory in place of its
// own. A test queues ids with Take, then compares Built (what was constructed) and ScreenIds
// (which ids the root took, whether or not they built a screen).
class ScreenFactoryTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(RunFrames(2)); // the intro's id is taken
        ScreenIds.clear();
    }
    // The makers registered here capture this fixture, so they have to leave the factory before it
    // is destroyed. The movie maker is emptied as well, since it may refer to a test's locals.
    void TearDown() override {
        for (const auto& [id, variant] : m_Registered)
            GetScreenFactory().RemoveScreen(id, variant);
        GetScreenFactory().SetMovieScreen(CScreenFactory::ScreenMaker());
        ProgramTest::TearDown();
    }

    // The id's screen builds nothing (the pairing step, which would go on to the round at once).
    void Quiet(int id) {
        // Noted as variant 0, the pair TearDown removes. The id still shows up in ScreenIds
        // although its maker returns null.
        m_Registered.emplace_back(id, 0);
        GetScreenFactory().SetScreen(id, [](CAppShell&, const CScreenArgs&) -> CShell* { return nullptr; });
    }

    // Variants of one id are registered side by side. The maker notes its own variant in Built,
    // which is how a test tells which one the row picked.
    void Register(int id, int variant = 0) {
        m_Registered.emplace_back(id, variant);
        GetScreenFactory().SetScreen(
            id,
            [this, id, variant](CAppShell&, const CScreenArgs& args) -> CShell* {
                Built.push_back(Made{id, variant, args.Values});
                return new CTestScreen(id, variant, args);
            },
            variant);
    }
    // Queues the ids and lets the root take them (and whatever they queue).
    void Take(std::initializer_list<int> ids, int frames = 4) {
        // All the ids are queued before the first frame runs, so a row can find later requests
        // already waiting behind its own. The tests for repeats and for giving way depend on this.
        for (int id : ids)
            Root()->AddState(id);
        // A fatal failure here returns from Take only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(RunFrames(frames));
    }
    // Looks at the root's direct children only and returns the first with the id, whatever its
    // variant; null when there is none.
    CTestScreen* ScreenOnRoot(int id) {
        for (int i = 0; i < Root()->GetChildCount(); ++i)
            if (auto* screen = dynamic_cast<CTestScreen*>(Root()->GetChildAt(i)); screen && screen->Id == id)
                return screen;
        return nullptr;
    }
    static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    static std::string LastLog() { return TypedDebugStrings::GetInstance()->LastLine(0); }

    // In the order of building. It grows over the whole test, so cases that count builds clear it
    // first.
    std::vector<Made> Built;

private:
    std::vector<std::pair<int, int>> m_Registered;
};

TEST_F(ScreenFactoryTest, RegisteredScreenIsBuiltForItsIdAndJoinsTheRoot) {
    Register(Screen_Credits);
    Register(Screen_ZORTour);
    Take({Screen_Credits, Screen_ZORTour});
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(Built.size(), 2u);
    EXPECT_EQ(Built[0].Id, Screen_Credits);
    EXPECT_TRUE(Built[0].Values.empty());
    EXPECT_EQ(Built[1].Values, std::vector<int>{8}); // the row's argument reaches the screen
    CTestScreen* credits = ScreenOnRoot(Screen_Credits);
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->IsEntered());
    EXPECT_EQ(credits->GetTag(), Root()->GetTag());
}

TEST_F(ScreenFactoryTest, RowsThatDropRepeatsBuildOneScreenForManyRequests) {
    Register(Screen_RecordBook);
    Register(Screen_Credits);
    // Three record book requests and two credits requests, interleaved so that the repeats are not
    // neighbours: one record book and two credits screens should come out.
    Take({Screen_RecordBook, Screen_Credits, Screen_RecordBook, Screen_RecordBook, Screen_Credits}, 6);
    int recordBooks = 0, credits = 0;
    for (const Made& made : Built) {
        recordBooks += made.Id == Screen_RecordBook;
        credits += made.Id == Screen_Credits;
        if (made.Id == Screen_RecordBook) {
            EXPECT_EQ(made.Values, (std::vector<int>{Screen_MainMenu, 3}));
        }
    }
    EXPECT_EQ(recordBooks, 1);
    EXPECT_EQ(credits, 2); // a row without the rule builds every time
    // The repeats must have left the queue too, not just been passed over for now.
    EXPECT_EQ(Root()->FindState(Screen_RecordBook, false), -1);
}

TEST_F(ScreenFactoryTest, IdsWithoutARowBuildNothingAndAreLogged) {
    const int before = Root()->GetChildCount();
    // Gaps between the known ids, one far above them and a negative one. They are taken one at a
    // time, so the last log line belongs to the id being checked.
    for (int id : {104, 202, 217, 257, 4242, -7}) {
        SCOPED_TRACE(id);
        Take({id}, 2);
        EXPECT_EQ(LastLog(), FormatString("CAppShell::Process: no screen for id %d\n", id));
    }
    EXPECT_EQ(Root()->GetChildCount(), before);
    EXPECT_FALSE(Ended());

    // A row whose screen is not in the factory (taken out here) names itself.
    GetScreenFactory().RemoveScreen(Screen_ZORTour);
    Take({Screen_ZORTour}, 2);
    EXPECT_EQ(LastLog(), "CAppShell::Process: no screen yet for id 190 (Screen_ZORTour)\n");
    EXPECT_EQ(Root()->GetChildCount(), before);
}

TEST_F(ScreenFactoryTest, HousekeepingRowsQueueTheirNextScreen) {
    Quiet(Screen_Pairings);
    struct Case {
        int Id;
        int Next;
    };
    // Only the first id of a pair is queued by the test; the second must be queued by the row
    // itself.
    for (const Case& c : {Case{Screen_BackToMainMenu, Screen_MainMenu}, Case{Screen_GameSetupAlias1, Screen_GameSetup},
                          Case{Screen_GameSetupAlias2, Screen_GameSetup},
                          Case{Screen_EndSessionToPairings, Screen_Pairings},
                          Case{Screen_FrontEndDefaults, Screen_MainMenu}}) {
        SCOPED_TRACE(c.Id);
        ScreenIds.clear();
        Take({c.Id}, 3);
        // The whole list is compared, so the number of frames matters: a further id taken within
        // them would fail the case.
        EXPECT_EQ(ScreenIds, (std::vector<int>{c.Id, c.Next}));
    }
}

TEST_F(ScreenFactoryTest, PairingsGiveWayToTheRoundFinishedPathAndLeaveTheFrontEnd) {
    Register(Screen_Pairings);
    ASSERT_TRUE(Root()->IsInFrontEnd());
    // The pairings come first in the queue, yet they must yield to the round-finished request
    // waiting behind them: no screen is built and the front end stays.
    Take({Screen_Pairings, Screen_RoundFinished});
    EXPECT_TRUE(Built.empty());
    EXPECT_TRUE(Root()->IsInFrontEnd());

    // With no finished round waiting, the three requests collapse into one screen, and building it
    // leaves the front end.
    Take({Screen_Pairings, Screen_Pairings, Screen_Pairings});
    EXPECT_EQ(Built.size(), 1u);
    EXPECT_FALSE(Root()->IsInFrontEnd());
}

TEST_F(ScreenFactoryTest, MainMenuWaitsForAQueuedResumeThenStartsTheRenderCheck) {
    Register(Screen_MainMenu);
    // The resumed round is the round's own: here it only notes that it ran (a row without its
    // work would lead back to the menu).
    const CScreenFactory::Row resumeRow = *GetScreenFactory().FindRow(Screen_ResumeRound);
    int resumed = 0;
    // Replaces the row's work under the same id and name. The lambda refers to the local counter,
    // which is declared before rowBack and so outlives the replaced row.
    GetScreenFactory().AddRow(Screen_ResumeRound, resumeRow.Name, [&](CAppShell&) -> CShell* {
        ++resumed;
        return nullptr;
    });
    // Puts the real row back when the test's scope ends, also when a fatal assertion returns
    // early. It holds a reference, so resumeRow must be declared before it and be a copy, not the
    // factory's own row.
    struct RowBack {
        const CScreenFactory::Row& Row;
        ~RowBack() { GetScreenFactory().AddRow(Row.Id, Row.Name, Row.Build, Row.DropsRepeats); }
    } rowBack{resumeRow};
    // Left on purpose, so that being in the front end afterwards proves the main menu row brought
    // it back.
    Root()->LeaveFrontEnd();
    ScreenIds.clear();
    Take({Screen_MainMenu, Screen_ResumeRound}, 3);
    EXPECT_TRUE(Built.empty());
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(Root()->IsInFrontEnd()); // the session ended and the front end came back anyway

    ScreenIds.clear();
    // Set to something other than local, so the last check shows that the menu row resets the game
    // type.
    Settings().GameType(PlayGolf_Internet);
    Take({Screen_MainMenu}, 3);
    ASSERT_EQ(Built.size(), 1u);
    EXPECT_NE(ScreenOnRoot(Screen_MainMenu), nullptr);
    EXPECT_EQ(ScreenIds, (std::vector<int>{Screen_MainMenu, Screen_RenderCheck}));
    EXPECT_EQ(Settings().GameType(), PlayGolf_Local);
}

TEST_F(ScreenFactoryTest, LegalScreenRunsThePreCacheUntilTheMainMenu) {
    Register(Screen_Legal);
    Register(Screen_MainMenu);
    Take({Screen_Legal}, 5);
    ASSERT_EQ(Built.size(), 1u);
    ImagePreCacheShell* preCache = Root()->GetImagePreCacheShell();
    ASSERT_NE(preCache, nullptr);
    EXPECT_EQ(preCache->GetParent(), Root());
    EXPECT_GE(GetTextureCache()->GetCount(), 4); // a picture per frame meanwhile

    // Taking the main menu ends the pre-cache: its shell is gone from the root, and the pictures
    // it had not reached yet are loaded in one go.
    Take({Screen_MainMenu}, 2);
    EXPECT_EQ(Root()->GetImagePreCacheShell(), nullptr);
    // The rest of the common list, at once: asking for any of its pictures adds nothing more. The
    // screens' own pictures with a size are cached too, so the count is not the list's alone.
    const int cached = GetTextureCache()->GetCount();
    EXPECT_GE(cached, 45);
    for (int picture : ImagePreCacheShell::CommonPictures())
        GetTextureCache()->GetTexture(static_cast<DWORD>(picture), nullptr, 0);
    EXPECT_EQ(GetTextureCache()->GetCount(), cached);
    // rfind with position 0 tests for a prefix; the time that follows differs from run to run.
    EXPECT_EQ(LastLog().rfind("Quitting precache... took: ", 0), 0u);
}

TEST_F(ScreenFactoryTest, SaveGameOnlyForGamesThatCanBeSaved) {
    Register(Screen_SaveGame);
    Register(Screen_SaveGame2);
    struct Case {
        const char* What;
        std::function<void(CGameSettings&)> Setup;
        bool Builds;
    };
    const Case cases[] = {
        {"local game", [](CGameSettings&) {}, true},
        {"career round", [](CGameSettings& s) { s.UserMode(UserMode_Career); }, false},
        {"team tour round", [](CGameSettings& s) { s.UserMode(UserMode_TeamTour); }, false},
        {"loaded replay", [](CGameSettings& s) { s.SetIsLoadedReplay(true); }, false},
        {"network game", [](CGameSettings& s) { s.GameType(PlayGolf_LAN); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Back to a game that can be saved before the case's own change, so no setting carries
        // over from the case before and a refusal comes from that one change.
        Settings().UserMode(UserMode_Normal);
        Settings().SetIsLoadedReplay(false);
        Settings().GameType(PlayGolf_Local);
        c.Setup(Settings());
        Built.clear();
        Take({Screen_SaveGame, Screen_SaveGame2}, 3);
        // Both save screens follow the same rule, so a case gives two builds or none.
        EXPECT_EQ(Built.size(), c.Builds ? 2u : 0u);
    }
}

TEST_F(ScreenFactoryTest, RowsPickTheirScreenByTheKindOfGame) {
    Register(Screen_WhosPlaying, 0);
    Register(Screen_WhosPlaying, 1);
    Register(Screen_NetworkConnect, 0);
    Register(Screen_NetworkConnect, 1);
    Register(Screen_CourseSettings);
    Quiet(Screen_Pairings);
    struct Case {
        int Id;
        PLAYGOLFTYPE Type;
        int Variant;
    };
    // Each id is tried with two game types, and only the variant may differ: Screen_WhosPlaying
    // builds variant 0 for PlayGolf_Local and variant 1 for PlayGolf_LANClient.
    for (const Case& c : {Case{Screen_WhosPlaying, PlayGolf_Local, 0}, Case{Screen_WhosPlaying, PlayGolf_LANClient, 1},
                          Case{Screen_NetworkConnect, PlayGolf_LAN, 0}, Case{Screen_NetworkConnect, PlayGolf_Internet, 1}}) {
        SCOPED_TRACE(c.Id);
        Settings().GameType(c.Type);
        Built.clear();
        Take({c.Id}, 2);
        ASSERT_EQ(Built.size(), 1u);
        EXPECT_EQ(Built[0].Variant, c.Variant);
    }

    // A season game has its course: no course settings, the pairings follow.
    Settings().GameType(PlayGolf_Local);
    Settings().UserMode(UserMode_Career);
    Settings().GameOptionFlags.SetFlag(0x2000, true);
    // Guards the setup: if these settings no longer made a season game, the checks below would
    // test the wrong path.
    ASSERT_TRUE(Settings().IsSeasonGame());
    Built.clear();
    ScreenIds.clear();
    Take({Screen_CourseSettings}, 3);
    EXPECT_TRUE(Built.empty());
    EXPECT_EQ(ScreenIds, (std::vector<int>{Screen_CourseSettings, Screen_Pairings}));
    // Only the user mode changes; the option flag stays set. The same id now builds its screen, so
    // the flag alone does not skip the course settings.
    Settings().UserMode(UserMode_Normal);
    Take({Screen_CourseSettings}, 2);
    EXPECT_EQ(Built.size(), 1u);
}

TEST_F(ScreenFactoryTest, MovieRowsPlayTheirMovieAndGoOnToTheirNextScreen) {
    std::map<int, std::vector<int>> played;
    int current = 0;
    // One maker serves all movie rows and is not told which id asked, so the test keeps that in
    // current. It builds no screen and only keeps the arguments: movie, next screen, music.
    GetScreenFactory().SetMovieScreen([&](CAppShell&, const CScreenArgs& args) -> CShell* {
        played[current] = args.Values;
        return nullptr;
    });
    struct Case {
        int Id, Movie, Next, Music;
    };
    for (const Case& c : {Case{Screen_IntroMovie, 1274, Screen_Legal, MovieMusic_Unchanged},
                          Case{Screen_IntroMovie2, 1275, Screen_Legal, MovieMusic_Unchanged},
                          Case{Screen_Movie1286, 1286, Screen_CrossSell, 1}, Case{Screen_Movie1287, 1287, Screen_CrossSell, 1},
                          Case{Screen_Movie1285, 1285, Screen_CrossSell, 1}, Case{Screen_Movie1284, 1284, Screen_CrossSell, 1},
                          Case{Screen_Movie1299, 1299, Screen_Pairings, 0}, Case{Screen_Movie1291, 1291, Screen_Pairings, 0},
                          Case{Screen_Movie1293, 1293, Screen_Pairings, 0}, Case{Screen_Movie1297, 1297, Screen_ZORTour, 1},
                          Case{Screen_Movie1289, 1289, Screen_TeamMode1, 1}}) {
        SCOPED_TRACE(c.Id);
        // Must be set before Take, since the maker runs during its frames.
        current = c.Id;
        Take({c.Id}, 2);
        // For Screen_Movie1297 this expects 1297, Screen_ZORTour, 1. If the maker never ran, the
        // lookup gives an empty list and the comparison fails.
        EXPECT_EQ(played[c.Id], (std::vector<int>{c.Movie, c.Next, c.Music}));
    }
}

TEST_F(ScreenFactoryTest, FreezeAndResumeRowsDriveTheAnimationChild) {
    AnimationShell* animation = Root()->GetAnimationShell();
    ASSERT_NE(animation, nullptr);
    Take({Screen_FreezeAnimations}, 3);
    EXPECT_EQ(animation->GetState(), AnimationShell_Frozen);
    // Starts from the frozen state checked just above, so the change back can only come from this
    // row.
    Take({Screen_ResumeAnimations}, 3);
    EXPECT_EQ(animation->GetState(), AnimationShell_Animating);
}

} // namespace
} // namespace vxtest
