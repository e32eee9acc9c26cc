// Bone trees and motion clips: search order, insertion order, matrix reset, the track limit,
// and walks over trees far deeper and wider than the call stack would allow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/BoneJoint.h"
#include "interfaces/Motion.h"

namespace {

BoneJointC* Joint(const char* name) {
    auto* joint = new BoneJointC;
    joint->SetName(name);
    return joint;
}

// The names of the first child's sibling chain, in order.
std::vector<std::string> ChildNames(const BoneJointC& node) {
    std::vector<std::string> names;
    for (const BoneJointC* child = node.GetChild(); child; child = child->GetSibling())
        names.push_back(child->GetName() ? child->GetName() : "");
    return names;
}

CMatrix4 Translation(float x, float y, float z) {
    CMatrix4 m;
    m.CopyTransFromVec3(CVector3(x, y, z));
    return m;
}

} // namespace

TEST(BoneJoint, AddJointPutsLaterJointsSecond) {
    BoneJointC root;
    root.AddJoint(Joint("A"));
    root.AddJoint(Joint("B"));
    root.AddJoint(Joint("C"));
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"A", "C", "B"}));

    root.AddJoint(nullptr);
    root.AddJoint(&root); // a node never becomes its own child
    EXPECT_EQ(ChildNames(root).size(), 3u);
}

TEST(BoneJoint, FindFrameSearchesChildrenBeforeSiblings) {
    // root (unnamed)
    //   pelvis -> spine -> "hand" (deep in the first child's subtree)
    //   "hand" (a later sibling of pelvis)
    BoneJointC root;
    BoneJointC* pelvis = Joint("pelvis");
    BoneJointC* spine = Joint("spine");
    BoneJointC* deepHand = Joint("hand");
    spine->AddJoint(deepHand);
    pelvis->AddJoint(spine);
    root.AddJoint(pelvis);
    BoneJointC* siblingHand = Joint("hand");
    root.AddJoint(siblingHand);

    EXPECT_EQ(root.FindFrame("pelvis"), pelvis); // found below an unnamed root
    EXPECT_EQ(root.FindFrame("hand"), deepHand);
    EXPECT_EQ(root.FindFrame("Hand"), nullptr); // case matters
    EXPECT_EQ(root.FindFrame("hand2"), nullptr);
    EXPECT_EQ(root.FindFrame(nullptr), nullptr);
    // A search that starts at a child also covers that child's later siblings.
    EXPECT_EQ(spine->FindFrame("spine"), spine);
    EXPECT_EQ(pelvis->FindFrame("hand"), deepHand);
}

TEST(BoneJoint, ResetMatrixCoversSubtreeAndSiblings) {
    BoneJointC root;
    BoneJointC* child = Joint("child");
    BoneJointC* sibling = Joint("sibling");
    BoneJointC* grandchild = Joint("grandchild");
    child->AddJoint(grandchild);
    root.AddJoint(child);
    root.AddJoint(sibling);

    float step = 1.0f;
    for (BoneJointC* node : {&root, child, sibling, grandchild}) {
        node->GetReferenceTransform() = Translation(step, 0, 0);
        node->GetTransform() = Translation(0, 99, 0);
        node->GetCombinedTransform() = Translation(0, 0, 99);
        step += 1.0f;
    }
    root.ResetMatrix();
    step = 1.0f;
    for (BoneJointC* node : {&root, child, sibling, grandchild}) {
        EXPECT_EQ(node->GetTransform()._41, step) << node->GetName();
        EXPECT_EQ(node->GetTransform()._42, 0.0f);
        EXPECT_TRUE(node->GetCombinedTransform().IsIdentity()) << node->GetName();
        step += 1.0f;
    }
}

TEST(BoneJoint, HugeChainsAreWalkedAndFreedWithoutRecursion) {
    constexpr int Length = 300000;
    BoneJointC root;
    // A chain of children, each with one sibling, then a long sibling chain at the bottom.
    BoneJointC* node = &root;
    for (int i = 0; i < Length; ++i) {
        BoneJointC* child = new BoneJointC;
        node->AddJoint(child);
        node->AddJoint(new BoneJointC);
        node = child;
    }
    BoneJointC* last = nullptr;
    for (int i = 0; i < Length; ++i) {
        last = new BoneJointC;
        node->AddJoint(last);
    }
    last->SetName("needle");
    EXPECT_EQ(root.FindFrame("needle"), last);
    root.ResetMatrix();
    // The root's destructor frees all 900,000 nodes (checked by the leak sanitizer).
}

TEST(MotionClip, TrackLimitIsEnforced) {
    MotionC clip;
    for (int i = 0; i < MotionC::MaxTracks; ++i)
        ASSERT_TRUE(clip.AddAnimationFrame(new MotionJointC)) << i;
    EXPECT_EQ(clip.GetTrackCount(), MotionC::MaxTracks);

    MotionJointC* extra = new MotionJointC;
    EXPECT_FALSE(clip.AddAnimationFrame(extra));
    EXPECT_EQ(clip.GetTrackCount(), MotionC::MaxTracks);
    delete extra; // refused: still the caller's
    EXPECT_FALSE(clip.AddAnimationFrame(nullptr));
}

TEST(MotionClip, RootTranslationReadsTrackZeroKeys) {
    MotionC clip;
    EXPECT_EQ(clip.GetRootTranslation(0).x, 0.0f); // no tracks yet

    auto* root = new MotionJointC;
    const MotionPositionKeyS keys[] = {{0, CVector3(1, 2, 3)}, {10, CVector3(4, 5, 6)}};
    root->SetPositionKeys(keys, 2);
    auto* other = new MotionJointC;
    const MotionPositionKeyS otherKeys[] = {{0, CVector3(7, 7, 7)}};
    other->SetPositionKeys(otherKeys, 1);
    ASSERT_TRUE(clip.AddAnimationFrame(root));
    ASSERT_TRUE(clip.AddAnimationFrame(other));

    const CVector3& second = clip.GetRootTranslation(1);
    EXPECT_EQ(second.x, 4.0f);
    EXPECT_EQ(second.y, 5.0f);
    EXPECT_EQ(second.z, 6.0f);
    // Keys outside track 0 read as zero, not as another track's or past the array.
    for (int key : {-1, 2, 1000}) {
        const CVector3& none = clip.GetRootTranslation(key);
        EXPECT_EQ(none.x, 0.0f);
        EXPECT_EQ(none.y, 0.0f);
        EXPECT_EQ(none.z, 0.0f);
    }
}

TEST(MotionClip, FindFrameSearchesTheClipTree) {
    MotionC clip;
    ASSERT_NE(clip.GetRoot(), nullptr);
    BoneJointC* knee = Joint("knee");
    clip.GetRoot()->AddJoint(knee);
    EXPECT_EQ(clip.FindFrame("knee"), knee);
    EXPECT_EQ(clip.FindFrame("elbow"), nullptr);
}

TEST(MotionClip, SkeletonOffsetsStayInsideTheClip) {
    CHGMotion motion;
    EXPECT_FALSE(motion.IsLoaded());
    auto* clip = new TSkeletonAnimation;
    clip->BoneCount = 2;
    clip->FrameCount = 2;
    clip->Offsets = {CVector3(1, 0, 0), CVector3(2, 0, 0), CVector3(3, 0, 0), CVector3(4, 0, 0)};
    motion.SetSKA(clip, 30.0f);
    EXPECT_TRUE(motion.IsLoaded());
    EXPECT_EQ(motion.FrameCount(), 2);
    EXPECT_EQ(motion.GetRootTranslation(nullptr, 1).x, 3.0f);
    EXPECT_EQ(motion.GetOffset(nullptr, 1, 1).x, 4.0f);
    EXPECT_EQ(motion.GetOffset(nullptr, 2, 0).x, 0.0f);
    EXPECT_EQ(motion.GetOffset(nullptr, 0, 2).x, 0.0f);
    EXPECT_EQ(motion.GetOffset(nullptr, -1, 0).x, 0.0f);
}
