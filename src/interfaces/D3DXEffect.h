#pragma once
// The D3DX effect interfaces of our own (ID3DXBaseEffect, ID3DXEffect), with the D3DX 9 names,
// argument orders and results, and the display library's in-memory effect CMemoryEffect that
// records every value set on it. Compiled effect files do not exist here: effect groups hold
// memory effects made from a description of their parameters, techniques and functions.
//
// Handles are `const char*` as in D3DX: a handle the effect handed out, or the name itself.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "interfaces/Direct3D9.h"

using D3DXHANDLE = const char*;

// A flag of ID3DXEffect::Begin.
constexpr DWORD D3DXFX_DONOTSAVESTATE = 0x1;

struct ID3DXBaseEffect : IUnknown {
    // Parameters: by index or name at the top level (null parent) or among a structure's
    // members; by semantic; one element of an array.
    virtual D3DXHANDLE GetParameter(D3DXHANDLE parent, UINT index) = 0;
    virtual D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) = 0;
    virtual D3DXHANDLE GetParameterBySemantic(D3DXHANDLE parent, const char* semantic) = 0;
    virtual D3DXHANDLE GetParameterElement(D3DXHANDLE parameter, UINT index) = 0;
    virtual D3DXHANDLE GetTechnique(UINT index) = 0;
    virtual D3DXHANDLE GetTechniqueByName(const char* name) = 0;
    virtual D3DXHANDLE GetPass(D3DXHANDLE technique, UINT index) = 0;
    virtual D3DXHANDLE GetPassByName(D3DXHANDLE technique, const char* name) = 0;
    virtual D3DXHANDLE GetFunction(UINT index) = 0;
    virtual D3DXHANDLE GetFunctionByName(const char* name) = 0;
    virtual D3DXHANDLE GetAnnotation(D3DXHANDLE object, UINT index) = 0;
    virtual D3DXHANDLE GetAnnotationByName(D3DXHANDLE object, const char* name) = 0;

    virtual HRESULT SetValue(D3DXHANDLE parameter, const void* data, UINT bytes) = 0;
    virtual HRESULT GetValue(D3DXHANDLE parameter, void* data, UINT bytes) = 0;
    virtual HRESULT SetBool(D3DXHANDLE parameter, BOOL value) = 0;
    virtual HRESULT GetBool(D3DXHANDLE parameter, BOOL* value) = 0;
    virtual HRESULT SetBoolArray(D3DXHANDLE parameter, const BOOL* values, UINT count) = 0;
    virtual HRESULT GetBoolArray(D3DXHANDLE parameter, BOOL* values, UINT count) = 0;
    virtual HRESULT SetInt(D3DXHANDLE parameter, INT value) = 0;
    virtual HRESULT GetInt(D3DXHANDLE parameter, INT* value) = 0;
    virtual HRESULT SetIntArray(D3DXHANDLE parameter, const INT* values, UINT count) = 0;
    virtual HRESULT GetIntArray(D3DXHANDLE parameter, INT* values, UINT count) = 0;
    virtual HRESULT SetFloat(D3DXHANDLE parameter, float value) = 0;
    virtual HRESULT GetFloat(D3DXHANDLE parameter, float* value) = 0;
    virtual HRESULT SetFloatArray(D3DXHANDLE parameter, const float* values, UINT count) = 0;
    virtual HRESULT GetFloatArray(D3DXHANDLE parameter, float* values, UINT count) = 0;
    virtual HRESULT SetVector(D3DXHANDLE parameter, const dx81::D3DXVECTOR4* vector) = 0;
    virtual HRESULT GetVector(D3DXHANDLE parameter, dx81::D3DXVECTOR4* vector) = 0;
    virtual HRESULT SetVectorArray(D3DXHANDLE parameter, const dx81::D3DXVECTOR4* vectors, UINT count) = 0;
    virtual HRESULT GetVectorArray(D3DXHANDLE parameter, dx81::D3DXVECTOR4* vectors, UINT count) = 0;
    virtual HRESULT SetMatrix(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrix) = 0;
    virtual HRESULT GetMatrix(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrix) = 0;
    virtual HRESULT SetMatrixArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrices, UINT count) = 0;
    virtual HRESULT GetMatrixArray(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrices, UINT count) = 0;
    virtual HRESULT SetMatrixPointerArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX** matrices, UINT count) = 0;
    virtual HRESULT GetMatrixPointerArray(D3DXHANDLE parameter, dx81::D3DXMATRIX** matrices, UINT count) = 0;
    virtual HRESULT SetMatrixTranspose(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrix) = 0;
    virtual HRESULT GetMatrixTranspose(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrix) = 0;
    virtual HRESULT SetMatrixTransposeArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrices, UINT count) = 0;
    virtual HRESULT GetMatrixTransposeArray(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrices, UINT count) = 0;
    virtual HRESULT SetMatrixTransposePointerArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX** matrices,
                                                   UINT count) = 0;
    virtual HRESULT GetMatrixTransposePointerArray(D3DXHANDLE parameter, dx81::D3DXMATRIX** matrices,
                                                   UINT count) = 0;
    virtual HRESULT SetString(D3DXHANDLE parameter, const char* text) = 0;
    virtual HRESULT GetString(D3DXHANDLE parameter, const char** text) = 0;
    virtual HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT GetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9** texture) = 0;
};

struct ID3DXEffect : ID3DXBaseEffect {
    virtual HRESULT SetTechnique(D3DXHANDLE technique) = 0;
    virtual D3DXHANDLE GetCurrentTechnique() = 0;
    virtual HRESULT ValidateTechnique(D3DXHANDLE technique) = 0;
    // The first valid technique after the given one (null: from the first); S_FALSE and a
    // null handle when there is none.
    virtual HRESULT FindNextValidTechnique(D3DXHANDLE technique, D3DXHANDLE* next) = 0;
    virtual BOOL IsParameterUsed(D3DXHANDLE parameter, D3DXHANDLE technique) = 0;
    virtual HRESULT SetRawValue(D3DXHANDLE parameter, const void* data, UINT byteOffset, UINT bytes) = 0;
    virtual HRESULT Begin(UINT* passes, DWORD flags) = 0;
    virtual HRESULT BeginPass(UINT pass) = 0;
    virtual HRESULT CommitChanges() = 0;
    virtual HRESULT EndPass() = 0;
    virtual HRESULT End() = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

// boost::intrusive_ptr holds effects by their COM reference count.
inline void intrusive_ptr_add_ref(ID3DXBaseEffect* effect) { effect->AddRef(); }
inline void intrusive_ptr_release(ID3DXBaseEffect* effect) { effect->Release(); }

// What a memory effect is made of.
struct CMemoryEffectParameter {
    std::string Name;
    std::string Semantic;
    UINT Elements = 0; // 0 for a single value, else the length of the array
};
struct CMemoryEffectTechnique {
    std::string Name;
    std::vector<std::string> Passes;
    bool Valid = true; // ValidateTechnique's answer on this device
};
struct CMemoryEffectDesc {
    std::string Name;
    std::vector<CMemoryEffectParameter> Parameters;
    std::vector<CMemoryEffectTechnique> Techniques;
    std::vector<std::string> Functions;
};

// One call made on a memory effect, as it recorded it: the method name and the parameter or
// technique it named (its name, or "" for none).
struct CEffectCall {
    std::string Method;
    std::string Target;
};

// The display library's effect: parameters hold the bytes last set on them (an unset
// parameter reads as zeros), textures are held with a reference, and every call is logged.
// Naming a parameter or technique the effect does not have fails with D3DERR_INVALIDCALL.
class CMemoryEffect : public ID3DXEffect {
public:
    // A new effect with one reference, which the caller owns.
    static CMemoryEffect* Create(const CMemoryEffectDesc& desc);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    D3DXHANDLE GetParameter(D3DXHANDLE parent, UINT index) override;
    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) override;
    D3DXHANDLE GetParameterBySemantic(D3DXHANDLE parent, const char* semantic) override;
    D3DXHANDLE GetParameterElement(D3DXHANDLE parameter, UINT index) override;
    D3DXHANDLE GetTechnique(UINT index) override;
    D3DXHANDLE GetTechniqueByName(const char* name) override;
    D3DXHANDLE GetPass(D3DXHANDLE technique, UINT index) override;
    D3DXHANDLE GetPassByName(D3DXHANDLE technique, const char* name) override;
    D3DXHANDLE GetFunction(UINT index) override;
    D3DXHANDLE GetFunctionByName(const char* name) override;
    D3DXHANDLE GetAnnotation(D3DXHANDLE object, UINT index) override;
    D3DXHANDLE GetAnnotationByName(D3DXHANDLE object, const char* name) override;

    HRESULT SetValue(D3DXHANDLE parameter, const void* data, UINT bytes) override;
    HRESULT GetValue(D3DXHANDLE parameter, void* data, UINT bytes) override;
    HRESULT SetBool(D3DXHANDLE parameter, BOOL value) override;
    HRESULT GetBool(D3DXHANDLE parameter, BOOL* value) override;
    HRESULT SetBoolArray(D3DXHANDLE parameter, const BOOL* values, UINT count) override;
    HRESULT GetBoolArray(D3DXHANDLE parameter, BOOL* values, UINT count) override;
    HRESULT SetInt(D3DXHANDLE parameter, INT value) override;
    HRESULT GetInt(D3DXHANDLE parameter, INT* value) override;
    HRESULT SetIntArray(D3DXHANDLE parameter, const INT* values, UINT count) override;
    HRESULT GetIntArray(D3DXHANDLE parameter, INT* values, UINT count) override;
    HRESULT SetFloat(D3DXHANDLE parameter, float value) override;
    HRESULT GetFloat(D3DXHANDLE parameter, float* value) override;
    HRESULT SetFloatArray(D3DXHANDLE parameter, const float* values, UINT count) override;
    HRESULT GetFloatArray(D3DXHANDLE parameter, float* values, UINT count) override;
    HRESULT SetVector(D3DXHANDLE parameter, const dx81::D3DXVECTOR4* vector) override;
    HRESULT GetVector(D3DXHANDLE parameter, dx81::D3DXVECTOR4* vector) override;
    HRESULT SetVectorArray(D3DXHANDLE parameter, const dx81::D3DXVECTOR4* vectors, UINT count) override;
    HRESULT GetVectorArray(D3DXHANDLE parameter, dx81::D3DXVECTOR4* vectors, UINT count) override;
    HRESULT SetMatrix(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrix) override;
    HRESULT GetMatrix(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrix) override;
    HRESULT SetMatrixArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrices, UINT count) override;
    HRESULT GetMatrixArray(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrices, UINT count) override;
    HRESULT SetMatrixPointerArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX** matrices, UINT count) override;
    HRESULT GetMatrixPointerArray(D3DXHANDLE parameter, dx81::D3DXMATRIX** matrices, UINT count) override;
    HRESULT SetMatrixTranspose(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrix) override;
    HRESULT GetMatrixTranspose(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrix) override;
    HRESULT SetMatrixTransposeArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrices, UINT count) override;
    HRESULT GetMatrixTransposeArray(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrices, UINT count) override;
    HRESULT SetMatrixTransposePointerArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX** matrices,
                                           UINT count) override;
    HRESULT GetMatrixTransposePointerArray(D3DXHANDLE parameter, dx81::D3DXMATRIX** matrices, UINT count) override;
    HRESULT SetString(D3DXHANDLE parameter, const char* text) override;
    HRESULT GetString(D3DXHANDLE parameter, const char** text) override;
    HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9* texture) override;
    HRESULT GetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9** texture) override;

    HRESULT SetTechnique(D3DXHANDLE technique) override;
    D3DXHANDLE GetCurrentTechnique() override;
    HRESULT ValidateTechnique(D3DXHANDLE technique) override;
    HRESULT FindNextValidTechnique(D3DXHANDLE technique, D3DXHANDLE* next) override;
    BOOL IsParameterUsed(D3DXHANDLE parameter, D3DXHANDLE technique) override;
    HRESULT SetRawValue(D3DXHANDLE parameter, const void* data, UINT byteOffset, UINT bytes) override;
    HRESULT Begin(UINT* passes, DWORD flags) override;
    HRESULT BeginPass(UINT pass) override;
    HRESULT CommitChanges() override;
    HRESULT EndPass() override;
    HRESULT End() override;
    HRESULT OnLostDevice() override;
    HRESULT OnResetDevice() override;

    // Library side, for those who look at what was set.
    const std::string& GetName() const { return m_Desc.Name; }
    const std::vector<CEffectCall>& GetCalls() const { return m_Calls; }
    void ClearCalls() { m_Calls.clear(); }
    // The bytes last set on a parameter (by name), empty when never set.
    std::vector<BYTE> GetRecordedValue(const std::string& parameter) const;
    ULONG GetRefCount() const { return m_RefCount; }
    bool IsLost() const { return m_Lost; }

private:
    explicit CMemoryEffect(const CMemoryEffectDesc& desc);
    ~CMemoryEffect() override;
    CMemoryEffect(const CMemoryEffect&) = delete;
    CMemoryEffect& operator=(const CMemoryEffect&) = delete;

    struct Value {
        std::vector<BYTE> Bytes;
    };

    void Log(const char* method, const std::string& target) { m_Calls.push_back({method, target}); }
    D3DXHANDLE Intern(const std::string& text);
    // The name of the parameter (or array element "name[i]") a handle stands for; false when
    // the effect has no such parameter.
    bool ResolveParameter(D3DXHANDLE handle, std::string& name) const;
    int FindTechnique(D3DXHANDLE handle) const;
    HRESULT Store(const char* method, D3DXHANDLE parameter, const void* data, std::size_t bytes);
    HRESULT Load(const char* method, D3DXHANDLE parameter, void* data, std::size_t bytes);

    ULONG m_RefCount = 1;
    CMemoryEffectDesc m_Desc;
    std::deque<std::string> m_Handles; // every handle handed out; never moves or shrinks
    std::map<std::string, Value> m_Values;
    std::map<std::string, std::string> m_Strings;
    std::map<std::string, IDirect3DBaseTexture9*> m_Textures;
    std::vector<CEffectCall> m_Calls;
    int m_Technique = 0;
    bool m_InBegin = false;
    int m_Pass = -1;
    bool m_Lost = false;
};
