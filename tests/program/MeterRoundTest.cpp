// A watched hole played as a player plays it with the click meter: a human golfer whose swing
// method is the meter and a computer golfer in the first group. For each of the human's shots the
// mouse goes onto him once the camera lets him swing, the space bar starts the swing, a click sets
// the power when the bar reaches what the distance panel and his club's carry call for, and a
// click as the bar comes back to its start sets the direction; the first swing's direction click
// never comes. The computer golfer plays its own turns. And a quit while the bar runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ingame/DistanceIndicatorShell.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/LieIndicatorShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Body.h"
#include "interfaces/Caddy.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/TriClickMeter.h"
#include "libs/engine/SwingModel.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

// Hands every message that reaches it to the test (it takes none).
class MeterRoundProbe : public CProbeShell {
public:
    explicit MeterRoundProbe(std::function<void(MessageInput*)> seen) : m_Seen(std::move(seen)) {}
    unsigned GetLayer() override { return 0; }
    bool OnMessage(MessageInput* input) override {
        m_Seen(input);
        return CProbeShell::OnMessage(input);
    }

private:
    std::function<void(MessageInput*)> m_Seen;
};

// A packet the session received: its type, its golfer, that golfer's control state and strokes
// on the hole at that moment.
struct MeterRoundPacket {
    DWORD Type;
    int Player;
    int ControlState;
    int Strokes;
};

std::string MeterRoundText(AnimatedText* text) {
    std::string out;
    if (text)
        text->GetText(out);
    return out;
}

// The distance panel's text in yards ("143 yds", "27 ft", "9 in"); negative when unreadable.
float MeterRoundYards(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return -1.0f;
    const std::string unit(end);
    if (unit.find("yd") != std::string::npos)
        return static_cast<float>(value);
    if (unit.find("ft") != std::string::npos)
        return static_cast<float>(value / 3.0);
    if (unit.find("in") != std::string::npos)
        return static_cast<float>(value / 36.0);
    return -1.0f;
}

float MeterRoundGround(const APosition& a, const APosition& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class MeterRoundTest : public ScreenTest {
protected:
    GameLevelShell* Level() {
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        return session ? session->GetLevelShell() : nullptr;
    }
    static int CursorCount() {
        const int count = ShowCursor(TRUE) - 1;
        ShowCursor(FALSE);
        return count;
    }
    // The human golfer of the round's first game stands ready to swing: at his ball, the camera
    // letting him swing, his body drawn. His control and golfer are handed back.
    bool HumanReadyToSwing(PlayerControlShell*& human, CPlayer*& golfer) {
        GameLevelShell* level = Level();
        if (!level || !level->GetCamera() || level->GetGameList().empty())
            return false;
        human = level->GetGameList().front()->GetPlayerControl(0);
        golfer = human ? human->GetPlayerCommand().GetPlayer() : nullptr;
        return golfer && golfer->GetBody() && human->GetState() == PCSHELL_PRESHOT && level->GetCamera()->CanStartSwing() &&
               !golfer->GetBody()->GetMainDirtyRect().IsRectEmpty();
    }
};

} // namespace

TEST_F(MeterRoundTest, AMeterGolferAndAComputerGolferPlayTheirHoleToTheEndOfTheRound) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0,
                    {{PlayerType_Human, "Ash", 0, ControlMethod1024}, {PlayerType_AI, "Birch"}});
    ASSERT_TRUE(StartRoundFromRoot());

    // What the session and the root were told.
    std::vector<MeterRoundPacket> packets;
    bool computerFocused = false; // the camera showed the computer golfer since the last step
    bool probing = false;
    std::vector<int> gameStates;

    // The human's swings.
    enum class Turn { Waiting, MouseMoved, Swinging };
    Turn turn = Turn::Waiting;
    int starts = 0, made = 0, missed = 0, addressed = 0;
    float targetPower = 0.0f;                // percent, from the panel and the club
    float powerClicked = -1.0f, directionClicked = 99.0f;
    bool wantDirection = true;
    bool screenshot = false;
    int cursorDuringSwing = 0;
    CRect meterRect;
    bool meterDrawnAtItsPlace = false;
    struct Shot {
        APosition from;
        float fromHole = 0.0f; // inches
        float power = 0.0f;    // the bar at the power click, percent
    };
    std::vector<Shot> shots;
    std::vector<float> moved, nearer; // per made shot: how far the ball went, how much nearer the hole
    std::vector<float> shotPowers;    // the power each made shot was played with
    std::vector<float> shotDirections;
    bool missedBackToPreshot = false;
    bool meterRan = false;
    int swingWait = 0, moveWait = 0, strokesBefore = 0;
    std::size_t sentBefore = 0;

    // The panel as each golfer's swing begins: whose turn, the distance and lie shown, and the
    // engine's for his ball.
    struct Reading {
        int player;
        std::string distance, lie, engineDistance, engineLie;
    };
    std::vector<Reading> readings;

    // The computer golfer: ready when shown, its time at its ball before its swing.
    bool computerWasReady = false;
    int readyWithoutFocus = 0, readyTurns = 0;
    DWORD computerReached = 0;
    std::vector<DWORD> computerWaits;

    std::map<int, bool> holedOut;
    CPlayer* ash = nullptr;
    CPlayer* birch = nullptr;

    auto readPanel = [&](int player, CPlayer* golfer) {
        InterfaceControlShell* hud = Level() ? Level()->GetInterfaceControl() : nullptr;
        if (!hud || !golfer)
            return;
        Reading reading{player, MeterRoundText(hud->GetDistance()->GetDistanceText()),
                        MeterRoundText(hud->GetLie()->GetLieText()), "", golfer->GetBallPosition()->GetLieText()};
        PrintDistance(reading.engineDistance,
                      golfer->GetBallPosition()->GetLocation().DistanceFrom(golfer->GetCurrentHole()->PinPosition()),
                      false);
        readings.push_back(reading);
    };

    // The presses of the swing, in its own frames: the player watches the bar.
    OnFrame = [&](std::uint64_t) {
        if (turn != Turn::Swinging || !ash)
            return;
        TriClickMeter* meter = ash->ClickMeter();
        if (!meter || meter->IsIdle())
            return;
        meterRan = true;
        const float value = meter->CurrentValue();
        if (!screenshot && !meter->IsPowerSet() && value >= 40.0f) {
            // Mid-swing: the bar at its place, the cursor hidden.
            screenshot = true;
            cursorDuringSwing = CursorCount();
            meterRect = meter->GetRect();
            for (const platform::DrawItem& item : platform::GetDrawList().Items)
                if (item.Kind == platform::DrawItemKind::Rectangle && CRect(item.Rect) == CRect(819, 543, 1004, 728) &&
                    item.Alpha > 0.0f)
                    meterDrawnAtItsPlace = true;
#ifdef VERDANIX_HAVE_SDL
            const std::filesystem::path shot = Scratch / "meter-mid-swing.png";
            EXPECT_TRUE(platform::SaveScreenshot(shot.string()));
            if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
                std::filesystem::copy_file(shot, std::filesystem::path(keep) / "meter-mid-swing.png",
                                           std::filesystem::copy_options::overwrite_existing);
#endif
        }
        if (!meter->IsPowerSet() && value >= targetPower) {
            powerClicked = value;
            platform::InjectMouse(WM_LBUTTONDOWN, 500, 400);
        } else if (meter->IsPowerSet() && wantDirection && directionClicked == 99.0f && value <= 0.8f) {
            directionClicked = value;
            platform::InjectMouse(WM_LBUTTONDOWN, 500, 400);
        }
    };

    const bool ended = RunUntil(
        [&] {
            if (Took(Screen_EndOfGame))
                return true;
            GameLevelShell* level = Level();
            CameraShell* camera = level ? level->GetCamera() : nullptr;
            if (!camera || level->GetGameList().empty())
                return false;
            GameShell* game = level->GetGameList().front();
            PlayerControlShell* human = game->GetPlayerControl(0);
            PlayerControlShell* computer = game->GetPlayerControl(1);
            if (!human || !computer)
                return false;
            ash = human->GetPlayerCommand().GetPlayer();
            birch = computer->GetPlayerCommand().GetPlayer();
            if (!ash || !birch)
                return false;
            if (!probing) {
                probing = true;
                auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
                session->AddChild(new MeterRoundProbe([&, game](MessageInput* input) {
                    if (input->Code != GM_SENDPACKET || !input->Param)
                        return;
                    auto* packet = reinterpret_cast<NetworkPacket*>(input->Param);
                    const int player = static_cast<int>(packet->GetPlayerID());
                    PlayerControlShell* control = game->GetPlayerControl(player);
                    CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
                    packets.push_back(MeterRoundPacket{packet->GetType(), player, control ? control->GetState() : 0,
                                                       golfer ? golfer->GetStrokesThisHole() : -1});
                    if (packet->GetType() == PKT_SWING && player == 1) {
                        readPanel(1, birch);
                        if (computerReached != 0)
                            computerWaits.push_back(GetTickCount() - computerReached);
                        computerReached = 0;
                    }
                }));
                Root()->AddChild(new MeterRoundProbe([&](MessageInput* input) {
                    if (input->Code == GM_CAMERAFOCUSED && input->Param && *reinterpret_cast<const int*>(input->Param) == 1)
                        computerFocused = true;
                }));
            }
            if (gameStates.empty() || gameStates.back() != game->GetState())
                gameStates.push_back(game->GetState());
            for (PlayerControlShell* control : {human, computer})
                if (control->GetState() == PCSHELL_HOLEDOUT || control->FindState(PCSHELL_HOLEDOUT, false) >= 0)
                    holedOut[control->GetPlayerIndex()] = true;

            // The computer golfer: made ready by the camera showing it, then at its ball.
            const bool ready = computer->IsReady();
            if (ready && !computerWasReady) {
                ++readyTurns;
                if (!computerFocused)
                    ++readyWithoutFocus;
            }
            computerWasReady = ready;
            computerFocused = false;
            if (ready && computerReached == 0) {
                APosition body, ball;
                computer->GetPlayerCommand().GetBodyPosition(body);
                computer->GetPlayerCommand().GetBallPosition(ball);
                if (MeterRoundGround(body, ball) <= 1.5f * 36.0f)
                    computerReached = GetTickCount();
            }

            // The human golfer.
            switch (turn) {
            case Turn::Waiting: {
                if (human->GetState() != PCSHELL_PRESHOT || !camera->CanStartSwing() || !ash->GetBody())
                    break;
                const CRect drawn = ash->GetBody()->GetMainDirtyRect();
                if (drawn.IsRectEmpty())
                    break;
                MoveMouse(drawn.CenterPoint());
                turn = Turn::MouseMoved;
                break;
            }
            case Turn::MouseMoved: {
                // Once the cursor over him is the swing cursor and he addresses the ball, the
                // space bar starts the swing.
                if (GetCursor() != CameraShell::GetSwingCursor() || human->FindState(PCSHELL_ADDRESS, false) < 0) {
                    // The camera may have moved on meanwhile: the mouse goes onto him again.
                    if (++moveWait > 20) {
                        moveWait = 0;
                        turn = Turn::Waiting;
                    }
                    break;
                }
                moveWait = 0;
                ++addressed;
                readPanel(0, ash);
                InterfaceControlShell* hud = level->GetInterfaceControl();
                const float yards = MeterRoundYards(MeterRoundText(hud->GetDistance()->GetDistanceText()));
                ClubCaddie* caddie = ash->GetCaddie();
                const int carry = caddie ? caddie->GetMaxClubDistance(ash->GetLastClub()) : 0;
                targetPower = carry > 0 && yards > 0.0f ? std::clamp(yards / static_cast<float>(carry), 0.01f, 1.0f) * 100.0f
                                                        : 100.0f;
                // A putt rolls with the square of its power.
                if (carry > 0 && yards > 0.0f && engine::IsPutter(ash->GetLastClub()))
                    targetPower = std::clamp(std::sqrt(yards / static_cast<float>(carry)), 0.01f, 1.0f) * 100.0f;
                Shot shot;
                human->GetPlayerCommand().GetBallPosition(shot.from);
                shot.fromHole = ash->GetDistanceFromHole(false);
                shots.push_back(shot);
                powerClicked = -1.0f;
                directionClicked = 99.0f;
                wantDirection = starts > 0;
                strokesBefore = ash->GetStrokesThisHole();
                sentBefore = packets.size();
                meterRan = false;
                turn = Turn::Swinging;
                ++starts;
                PressKey(VK_SPACE);
                break;
            }
            case Turn::Swinging: {
                // The swing runs inside the step that takes the key, the meter in its own frames.
                TriClickMeter* meter = ash->ClickMeter();
                if (!meterRan) {
                    if (++swingWait > 10) {
                        ADD_FAILURE() << "the space bar started no swing";
                        return true;
                    }
                    break;
                }
                if (meter && !meter->IsIdle())
                    break;
                turn = Turn::Waiting;
                swingWait = 0;
                shots.back().power = powerClicked;
                if (ash->GetStrokesThisHole() > strokesBefore) {
                    ++made;
                    const SWINGINFO_MSG* swing = ash->GetLastSwing();
                    shotPowers.push_back(swing ? swing->Telemetry[3] * 100.0f : -1.0f);
                    shotDirections.push_back(swing ? swing->Telemetry[4] : 99.0f);
                } else {
                    ++missed;
                    shots.pop_back();
                    // No swing went out for it; the turn goes back through the missed ball.
                    for (std::size_t i = sentBefore; i < packets.size(); ++i)
                        EXPECT_NE(packets[i].Type, static_cast<DWORD>(PKT_SWING));
                    missedBackToPreshot = human->PeekState() == PCSHELL_MISSEDBALL;
                }
                break;
            }
            }
            // Where each made shot took the ball, seen at the human's next pre-shot or hole-out
            // (queued will do: when he holes out last, the round ends in the step that takes it).
            if (moved.size() < static_cast<std::size_t>(made) &&
                (human->GetState() == PCSHELL_PRESHOT || human->GetState() == PCSHELL_HOLEDOUT ||
                 human->FindState(PCSHELL_HOLEDOUT, false) >= 0) &&
                !human->GetPlayerCommand().IsBallInFlight()) {
                const Shot& shot = shots[moved.size()];
                APosition now;
                human->GetPlayerCommand().GetBallPosition(now);
                moved.push_back(MeterRoundGround(shot.from, now));
                nearer.push_back(shot.fromHole - ash->GetDistanceFromHole(false));
            }
            return false;
        },
        60000);
    OnFrame = nullptr;
    ASSERT_TRUE(ended) << "the round reached its end";
    ASSERT_NE(ash, nullptr);
    ASSERT_NE(birch, nullptr);

    // The human's swings: the first, without its direction mark, was a missed shot that counted
    // nothing and went back to pre-shot; every other made a stroke with the power of the bar.
    EXPECT_EQ(missed, 1);
    EXPECT_TRUE(missedBackToPreshot);
    EXPECT_EQ(starts, made + missed);
    EXPECT_EQ(addressed, starts) << "each swing began with the swing cursor on him and 132 queued";
    ASSERT_GE(made, 1);
    EXPECT_LE(made, 12) << "the engine's stroke limit ends a hole";
    EXPECT_EQ(ash->GetStrokesEntry(1), static_cast<DWORD>(made)) << "the card counts the swings made";
    ASSERT_EQ(shotPowers.size(), shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i + 1));
        EXPECT_NEAR(shotPowers[i], shots[i].power, 0.01f) << "the shot has the power of the bar at the click";
        EXPECT_LT(std::fabs(shotDirections[i]), 1.0f) << "the direction click came on the mark";
    }
    ASSERT_EQ(moved.size(), shots.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i + 1));
        // A tap-in moves the ball the few inches it lies out; anything longer, half a foot at least.
        EXPECT_GT(moved[i], std::min(6.0f, shots[i].fromHole * 0.5f)) << "the ball moved";
        if (shots[i].fromHole > 30.0f * 36.0f) {
            EXPECT_GT(nearer[i], 0.0f) << "towards the hole";
        }
    }

    // Both golfers holed out, and the game went on to the hole's results and the round's end.
    EXPECT_EQ(holedOut, (std::map<int, bool>{{0, true}, {1, true}}));
    EXPECT_TRUE(ash->GetBallPosition()->IsThis(Lie_InTheHole) || ash->GetStrokesEntry(1) == 12u);
    // (A round of one hole shows its results at the round's end.)
    const auto finish = std::find(gameStates.begin(), gameStates.end(), GAMESHELL_FINISHHOLE);
    EXPECT_NE(finish, gameStates.end());
    EXPECT_NE(std::find(finish, gameStates.end(), GAMESHELL_ENDROUND), gameStates.end());
    EXPECT_TRUE(Took(Screen_EndOfGame));

    // What the session received: each golfer's swing during its swing step, the synchronisation
    // after each shot, the hole-out notice and then the hole-out.
    auto count = [&](DWORD type, int player) {
        return std::count_if(packets.begin(), packets.end(),
                             [&](const MeterRoundPacket& p) { return p.Type == type && p.Player == player; });
    };
    const long birchStrokes = static_cast<long>(birch->GetStrokesEntry(1));
    EXPECT_GT(birchStrokes, 0);
    for (int player : {0, 1}) {
        SCOPED_TRACE("golfer " + std::to_string(player));
        const long strokes = player == 0 ? made : birchStrokes;
        EXPECT_EQ(count(PKT_SWING, player), strokes);
        EXPECT_EQ(count(PKT_SYNCHRONIZE, player), strokes);
        int swings = 0, syncs = 0;
        std::vector<DWORD> holeOut;
        for (const MeterRoundPacket& p : packets) {
            if (p.Player != player)
                continue;
            if (p.Type == PKT_SWING) {
                EXPECT_EQ(p.ControlState, PCSHELL_SWING) << "sent during the swing";
                EXPECT_EQ(p.Strokes, swings) << "before the stroke counts";
                ++swings;
            } else if (p.Type == PKT_SYNCHRONIZE) {
                ++syncs;
                EXPECT_EQ(syncs, swings) << "one after each shot";
                EXPECT_EQ(p.Strokes, swings);
            } else if (p.Type == PKT_HOLEOUT_NOTICE || p.Type == PKT_HOLEOUT) {
                holeOut.push_back(p.Type);
            }
        }
        EXPECT_EQ(holeOut, (std::vector<DWORD>{PKT_HOLEOUT_NOTICE, PKT_HOLEOUT}));
    }

    // The computer golfer was made ready by the camera showing it, and swung more than 1,500 ms
    // after it stood at its ball.
    EXPECT_EQ(readyTurns, birchStrokes);
    EXPECT_EQ(readyWithoutFocus, 0);
    ASSERT_EQ(computerWaits.size(), static_cast<std::size_t>(birchStrokes));
    for (DWORD wait : computerWaits)
        EXPECT_GT(wait, 1500u);

    // The panels showed the distance and lie of the golfer whose swing it was, changing with the
    // turn and after each shot.
    ASSERT_GE(readings.size(), 3u);
    bool bothGolfers = false;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        SCOPED_TRACE("reading " + std::to_string(i));
        const Reading& r = readings[i];
        EXPECT_EQ(r.distance, r.engineDistance) << "golfer " << r.player;
        EXPECT_EQ(r.lie, r.engineLie) << "golfer " << r.player;
        bothGolfers = bothGolfers || r.player != readings.front().player;
    }
    EXPECT_TRUE(bothGolfers);
    // Each golfer's next swing after a made shot reads a new distance.
    for (int player : {0, 1}) {
        std::vector<std::string> seen;
        for (const Reading& r : readings)
            if (r.player == player)
                seen.push_back(r.distance);
        // The human's first reading was before his missed swing, which moved nothing.
        if (player == 0 && seen.size() > 1 && seen[0] == seen[1])
            seen.erase(seen.begin());
        for (std::size_t i = 1; i < seen.size(); ++i)
            EXPECT_NE(seen[i], seen[i - 1]) << "golfer " << player << ", swing " << i + 1;
    }

    // Mid-swing the meter stood at its place, drawn, with the cursor hidden.
    ASSERT_TRUE(screenshot);
    EXPECT_EQ(meterRect, CRect(819, 543, 1004, 728));
    EXPECT_TRUE(meterDrawnAtItsPlace);
    EXPECT_LT(cursorDuringSwing, 0);
#ifdef VERDANIX_HAVE_SDL
    EXPECT_TRUE(std::filesystem::exists(Scratch / "meter-mid-swing.png"));
#endif
}

// The window closed while the bar runs: the swing ends as a missed shot (no stroke, nothing sent)
// and the quit reaches the main loop, which ends the program.
TEST_F(MeterRoundTest, AQuitWhileTheBarRunsEndsTheSwingMissedAndTheProgram) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, ControlMethod1024}});
    ASSERT_TRUE(StartRoundFromRoot());
    PlayerControlShell* human = nullptr;
    CPlayer* ash = nullptr;
    ASSERT_TRUE(RunUntil([&] { return HumanReadyToSwing(human, ash); }, 5000));
    std::vector<DWORD> sent;
    dynamic_cast<SessionShell*>(Root()->GetSessionShell())->AddChild(new MeterRoundProbe([&](MessageInput* input) {
        if (input->Code == GM_SENDPACKET && input->Param)
            sent.push_back(reinterpret_cast<NetworkPacket*>(input->Param)->GetType());
    }));
    const POINT on = ash->GetBody()->GetMainDirtyRect().CenterPoint();
    MoveMouse(on);
    ASSERT_TRUE(RunUntil([&] { return GetCursor() == CameraShell::GetSwingCursor(); }, 10));

    // The power click, then the close while the bar comes back.
    bool quitPosted = false;
    float valueAtQuit = -1.0f;
    OnFrame = [&](std::uint64_t) {
        TriClickMeter* meter = ash->ClickMeter();
        if (!meter || meter->IsIdle() || quitPosted)
            return;
        const float value = meter->CurrentValue();
        if (!meter->IsPowerSet() && value >= 50.0f) {
            platform::InjectMouse(WM_LBUTTONDOWN, on.x, on.y);
        } else if (meter->IsPowerSet() && value < 30.0f) {
            valueAtQuit = value;
            quitPosted = true;
            PostQuitMessage(5);
        }
    };
    PressKey(VK_SPACE);
    // Once the swing is over (the golfer is freed with the program, so he is read before).
    int strokes = -1;
    bool meterIdle = false, missedBall = false;
    RunUntil(
        [&] {
            if (quitPosted && strokes < 0) {
                strokes = ash->GetStrokesThisHole();
                meterIdle = !ash->ClickMeter() || ash->ClickMeter()->IsIdle();
                missedBall = human->PeekState() == PCSHELL_MISSEDBALL;
            }
            return false;
        },
        50);
    OnFrame = nullptr;
    ASSERT_TRUE(quitPosted);
    EXPECT_GT(valueAtQuit, 0.0f) << "before the direction mark";
    EXPECT_TRUE(meterIdle);
    EXPECT_EQ(strokes, 0) << "a missed shot";
    EXPECT_TRUE(missedBall);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), static_cast<DWORD>(PKT_SWING)), 0);
    EXPECT_TRUE(Ended()) << "the main loop took the quit";
}

} // namespace vxtest

namespace vxtest {

// The meter's clicks are timed, not aimed: with the pointer anywhere off the golfer the space bar
// starts the bar, a click sets the power and, for Power Swing, a second click as the bar comes back
// sets the direction; Tempo Swing's one click swings. The swing goes out with the bar's power.
TEST_F(MeterRoundTest, TheMeterTakesItsClicksWhereverThePointerIs) {
    struct Case {
        const char* Method;
        DWORD ControlMethod;
        bool DirectionClick;
    };
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    for (const Case& c : {Case{"Power Swing", ControlMethod1024, true}, Case{"Tempo Swing", ControlMethod2048, false}}) {
        SCOPED_TRACE(c.Method);
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, c.ControlMethod}});
        ASSERT_TRUE(StartRoundFromRoot());
        PlayerControlShell* human = nullptr;
        CPlayer* ash = nullptr;
        ASSERT_TRUE(RunUntil([&] { return HumanReadyToSwing(human, ash); }, 5000));
        const CRect body = ash->GetBody()->GetMainDirtyRect();
        const POINT off{std::max<LONG>(5, body.left - 150), body.CenterPoint().y};
        MoveMouse(off);
        ASSERT_TRUE(RunFrames(3));
        ASSERT_NE(GetCursor(), CameraShell::GetSwingCursor()) << "the pointer is on the golfer";

        float powerAt = -1.0f, directionAt = 99.0f;
        // The bar's frames go to the screen as it runs: each of the meter's frames is one to show.
        int meterFrames = 0, shownMeterFrames = 0;
        bool barChecked = false, barDrawn = false;
        std::uint64_t shownBefore = platform::GetShownFrames();
        OnFrame = [&](std::uint64_t) {
            TriClickMeter* meter = ash->ClickMeter();
            if (!meter || meter->IsIdle())
                return;
            const std::uint64_t shown = platform::GetShownFrames();
            ++meterFrames;
            if (shown != shownBefore)
                ++shownMeterFrames;
            shownBefore = shown;
            const float value = meter->CurrentValue();
            // The bar drawn in the meter, in its colour, as it rises.
            if (value >= 40.0f && !meter->IsPowerSet() && !barChecked) {
                barChecked = true;
                const CRect box = meter->GetRect();
                for (const platform::DrawItem& item : platform::GetDrawList().Items)
                    if (item.Kind == platform::DrawItemKind::Line && item.Fill == RGB(0xFF, 0xB0, 0x20) &&
                        !item.Points.empty() && box.PtInRect(CPoint(static_cast<int>(item.Points.front().X),
                                                                    static_cast<int>(item.Points.front().Y))))
                        barDrawn = true;
            }
            if (!meter->IsPowerSet() && powerAt < 0.0f && value >= 60.0f) {
                powerAt = value;
                platform::InjectMouse(WM_LBUTTONDOWN, off.x, off.y);
                platform::InjectMouse(WM_LBUTTONUP, off.x, off.y);
            } else if (c.DirectionClick && meter->IsPowerSet() && directionAt == 99.0f && value <= 0.8f) {
                directionAt = value;
                platform::InjectMouse(WM_LBUTTONDOWN, off.x, off.y);
                platform::InjectMouse(WM_LBUTTONUP, off.x, off.y);
            }
        };
        PressKey(VK_SPACE);
        const bool swung = RunUntil([&] { return ash->GetStrokesThisHole() > 0; }, 600);
        OnFrame = nullptr;
        ASSERT_TRUE(swung) << "no swing: power click at " << powerAt << ", direction click at " << directionAt;
        EXPECT_GT(meterFrames, 10);
        EXPECT_TRUE(barChecked);
        EXPECT_TRUE(barDrawn) << "the running bar is not drawn in the meter";
        EXPECT_GE(shownMeterFrames, meterFrames - 2) << "the bar's frames were not presented: " << shownMeterFrames << " of " << meterFrames;
        const SWINGINFO_MSG* swing = ash->GetLastSwing();
        ASSERT_NE(swing, nullptr);
        EXPECT_NEAR(swing->Telemetry[3] * 100.0f, powerAt, 0.01f) << "the power of the bar at the click";
        if (c.DirectionClick) {
            EXPECT_LT(std::fabs(swing->Telemetry[4]), 1.0f) << "the direction click came on the mark";
        }
        // Back to the front end for the next method.
        Root()->AddState(Screen_RoundFinished);
        ASSERT_TRUE(RunUntil([&] { return Root()->GetSessionShell() == nullptr; }, 600));
    }
}

// A meter swing whose click never comes (the bar back past the mark) plays no shot: the golfer
// is back at his ball, the meter at rest rather than frozen where it stopped, and a notice says
// what happened and what to do; the next try swings.
TEST_F(MeterRoundTest, AMissedClickSaysWhatToDoAndTheMeterIsReadyAgain) {
    struct Case {
        const char* Method;
        DWORD ControlMethod;
        bool PowerClick; // the power click comes, the direction click does not
        DWORD Notice;
    };
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    for (const Case& c : {Case{"Power Swing, no direction click", ControlMethod1024, true, 25967},
                          Case{"Power Swing, no click", ControlMethod1024, false, 25966},
                          Case{"Tempo Swing, no click", ControlMethod2048, false, 25966}}) {
        SCOPED_TRACE(c.Method);
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, c.ControlMethod}});
        ASSERT_TRUE(StartRoundFromRoot());
        PlayerControlShell* human = nullptr;
        CPlayer* ash = nullptr;
        auto ready = [&] { return HumanReadyToSwing(human, ash); };
        ASSERT_TRUE(RunUntil(ready, 5000));
        const CRect body = ash->GetBody()->GetMainDirtyRect();
        const POINT off{std::max<LONG>(5, body.left - 150), body.CenterPoint().y};
        MoveMouse(off);
        ASSERT_TRUE(RunFrames(3));
        RemoteMessage::Flush(0);

        bool clicked = false;
        OnFrame = [&](std::uint64_t) {
            TriClickMeter* meter = ash->ClickMeter();
            if (c.PowerClick && !clicked && meter && !meter->IsIdle() && meter->CurrentValue() >= 60.0f) {
                clicked = true;
                platform::InjectMouse(WM_LBUTTONDOWN, off.x, off.y);
                platform::InjectMouse(WM_LBUTTONUP, off.x, off.y);
            }
        };
        PressKey(VK_SPACE);
        // The swing runs in the step that takes the key, the meter in frames of its own.
        ASSERT_TRUE(RunFrames(1));
        const bool back = RunUntil(ready, 600);
        OnFrame = nullptr;
        EXPECT_EQ(clicked, c.PowerClick);
        ASSERT_TRUE(back) << "the golfer is not back at his ball";
        EXPECT_EQ(ash->GetStrokesThisHole(), 0) << "a missed swing plays no shot";
        TriClickMeter* meter = ash->ClickMeter();
        ASSERT_NE(meter, nullptr);
        EXPECT_FALSE(meter->IsFinished()) << "the meter stands where the missed swing left it";
        EXPECT_FALSE(meter->IsPowerSet());
        bool said = false;
        for (std::size_t k = 0; k < RemoteMessage::Count(); ++k)
            said = said || RemoteMessage::Get(k)->GetText() == TextOfId(c.Notice);
        EXPECT_TRUE(said) << "nothing says what to do";
#ifdef VERDANIX_HAVE_SDL
        // The notice reads over the round's sky and grass.
        const std::string notice = TextOfId(c.Notice);
        EXPECT_TRUE(RunUntil([&] { return DrawnText(notice).has_value(); }, 60)) << "the notice is not drawn";
        const platform::DrawList& list = platform::GetDrawList();
        bool measured = false;
        for (const platform::sdl::TextContrast& contrast : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
            if (list.Items[contrast.Item].Text == notice) {
                measured = true;
                EXPECT_GE(contrast.Ratio, 4.5) << "the notice over the round";
            }
        }
        EXPECT_TRUE(measured) << "the notice's contrast was not measured";
        // And over any sky or grass the round may put under it: each as bright as it comes, laid
        // over all that is drawn before the notice's panel.
        const auto panelAt = std::find_if(list.Items.begin(), list.Items.end(), [](const platform::DrawItem& item) {
            return item.Kind == platform::DrawItemKind::Image && item.ImageId == 12993;
        });
        ASSERT_NE(panelAt, list.Items.end()) << "the notice stands on no panel";
        for (const COLORREF backdrop : {RGB(0xFF, 0xFF, 0xFF), RGB(0xB4, 0xDC, 0xFF), RGB(0x6C, 0xC8, 0x3C)}) {
            SCOPED_TRACE(testing::Message() << "over 0x" << std::hex << backdrop);
            platform::DrawList over = list;
            platform::DrawItem fill;
            fill.Rect = RECT{0, 0, 1024, 768};
            fill.Fill = backdrop;
            over.Items.insert(over.Items.begin() + (panelAt - list.Items.begin()), fill);
            bool read = false;
            for (const platform::sdl::TextContrast& contrast : platform::sdl::MeasureTextContrast(over, SIZE{1024, 768})) {
                if (over.Items[contrast.Item].Text == notice) {
                    read = true;
                    EXPECT_GE(contrast.Ratio, 4.5);
                }
            }
            EXPECT_TRUE(read) << "the notice's contrast was not measured";
        }
#endif

        // The next try, with its clicks, swings.
        float powerAt = -1.0f, directionAt = 99.0f;
        OnFrame = [&](std::uint64_t) {
            TriClickMeter* running = ash->ClickMeter();
            if (!running || running->IsIdle())
                return;
            const float value = running->CurrentValue();
            if (!running->IsPowerSet() && powerAt < 0.0f && value >= 60.0f) {
                powerAt = value;
                platform::InjectMouse(WM_LBUTTONDOWN, off.x, off.y);
            } else if (running->IsPowerSet() && directionAt == 99.0f && value <= 0.8f) {
                directionAt = value;
                platform::InjectMouse(WM_LBUTTONDOWN, off.x, off.y);
            }
        };
        PressKey(VK_SPACE);
        const bool swung = RunUntil([&] { return ash->GetStrokesThisHole() > 0; }, 600);
        OnFrame = nullptr;
        EXPECT_TRUE(swung) << "the next try played no shot";
        Root()->AddState(Screen_RoundFinished);
        ASSERT_TRUE(RunUntil([&] { return Root()->GetSessionShell() == nullptr; }, 600));
    }
}

} // namespace vxtest
