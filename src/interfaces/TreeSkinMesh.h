#pragma once
// The course-data library's tree meshes: the skinned sub-mesh of a tree with its lighting and
// leaf quads (CTreeSkinMesh), and a tree model (TreeSkinnedMeshC).
#include "interfaces/SkinMesh.h"

class CourseDataManager;
class MotionC;

// One leaf quad of a tree: its centre, size and colour.
struct QuadInfoS {
    CVector3 Center;
    float Size;
    DWORD Color;
};

class CTreeSkinMesh : public CSkinMesh {
public:
    CTreeSkinMesh() = default;
    // Library side: the copy has quads of its own.
    CTreeSkinMesh(const CTreeSkinMesh& other);
    CTreeSkinMesh& operator=(const CTreeSkinMesh& other);
    ~CTreeSkinMesh() override;

    void InitPointAndFacesCount(int vertices, int faces) override;
    void CreateCleanPoints(SkinPoint* points, _D3DVERTEX* vertices, unsigned short* indices, CVector3& offset,
                           int vertexCount, int faceCount) override;
    void FillIndexBuffer(unsigned short* destination, unsigned short* source, DWORD count) override;
    // The vertex a duplicated vertex was made from (itself when it was not duplicated).
    int GetOriginalVertIndex(int index) override;
    HRESULT CreateVertexBuffer(DWORD usage) override;
    HRESULT FillVertexBuffer() override;
    void RemapVerts(ID3DXBuffer*) override {}
    void MapPointsToBones(int bone, int influences, ID3DXBuffer* buffer, BoneInfleunce* influence) override;
    HRESULT UpdateSkinnedMesh(const CMatrix4* bones, bool normals) override;
    HRESULT SetStaticStreams(Render3D* renderer, int stream) override;
    HRESULT GenerateBasis(DWORD flags) override;

    float GetAmbient() const { return m_Ambient; }
    void SetAmbient(float value) { m_Ambient = value; }
    float GetDiffuse() const { return m_Diffuse; }
    void SetDiffuse(float value) { m_Diffuse = value; }
    float GetShadowRadius() const { return m_ShadowRadius; }
    void SetShadowRadius(float value) { m_ShadowRadius = value; }
    // The address of quad i, null outside the quads.
    QuadInfoS* GetQuadInfo(int i) const {
        return m_Quads && i >= 0 && static_cast<DWORD>(i) < m_NumQuads ? &m_Quads[i] : nullptr;
    }
    // Library side: room for that many quads (the old ones are dropped).
    void InitQuads(DWORD count);
    DWORD GetNumQuads() const { return m_NumQuads; }

private:
    void CopyTree(const CTreeSkinMesh& other);

    DWORD m_EngineState[10] = {};
    float m_Ambient = 0.0f;
    float m_Diffuse = 0.0f;
    float m_ShadowRadius = 0.0f;
    QuadInfoS* m_Quads = nullptr;
    DWORD m_NumQuads = 0;
    double m_Doubles[8] = {};
    DWORD m_Words[8] = {};
    BYTE m_Byte = 0;
};

class TreeSkinnedMeshC : public SkinnedMeshC {
public:
    TreeSkinnedMeshC(CourseDataManager* manager, bool newStyle)
        : m_BoundMotion(nullptr), m_Manager(manager), m_NewStyleTree(newStyle) {}
    ~TreeSkinnedMeshC() override = default;

    // Tree sub-meshes are CTreeSkinMesh.
    CSkinMesh* CreateSkinMesh() override;

    MotionC* GetBoundMotion() const { return m_BoundMotion; }
    CourseDataManager* GetCourseDataManager() const { return m_Manager; }
    bool IsNewStyleTree() const { return m_NewStyleTree; }

private:
    MotionC* m_BoundMotion;
    CourseDataManager* m_Manager;
    bool m_NewStyleTree;
};
