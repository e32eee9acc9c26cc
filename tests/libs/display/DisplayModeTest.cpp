/*
 * Covers the display's mode handling: the global pointers it publishes, the screen rectangle and
 * back buffer format, refused modes and the video memory budget. SetMode takes a screen mode, a
 * bit depth, the windowed and front-end flags and a swap effect. On success it resets the existing
 * device, or builds one if there is none; on failure it returns a negative result. The tests start
 * from the fixture's fresh display, which is 1024x768.
 */
#include "libs/display/DisplayTestSupport.h"

TEST_F(DisplayTest, PublishesItselfAndItsRendererUntilDestroyed) {
    EXPECT_EQ(gpDisplay, &Display());
    ASSERT_NE(gpRenderer, nullptr);
    EXPECT_EQ(gpRenderer, Display().Get3DDevice8());
    // From here on Display() may not be called, as it would dereference an empty pointer. The
    // reset in TearDown does nothing for an empty one.
    m_Display.reset();
    EXPECT_EQ(gpDisplay, nullptr);
    EXPECT_EQ(gpRenderer, nullptr);
}

TEST_F(DisplayTest, FullScreenRectFollowsTheScreenSizeAndTheMode) {
    EXPECT_EQ(Display().FullScreenRect(), CRect(0, 0, 1024, 768));

    Display().SetScreenSize(1280, 720);
    EXPECT_EQ(Display().FullScreenRect(), CRect(0, 0, 1280, 720));
    EXPECT_EQ(gpRenderer->Width(), 1280);
    EXPECT_EQ(gpRenderer->Height(), 720);
    // A zero in either dimension drops the whole call; the height of 500 is not taken over by
    // itself.
    Display().SetScreenSize(0, 500);  // ignored
    EXPECT_EQ(Display().FullScreenRect(), CRect(0, 0, 1280, 720));

    // The fourth argument marks the front end, which IsInFrontEnd reports below. A depth of 16
    // gives the R5G6B5 format.
    ASSERT_EQ(Display().SetMode(ScreenMode_800x600, BitDepth_16, false, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
    EXPECT_EQ(Display().FullScreenRect(), CRect(0, 0, 800, 600));
    EXPECT_EQ(Display().BackBufferFormat(), D3DFMT_R5G6B5);
    EXPECT_EQ(gpRenderer->Width(), 800);
    EXPECT_TRUE(Display().IsInFrontEnd());
}

TEST_F(DisplayTest, TheWindowedFlagChoosesTheSettingsSet) {
    ASSERT_EQ(Display().SetMode(ScreenMode_800x600, BitDepth_16, false, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
    // Windowed, with a size and depth unlike the full-screen mode before it. The next call goes
    // back to full screen, and neither 1280 nor the 32-bit format may linger.
    ASSERT_EQ(Display().SetMode(ScreenMode_1280x1024, BitDepth_32, true, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
    EXPECT_EQ(Display().Width(), 1280u);
    EXPECT_EQ(Display().BackBufferFormat(), D3DFMT_X8R8G8B8);
    ASSERT_EQ(Display().SetMode(ScreenMode_640x480, BitDepth_16, false, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
    EXPECT_EQ(Display().FullScreenRect(), CRect(0, 0, 640, 480));
    EXPECT_EQ(Display().BackBufferFormat(), D3DFMT_R5G6B5);

    // Without a device there is no device combination.
    Display().Release();
    EXPECT_EQ(Display().BackBufferFormat(), D3DFMT_UNKNOWN);
    EXPECT_EQ(gpRenderer, nullptr);
    EXPECT_FALSE(Display().IsDeviceReady());
    // Setting a mode builds the device again.
    ASSERT_EQ(Display().SetMode(ScreenMode_1024x768, BitDepth_32, false, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
    EXPECT_NE(gpRenderer, nullptr);
    EXPECT_TRUE(Display().IsDeviceReady());
}

TEST_F(DisplayTest, RefusedModesFailWithANegativeResult) {
    // 42 is cast to the enum without being one of its modes, so SetMode has to check the value.
    EXPECT_LT(Display().SetMode(static_cast<ScreenModeE>(42), BitDepth_32, false, false, D3DSWAPEFFECT_DISCARD), 0);

    // Availability is kept per size and depth: marking the 32-bit mode as missing leaves 16-bit at
    // the same size usable.
    Display().SetModeAvailable(ScreenMode_1280x1024, BitDepth_32, false);
    EXPECT_FALSE(Display().IsModeAvailable(ScreenMode_1280x1024, BitDepth_32, true));
    EXPECT_TRUE(Display().IsModeAvailable(ScreenMode_1280x1024, BitDepth_16, true));
    EXPECT_LT(Display().SetMode(ScreenMode_1280x1024, BitDepth_32, false, false, D3DSWAPEFFECT_FLIP), 0);
    EXPECT_EQ(Display().FullScreenRect(), CRect(0, 0, 1024, 768));  // unchanged by the failure
    // Forcing the game's depth makes the second attempt work, as the start-up expects.
    Display().ForceToGameBitDepth(32, ScreenMode_1280x1024);
    EXPECT_EQ(Display().SetMode(ScreenMode_1280x1024, BitDepth_32, false, false, D3DSWAPEFFECT_FLIP), D3D_OK);
    EXPECT_EQ(Display().GetSwapEffect(), D3DSWAPEFFECT_FLIP);

    // The next two calls fail even though the mode itself is fine, and the third succeeds.
    Display().FailNextSetModes(2);
    EXPECT_LT(Display().SetMode(ScreenMode_800x600, BitDepth_16, false, false, D3DSWAPEFFECT_DISCARD), 0);
    EXPECT_LT(Display().SetMode(ScreenMode_800x600, BitDepth_16, false, false, D3DSWAPEFFECT_DISCARD), 0);
    EXPECT_EQ(Display().SetMode(ScreenMode_800x600, BitDepth_16, false, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
}

TEST_F(DisplayTest, ModeChangesResetTheDeviceWhileMarkedAsChanging) {
    // Records the flag from inside the restore call, the moment when resources are told about the
    // new mode. It starts as false, so a true value also proves that the call was made.
    struct Watcher : CDeviceResource {
        HRESULT RestoreDeviceObjects() override {
            changingDuringRestore = gpDisplay->IsChangingMode();
            return S_OK;
        }
        HRESULT InvalidateDeviceObjects() override { return S_OK; }
        bool changingDuringRestore = false;
    } watcher;
    ASSERT_EQ(Display().SetMode(ScreenMode_1152x864, BitDepth_32, false, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
    EXPECT_TRUE(watcher.changingDuringRestore);
    EXPECT_FALSE(Display().IsChangingMode());
    // One mode change is one reset; creating the display did not count as one.
    EXPECT_EQ(Display().GetResetCount(), 1);
}

TEST_F(DisplayTest, VideoMemoryLimitsTheDefaultPool) {
    // The budget is 8 MiB. A 1024x1024 texture at four bytes a pixel takes 4 MiB, so two fill it
    // and the third is refused.
    Display().SetTotalVRAM(8 * 1048576);
    EXPECT_EQ(Display().GetTotalVRAM(), 8u * 1048576);
    CachableTextureC* first = nullptr;
    CachableTextureC* second = nullptr;
    CachableTextureC* third = nullptr;
    // The pointer is passed by reference so that the new object reaches the caller. After a
    // refusal it is still null, which lets third be used again later.
    const auto create = [](CachableTextureC*& texture) {
        return gpRenderer->D3DXCreateTexture(1024, 1024, texture, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                             D3DPOOL_DEFAULT);
    };
    ASSERT_EQ(create(first), D3D_OK);
    ASSERT_EQ(create(second), D3D_OK);
    EXPECT_EQ(Display().UsedVideoMem(), 8u * 1048576);
    EXPECT_EQ(create(third), D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(third, nullptr);
    // Managed textures do not take from it.
    CachableTextureC* managed = nullptr;
    // Succeeds although the default pool is full at this point.
    EXPECT_EQ(gpRenderer->D3DXCreateTextureManaged(512, 512, managed, 1, 0, D3DFMT_A8R8G8B8), D3D_OK);
    D3DSURFACE_DESC desc;
    ASSERT_EQ((*managed)->GetLevelDesc(0, desc), D3D_OK);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);

    // Deleting the object gives its 4 MiB back at once: usage drops from 8 to 4 MiB, which makes
    // room for the third texture.
    delete first;
    EXPECT_EQ(Display().UsedVideoMem(), 4u * 1048576);
    EXPECT_EQ(create(third), D3D_OK);
    delete second;
    delete third;
    delete managed;
    EXPECT_EQ(Display().UsedVideoMem(), 0u);
}
