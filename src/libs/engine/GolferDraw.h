#pragma once
// Drawing the golfers: each body of the watched game posed by its motion, skinned and added to
// the round's 3D scene at its place and facing; where a body shows on screen; and the one
// routine for the fixed-camera views (the character viewer, the portraits).
#include <map>
#include <numbers>
#include <optional>
#include <vector>

#include "interfaces/Body.h"
#include "libs/engine/GolferModel.h"
#include "libs/engine/Scene3D.h"
#include "platform/MfcTypes.h"

class CPlayer;

namespace engine::golfer {

// The look the body record gives (tagGolferBody::Engine): byte 0 the height step and byte 1 the
// build step (signed, -50 to 50, 0 the standard golfer; the golfer set-up's scales less 50),
// then, when byte 17 has bit 0 set, skin, hair, shirt, trousers and cap colours as red, green
// and blue bytes from byte 2 on; else the default colours for the sex. With bit 1 of byte 17,
// the worn pieces (bytes 18 to 21) and the accessories' colour (22 to 24); else the default pieces.
Look LookOf(const tagGolferBody& record, bool male, bool leftHanded);
Look LookOfBody(const BodyC& body);
// The worn items (equip slot -> asset) on the look: each item's colour on its part and its
// shape as the mesh's pieces (hat, sleeves, trouser legs, glove, glasses, watch, headband,
// necklace); the one routine for every golfer drawn.
void ApplyWornShapes(const std::map<short, int>& worn, Look& look);
// Writes the look's height, build, colours and pieces into a body record (the other bytes stay).
void PutLook(const Look& look, tagGolferBody& record);

// The body's pose now: its motion since it began, blended out of the one before.
bool PoseOfBody(const CGolferModel& model, const BodyC& body, Pose& pose);

// The body posed and placed in the world: at its ball facing its aim; walking, along its walk
// facing where it goes; standing aside (aside set), at that place, the idle motion.
void BodyTriangles(const CGolferModel& model, const BodyC& body, std::vector<BodyTriangle>& out,
                   const APosition* aside = nullptr);
// A body as it stands in a frame: his look, his pose and where he stands facing which way (what
// his triangles are made from, so that a frame keeps it and makes them only when drawn).
struct PlacedBody {
    Look BodyLook;
    Pose BodyPose;
    APosition At;
    float Heading = 0.0f;
    bool Club = true;
};
// The body placed now: at its ball facing its aim; walking, along its walk facing where it goes;
// standing aside (aside set), at that place, still. False when no motion poses it.
bool PlaceBody(const CGolferModel& model, const BodyC& body, PlacedBody& placed, const APosition* aside = nullptr);
// Whether two placed bodies give the same triangles.
bool SamePlacedBody(const PlacedBody& a, const PlacedBody& b);
// Adds the placed bodies' triangles to the scene.
void AddPlacedBodies(const std::vector<PlacedBody>& bodies, CSceneTriangles& scene);
// The most golfers one frame places.
constexpr std::size_t MaxPlacedBodies = 16;

// The screen rectangle the triangles cover through the camera (empty when none shows).
CRect ScreenRectOf(const std::vector<BodyTriangle>& triangles, const CSceneCamera& camera);
// Adds the triangles to the scene.
void AddToScene(const std::vector<BodyTriangle>& triangles, CSceneTriangles& scene);

// The golfers of the game the main camera follows, placed for the round's scene: the golfer to
// play at his ball, the others of the group that stand near him aside, and no two of them inside
// each other (SpreadApart).
void PlaceRoundGolfers(std::vector<PlacedBody>& bodies);
// How far apart the waiting golfers stand at the least (inches, on the ground).
constexpr float GolfersApart = 40.0f;
// Moves the places after the first `fixed` ones, in order, so that each is at least `apart` from
// every place before it on the ground: one too near goes to the first clear place on rings about
// his own (a ring a distance `apart` wider each time, twelve places a ring); one with no clear
// place within four rings stays. The fixed ones never move.
void SpreadApart(std::vector<APosition>& places, std::size_t fixed, float apart);
// The same golfers drawn into the scene.
void DrawRoundGolfers(CSceneTriangles& scene);
// Kept for the game's start: the round's scene places the golfers itself.
void RegisterRoundGolfers();
// Whether the round's 3D scene drew the golfers lately (within a few frames).
bool RoundGolfersDrawn();

// The golfer in front of a fixed camera at the origin looking along +z, his feet at (x, y, z)
// and turned by the rotation (0: side on, his target to the camera's left; pi/2: facing the
// camera), drawn into a width x height view as triangle items (offset to the view's corner).
void DrawGolferView(const Look& look, const Pose& pose, float x, float y, float z, float rotation, const CRect& view,
                    std::vector<platform::DrawItem>& items);

// The portrait of the golfer (as RenderGolferToTexture draws it, turned as DrawGolferView
// turns him) into width x height pixels, rows from the top, 0xAARRGGBB; false for a size out
// of range.
bool DrawPortrait(const Look& look, const Pose& pose, int width, int height, float scale, bool transparent,
                  std::vector<std::uint32_t>& argb, float rotation = std::numbers::pi_v<float> / 2);

} // namespace engine::golfer
