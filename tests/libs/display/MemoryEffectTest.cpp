// The display library's memory effect, and effect groups handing it textures of a display.
#include <gtest/gtest.h>

#include "interfaces/EffectGroup.h"
#include "libs/display/DisplayTestSupport.h"

namespace {

// Describes a small effect for these tests: three parameters, of which Lights has two elements,
// and one technique with the two passes Base and Detail. The pass count, the pass names and the
// index limits checked below follow from it.
CMemoryEffectDesc Desc() {
    CMemoryEffectDesc desc;
    desc.Name = "terrain";
    desc.Parameters = {{"Diffuse", "", 0}, {"Lights", "", 2}, {"Params", "", 0}};
    desc.Techniques = {{"Terrain20", {"Base", "Detail"}, true}};
    return desc;
}

// An effect and a group that holds it selected.
struct SelectedEffect {
    // The group needs the effect both added and selected before its setters reach it. Create hands
    // over a reference that this struct owns and the destructor releases. The destructor body runs
    // before the members are destroyed, so Group goes away after that release.
    SelectedEffect() : Effect(CMemoryEffect::Create(Desc())) {
        Group.AddEffect(Effect, "terrain");
        Group.SelectEffect("terrain", nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    ~SelectedEffect() { Effect->Release(); }

    CMemoryEffect* Effect;
    EffectGroup Group;
};

// Returns the texture the effect holds for a parameter, or null. GetTexture adds a reference,
// which is released at once, so the result is borrowed: it stays valid only while something else,
// such as the effect, holds the texture. EXPECT is used because ASSERT cannot return from a
// function with a result.
IDirect3DBaseTexture9* HeldTexture(CMemoryEffect* effect, const char* parameter) {
    IDirect3DBaseTexture9* texture = nullptr;
    EXPECT_EQ(effect->GetTexture(parameter, &texture), S_OK);
    if (texture)
        texture->Release();
    return texture;
}

} // namespace

TEST_F(DisplayTest, EffectGroupsHandOverTheRightTexture) {
    SelectedEffect fx;
    CachableTextureC flat;
    // The create call takes a pointer by reference. Pointing it at an existing object fills that
    // object, whereas the tests that pass null get a new one to delete.
    CachableTextureC* flatPointer = &flat;
    ASSERT_EQ(gpRenderer->D3DXCreateTextureManaged(16, 16, flatPointer, 1, 0, D3DFMT_A8R8G8B8), D3D_OK);
    CachableTextureC cube(TextureType_Cube);
    CachableTextureC* cubePointer = &cube;
    ASSERT_EQ(gpRenderer->D3DXCreateCubeTexture(16, cubePointer, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), D3D_OK);

    EXPECT_EQ(fx.Group.SetTexture("Diffuse", &flat), S_OK);
    EXPECT_EQ(HeldTexture(fx.Effect, "Diffuse"), flat->GetInterface());
    EXPECT_EQ(fx.Group.SetTexture("Diffuse", &cube), S_OK);
    // For a cube texture the group must hand over the cube interface, not the flat one.
    EXPECT_EQ(HeldTexture(fx.Effect, "Diffuse"), cube.GetCubeTexture()->GetInterface());
    EXPECT_EQ(fx.Group.SetTexture("Diffuse", nullptr), S_OK);
    EXPECT_EQ(HeldTexture(fx.Effect, "Diffuse"), nullptr);
    // Normals is not among the parameters in Desc, so the call is refused.
    EXPECT_EQ(fx.Group.SetTexture("Normals", &flat), D3DERR_INVALIDCALL);
}

TEST_F(DisplayTest, MemoryEffectsHoldTheirTexturesByReference) {
    SelectedEffect fx;
    CachableTextureC texture;
    CachableTextureC* pointer = &texture;
    ASSERT_EQ(gpRenderer->D3DXCreateTextureManaged(8, 8, pointer, 1, 0, D3DFMT_A8R8G8B8), D3D_OK);
    ASSERT_EQ(fx.Group.SetTexture("Diffuse", &texture), S_OK);
    texture->Release(); // the effect's reference keeps the texture alive
    // A borrowed pointer: it may be used only until the effect's texture is set to null below.
    IDirect3DBaseTexture9* held = HeldTexture(fx.Effect, "Diffuse");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetType(), D3DRTYPE_TEXTURE);
    EXPECT_EQ(fx.Effect->SetTexture("Diffuse", nullptr), S_OK); // and lets it go here
}

// No display is needed here. The calls must nest as Begin, BeginPass, EndPass, End, and one out of
// turn returns D3DERR_INVALIDCALL without disturbing the state. Passes may start in any order:
// pass 1 runs although pass 0 never did.
TEST(MemoryEffect, PassesFollowBeginAndEnd) {
    SelectedEffect fx;
    UINT passes = 0;
    EXPECT_EQ(fx.Effect->BeginPass(0), D3DERR_INVALIDCALL);
    ASSERT_EQ(fx.Effect->Begin(&passes, 0), S_OK);
    EXPECT_EQ(passes, 2u);
    EXPECT_EQ(fx.Effect->Begin(&passes, 0), D3DERR_INVALIDCALL);
    // Two passes mean that the valid indices are 0 and 1.
    EXPECT_EQ(fx.Effect->BeginPass(2), D3DERR_INVALIDCALL);
    EXPECT_EQ(fx.Effect->BeginPass(1), S_OK);
    EXPECT_EQ(fx.Effect->CommitChanges(), S_OK);
    EXPECT_EQ(fx.Effect->BeginPass(0), D3DERR_INVALIDCALL); // one pass at a time
    EXPECT_EQ(fx.Effect->EndPass(), S_OK);
    EXPECT_EQ(fx.Effect->EndPass(), D3DERR_INVALIDCALL);
    EXPECT_EQ(fx.Effect->End(), S_OK);
    EXPECT_EQ(fx.Effect->End(), D3DERR_INVALIDCALL);
    EXPECT_STREQ(fx.Effect->GetPass("Terrain20", 1), "Terrain20.Detail");
    EXPECT_EQ(fx.Effect->GetPassByName("Terrain20", "Glow"), nullptr);
}

TEST(MemoryEffect, ValuesRoundTripAndRawWritesPatch) {
    SelectedEffect fx;
    const float lights[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(fx.Group.SetFloatArray("Lights", lights, 8), S_OK);
    const float patch[2] = {-1, -2};
    // The offset is in bytes: 4 * sizeof(float) is 16, so the patch replaces the values at indices
    // 4 and 5, which were 5 and 6. Index 3 keeps its 4.
    ASSERT_EQ(fx.Group.SetRawValue("Lights", patch, 4 * sizeof(float), sizeof patch), S_OK);
    float read[10] = {};
    ASSERT_EQ(fx.Group.GetFloatArray("Lights", read, 10), S_OK);
    EXPECT_EQ(read[3], 4.0f);
    EXPECT_EQ(read[4], -1.0f);
    EXPECT_EQ(read[5], -2.0f);
    EXPECT_EQ(read[9], 0.0f); // past what was set

    const char* text = nullptr;
    ASSERT_EQ(fx.Group.SetString("Params", "wet"), S_OK);
    ASSERT_EQ(fx.Group.GetString("Params", &text), S_OK);
    EXPECT_STREQ(text, "wet");
    EXPECT_EQ(fx.Group.SetString("Params", nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(fx.Group.SetFloat("Lights[2]", 1.0f), D3DERR_INVALIDCALL); // two elements only
    EXPECT_EQ(fx.Group.SetFloat("Lights[1]", 1.0f), S_OK);
    EXPECT_EQ(fx.Group.SetFloat("Lights[x]", 1.0f), D3DERR_INVALIDCALL);

    CMatrix4 a, b;
    // The translation goes into the fourth row, so _41 is 5. The getter transposes, which moves
    // that value to _14.
    b.CopyTransFromVec3(CVector3(5, 6, 7));
    const CMatrix4* pair[2] = {&a, &b};
    ASSERT_EQ(fx.Group.SetMatrixPointerArray("Params", pair, 2), S_OK);
    // Built without initial values, so what is checked below can only come from the getter.
    CMatrix4 outA(CMatrix4::uninitialized), outB(CMatrix4::uninitialized);
    CMatrix4* outs[2] = {&outA, &outB};
    ASSERT_EQ(fx.Group.GetMatrixTransposePointerArray("Params", outs, 2), S_OK);
    EXPECT_EQ(outB._14, 5.0f);
    EXPECT_TRUE(outA.IsIdentity());
    // One null entry is enough to make the whole array invalid.
    const CMatrix4* broken[2] = {&a, nullptr};
    EXPECT_EQ(fx.Group.SetMatrixPointerArray("Params", broken, 2), D3DERR_INVALIDCALL);
}
