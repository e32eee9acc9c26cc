#pragma once
// The engine's skinned meshes: one skinned sub-mesh (CSkinMesh), a skinned model made of
// sub-meshes over a bone set (SkinnedMeshC) and a morph target.
//
// A sub-mesh owns its points, bone map, materials, names and its wrappers of the device
// buffers. Copying one gives the copy its own arrays and its own wrappers that hold the same
// device buffers (one more reference each), so both can be released and destroyed.
#include <string>
#include <vector>

#include "interfaces/D3DXMesh.h"
#include "interfaces/DXObject.h"
#include "interfaces/Matrix.h"

class Render3D;

// One point of a skinned mesh: its rest position and normal, texture coordinates and up to
// four bone weights (bone indices are into the mesh's bone map).
struct SkinPoint {
    CVector3 Position;
    CVector3 Normal;
    float tu, tv;
    float Weights[4];
    BYTE Bones[4];
};

// The material of one attribute range: its texture file.
struct MeshTextureS {
    char FileName[64];
    DWORD Flags;
};

// The vertices of one bone and how strongly it moves each.
struct BoneInfleunce {
    DWORD NumInfluences;
    DWORD* Vertices;
    float* Weights;
};

// Which original vertex each vertex of a mesh was duplicated from.
struct VertexDupIndicesS {
    DWORD Count = 0;
    DWORD NumOrigVerts = 0; // vertex count before duplication
    DWORD* Indices = nullptr; // Count entries, owned by the mesh that holds the record
};

// Owns one index-buffer wrapper, made with the holder. A copy has its own wrapper on the
// same device buffer.
class CIndexBufferHolder {
public:
    CIndexBufferHolder() : m_Buffer(new CIndexBuffer8) {}
    CIndexBufferHolder(const CIndexBufferHolder& other) : m_Buffer(new CIndexBuffer8) { Share(other); }
    CIndexBufferHolder& operator=(const CIndexBufferHolder& other) {
        if (this != &other) {
            m_Buffer->Release();
            Share(other);
        }
        return *this;
    }
    ~CIndexBufferHolder() { delete m_Buffer; }

    CIndexBuffer8* Get() const { return m_Buffer; }
    CIndexBuffer8* operator->() const { return m_Buffer; }

private:
    void Share(const CIndexBufferHolder& other) {
        IDirect3DIndexBuffer9* device = *other.m_Buffer;
        if (device)
            device->AddRef();
        *static_cast<IDirect3DIndexBuffer9**>(*m_Buffer) = device;
    }
    CIndexBuffer8* m_Buffer;
};

class CSkinMesh {
public:
    // Every count, pointer and value 0 (field four 1); both vertex buffers and the index
    // buffer holder made; no vertex duplicates.
    CSkinMesh()
        : m_NumVertices(0), m_NumFaces(0), m_NumUsedBones(0), m_Byte4(1), m_Points(nullptr), m_Words6{},
          m_DirtyPoints(nullptr), m_BoneMap(nullptr), m_VertexBuffer(new CVertexBuffer8),
          m_VertexBuffer2(new CVertexBuffer8), m_Vectors{CVector3(0, 0, 0), CVector3(0, 0, 0)}, m_FVF(0),
          m_Word16(0), m_AttributeTable(nullptr), m_Textures(nullptr), m_NumMaterials(0), m_Name(nullptr),
          m_ParentName(nullptr), m_Words22{}, m_ChildIndex(0), m_Flags(0), m_Type(0) {}
    // Library side: a copy with arrays of its own, sharing the device buffers by reference.
    CSkinMesh(const CSkinMesh& other);
    CSkinMesh& operator=(const CSkinMesh& other);
    virtual ~CSkinMesh() {
        Release();
        delete[] m_VertDup.Indices;
        m_VertDup.Indices = nullptr;
        delete m_VertexBuffer2;
        delete m_VertexBuffer;
    }

    // Sizes the points for that many vertices and faces (negative counts give 0).
    virtual void InitPointAndFacesCount(int vertices, int faces);
    // Fills the points from the vertices, offset moved to the origin.
    virtual void CreateCleanPoints(SkinPoint* points, _D3DVERTEX* vertices, unsigned short* indices,
                                   CVector3& offset, int vertexCount, int faceCount);
    virtual void FillIndexBuffer(unsigned short* destination, unsigned short* source, DWORD count);
    virtual int GetOriginalVertIndex(int index) { return index; }
    // Creates the device buffers for the points and faces through the renderer.
    virtual HRESULT CreateVertexBuffer(DWORD usage);
    virtual HRESULT FillVertexBuffer();
    // Rebuilds the points from a table of old vertex numbers (one 32-bit entry per new
    // vertex), and keeps the table as the vertex duplicates.
    virtual void RemapVerts(ID3DXBuffer* remap);
    // Gives the influenced points a weight for the bone (an index into the bone map).
    virtual void MapPointsToBones(int bone, int influences, ID3DXBuffer* buffer, BoneInfleunce* influence);
    // Computes the skinned points from the bone matrices (indexed through the bone map).
    virtual HRESULT UpdateSkinnedMesh(const CMatrix4* bones, bool normals);
    virtual HRESULT SetStaticStreams(Render3D* renderer, int stream);
    virtual HRESULT GenerateBasis(DWORD flags);

    // Library side: frees the points, bone map, materials and names and releases the device
    // buffers; the wrappers stay for a new mesh.
    void Release();
    // Library side: sizes the bone map and the materials, and names the mesh.
    void InitBoneMap(DWORD usedBones);
    void InitMaterials(DWORD materials);
    void SetName(const char* name);
    void SetParentName(const char* name);

    DWORD GetNumVertices() const { return m_NumVertices; }
    DWORD GetNumFaces() const { return m_NumFaces; }
    DWORD GetNumUsedBones() const { return m_NumUsedBones; }
    SkinPoint* GetPoints() const { return m_Points; }
    CVector3* GetDirtyPoints() const { return m_DirtyPoints; }
    int MapBoneIndex(int i) const {
        if (!m_BoneMap || i < 0 || static_cast<DWORD>(i) >= m_NumUsedBones)
            return -1;
        return m_BoneMap[i];
    }
    WORD* GetBoneMap() const { return m_BoneMap; }
    DWORD GetFVF() const { return m_FVF; }
    D3DXATTRIBUTERANGE* GetAttributeTable() const { return m_AttributeTable; }
    MeshTextureS* GetTextures() const { return m_Textures; }
    DWORD GetNumMaterials() const { return m_NumMaterials; }
    const char* GetName() const { return m_Name; }
    const char* GetParentName() const { return m_ParentName; }
    DWORD GetNumOrigVerts() const { return m_VertDup.NumOrigVerts; }
    short GetChildIndex() const { return m_ChildIndex; }
    DWORD GetFlags() const { return m_Flags; }
    void SetFlags(DWORD flags) { m_Flags = flags; }
    BYTE GetType() const { return m_Type; }
    void SetType(BYTE type) { m_Type = type; }
    CVertexBuffer8* GetVertexBuffer() const { return m_VertexBuffer; }
    CIndexBuffer8* GetIndexBuffer() const { return m_IndexBuffer.Get(); }

    // Keeps a copy of the record's indices.
    void SetVertDup(const VertexDupIndicesS& source) {
        DWORD* indices = nullptr;
        if (source.Count > 0 && source.Indices) {
            indices = new DWORD[source.Count];
            for (DWORD i = 0; i < source.Count; ++i)
                indices[i] = source.Indices[i];
        }
        delete[] m_VertDup.Indices;
        m_VertDup.Count = indices ? source.Count : 0;
        m_VertDup.NumOrigVerts = source.NumOrigVerts;
        m_VertDup.Indices = indices;
    }
    const VertexDupIndicesS& GetVertDup() const { return m_VertDup; }

    // Forward to the buffer's lock and unlock; E_FAIL when there is no device buffer.
    HRESULT LockVertexBuffer(DWORD offset, DWORD size, BYTE** data, DWORD flags) {
        if (!m_VertexBuffer || !static_cast<IDirect3DVertexBuffer9*>(*m_VertexBuffer))
            return E_FAIL;
        return m_VertexBuffer->Lock(offset, size, data, flags);
    }
    HRESULT UnlockVertexBuffer() {
        if (!m_VertexBuffer || !static_cast<IDirect3DVertexBuffer9*>(*m_VertexBuffer))
            return E_FAIL;
        return m_VertexBuffer->Unlock();
    }
    HRESULT LockIndexBuffer(DWORD offset, DWORD size, BYTE** data, DWORD flags) {
        CIndexBuffer8* buffer = m_IndexBuffer.Get();
        if (!buffer || !static_cast<IDirect3DIndexBuffer9*>(*buffer))
            return E_FAIL;
        return buffer->Lock(offset, size, data, flags);
    }
    HRESULT UnlockIndexBuffer() {
        CIndexBuffer8* buffer = m_IndexBuffer.Get();
        if (!buffer || !static_cast<IDirect3DIndexBuffer9*>(*buffer))
            return E_FAIL;
        return buffer->Unlock();
    }

protected:
    void CopyFrom(const CSkinMesh& other);

    DWORD m_NumVertices;
    DWORD m_NumFaces;
    DWORD m_NumUsedBones;
    BYTE m_Byte4;
    SkinPoint* m_Points;
    DWORD m_Words6[2];
    CVector3* m_DirtyPoints;
    WORD* m_BoneMap;
    CVertexBuffer8* m_VertexBuffer;
    CVertexBuffer8* m_VertexBuffer2;
    CIndexBufferHolder m_IndexBuffer;
    CVector3 m_Vectors[2];
    DWORD m_FVF;
    DWORD m_Word16;
    D3DXATTRIBUTERANGE* m_AttributeTable;
    MeshTextureS* m_Textures;
    DWORD m_NumMaterials;
    const char* m_Name;
    const char* m_ParentName;
    DWORD m_Words22[2];
    VertexDupIndicesS m_VertDup;
    short m_ChildIndex;
    DWORD m_Flags;
    BYTE m_Type;
};

// A skinned model: its sub-meshes over a set of named bones.
class SkinnedMeshC : public CDXObject {
public:
    SkinnedMeshC() = default;
    ~SkinnedMeshC() override {
        if (m_OwnsSubmeshes)
            for (int i = 0; i < m_SubmeshCount; ++i)
                delete m_Submeshes[i];
        delete[] m_Submeshes;
        delete[] m_Data;
        delete[] m_BoneMatrices;
        delete[] m_BoneOffsets;
        for (int i = 0; i < m_BoneCount; ++i)
            delete[] m_BoneNames[i];
        delete[] m_BoneNames;
    }
    // The model owns its arrays: a copy would free them twice.
    SkinnedMeshC(const SkinnedMeshC&) = delete;
    SkinnedMeshC& operator=(const SkinnedMeshC&) = delete;

    // Library side: a new array of that many empty sub-mesh slots (replacing the old one,
    // whose owned sub-meshes are deleted), and a new sub-mesh for a slot.
    virtual CSkinMesh** CreateSkinMeshPtr(int count);
    virtual CSkinMesh* CreateSkinMesh();
    // Library side: the bone names (copied) and a matrix pair per bone.
    void SetBones(const char* const* names, int count);

    CSkinMesh* GetSubmesh(int i) const { return i >= 0 && i < m_SubmeshCount ? m_Submeshes[i] : nullptr; }
    int GetSubmeshCount() const { return m_SubmeshCount; }
    // The walk over the sub-meshes: GetFirstSubmesh starts over; GetNextSubmesh gives null
    // once the cursor has reached the count, and moves the cursor on either way.
    CSkinMesh* GetFirstSubmesh() {
        m_Cursor = 0;
        return GetNextSubmesh();
    }
    CSkinMesh* GetNextSubmesh() {
        CSkinMesh* submesh = m_Cursor >= 0 && m_Cursor < m_SubmeshCount ? m_Submeshes[m_Cursor] : nullptr;
        if (m_Cursor < 0x7FFFFFFF)
            ++m_Cursor;
        return submesh;
    }
    int GetBoneCount() const { return m_BoneCount; }
    char** GetBoneNames() const { return m_BoneNames; }
    void GetExtents(CVector3& minimum, CVector3& maximum) const {
        minimum = m_Extents[0];
        maximum = m_Extents[1];
    }
    void GetModelExtents(CVector3& minimum, CVector3& maximum) const {
        minimum = m_ModelExtents[0];
        maximum = m_ModelExtents[1];
    }
    void SetLefty(bool lefty) { m_Lefty = lefty; }
    bool IsLefty() const { return m_Lefty; }
    bool OwnsSubmeshes() const { return m_OwnsSubmeshes; }
    void SetInvertUFlag(bool invert) { m_InvertU = invert; }

protected:
    BYTE* m_Data = nullptr;
    CMatrix4* m_BoneMatrices = nullptr;
    CMatrix4* m_BoneOffsets = nullptr;
    CSkinMesh** m_Submeshes = nullptr;
    int m_SubmeshCount = 0;
    int m_Cursor = 0;
    int m_BoneCount = 0;
    char** m_BoneNames = nullptr;
    CVector3 m_Extents[2] = {CVector3(0, 0, 0), CVector3(0, 0, 0)};
    CVector3 m_ModelExtents[2] = {CVector3(0, 0, 0), CVector3(0, 0, 0)};
    bool m_Lefty = false;
    bool m_OwnsSubmeshes = true;
    bool m_InvertU = false;
};

// One shape of a morph target: an offset per vertex.
struct SubTargetS {
    std::string Name;
    std::vector<CVector3> Offsets;
};

class CMorphTarget {
public:
    explicit CMorphTarget(const std::string& name = std::string()) : m_Name(name) {}
    // Library side: frees the sub-targets.
    virtual ~CMorphTarget();
    // The sub-targets are owned: a copy would free them twice.
    CMorphTarget(const CMorphTarget&) = delete;
    CMorphTarget& operator=(const CMorphTarget&) = delete;

    const std::string& GetName() const { return m_Name; }
    int GetNumSubTargets() const { return m_NumSubTargets; }
    SubTargetS* GetSubTarget(int i) const {
        return i >= 0 && i < m_NumSubTargets ? m_SubTargets[i] : nullptr;
    }
    // Library side: appends a sub-target (owned from then on).
    void AddSubTarget(SubTargetS* target);

private:
    std::string m_Name;
    int m_NumSubTargets = 0;
    SubTargetS** m_SubTargets = nullptr;
};
