// A watched hole of a human golfer who swings with the click meter from injected presses, and
// a computer golfer who plays its own turns, from the root to the end of the round. The test runs
// the turn order and the camera's part (the meter handed to the golfer, the focus on the golfer
// shown, the swing step at once) itself, so each press lands on an exact meter frame; the round
// as a player plays it, through the camera, is in MainRoadTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "interfaces/Caddy.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TriClickMeter.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

// Notes the packets handed to the session, with the golfer they are of.
class MeterPacketProbe : public CProbeShell {
public:
    struct Sent {
        DWORD Type;
        int Player;
    };
    explicit MeterPacketProbe(std::vector<Sent>& sent) : m_Sent(sent) {}
    unsigned GetLayer() override { return 0; }
    bool OnMessage(MessageInput* input) override {
        if (input->Code == GM_SENDPACKET && input->Param) {
            auto* packet = reinterpret_cast<NetworkPacket*>(input->Param);
            m_Sent.push_back(Sent{packet->GetType(), static_cast<int>(packet->GetPlayerID())});
        }
        return CProbeShell::OnMessage(input);
    }

private:
    std::vector<Sent>& m_Sent;
};

class MeterRoundTest : public ProgramTest {};

} // namespace

TEST_F(MeterRoundTest, HumanSwingsWithTheMeterAndTheComputerPlaysItsOwnTurns) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return std::count(ScreenIds.begin(), ScreenIds.end(), Screen_MainMenu) > 0; }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0,
                    {{PlayerType_Human, "Ash", 0, ControlMethod1024}, {PlayerType_AI, "Birch"}});

    TriClickMeter meter(nullptr, 185.0f, CPoint(819, 543));
    std::vector<MeterPacketProbe::Sent> sent;
    bool watched = false;
    int swings = 0, missed = 0;
    std::vector<DWORD> computerWaits; // from reaching the ball to the swing
    DWORD computerAtBall = 0;
    std::map<int, bool> holedOut;
    // The presses of the swing under way, by meter frame.
    int powerFrame = -1, directionFrame = -1;
    std::uint64_t swingFrame = 0;
    bool swinging = false;

    CProbeShell* standIn = AddProbe();
    standIn->OnProcess = [&] {
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
        if (!level || level->GetGameList().empty())
            return;
        if (!watched) {
            session->AddChild(new MeterPacketProbe(sent));
            watched = true;
        }
        GameShell* game = level->GetGameList().front();
        CGameCommand command(game->GetGameId());
        for (PlayerControlShell* control : game->GetControls()) {
            if (control->GetState() == PCSHELL_HOLEDOUT || control->FindState(PCSHELL_HOLEDOUT, false) >= 0)
                holedOut[control->GetPlayerIndex()] = true;
            CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
            if (!golfer)
                continue;
            if (control->GetControlType() == ControlType_Human)
                golfer->ClickMeter(&meter);
            // The computer golfer's time at its ball.
            if (control->GetControlType() == ControlType_Computer) {
                if (computerAtBall == 0 && control->GetClock().NumStamps(8) > 0)
                    computerAtBall = GetTickCount();
                if (control->GetState() == PCSHELL_SWING && computerAtBall != 0) {
                    computerWaits.push_back(GetTickCount() - computerAtBall);
                    computerAtBall = 0;
                }
            }
        }
        // The level: the golfer whose turn it is goes on when he waits; the camera shows him.
        if (PlayerControlShell* next = game->GetPlayerControl(command.GetPlayerId())) {
            if (next->GetState() == PCSHELL_WAITTURN) {
                while (next->FindState(PCSHELL_NEXTTURN, true) >= 0) {
                }
                next->AddStateFront(PCSHELL_NEXTTURN);
            }
            int shown = next->GetPlayerIndex();
            MessageInput focus;
            focus.Code = GM_CAMERAFOCUSED;
            focus.Param = reinterpret_cast<std::intptr_t>(&shown);
            if (next->GetControlType() == ControlType_Computer && !next->IsReady() &&
                next->GetState() == PCSHELL_PRESHOT)
                next->OnMessage(&focus);
            // The swing camera's press on the human golfer in pre-shot: power for the distance
            // left with the club he holds, the direction mark where the bar comes back.
            if (next->GetControlType() == ControlType_Human && next->GetState() == PCSHELL_PRESHOT &&
                next->FindState(PCSHELL_MISSEDBALL, false) < 0) {
                CPlayer* golfer = next->GetPlayerCommand().GetPlayer();
                ClubCaddie* caddie = golfer->GetCaddie();
                const float yards = golfer->GetDistanceFromHole(false) / 36.0f;
                const int carry = caddie ? caddie->GetMaxClubDistance(golfer->GetLastClub()) : 0;
                const float power = carry > 0 ? std::clamp(yards / static_cast<float>(carry), 0.05f, 1.0f) : 1.0f;
                powerFrame = std::max(1, static_cast<int>(std::lround(power * 100.0f / 1.6f)));
                // The first human shot misses its direction mark.
                directionFrame = swings + missed == 0 ? -1 : 2 * powerFrame;
                meter.ResetMeter();
                swingFrame = platform::GetPresentedFrames();
                swinging = true;
                const int strokes = golfer->GetStrokesThisHole();
                next->AddStateFront(PCSHELL_SWING);
                game->ProcessChild(next);
                swinging = false;
                if (golfer->GetStrokesThisHole() > strokes)
                    ++swings;
                else
                    ++missed;
            }
        }
    };
    // The presses, in the meter's own frames.
    OnFrame = [&](std::uint64_t frame) {
        if (!swinging)
            return;
        const std::uint64_t at = frame - swingFrame;
        if (at == static_cast<std::uint64_t>(powerFrame) ||
            (directionFrame > 0 && at == static_cast<std::uint64_t>(directionFrame)))
            platform::InjectMouse(WM_LBUTTONDOWN, 500, 400);
    };

    Root()->AddState(Screen_StartRound);
    ASSERT_TRUE(RunUntil([&] { return std::count(ScreenIds.begin(), ScreenIds.end(), Screen_EndOfGame) > 0; },
                         200000));
    OnFrame = nullptr;
    standIn->OnProcess = nullptr;

    EXPECT_EQ(missed, 1) << "the missed direction mark counts no stroke";
    EXPECT_GE(swings, 1); // the engine's stroke limit ends the hole at 12 at most
    EXPECT_LE(swings, 12);
    EXPECT_EQ(holedOut, (std::map<int, bool>{{0, true}, {1, true}}));
    ASSERT_GE(computerWaits.size(), 1u) << "the computer golfer swung on its own";
    for (DWORD wait : computerWaits)
        EXPECT_GE(wait, 1500u);
    // What the session received.
    auto count = [&](DWORD type, int player) {
        return std::count_if(sent.begin(), sent.end(),
                             [&](const MeterPacketProbe::Sent& s) { return s.Type == type && s.Player == player; });
    };
    EXPECT_EQ(count(PKT_SWING, 0), swings);
    EXPECT_EQ(count(PKT_SYNCHRONIZE, 0), swings);
    EXPECT_EQ(count(PKT_SWING, 1), static_cast<long>(computerWaits.size()));
    for (int player : {0, 1}) {
        EXPECT_EQ(count(PKT_HOLEOUT_NOTICE, player), 1);
        EXPECT_EQ(count(PKT_HOLEOUT, player), 1);
    }
}

} // namespace vxtest
