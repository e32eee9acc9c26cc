#pragma once
// The engine's golfer motions: the keys of one bone (MotionJointC), a clip of tracks over a
// bone tree (MotionC), the frame record, the loaded-clip wrapper CHGMotion and the blend
// states of a slerped motion.
#include <cstdint>
#include <vector>

#include "interfaces/BoneJoint.h"

#pragma pack(push, 1)
// A position key: the key's time and the bone's offset at that time.
struct MotionPositionKeyS {
    DWORD Time;
    CVector3 Position;
};
static_assert(sizeof(MotionPositionKeyS) == 16);

// A rotation key: the key's time and the bone's rotation at that time.
struct MotionRotationKeyS {
    DWORD Time;
    CQuaternion Rotation;
};
static_assert(sizeof(MotionRotationKeyS) == 20);

// One frame of an animation as the engine stores it.
struct AnimFrameS {
    AnimFrameS() {}
    ~AnimFrameS() {}
    short Frame;
    float Values[4];
};
static_assert(sizeof(AnimFrameS) == 18);
#pragma pack(pop)

class MotionJointC {
public:
    MotionJointC() = default;
    ~MotionJointC() {
        delete[] m_PositionKeys;
        delete[] m_RotationKeys;
    }
    // The keys are owned: a copy would free them twice.
    MotionJointC(const MotionJointC&) = delete;
    MotionJointC& operator=(const MotionJointC&) = delete;

    // Keeps copies of the keys (the old ones are freed).
    void SetPositionKeys(const MotionPositionKeyS* keys, DWORD count) {
        delete[] m_PositionKeys;
        m_PositionKeys = nullptr;
        m_NumPositionKeys = 0;
        if (keys && count) {
            m_PositionKeys = new MotionPositionKeyS[count];
            for (DWORD i = 0; i < count; ++i)
                m_PositionKeys[i] = keys[i];
            m_NumPositionKeys = count;
        }
    }
    void SetRotationKeys(const MotionRotationKeyS* keys, DWORD count) {
        delete[] m_RotationKeys;
        m_RotationKeys = nullptr;
        m_NumRotationKeys = 0;
        if (keys && count) {
            m_RotationKeys = new MotionRotationKeyS[count];
            for (DWORD i = 0; i < count; ++i)
                m_RotationKeys[i] = keys[i];
            m_NumRotationKeys = count;
        }
    }
    DWORD GetNumPositionKeys() const { return m_NumPositionKeys; }
    MotionPositionKeyS* GetPositionKeys() const { return m_PositionKeys; }
    DWORD GetNumRotationKeys() const { return m_NumRotationKeys; }
    MotionRotationKeyS* GetRotationKeys() const { return m_RotationKeys; }

private:
    DWORD m_NumPositionKeys = 0;
    MotionPositionKeyS* m_PositionKeys = nullptr;
    MotionRotationKeyS* m_RotationKeys = nullptr;
    DWORD m_NumRotationKeys = 0;
    BYTE m_Enabled = 1;
    DWORD m_Bone = 0;
};

class MotionC {
public:
    static constexpr int MaxTracks = 1000;

    // A new (owned) root joint and an empty building list.
    MotionC() : m_Tracks(nullptr), m_Root(new BoneJointC), m_Count(0), m_OwnsRoot(true),
                m_BuildingList(new MotionJointC*[MaxTracks]()) {}
    ~MotionC() {
        if (m_OwnsRoot)
            delete m_Root;
        // Tracks not yet moved to the tracks array still sit in the building list.
        MotionJointC** tracks = m_Tracks ? m_Tracks : m_BuildingList;
        for (int i = 0; i < m_Count; ++i)
            delete tracks[i];
        delete[] m_Tracks;
        delete[] m_BuildingList;
    }
    // A clip owns its tree and tracks: a copy would free them twice.
    MotionC(const MotionC&) = delete;
    MotionC& operator=(const MotionC&) = delete;

    // Appends a track (the clip owns it from then on); false, and the caller keeps the track,
    // when the clip already holds MaxTracks tracks or the track is null.
    bool AddAnimationFrame(MotionJointC* track) {
        if (!track || m_Count >= MaxTracks || m_Tracks)
            return false;
        m_BuildingList[m_Count++] = track;
        return true;
    }
    BoneJointC* FindFrame(const char* name) { return m_Root ? m_Root->FindFrame(name) : nullptr; }
    // The offset of position key number key of the root track (track 0); a zero vector when
    // the clip has no such key.
    CVector3& GetRootTranslation(int key) {
        MotionJointC* root = GetTrack(0);
        if (root && key >= 0 && static_cast<DWORD>(key) < root->GetNumPositionKeys())
            return root->GetPositionKeys()[key].Position;
        static CVector3 none;
        none = CVector3(0.0f, 0.0f, 0.0f);
        return none;
    }

    BoneJointC* GetRoot() const { return m_Root; }
    int GetTrackCount() const { return m_Count; }
    MotionJointC* GetTrack(int i) const {
        if (i < 0 || i >= m_Count)
            return nullptr;
        return m_Tracks ? m_Tracks[i] : m_BuildingList[i];
    }

private:
    MotionJointC** m_Tracks;
    BoneJointC* m_Root;
    int m_Count;
    bool m_OwnsRoot;
    MotionJointC** m_BuildingList;
};

// A loaded skeletal clip: the offset of each bone at each frame.
struct TSkeletonAnimation {
    int BoneCount = 0;
    int FrameCount = 0;
    std::vector<CVector3> Offsets; // FrameCount x BoneCount, frame by frame
};
struct TSkeleton;

class CHGMotion {
public:
    CHGMotion() = default;
    virtual ~CHGMotion();
    // The clip is owned: a copy would free it twice.
    CHGMotion(const CHGMotion&) = delete;
    CHGMotion& operator=(const CHGMotion&) = delete;

    TSkeletonAnimation* GetSKA() const { return m_SKA; }
    bool IsLoaded() const { return m_SKA != nullptr; }
    int FrameCount() const { return m_FrameCount; }
    float FrameRate() const { return m_FrameRate; }
    // The root bone's offset at the frame.
    CVector3 GetRootTranslation(TSkeleton* skeleton, int frame) { return GetOffset(skeleton, frame, 0); }

    // Library side: the bone's offset at the frame, zero outside the clip.
    CVector3 GetOffset(TSkeleton* skeleton, int frame, int bone);
    // Library side: takes the clip (the old one is freed); the frame count and rate follow it.
    void SetSKA(TSkeletonAnimation* clip, float frameRate);

private:
    TSkeletonAnimation* m_SKA = nullptr;
    DWORD m_Word = 0;
    std::int16_t m_FrameCount = 0;
    float m_FrameRate = 0.0f;
    WORD m_Word2 = 0;
};

// One bone's blended state.
struct TBoneState {
    CQuaternion Rotation;
    CVector3 Translation;
    float Weight;
};
static_assert(sizeof(TBoneState) == 32);

class TSKABlendState {
public:
    TSKABlendState() = default;
    TSKABlendState(const TSKABlendState&) = default;
    TSKABlendState& operator=(const TSKABlendState&) = default;
    virtual ~TSKABlendState() = default;
    virtual int Evaluate() = 0;
    virtual void Apply() = 0;
    virtual void Reset() {}
};

class TSkeletonState : public TSKABlendState {
public:
    static constexpr int MaxBones = 170;

    TSkeletonState() : m_Blends{}, m_Bones{} {}
    TSkeletonState(const TSkeletonState&) = default;
    TSkeletonState& operator=(const TSkeletonState&) = default;
    ~TSkeletonState() override = default;
    int Evaluate() override { return 0; }
    void Apply() override {}
    void Reset() override {}

    TBoneState* GetBones() { return m_Bones; }

private:
    DWORD m_Blends[5][6];
    TBoneState m_Bones[MaxBones];
};

class SlerpMotionC {
public:
    int GetBoneCount() const { return m_BoneCount; }
    TBoneState* GetBones() { return m_State.GetBones(); }

private:
    int m_BoneCount = 0;
    TSkeletonState m_State;
    DWORD m_Word1 = 0;
    DWORD m_Word2 = 0;
};
