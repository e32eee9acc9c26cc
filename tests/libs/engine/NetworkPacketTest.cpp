/*
 * Checks that network records survive the trip from memory to wire bytes and back, and that
 * damaged bytes are turned away. Sample builders fill the records with recognisable values, and
 * ExpectRoundTrip sends each through NetworkPacket, ToBytes, FromBytes and GetPayload before
 * comparing raw memory. The rejection cases start from one small valid packet and change a length
 * or a size field, so that the header and the byte count disagree or a limit is passed. The last
 * tests cover copying a swing record from a pointer and turning received UTF-8 names into 16-bit
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "common/TestSupport.h"
#include "libs/engine/NetworkEndpoint.h"

namespace {

Position SamplePosition() {
    Position p(12.5f, -3.0f, 400.25f);
    p.SetAttributes(Lie_OnGreen | Lie_TouchedTheHole);
    p.m_RenderFlags = 0x10080;
    p.m_LieId = 7;
    // The values run 1, 8, 15 and so on, wrapping at 256, so neighbouring bytes differ and a
    // shifted or dropped byte shows in the comparison.
    for (std::size_t i = 0; i < sizeof(p.m_THInfo.Data); ++i)
        p.m_THInfo.Data[i] = static_cast<BYTE>(i * 7 + 1);
    return p;
}

PlayerInformation SampleInformation() {
    PlayerInformation info;
    info.State = 117;
    info.BaseFlags = 0x200 | 0x20;
    info.HoleNumber = 4;
    info.Strokes = 3;
    info.Engine16 = 0xDEADBEEF;
    info.PlayerPosition = SamplePosition();
    info.BodyPosition = Position(1.0f, 2.0f, 3.0f);
    info.WaitPosition = Position(-1.0f, 0.0f, 9.0f);
    info.FourthPosition = SamplePosition();
    info.FourthPosition.SetAttribute(Lie_InTheHole);
    return info;
}

SWINGINFO_MSG SampleSwing() {
    SWINGINFO_MSG swing;
    swing.AimAngle = 0.25f;
    swing.SwingX = 10.0f;
    swing.SwingY = 0.5f;
    swing.SwingZ = -20.0f;
    swing.Club = 5;
    swing.ShotType = 3;
    // Counts down from 0xFF, unlike the rising pattern in SamplePosition, and leaves no byte at
    // the zero an unfilled field might hold.
    for (std::size_t i = 0; i < sizeof(swing.Engine9A); ++i)
        swing.Engine9A[i] = static_cast<BYTE>(0xFF - i);
    return swing;
}

// Sends a record as a packet, rebuilds the packet from its wire bytes and reads the record back.
template <class T>
void ExpectRoundTrip(const T& record, DWORD type, DWORD subType) {
    // The record's memory is sent as it stands, so T must be a plain type without pointers or
    // owned storage.
    NetworkPacket sent(type, 0x41, sizeof(T), reinterpret_cast<const unsigned char*>(&record));
    sent.SetSubType(subType);
    sent.SetGameID(2);
    sent.SetPlayerID(1);
    std::vector<BYTE> wire = sent.ToBytes();
    // The header takes 45 bytes, so a 4-byte INT makes a 49-byte packet. A failed ASSERT leaves
    // only this function, and the calling test goes on with its next record.
    ASSERT_EQ(wire.size(), 45 + sizeof(T));

    auto received = NetworkPacket::FromBytes(wire.data(), wire.size());
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->GetType(), type);
    EXPECT_EQ(received->GetSubType(), subType);
    EXPECT_EQ(received->GetFlags(), 0x41u);
    EXPECT_EQ(received->GetGameID(), 2u);
    EXPECT_EQ(received->GetPlayerID(), 1u);
    EXPECT_EQ(received->GetDataSize(), sizeof(T));
    EXPECT_EQ(received->GetPacketSize(), 45 + sizeof(T));
    T copy;
    // For INT and float the copy starts uninitialised, so a refused read has to stop here before
    // the bytes are compared.
    ASSERT_TRUE(received->GetPayload(copy));
    // Comparing memory covers every field and any padding, and it compares a float by its bits.
    EXPECT_EQ(std::memcmp(&copy, &record, sizeof(T)), 0);
}

// Wire bytes of a packet with a 4-byte payload, for the rejection cases to damage.
std::vector<BYTE> ValueWire() {
    INT club = 7;
    NetworkPacket packet(8, 0, sizeof(club), reinterpret_cast<const unsigned char*>(&club));
    return packet.ToBytes();
}

using vxtest::PutDword;

} // namespace

TEST(NetworkPacket, ConstructionCopiesThePayloadAndSetsTheSizes) {
    BYTE data[4] = {1, 2, 3, 4};
    NetworkPacket packet(6, 0x41, sizeof(data), data);
    data[0] = 99; // the packet holds its own copy
    EXPECT_EQ(packet.GetData()[0], 1);
    EXPECT_EQ(packet.GetPacketSize(), 49u);
    EXPECT_EQ(packet.GetDataSize(), 4u);
    EXPECT_EQ(packet.GetType(), 6u);
    EXPECT_EQ(packet.GetFlags(), 0x41u);
    EXPECT_EQ(packet.GetSubType(), 0u);
    // Both the buffer and the header start where the transmit data starts, so a change made
    // through the header pointer is a change to the bytes to be sent.
    EXPECT_EQ(packet.GetBuffer(), packet.GetTransmitData());
    EXPECT_EQ(reinterpret_cast<BYTE*>(packet.GetHeader()), packet.GetTransmitData());

    // A null source is allowed with a non-zero size: the payload is still allocated and is filled
    // with zeros.
    NetworkPacket zeroed(6, 0, 8, nullptr);
    EXPECT_EQ(zeroed.GetDataSize(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(zeroed.GetData()[i], 0);
}

TEST(NetworkPacket, PayloadRecordsRoundTripByteForByte) {
    ExpectRoundTrip(SamplePosition(), 44, 7225);
    ExpectRoundTrip(SampleInformation(), PKT_SYNCHRONIZE, SUB_SYNCHRONIZE);
    ExpectRoundTrip(SampleInformation(), PKT_HOLEOUT, SUB_HOLEOUT);
    ExpectRoundTrip(SampleSwing(), 10, 0);
    ExpectRoundTrip(INT{28203}, 6, 0);
    ExpectRoundTrip(-1.5f, 8, 28);
}

TEST(NetworkPacket, EmptyPayloadRoundTrips) {
    NetworkPacket sent(24, 0x20, 0, nullptr);
    // The temporary vector lives until the end of this statement, so its pointer holds during the
    // call. The packet is used afterwards and must therefore keep its own copy of the bytes.
    auto received = NetworkPacket::FromBytes(sent.ToBytes().data(), 45);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->GetDataSize(), 0u);
    EXPECT_EQ(received->GetFlags(), 0x20u);
    INT value = 5;
    // A packet without payload can't fill an INT. The read reports false and leaves the caller's
    // value at 5.
    EXPECT_FALSE(received->GetPayload(value));
    EXPECT_EQ(value, 5);
}

TEST(NetworkPacket, BadWireBytesAreRejected) {
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> good = ValueWire();
    // The undamaged bytes must be accepted first, or the rejections below would prove nothing
    // about the damage.
    ASSERT_NE(NetworkPacket::FromBytes(good.data(), good.size()), nullptr);

    std::vector<Case> cases;
    // 44 bytes is one short of the header, so the size fields can't be relied on yet.
    cases.push_back({"shorter than a header", std::vector<BYTE>(good.begin(), good.begin() + 44)});
    cases.push_back({"payload cut short", std::vector<BYTE>(good.begin(), good.end() - 1)});
    std::vector<BYTE> trailing = good;
    trailing.push_back(0);
    cases.push_back({"bytes beyond the packet", trailing});
    std::vector<BYTE> bigData = good;
    // Offset 0x14 holds the data size and offset 0 the packet size. Only one of them is altered in
    // each case, leaving it at odds with the real length.
    PutDword(bigData, 0x14, 400);
    cases.push_back({"data size larger than the bytes", bigData});
    std::vector<BYTE> smallData = good;
    PutDword(smallData, 0x14, 2);
    cases.push_back({"data size smaller than the bytes", smallData});
    std::vector<BYTE> bigPacket = good;
    PutDword(bigPacket, 0x00, 0xFFFFFFFF);
    cases.push_back({"packet size beyond the bytes", bigPacket});
    std::vector<BYTE> huge(45 + PacketCore::MaxDataSize + 1, 0);
    // Both size fields are set to match the real length here, so the payload limit is the only
    // reason left to refuse the packet.
    PutDword(huge, 0x00, static_cast<DWORD>(huge.size()));
    PutDword(huge, 0x14, PacketCore::MaxDataSize + 1);
    cases.push_back({"payload over the limit", huge});

    for (const Case& c : cases)
        EXPECT_EQ(NetworkPacket::FromBytes(c.bytes.data(), c.bytes.size()), nullptr) << c.name;
    EXPECT_EQ(NetworkPacket::FromBytes(nullptr, 45), nullptr);
}

TEST(NetworkPacket, PayloadOfTheWrongSizeIsNeverRead) {
    std::vector<BYTE> wire = ValueWire();
    auto packet = NetworkPacket::FromBytes(wire.data(), wire.size());
    ASSERT_NE(packet, nullptr);

    // A 4-byte payload is not a PlayerInformation; the record stays as it was.
    PlayerInformation info = SampleInformation();
    PlayerInformation before = info;
    EXPECT_FALSE(packet->GetPayload(info));
    EXPECT_EQ(std::memcmp(&info, &before, sizeof(info)), 0);

    // A header changed to announce a bigger payload than the buffer holds is refused rather
    // than read past the end, and the packet no longer goes on the wire.
    packet->SetDataSize(sizeof(PlayerInformation));
    EXPECT_FALSE(packet->GetPayload(info));
    EXPECT_FALSE(packet->IsConsistent());
    EXPECT_TRUE(packet->ToBytes().empty());

    // Putting the true size back makes the payload readable again, so the earlier refusal did no
    // lasting harm to the packet or its data.
    packet->SetDataSize(4);
    INT club = 0;
    EXPECT_TRUE(packet->GetPayload(club));
    EXPECT_EQ(club, 7);
}

// A player list joined from its pieces is one packet longer than a frame: whole for the checks
// that read it, but it never goes on the wire as it is.
TEST(NetworkPacket, APacketLongerThanAFrameIsWholeButHasNoWireBytes) {
    NetworkPacket joined(3, 0, PacketCore::MaxDataSize + 100, nullptr);
    EXPECT_TRUE(joined.IsConsistent());
    EXPECT_TRUE(joined.ToBytes().empty());
    // The limit is inclusive: a payload of exactly MaxDataSize still gets wire bytes, while one
    // byte more is refused by FromBytes in the rejection cases.
    NetworkPacket frame(3, 0, PacketCore::MaxDataSize, nullptr);
    EXPECT_EQ(frame.ToBytes().size(), sizeof(ComBuf) + PacketCore::MaxDataSize);
}

TEST(SwingRecord, CopyFromPointer) {
    SWINGINFO_MSG swing = SampleSwing();
    SWINGINFO_MSG copy(&swing);
    EXPECT_EQ(std::memcmp(&copy, &swing, sizeof(swing)), 0);
    // A null pointer is accepted and gives the same bytes as a default-constructed record.
    SWINGINFO_MSG empty(static_cast<const SWINGINFO_MSG*>(nullptr));
    SWINGINFO_MSG zero;
    EXPECT_EQ(std::memcmp(&empty, &zero, sizeof(zero)), 0);
}

// The names another machine sends (UTF-8 fields of the link's records) as the game's 16-bit
// texts: text reads as itself, and bytes that are not text read as '?', never as a NUL, a
// surrogate or a code point past Unicode's.
TEST(NetWideTest, TextReadsAsItselfAndBytesThatAreNotTextAsQuestionMarks) {
    struct Case {
        const char* Name;
        std::string Bytes;
        std::u16string Wide;
    };
    // Each undecodable byte yields its own '?', so the three bytes of an overlong slash give
    // three. A broken sequence doesn't swallow what follows: C3 before 'A' reads as "?A". Valid
    // four-byte text such as U+1F3CC becomes two 16-bit units, D83C DFCC. Some literals are split
    // because a hex escape would otherwise take a following 'A' or 'B' as another digit.
    const Case cases[] = {
        {"ASCII", "Zeltu Harvo", u"Zeltu Harvo"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x8C", u"\u00E9\u20AC\U0001F3CC"},
        {"four bytes at the very end", "A\xF0\x9F\x8F\x8C", u"A\U0001F3CC"},
        {"an overlong NUL", std::string("A\xC0\x80" "B"), u"A??B"},
        {"an overlong slash", "\xE0\x80\xAF", u"???"},
        {"a surrogate written as UTF-8", "\xED\xA0\x80", u"???"},
        {"past Unicode", "\xF4\x90\x80\x80", u"????"},
        {"a lead byte before ASCII", "\xC3" "A", u"?A"},
        {"a lone continuation byte", "\x80Z", u"?Z"},
        {"cut short at the end", "Z\xE2\x82", u"Z??"},
        {"bytes no character starts with", "\xF8\xFF", u"??"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::netcmd::NetWide(c.Bytes), c.Wide) << c.Name;
}
