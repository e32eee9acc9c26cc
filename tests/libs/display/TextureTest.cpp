/*
 * Checks textures against the test support's simulated display: creation and its failures, picture
 * files, texel reads, handles and the texture cache. A handle wraps a texture object, which in
 * turn may or may not hold an interface, and much of what is tested is which of those layers
 * exists after a call. Tests built on the fixture get a display ready to use and can make its next
 * creations fail or switch off a format. The last test runs without the fixture, because it has to
 * start while no display exists and then make one itself.
 */
#include "libs/display/DisplayTestSupport.h"

#include <cstring>

#include "common/TestSupport.h"

namespace {

// A TGA header of a 32-bit picture.
std::string TgaHeader(int width, int height) {
    // The TGA header is 18 bytes, and whatever is not set here stays zero. Sizes are stored low
    // byte first: a width of 300 (0x12C) becomes 0x2C, 0x01. The pixel data must follow directly,
    // at four bytes per pixel.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = char(width & 0xFF);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xFF);
    bytes[15] = char(height >> 8);
    bytes[16] = 32;
    return bytes;
}

// A Windows-style path of a file in the test's folder.
std::string WindowsPath(const std::filesystem::path& folder, const std::string& name) {
    // The backslash is joined by hand, because std::filesystem would use the separator of the
    // system the test runs on. The loader therefore has to accept a path with mixed separators.
    std::string path = folder.string() + "\\" + name;
    return path;
}

} // namespace

TEST_F(DisplayTest, FailedCreationDeletesTheHandleItMade) {
    // A page texture and its depth surface: the second creation fails.
    Display().FailNextResourceCreations(1, 1);
    // With the arguments (1, 1) the first creation goes through and the one after it fails; with a
    // single argument the very next creation fails. The page is asserted because the rest of the
    // test needs it.
    CachableTextureC* page = nullptr;
    ASSERT_EQ(gpRenderer->D3DXCreateTexture(1024, 1024, page, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                            D3DPOOL_DEFAULT),
              D3D_OK);
    CDirectDrawSurface8 depth;
    CTargetResource resource;
    EXPECT_LT(resource.CreateDepthStencilSurface(1024, 1024, D3DFMT_D16, D3DMULTISAMPLE_NONE, depth, true), 0);
    EXPECT_FALSE(static_cast<int>(depth));
    // The page is the only thing left to free here. A total of zero afterwards shows that the
    // failed depth surface left nothing behind in the memory count either.
    delete page;
    EXPECT_EQ(Display().UsedVideoMem(), 0u);

    // A failed creation into a null handle pointer leaves it null.
    Display().FailNextResourceCreations(1);
    CachableTextureC* failed = nullptr;
    EXPECT_EQ(gpRenderer->D3DXCreateTexture(64, 64, failed, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), E_OUTOFMEMORY);
    EXPECT_EQ(failed, nullptr);
    // A failed creation into an existing handle keeps the handle, now without a texture.
    CachableTextureC kept;
    // The handle pointer is passed by reference, so a creation could replace it. Pointing it at a
    // local handle shows that an existing handle is reused; it must not be deleted, unlike one the
    // renderer allocates for a null pointer.
    CachableTextureC* keptPointer = &kept;
    Display().FailNextResourceCreations(1);
    EXPECT_LT(gpRenderer->D3DXCreateTexture(64, 64, keptPointer, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 0);
    EXPECT_EQ(keptPointer, &kept);
    EXPECT_TRUE(kept.IsNull());
}

TEST_F(DisplayTest, RenderTargetsNeedASupportedFormatAndTheDefaultPool) {
    EXPECT_TRUE(Display().IsTextureSupported(D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET));
    EXPECT_FALSE(Display().IsTextureSupported(D3DFMT_DXT1, D3DUSAGE_RENDERTARGET));
    EXPECT_TRUE(Display().IsTextureSupported(D3DFMT_D16, D3DUSAGE_DEPTHSTENCIL));
    // Support is recorded per pair of format and usage. Switching this pair off makes the next
    // creation fail with "not available", although the same request is otherwise valid.
    Display().SetTextureSupported(D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, false);
    EXPECT_FALSE(Display().IsTextureSupported(D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET));

    CachableTextureC* texture = nullptr;
    EXPECT_EQ(gpRenderer->D3DXCreateTexture(1024, 1024, texture, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                            D3DPOOL_DEFAULT),
              D3DERR_NOTAVAILABLE);
    // R5G6B5 is used from here on because X8R8G8B8 has just been switched off as a render target.
    // The refusal therefore comes from the managed pool and not from the format.
    EXPECT_EQ(gpRenderer->D3DXCreateTexture(1024, 1024, texture, 1, D3DUSAGE_RENDERTARGET, D3DFMT_R5G6B5,
                                            D3DPOOL_MANAGED),
              D3DERR_INVALIDCALL);
    // Usage, format and pool are ordinary here, which leaves the size of 8192x16 as the reason for
    // the refusal.
    EXPECT_EQ(gpRenderer->D3DXCreateTexture(8192, 16, texture, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED),
              D3DERR_INVALIDCALL);
    // Zero levels normally asks for the full mip chain, but a render target still gets one. The
    // memory check confirms it: 1024 x 1024 texels of 2 bytes are 2 x 1048576 bytes, with nothing
    // added for smaller levels or for the refused creations above.
    ASSERT_EQ(gpRenderer->D3DXCreateTexture(1024, 1024, texture, 0, D3DUSAGE_RENDERTARGET, D3DFMT_R5G6B5,
                                            D3DPOOL_DEFAULT),
              D3D_OK);
    EXPECT_EQ((*texture)->GetLevelCount(), 1u);  // render targets have one level
    EXPECT_EQ(Display().UsedVideoMem(), 2u * 1048576);
    delete texture;
}

TEST_F(DisplayTest, HandlesAreNullUntilTheirTextureHoldsAnInterface) {
    CachableTextureC handle(0);  // the program passes texture type 0
    ASSERT_NE(static_cast<CDirect3DTexture*>(handle), nullptr);
    EXPECT_TRUE(handle.IsNull());  // the wrapper exists, the interface does not
    CachableTextureC cube(TextureType_Cube);
    EXPECT_TRUE(cube.IsNull());
    ASSERT_NE(cube.GetCubeTexture(), nullptr);

    // The creation fills the existing handle through this pointer. Zero levels asks for the whole
    // chain: 64, 32, 16, 8, 4, 2 and 1 on the longer side make seven.
    CachableTextureC* pointer = &handle;
    ASSERT_EQ(gpRenderer->D3DXCreateTextureManaged(64, 32, pointer, 0, 0, D3DFMT_A8R8G8B8), D3D_OK);
    EXPECT_FALSE(handle.IsNull());
    EXPECT_EQ(handle->GetLevelCount(), 7u);  // 64x32 down to 1x1
    // Release is called on the texture, not on the handle, so the handle stays usable and only
    // reports null again.
    handle->Release();
    EXPECT_TRUE(handle.IsNull());
}

TEST_F(DisplayTest, PictureFilesLoadOntoPowerOfTwoTextures) {
    const auto folder = vxtest::MakeTempDir("pictures");
    // The pixel block has to match the header: 300 x 200 x 4 is 240000 bytes.
    vxtest::WriteFile(folder / "golfer.tga", TgaHeader(300, 200) + std::string(300 * 200 * 4, '\0'));
    vxtest::WriteFile(folder / "broken.tga", "not a picture at all");

    CachableTextureC picture;
    ASSERT_EQ(picture->Load(7, WindowsPath(folder, "golfer.tga"), TextureLoad_Screen), D3D_OK);
    EXPECT_FALSE(picture.IsNull());
    // The true size is that of the texture, each side rounded up to a power of two: 300 becomes
    // 512 and 200 becomes 256. The original size is that of the picture in the file.
    CSize size;
    picture->GetTrueSize(size);
    EXPECT_EQ(size, CSize(512, 256));
    picture->GetOriginalSize(size);
    EXPECT_EQ(size, CSize(300, 200));
    EXPECT_EQ(picture->GetLevelCount(), 1u);
    EXPECT_EQ(picture->GetBPP(), 32);

    // The quads of the picture's own rectangle on its larger texture.
    float textureQuad[8], screenQuad[8];
    picture.GetFastBltQuadsFromRect(0, 0, 300, 200, textureQuad, screenQuad);
    // Both quads list their corners as bottom left, top left, bottom right, top right, two floats
    // each. Texture coordinates are divided by the true size, so the picture ends at 300/512 =
    // 0.586 across and 200/256 = 0.781 down instead of at 1.
    const float expectedTexture[8] = {0, 200.0f / 256, 0, 0, 300.0f / 512, 200.0f / 256, 300.0f / 512, 0};
    const float expectedScreen[8] = {0, 200, 0, 0, 300, 200, 300, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(textureQuad[i], expectedTexture[i]) << i;
        EXPECT_FLOAT_EQ(screenQuad[i], expectedScreen[i]) << i;
    }

    // A missing or damaged file leaves the handle as it was.
    EXPECT_EQ(picture->Load(7, WindowsPath(folder, "missing.tga"), TextureLoad_Screen), D3DERR_NOTFOUND);
    EXPECT_FALSE(picture.IsNull());
    // The failed load is tried on a fresh handle too, where "as it was" means still null. The same
    // handle must then accept a good file.
    CachableTextureC empty;
    EXPECT_EQ(empty->Load(7, WindowsPath(folder, "broken.tga"), TextureLoad_Screen), D3DXERR_INVALIDDATA);
    EXPECT_TRUE(empty.IsNull());
    // A mip-mapped load has the full chain.
    ASSERT_EQ(empty->Load(7, WindowsPath(folder, "golfer.tga"), TextureLoad_MipMapped), D3D_OK);
    // The chain is counted from the enlarged 512x256 texture: 512 halves down to 1 in ten levels.
    EXPECT_EQ(empty->GetLevelCount(), 10u);
}

TEST_F(DisplayTest, PageTextureQuadsMatchTheDesignRectangle) {
    CachableTextureC* page = nullptr;
    ASSERT_EQ(gpRenderer->D3DXCreateTexture(1024, 1024, page, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                            D3DPOOL_DEFAULT),
              D3D_OK);
    float textureQuad[8], screenQuad[8];
    page->GetFastBltQuadsFromRect(0, 0, 1024, 768, textureQuad, screenQuad);
    // The page is 1024 texels high but the rectangle only 768, so v stops at 768/1024 = 0.75 while
    // u runs to 1. Corners come in the same order as for pictures.
    const float expected[8] = {0, 0.75f, 0, 0, 1, 0.75f, 1, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(textureQuad[i], expected[i]) << i;
    delete page;
}

TEST_F(DisplayTest, TexelsOfALoadedDdsPictureCanBeRead) {
    // A 4x2 A8R8G8B8 DDS file whose texel (3, 1) is 0x80FF4020.
    DDS_HEADER header = {};
    header.dwSize = sizeof(DDS_HEADER);
    header.dwFlags = 0x1007;
    header.dwWidth = 4;
    header.dwHeight = 2;
    header.ddspf.dwSize = sizeof(DDS_PIXELFORMAT);
    header.ddspf.dwFlags = 0x41;
    header.ddspf.dwRGBBitCount = 32;
    // The masks place red, green, blue and alpha within each 32-bit texel, so a DWORD written as
    // 0xAARRGGBB can be compared directly with what is read back.
    header.ddspf.dwRBitMask = 0xFF0000;
    header.ddspf.dwGBitMask = 0xFF00;
    header.ddspf.dwBBitMask = 0xFF;
    header.ddspf.dwABitMask = 0xFF000000;
    DWORD texels[8] = {};
    // Rows are stored one after another: texel (3, 1) is at 1 x 4 + 3 = 7.
    texels[7] = 0x80FF4020;
    std::string file = "DDS ";
    file.append(reinterpret_cast<const char*>(&header), sizeof(header));
    file.append(reinterpret_cast<const char*>(texels), sizeof(texels));
    const auto folder = vxtest::MakeTempDir("dds");
    vxtest::WriteFile(folder / "flag.dds", file);

    CachableTextureC picture;
    ASSERT_EQ(picture->Load(7, WindowsPath(folder, "flag.dds"), TextureLoad_Screen), D3D_OK);
    DWORD value = 0;
    ASSERT_EQ(picture->GetPixelAt(D3DFMT_A8R8G8B8, &value, 3, 1), D3D_OK);
    EXPECT_EQ(value, 0x80FF4020u);
    WORD packed = 0;
    ASSERT_EQ(picture->GetPixelAt(D3DFMT_R5G6B5, &packed, 3, 1), D3D_OK);
    // Each channel keeps its top bits: red 0xFF >> 3 = 0x1F, green 0x40 >> 2 = 0x10, blue 0x20 >>
    // 3 = 0x04. Alpha is dropped, and the result fills a WORD, so the variable passed must suit
    // the format asked for.
    EXPECT_EQ(packed, WORD((0x1F << 11) | (0x10 << 5) | 0x04));
    EXPECT_EQ(picture->GetPixelAt(D3DFMT_A8R8G8B8, &value, 4, 0), D3DERR_INVALIDCALL);  // outside

    // Alpha removed by the display: the texel becomes opaque.
    Display().RemoveAlpha(*picture);
    ASSERT_EQ(picture->GetPixelAt(D3DFMT_A8R8G8B8, &value, 3, 1), D3D_OK);
    EXPECT_EQ(value, 0xFFFF4020u);

    // Saved and loaded again, the picture keeps its texels.
    const std::string saved = WindowsPath(folder, "copy.dds");
    // Saving comes after the alpha was removed, so the copy must show 0xFF and not the 0x80 of the
    // source file. That proves the current texels are written.
    ASSERT_EQ(picture->SaveToFile(saved.c_str(), D3DXIFF_DDS), D3D_OK);
    CachableTextureC again;
    ASSERT_EQ(again->Load(7, saved, TextureLoad_Screen), D3D_OK);
    ASSERT_EQ(again->GetPixelAt(D3DFMT_A8R8G8B8, &value, 3, 1), D3D_OK);
    EXPECT_EQ(value, 0xFFFF4020u);
}

TEST_F(DisplayTest, CopiedHandlesShareTheTextureSafely) {
    CachableTextureC* original = nullptr;
    ASSERT_EQ(gpRenderer->D3DXCreateTextureManaged(32, 32, original, 1, 0, D3DFMT_A8R8G8B8), D3D_OK);
    original->SetCacheSlot(4);
    CachableTextureC copy(*original);
    CachableTextureC assigned;
    assigned = *original;
    // Copying a handle shares the interface instead of duplicating the texels. The cache slot set
    // before the copies were made travels with the assignment.
    EXPECT_EQ(copy->GetInterface(), (*original)->GetInterface());
    EXPECT_EQ(assigned.GetCacheSlot(), 4);
    delete original;
    EXPECT_FALSE(copy.IsNull());  // still holds its own reference
    CSize size;
    EXPECT_EQ(copy->GetSize(size, 0), D3D_OK);
    EXPECT_EQ(size, CSize(32, 32));
}

TEST_F(DisplayTest, TheCacheLoadsEachPictureOnce) {
    // The source stands in for picture resources: it reports a size for an id, or false when there
    // is no such picture. Here only 404 is missing.
    SetTexturePictureSource([](DWORD id, HINSTANCE, UINT& width, UINT& height) {
        if (id == 404)
            return false;
        width = 1024;
        height = 768;
        return true;
    });
    TextureCacheC* cache = GetTextureCache();
    CachableTextureC* logo = cache->GetTexture(1508, nullptr, 0);
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->IsNull());
    // Asking again returns the same handle, even with a different last argument, so callers may
    // compare pointers.
    EXPECT_EQ(cache->GetTexture(1508, nullptr, -1), logo);
    EXPECT_EQ((*logo)->GetPictureId(), 1508u);
    CSize size;
    (*logo)->GetTrueSize(size);
    EXPECT_EQ(size, CSize(1024, 1024));

    // A picture that cannot be loaded still gets an entry and a non-null pointer. Callers have to
    // test IsNull on the handle; the count of two includes this entry.
    CachableTextureC* missing = cache->GetTexture(404, nullptr, 0);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->IsNull());
    EXPECT_EQ(cache->GetCount(), 2);

    // The picture is tried again on the next request.
    SetTexturePictureSource([](DWORD, HINSTANCE, UINT& width, UINT& height) {
        width = height = 16;
        return true;
    });
    // The retry fills the handle handed out earlier, so code that kept the pointer sees the
    // picture without asking again.
    EXPECT_EQ(cache->GetTexture(404, nullptr, 0), missing);
    EXPECT_FALSE(missing->IsNull());

    // Pointers obtained from the cache are not used past this point. The next GetTextureCache
    // makes a new, empty cache.
    DeleteTextureCache();
    EXPECT_NE(GetTextureCache(), nullptr);
    EXPECT_EQ(GetTextureCache()->GetCount(), 0);
}

TEST(TextureWithoutDisplay, PicturesWaitForADisplay) {
    // The test means something only while no display exists, so one left over from elsewhere stops
    // it here.
    ASSERT_EQ(gpDisplay, nullptr);
    CachableTextureC* picture = GetTextureCache()->GetTexture(11165, nullptr, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsNull());
    {
        CDisplay display;
        // The second request fills the entry made before the display existed. The earlier pointer
        // is checked after the block and must see that texture.
        EXPECT_FALSE(GetTextureCache()->GetTexture(11165, nullptr, 0)->IsNull());
    }
    // The texture outlives the display as a detached object.
    EXPECT_FALSE(picture->IsNull());
    CSize size;
    EXPECT_EQ((*picture)->GetSize(size, 0), D3D_OK);
    // The cache outlives this test, so it is emptied here to keep the picture from reaching later
    // tests.
    DeleteTextureCache();
}
