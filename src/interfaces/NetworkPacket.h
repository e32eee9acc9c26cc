#pragma once
// Engine packets: a transmit buffer that begins with the 45-byte header ComBuf and holds the
// payload after it; the swing record SWINGINFO_MSG that swing packets carry, and the callback
// through which the engine hands a finished swing to the program.
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/WinTypes.h"

static_assert(std::endian::native == std::endian::little, "wire records are little-endian");

#pragma pack(push, 1)
struct ComBuf {
    DWORD PacketSize = 0; // header and payload, in bytes
    LONG Sender = 0;
    DWORD Flags = 0;
    DWORD Type = 0;
    DWORD SubType = 0;
    DWORD DataSize = 0;   // payload, in bytes
    DWORD ID = 0;
    DWORD PlayerID = 0;   // the golfer's index in its game
    DWORD GameID = 0;
    DWORD MasterID = 0;
    BYTE Sequence = 0;
    DWORD SortID = 0;
};
#pragma pack(pop)
static_assert(sizeof(ComBuf) == 45);
static_assert(offsetof(ComBuf, PacketSize) == 0x00 && offsetof(ComBuf, Sender) == 0x04);
static_assert(offsetof(ComBuf, Flags) == 0x08 && offsetof(ComBuf, Type) == 0x0C);
static_assert(offsetof(ComBuf, SubType) == 0x10 && offsetof(ComBuf, DataSize) == 0x14);
static_assert(offsetof(ComBuf, ID) == 0x18 && offsetof(ComBuf, PlayerID) == 0x1C);
static_assert(offsetof(ComBuf, GameID) == 0x20 && offsetof(ComBuf, MasterID) == 0x24);
static_assert(offsetof(ComBuf, Sequence) == 0x28 && offsetof(ComBuf, SortID) == 0x29);

// The packet vocabulary of a round: packet types (the header's type field) and subtypes (the
// header's subtype field).
enum NetworkPacketType : DWORD {
    PKT_USER_SITUATION = 4,
    PKT_COMMAND = 6,        // 4-byte tool-bar command id
    PKT_HOLEOUT = 7,        // PlayerInformation
    PKT_PLAYER = 8,         // 4-byte value or none; the subtype selects the action
    PKT_TYPE9 = 9,
    PKT_SWING = 10,         // SWINGINFO_MSG
    PKT_WIND = 11,          // three floats: two wind values and the wind speed
    PKT_TYPE19 = 19,
    PKT_TYPE20 = 20,
    PKT_STARTHOLE = 22,
    PKT_HOLEOUT_NOTICE = 23,
    PKT_FINISHTURN = 24,
    PKT_TYPE26 = 26,
    PKT_TYPE27 = 27,
    PKT_SYNCHRONIZE = 37,   // PlayerInformation, or nothing with a pending replay command
    PKT_TYPE40 = 40,
    PKT_DROP = 44,          // Position, or nothing when the drop is cancelled
    PKT_NEWTURN = 57,
};
enum NetworkPacketSubtype : DWORD {
    SUB_AIM_ANGLE_A = 28,
    SUB_AIM_ANGLE_B = 129,
    SUB_HUD_230 = 230,
    SUB_HUD_331 = 331,
    SUB_ROTATE_TO_FLAG = 432,
    SUB_GOTOHOLE = 7200,
    SUB_MOTION = 7221,
    SUB_MOVE_BODY = 7222,
    SUB_MOVE_BALL = 7223,
    SUB_SYNCHRONIZE = 7224,
    SUB_DROP_POSITION = 7225,
    SUB_FOCUS_PLAYER = 7226,
    SUB_HOLEOUT = 7227,
    SUB_SHOT_SELECTION = 7228,
    SUB_SITUATION_REQUEST = 7229,
    SUB_SITUATION_7230 = 7230,
    SUB_SITUATION_ANSWER = 7231,
    SUB_CANCEL_DROP = 7232,
    SUB_CHANGE_CLUB = 28347,
};

// Header flags in use.
constexpr DWORD PacketFlags_None = 0;
constexpr DWORD PacketFlags_Turn = 0x20;
constexpr DWORD PacketFlags_Event = 0x41;

// Payloads of four bytes (a command id, a club, an aim angle, a player index) travel as one
// 32-bit value.
static_assert(sizeof(INT) == 4 && sizeof(DWORD) == 4 && sizeof(float) == 4);

// The root of the packet classes.
class DCore {
public:
    DCore() = default;
    virtual ~DCore();
};

class PacketCore : public DCore {
public:
    // The largest payload a received packet may carry.
    static constexpr DWORD MaxDataSize = 0x10000;

    // A packet owns its buffer, so it is never copied.
    PacketCore(const PacketCore&) = delete;
    PacketCore& operator=(const PacketCore&) = delete;
    ~PacketCore() override;

    BYTE* GetTransmitData() const { return m_TransmitData; }
    BYTE* GetBuffer() const { return m_TransmitData; }
    ComBuf* GetHeader() const { return m_Header; }
    // Bytes held by the transmit buffer (header and payload).
    DWORD GetBufferSize() const { return m_BufferSize; }

    DWORD GetPacketSize() const { return m_Header->PacketSize; }
    void SetPacketSize(int size) { m_Header->PacketSize = static_cast<DWORD>(size); }
    int GetSender() const { return m_Header->Sender; }
    void SetSender(int sender) { m_Header->Sender = sender; }
    DWORD GetFlags() const { return m_Header->Flags; }
    void SetFlags(DWORD flags) { m_Header->Flags = flags; }
    void AddFlag(DWORD mask) { m_Header->Flags |= mask; }
    void RemoveFlag(DWORD mask) { m_Header->Flags &= ~mask; }
    DWORD GetType() const { return m_Header->Type; }
    void SetType(DWORD type) { m_Header->Type = type; }
    DWORD GetSubType() const { return m_Header->SubType; }
    void SetSubType(DWORD subType) { m_Header->SubType = subType; }
    DWORD GetDataSize() const { return m_Header->DataSize; }
    void SetDataSize(DWORD size) { m_Header->DataSize = size; }
    DWORD GetID() const { return m_Header->ID; }
    void SetID(DWORD id) { m_Header->ID = id; }
    DWORD GetPlayerID() const { return m_Header->PlayerID; }
    void SetPlayerID(DWORD id) { m_Header->PlayerID = id; }
    DWORD GetGameID() const { return m_Header->GameID; }
    void SetGameID(DWORD id) { m_Header->GameID = id; }
    DWORD GetMasterID() const { return m_Header->MasterID; }
    void SetMasterID(DWORD id) { m_Header->MasterID = id; }
    unsigned char GetSequence() const { return m_Header->Sequence; }
    void SetSequence(unsigned char sequence) { m_Header->Sequence = sequence; }
    DWORD GetSortID() const { return m_Header->SortID; }
    void SetSortID(DWORD id) { m_Header->SortID = id; }

    // The payload, just after the header.
    unsigned char* GetData() const;

    // True when the header's sizes agree with each other and with the bytes the buffer holds.
    bool IsConsistent() const;
    // Copies the payload into out when it is exactly size bytes and the buffer really holds them;
    // false (out untouched) otherwise.
    bool CopyData(void* out, DWORD size) const;
    // The payload as a record of type T, under the same checks as CopyData.
    template <class T>
    bool GetPayload(T& out) const {
        static_assert(std::is_trivially_copyable_v<T>, "payloads are plain records");
        return CopyData(&out, static_cast<DWORD>(sizeof(T)));
    }

protected:
    PacketCore() = default;

    BYTE* m_TransmitData = nullptr;
    ComBuf* m_Header = nullptr;
    DWORD m_BufferSize = 0; // bytes allocated for m_TransmitData
};

class NetworkPacket : public PacketCore {
public:
    // A packet of the type with the header flags, carrying a copy of size bytes of data; a null
    // data pointer gives a zero-filled payload of that size.
    NetworkPacket(DWORD type, DWORD flags, DWORD size, const unsigned char* data);
    ~NetworkPacket() override;

    // A packet rebuilt from bytes received off the wire; null unless the bytes hold exactly one
    // whole packet whose header agrees with them and whose payload is within MaxDataSize.
    static std::unique_ptr<NetworkPacket> FromBytes(const BYTE* bytes, std::size_t count);
    // The packet's wire bytes; empty when the header no longer agrees with the buffer.
    std::vector<BYTE> ToBytes() const;

private:
    NetworkPacket() = default;
};

#pragma pack(push, 1)
// The record of one swing, produced by the engine and replayed on a peer. The fields named here
// are those the round flow reads; the rest are the engine's.
struct SWINGINFO_MSG {
    SWINGINFO_MSG() = default;
    // A copy of another record; a null pointer gives an empty record.
    explicit SWINGINFO_MSG(const SWINGINFO_MSG* other);
    SWINGINFO_MSG(const SWINGINFO_MSG&) = default;
    SWINGINFO_MSG& operator=(const SWINGINFO_MSG&) = default;

    BYTE Engine00[0x14] = {};
    float AimAngle = 0.0f;        // 0x14, radians
    BYTE Engine18[0x0C] = {};
    float SwingX = 0.0f;          // 0x24: the swing position
    float SwingY = 0.0f;
    float SwingZ = 0.0f;
    float Telemetry[11] = {};     // 0x30 to 0x58, logged with the shot
    LONG TelemetryCode = 0;       // 0x5C
    float Telemetry2[3] = {};     // 0x60 to 0x68
    LONG Club = 0;                // 0x6C
    float Telemetry3[2] = {};     // 0x70, 0x74
    BYTE Engine78[0x21] = {};
    BYTE ShotType = 0;            // 0x99
    BYTE Engine9A[0x184] = {};
};
#pragma pack(pop)
static_assert(sizeof(SWINGINFO_MSG) == 542);
static_assert(std::is_trivially_copyable_v<SWINGINFO_MSG>);
static_assert(offsetof(SWINGINFO_MSG, AimAngle) == 0x14);
static_assert(offsetof(SWINGINFO_MSG, SwingX) == 0x24 && offsetof(SWINGINFO_MSG, SwingZ) == 0x2C);
static_assert(offsetof(SWINGINFO_MSG, Telemetry) == 0x30);
static_assert(offsetof(SWINGINFO_MSG, TelemetryCode) == 0x5C);
static_assert(offsetof(SWINGINFO_MSG, Telemetry2) == 0x60);
static_assert(offsetof(SWINGINFO_MSG, Club) == 0x6C);
static_assert(offsetof(SWINGINFO_MSG, Telemetry3) == 0x70);
static_assert(offsetof(SWINGINFO_MSG, ShotType) == 0x99);

// Called by the engine during a swing when the swing record is ready.
class SwingMessageCallBackC {
public:
    SwingMessageCallBackC() = default;
    SwingMessageCallBackC(const SwingMessageCallBackC&) = default;
    SwingMessageCallBackC& operator=(const SwingMessageCallBackC&) = default;
    virtual ~SwingMessageCallBackC() = default;
    virtual void SendRemoteSwing(SWINGINFO_MSG* swing) = 0;
    // Between the click meter's frames: the player's waiting input goes through the program,
    // which hands the meter its presses. False when a quit came meanwhile: the meter ends.
    virtual bool PassMeterInput() { return true; }
};
