#pragma once
// The golfer's body of our own: the packed file the build generates (tools/golfergen) with the
// skeleton, the male and female skinned meshes and the motions, its reader, the pose of a
// motion at a time and the skinned body as triangles in the world.
//
// Model space: inches, y up, the golfer facing +z with his right hand at +x and the ball he
// addresses at the origin; a right-hander's target is toward -x.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/Motion.h"
#include "interfaces/SkinMesh.h"

class BigFile;

namespace engine::golfer {

// The packed file, in the build's art folder.
constexpr const char* ModelFileName = "Golfer.vxb";
constexpr const char* SkeletonEntry = "skeleton.skl";
constexpr const char* MaleMeshEntry = "male.msh";
constexpr const char* FemaleMeshEntry = "female.msh";

// Bones, in file order (a parent always comes before its children).
enum Bone : int {
    Pelvis, Spine, Chest, Neck, Head,
    LShoulder, LArm, LForearm, LHand,
    RShoulder, RArm, RForearm, RHand,
    LThigh, LShin, LFoot,
    RThigh, RShin, RFoot,
    Club,
    BoneCount
};
inline constexpr const char* BoneNames[BoneCount] = {
    "pelvis", "spine", "chest", "neck", "head", "l_shoulder", "l_arm", "l_forearm", "l_hand", "r_shoulder",
    "r_arm", "r_forearm", "r_hand", "l_thigh", "l_shin", "l_foot", "r_thigh", "r_shin", "r_foot", "club"};

// The parts a mesh point belongs to; the look colours them.
enum Part : int {
    PartSkin, PartHair, PartCap, PartShirt, PartTrousers, PartShoes, PartShaft, PartClubHead, PartGlove, PartEyes,
    PartAccessory, PartCount
};
// The worn items' pieces of the mesh. A mesh point's piece is 0 (always drawn), p (drawn while
// the look wears piece p) or -p (drawn while it does not: the skin a sleeve or trouser leg covers).
enum Piece : int {
    PieceNone, PieceCap, PieceVisor, PieceBucketHat, PieceSleeves, PieceLongSleeves, PieceTrouserLegs, PieceGlove,
    PieceSunglasses, PieceSportsGlasses, PieceWatch, PieceHeadband, PieceNecklace,
    PieceCount
};
constexpr std::uint32_t PieceBit(Piece piece) { return 1u << piece; }
// What a golfer wears without a look of his own: cap, short sleeves, trousers and glove.
constexpr std::uint32_t DefaultPieces =
    PieceBit(PieceCap) | PieceBit(PieceSleeves) | PieceBit(PieceTrouserLegs) | PieceBit(PieceGlove);
// Whether a face of that piece is drawn for the pieces worn.
constexpr bool PieceShown(int piece, std::uint32_t worn) {
    return piece == 0 || (piece > 0 && piece < PieceCount ? (worn & (1u << piece)) != 0
                                                          : piece < 0 && -piece < PieceCount && (worn & (1u << -piece)) == 0);
}

// The motions, by number. The engine's motion numbers above the table play the stance and idles.
enum MotionId : int {
    MotionStance, MotionIdleShift, MotionIdleLook, MotionIdleWaggle, MotionIdleStretch,
    MotionPleased, MotionDisappointed, MotionCelebrate, MotionWatch, MotionWalk,
    MotionSwingDriver, MotionSwingIron, MotionSwingWedge, MotionPitch, MotionChip, MotionPutt,
    MotionCount
};
inline constexpr const char* MotionNames[MotionCount] = {
    "stance", "idle_shift", "idle_look", "idle_waggle", "idle_stretch", "pleased", "disappointed", "celebrate",
    "watch", "walk", "swing_driver", "swing_iron", "swing_wedge", "pitch", "chip", "putt"};
// The engine's swing: the body's swing update lasts SwingMilliseconds and the ball leaves the
// club SwingImpactMilliseconds after it began; every swing motion is timed to them.
constexpr std::uint32_t SwingMilliseconds = 1200;
constexpr std::uint32_t SwingImpactMilliseconds = 750;
// The walk: one cycle of two steps; the engine walks four yards a second.
constexpr std::uint32_t WalkCycleMilliseconds = 600;
// Motion keys are this far apart.
constexpr std::uint32_t KeyMilliseconds = 1000 / 30;
// How long one motion blends into the next.
constexpr std::uint32_t BlendMilliseconds = 200;
// Where a standing golfer stands from the ball (model z).
constexpr float StandDistance = 30.0f;

// ---------------------------------------------------------------------------------------
// Small math of rotations, the same for the generator and the engine (row vectors, the
// engine's quaternion layout x, y, z, w).

struct V3 {
    float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(V3 a) { return std::sqrt(Dot(a, a)); }
inline V3 Unit(V3 a) {
    const float l = Length(a);
    return l > 1e-6f ? a * (1.0f / l) : V3{0, 1, 0};
}

// A rotation: its rows are where the x, y and z axes go.
struct M3 {
    V3 r[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
inline V3 Apply(V3 v, const M3& m) { return m.r[0] * v.x + m.r[1] * v.y + m.r[2] * v.z; }
// a, then b.
inline M3 Mul(const M3& a, const M3& b) { return {{Apply(a.r[0], b), Apply(a.r[1], b), Apply(a.r[2], b)}}; }
inline M3 Transpose(const M3& m) {
    return {{{m.r[0].x, m.r[1].x, m.r[2].x}, {m.r[0].y, m.r[1].y, m.r[2].y}, {m.r[0].z, m.r[1].z, m.r[2].z}}};
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};
inline M3 ToMatrix(const Quat& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)},
             {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)},
             {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)}}};
}
inline Quat Normalised(Quat q) {
    const float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return l > 1e-9f ? Quat{q.x / l, q.y / l, q.z / l, q.w / l} : Quat{};
}
inline Quat ToQuat(const M3& m) {
    // The inverse of ToMatrix.
    const float m11 = m.r[0].x, m12 = m.r[0].y, m13 = m.r[0].z, m21 = m.r[1].x, m22 = m.r[1].y, m23 = m.r[1].z,
                m31 = m.r[2].x, m32 = m.r[2].y, m33 = m.r[2].z;
    const float trace = m11 + m22 + m33;
    Quat q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m23 - m32) / s, (m31 - m13) / s, (m12 - m21) / s, 0.25f * s};
    } else if (m11 > m22 && m11 > m33) {
        const float s = std::sqrt(1.0f + m11 - m22 - m33) * 2;
        q = {0.25f * s, (m12 + m21) / s, (m13 + m31) / s, (m23 - m32) / s};
    } else if (m22 > m33) {
        const float s = std::sqrt(1.0f + m22 - m11 - m33) * 2;
        q = {(m12 + m21) / s, 0.25f * s, (m23 + m32) / s, (m31 - m13) / s};
    } else {
        const float s = std::sqrt(1.0f + m33 - m11 - m22) * 2;
        q = {(m13 + m31) / s, (m23 + m32) / s, 0.25f * s, (m12 - m21) / s};
    }
    return Normalised(q);
}
// The shorter way from a to b.
inline Quat Slerp(const Quat& a, Quat b, float t) {
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosine < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1 - t, wb = t;
    if (cosine < 0.9995f) {
        const float angle = std::acos(cosine), sine = std::sin(angle);
        wa = std::sin((1 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return Normalised({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}
inline V3 Lerp(V3 a, V3 b, float t) { return a + (b - a) * t; }

// ---------------------------------------------------------------------------------------
// What the file holds, read.

struct SkeletonBone {
    std::string Name;
    int Parent = -1;
    V3 Offset; // from the parent's joint (the root's: from the model's origin), at rest
};

// A motion: keys of every bone at equal steps, the root's position with them.
struct MotionClip {
    std::string Name;
    std::uint32_t Duration = 0;  // milliseconds
    std::uint32_t Impact = 0;    // the club meets the ball (swings), else 0
    float ClubLength = 36.0f;    // grip to club head, inches
    bool Loop = false;
    MotionC Tracks;              // one track a bone (bone order), rotation keys and the root's positions
};

// The pose of the bones: each bone's rotation from its parent and the root's place.
struct Pose {
    std::array<Quat, BoneCount> Local{};
    V3 Root;
    float ClubLength = 36.0f;
};

// The model as loaded.
class CGolferModel {
public:
    // Reads the packed file; false (nothing kept) when it is missing or any part of it is bad.
    bool Load(const std::string& path);
    // Reads the model from a loaded packed file.
    bool Load(const BigFile& file);
    bool IsLoaded() const { return m_Loaded; }

    const std::vector<SkeletonBone>& Skeleton() const { return m_Bones; }
    SkinnedMeshC* Mesh(bool male) const { return male ? m_Male.get() : m_Female.get(); }
    // The mesh's faces: three point numbers each.
    const std::vector<std::uint16_t>& Indices(bool male) const { return male ? m_MaleIndices : m_FemaleIndices; }
    const MotionClip* Motion(int id) const {
        return id >= 0 && id < static_cast<int>(m_Motions.size()) ? m_Motions[static_cast<std::size_t>(id)].get() : nullptr;
    }
    // The pose of the motion at the time (looped motions wrap, others hold their last key).
    bool Evaluate(int motion, std::uint32_t milliseconds, Pose& pose) const;

private:
    bool m_Loaded = false;
    std::vector<SkeletonBone> m_Bones;
    std::unique_ptr<SkinnedMeshC> m_Male, m_Female;
    std::vector<std::uint16_t> m_MaleIndices, m_FemaleIndices;
    std::vector<std::unique_ptr<MotionClip>> m_Motions;
};

// The joints (model space) and the bones' rotations of a pose.
void PoseJoints(const CGolferModel& model, const Pose& pose, V3 joints[BoneCount], M3 world[BoneCount]);
// Where the club head is in a pose (model space).
V3 ClubHead(const CGolferModel& model, const Pose& pose);

// The model of the build's art folder, loaded on first use (null when it cannot be read).
const CGolferModel* GetGolferModel();

// ---------------------------------------------------------------------------------------
// The look of a golfer: colours (0x00BBGGRR) and sizes.

struct Look {
    bool Male = true;
    bool LeftHanded = false;
    float Height = 1.0f; // of the standard golfer (70 inches)
    float Build = 1.0f;  // girth
    std::uint32_t Colours[PartCount] = {};
    std::uint32_t Pieces = DefaultPieces; // the worn pieces, by PieceBit
};
Look DefaultLook(bool male);

// A triangle of the drawn body, in the world (or the model's space for a portrait): corners
// and one colour, lit. A body's triangles also say which of its mesh's points each corner is
// (NoVertex: not known), so that a point shared by faces is put through a camera once.
constexpr std::uint16_t NoVertex = 0xFFFF;
struct BodyTriangle {
    V3 P[3];
    std::uint32_t Colour = 0;
    std::uint16_t Vertex[3] = {NoVertex, NoVertex, NoVertex};
};

// The body posed, skinned and placed: the ball spot, the heading of the aim (radians from +z
// toward +x). Appends at most the mesh's faces; nothing without a mesh.
void BuildBodyTriangles(const CGolferModel& model, const Look& look, const Pose& pose, const APosition& at,
                        float heading, bool drawClub, std::vector<BodyTriangle>& out);
// The world transform of a golfer's model space at the ball spot and aim.
V3 ModelToWorld(V3 p, const APosition& at, float heading, const Look& look);

} // namespace engine::golfer
