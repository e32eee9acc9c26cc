// The way in: the intro movie (101), the legal notice (154) and the title (153) lead to the
// main menu (102) by their own clocks, on both movie playbacks; input does not shorten them;
// movies that can be skipped end on a key or click; a movie that cannot play ends at once.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "app/ScreenFactory.h"
#include "frontend/DirectShowMovieShell.h"
#include "frontend/FrontendScreens.h"
#include "frontend/LegalShell.h"
#include "frontend/TitleShell.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/SoundCommand.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "program/ProgramFixture.h"
#include "shell/ShellStatics.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

// The screen ids of the way in.
const std::vector<int> WayIn = {Screen_IntroMovie, Screen_Legal, Screen_Title, Screen_MainMenu};

class FrontEndIntroTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Another test of this process may have taken the front end's screens out.
        AddFrontendScreens(GetScreenFactory());
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        m_InstallEnv.reset();
        ProgramTest::TearDown();
    }

    void UsePlayback(const std::string& name) {
        platform::SetMoviePlaybackMaker([name] { return platform::MakeMoviePlayback(name); });
    }
    // An install folder of the test's own, with movie files of the given lengths in "Movies".
    void InstallMovies(const std::map<std::string, DWORD>& movies) {
        const fs::path install = Scratch / "install";
        fs::copy(platform::InstallFolder(), install, fs::copy_options::recursive);
        fs::create_directories(install / "Movies");
        m_InstallEnv = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", install.string());
        for (const auto& [name, length] : movies)
            ASSERT_TRUE(platform::WriteMovieFile(platform::ToWindowsPath((install / "Movies" / name).string()), length));
    }

    // Runs until the root takes the id; the tick count then, or nothing.
    std::optional<DWORD> RunUntilScreen(int id, int maxSteps = 20000) {
        if (!RunUntil([&] { return std::find(ScreenIds.begin(), ScreenIds.end(), id) != ScreenIds.end(); }, maxSteps))
            return std::nullopt;
        return GetTickCount();
    }
    // The ticks at which the root took each id of the way in, running to the menu.
    std::map<int, DWORD> RunWayIn() {
        std::map<int, DWORD> taken;
        RunUntil([&] {
            for (int id : WayIn)
                if (!taken.count(id) && std::find(ScreenIds.begin(), ScreenIds.end(), id) != ScreenIds.end())
                    taken[id] = GetTickCount();
            return taken.count(Screen_MainMenu) != 0;
        });
        return taken;
    }
    std::vector<int> WayInTaken() const {
        std::vector<int> ids;
        for (int id : ScreenIds)
            if (std::find(WayIn.begin(), WayIn.end(), id) != WayIn.end())
                ids.push_back(id);
        return ids;
    }
    template <class T>
    T* OnRoot() {
        for (int i = 0; i < Root()->GetChildCount(); ++i)
            if (auto* shell = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return shell;
        return nullptr;
    }
    // No box, or only the menu's word that the first run's golfer has no file yet.
    bool OnlyTheNoGolferBox() const {
        std::string noGolfer;
        GetString(29076, noGolfer);
        return std::all_of(Boxes.begin(), Boxes.end(), [&](const ShownBox& box) { return box.Text == noGolfer; });
    }
    std::vector<int> MusicStarted() const {
        std::vector<int> states;
        for (const SoundRequest& r : CGolfKernel::GetKernel()->SoundManager()->GetRequests())
            if (r.What == SoundRequest::StartMusicState)
                states.push_back(r.Value);
        return states;
    }

private:
    std::unique_ptr<ScopedEnv> m_InstallEnv;
};

// From start-up to the menu on each playback, pressing keys and clicking all the way: no
// screen is cut short. Without a movie file the instant playback ends the intro once it
// starts; the timed one cannot open it and ends it too.
TEST_F(FrontEndIntroTest, NoSwitchesLeadThroughIntroLegalAndTitleToTheMainMenu) {
    for (const char* playback : {"instant", "timed"}) {
        SCOPED_TRACE(playback);
        UsePlayback(playback);
        ASSERT_TRUE(Start());
        const DWORD start = GetTickCount();
        OnFrame = [](std::uint64_t frame) {
            if (frame % 15 == 0) {
                platform::InjectKey(VK_SPACE, true);
                platform::InjectKey(VK_SPACE, false);
                platform::InjectMouse(WM_LBUTTONDOWN, 300, 300);
                platform::InjectMouse(WM_LBUTTONUP, 300, 300);
            }
        };
        std::map<int, DWORD> taken = RunWayIn();
        OnFrame = nullptr;
        ASSERT_EQ(WayInTaken(), WayIn);

        // The first intro waits 3 s (and the instant playback cues for half a second); the
        // notice runs 6 s and the title 5 s, each to within a frame or two.
        const DWORD movie = taken[Screen_Legal] - taken[Screen_IntroMovie];
        const DWORD legal = taken[Screen_Title] - taken[Screen_Legal];
        const DWORD title = taken[Screen_MainMenu] - taken[Screen_Title];
        const DWORD cue = std::string(playback) == "instant" ? 500u : 0u;
        EXPECT_GE(movie, 3000u + cue);
        EXPECT_LT(movie, 3100u + cue);
        EXPECT_GE(legal, 6000u);
        EXPECT_LT(legal, 6100u);
        EXPECT_GE(title, 5000u);
        EXPECT_LT(title, 5100u);
        EXPECT_LT(taken[Screen_IntroMovie] - start, 100u);

        // The movie froze the animations and let them go again before the notice.
        const auto at = [&](int id) { return std::find(ScreenIds.begin(), ScreenIds.end(), id) - ScreenIds.begin(); };
        EXPECT_LT(at(Screen_IntroMovie), at(Screen_FreezeAnimations));
        EXPECT_LT(at(Screen_FreezeAnimations), at(Screen_ResumeAnimations));
        EXPECT_LT(at(Screen_ResumeAnimations), at(Screen_Legal));

        // The way-in screens have gone and the menu stands, the cursor shown. On a first run
        // the featured golfer has no file yet: the menu says so and opens the profile pop-up.
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(OnRoot<DirectShowMovieShell>(), nullptr);
        EXPECT_EQ(OnRoot<LegalShell>(), nullptr);
        EXPECT_EQ(OnRoot<TitleShell>(), nullptr);
        EXPECT_NE(OnRoot<CMainMenuShell>(), nullptr);
        EXPECT_TRUE(OnlyTheNoGolferBox());
        EXPECT_GE(ShowCursor(TRUE), 1);
        ShowCursor(FALSE);
    }
}

TEST_F(FrontEndIntroTest, TheMenuIsAskedForOnceTheTitleEnds) {
    UsePlayback("instant");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntilScreen(Screen_Title));
    ASSERT_TRUE(RunUntilScreen(Screen_MainMenu));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NE(OnRoot<CMainMenuShell>(), nullptr);
}

// The timed playback plays the intro for its length after the 3 s wait; the file is found in
// the movies folder when the install folder has none.
TEST_F(FrontEndIntroTest, TimedPlaybackWaitsTheIntroMoviesLength) {
    InstallMovies({{"Intro.vxm", 4000}});
    UsePlayback("timed");
    ASSERT_TRUE(Start());
    std::map<int, DWORD> taken = RunWayIn();
    ASSERT_EQ(WayInTaken(), WayIn);
    const DWORD movie = taken[Screen_Legal] - taken[Screen_IntroMovie];
    EXPECT_GE(movie, 3000u + 500u + 4000u);
    EXPECT_LT(movie, 3000u + 500u + 4000u + 600u); // one poll's wait at most
    EXPECT_TRUE(OnlyTheNoGolferBox());
}

TEST_F(FrontEndIntroTest, NoIntroSwitchGoesStraightToTheMainMenu) {
    UsePlayback("instant");
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(20));
    EXPECT_EQ(WayInTaken(), std::vector<int>{Screen_MainMenu});
    EXPECT_NE(OnRoot<CMainMenuShell>(), nullptr);
}

// A playback that cannot be made, or that cannot open the movie, ends the movie: the root
// goes on to the next screen with its animations running again.
TEST_F(FrontEndIntroTest, MovieThatCannotPlayEndsAndTheRootGoesOn) {
    struct Case {
        const char* Name;
        platform::MoviePlaybackMaker Maker;
    };
    const Case cases[] = {
        {"no playback", [] { return std::unique_ptr<platform::CMoviePlayback>(); }},
        {"file that does not open", [] { return platform::MakeMoviePlayback("timed"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::SetMoviePlaybackMaker(c.Maker);
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        ScreenIds.clear();
        Root()->AddState(Screen_Movie1289);
        ASSERT_TRUE(RunUntilScreen(Screen_TeamMode1, 200));
        EXPECT_EQ(OnRoot<DirectShowMovieShell>(), nullptr);
        const std::vector<int> expected = {Screen_Movie1289, Screen_FreezeAnimations, Screen_ResumeAnimations,
                                           Screen_TeamMode1};
        std::vector<int> seen;
        for (int id : ScreenIds)
            if (std::find(expected.begin(), expected.end(), id) != expected.end())
                seen.push_back(id);
        EXPECT_EQ(seen, expected);
        // The movie's end starts the menu music; the team hub that follows its own.
        const std::vector<int> music = MusicStarted();
        ASSERT_GE(music.size(), 2u);
        EXPECT_EQ(music[music.size() - 2], MusicState_Menu);
        EXPECT_EQ(music.back(), MusicState_TeamTour);
    }
}

// Every movie but the first intro starts at once and ends on a key press or a left click;
// the menu music starts again where the row asks for it.
TEST_F(FrontEndIntroTest, OtherMoviesStartAtOnceAndAreSkippedByKeyOrClick) {
    InstallMovies({{"TeamTourIntro.vxm", 60000}, {"StrokePlayIntro.vxm", 60000}});
    UsePlayback("timed");
    struct Case {
        const char* Input;
        int Row;
        int Next;
        bool MusicAfter;
    };
    for (const Case& c : {Case{"key", Screen_Movie1289, Screen_TeamMode1, true},
                          Case{"click", Screen_Movie1299, Screen_Pairings, false},
                          Case{"double click", Screen_Movie1289, Screen_TeamMode1, true}}) {
        SCOPED_TRACE(c.Input);
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        CGolfKernel::GetKernel()->SoundManager()->ClearRequests();
        Root()->AddState(c.Row);
        ASSERT_TRUE(RunFrames(4));
        auto* movie = OnRoot<DirectShowMovieShell>();
        ASSERT_NE(movie, nullptr);
        EXPECT_TRUE(movie->IsStarted());
        EXPECT_TRUE(movie->IsPlaying());
        const DWORD pressed = GetTickCount();
        if (std::string(c.Input) == "key") {
            platform::InjectKey('A', true);
            platform::InjectKey('A', false);
        } else if (std::string(c.Input) == "click") {
            platform::InjectMouse(WM_LBUTTONDOWN, 10, 10);
            platform::InjectMouse(WM_LBUTTONUP, 10, 10);
        } else {
            platform::InjectMouse(WM_LBUTTONDBLCLK, 10, 10);
        }
        ASSERT_TRUE(RunUntilScreen(c.Next, 100));
        EXPECT_LT(GetTickCount() - pressed, 1100u); // a poll or two, not the movie's minute
        EXPECT_EQ(OnRoot<DirectShowMovieShell>(), nullptr);
        const std::vector<int> music = MusicStarted();
        // The menu music after the team tour's movie, then the team hub's own.
        const std::vector<int> after = {MusicState_Menu, MusicState_TeamTour};
        EXPECT_EQ(music, c.MusicAfter ? after : std::vector<int>{});
    }
}

// The legal notice: invisible for the first half second, faded in and out around four
// seconds at full strength, the cursor placed at its design point.
TEST_F(FrontEndIntroTest, LegalNoticeFadesByItsClock) {
    UsePlayback("instant");
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    Root()->AddState(Screen_Legal);
    ASSERT_TRUE(RunFrames(1));
    auto* legal = OnRoot<LegalShell>();
    ASSERT_NE(legal, nullptr);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 150);
    EXPECT_EQ(cursor.y, 180);
    EXPECT_GE(ShowCursor(TRUE), 1); // shown while the modal notice runs
    ShowCursor(FALSE);
    EXPECT_EQ(GetFocusShell(), legal);

    const DWORD first = GetTickCount();
    ShowAnimate* notice = legal->GetNotice();
    ASSERT_NE(notice, nullptr);
    struct Sample {
        DWORD At;
        bool Shown;
        float MinAlpha;
        float MaxAlpha;
    };
    // Times from the first frame; the notice's own clock starts half a second in.
    for (const Sample& s : {Sample{300, false, 0.0f, 0.0f}, Sample{800, true, 0.5f, 0.7f},
                            Sample{3000, true, 1.0f, 1.0f}, Sample{5300, true, 0.3f, 0.7f},
                            Sample{5700, false, 0.0f, 0.0f}}) {
        SCOPED_TRACE(s.At);
        ASSERT_TRUE(RunUntil([&] { return GetTickCount() - first >= s.At; }));
        ASSERT_EQ(OnRoot<LegalShell>(), legal);
        EXPECT_EQ(notice->InUse(), s.Shown);
        if (s.Shown) {
            EXPECT_GE(notice->GetAlpha(), s.MinAlpha);
            EXPECT_LE(notice->GetAlpha(), s.MaxAlpha);
        }
    }
    ASSERT_TRUE(RunUntilScreen(Screen_Title, 100));
    EXPECT_EQ(OnRoot<LegalShell>(), nullptr);
}

// The title shows the version from "Bin\KZ.ini" and fades all five drawables together.
TEST_F(FrontEndIntroTest, TitleShowsTheVersionAndFadesItsCard) {
    InstallMovies({});
    const fs::path ini = fs::path(platform::InstallFolder()) / "Bin" / "KZ.ini";
    WriteFile(ini, "[KZ]\r\nVersion=7.25.3\r\n");
    UsePlayback("instant");
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    Root()->AddState(Screen_Title);
    ASSERT_TRUE(RunFrames(2));
    auto* title = OnRoot<TitleShell>();
    ASSERT_NE(title, nullptr);
    std::string version;
    ASSERT_NE(title->GetVersionText(), nullptr);
    title->GetVersionText()->GetText(version);
    EXPECT_EQ(version, "7.25.3");
    EXPECT_FALSE(animator::FindTexts("7.25.3").empty());

    ASSERT_TRUE(RunFrames(120)); // about two seconds in: fully shown
    EXPECT_FLOAT_EQ(title->GetVersionText()->GetAlpha(), 1.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(title->GetPicture(i)->GetAlpha(), 1.0f) << i;

    // A queued 102 ends the card at once.
    ScreenIds.clear();
    title->AddState(TitleState_End);
    ASSERT_TRUE(RunUntilScreen(Screen_MainMenu, 5));
    EXPECT_EQ(OnRoot<TitleShell>(), nullptr);
}

} // namespace
} // namespace vxtest
