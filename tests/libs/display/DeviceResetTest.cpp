/*
 * Exercises how the display recovers a lost device and what it tells the registered resources on
 * the way. A reset invalidates the resources, resets the device and then restores them;
 * CTargetResource logs these calls as letters, so a test can check their order as a string.
 * Default-pool textures must be gone before the reset, while managed ones live through it.
 * Releasing the device or destroying the display sends further calls, which the same log shows.
 */
#include "libs/display/DisplayTestSupport.h"

TEST_F(DisplayTest, ALostDeviceIsResetAroundEveryResource) {
    CTargetResource page, other;
    ASSERT_EQ(page.RestoreDeviceObjects(), D3D_OK);
    ASSERT_NE(page.m_Texture, nullptr);
    page.m_Log.clear();
    other.m_Log.clear();

    Display().LoseDevice();
    EXPECT_TRUE(Display().IsDeviceLost());
    // IsDeviceReady is more than a query: it resets a lost device that may be reset. The second
    // call below finds nothing to do, so the log stays at IR.
    EXPECT_TRUE(Display().IsDeviceReady());  // reset here
    EXPECT_FALSE(Display().IsDeviceLost());
    EXPECT_EQ(page.m_Log, "IR");
    // The test never restored this resource itself, yet it gets the same calls as page.
    EXPECT_EQ(other.m_Log, "IR");
    EXPECT_EQ(Display().GetResetCount(), 1);
    ASSERT_NE(page.m_Texture, nullptr);  // made again after the reset
    EXPECT_FALSE(page.m_Texture->IsNull());
    EXPECT_TRUE(Display().IsDeviceReady());  // nothing more to do
    EXPECT_EQ(page.m_Log, "IR");
}

TEST_F(DisplayTest, ADeviceThatCannotBeResetYetStaysLost) {
    CTargetResource page;
    page.RestoreDeviceObjects();
    page.m_Log.clear();

    // With false the device is lost and may not be reset yet, so IsDeviceReady has to fail without
    // invalidating anything.
    Display().LoseDevice(false);
    EXPECT_FALSE(Display().IsDeviceReady());
    EXPECT_EQ(gpRenderer->BeginScene(), D3DERR_DEVICELOST);
    EXPECT_EQ(gpRenderer->getBeginSceneCalledValue(), 0);
    EXPECT_EQ(gpRenderer->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(page.m_Log, "");  // no reset was tried
    // Default-pool objects cannot be made while the device is lost.
    CachableTextureC* texture = nullptr;
    EXPECT_EQ(gpRenderer->D3DXCreateTexture(256, 256, texture, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                            D3DPOOL_DEFAULT),
              D3DERR_DEVICELOST);

    // Once it may be reset, the next scene resets it first.
    Display().SetDeviceCanReset(true);
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    EXPECT_EQ(gpRenderer->getBeginSceneCalledValue(), 1);
    EXPECT_EQ(page.m_Log, "IR");
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    EXPECT_EQ(gpRenderer->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(DisplayTest, AResourceThatKeepsItsDefaultPoolTextureBlocksTheReset) {
    CTargetResource leaky(false);
    leaky.RestoreDeviceObjects();
    Display().LoseDevice();
    EXPECT_EQ(Display().ResetDevice(), D3DERR_INVALIDCALL);
    EXPECT_FALSE(Display().IsDeviceReady());
    EXPECT_EQ(leaky.m_Log, "RII");  // told twice, restored never

    // The next attempt deletes the texture on invalidation and succeeds. The count is 1 because
    // refused attempts are not counted.
    leaky.m_ReleaseOnInvalidate = true;
    EXPECT_TRUE(Display().IsDeviceReady());
    EXPECT_EQ(Display().GetResetCount(), 1);
}

TEST_F(DisplayTest, BoundTargetsAndTexturesDoNotBlockTheReset) {
    CTargetResource page;
    page.RestoreDeviceObjects();
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ((*page.m_Texture)->GetSurfaceLevel(0, &surface), D3D_OK);
    ASSERT_EQ(gpRenderer->SetRenderTarget(surface, nullptr), D3D_OK);
    // GetSurfaceLevel added a reference for the caller; this gives it back and leaves the
    // renderer's binding as it is.
    surface->Release();
    ASSERT_EQ(gpRenderer->SetTexture(page.m_Texture, 0), D3D_OK);

    // The page deletes its texture while the renderer still has it bound; the renderer lets go
    // of it before the reset.
    EXPECT_EQ(Display().ResetDevice(), D3D_OK);
    EXPECT_EQ(gpRenderer->GetRenderTargetId(), 0u);
}

TEST_F(DisplayTest, ResourcesDeletedDuringTheWalkAreNotCalled) {
    // Deletes another registered resource in the middle of the reset. The walk must notice the
    // removal, or it would call a destroyed object.
    struct Killer : CDeviceResource {
        HRESULT RestoreDeviceObjects() override { return S_OK; }
        HRESULT InvalidateDeviceObjects() override {
            delete victim;
            victim = nullptr;
            return S_OK;
        }
        CTargetResource* victim = nullptr;
    } killer;
    killer.victim = new CTargetResource;
    killer.victim->m_Log.clear();
    const int before = CDeviceResource::GetResourceCount();
    EXPECT_EQ(Display().ResetDevice(), D3D_OK);
    EXPECT_EQ(CDeviceResource::GetResourceCount(), before - 1);
}

TEST_F(DisplayTest, ReleasingAndRemakingTheDeviceTellsEveryResource) {
    CTargetResource page;
    page.m_Log.clear();
    Display().Release();
    EXPECT_EQ(page.m_Log, "ID");
    ASSERT_EQ(Display().SetMode(ScreenMode_1024x768, BitDepth_32, false, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
    EXPECT_EQ(page.m_Log, "IDNR");
    EXPECT_NE(page.m_Texture, nullptr);
    m_Display.reset();
    EXPECT_EQ(page.m_Log, "IDNRIDX");
}

TEST_F(DisplayTest, FontsReleaseTheirDeviceObjectsForTheReset) {
    CD3DFont font("QVX Sans", 16);
    ASSERT_EQ(font.InitDeviceObjects(gpRenderer), D3D_OK);
    ASSERT_EQ(font.RestoreDeviceObjects(), D3D_OK);
    ASSERT_NE(font.GetTexture(), nullptr);
    CD3DText text("QVX Sans", 12);
    ASSERT_EQ(text.RestoreDeviceObjects(), D3D_OK);

    Display().LoseDevice();
    EXPECT_TRUE(Display().IsDeviceReady());
    EXPECT_FALSE(font.GetTexture()->IsNull());  // the managed glyph texture survives
    Display().Release();
    // Unlike a reset, releasing the device makes the font drop even its managed texture.
    EXPECT_EQ(font.GetTexture(), nullptr);
}
