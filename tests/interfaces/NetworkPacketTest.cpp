/*
 * Checks the header of a network packet through its accessors and, for the last fields, through
 * the raw bytes to be sent. The packets carry no payload, so the packet size is the header size
 * alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "interfaces/NetworkPacket.h"

// The header accessors write through an unaligned packed record; neighbours must not bleed.
TEST(PacketHeader, AccessorsRoundTripWithoutDisturbingNeighbours) {
    // All fields are set before the first is read, so a write that spills into a neighbour is
    // caught by a later check.
    NetworkPacket packet(PKT_SYNCHRONIZE, 0x41, 0, nullptr);
    packet.SetSender(-7);
    packet.SetSubType(SUB_SYNCHRONIZE);
    packet.SetID(0x01020304);
    packet.SetPlayerID(3);
    packet.SetGameID(0xA1B2C3D4);
    packet.SetMasterID(9);
    packet.SetSequence(0xAB);
    packet.SetSortID(0xFFFFFFFF);

    EXPECT_EQ(packet.GetSender(), -7);
    EXPECT_EQ(packet.GetType(), PKT_SYNCHRONIZE);
    EXPECT_EQ(packet.GetSubType(), SUB_SYNCHRONIZE);
    EXPECT_EQ(packet.GetID(), 0x01020304u);
    EXPECT_EQ(packet.GetPlayerID(), 3u);
    EXPECT_EQ(packet.GetGameID(), 0xA1B2C3D4u);
    EXPECT_EQ(packet.GetMasterID(), 9u);
    EXPECT_EQ(packet.GetSequence(), 0xAB);
    EXPECT_EQ(packet.GetSortID(), 0xFFFFFFFFu);
    // The sort id follows the sequence byte directly and ends the 45-byte header.
    const BYTE* raw = packet.GetTransmitData();
    EXPECT_EQ(raw[0x28], 0xAB);
    EXPECT_EQ(raw[0x29], 0xFF);
    EXPECT_EQ(raw[0x2C], 0xFF);
    EXPECT_EQ(packet.GetPacketSize(), 45u);
}

// Adding 0x20 to the initial 0x41 gives 0x61, and removing 0x1 leaves 0x60. SetFlags replaces the
// whole value, so 0x40 is gone afterwards.
TEST(PacketHeader, FlagOperations) {
    NetworkPacket packet(PKT_HOLEOUT, 0x41, 0, nullptr);
    packet.AddFlag(0x20);
    EXPECT_EQ(packet.GetFlags(), 0x61u);
    packet.RemoveFlag(0x1);
    EXPECT_EQ(packet.GetFlags(), 0x60u);
    packet.SetFlags(0x20);
    EXPECT_EQ(packet.GetFlags(), 0x20u);
}
