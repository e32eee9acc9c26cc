// The round packets a joiner keeps before its round is loaded, taken one message at a time as
// the session's drain takes them: each kind keeps its share, so a flood of one kind leaves the
// round's own packets of every kind kept.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <vector>

#include "interfaces/MessageInput.h"
#include "interfaces/NetworkPacket.h"
#include "round/DirectIPSessionShell.h"
#include "round/RoundTestFixture.h"

using namespace roundtest;

namespace {

using HeldRoundPacketsTest = RoundTest;

void TakeRoundPacket(NetworkSessionShell& session, int type, const void* data, DWORD size) {
    auto* packet = new NetworkPacket(static_cast<DWORD>(type), 0, size, static_cast<const unsigned char*>(data));
    MessageInput message;
    message.Code = type;
    message.Param = reinterpret_cast<std::intptr_t>(packet);
    session.TakeNetworkMessage(message);
}

// What waits stays within every bound, and the counts kept agree with the packets held.
void ExpectHeldWithinBounds(const NetworkSessionShell& session) {
    std::size_t bytes = 0;
    for (const MessageInput& message : session.GetHeldPackets())
        bytes += sizeof(ComBuf) + reinterpret_cast<const NetworkPacket*>(message.Param)->GetDataSize();
    ASSERT_EQ(session.GetHeldPacketBytes(), bytes);
    ASSERT_LE(session.GetHeldPacketCount(), NetworkSessionShell::MaxHeldPackets);
    ASSERT_LE(session.GetHeldPacketBytes(), NetworkSessionShell::MaxHeldPacketBytes);
    std::size_t count = 0;
    for (int type : {PKT_COMMAND, PKT_HOLEOUT, PKT_PLAYER, PKT_SWING, PKT_WIND, PKT_FINISHTURN, PKT_TYPE26, PKT_TYPE27,
                     PKT_SYNCHRONIZE, PKT_DROP}) {
        ASSERT_LE(session.GetHeldPacketCount(type), NetworkSessionShell::MaxHeldPacketsOfAKind) << type;
        ASSERT_LE(session.GetHeldPacketBytes(type), NetworkSessionShell::MaxHeldBytesOfAKind) << type;
        count += session.GetHeldPacketCount(type);
    }
    ASSERT_EQ(count, session.GetHeldPacketCount());
}

// A host floods a joiner whose round is not loaded with more tiny round packets than the count
// of all that may wait (of another kind than the round's next packets, or of the same kind):
// the wind, swing and finish-turn that follow are all kept, last and in their order, and what
// waits stays within its bounds at every packet.
TEST_F(HeldRoundPacketsTest, AFloodOfTinyPacketsLeavesTheRoundsOwnPacketsKept) {
    constexpr int Flood = static_cast<int>(NetworkSessionShell::MaxHeldPackets) + 900;
    for (int flooded : {PKT_SYNCHRONIZE, PKT_DROP, PKT_SWING, PKT_FINISHTURN}) {
        SCOPED_TRACE(flooded);
        DirectIPSessionShell session;
        const BYTE tiny = 7;
        for (int i = 0; i < Flood; ++i) {
            TakeRoundPacket(session, flooded, &tiny, 1);
            if (i % 97 == 0 || i + 1 == Flood) {
                ASSERT_NO_FATAL_FAILURE(ExpectHeldWithinBounds(session)) << i;
            }
        }
        EXPECT_EQ(session.GetHeldPacketCount(flooded), NetworkSessionShell::MaxHeldPacketsOfAKind) << "the newest of the flood";

        const float wind[3] = {1.0f, 2.0f, 3.0f};
        const SWINGINFO_MSG swing{};
        TakeRoundPacket(session, PKT_WIND, wind, sizeof wind);
        TakeRoundPacket(session, PKT_SWING, &swing, sizeof swing);
        TakeRoundPacket(session, PKT_FINISHTURN, nullptr, 0);
        ASSERT_NO_FATAL_FAILURE(ExpectHeldWithinBounds(session));
        const std::deque<MessageInput>& held = session.GetHeldPackets();
        ASSERT_GE(held.size(), 3u);
        std::vector<int> last;
        std::vector<DWORD> sizes;
        for (std::size_t i = held.size() - 3; i < held.size(); ++i) {
            last.push_back(held[i].Code);
            sizes.push_back(reinterpret_cast<const NetworkPacket*>(held[i].Param)->GetDataSize());
        }
        EXPECT_EQ(last, (std::vector<int>{PKT_WIND, PKT_SWING, PKT_FINISHTURN}));
        EXPECT_EQ(sizes, (std::vector<DWORD>{DWORD(sizeof wind), DWORD(sizeof swing), 0u}));
        EXPECT_EQ(session.GetHeldPacketCount(PKT_WIND), 1u);
        EXPECT_EQ(m_Root->Count(PKT_SWING) + m_Root->Count(PKT_WIND) + m_Root->Count(PKT_FINISHTURN) + m_Root->Count(flooded), 0)
            << "a round packet went into a tree without its round";
    }
}

} // namespace
