#pragma once
// The flight of a golf ball as the engine records it: the flight state (BallFlightData), the
// points of the path (BallFIFOEntry), the ball's coefficients, the collidable-object interface
// and the flight object itself (CBallFlight), and the engine's ball containers (BallManagerC).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/Collision.h"
#include "platform/WinTypes.h"

enum ShotTypeE : int;

#pragma pack(push, 1)
// The state of one flight; every field is 0 after construction.
struct BallFlightData {
    BallFlightData() = default;
    BallFlightData(const BallFlightData&) = default;
    BallFlightData& operator=(const BallFlightData&) = default;

    DWORD Values[30] = {};    // the engine's flight values (see CBallFlight)
    BYTE Byte2 = 0;
    BYTE CollisionsAllowed = 0;
    BYTE Byte4 = 0;
    DWORD Word5 = 0;
    std::int32_t PathCount = 0;
    BYTE Byte7 = 0;
    DWORD Words8[3] = {};
    BYTE Byte11 = 0;
    BYTE HadCollision = 0;
    BYTE Byte13 = 0;
    BYTE CupCollisions = 0;
    BYTE Byte15 = 0;
    DWORD Word16 = 0;
};

// One point of a flight path.
struct BallFIFOEntry {
    BallFIFOEntry() = default;
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float Time = 0.0f;  // milliseconds from the strike
    DWORD Lie = 0;      // lie flags under the point (PositionLieFlags)
    float Speed = 0.0f; // inches per second
    BYTE Phase = 0;     // 0 in the air, 1 rolling, 2 at rest
    BYTE Engine[10] = {};
};

// Three coefficients of the ball.
struct BallCoeffs {
    BallCoeffs() = default;
    float Values[3] = {};
};
#pragma pack(pop)
static_assert(sizeof(BallFlightData) == 30 * 4 + 3 + 4 + 4 + 1 + 12 + 5 + 4);
static_assert(offsetof(BallFlightData, CollisionsAllowed) == 121 && offsetof(BallFlightData, PathCount) == 127);
static_assert(offsetof(BallFlightData, HadCollision) == 145 && offsetof(BallFlightData, CupCollisions) == 147);
static_assert(sizeof(BallFIFOEntry) == 35);
static_assert(sizeof(BallCoeffs) == 12);
static_assert(std::is_trivially_copyable_v<BallFlightData> && std::is_trivially_copyable_v<BallFIFOEntry>);

// One flight of a ball: its state and path. The engine fills the path as the ball flies.
class CBallFlight : public CollidableObjectC {
public:
    using CollideRoutine = bool (*)(int, float, float, bool);

    CBallFlight() = default;
    CBallFlight(const CBallFlight&) = default;
    CBallFlight& operator=(const CBallFlight&) = default;
    ~CBallFlight() override;

    BallFlightData* FlightData() { return &m_Data; }
    std::vector<BallFIFOEntry>* BallFlightPath() { return &m_Path; }
    int GetLastValidIndex() const { return m_Data.PathCount - 1; }
    void AllowCollisions(bool allow) { m_Data.CollisionsAllowed = allow ? 1 : 0; }
    bool BallHadCollision() const { return m_Data.HadCollision != 0; }
    bool CupCollisions() const { return m_Data.CupCollisions != 0; }
    void SetTournament(bool on) { m_Tournament = on; }
    void SetShotType(ShotTypeE type) { m_ShotType = type; }
    void SetBallCoeffs(BallCoeffs& coeffs) { m_Coeffs = coeffs; }
    void SetCollideRoutine(CollideRoutine routine) { m_Collide = routine; }

    // A ball passing within the cup's radius of the cup (the info's Where) touches it; the
    // flight then records a cup collision.
    bool DetectObjectCollision(CollisionInfoS& info) override;

    // Engine side: the path starts again empty; a point is appended (and counted).
    void ClearPath();
    void AddPoint(const BallFIFOEntry& point);
    // The place at a time from the strike, between the path's points (the last point after
    // the end; the origin for an empty path).
    APosition PointAt(float milliseconds) const;
    // The time of the last point (0 for an empty path).
    float Duration() const;
    void MarkCollision(bool cup);

private:
    BallFlightData m_Data;
    std::vector<BallFIFOEntry> m_Path;
    DWORD m_Word3 = 0;
    bool m_Tournament = false;
    ShotTypeE m_ShotType{};
    DWORD m_Word6 = 0;
    BallCoeffs m_Coeffs;
    CollideRoutine m_Collide = nullptr;
};

class CGolfBall;

// The engine's balls: those in play, those at rest and those picked up.
class BallManagerC {
public:
    BallManagerC() = default;
    BallManagerC(const BallManagerC&) = default;
    BallManagerC& operator=(const BallManagerC&) = default;

    std::vector<CGolfBall*>& InPlay() { return m_InPlay; }
    std::vector<CGolfBall*>& AtRest() { return m_AtRest; }
    std::vector<CGolfBall*>& PickedUp() { return m_PickedUp; }

private:
    std::vector<CGolfBall*> m_InPlay;   // not owned
    std::vector<CGolfBall*> m_AtRest;   // not owned
    std::vector<CGolfBall*> m_PickedUp; // not owned
};
