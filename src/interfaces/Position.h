#pragma once
#include <string>
// The engine's record of a position on the course (a ball or a golfer's body): a location, its
// lie and render flags and the terrain there. 178 bytes, packed and little-endian, because
// network packets carry it whole. Records embed it at unaligned offsets, so the location is kept
// as packed floats rather than as an APosition (which needs 4-byte alignment); it converts to and
// from an APosition by value.
#include <bit>
#include <cstddef>
#include <type_traits>

#include "interfaces/APosition.h"
#include "platform/WinTypes.h"

static_assert(std::endian::native == std::endian::little, "wire records are little-endian");

#pragma pack(push, 1)
// The terrain at a position, as the engine found it; carried whole, never read by the program.
struct TerrainHeightInfo {
    BYTE Data[153] = {};
};
#pragma pack(pop)
static_assert(sizeof(TerrainHeightInfo) == 153);

// Lie bits of a position, tested with Position::IsThis.
enum PositionLieFlags : DWORD {
    Lie_InFairway = 0x1,
    Lie_InRough = 0x2,
    Lie_OnGreen = 0x4,
    Lie_InBunker = 0x8,
    Lie_OnFringe = 0x10,
    Lie_Unplayable = 0x20,
    Lie_InWater = 0x40,
    Lie_OutOfBounds = 0x80,
    Lie_InHazard = 0x100,
    Lie_DropArea = 0x200,
    Lie_FreeDrop = 0x400,
    Lie_Lost = 0x800,
    Lie_OnTeeBox = 0x1000,
    Lie_InTheHole = 0x4000,
    Lie_OnTheTee = 0x8000,
    Lie_TouchedTheHole = 0x10000,
    Lie_OnTournStructure = 0x40000,
    Lie_InWeedRough = 0x80000000u,
};

#pragma pack(push, 1)
class Position {
public:
    // An unset position: the origin, no lie, not valid.
    Position();
    // A copy of another position; a null pointer gives an unset position.
    explicit Position(const Position* other);
    explicit Position(const APosition& location);
    Position(float x, float y, float z);
    Position(const Position&) = default;
    Position& operator=(const Position&) = default;
    ~Position() = default;

    APosition GetLocation() const { return APosition(x, y, z); }
    operator APosition() const { return GetLocation(); }
    void SetLocation(const APosition& location) {
        x = location.x;
        y = location.y;
        z = location.z;
    }

    // True for a position that was placed (not an unset one) at finite coordinates.
    bool IsValid() const;
    // True when any lie bit of the mask is set.
    bool IsThis(DWORD mask) const;
    void SetAttribute(DWORD mask);
    void UnsetAttribute(DWORD mask);
    // Replaces every lie bit.
    void SetAttributes(DWORD flags);
    DWORD GetLieId() const;
    // The lie as the player reads it (the language library's text of the first lie bit that
    // applies, the hole first); "" for a position with no lie.
    std::string GetLieText() const;
    // Puts the position on the ground of the loaded course (y becomes the terrain height under
    // x, z; unchanged without a course) and answers the height.
    float SetElevation();
    // Whether the ground a step from this position toward the target (the target itself when
    // nearer) has any lie bit of the mask, on the hole the engine's current game plays; false
    // without a game or course.
    bool TerrainTypeAlongLine(const APosition* target, float step, DWORD mask) const;
    // Places the position on the ground of the current game's hole at (x, z): the terrain's
    // height and the lie there (the flags say what to work out; all of it is). A point that is
    // not a finite number leaves the position as it was; without a loaded hole only x and z move.
    void UpdatePositionDC(float px, float pz, DWORD flags);

    bool InFairway() const { return IsThis(Lie_InFairway); }
    bool InRough() const { return IsThis(Lie_InRough); }
    bool OnGreen() const { return IsThis(Lie_OnGreen); }
    bool InBunker() const { return IsThis(Lie_InBunker); }
    bool OnFringe() const { return IsThis(Lie_OnFringe); }
    bool Unplayable() const { return IsThis(Lie_Unplayable); }
    bool InWater() const { return IsThis(Lie_InWater); }
    bool OutOfBounds() const { return IsThis(Lie_OutOfBounds); }
    bool InHazard() const { return IsThis(Lie_InHazard); }
    bool FreeDrop() const { return IsThis(Lie_FreeDrop); }
    bool OnTeeBox() const { return IsThis(Lie_OnTeeBox); }
    bool InTheHole() const { return IsThis(Lie_InTheHole); }
    bool OnTheTee() const { return IsThis(Lie_OnTheTee); }
    bool TouchedTheHole() const { return IsThis(Lie_TouchedTheHole); }
    bool OnTournStructure() const { return IsThis(Lie_OnTournStructure); }
    bool InWeedRough() const { return IsThis(Lie_InWeedRough); }

    bool BallDisappears() const { return IsThis(Lie_Lost) || IsThis(Lie_InTheHole) || IsThis(Lie_InWater); }
    bool Playable() const {
        return IsValid() && !IsThis(Lie_Unplayable) && !IsThis(Lie_OutOfBounds) && !IsThis(Lie_InWater) &&
               !IsThis(Lie_InHazard);
    }
    bool AllowsDrop() const { return IsThis(Lie_DropArea) && !IsThis(Lie_OnGreen) && !IsThis(Lie_OnFringe); }

    bool OnStructure() const { return (m_RenderFlags & 0x10000) != 0; }
    bool IsSkirt() const { return (m_RenderFlags & 0x80) != 0; }
    bool IsFirstCut() const { return (m_RenderFlags & 0x80000) != 0; }
    bool IsRenderPropSet(DWORD mask) const { return (m_RenderFlags & mask) != 0; }

    const TerrainHeightInfo& GetTHInfo() const { return m_THInfo; }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    DWORD m_LieFlags = 0;      // 0x0C
    DWORD m_RenderFlags = 0;   // 0x10
    DWORD m_LieId = 0;         // 0x14
    BYTE m_Placed = 0;         // 0x18: non-zero once the position was set
    TerrainHeightInfo m_THInfo; // 0x19
};
#pragma pack(pop)

static_assert(sizeof(Position) == 178);
static_assert(std::is_trivially_copyable_v<Position>);
static_assert(offsetof(Position, x) == 0x00 && offsetof(Position, y) == 0x04 && offsetof(Position, z) == 0x08);
static_assert(offsetof(Position, m_LieFlags) == 0x0C);
static_assert(offsetof(Position, m_RenderFlags) == 0x10);
static_assert(offsetof(Position, m_LieId) == 0x14);
static_assert(offsetof(Position, m_Placed) == 0x18);
static_assert(offsetof(Position, m_THInfo) == 0x19);
