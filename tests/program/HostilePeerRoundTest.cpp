// A hostile machine in a network round. The host is this process's program running a real round
// (direct IP, one computer golfer, one hole, accelerated play); a peer on a raw socket joins the
// game with a golfer of its own and, while the round is played, sends frames and payloads that
// must not be taken. The host's round ends with the same cards as when the peer sends none of
// them, each one is refused in the log, the stream stays in step, and a stream that can no
// longer be framed closes that peer only: the host hears that it left and plays on.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/ScreenIds.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/AIAbility.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/NetworkLink.h"
#include "platform/Clock.h"
#include "program/ProgramFixture.h"
#include "program/RemoteGolfer.h"
#include "program/RawPeer.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/NetworkSessionShell.h"
#include "round/PlayerControlShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

constexpr unsigned HostileRoundSeed = 39;

std::vector<BYTE> ChatPayload(const std::string& text, bool terminated) {
    std::vector<BYTE> payload(8, 0);
    payload.insert(payload.end(), text.begin(), text.end());
    if (terminated)
        payload.push_back(0);
    return payload;
}

// What one arm of the test saw.
struct ArmResult {
    std::map<std::string, std::string> Cards;
    std::map<std::string, int> Logged; // lines holding each fragment the cases expect
    bool Finished = false;
};

class HostilePeerRoundTest : public ProgramTest {
protected:
    void TearDown() override {
        NetworkSessionShell::SetDrainWatcher({});
        AIValues::SetAcceleratePlay(false);
        ProgramTest::TearDown();
    }

    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
    NetworkSessionShell* Session() { return dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell()); }

    void HostFrame() {
        RunFrames(1);
        NoteCards();
        std::this_thread::sleep_for(1ms);
    }
    void NoteCards() {
        if (!m_Result.Cards.empty() || !Took(Screen_EndOfGame))
            return;
        for (PlayerReference* golfer : *Settings()->GetSelectedPlayers())
            m_Result.Cards[golfer->GetPlayer()->GetName()] =
                std::to_string(golfer->GetPlayer()->GetAdjustedStrokes(1, false));
    }
    // Lines of this run's debug log holding the fragment; a line (or a cycle of lines) said
    // again unchanged counts as often as the log says it came.
    int LoggedCount(const std::string& fragment) {
        TypedDebugStrings::GetInstance()->Flush(); // as the frame's end does
        std::ifstream file(Home / "debug.log");
        std::map<std::string, std::deque<bool>> held; // by channel prefix: the last lines, newest last
        int count = 0;
        for (std::string line; std::getline(file, line);) {
            const std::string channel = line.substr(0, 5);
            std::deque<bool>& recent = held[channel];
            const std::string one = "(the last line of this channel came ", many = "(the last ";
            if (const auto at = line.find(one); at != std::string::npos) {
                if (!recent.empty() && recent.back())
                    count += std::atoi(line.c_str() + at + one.size());
                continue;
            }
            if (const auto at = line.find(many); at != std::string::npos && line.find(" lines of this channel came ") != std::string::npos) {
                const std::size_t lines = static_cast<std::size_t>(std::atoi(line.c_str() + at + many.size()));
                const int times = std::atoi(line.c_str() + line.find(" came ") + 6);
                for (std::size_t i = 0; i < lines && i < recent.size(); ++i)
                    count += recent[recent.size() - 1 - i] ? times : 0;
                continue;
            }
            recent.push_back(line.find(fragment) != std::string::npos);
            if (recent.size() > 8)
                recent.pop_front();
            count += recent.back() ? 1 : 0;
        }
        return count;
    }
    // The remote golfer's index in the round's game.
    int PeerGolferIndex() { return vxtest::RemoteGolferIndex(Session()); }
    static std::string Notices() {
        std::string all;
        for (std::size_t i = 0; i < RemoteMessage::Count(); ++i)
            if (const RemoteMessage* notice = RemoteMessage::Get(i))
                all += notice->GetText() + "|";
        return all;
    }

    struct Case {
        const char* Name;
        std::vector<BYTE> Bytes;
        const char* Logged; // a fragment of the refusal's log line
    };
    // The bad frames and payloads, as a table. Hal is the host's golfer (index 0), the peer's
    // golfer is at index mal.
    std::vector<Case> BadInput(LONG peer, LONG host, int mal) {
        const DWORD golfer = static_cast<DWORD>(mal);
        auto own = [&](DWORD type, DWORD subType, const std::vector<BYTE>& payload, DWORD player) {
            return WireFrame({type, peer, subType, player, 0, PacketFlags_Event}, payload.data(), payload.size());
        };
        const float nan = std::numeric_limits<float>::quiet_NaN();
        SWINGINFO_MSG swing;
        swing.SwingX = 1.0f;
        swing.Club = 3;
        SWINGINFO_MSG nanSwing = swing;
        nanSwing.AimAngle = nan;
        SWINGINFO_MSG unknownClub = swing;
        unknownClub.Club = 99;
        PlayerInformation lateHole;
        lateHole.HoleNumber = 99;
        lateHole.Strokes = 2;
        PlayerInformation manyStrokes;
        manyStrokes.HoleNumber = 1;
        manyStrokes.Strokes = 999;
        const std::int32_t nine = 9;
        const std::int32_t concede = 28216;
        RemotePlayerInfo someoneElses;
        someoneElses.m_Byte0 = PlayerType_Human;
        someoneElses.m_Player.m_RemoteID = host;
        std::strncpy(someoneElses.m_Player.m_Name, "Eve", 32);
        const std::vector<BYTE> list = RecordBytes(someoneElses);
        RemotePlayerInfo again;
        again.m_Byte0 = PlayerType_Human;
        again.m_Player.m_RemoteID = peer;
        std::strncpy(again.m_Player.m_Name, "Mal", 32);
        const std::vector<BYTE> partialList(list.begin(), list.end() - 1);
        const std::vector<BYTE> settings(sizeof(CBaseGameSettings), 0);
        const std::vector<BYTE> shortSettings(sizeof(CBaseGameSettings) - 1, 0);
        const std::vector<BYTE> twoBytes = {7, 0};
        return {
            {"shorter than its header", ForgedFrame(PKT_SWING, peer, 20, 0, 0), "a frame shorter than its header"},
            {"sizes that disagree", ForgedFrame(PKT_SWING, peer, sizeof(ComBuf) + 12, 10, 10), "header sizes that disagree"},
            {"payload over 64 KiB", ForgedFrame(PKT_SWING, peer, sizeof(ComBuf) + 0x10001, 0x10001, 0x10001),
             "a payload over 64 KiB"},
            {"unknown type", WireFrame({777, peer}, "bad", 3), "unknown type 777"},
            {"a sender that lies", WireFrame({PKT_SWING, host, 0, golfer, 0, PacketFlags_Event}, &swing, sizeof swing),
             "claims sender"},
            {"settings from a client", WireFrame({2, peer}, settings.data(), settings.size()), "does not host its game"},
            {"settings of the wrong size", WireFrame({2, peer}, shortSettings.data(), shortSettings.size()),
             "does not host its game"},
            {"a player list of a partial record", WireFrame({3, peer}, partialList.data(), partialList.size()),
             "a player list of partial records"},
            {"a player list naming another machine's golfer", WireFrame({3, peer}, list.data(), list.size()),
             "refused the player list"},
            {"its own golfer's list again during the round", WireFrame({3, peer}, &again, sizeof again),
             "refused the player list"},
            {"a 4-byte read from 2 bytes", WireFrame({1039, peer}, twoBytes.data(), twoBytes.size()), "unknown type 1039"},
            {"a hole-out for a hole out of range", own(PKT_HOLEOUT, SUB_HOLEOUT, RecordBytes(lateHole), golfer),
             "hole-out record refused"},
            {"a synchronise record with strokes out of range",
             own(PKT_SYNCHRONIZE, SUB_SYNCHRONIZE, RecordBytes(manyStrokes), golfer), "QueueSynchronize"},
            {"a hole change outside the round", own(PKT_HOLEOUT, SUB_GOTOHOLE, RecordBytes(nine), golfer),
             "hole change not from the host"},
            {"a swing with a number that is none", own(PKT_SWING, 0, RecordBytes(nanSwing), golfer), "swing record refused"},
            {"a command for the host's golfer", own(PKT_COMMAND, 0, RecordBytes(concede), 0), "not the sender's"},
            {"a swing with an unknown club", own(PKT_SWING, 0, RecordBytes(unknownClub), golfer), "swing record refused"},
            {"a swing for the host's golfer", own(PKT_SWING, 0, RecordBytes(swing), 0), "not the sender's"},
            {"a hole-out for the host's golfer", own(PKT_HOLEOUT, SUB_HOLEOUT, RecordBytes(lateHole), 0), "not the sender's"},
            {"a golfer the round does not have", own(PKT_SWING, 0, RecordBytes(swing), 7), "not the sender's"},
        };
    }

    // One round: the host's golfer Hal and the peer's golfer Mal in one group, one hole. With
    // hostile set the peer sends the bad input while the round is played; then it leaves, by a
    // stream that cannot be framed (hostile) or by closing its socket.
    ArmResult PlayArm(bool hostile) {
        m_Result = {};
        m_Received.clear();
        EXPECT_TRUE(Start("/NOINTRO"));
        EXPECT_TRUE(RunFrames(3));
        AddProbe();
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_AI, "Hal"}});
        Settings()->GameType(PlayGolf_DirectIP);
        Settings()->Login("Hal");
        AIValues::SetAcceleratePlay(true);
        Root()->StartSession();
        NetworkSessionShell* session = Session();
        if (!session) {
            ADD_FAILURE() << "no network session";
            return m_Result;
        }
        session->GetNetwork().SetHostMode(1);
        session->GetNetwork().SetServerAddress("127.0.0.1");
        session->GetNetwork().SetServerPort(0);
        NetworkSessionShell::SetDrainWatcher([this](const MessageInput& message) { ++m_Received[message.Code]; });
        EXPECT_TRUE(RunUntil([&] { return Session() && Session()->GetState() == NETSESSION_LOBBY; }, 2000));
        Root()->DeliverSessionMessage(GM_COURSESETTINGSDONE, 0);
        NetworkCommand& network = Session()->GetNetwork();
        const DWORD port = network.GetListeningPort();
        EXPECT_NE(port, 0u);

        // Mal's machine, and a quiet third machine beside it that only watches.
        RawPeer peer([this] { HostFrame(); });
        RawPeer other([this] { HostFrame(); });
        if (!peer.Connect(port) || !peer.Login("Mal") || !peer.JoinTheOpenGame() || !other.Connect(port) ||
            !other.Login("Ola") || !other.JoinTheOpenGame()) {
            ADD_FAILURE() << "the peers did not get into the game";
            return m_Result;
        }
        RemotePlayerInfo mal;
        mal.m_Byte0 = PlayerType_Human;
        mal.m_Player.m_RemoteID = peer.Id;
        std::strncpy(mal.m_Player.m_Name, "Mal", 32);
        EXPECT_TRUE(peer.Write(WireFrame({3, peer.Id}, &mal, sizeof mal))) << "the host took not all of it";
        if (!peer.Until([&] { return Session()->GetPlayersReceived() >= 1; })) {
            ADD_FAILURE() << "the host did not take the peer's golfer";
            return m_Result;
        }
        EXPECT_EQ(Settings()->GetSelectedPlayers()->size(), 2u);
        network.SendGameSettings(-1);
        network.SendPlayerList(-1);
        Root()->AddState(Screen_BeginRound);
        randomize(HostileRoundSeed);
        if (!peer.Until([&] { return network.IsGameInProgress() && PeerGolferIndex() >= 0; }, 30s)) {
            ADD_FAILURE() << "the round did not start";
            return m_Result;
        }

        // Everything happens on Mal's turn, after Hal's tee shot: the round waits for Mal then,
        // whenever his machine speaks or leaves.
        const LONG host = network.GetClientId(-1);
        const int malIndex = PeerGolferIndex();
        if (!peer.Until([&] { return CGameCommand(0).GetPlayerId() == malIndex; }, 30s)) {
            ADD_FAILURE() << "Mal's turn never came";
            return m_Result;
        }
        const std::vector<Case> cases = BadInput(peer.Id, host, malIndex);
        if (hostile) {
            int marker = 0;
            DWORD lastText = GetTickCount();
            // A machine's texts go no faster than the hub takes them from one sender.
            const auto paceText = [&] {
                EXPECT_TRUE(peer.Until([&] { return GetTickCount() - lastText >= 1000u / engine::net::TextsPerSecond + 1; }));
                lastText = GetTickCount();
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.Name);
                EXPECT_TRUE(peer.Write(c.Bytes)) << "the host took not all of it";
                // The stream is still in step: the next good frame arrives, and the peer stays.
                const int chats = m_Received[GM_NET_TEXTMESSAGE];
                paceText();
                const std::string line = "marker " + std::to_string(++marker);
                const std::vector<BYTE> payload = ChatPayload(line, true);
                EXPECT_TRUE(peer.Write(WireFrame({GM_NET_TEXTMESSAGE, peer.Id}, payload.data(), payload.size()))) << "the host took not all of it";
                EXPECT_TRUE(peer.Until([&] { return m_Received[GM_NET_TEXTMESSAGE] > chats; }));
                EXPECT_FALSE(peer.Closed());
            }
            // A chat without its end is cut at the payload's end.
            const std::vector<BYTE> open = ChatPayload("no end here", false);
            paceText();
            EXPECT_TRUE(peer.Write(WireFrame({GM_NET_TEXTMESSAGE, peer.Id}, open.data(), open.size()))) << "the host took not all of it";
            EXPECT_TRUE(peer.Until([&] { return Notices().find("no end here|") != std::string::npos; })) << Notices();
        }
        EXPECT_FALSE(Took(Screen_RoundFinished)) << "the host's session went on";

        // The peer leaves: its golfer is gone, the host's golfer plays on. The round's dice depend
        // on how many frames ran, which the sockets decide: both arms go on from the same dice.
        randomize(HostileRoundSeed + 1);
        const int leaving = m_Received[GM_NET_PLAYERLEAVING];
        if (hostile)
            EXPECT_TRUE(peer.Write(ForgedFrame(GM_NET_TEXTMESSAGE, peer.Id, sizeof(ComBuf), 0x7FFFFFF0u, 0))) << "the host took not all of it";
        else
            peer.Close();
        EXPECT_TRUE(peer.Until([&] { return m_Received[GM_NET_PLAYERLEAVING] > leaving; })) << "no 1039 at the host";
        if (hostile) {
            EXPECT_TRUE(peer.Until([&] { return peer.Closed(); })) << "the unreadable stream stays open";
        }
        EXPECT_TRUE(BoxShown("Mal has left the game."));
        EXPECT_TRUE(network.IsValidConnection()) << "the host's own connection closed too";
        EXPECT_TRUE(other.WaitFor(GM_NET_PLAYERLEAVING)) << "the third machine did not hear of it";
        EXPECT_FALSE(other.Closed()) << "the third machine's connection closed too";

        m_Result.Finished = RunUntil(
            [&] {
                NoteCards();
                return !m_Result.Cards.empty();
            },
            200000);
        EXPECT_FALSE(Took(Screen_RoundFinished));
        for (const Case& c : cases)
            m_Result.Logged[c.Logged] = LoggedCount(c.Logged);
        m_Result.Logged["closing connection"] = LoggedCount("closing connection");
        return m_Result;
    }

    ArmResult m_Result;
    std::map<int, int> m_Received;
};

TEST_F(HostilePeerRoundTest, BadInputLeavesTheHostsRoundUnchanged) {
    const ArmResult clean = PlayArm(false);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(clean.Finished);
    ASSERT_EQ(clean.Cards.size(), 2u);
    EXPECT_NE(clean.Cards.at("Hal"), "0");

    const ArmResult hostile = PlayArm(true);
    ASSERT_TRUE(hostile.Finished);
    EXPECT_EQ(hostile.Cards, clean.Cards) << "the bad input changed the round";

    // Each refusal is in the log, as often as the table has it.
    std::map<std::string, int> expected;
    for (const Case& c : BadInput(1, 2, 1))
        ++expected[c.Logged];
    ++expected["closing connection"];
    for (const auto& [fragment, count] : expected) {
        const int before = clean.Logged.count(fragment) ? clean.Logged.at(fragment) : 0;
        const int after = hostile.Logged.count(fragment) ? hostile.Logged.at(fragment) : 0;
        EXPECT_GE(after - before, count) << fragment;
    }
}

} // namespace
} // namespace vxtest
