// Tree meshes are built and skinned like any skinned mesh; they add their leaf quads and
// lighting values.
#include "interfaces/TreeSkinMesh.h"

#include <algorithm>

// CopyTree goes through InitQuads, which deletes m_Quads first, so that pointer must already be
// null when this body runs.
CTreeSkinMesh::CTreeSkinMesh(const CTreeSkinMesh& other) : CSkinMesh(other) { CopyTree(other); }

CTreeSkinMesh& CTreeSkinMesh::operator=(const CTreeSkinMesh& other) {
    // Self-assignment has to stop here: CopyTree would free the quads through InitQuads before
    // reading them from the same object.
    if (this != &other) {
        CSkinMesh::operator=(other);
        CopyTree(other);
    }
    return *this;
}

void CTreeSkinMesh::CopyTree(const CTreeSkinMesh& other) {
    std::copy(std::begin(other.m_EngineState), std::end(other.m_EngineState), m_EngineState);
    m_Ambient = other.m_Ambient;
    m_Diffuse = other.m_Diffuse;
    m_ShadowRadius = other.m_ShadowRadius;
    // A source without an array counts as having no quads, whatever its m_NumQuads says, so count
    // and array agree in the copy. Each mesh gets an array of its own, because the destructor
    // deletes it.
    InitQuads(other.m_Quads ? other.m_NumQuads : 0);
    if (m_Quads)
        std::copy(other.m_Quads, other.m_Quads + m_NumQuads, m_Quads);
    std::copy(std::begin(other.m_Doubles), std::end(other.m_Doubles), m_Doubles);
    std::copy(std::begin(other.m_Words), std::end(other.m_Words), m_Words);
    m_Byte = other.m_Byte;
}

CTreeSkinMesh::~CTreeSkinMesh() { delete[] m_Quads; }

// Drops the old quads and makes count zeroed ones; nothing is carried over. A count of 0 leaves a
// null pointer, which CopyTree tests before it copies.
void CTreeSkinMesh::InitQuads(DWORD count) {
    delete[] m_Quads;
    m_Quads = count ? new QuadInfoS[count]() : nullptr;
    m_NumQuads = count;
}

void CTreeSkinMesh::InitPointAndFacesCount(int vertices, int faces) { CSkinMesh::InitPointAndFacesCount(vertices, faces); }

void CTreeSkinMesh::CreateCleanPoints(SkinPoint* points, _D3DVERTEX* vertices, unsigned short* indices,
                                      CVector3& offset, int vertexCount, int faceCount) {
    CSkinMesh::CreateCleanPoints(points, vertices, indices, offset, vertexCount, faceCount);
}

void CTreeSkinMesh::FillIndexBuffer(unsigned short* destination, unsigned short* source, DWORD count) {
    CSkinMesh::FillIndexBuffer(destination, source, count);
}

// Looks the vertex up in the table of duplicates. With a table of 3 entries, index 2 gives
// Indices[2], while 3 or -1 comes back unchanged, as does every index when there is no table.
int CTreeSkinMesh::GetOriginalVertIndex(int index) {
    const VertexDupIndicesS& dup = GetVertDup();
    if (dup.Indices && index >= 0 && static_cast<DWORD>(index) < dup.Count)
        return static_cast<int>(dup.Indices[index]);
    return index;
}

HRESULT CTreeSkinMesh::CreateVertexBuffer(DWORD usage) { return CSkinMesh::CreateVertexBuffer(usage); }

HRESULT CTreeSkinMesh::FillVertexBuffer() { return CSkinMesh::FillVertexBuffer(); }

void CTreeSkinMesh::MapPointsToBones(int bone, int influences, ID3DXBuffer* buffer, BoneInfleunce* influence) {
    CSkinMesh::MapPointsToBones(bone, influences, buffer, influence);
}

HRESULT CTreeSkinMesh::UpdateSkinnedMesh(const CMatrix4* bones, bool normals) {
    return CSkinMesh::UpdateSkinnedMesh(bones, normals);
}

HRESULT CTreeSkinMesh::SetStaticStreams(Render3D* renderer, int stream) {
    return CSkinMesh::SetStaticStreams(renderer, stream);
}

HRESULT CTreeSkinMesh::GenerateBasis(DWORD flags) { return CSkinMesh::GenerateBasis(flags); }

// The mesh is made with new and handed over as the base type.
CSkinMesh* TreeSkinnedMeshC::CreateSkinMesh() { return new CTreeSkinMesh; }
