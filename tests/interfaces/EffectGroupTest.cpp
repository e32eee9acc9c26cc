// Effect groups: which effect is selected, what the selected one receives, and that nothing
// is called through an empty selection.
#include <gtest/gtest.h>

#include "interfaces/EffectGroup.h"

namespace {

// Gives both effects the same parameters and techniques, so only the name tells them apart and a
// value that lands in the wrong effect shows up in that effect's own record.
CMemoryEffectDesc Desc(const char* name) {
    CMemoryEffectDesc desc;
    desc.Name = name;
    // Each entry is a name, a semantic and an element count. The count of 4 makes elements 0 to 3
    // of "Bones" addressable, while 0 marks a parameter that is not an array.
    desc.Parameters = {{"World", "WORLD", 0}, {"Bones", "", 4}, {"Tint", "", 0}, {"Sampler", "", 0}};
    // The last value says whether the technique validates: "Fast" must be refused and skipped,
    // "Full" accepted.
    desc.Techniques = {{"Fast", {"P0"}, false}, {"Full", {"P0", "P1"}, true}};
    return desc;
}

// The group has three entries, numbered in the order they are added: 0 is the skin effect, 1 the
// fabric effect and 2 a null entry. The tests select by these numbers, so a new entry belongs at
// the end.
class EffectGroupFixture : public testing::Test {
protected:
    void SetUp() override {
        m_Skin = CMemoryEffect::Create(Desc("skin"));
        m_Fabric = CMemoryEffect::Create(Desc("fabric"));
        m_Group.AddEffect(m_Skin, "skin", "vs20");
        m_Group.AddEffect(m_Fabric, "fabric", "vs20");
        // The null entry keeps its number, which gives the tests a selection that lies inside the
        // group and still has no effect behind it.
        m_Group.AddEffect(nullptr, "missing");
    }
    // Gives back the references that came from Create. The group is a member, so it is destroyed
    // only after this body has run.
    void TearDown() override {
        m_Skin->Release();
        m_Fabric->Release();
    }

    CMemoryEffect* m_Skin = nullptr;
    CMemoryEffect* m_Fabric = nullptr;
    EffectGroup m_Group;
};

} // namespace

// A lookup compares the names slot by slot: "fabric" without "vs20" is no match, and neither are
// the same two names in swapped order. A failed lookup yields -1.
TEST_F(EffectGroupFixture, EffectsAreSelectedByTheirNames) {
    EXPECT_EQ(m_Group.GetEffectNumber("fabric", "vs20", nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(m_Group.GetEffectNumber("fabric", nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(m_Group.GetEffectNumber("vs20", "fabric", nullptr, nullptr, nullptr, nullptr), -1);

    m_Group.SelectEffect("fabric", "vs20", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(m_Group.SetFloat("Tint", 0.5f), S_OK);
    // An effect records the raw bytes it was given, so one float shows as four bytes, and a
    // parameter that was never set shows as empty.
    EXPECT_EQ(m_Fabric->GetRecordedValue("Tint").size(), sizeof(float));
    EXPECT_TRUE(m_Skin->GetRecordedValue("Tint").empty());

    m_Group.SelectEffect(0);
    // Starts at a value the effect cannot hold here, so reading 0.0 proves that the getter wrote
    // the result.
    float tint = -1.0f;
    EXPECT_EQ(m_Group.GetFloat("Tint", &tint), S_OK);
    EXPECT_EQ(tint, 0.0f); // the skin effect never had it set
}

TEST_F(EffectGroupFixture, SelectedEffectComesWithAReference) {
    m_Group.SelectEffect(0);
    // Counted after the selection, so the later comparisons measure GetSelectedEffect alone.
    const ULONG before = m_Skin->GetRefCount();
    {
        // The returned pointer owns one reference and drops it at the end of this block; the count
        // must then be back where it was.
        boost::intrusive_ptr<ID3DXBaseEffect> selected = m_Group.GetSelectedEffect();
        EXPECT_EQ(selected.get(), m_Skin);
        EXPECT_EQ(m_Skin->GetRefCount(), before + 1);
    }
    EXPECT_EQ(m_Skin->GetRefCount(), before);

    m_Group.SelectEffect(2); // a null entry
    EXPECT_EQ(m_Group.GetSelectedEffect().get(), nullptr);
    // A number outside the group is not kept: the selection falls back to -1, the value that means
    // nothing is selected.
    m_Group.SelectEffect(7); // outside the group
    EXPECT_EQ(m_Group.GetSelectedEffect().get(), nullptr);
    EXPECT_EQ(m_Group.GetSelectedEffectNumber(), -1);
}

// Runs every forwarder twice, once with no selection (-1) and once with the null entry (2). Both
// must give the same failure, so callers need no check of their own before forwarding.
TEST_F(EffectGroupFixture, ForwardersFailWithoutASelectedEffect) {
    for (int selection : {-1, 2}) {
        m_Group.SelectEffect(selection);
        BOOL b = FALSE;
        INT i = 0;
        float f = 0.0f;
        CVector4 v;
        CMatrix4 m;
        // The pointer-array calls take a list of matrix addresses. Both lists point at a real
        // matrix, so the missing effect is the only reason left for a failure.
        const CMatrix4* mp[1] = {&m};
        CMatrix4* mo[1] = {&m};
        const char* s = nullptr;
        D3DXHANDLE h = nullptr;
        EXPECT_EQ(m_Group.SetBool("Tint", TRUE), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetBool("Tint", &b), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetBoolArray("Tint", &b, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetBoolArray("Tint", &b, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetInt("Tint", 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetInt("Tint", &i), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetIntArray("Tint", &i, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetIntArray("Tint", &i, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetFloat("Tint", 1.0f), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetFloat("Tint", &f), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetFloatArray("Tint", &f, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetFloatArray("Tint", &f, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetVector("Tint", &v), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetVector("Tint", &v), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetVectorArray("Tint", &v, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetVectorArray("Tint", &v, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetMatrix("World", &m), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetMatrix("World", &m), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetMatrixArray("World", &m, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetMatrixArray("World", &m, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetMatrixPointerArray("World", mp, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetMatrixPointerArray("World", mo, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetMatrixTranspose("World", &m), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetMatrixTranspose("World", &m), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetMatrixTransposeArray("World", &m, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetMatrixTransposeArray("World", &m, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetMatrixTransposePointerArray("World", mp, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetMatrixTransposePointerArray("World", mo, 1), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetString("Tint", "x"), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.GetString("Tint", &s), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetRawValue("Tint", &f, 0, 4), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetTexture("Sampler", nullptr), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.SetTechnique("Full"), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.ValidateTechnique("Full"), D3DERR_INVALIDCALL);
        EXPECT_EQ(m_Group.FindNextValidTechnique(nullptr, &h), D3DERR_INVALIDCALL);
        // From here on the calls have no HRESULT to return. A missing effect reads as FALSE or a
        // null handle, just like a parameter or technique that was not found.
        EXPECT_EQ(m_Group.IsParameterUsed("Tint", "Full"), FALSE);
        EXPECT_EQ(m_Group.GetParameter(nullptr, 0), nullptr);
        EXPECT_EQ(m_Group.GetParameterByName(nullptr, "Tint"), nullptr);
        EXPECT_EQ(m_Group.GetParameterBySemantic(nullptr, "WORLD"), nullptr);
        EXPECT_EQ(m_Group.GetParameterElement("Bones", 0), nullptr);
        EXPECT_EQ(m_Group.GetTechnique(0), nullptr);
        EXPECT_EQ(m_Group.GetTechniqueByName("Full"), nullptr);
        EXPECT_EQ(m_Group.GetPass("Full", 0), nullptr);
        EXPECT_EQ(m_Group.GetPassByName("Full", "P0"), nullptr);
        EXPECT_EQ(m_Group.GetFunction(0), nullptr);
        EXPECT_EQ(m_Group.GetFunctionByName("main"), nullptr);
        EXPECT_EQ(m_Group.GetAnnotation("Tint", 0), nullptr);
        EXPECT_EQ(m_Group.GetAnnotationByName("Tint", "UIName"), nullptr);
        EXPECT_EQ(m_Group.GetCurrentTechnique(), nullptr);
    }
    // The failures must come from the group itself: neither real effect may have been called as a
    // substitute.
    EXPECT_TRUE(m_Skin->GetCalls().empty());
    EXPECT_TRUE(m_Fabric->GetCalls().empty());
}

TEST_F(EffectGroupFixture, ValuesAndTechniquesReachTheSelectedEffect) {
    m_Group.SelectEffect(0);
    CMatrix4 world;
    // The translation goes into the fourth row, _41 to _43. Set through the transposing call, the
    // 1 is stored at _14, where the plain getter finds it; the transposing getter turns it back,
    // so the 3 is at _43 again.
    world.CopyTransFromVec3(CVector3(1, 2, 3));
    EXPECT_EQ(m_Group.SetMatrixTranspose("World", &world), S_OK);
    CMatrix4 plain(CMatrix4::uninitialized);
    EXPECT_EQ(m_Group.GetMatrix("World", &plain), S_OK);
    EXPECT_EQ(plain._14, 1.0f); // stored transposed
    CMatrix4 back(CMatrix4::uninitialized);
    EXPECT_EQ(m_Group.GetMatrixTranspose("World", &back), S_OK);
    EXPECT_EQ(back._43, 3.0f);

    // Element 3 is the last of the four bones and 4 is one past the end. The handle is asserted
    // because SetInt uses it next.
    D3DXHANDLE element = m_Group.GetParameterElement("Bones", 3);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(m_Group.GetParameterElement("Bones", 4), nullptr);
    EXPECT_EQ(m_Group.SetInt(element, 9), S_OK);
    // The semantic was declared as "WORLD", so finding it as "world" shows that case is ignored.
    // Both lookups must give the same handle.
    EXPECT_EQ(m_Group.GetParameterBySemantic(nullptr, "world"), m_Group.GetParameterByName(nullptr, "World"));
    EXPECT_EQ(m_Group.SetFloat("Nothing", 1.0f), D3DERR_INVALIDCALL);

    D3DXHANDLE valid = nullptr;
    // A null handle starts the search at the first technique. "Fast" does not validate and is
    // passed over, so "Full" is the answer; searching on from there finds nothing and must also
    // clear the handle.
    EXPECT_EQ(m_Group.FindNextValidTechnique(nullptr, &valid), S_OK);
    EXPECT_STREQ(valid, "Full");
    EXPECT_EQ(m_Group.FindNextValidTechnique(valid, &valid), S_FALSE);
    EXPECT_EQ(valid, nullptr);
    // A known technique that does not validate gives E_FAIL, unlike an unknown name, which gives
    // D3DERR_INVALIDCALL below.
    EXPECT_EQ(m_Group.ValidateTechnique("Fast"), E_FAIL);
    EXPECT_EQ(m_Group.SetTechnique("Full"), S_OK);
    EXPECT_STREQ(m_Group.GetCurrentTechnique(), "Full");
    EXPECT_EQ(m_Group.SetTechnique("Missing"), D3DERR_INVALIDCALL);
    // A refused technique leaves the earlier choice in force.
    EXPECT_STREQ(m_Group.GetCurrentTechnique(), "Full");

    // Asserted first because entries are read by index. SetInt directly follows SetMatrixTranspose
    // in the log, so the getters and the element lookup between them left no entry.
    ASSERT_GE(m_Skin->GetCalls().size(), 3u);
    EXPECT_EQ(m_Skin->GetCalls()[0].Method, "SetMatrixTranspose");
    EXPECT_EQ(m_Skin->GetCalls()[1].Method, "SetInt");
    EXPECT_EQ(m_Skin->GetCalls()[1].Target, "Bones[3]");
    EXPECT_TRUE(m_Fabric->GetCalls().empty());
}

// A copied group shares the effects and adds one reference for each copy. The copy constructor
// makes it one more, the assignment two more, and the self-assignment must change nothing.
TEST_F(EffectGroupFixture, CopiesHoldTheirOwnReferences) {
    const ULONG before = m_Skin->GetRefCount();
    {
        EffectGroup copy(m_Group);
        EXPECT_EQ(m_Skin->GetRefCount(), before + 1);
        EffectGroup assigned;
        assigned = copy;
        assigned = assigned;
        EXPECT_EQ(m_Skin->GetRefCount(), before + 2);
        // The names travel with the copy, so the assigned group can select by them as well.
        assigned.SelectEffect("skin", "vs20", nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(assigned.SetFloat("Tint", 2.0f), S_OK);
    }
    EXPECT_EQ(m_Skin->GetRefCount(), before);
    // The value set through the copy outlives it, because both groups refer to the same effect
    // object.
    EXPECT_EQ(m_Skin->GetRecordedValue("Tint").size(), sizeof(float));
}

// Loss and restore go to all entries, not just to a selected one, and have to step over the null
// entry.
TEST_F(EffectGroupFixture, DeviceLossReachesEveryEffect) {
    m_Group.InvalidateDeviceObjects();
    EXPECT_TRUE(m_Skin->IsLost());
    EXPECT_TRUE(m_Fabric->IsLost());
    m_Group.RestoreDeviceObjects();
    EXPECT_FALSE(m_Skin->IsLost());
    EXPECT_FALSE(m_Fabric->IsLost());
}
