// The round's camera as a player meets it in a round started from the root: the views each camera
// script really takes at the tee, the digit keys and the manual views, the right-button orbit,
// the idle fly-over, and a tournament's fly-by of its first hole with its commentators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ScreenFactory.h"
#include "ingame/DistanceIndicatorShell.h"
#include "ingame/LieIndicatorShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "ingame/WindIndicatorShell.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/Body.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/ScriptCommand.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "round/CameraEditShell.h"
#include "round/DynamicSwingCameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/MessageBox.h"

namespace vxtest {
namespace {

// Where the main camera stands: what it follows and its place relative to that.
struct CameraPlace {
    ObjectType Attach = CameraObject_Absolute;
    APosition Offset;
};

CameraPlace MainCameraPlace() {
    CCameraCommand camera;
    camera.Select(0);
    CameraPlace place;
    ObjectType target = CameraObject_Absolute;
    APosition targetOffset;
    float pan = 0.0f, pitch = 0.0f, orbitPitch = 0.0f, orbitYaw = 0.0f;
    camera.GetLastCameraData(place.Attach, target, place.Offset, targetOffset, pan, pitch, orbitPitch, orbitYaw);
    return place;
}

bool SamePlace(const CameraPlace& a, const CameraPlace& b) {
    return a.Attach == b.Attach && std::hypot(a.Offset.x - b.Offset.x, a.Offset.y - b.Offset.y,
                                              a.Offset.z - b.Offset.z) < 0.5f;
}

bool MainCameraMoving() {
    CCameraCommand camera;
    camera.Select(0);
    return camera.IsTransition();
}

class CameraRoadTest : public ScreenTest {
protected:
    void TearDown() override {
        CameraShell::SetSpeedMultiplier(2.0f);
        ScreenTest::TearDown();
    }

    GameLevelShell* Level() {
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        return session ? session->GetLevelShell() : nullptr;
    }
    DynamicSwingCameraShell* Camera() {
        GameLevelShell* level = Level();
        return level ? dynamic_cast<DynamicSwingCameraShell*>(level->GetCamera()) : nullptr;
    }
    PlayerControlShell* HumanControl() {
        GameLevelShell* level = Level();
        if (!level || level->GetGameList().empty())
            return nullptr;
        return level->GetGameList().front()->GetPlayerControl(0);
    }
    CPlayer* Human() {
        PlayerControlShell* control = HumanControl();
        return control ? control->GetPlayerCommand().GetPlayer() : nullptr;
    }
    bool ReadyToSwing() {
        DynamicSwingCameraShell* camera = Camera();
        return camera && camera->CanStartSwing();
    }
    // The golfer may swing, he stands at his ball (he walks there as his turn starts) and the
    // camera has no view left to take.
    bool Settled() {
        DynamicSwingCameraShell* camera = Camera();
        if (!ReadyToSwing() || MainCameraMoving())
            return false;
        CPlayer* golfer = Human();
        if (!golfer || !golfer->GetBody())
            return false;
        const APosition body = golfer->GetBody()->GetPosition()->GetLocation(), ball = golfer->GetBallPosition()->GetLocation();
        if (std::hypot(body.x - ball.x, body.z - ball.z) > 1.0f)
            return false;
        for (int view : {CAMERA_VIEWSWING, CAMERA_VIEWBALL, CAMERA_VIEWLANDING, CAMERA_VIEWPOSTSHOT,
                         CAMERA_VIEWTRANSITION, CAMERA_VIEWPRESHOT})
            if (camera->FindState(view, false) != -1)
                return false;
        return true;
    }

    static CScriptManager* Scripts() { return CGolfKernel::GetKernel()->ScriptManager(); }
    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

    // The camera views raised since the events were last cleared, a view repeated at once noted
    // once.
    static std::vector<std::string> ViewsRaised() {
        std::vector<std::string> views;
        for (const ScriptEvent& event : Scripts()->GetEvents())
            if (event.Situation.rfind("View", 0) == 0 && (views.empty() || views.back() != event.Situation))
                views.push_back(event.Situation);
        return views;
    }

    // From the main menu: a watched local round of one hole with a human golfer, run until he may
    // swing and the camera's move has ended.
    void StartAtTee(DWORD method = ControlMethod256) {
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, method}});
        ASSERT_TRUE(StartRoundFromRoot());
        ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    }

    // Back to the main menu, the round ended.
    void LeaveRound() {
        Root()->AddState(Screen_RoundFinished);
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Root()->GetSessionShell() == nullptr; }, 3000));
    }

    // The mouse onto the golfer and, once the cursor shows he can swing, a click on him: the
    // swing starts.
    bool ClickOnGolfer() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            CPlayer* golfer = Human();
            const CRect drawn = golfer && golfer->GetBody() ? golfer->GetBody()->GetMainDirtyRect() : CRect();
            if (ReadyToSwing() && !drawn.IsRectEmpty()) {
                MoveMouse(drawn.CenterPoint());
                if (!RunFrames(1))
                    return false;
                if (GetCursor() == CameraShell::GetSwingCursor()) {
                    Click(drawn.CenterPoint());
                    return RunUntil([&] { return Camera() && Camera()->IsSwingInProgress(); }, 20);
                }
            }
            if (!RunFrames(1))
                return false;
        }
        return false;
    }
};

} // namespace

// Each camera script has its own share of the views; the tee view falls back to the pre-shot
// view, that to the swing view, that to default view 1, and the camera stands where the view it
// really took puts it. A stored view 1 of the player's own marks the last fallback.
TEST_F(CameraRoadTest, EachCameraScriptFallsBackFromTeeToPreshotToSwingToDefaultViewOne) {
    ViewSettings own;
    CCameraCommand().GetDefaultViewSettings(1, &own);
    own.Location = APosition(0.0f, 700.0f, -900.0f);
    ASSERT_TRUE(ViewSettings::WriteStoredView(1, own));

    const CameraPlace tee{CameraObject_Tee, APosition(160.0f, 220.0f, -520.0f)};
    const CameraPlace preshot{CameraObject_ViewedGolfer, APosition(0.0f, 72.0f, -240.0f)};
    const CameraPlace swing{CameraObject_ViewedGolfer, APosition(0.0f, 66.0f, -200.0f)};
    const CameraPlace viewOne{CameraObject_ViewedGolfer, APosition(0.0f, 700.0f, -900.0f)};
    struct Case {
        int type;
        const char* script;
        std::vector<CameraPlace> taken; // the places the camera went to, in order
        bool moves;                     // the views glide rather than cut
    };
    const Case cases[] = {
        {0, "AutoCamera", {tee, preshot, swing}, true},
        {1, "BallCamera", {preshot, swing}, true},
        {2, "SnapCamera", {swing}, false},
        {3, "FixedCamera", {viewOne}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        CSystemCommand().GetRenderSettings()->CameraScriptType(static_cast<CAMERASCRIPTTYPE>(c.type));
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}});
        Scripts()->ClearEvents();
        std::vector<CameraPlace> places;
        bool moved = false;
        ASSERT_TRUE(StartRoundFromRoot());
        ASSERT_TRUE(RunUntil([&] {
            DynamicSwingCameraShell* camera = Camera();
            if (camera && camera->IsCameraOn()) {
                const CameraPlace now = MainCameraPlace();
                if (places.empty() || !SamePlace(places.back(), now))
                    places.push_back(now);
                moved = moved || MainCameraMoving();
            }
            const std::vector<std::string> views = ViewsRaised();
            return ReadyToSwing() && !MainCameraMoving() &&
                   std::find(views.begin(), views.end(), "ViewSwing") != views.end();
        }));
        EXPECT_EQ(Scripts()->GetCameraScript(), c.script);
        ASSERT_GE(places.size(), c.taken.size());
        for (std::size_t i = 0; i < c.taken.size(); ++i)
            EXPECT_TRUE(SamePlace(places[i], c.taken[i])) << "place " << i;
        EXPECT_EQ(moved, c.moves);
        // Every view was asked of the script in the order of the chain.
        const std::vector<std::string> views = ViewsRaised();
        const std::vector<std::string> chain{"ViewTee", "ViewPreshot", "ViewSwing"};
        ASSERT_GE(views.size(), chain.size());
        EXPECT_TRUE(std::equal(chain.begin(), chain.end(), views.begin()));
        LeaveRound();
    }
    CSystemCommand().GetRenderSettings()->CameraScriptType(CameraScript_Default);
}

// The digit keys take the engine's default views. Once the player chose view 5, or while he
// steers, the ball, landing and post-shot views leave the camera where he put it; the next
// swing view gives it back to the script, and an untouched shot has them all again.
TEST_F(CameraRoadTest, DigitsTakeTheDefaultViewsAndAManualViewHoldsUntilTheNextSwingView) {
    StartAtTee();
    DynamicSwingCameraShell* camera = Camera();
    ASSERT_NE(camera, nullptr);
    // One shot: the views the script is asked for from the click until the golfer is back
    // before his next shot (up to that turn's own views), a key held meanwhile.
    auto shotViews = [&](int heldKey) {
        std::vector<std::string> flight;
        EXPECT_TRUE(RunUntil([&] { return Settled(); }, 3000));
        Scripts()->ClearEvents();
        const float before = Human()->GetDistanceFromHole(false);
        EXPECT_TRUE(ClickOnGolfer());
        if (heldKey)
            platform::InjectKey(heldKey, true);
        EXPECT_TRUE(RunFrames(10));
        EXPECT_TRUE(RunUntil([&] { return HumanControl() && HumanControl()->PeekState() == PCSHELL_PRESHOT; }, 6000));
        EXPECT_LT(Human()->GetDistanceFromHole(false), before - 100.0f) << "a real shot";
        flight = ViewsRaised();
        flight.erase(std::find_if(flight.begin(), flight.end(),
                                  [](const std::string& v) { return v == "ViewPreshot" || v == "ViewSwing"; }),
                     flight.end());
        if (heldKey)
            platform::InjectKey(heldKey, false);
        EXPECT_TRUE(RunUntil([&] { return !camera->IsSwingInProgress() && Settled(); }, 3000));
        EXPECT_EQ(camera->GetFlags().GetMask(CameraMask_Manual), 0u) << "the swing view cleared the manual views";
        return flight;
    };
    // The views that follow the shot (the ball view waits for the level's swing packets).
    const std::vector<std::string> followShot{"ViewLanding"};
    auto hasAll = [&](const std::vector<std::string>& views) {
        return std::all_of(followShot.begin(), followShot.end(), [&](const std::string& view) {
            return std::find(views.begin(), views.end(), view) != views.end();
        });
    };
    auto hasNone = [&](const std::vector<std::string>& views) {
        return std::none_of(views.begin(), views.end(), [&](const std::string& view) {
            return view == "ViewBall" || view == "ViewLanding" || view == "ViewPostshot";
        });
    };
    {
        SCOPED_TRACE("untouched");
        const std::vector<std::string> views = shotViews(0);
        EXPECT_TRUE(hasAll(views)) << ::testing::PrintToString(views);
    }

    for (int view = 0; view < 10; ++view) {
        SCOPED_TRACE(view);
        PressKey('0' + view);
        ASSERT_TRUE(RunFrames(2));
        ViewSettings settings;
        CCameraCommand().GetDefaultViewSettings(view, &settings);
        const APosition location = settings.Location;
        CCameraCommand main;
        main.Select(0);
        EXPECT_EQ(main.GetCurrentDefaultView(), view);
        EXPECT_TRUE(SamePlace(MainCameraPlace(), CameraPlace{static_cast<ObjectType>(settings.Engine10), location}));
    }
    EXPECT_TRUE(camera->GetFlags().GetFlag(CameraFlag_View5));
    PressKey('1'); // the golfer in sight again; view 5 stays chosen
    {
        SCOPED_TRACE("after view 5");
        const std::vector<std::string> views = shotViews(0);
        EXPECT_TRUE(hasNone(views)) << ::testing::PrintToString(views);
    }
    {
        SCOPED_TRACE("while W is held");
        const std::vector<std::string> views = shotViews('W');
        EXPECT_TRUE(hasNone(views)) << ::testing::PrintToString(views);
    }
}

// A right-button drag orbits the golfer: however far the mouse goes, the orbit pitch stays within
// -1.5 and 0.9; the cursor is hidden at the camera's centre meanwhile and put back where the
// button went down.
TEST_F(CameraRoadTest, TheRightButtonOrbitsWithinThePitchRangeAndPutsTheCursorBack) {
    StartAtTee();
    DynamicSwingCameraShell* camera = Camera();
    ASSERT_NE(camera, nullptr);
    const CRect rect(*camera->GetRect());
    const POINT centre{rect.Width() / 2, rect.Height() / 2};
    platform::InjectMouse(WM_MOUSEMOVE, 300, 200);
    platform::InjectMouse(WM_RBUTTONDOWN, 300, 200);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(platform::IsCursorShown());
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, centre.x);
    EXPECT_EQ(cursor.y, centre.y);

    struct Case {
        const char* name;
        int dy;
        float pitch;
    };
    const Case cases[] = {{"far down", 300, DynamicCameraShell::OrbitPitchMax},
                          {"far up", -300, DynamicCameraShell::OrbitPitchMin}};
    std::vector<float> heights;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int step = 0; step < 6; ++step) {
            platform::InjectMouse(WM_MOUSEMOVE, centre.x + 15, centre.y + c.dy);
            ASSERT_TRUE(RunFrames(1));
            EXPECT_GE(camera->GetOrbitPitch(), DynamicCameraShell::OrbitPitchMin);
            EXPECT_LE(camera->GetOrbitPitch(), DynamicCameraShell::OrbitPitchMax);
            GetCursorPos(&cursor);
            EXPECT_EQ(cursor.x, centre.x) << "the cursor goes back to the centre";
            EXPECT_EQ(cursor.y, centre.y);
        }
        EXPECT_FLOAT_EQ(camera->GetOrbitPitch(), c.pitch);
        CCameraCommand main;
        main.Select(0);
        heights.push_back(main.GetPosition()->y);
    }
    EXPECT_GT(heights[1], heights[0] + 10.0f) << "the camera went over the golfer";

    platform::InjectMouse(WM_RBUTTONUP, centre.x, centre.y);
    ASSERT_TRUE(RunFrames(2));
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 300);
    EXPECT_EQ(cursor.y, 200);
    EXPECT_TRUE(platform::IsCursorShown());
    EXPECT_FALSE(camera->GetFlags().GetFlag(CameraFlag_MouseLook));
}

// Five minutes without a touch start the fly-over of the hole for a local human at his ball, the
// interface faded out for it and back in when the camera returns to the swing view; not while a
// message box is open, nor in a remote game, nor for a computer golfer. The virtual clock jumps
// the five minutes between two frames.
TEST_F(CameraRoadTest, FiveUntouchedMinutesStartTheFlyOverOnlyForALocalHuman) {
    constexpr DWORD FiveMinutes = 300000;
    enum class Kind { Human, MessageBox, RemoteGame, Computer };
    struct Case {
        const char* name;
        Kind kind;
        bool flyOver;
    };
    const Case cases[] = {
        {"local human", Kind::Human, true},
        {"open message box", Kind::MessageBox, false},
        {"remote game", Kind::RemoteGame, false},
        {"computer golfer", Kind::Computer, false},
    };
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    AddProbe();
    bool inRound = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == Kind::Computer) {
            // A watched computer golfer, left idle in the middle of his turn.
            LeaveRound();
            inRound = false;
            SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_AI, "Birch"}});
            ASSERT_TRUE(StartRoundFromRoot());
            ASSERT_TRUE(RunUntil([&] {
                DynamicSwingCameraShell* camera = Camera();
                return camera && camera->IsCameraOn() && !MainCameraMoving();
            }));
        } else if (!inRound) {
            StartAtTee();
            inRound = true;
        }
        DynamicSwingCameraShell* camera = Camera();
        ASSERT_NE(camera, nullptr);
        RootMessages.clear();
        bool flewDuringBox = false;
        if (c.kind == Kind::MessageBox) {
            // The window's close asks its question in a box; the round's frames go on under it
            // while the clock jumps, and the box is answered No.
            int passes = 0;
            SetMessageBoxPassHook([&](CMessageBox& box) {
                if (++passes == 1)
                    platform::AdvanceClock(FiveMinutes + 1000);
                flewDuringBox = flewDuringBox || camera->GetFlags().GetFlag(CameraFlag_FlyOver);
                if (passes > 6)
                    box.SetExitCode(MessageBoxResult_No);
            });
            PostMessage(Window(), WM_CLOSE, 0, 0);
            ASSERT_TRUE(RunUntil([&] { return passes > 6 && GetTopMessageBox() == nullptr; }, 200));
            SetMessageBoxPassHook({});
        } else {
            if (c.kind == Kind::RemoteGame)
                Settings()->GameType(PlayGolf_LAN);
            platform::AdvanceClock(FiveMinutes + 1000);
        }
        ASSERT_TRUE(RunFrames(3));
        const bool flying = camera->GetFlags().GetFlag(CameraFlag_FlyOver);
        if (c.kind == Kind::RemoteGame)
            Settings()->GameType(PlayGolf_Local);
        EXPECT_FALSE(flewDuringBox);
        EXPECT_EQ(flying, c.flyOver);
        EXPECT_EQ(RootMessageCount(GM_FADEOUT), c.flyOver ? 1 : 0);
        if (!c.flyOver)
            continue;
        CCameraCommand main;
        main.Select(0);
        EXPECT_TRUE(main.HasHoleFlybyTransition()) << "the camera flies over the hole";
        Scripts()->ClearEvents();
        ASSERT_TRUE(RunUntil([&] { return !camera->GetFlags().GetFlag(CameraFlag_FlyOver); }, 2000));
        EXPECT_EQ(RootMessageCount(GM_FADEIN), 1) << "the interface comes back with the camera";
        auto swingView = [] {
            const std::vector<std::string> views = ViewsRaised();
            return std::find(views.begin(), views.end(), "ViewSwing") != views.end();
        };
        EXPECT_TRUE(RunUntil(swingView, 400)) << "back to the swing view";
        EXPECT_TRUE(ReadyToSwing());
    }
}

// A tournament flies over its first hole before the tee view: the fly-by runs once, and the tee
// view follows it; a round that is not a tournament, and a tournament's skills competition,
// start at the tee view without it.
TEST_F(CameraRoadTest, ATournamentFliesOverItsFirstHoleBeforeTheTeeView) {
    struct Case {
        const char* name;
        bool tournament;
        TYPEOFPLAY type;
        BYTE golfer;
        bool flyBy;
    };
    const Case cases[] = {
        {"tournament stroke play", true, TypeOfPlay_1, PlayerType_Human, true},
        {"recreational stroke play", false, TypeOfPlay_1, PlayerType_Human, false},
        {"tournament skills competition", true, TypeOfPlay_SkillsCompetition, PlayerType_Human, false},
    };
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpLocalRound(c.type, 1, 1, 0, {{c.golfer, "Ash"}});
        Settings()->Tournament(c.tournament);
        Scripts()->ClearEvents();
        int flights = 0;
        int flyingFrames = 0;
        bool flying = false;
        std::size_t viewsBeforeFlight = 0;
        ASSERT_TRUE(StartRoundFromRoot());
        ASSERT_TRUE(RunUntil([&] {
            CCameraCommand main;
            main.Select(0);
            const bool now = Camera() && main.HasHoleFlybyTransition();
            if (now && !flying) {
                ++flights;
                viewsBeforeFlight = ViewsRaised().size();
            }
            // Half way over the hole, saved to be looked at when asked for.
            if (now && ++flyingFrames == 60)
                if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
                    platform::SaveScreenshot((std::filesystem::path(shots) / "hole-flyby.png").string());
            flying = now;
            const std::vector<std::string> views = ViewsRaised();
            return !flying && std::find(views.begin(), views.end(), "ViewTee") != views.end() && Camera()->IsCameraOn();
        }, 3000));
        EXPECT_EQ(flights, c.flyBy ? 1 : 0);
        if (c.flyBy) {
            EXPECT_EQ(viewsBeforeFlight, 0u) << "the tee view waits for the fly-by";
        }
        LeaveRound();
        Settings()->Tournament(false);
    }
}

// A watched tournament round with the tournament's audio: the commentators say nothing before the
// camera is on, then the introduction, the hole and the shots in order, each comment only once
// the one before has been said; a round left while a commentator speaks ends without hanging.
TEST_F(CameraRoadTest, TheTournamentCommentatorsSpeakInOrderOnceTheCameraIsOn) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_AI, "Birch"}});
    Settings()->Tournament(true);
    Settings()->TournamentAudio(true);
    AddProbe();
    RootMessages.clear();
    Scripts()->ClearEvents();
    struct Said {
        std::string What;
        DWORD Tick;
    };
    std::vector<Said> said;
    std::size_t seen = 0;
    OnFrame = [&](std::uint64_t) {
        const std::vector<ScriptEvent>& events = Scripts()->GetEvents();
        for (; seen < events.size(); ++seen)
            if (!events[seen].Voice.empty())
                said.push_back({events[seen].Voice + ":" + events[seen].Situation, GetTickCount()});
    };
    auto saidCount = [&](const std::string& what) {
        return std::count_if(said.begin(), said.end(), [&](const Said& s) { return s.What == what; });
    };
    ASSERT_TRUE(StartRoundFromRoot());
    const bool ended = RunUntil([&] { return saidCount("analyst:EndShot") > 0; }, 20000);
    std::vector<std::string> order;
    for (const Said& s : said)
        order.push_back(s.What);
    ASSERT_TRUE(ended) << ::testing::PrintToString(order);
    SCOPED_TRACE(::testing::PrintToString(order));
    const std::vector<DWORD> on = [&] {
        std::vector<DWORD> ticks;
        for (const CProbeShell::Note& note : RootMessages)
            if (note.Code == GM_CAMERAON)
                ticks.push_back(note.Tick);
        return ticks;
    }();
    ASSERT_FALSE(on.empty());
    ASSERT_GE(said.size(), 4u);
    EXPECT_GE(said.front().Tick, on.front()) << "nothing before the camera is on";
    EXPECT_EQ(said[0].What, "announcer:BeginTournament");
    EXPECT_EQ(said[1].What, "announcer:BeginHole");
    // Then the shot: its beginning (or the swing that overtook it), the flight, its end.
    const std::vector<std::string> shot{"announcer:BeginShot", "analyst:BeginShot", "analyst:Swing",
                                        "announcer:CommentatorBallInFlight", "analyst:EndShot"};
    for (std::size_t i = 2; i < said.size(); ++i)
        EXPECT_NE(std::find(shot.begin(), shot.end(), said[i].What), shot.end()) << said[i].What;
    // The introductions are heard to their end, so a quick golfer may swing before the shot's
    // beginning is said: the flight or the swing then speaks of it.
    EXPECT_GT(saidCount("announcer:BeginShot") + saidCount("analyst:Swing") +
                  saidCount("announcer:CommentatorBallInFlight"), 0);
    for (std::size_t i = 1; i < said.size(); ++i)
        EXPECT_GE(said[i].Tick - said[i - 1].Tick, CScriptManager::SpeechMs)
            << said[i].What << " while " << said[i - 1].What << " was being said";

    // Left mid-comment: the round still ends and the main menu comes back.
    const std::size_t before = said.size();
    ASSERT_TRUE(RunUntil([&] { return said.size() > before; }, 3000));
    ASSERT_TRUE(Scripts()->IsSpeaking("announcer") || Scripts()->IsSpeaking("analyst"));
    OnFrame = nullptr;
    ASSERT_TRUE(Level()->QuitRound(false));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Root()->GetSessionShell() == nullptr; }, 3000));
    Settings()->Tournament(false);
    Settings()->TournamentAudio(false);
}

// The view editor opened over the round hides the round's panels until it closes; a save the
// registry refuses is told to the player and the stored view stays as it was; once the registry
// takes writes again the save goes through.
TEST_F(CameraRoadTest, TheViewEditorHidesThePanelsAndTellsASaveTheRegistryRefuses) {
    StartAtTee();
    InterfaceControlShell* hud = Level()->GetInterfaceControl();
    ASSERT_NE(hud, nullptr);
    // The panels in use: a hidden panel takes no input.
    auto panelsShown = [&] {
        return std::vector<bool>{!hud->GetMenu()->IsDisabled(), !hud->GetDistance()->IsDisabled(),
                                 !hud->GetLie()->IsDisabled(), !hud->GetWind()->IsDisabled()};
    };
    ASSERT_EQ(panelsShown(), std::vector<bool>(4, true));
    Root()->AddState(Screen_CameraEdit);
    CameraEditShell* editor = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        editor = dynamic_cast<CameraEditShell*>(GetFocusShell());
        return editor != nullptr;
    }));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(panelsShown(), std::vector<bool>(4, false));
    ViewSettings before;
    ASSERT_TRUE(ViewSettings::ReadStoredView(1, before)) << "the opened view was written back";
    // A slider the player moved: the saved view would differ from the stored one.
    editor->SetSlider(0.5f);

    Boxes.clear();
    platform::SetReadOnlyFolder(Home.string());
    struct Writable {
        ~Writable() { platform::SetReadOnlyFolder(""); }
    } writable;
    editor->RunState(CameraEditCmd_Save);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "The camera view could not be saved.");
    platform::ReloadRegistry();
    ViewSettings after;
    ASSERT_TRUE(ViewSettings::ReadStoredView(1, after));
    EXPECT_EQ(std::memcmp(&before, &after, ViewSettings::Size), 0) << "nothing half written";

    platform::SetReadOnlyFolder("");
    Boxes.clear();
    editor->RunState(CameraEditCmd_Save);
    EXPECT_TRUE(Boxes.empty());
    ASSERT_TRUE(ViewSettings::ReadStoredView(1, after));
    EXPECT_EQ(after.SliderValue, 150);
    editor->RunState(CameraEditCmd_Close);
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<CameraEditShell*>(GetFocusShell()) == nullptr; }));
    EXPECT_EQ(panelsShown(), std::vector<bool>(4, true));
}

} // namespace vxtest
