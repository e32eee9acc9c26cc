#pragma once
// A golf club on its own, as the equipment views show it: a shaft with its grip and a head by
// the club's kind, made of lit triangles in the golfer model's units (inches).
#include <cstdint>
#include <vector>

#include "libs/engine/GolferModel.h"

class CPlayer;

namespace engine::golfer {

enum class ClubKind { Driver, Wood, Iron, Wedge, Putter };

// The kind of a club of the bag (0 driver, 1-4 woods, 5-13 irons, 14-17 wedges, then the
// putter); a golfer holding no club shows the driver.
ClubKind ClubKindOf(int club);
// The equip slot of the catalogue that holds the chosen club of a kind.
short ClubSlotOf(ClubKind kind);
// Grip to sole at the standard length, inches.
float ClubLengthOf(ClubKind kind);

struct ClubShape {
    ClubKind Kind = ClubKind::Driver;
    float Length = 45.0f;           // grip to sole
    std::uint32_t Head = 0x343030;  // the item's colour (0x00BBGGRR)
    std::uint32_t Shaft = 0xC0B8B8;
    bool LeftHanded = false;        // the toe on the other side
};

// The club standing at `sole` (the heel of its sole, the point it leans about), the shaft rising
// from it leaned toward the camera so the head's top shows, the face toward the camera (-z) and
// the toe a little away when turned by 0; `turn` spins it about the shaft (radians). Appends its
// triangles.
void BuildClubTriangles(const ClubShape& club, V3 sole, float turn, std::vector<BodyTriangle>& out);

// The club a golfer holds, as his look has it: its kind, the chosen item's colour on the head
// and the length of the club slider.
ClubShape ClubShapeOf(CPlayer* player);

} // namespace engine::golfer
