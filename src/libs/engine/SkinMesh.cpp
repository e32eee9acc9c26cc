// The engine side of skinned meshes: building the points, the device buffers and the skinned
// positions, and copies that own their arrays.
#include "interfaces/SkinMesh.h"

#include <algorithm>
#include <cstring>

#include "interfaces/Render3D.h"

namespace {

// Returns an array the caller owns and frees with delete[]. A null source or a zero count gives
// null, so an absent array stays absent in the copy.
template <typename T>
T* CopyArray(const T* source, DWORD count) {
    if (!source || count == 0)
        return nullptr;
    T* copy = new T[count];
    std::copy(source, source + count, copy);
    return copy;
}

// Copies the terminator too, hence length + 1. A null name stays null, while an empty one becomes
// a one-byte array, so the two remain distinct.
const char* CopyName(const char* name) {
    if (!name)
        return nullptr;
    const std::size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    return copy;
}

// Another wrapper of the same device buffer, with a reference of its own.
void ShareVertexBuffer(const CVertexBuffer8* source, CVertexBuffer8* target) {
    // The target's old reference goes first. Even if both wrappers hold the same device buffer,
    // the source's own reference keeps it alive through this call.
    target->Release();
    IDirect3DVertexBuffer9* device = source ? static_cast<IDirect3DVertexBuffer9*>(*source) : nullptr;
    // Copying a COM pointer does not count as a reference, so one is added here for the target's
    // later Release.
    if (device)
        device->AddRef();
    *static_cast<IDirect3DVertexBuffer9**>(*target) = device;
}

} // namespace

// The default constructor runs first because CopyFrom releases the target's vertex buffers and
// assigns over the other members, so these must already hold valid values.
CSkinMesh::CSkinMesh(const CSkinMesh& other) : CSkinMesh() { CopyFrom(other); }

CSkinMesh& CSkinMesh::operator=(const CSkinMesh& other) {
    // Without this test, self-assignment would free the arrays that CopyFrom is about to read.
    if (this != &other) {
        Release();
        CopyFrom(other);
    }
    return *this;
}

// Overwrites the array pointers without freeing them, so it may only run on a new mesh or straight
// after Release. Arrays and names are duplicated, but the vertex buffers are shared at device
// level: filling them through one mesh changes what the other draws.
void CSkinMesh::CopyFrom(const CSkinMesh& other) {
    m_NumVertices = other.m_NumVertices;
    m_NumFaces = other.m_NumFaces;
    m_NumUsedBones = other.m_NumUsedBones;
    m_Byte4 = other.m_Byte4;
    m_Points = CopyArray(other.m_Points, other.m_Points ? other.m_NumVertices : 0);
    m_Words6[0] = other.m_Words6[0];
    m_Words6[1] = other.m_Words6[1];
    m_DirtyPoints = CopyArray(other.m_DirtyPoints, other.m_DirtyPoints ? other.m_NumVertices : 0);
    m_BoneMap = CopyArray(other.m_BoneMap, other.m_BoneMap ? other.m_NumUsedBones : 0);
    ShareVertexBuffer(other.m_VertexBuffer, m_VertexBuffer);
    ShareVertexBuffer(other.m_VertexBuffer2, m_VertexBuffer2);
    m_IndexBuffer = other.m_IndexBuffer;
    m_Vectors[0] = other.m_Vectors[0];
    m_Vectors[1] = other.m_Vectors[1];
    m_FVF = other.m_FVF;
    m_Word16 = other.m_Word16;
    m_AttributeTable = CopyArray(other.m_AttributeTable, other.m_AttributeTable ? other.m_NumMaterials : 0);
    m_Textures = CopyArray(other.m_Textures, other.m_Textures ? other.m_NumMaterials : 0);
    m_NumMaterials = other.m_NumMaterials;
    m_Name = CopyName(other.m_Name);
    m_ParentName = CopyName(other.m_ParentName);
    m_Words22[0] = other.m_Words22[0];
    m_Words22[1] = other.m_Words22[1];
    SetVertDup(other.m_VertDup);
    m_ChildIndex = other.m_ChildIndex;
    m_Flags = other.m_Flags;
    m_Type = other.m_Type;
}

// Empties the mesh but keeps the buffer wrappers, only letting go of what they hold. Pointers and
// counts are reset together, so a loop over m_NumVertices finds nothing and a second call deletes
// only null pointers. Fields such as m_FVF, m_Flags and m_Type keep their values.
void CSkinMesh::Release() {
    delete[] m_Points;
    delete[] m_DirtyPoints;
    delete[] m_BoneMap;
    delete[] m_AttributeTable;
    delete[] m_Textures;
    delete[] m_Name;
    delete[] m_ParentName;
    m_Points = nullptr;
    m_DirtyPoints = nullptr;
    m_BoneMap = nullptr;
    m_AttributeTable = nullptr;
    m_Textures = nullptr;
    m_Name = m_ParentName = nullptr;
    m_NumVertices = m_NumFaces = m_NumUsedBones = m_NumMaterials = 0;
    if (m_VertexBuffer)
        m_VertexBuffer->Release();
    if (m_VertexBuffer2)
        m_VertexBuffer2->Release();
    m_IndexBuffer->Release();
}

// Drops the previous map even when the size is unchanged; the new entries start at zero and must
// be filled again.
void CSkinMesh::InitBoneMap(DWORD usedBones) {
    delete[] m_BoneMap;
    m_BoneMap = usedBones ? new WORD[usedBones]() : nullptr;
    m_NumUsedBones = usedBones;
}

// The attribute table and the textures run in parallel, one entry per material, and m_NumMaterials
// is the length of both. Earlier entries are lost.
void CSkinMesh::InitMaterials(DWORD materials) {
    delete[] m_AttributeTable;
    delete[] m_Textures;
    m_AttributeTable = materials ? new D3DXATTRIBUTERANGE[materials]() : nullptr;
    m_Textures = materials ? new MeshTextureS[materials]() : nullptr;
    m_NumMaterials = materials;
}

// The old name is freed before the new one is copied, so the argument must not point into m_Name.
void CSkinMesh::SetName(const char* name) {
    delete[] m_Name;
    m_Name = CopyName(name);
}

void CSkinMesh::SetParentName(const char* name) {
    delete[] m_ParentName;
    m_ParentName = CopyName(name);
}

// Must come before the points are filled, since it throws the old ones away. Negative counts
// become zero, and zero vertices leave both arrays null. The points are value-initialised so that
// their weight slots start out free for MapPointsToBones.
void CSkinMesh::InitPointAndFacesCount(int vertices, int faces) {
    delete[] m_Points;
    delete[] m_DirtyPoints;
    m_NumVertices = vertices > 0 ? static_cast<DWORD>(vertices) : 0;
    m_NumFaces = faces > 0 ? static_cast<DWORD>(faces) : 0;
    m_Points = m_NumVertices ? new SkinPoint[m_NumVertices]() : nullptr;
    m_DirtyPoints = m_NumVertices ? new CVector3[m_NumVertices]() : nullptr;
}

// Fills points from device vertices, moving them so that offset becomes the origin: x = 5 with
// offset.x = 2 gives 3. Normals are directions and are not moved. The caller's array must hold
// vertexCount points.
void CSkinMesh::CreateCleanPoints(SkinPoint* points, _D3DVERTEX* vertices, unsigned short*, CVector3& offset,
                                  int vertexCount, int) {
    if (!points || !vertices)
        return;
    for (int i = 0; i < vertexCount; ++i) {
        SkinPoint& point = points[i];
        // Resets the whole point, bone weights included, so this has to run before
        // MapPointsToBones.
        point = SkinPoint{};
        point.Position = CVector3(vertices[i].x - offset.x, vertices[i].y - offset.y, vertices[i].z - offset.z);
        point.Normal = CVector3(vertices[i].nx, vertices[i].ny, vertices[i].nz);
        point.tu = vertices[i].tu;
        point.tv = vertices[i].tv;
    }
}

// The count is in indices, not bytes, and the two ranges must not overlap because memcpy is used.
void CSkinMesh::FillIndexBuffer(unsigned short* destination, unsigned short* source, DWORD count) {
    if (destination && source && count)
        std::memcpy(destination, source, count * sizeof(unsigned short));
}

// Needs the counts from InitPointAndFacesCount. Three 16-bit indices are reserved per face, so 100
// faces take 600 bytes. A mesh without faces gets a vertex buffer only, and that counts as
// success.
HRESULT CSkinMesh::CreateVertexBuffer(DWORD usage) {
    if (!gpRenderer || !m_NumVertices)
        return D3DERR_INVALIDCALL;
    m_FVF = 0x112; // position, normal, one texture coordinate
    HRESULT result = gpRenderer->CreateVertexBuffer(static_cast<unsigned short>(m_FVF),
                                                    m_NumVertices * sizeof(_D3DVERTEX), usage, *m_VertexBuffer, 0,
                                                    D3DPOOL_MANAGED);
    if (FAILED(result) || !m_NumFaces)
        return result;
    return gpRenderer->CreateIndexBuffer(m_NumFaces * 3 * sizeof(unsigned short), *m_IndexBuffer.Get(), usage,
                                         D3DFMT_INDEX16, D3DPOOL_MANAGED);
}

// Writes positions from m_DirtyPoints whenever that array exists, so UpdateSkinnedMesh has to run
// first to put positions there. Normals and texture coordinates are taken from m_Points unchanged.
HRESULT CSkinMesh::FillVertexBuffer() {
    if (!m_Points)
        return E_FAIL;
    BYTE* data = nullptr;
    const HRESULT result = LockVertexBuffer(0, m_NumVertices * sizeof(_D3DVERTEX), &data, 0);
    if (FAILED(result))
        return result;
    auto* vertices = reinterpret_cast<_D3DVERTEX*>(data);
    for (DWORD i = 0; i < m_NumVertices; ++i) {
        const SkinPoint& point = m_Points[i];
        const CVector3& position = m_DirtyPoints ? m_DirtyPoints[i] : point.Position;
        vertices[i] = {position.x, position.y, position.z, point.Normal.x, point.Normal.y, point.Normal.z,
                       point.tu, point.tv};
    }
    return UnlockVertexBuffer();
}

// Entry i of the table names the old vertex that becomes new vertex i. With 3 vertices, the table
// {0, 1, 2, 1} gives 4 points, the last a duplicate of vertex 1. Bone weights travel with the
// points.
void CSkinMesh::RemapVerts(ID3DXBuffer* remap) {
    if (!remap || !remap->GetBufferPointer() || !m_Points)
        return;
    const DWORD count = remap->GetBufferSize() / sizeof(DWORD);
    const auto* table = static_cast<const DWORD*>(remap->GetBufferPointer());
    if (count == 0 || std::any_of(table, table + count, [this](DWORD old) { return old >= m_NumVertices; }))
        return; // a table that names a vertex the mesh does not have is not used
    auto* points = new SkinPoint[count];
    for (DWORD i = 0; i < count; ++i)
        points[i] = m_Points[table[i]];
    VertexDupIndicesS dup;
    dup.Count = count;
    // Read before m_NumVertices is replaced below, as this is the count before the remap.
    dup.NumOrigVerts = m_NumVertices;
    dup.Indices = const_cast<DWORD*>(table);
    SetVertDup(dup);
    delete[] m_Points;
    delete[] m_DirtyPoints;
    m_Points = points;
    // Sized for the new count but not yet holding positions; UpdateSkinnedMesh fills it.
    m_DirtyPoints = new CVector3[count]();
    m_NumVertices = count;
}

// Called once per bone, it adds that bone's weights to the points it influences. The vertex
// numbers must match the current order of m_Points. A bone number has to fit the BYTE it is stored
// in, hence the limit of 255.
void CSkinMesh::MapPointsToBones(int bone, int, ID3DXBuffer*, BoneInfleunce* influence) {
    if (!influence || !influence->Vertices || !influence->Weights || !m_Points || bone < 0 || bone > 255)
        return;
    for (DWORD i = 0; i < influence->NumInfluences; ++i) {
        const DWORD vertex = influence->Vertices[i];
        if (vertex >= m_NumVertices)
            continue;
        SkinPoint& point = m_Points[vertex];
        // A weight of zero marks a free slot. The influence takes the first one, and a fifth bone
        // on the same point finds none and is dropped.
        for (int slot = 0; slot < 4; ++slot)
            if (point.Weights[slot] == 0.0f) {
                point.Weights[slot] = influence->Weights[i];
                point.Bones[slot] = static_cast<BYTE>(bone);
                break;
            }
    }
}

// Blends each point's position over its bones into m_DirtyPoints; the device buffer changes only
// with FillVertexBuffer. The bones array must cover the indices MapBoneIndex returns. Null bones
// give the unskinned positions.
HRESULT CSkinMesh::UpdateSkinnedMesh(const CMatrix4* bones, bool) {
    if (!m_Points || !m_DirtyPoints)
        return E_FAIL;
    for (DWORD i = 0; i < m_NumVertices; ++i) {
        const SkinPoint& point = m_Points[i];
        float total = 0.0f;
        CVector3 skinned(0.0f, 0.0f, 0.0f);
        for (int slot = 0; bones && slot < 4; ++slot) {
            const float weight = point.Weights[slot];
            const int bone = MapBoneIndex(point.Bones[slot]);
            if (weight == 0.0f || bone < 0)
                continue;
            // Transform changes the vector in place, so each bone works on a fresh copy of the
            // original position.
            CVector3 moved = point.Position;
            moved.Transform(&bones[bone]);
            skinned += moved * weight;
            total += weight;
        }
        // Dividing by the weight actually used keeps the point in place when weights do not add up
        // to 1. Weights 0.6 and 0.2 with moved x of 10 and 20 give (6 + 4) / 0.8 = 12.5.
        m_DirtyPoints[i] = total > 0.0f ? skinned / total : point.Position;
    }
    return S_OK;
}

HRESULT CSkinMesh::SetStaticStreams(Render3D* renderer, int stream) {
    if (!renderer || stream < 0)
        return D3DERR_INVALIDCALL;
    const HRESULT result = renderer->SetStreamSource(static_cast<UINT>(stream), m_VertexBuffer, sizeof(_D3DVERTEX));
    if (FAILED(result))
        return result;
    return renderer->SetIndices(m_IndexBuffer.Get(), 0);
}

// No tangent basis is kept: the meshes here are lit without normal maps.
HRESULT CSkinMesh::GenerateBasis(DWORD) { return S_OK; }

// Replaces the submesh array with one of count null entries for the caller to fill. The array
// stays the property of this object, so the caller must not free it. A count of zero or less
// returns null.
CSkinMesh** SkinnedMeshC::CreateSkinMeshPtr(int count) {
    // The submeshes are deleted only when owned; the array of pointers is freed in either case.
    if (m_OwnsSubmeshes)
        for (int i = 0; i < m_SubmeshCount; ++i)
            delete m_Submeshes[i];
    delete[] m_Submeshes;
    m_Submeshes = nullptr;
    m_SubmeshCount = 0;
    m_Cursor = 0;
    if (count > 0) {
        m_Submeshes = new CSkinMesh*[count]();
        m_SubmeshCount = count;
    }
    return m_Submeshes;
}

CSkinMesh* SkinnedMeshC::CreateSkinMesh() { return new CSkinMesh; }

// Copies the names, so the caller keeps its own. The loop below relies on the old m_BoneCount,
// which is why the count is reset only after the names are freed.
void SkinnedMeshC::SetBones(const char* const* names, int count) {
    for (int i = 0; i < m_BoneCount; ++i)
        delete[] m_BoneNames[i];
    delete[] m_BoneNames;
    delete[] m_BoneMatrices;
    delete[] m_BoneOffsets;
    m_BoneNames = nullptr;
    m_BoneMatrices = m_BoneOffsets = nullptr;
    m_BoneCount = 0;
    if (!names || count <= 0)
        return;
    m_BoneNames = new char*[count];
    // A null name is stored as an empty string, so no entry of m_BoneNames is null.
    for (int i = 0; i < count; ++i)
        m_BoneNames[i] = const_cast<char*>(CopyName(names[i] ? names[i] : ""));
    m_BoneMatrices = new CMatrix4[count];
    m_BoneOffsets = new CMatrix4[count];
    m_BoneCount = count;
}

// Deletes the sub-targets as well as the array, since AddSubTarget hands them over.
CMorphTarget::~CMorphTarget() {
    for (int i = 0; i < m_NumSubTargets; ++i)
        delete m_SubTargets[i];
    delete[] m_SubTargets;
}

// Takes ownership of the target, which must come from new and be added only once, or the
// destructor would delete it twice. The array grows by one each call, so pointers to the array
// itself do not survive an addition.
void CMorphTarget::AddSubTarget(SubTargetS* target) {
    if (!target)
        return;
    auto** grown = new SubTargetS*[m_NumSubTargets + 1];
    std::copy(m_SubTargets, m_SubTargets + m_NumSubTargets, grown);
    grown[m_NumSubTargets] = target;
    delete[] m_SubTargets;
    m_SubTargets = grown;
    ++m_NumSubTargets;
}
