#pragma once
// The D3DX mesh records and the buffer object that skinned meshes take, of our own and with
// the names and layouts of the D3DX 9 ones.
#include "interfaces/Direct3D9.h"

// A plain vertex: position, normal and one texture coordinate.
struct _D3DVERTEX {
    float x, y, z;
    float nx, ny, nz;
    float tu, tv;
};
using D3DVERTEX = _D3DVERTEX;
static_assert(sizeof(_D3DVERTEX) == 32);

// One entry of a mesh's attribute table: a run of faces and vertices drawn with one material.
struct D3DXATTRIBUTERANGE {
    DWORD AttribId;
    DWORD FaceStart;
    DWORD FaceCount;
    DWORD VertexStart;
    DWORD VertexCount;
};
static_assert(sizeof(D3DXATTRIBUTERANGE) == 20);

// A block of bytes handed between the mesh functions.
struct ID3DXBuffer : IUnknown {
    virtual void* GetBufferPointer() = 0;
    virtual DWORD GetBufferSize() = 0;
};
