/*
 * Checks how the Direct3D 9 wrapper classes behave with and without an interface inside. A
 * hand-written index buffer, which needs no device, is placed in a wrapper and counts the releases
 * that reach it. Empty wrappers have to answer with an error code, zero or null.
 */
#include <gtest/gtest.h>

#include "interfaces/Texture.h"

namespace {

// An index buffer that counts the calls made on it.
class CountingIndexBuffer : public IDirect3DIndexBuffer9 {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override {
        ++releases;
        // Reaching zero does not delete the object, unlike a usual COM object: the tests keep it
        // on the stack and read its counters after the wrapper is gone.
        return --references;
    }
    HRESULT GetDevice(IDirect3DDevice9**) override { return D3D_OK; }
    HRESULT SetPrivateData(REFGUID, const void*, DWORD, DWORD) override { return D3D_OK; }
    HRESULT GetPrivateData(REFGUID, void*, DWORD*) override { return D3D_OK; }
    HRESULT FreePrivateData(REFGUID) override { return D3D_OK; }
    DWORD SetPriority(DWORD) override { return 0; }
    DWORD GetPriority() override { return 9; }
    void PreLoad() override {}
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
    HRESULT Lock(UINT, UINT, void**, DWORD) override { return D3D_OK; }
    HRESULT Unlock() override { return D3D_OK; }
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override {
        desc->Size = 60;
        return D3D_OK;
    }

    // Starts at 2 so that the first release returns 1, which cannot be confused with the 0 an
    // empty wrapper answers.
    ULONG references = 2;
    int releases = 0;
};

} // namespace

TEST(DXObjectWrapper, AnEmptyIndexBufferAnswersWithoutAnInterface) {
    CIndexBuffer8 buffer;
    EXPECT_EQ(static_cast<int>(buffer), 0);
    EXPECT_EQ(buffer.Release(), 0u);
    D3DINDEXBUFFER_DESC desc{};
    EXPECT_EQ(buffer.GetDesc(&desc), D3DERR_INVALIDCALL);
    void* object = nullptr;
    EXPECT_EQ(buffer.QueryInterface(GUID{}, &object), D3DERR_INVALIDCALL);
    // The forwards without a result code answer 0 instead of calling through null.
    EXPECT_EQ(buffer.AddRef(), 0u);
    EXPECT_EQ(buffer.GetPriority(), 0u);
    EXPECT_EQ(buffer.GetType(), D3DRESOURCETYPE(0));
    buffer.PreLoad();
}

TEST(DXObjectWrapper, AnIndexBufferReleasesItsInterfaceOnce) {
    CountingIndexBuffer counting;
    {
        // The pointer is written straight into the wrapper's slot, which calls no AddRef, so the
        // wrapper takes over an existing reference.
        CIndexBuffer8 buffer;
        *static_cast<IDirect3DIndexBuffer9**>(buffer) = &counting;
        EXPECT_TRUE(static_cast<bool>(buffer));
        EXPECT_EQ(buffer.GetPriority(), 9u);
        D3DINDEXBUFFER_DESC desc{};
        EXPECT_EQ(buffer.GetDesc(&desc), D3D_OK);
        EXPECT_EQ(desc.Size, 60u);
        EXPECT_EQ(buffer.Release(), 1u);  // the count that Release gave
        // The first Release also emptied the wrapper, so this one answers 0 without reaching the
        // interface.
        EXPECT_EQ(buffer.Release(), 0u);
        EXPECT_FALSE(static_cast<bool>(buffer));
    }
    EXPECT_EQ(counting.releases, 1);  // not again by the destructor

    CountingIndexBuffer held;
    {
        CIndexBuffer8 buffer;
        *static_cast<IDirect3DIndexBuffer9**>(buffer) = &held;
    }
    EXPECT_EQ(held.releases, 1);  // the destructor releases what is still held
}

TEST(DXObjectWrapper, EmptyTextureAndSurfaceWrappersRefuseTheirForwards) {
    CDirect3DTexture texture;
    D3DSURFACE_DESC desc{};
    EXPECT_EQ(texture.GetLevelDesc(0, desc), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture.LockRect(0, nullptr, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture.GetLevelCount(), 0u);
    EXPECT_EQ(texture.SetLOD(2), 0u);

    CDirectDrawSurface8 surface;
    EXPECT_EQ(static_cast<IDirectDrawSurface7*>(surface), nullptr);
    EXPECT_EQ(surface.LockRect(nullptr, nullptr, 0), D3DERR_INVALIDCALL);
    // The conversion hands back the code it was given and works without a surface.
    EXPECT_EQ(surface.DDERR(D3DERR_DEVICELOST), D3DERR_DEVICELOST);
}
