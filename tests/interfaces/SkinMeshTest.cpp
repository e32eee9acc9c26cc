// Skinned meshes: the sub-mesh walk, vertex duplicates, buffer locks and copies that own
// their arrays while sharing the device buffers by reference.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "interfaces/SkinMesh.h"
#include "interfaces/TreeSkinMesh.h"

namespace {

// A device vertex buffer that counts its references and hands out its bytes.
class CountedVertexBuffer : public IDirect3DVertexBuffer9 {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++Refs; }
    // Unlike a usual COM object, this one does not delete itself at zero: the tests keep it on the
    // stack and read Refs afterwards.
    ULONG Release() override { return --Refs; }
    HRESULT GetDevice(IDirect3DDevice9**) override { return E_NOTIMPL; }
    HRESULT SetPrivateData(REFGUID, const void*, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT GetPrivateData(REFGUID, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT FreePrivateData(REFGUID) override { return E_NOTIMPL; }
    DWORD SetPriority(DWORD) override { return 0; }
    DWORD GetPriority() override { return 0; }
    void PreLoad() override {}
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
    // The size and flags are ignored. Only the offset matters, so a caller can check that it was
    // passed through.
    HRESULT Lock(UINT offset, UINT, void** data, DWORD) override {
        ++Locks;
        *data = Bytes + offset;
        return S_OK;
    }
    HRESULT Unlock() override {
        ++Unlocks;
        return S_OK;
    }
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC*) override { return E_NOTIMPL; }

    // Starts at the test's own reference, so a count of 1 at the end means that every wrapper has
    // let go.
    ULONG Refs = 1;
    int Locks = 0;
    int Unlocks = 0;
    BYTE Bytes[64] = {};
};

void Attach(CVertexBuffer8& wrapper, CountedVertexBuffer& device) {
    // The reference is taken by hand because the next line writes the raw pointer into the
    // wrapper's slot. The wrapper later releases what it holds, and without this call it would
    // give up the test's reference.
    device.AddRef();
    *static_cast<IDirect3DVertexBuffer9**>(wrapper) = &device;
}

} // namespace

TEST(SkinnedMesh, SubmeshWalkEndsWithNullAndStartsOver) {
    SkinnedMeshC model;
    // A model without slots ends the walk at once.
    EXPECT_EQ(model.GetFirstSubmesh(), nullptr);
    CSkinMesh** slots = model.CreateSkinMeshPtr(2);
    ASSERT_NE(slots, nullptr);
    // The slots belong to the model's own table, so storing a mesh here is what makes the walk
    // find it.
    slots[0] = model.CreateSkinMesh();
    slots[1] = model.CreateSkinMesh();

    EXPECT_EQ(model.GetFirstSubmesh(), slots[0]);
    EXPECT_EQ(model.GetNextSubmesh(), slots[1]);
    EXPECT_EQ(model.GetNextSubmesh(), nullptr);
    EXPECT_EQ(model.GetNextSubmesh(), nullptr); // keeps going past the end
    EXPECT_EQ(model.GetFirstSubmesh(), slots[0]);
    EXPECT_EQ(model.GetSubmesh(1), slots[1]);
    EXPECT_EQ(model.GetSubmesh(2), nullptr);
    // The index is checked at both ends, so a negative one gives null just as one past the end
    // does.
    EXPECT_EQ(model.GetSubmesh(-1), nullptr);
}

TEST(SkinMesh, VertexDuplicatesAreCopiedDeeply) {
    CSkinMesh mesh;
    DWORD indices[] = {4, 4, 7};
    VertexDupIndicesS source;
    source.Count = 3;
    source.NumOrigVerts = 5;
    source.Indices = indices;
    mesh.SetVertDup(source);
    // Changing the caller's array after the call shows that the mesh reads its own copy: entry 0
    // stays 4.
    indices[0] = 99;
    ASSERT_NE(mesh.GetVertDup().Indices, indices);
    EXPECT_EQ(mesh.GetVertDup().Indices[0], 4u);
    EXPECT_EQ(mesh.GetVertDup().Count, 3u);
    EXPECT_EQ(mesh.GetNumOrigVerts(), 5u);

    VertexDupIndicesS empty;
    empty.NumOrigVerts = 2;
    // An empty source replaces the earlier duplicates: the index array becomes null, but the
    // original vertex count is still taken over.
    mesh.SetVertDup(empty);
    EXPECT_EQ(mesh.GetVertDup().Count, 0u);
    EXPECT_EQ(mesh.GetVertDup().Indices, nullptr);
    EXPECT_EQ(mesh.GetNumOrigVerts(), 2u);
}

TEST(SkinMesh, LocksNeedADeviceBuffer) {
    CSkinMesh mesh;
    BYTE marker = 0;
    // Pointing at a known byte makes it visible whether a failed lock wrote to the output pointer.
    BYTE* data = &marker;
    EXPECT_EQ(mesh.LockVertexBuffer(0, 16, &data, 0), E_FAIL);
    EXPECT_EQ(data, &marker); // nothing touched
    EXPECT_EQ(mesh.UnlockVertexBuffer(), E_FAIL);
    EXPECT_EQ(mesh.LockIndexBuffer(0, 16, &data, 0), E_FAIL);
    EXPECT_EQ(mesh.UnlockIndexBuffer(), E_FAIL);

    CountedVertexBuffer device;
    Attach(*mesh.GetVertexBuffer(), device);
    EXPECT_EQ(mesh.LockVertexBuffer(8, 16, &data, 0), S_OK);
    EXPECT_EQ(data, device.Bytes + 8);
    EXPECT_EQ(mesh.UnlockVertexBuffer(), S_OK);
    EXPECT_EQ(device.Locks, 1);
    EXPECT_EQ(device.Unlocks, 1);
    // The release has to happen here. Locals are destroyed in reverse order, so device goes before
    // mesh, and the mesh would otherwise still hold a pointer to a destroyed buffer.
    mesh.Release();
    EXPECT_EQ(device.Refs, 1u);
}

TEST(SkinMesh, CopiesOwnTheirArraysAndShareDeviceBuffers) {
    // Declared outside the block so that the meshes are destroyed first and the final reference
    // count can be read.
    CountedVertexBuffer device;
    {
        CSkinMesh original;
        original.InitPointAndFacesCount(3, 1);
        original.GetPoints()[1].Position = CVector3(1, 2, 3);
        original.InitBoneMap(2);
        original.GetBoneMap()[1] = 17;
        original.InitMaterials(1);
        original.SetName("torso");
        DWORD dup[] = {0, 1, 1};
        VertexDupIndicesS dups;
        dups.Count = 3;
        dups.NumOrigVerts = 2;
        dups.Indices = dup;
        original.SetVertDup(dups);
        Attach(*original.GetVertexBuffer(), device);
        // One reference is the test's own and one belongs to the original's wrapper; each further
        // mesh adds one, giving 3 and then 4.
        ASSERT_EQ(device.Refs, 2u);

        CSkinMesh copy(original);
        EXPECT_EQ(device.Refs, 3u);
        EXPECT_NE(copy.GetPoints(), original.GetPoints());
        EXPECT_EQ(copy.GetPoints()[1].Position.y, 2.0f);
        EXPECT_EQ(copy.MapBoneIndex(1), 17);
        // The bone map has two entries, so index 2 is outside it and maps to -1.
        EXPECT_EQ(copy.MapBoneIndex(2), -1);
        EXPECT_NE(copy.GetName(), original.GetName());
        EXPECT_STREQ(copy.GetName(), "torso");
        EXPECT_NE(copy.GetVertDup().Indices, original.GetVertDup().Indices);
        // Each mesh has its own wrapper object, and both wrappers point to the same device buffer.
        EXPECT_NE(copy.GetVertexBuffer(), original.GetVertexBuffer());
        EXPECT_EQ(static_cast<IDirect3DVertexBuffer9*>(*copy.GetVertexBuffer()), &device);

        // Writing through the copy must not reach the original's points. The value 50 also shows
        // later that assigned took its points from copy.
        copy.GetPoints()[1].Position.y = 50.0f;
        EXPECT_EQ(original.GetPoints()[1].Position.y, 2.0f);

        CSkinMesh assigned;
        assigned = copy;
        // Self-assignment must neither free the arrays it is about to read nor change the
        // reference count, which stays at 4.
        assigned = assigned;
        EXPECT_EQ(device.Refs, 4u);
        EXPECT_EQ(assigned.GetPoints()[1].Position.y, 50.0f);
        EXPECT_EQ(assigned.GetNumVertices(), 3u);
    }
    EXPECT_EQ(device.Refs, 1u); // each wrapper released its own reference once
}

TEST(SkinMesh, TreeMeshCopiesKeepTheirQuadsApart) {
    CTreeSkinMesh tree;
    tree.InitQuads(2);
    tree.GetQuadInfo(1)->Size = 3.0f;
    tree.SetAmbient(0.25f);
    CTreeSkinMesh copy(tree);
    EXPECT_NE(copy.GetQuadInfo(1), tree.GetQuadInfo(1));
    EXPECT_EQ(copy.GetQuadInfo(1)->Size, 3.0f);
    EXPECT_EQ(copy.GetAmbient(), 0.25f);
    // Two quads were made, so index 2 is past the end and gives null.
    EXPECT_EQ(copy.GetQuadInfo(2), nullptr);

    TreeSkinnedMeshC model(nullptr, true);
    EXPECT_TRUE(model.IsNewStyleTree());
    EXPECT_EQ(model.GetBoundMotion(), nullptr);
    CSkinMesh** slots = model.CreateSkinMeshPtr(1);
    // The tree model creates its own kind of sub-mesh through the same call, which the cast below
    // confirms.
    slots[0] = model.CreateSkinMesh();
    EXPECT_NE(dynamic_cast<CTreeSkinMesh*>(model.GetSubmesh(0)), nullptr);
}
