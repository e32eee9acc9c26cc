/*
 * Keeps a point on the course together with its lie flags and a mark that it has been placed. The
 * ground plane is x and z, and y is the height. Height comes from the course manager's current
 * course, while lies along a line and placing on the ground go through the current game's hole, so
 * both need a game with a course.
 */
#include "interfaces/Position.h"

#include <cmath>

#include "interfaces/Language.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/SwingModel.h"

Position::Position() = default;

Position::Position(const Position* other) {
    // A null source leaves the position as the member defaults make it.
    if (other)
        *this = *other;
}

Position::Position(const APosition& location) : x(location.x), y(location.y), z(location.z), m_Placed(1) {}

Position::Position(float px, float py, float pz) : x(px), y(py), z(pz), m_Placed(1) {}

bool Position::IsValid() const {
    return m_Placed != 0 && std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

bool Position::IsThis(DWORD mask) const {
    // One shared bit is enough for a match, and a mask of 0 never matches.
    return (m_LieFlags & mask) != 0;
}

void Position::SetAttribute(DWORD mask) {
    m_LieFlags |= mask;
}

void Position::UnsetAttribute(DWORD mask) {
    m_LieFlags &= ~mask;
}

void Position::SetAttributes(DWORD flags) {
    m_LieFlags = flags;
}

DWORD Position::GetLieId() const {
    return m_LieId;
}

namespace {
// The texts of the lies, the most telling first: a ball in the hole or in water reads as that
// whatever ground lies below it.
struct LieTextRow {
    DWORD Mask;
    DWORD TextId;
};
// The first matching row wins, so the order of the rows is the priority. The two tee lies share
// one text.
constexpr LieTextRow LieTexts[] = {
    {Lie_InTheHole, 29360},   {Lie_InWater, 29361},      {Lie_OutOfBounds, 29362}, {Lie_Lost, 29363},
    {Lie_Unplayable, 29364},  {Lie_InBunker, 29365},     {Lie_InHazard, 29366},    {Lie_OnGreen, 29367},
    {Lie_OnFringe, 29368},    {Lie_OnTheTee, 29369},     {Lie_OnTeeBox, 29369},    {Lie_InFairway, 29370},
    {Lie_InWeedRough, 29371}, {Lie_InRough, 29372},      {Lie_DropArea, 29373},    {Lie_OnTournStructure, 29374},
};
} // namespace

std::string Position::GetLieText() const {
    std::string text;
    for (const LieTextRow& row : LieTexts)
        if (IsThis(row.Mask)) {
            GetString(row.TextId, text);
            return text;
        }
    // No row matched, so the text is empty.
    return text;
}

float Position::SetElevation() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
    CCourse* course = courses ? courses->GetCourse(-1) : nullptr;
    // The old height stays when there is no course, or when the coordinates or the terrain's
    // answer are not finite.
    if (course && std::isfinite(x) && std::isfinite(z)) {
        const float height = course->GetTerrainHeight(x, z, 0, static_cast<FlagOp>(0), 0, nullptr, nullptr);
        if (std::isfinite(height))
            y = height;
    }
    return y;
}

namespace {

// The hole the engine's current game plays, with that game; null without one.
const CCourseHole* CurrentGameLayout(CGolfGame** gameOut = nullptr) {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    CGolfGame* game = games ? games->GetGame(games->GetCurrentGameId()) : nullptr;
    if (gameOut)
        *gameOut = game;
    // A game without a course gives null here though gameOut is filled, so callers test the
    // layout, not the game.
    return game && game->Course() ? game->GetLayout(game->GetHoleNumber()) : nullptr;
}

} // namespace

bool Position::TerrainTypeAlongLine(const APosition* target, float step, DWORD mask) const {
    const CCourseHole* layout = CurrentGameLayout();
    if (!layout || !target || !std::isfinite(step) || step < 0.0f || !IsValid())
        return false;
    const float dx = target->x - x, dz = target->z - z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (!std::isfinite(length))
        return false;
    // Just one point is sampled, step units towards the target. For a target 30 away in x and 40
    // in z the length is 50, and a step of 10 gives t = 0.2, a point 6 and 8 away. A step past the
    // target samples the target itself.
    const float t = length > step && length > 0.0f ? step / length : 1.0f;
    return (engine::LieAt(*layout, x + dx * t, z + dz * t) & mask) != 0;
}

void Position::UpdatePositionDC(float px, float pz, DWORD) {
    if (!std::isfinite(px) || !std::isfinite(pz))
        return;
    CGolfGame* game = nullptr;
    const CCourseHole* hole = CurrentGameLayout(&game);
    // Without a hole there is no ground to ask, so height and lie flags stay as they were. Past
    // this test game is not null, because a layout is found only through a game.
    if (!hole) {
        x = px;
        z = pz;
        m_Placed = 1;
        return;
    }
    *this = engine::PlaceOnHole(*hole, game->Course(), px, pz);
}
