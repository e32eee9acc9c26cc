// The golfer's body: reading the generated packed file, posing and skinning it.
#include "libs/engine/GolferModel.h"

#include <algorithm>
#include <mutex>

#include "interfaces/BigFile.h"
#include "libs/engine/EngineFiles.h"
#include "resources/ResourceFolder.h"

namespace engine::golfer {
namespace {

// The mesh and key limits bound the counts read from the file before they size any array. 20000
// vertices also stays well within what the 16-bit face indices can address.
constexpr std::uint32_t MaxMeshVertices = 20000;
constexpr std::uint32_t MaxMeshFaces = 20000;
constexpr std::uint32_t MaxMotionKeys = 3000;
constexpr std::size_t MaxNameLength = 64;
// The club of the mesh is this long at rest; the motion's club scales it.
constexpr float RestClubLength = 40.0f;

// Finds an entry by name and points the reader at its bytes. When the entry is missing or its data
// can't be fetched, it returns false and leaves the reader as it was.
bool Entry(const BigFile& file, const char* name, ByteReader& reader) {
    const int index = file.FindFile(name);
    const BYTE* data = nullptr;
    DWORD size = 0;
    if (index < 0 || !file.GetFileData(index, data, size))
        return false;
    reader = ByteReader(data, size);
    return true;
}

// Passes only if each value is finite and smaller than a million in size, so neither NaN nor huge
// numbers get into the skinning sums.
bool Finite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v) && std::fabs(v) < 1e6f; });
}

// Accepts a skeleton only when it matches the built-in bone list in count and order, because the
// rest of the code indexes bones by number and not by name. The entry must also end right after
// the last bone.
bool ReadSkeleton(ByteReader& r, std::vector<SkeletonBone>& bones) {
    std::uint32_t count = 0;
    if (!r.U32(count) || count != BoneCount)
        return false;
    bones.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        SkeletonBone& bone = bones[i];
        // The rotation is read to step past its 16 bytes in the record. Only the name, parent and
        // offset are kept.
        float rotation[4];
        if (!r.Text(bone.Name, MaxNameLength) || !r.I32(bone.Parent) || !r.F32(bone.Offset.x) || !r.F32(bone.Offset.y) ||
            !r.F32(bone.Offset.z) || !r.F32(rotation[0]) || !r.F32(rotation[1]) || !r.F32(rotation[2]) ||
            !r.F32(rotation[3]))
            return false;
        // Parents come first; the bones are the ones the motions and meshes name.
        if (bone.Name != BoneNames[i] || bone.Parent >= static_cast<int>(i) || (i > 0 && bone.Parent < 0) ||
            !Finite({bone.Offset.x, bone.Offset.y, bone.Offset.z}))
            return false;
    }
    return r.AtEnd();
}

// Reads one body mesh: a header with two counts, then the points, then the faces. The outputs are
// set only after each point and index has passed its check.
bool ReadMesh(ByteReader& r, std::unique_ptr<SkinnedMeshC>& out, std::vector<std::uint16_t>& outIndices) {
    std::uint32_t vertices = 0, faces = 0;
    // A point takes 52 bytes, twelve floats and four bone numbers, and a face takes 6, three
    // 16-bit indices. So 1000 points and 1800 faces must leave exactly 52000 + 10800 = 62800
    // bytes. The limits are tested before this sum, which keeps it from overflowing.
    if (!r.U32(vertices) || !r.U32(faces) || vertices == 0 || faces == 0 || vertices > MaxMeshVertices ||
        faces > MaxMeshFaces || r.Remaining() != static_cast<std::size_t>(vertices) * 52 + faces * 6)
        return false;
    auto mesh = std::make_unique<SkinnedMeshC>();
    CSkinMesh** slots = mesh->CreateSkinMeshPtr(1);
    CSkinMesh* sub = mesh->CreateSkinMesh();
    slots[0] = sub;
    sub->InitPointAndFacesCount(static_cast<int>(vertices), static_cast<int>(faces));
    sub->InitBoneMap(BoneCount);
    // The map is the identity: a bone number stored in a point is directly the skeleton's bone
    // number, and so also the index of its matrix in BuildBodyTriangles.
    for (int b = 0; b < BoneCount; ++b)
        sub->GetBoneMap()[b] = static_cast<WORD>(b);
    SkinPoint* points = sub->GetPoints();
    for (std::uint32_t i = 0; i < vertices; ++i) {
        SkinPoint& p = points[i];
        float* floats[] = {&p.Position.x, &p.Position.y, &p.Position.z, &p.Normal.x, &p.Normal.y, &p.Normal.z,
                           &p.tu, &p.tv, &p.Weights[0], &p.Weights[1], &p.Weights[2], &p.Weights[3]};
        for (float* f : floats)
            if (!r.F32(*f) || !Finite({*f}))
                return false;
        // Bone numbers pick matrices from arrays of BoneCount entries, so one out of range fails
        // the whole mesh.
        for (BYTE& bone : p.Bones)
            if (!r.U8(bone) || bone >= BoneCount)
                return false;
        // The texture coordinates carry tags here: BuildBodyTriangles cuts tu down to the part
        // number and rounds tv to the piece number. A tu of 3.5 means part 3. Unlike tu, tv may be
        // negative.
        if (p.tu < 0 || p.tu >= static_cast<float>(PartCount) || !(std::fabs(p.tv) < static_cast<float>(PieceCount)))
            return false;
    }
    std::vector<std::uint16_t> indices(static_cast<std::size_t>(faces) * 3);
    for (std::uint16_t& index : indices) {
        std::uint8_t lo = 0, hi = 0;
        if (!r.U8(lo) || !r.U8(hi))
            return false;
        // Indices are stored low byte first: 0x34 then 0x12 gives 0x1234, or 4660. The check that
        // follows lets later code index the points without testing again.
        index = static_cast<std::uint16_t>(lo | (hi << 8));
        if (index >= vertices)
            return false;
    }
    const char* names[BoneCount];
    std::copy(std::begin(BoneNames), std::end(BoneNames), names);
    mesh->SetBones(names, BoneCount);
    out = std::move(mesh);
    outIndices = std::move(indices);
    return r.AtEnd();
}

// Reads one motion: a header, then for each bone a full run of rotation keys, then one run of
// position keys for the root. On false the clip may be partly filled, so the caller must drop it.
bool ReadMotion(ByteReader& r, const std::string& name, MotionClip& clip) {
    std::uint32_t bones = 0, keys = 0;
    std::uint8_t loop = 0;
    // Evaluate relies on these checks: it divides by Duration when looping, so zero is refused,
    // and it blends key k with k + 1, so there must be at least two keys. A rotation key takes 20
    // bytes and a position key 16, which gives the exact size left for the whole entry.
    if (!r.U32(bones) || bones != BoneCount || !r.U32(clip.Duration) || !r.U32(clip.Impact) || !r.F32(clip.ClubLength) ||
        !r.U8(loop) || !r.U32(keys) || keys < 2 || keys > MaxMotionKeys || clip.Duration == 0 ||
        clip.Duration > 60000 || clip.Impact > clip.Duration || !Finite({clip.ClubLength}) || clip.ClubLength <= 0 ||
        r.Remaining() != (static_cast<std::size_t>(bones) * 20 + 16) * keys)
        return false;
    clip.Name = name;
    clip.Loop = loop != 0;
    // This buffer is refilled for each bone. The time check looks back at the key before in the
    // same run, so a key's time must be stored before the next one is read.
    std::vector<MotionRotationKeyS> rotations(keys);
    std::vector<MotionPositionKeyS> positions(keys);
    // Keys in order, from 0 to the duration.
    auto readTime = [&](std::uint32_t k, std::uint32_t& time) {
        // Times must rise strictly, start at 0 and end on the duration. For a duration of 1000,
        // the keys 0, 400, 1000 pass, while 0, 400, 900 and 0, 400, 400, 1000 both fail. FindKeys
        // can then count on a key at or before any time in the clip.
        return r.U32(time) && (k == 0 ? time == 0 : time > rotations[k - 1].Time) && (k + 1 < keys ? time < clip.Duration : time == clip.Duration);
    };
    for (std::uint32_t b = 0; b < bones; ++b) {
        for (std::uint32_t k = 0; k < keys; ++k) {
            MotionRotationKeyS& key = rotations[k];
            DWORD time = 0;
            if (!readTime(k, time))
                return false;
            key.Time = time;
            if (!r.F32(key.Rotation.x) || !r.F32(key.Rotation.y) || !r.F32(key.Rotation.z) || !r.F32(key.Rotation.w) ||
                !Finite({key.Rotation.x, key.Rotation.y, key.Rotation.z, key.Rotation.w}))
                return false;
        }
        auto* track = new MotionJointC;
        track->SetRotationKeys(rotations.data(), keys);
        // Once added, the track belongs to the clip. It is deleted here only when the clip refuses
        // it.
        if (!clip.Tracks.AddAnimationFrame(track)) {
            delete track;
            return false;
        }
    }
    for (std::uint32_t k = 0; k < keys; ++k) {
        MotionPositionKeyS& key = positions[k];
        DWORD time = 0;
        // Position keys must share the times of the root's rotation keys, because Evaluate finds
        // the key pair once and uses it for both.
        if (!r.U32(time) || time != clip.Tracks.GetTrack(0)->GetRotationKeys()[k].Time)
            return false;
        key.Time = time;
        if (!r.F32(key.Position.x) || !r.F32(key.Position.y) || !r.F32(key.Position.z) ||
            !Finite({key.Position.x, key.Position.y, key.Position.z}))
            return false;
    }
    clip.Tracks.GetTrack(0)->SetPositionKeys(positions.data(), keys);
    return r.AtEnd();
}

// The key pair about the time and the share of the second.
void FindKeys(const MotionRotationKeyS* keys, DWORD count, std::uint32_t time, DWORD& k, float& share) {
    // A binary search that keeps keys[lo] at or before the time, and needs at least two keys. With
    // keys at 0, 400 and 1000 and a time of 700, mid is 1, lo moves to 1, and the share is 300 /
    // 600 = 0.5. At time 1000 lo is still 1 with a share of 1, so k + 1 stays a valid key.
    DWORD lo = 0, hi = count - 1;
    while (hi - lo > 1) {
        const DWORD mid = (lo + hi) / 2;
        (keys[mid].Time <= time ? lo : hi) = mid;
    }
    k = lo;
    const float span = static_cast<float>(keys[hi].Time - keys[lo].Time);
    share = span > 0 ? std::clamp(static_cast<float>(time - keys[lo].Time) / span, 0.0f, 1.0f) : 0.0f;
}

Quat ToQuat(const CQuaternion& q) { return {q.x, q.y, q.z, q.w}; }

} // namespace

// The flag is cleared before the file is opened, so a file that won't load leaves the model marked
// as not loaded.
bool CGolferModel::Load(const std::string& path) {
    BigFile file;
    m_Loaded = false;
    return file.Load(path) && Load(file);
}

// Reads everything into locals and moves it into the members only when all entries have passed.
// After a failure the earlier members are still there, but m_Loaded is false and Evaluate refuses
// to use them.
bool CGolferModel::Load(const BigFile& file) {
    m_Loaded = false;
    std::vector<SkeletonBone> bones;
    std::unique_ptr<SkinnedMeshC> male, female;
    std::vector<std::uint16_t> maleIndices, femaleIndices;
    std::vector<std::unique_ptr<MotionClip>> motions;
    ByteReader reader(nullptr, 0);
    if (!Entry(file, SkeletonEntry, reader) || !ReadSkeleton(reader, bones))
        return false;
    if (!Entry(file, MaleMeshEntry, reader) || !ReadMesh(reader, male, maleIndices) ||
        !Entry(file, FemaleMeshEntry, reader) || !ReadMesh(reader, female, femaleIndices))
        return false;
    for (int id = 0; id < MotionCount; ++id) {
        auto clip = std::make_unique<MotionClip>();
        if (!Entry(file, (std::string(MotionNames[id]) + ".mot").c_str(), reader) ||
            !ReadMotion(reader, MotionNames[id], *clip))
            return false;
        // Clips are added in id order, so a clip's place in the list is its motion id.
        motions.push_back(std::move(clip));
    }
    m_Bones = std::move(bones);
    m_Male = std::move(male);
    m_Female = std::move(female);
    m_MaleIndices = std::move(maleIndices);
    m_FemaleIndices = std::move(femaleIndices);
    m_Motions = std::move(motions);
    m_Loaded = true;
    return true;
}

// Fills the pose for one moment of a motion by blending the two keys around it. An unknown motion
// or an unloaded model returns false and leaves the pose untouched.
bool CGolferModel::Evaluate(int motion, std::uint32_t milliseconds, Pose& pose) const {
    const MotionClip* clip = Motion(motion);
    if (!m_Loaded || !clip)
        return false;
    // A looping clip of 1000 ms asked for 2500 plays 500, and asked for exactly 1000 starts again
    // at 0. A clip that doesn't loop holds its last key from 1000 on.
    const std::uint32_t time = clip->Loop ? milliseconds % clip->Duration : std::min(milliseconds, clip->Duration);
    for (int b = 0; b < BoneCount; ++b) {
        const MotionJointC* track = clip->Tracks.GetTrack(b);
        DWORD k = 0;
        float share = 0;
        FindKeys(track->GetRotationKeys(), track->GetNumRotationKeys(), time, k, share);
        const MotionRotationKeyS* keys = track->GetRotationKeys();
        pose.Local[static_cast<std::size_t>(b)] = Slerp(ToQuat(keys[k].Rotation), ToQuat(keys[k + 1].Rotation), share);
        // Only the root moves freely. The other joints get their places from the bone offsets in
        // PoseJoints.
        if (b == 0) {
            const MotionPositionKeyS* at = track->GetPositionKeys();
            const CVector3& p0 = at[k].Position;
            const CVector3& p1 = at[k + 1].Position;
            pose.Root = Lerp({p0.x, p0.y, p0.z}, {p1.x, p1.y, p1.z}, share);
        }
    }
    pose.ClubLength = clip->ClubLength;
    return true;
}

// Walks the bones once, which works because ReadSkeleton lets a parent come only before its
// children. Entries past the skeleton's size are left unset, so the model should be loaded.
void PoseJoints(const CGolferModel& model, const Pose& pose, V3 joints[BoneCount], M3 world[BoneCount]) {
    const std::vector<SkeletonBone>& bones = model.Skeleton();
    for (int b = 0; b < BoneCount && static_cast<std::size_t>(b) < bones.size(); ++b) {
        const int parent = bones[static_cast<std::size_t>(b)].Parent;
        const M3 local = ToMatrix(pose.Local[static_cast<std::size_t>(b)]);
        if (parent < 0) {
            world[b] = local;
            // The root's place comes from the motion, and its rest offset isn't added.
            joints[b] = pose.Root;
        } else {
            // Vectors are rows, so the bone's own turn comes first and the parent's after it. The
            // offset is turned by the parent alone: a bone's own rotation never moves its own
            // joint, only what hangs from it.
            world[b] = Mul(local, world[parent]);
            joints[b] = joints[parent] + Apply(bones[static_cast<std::size_t>(b)].Offset, world[parent]);
        }
    }
}

V3 ClubHead(const CGolferModel& model, const Pose& pose) {
    V3 joints[BoneCount];
    M3 world[BoneCount];
    PoseJoints(model, pose, joints, world);
    // The club hangs along its bone's negative y, so the head lies ClubLength below the joint in
    // the club's own space.
    return joints[Club] + Apply({0, -pose.ClubLength, 0}, world[Club]);
}

// The file is tried once per run, and threads that arrive meanwhile wait for the result. A missing
// folder or a failed load isn't tried again, so later calls go on returning null.
const CGolferModel* GetGolferModel() {
    static std::once_flag once;
    static CGolferModel model;
    std::call_once(once, [] {
        const std::string folder = GetArtFolder();
        if (!folder.empty())
            model.Load((std::filesystem::path(folder) / ModelFileName).string());
    });
    return model.IsLoaded() ? &model : nullptr;
}

// Sets sex, height and colours; the remaining fields keep the defaults of Look.
Look DefaultLook(bool male) {
    Look look;
    look.Male = male;
    look.Height = male ? 1.0f : 0.94f;
    look.Colours[PartSkin] = RGB(0xE0, 0xB0, 0x8A);
    look.Colours[PartHair] = male ? RGB(0x4A, 0x30, 0x1C) : RGB(0x8A, 0x5A, 0x28);
    look.Colours[PartCap] = male ? RGB(0xF2, 0xF2, 0xF2) : RGB(0xE8, 0x4A, 0x7A);
    look.Colours[PartShirt] = male ? RGB(0x2A, 0x5C, 0xC8) : RGB(0xF0, 0xE0, 0x40);
    look.Colours[PartTrousers] = male ? RGB(0x3C, 0x3C, 0x48) : RGB(0xF4, 0xF4, 0xF0);
    look.Colours[PartShoes] = RGB(0xFA, 0xFA, 0xFA);
    look.Colours[PartShaft] = RGB(0xB8, 0xB8, 0xC0);
    look.Colours[PartClubHead] = RGB(0x30, 0x30, 0x34);
    look.Colours[PartGlove] = RGB(0xF6, 0xF6, 0xF6);
    look.Colours[PartEyes] = RGB(0x20, 0x18, 0x14);
    look.Colours[PartAccessory] = RGB(0x30, 0x30, 0x34);
    return look;
}

namespace {

// ModelToWorld of one golfer's place and look, what every point shares worked out once.
struct CModelPlace {
    // A height or build that isn't finite counts as 1, and the others are clamped, so a bad look
    // can't collapse or blow up the body. Hand is -1 for a left-hander and mirrors the model in x.
    CModelPlace(const APosition& at, float heading, const Look& look)
        : At(at), Height(std::isfinite(look.Height) ? std::clamp(look.Height, 0.7f, 1.3f) : 1.0f),
          Build(std::isfinite(look.Build) ? std::clamp(look.Build, 0.7f, 1.4f) : 1.0f),
          Hand(look.LeftHanded ? -1.0f : 1.0f), S(std::sin(heading)), C(std::cos(heading)) {}
    V3 ToWorld(V3 p) const {
        // Build widens x only, while height scales all three axes. With height 1 and build 1.2, a
        // left-hander's x of 10 becomes -12.
        p = V3{p.x * Height * Build * Hand, p.y * Height, p.z * Height};
        // Model x toward the back of the aim, model z (where the golfer faces) to the aim's right.
        return {At.x - S * p.x + C * p.z, At.y + p.y, At.z - C * p.x - S * p.z};
    }
    APosition At;
    float Height, Build, Hand, S, C;
};

} // namespace

// For single points. It works out the sine and cosine on each call, so code with many points
// should keep one CModelPlace, as BuildBodyTriangles does.
V3 ModelToWorld(V3 p, const APosition& at, float heading, const Look& look) {
    return CModelPlace(at, heading, look).ToWorld(p);
}

// Appends the posed, coloured triangles to the list without clearing it. It adds nothing when the
// mesh is missing, the skeleton is incomplete, or the place or heading isn't finite.
void BuildBodyTriangles(const CGolferModel& model, const Look& look, const Pose& pose, const APosition& at,
                        float heading, bool drawClub, std::vector<BodyTriangle>& out) {
    SkinnedMeshC* mesh = model.Mesh(look.Male);
    CSkinMesh* sub = mesh ? mesh->GetSubmesh(0) : nullptr;
    const std::vector<SkeletonBone>& bones = model.Skeleton();
    if (!sub || bones.size() != BoneCount || !std::isfinite(heading) || !std::isfinite(at.x) || !std::isfinite(at.y) ||
        !std::isfinite(at.z))
        return;
    // The bones in model space, then the matrices from rest to pose.
    M3 world[BoneCount];
    V3 joint[BoneCount], rest[BoneCount];
    CMatrix4 skin[BoneCount];
    for (int b = 0; b < BoneCount; ++b) {
        const int parent = bones[static_cast<std::size_t>(b)].Parent;
        const M3 local = ToMatrix(pose.Local[static_cast<std::size_t>(b)]);
        const V3 offset = bones[static_cast<std::size_t>(b)].Offset;
        if (parent < 0) {
            world[b] = local;
            joint[b] = pose.Root;
            // At rest no bone is turned, so a rest joint is simply the sum of the offsets down
            // from the root.
            rest[b] = offset;
        } else {
            world[b] = Mul(local, world[parent]);
            joint[b] = joint[parent] + Apply(offset, world[parent]);
            rest[b] = rest[parent] + offset;
        }
        // The club is scaled on a copy, so world keeps pure rotations for any bone further down
        // the chain. A ClubLength of 50 gives 50 / 40 = 1.25.
        M3 m = world[b];
        if (b == Club) {
            const float scale = std::clamp(pose.ClubLength / RestClubLength, 0.5f, 1.5f);
            for (V3& row : m.r)
                row = row * scale;
        }
        // Chosen so that the rest joint lands exactly on the posed joint. It must use the matrix
        // after scaling, or a longer club would slide out of the hands instead of growing from its
        // joint. With no turn, a rest joint at height 10 and a posed one at 12 give a shift of 2.
        const V3 t = joint[b] - Apply(rest[b], m);
        skin[b] = CMatrix4(m.r[0].x, m.r[0].y, m.r[0].z, 0, m.r[1].x, m.r[1].y, m.r[1].z, 0, m.r[2].x, m.r[2].y,
                           m.r[2].z, 0, t.x, t.y, t.z, 1);
    }
    // The skinned points are kept in the submesh, which golfers of the same sex share, so they
    // have to be used before the mesh is skinned for the next one.
    sub->UpdateSkinnedMesh(skin, false);
    const CVector3* skinned = sub->GetDirtyPoints();
    const SkinPoint* points = sub->GetPoints();
    const std::vector<std::uint16_t>& indices = model.Indices(look.Male);
    const V3 light = Unit({0.35f, 0.85f, -0.4f});
    out.reserve(out.size() + indices.size() / 3);
    // Each point in the world once, however many faces share it.
    const CModelPlace place(at, heading, look);
    static thread_local std::vector<V3> placed;              // by point, kept for its room
    static thread_local std::vector<std::uint32_t> placedIn; // the call that placed it
    static thread_local std::uint32_t call = 0;
    // Raising the call number makes all earlier stamps stale without clearing the array. Zero
    // means never placed, so when the counter wraps round to it the stamps are wiped and counting
    // starts at 1.
    if (++call == 0) {
        std::fill(placedIn.begin(), placedIn.end(), 0u);
        call = 1;
    }
    // The returned reference points into a vector that may grow on the next call, so the caller
    // copies the point at once.
    auto worldOf = [&](std::uint16_t index) -> const V3& {
        if (index >= placed.size()) {
            placed.resize(index + 1u);
            placedIn.resize(index + 1u, 0u);
        }
        if (placedIn[index] != call) {
            const CVector3& p = skinned[index];
            placed[index] = place.ToWorld({p.x, p.y, p.z});
            placedIn[index] = call;
        }
        return placed[index];
    };
    for (std::size_t f = 0; f + 2 < indices.size(); f += 3) {
        // The first corner decides the part, piece and club test for the whole face.
        const int part = static_cast<int>(points[indices[f]].tu);
        if (!drawClub && (part == PartShaft || part == PartClubHead || points[indices[f]].Bones[0] == Club))
            continue;
        // The worn items' pieces, and the skin they cover.
        if (!PieceShown(static_cast<int>(std::lround(points[indices[f]].tv)), look.Pieces))
            continue;
        BodyTriangle tri;
        for (int i = 0; i < 3; ++i) {
            const std::uint16_t index = indices[f + static_cast<std::size_t>(i)];
            tri.P[i] = worldOf(index);
            tri.Vertex[i] = index;
        }
        const V3 n = Unit(Cross(tri.P[1] - tri.P[0], tri.P[2] - tri.P[0]));
        // The absolute value lights both sides of a face alike, so winding and mirroring don't
        // change the shade. A dot product of -0.8 gives 0.5 + 0.44 = 0.94.
        const float shade = std::clamp(0.5f + 0.55f * std::fabs(Dot(n, light)), 0.0f, 1.05f);
        const std::uint32_t colour = look.Colours[part >= 0 && part < PartCount ? part : PartShirt];
        auto channel = [&](int shift) {
            // The clamp keeps a bright channel from spilling into its neighbour: 250 at a shade of
            // 1.05 would be 262, and stays at 255.
            return static_cast<std::uint32_t>(std::clamp(static_cast<float>((colour >> shift) & 0xFF) * shade, 0.0f, 255.0f));
        };
        tri.Colour = channel(0) | (channel(8) << 8) | (channel(16) << 16);
        // Mirroring in x turns the winding round, and swapping two corners turns it back. The
        // vertex numbers are swapped too, so each still belongs to its point.
        if (look.LeftHanded) {
            std::swap(tri.P[1], tri.P[2]);
            std::swap(tri.Vertex[1], tri.Vertex[2]);
        }
        out.push_back(tri);
    }
}

} // namespace engine::golfer
