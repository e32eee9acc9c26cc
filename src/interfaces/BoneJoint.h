#pragma once
// The engine's golfer bones: the plain bone records and the bone-joint tree of a motion clip.
// A tree node owns its first child and its next sibling; the tree is walked with an explicit
// stack, so long chains of siblings or deep skeletons cannot exhaust the call stack.
#include "interfaces/Matrix.h"

#pragma pack(push, 1)
// One bone of an animation as the engine stores it.
struct CAnimBone {
    short Bone;
    short Parent;
    BYTE Flags;
    DWORD FirstKey;
    WORD KeyCount;
};
static_assert(sizeof(CAnimBone) == 11);

// One bone of a skeleton: its offset from the parent, its rest rotation and its parent.
struct CSkeltonBone {
    float Offset[3];
    float Rotation[4];
    int Parent;
};
static_assert(sizeof(CSkeltonBone) == 32);
#pragma pack(pop)

// A skeleton's bones; its flag word holds the sex.
class CSkelBones {
public:
    static constexpr DWORD MaleFlag = 0x10000;

    bool IsMale() const { return (m_Flags & MaleFlag) != 0; }
    DWORD GetFlags() const { return m_Flags; }
    void SetFlags(DWORD flags) { m_Flags = flags; }

private:
    DWORD m_Flags = 0;
};

class BoneJointC {
public:
    // Name, sibling and child null; all four matrices identity.
    BoneJointC() : m_Name(nullptr), m_Sibling(nullptr), m_Child(nullptr) {}
    // Destroys the whole subtree below the node and its sibling chain.
    ~BoneJointC();
    // A node owns its links: a copy would free them twice.
    BoneJointC(const BoneJointC&) = delete;
    BoneJointC& operator=(const BoneJointC&) = delete;

    const char* GetName() const { return m_Name; }
    // Keeps a copy of the name (null clears it).
    void SetName(const char* name);

    CMatrix4& GetTransform() { return m_Transform; }
    CMatrix4& GetCombinedTransform() { return m_CombinedTransform; }
    CMatrix4& GetReferenceTransform() { return m_ReferenceTransform; }
    CMatrix4& GetMatrix() { return m_Matrix; }
    BoneJointC* GetSibling() const { return m_Sibling; }
    BoneJointC* GetChild() const { return m_Child; }

    // The joint becomes the first child when the node has none; otherwise it goes in second
    // place, after the first child. The node takes ownership; null or the node itself is
    // ignored.
    void AddJoint(BoneJointC* joint) {
        if (!joint || joint == this)
            return;
        if (!m_Child) {
            m_Child = joint;
            return;
        }
        joint->m_Sibling = m_Child->m_Sibling;
        m_Child->m_Sibling = joint;
    }

    // The first node of that name (exact, case-sensitive) in depth-first order, children
    // before siblings, starting with the node itself; null when none matches.
    BoneJointC* FindFrame(const char* name);
    // Transform := reference transform and combined transform := identity, for the node, its
    // subtree and its sibling chain.
    void ResetMatrix();

private:
    char* m_Name;
    CMatrix4 m_Transform;
    CMatrix4 m_CombinedTransform;
    CMatrix4 m_ReferenceTransform;
    CMatrix4 m_Matrix;
    BoneJointC* m_Sibling;
    BoneJointC* m_Child;
};
