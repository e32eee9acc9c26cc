/*
 * Checks the renderer by the records it keeps of drawing, not by pixels. Drawing calls add records
 * to the current list, and Present turns that list into the presented frame and leaves the current
 * one empty. Each record names its target, with 0 for the screen, so drawing into a texture can be
 * told from drawing to the screen. The last test checks the projection from world to screen
 * coordinates.
 */
#include "libs/display/DisplayTestSupport.h"

#include <numbers>

TEST_F(DisplayTest, AFrameIsRecordedAndPresented) {
    CachableTextureC* picture = nullptr;
    ASSERT_EQ(gpRenderer->D3DXCreateTextureManaged(1024, 1024, picture, 1, 0, D3DFMT_A8R8G8B8), D3D_OK);

    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    EXPECT_EQ(gpRenderer->getBeginSceneCalledValue(), 1);
    EXPECT_EQ(gpRenderer->BeginScene(), D3DERR_INVALIDCALL);  // no scene inside a scene
    gpRenderer->SetBackgroundColor(10, 20, 30);
    ASSERT_EQ(gpRenderer->Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
    float textureQuad[8], screenQuad[8];
    // Uses 1024x768 of a 1024x1024 texture, so the lower edge lies at 768 / 1024 = 0.75, the value
    // expected in the record.
    picture->GetFastBltQuadsFromRect(0, 0, 1024, 768, textureQuad, screenQuad);
    ASSERT_EQ(gpRenderer->FastBlt(*picture, textureQuad, screenQuad, 0.5f, 0.0f, 0.0f, 6, true, 0xFFFFFFFF, 3, 6),
              D3D_OK);
    ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
    EXPECT_EQ(gpRenderer->getBeginSceneCalledValue(), 0);
    EXPECT_EQ(gpRenderer->EndScene(), D3DERR_INVALIDCALL);
    ASSERT_EQ(gpRenderer->GetDrawRecords().size(), 2u);
    ASSERT_EQ(gpRenderer->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    EXPECT_TRUE(gpRenderer->GetDrawRecords().empty());
    const auto& frame = gpRenderer->GetPresentedRecords();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].Kind, DrawKind::Clear);
    EXPECT_TRUE(frame[0].WholeTarget);
    // 3 is the target flag 1 combined with the depth flag 2. The background 10, 20, 30 becomes 0A
    // 14 1E in hexadecimal, with a full alpha of FF in front.
    EXPECT_EQ(frame[0].ClearFlags, 3u);
    EXPECT_EQ(frame[0].Color, 0xFF0A141Eu);
    EXPECT_EQ(frame[1].Kind, DrawKind::FastBlt);
    EXPECT_NE(frame[1].TextureId, 0u);
    EXPECT_EQ(frame[1].TargetId, 0u);
    EXPECT_FLOAT_EQ(frame[1].Alpha, 0.5f);
    EXPECT_FLOAT_EQ(frame[1].TextureQuad[1], 0.75f);
    EXPECT_EQ(frame[1].DestinationBlend, 6u);
    EXPECT_EQ(gpRenderer->GetPresentCount(), 1);
    int polygons = 0, drawCalls = 0;
    Display().GetStats(polygons, drawCalls);
    EXPECT_EQ(polygons, 2);
    EXPECT_EQ(drawCalls, 2);
    delete picture;
}

TEST_F(DisplayTest, DrawingIntoATextureIsRecordedAgainstIt) {
    CachableTextureC* page = nullptr;
    ASSERT_EQ(gpRenderer->D3DXCreateTexture(1024, 1024, page, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                            D3DPOOL_DEFAULT),
              D3D_OK);
    CRenderToTexture* target = nullptr;
    ASSERT_EQ(gpRenderer->CreateRenderToSurface(1024, 1024, D3DFMT_X8R8G8B8, 1, D3DFMT_D16, target, *page), D3D_OK);
    ASSERT_EQ(target->BeginScene(*page, nullptr), D3D_OK);
    // Taken while the texture is still the target; after EndScene the renderer would report 0.
    const UINT pageId = gpRenderer->GetRenderTargetId();
    EXPECT_NE(pageId, 0u);
    gpRenderer->Clear(nullptr, D3DCLEAR_TARGET);
    ASSERT_EQ(target->EndScene(), D3D_OK);
    EXPECT_EQ(gpRenderer->GetRenderTargetId(), 0u);  // back to the screen
    // The same call as before, now recorded against the screen.
    gpRenderer->Clear(nullptr, D3DCLEAR_TARGET);
    const auto& records = gpRenderer->GetDrawRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].TargetId, pageId);
    EXPECT_EQ(records[1].TargetId, 0u);

    // A texture made without render-target use cannot be drawn into.
    CachableTextureC* plain = nullptr;
    ASSERT_EQ(gpRenderer->D3DXCreateTextureManaged(64, 64, plain, 1, 0, D3DFMT_A8R8G8B8), D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ((*plain)->GetSurfaceLevel(0, &surface), D3D_OK);
    EXPECT_EQ(gpRenderer->SetRenderTarget(surface, nullptr), D3DERR_INVALIDCALL);
    // Returns the reference from GetSurfaceLevel, which is due even though the renderer refused
    // the surface.
    surface->Release();
    delete target;
    delete plain;
    delete page;
}

TEST_F(DisplayTest, GlobalToScreenProjectsThroughTheViewAndProjection) {
    // The eye stands at z = -10 and looks towards positive z. With a 90 degree vertical field of
    // view, half the visible height at distance 10 is 10 * tan(45) = 10 units, so y = 5 gives (1 -
    // 0.5) * 384 = 192.
    CMatrix4 view, projection;
    const CVector3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    view.LookAtLH(eye, at, up);
    projection.PerspectiveFovLH(std::numbers::pi_v<float> / 2, 1024.0f / 768.0f, 1, 1000);
    gpRenderer->SetTransform(D3DTS_VIEW, &view);
    gpRenderer->SetTransform(D3DTS_PROJECTION, &projection);

    float x = 0, y = 0;
    ASSERT_TRUE(gpRenderer->GlobalToScreen(0, 0, 0, x, y, true));
    EXPECT_FLOAT_EQ(x, 512.0f);
    EXPECT_FLOAT_EQ(y, 384.0f);
    // 10 ahead with a quarter-turn field of view: y = 5 is halfway to the top edge.
    ASSERT_TRUE(gpRenderer->GlobalToScreen(0, 5, 0, x, y, true));
    EXPECT_FLOAT_EQ(y, 192.0f);
    // This point lies 10 units behind the eye and fails even though the last argument does not ask
    // for a place on the screen.
    EXPECT_FALSE(gpRenderer->GlobalToScreen(0, 0, -20, x, y, false));  // behind the eye
    EXPECT_FALSE(gpRenderer->GlobalToScreen(100, 0, 0, x, y, true));   // off the screen
    // With the last argument false, a point beyond the edge is still projected. Half the width at
    // this distance is 13.33 units, so x = 100 lands at (1 + 7.5) * 512 = 4352.
    EXPECT_TRUE(gpRenderer->GlobalToScreen(100, 0, 0, x, y, false));
    EXPECT_GT(x, 1024.0f);

    // The view-projection-screen matrix gives the same pixels.
    CVector3 point(0, 5, 0);
    point.TransformCoord(gpRenderer->GetViewProjScreenMatrix());
    EXPECT_FLOAT_EQ(point.x, 512.0f);
    EXPECT_FLOAT_EQ(point.y, 192.0f);
}
