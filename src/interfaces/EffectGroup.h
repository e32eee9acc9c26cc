/*
 * Keeps a list of effect pointers and the index of one of them, and passes parameter, technique
 * and value calls to the effect at that index. An effect is added under its names, selected by
 * number or by those names, and then used through the forwarders, which look the selection up
 * again on each call. Nearly all of them go through two private templates, one for calls that
 * return an HRESULT and one for calls that return a handle; SetTexture and IsParameterUsed do
 * their own lookup. The group holds counted references through raw pointers, so copying and
 * destruction have to keep the counts in step.
 */
#pragma once
// The display library's effect group: a set of effects of which one is selected, with the
// selected one's parameter, technique and value calls forwarded to it. Every forwarder checks
// that an effect is selected first and fails (D3DERR_INVALIDCALL, a null handle or FALSE)
// when none is.
#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "interfaces/D3DXEffect.h"
#include "interfaces/DeviceResource.h"
#include "interfaces/Matrix.h"
#include "interfaces/Texture.h"

class EffectGroup : public CDeviceResource {
public:
    EffectGroup();
    // The copy holds its own reference on each effect of the group.
    EffectGroup(const EffectGroup& other)
        : CDeviceResource(other), m_Word(other.m_Word), m_EffectKeys(other.m_EffectKeys),
          m_Effects(other.m_Effects), m_Word2(other.m_Word2), m_SelectedEffect(other.m_SelectedEffect),
          m_Byte(other.m_Byte), m_TransposeAllMatrices(other.m_TransposeAllMatrices) {
        // Copying the vector copied bare pointers without touching any count, so the references
        // are taken here. Null entries are skipped but keep their place: with three entries and a
        // null at 1, two references are added and numbers 0 to 2 mean the same in both groups,
        // which keeps the copied selection right.
        for (ID3DXEffect* effect : m_Effects)
            if (effect)
                effect->AddRef();
    }
    // A member-wise assignment would overwrite the raw pointers without adjusting the reference
    // counts on either side, so this cannot be defaulted.
    EffectGroup& operator=(const EffectGroup& other);
    ~EffectGroup() override;

    // Effects are told of the device's loss and return (OnLostDevice, OnResetDevice).
    HRESULT RestoreDeviceObjects() override;
    // Direct3D 9 refuses to reset a device while default-pool resources are alive, so this belongs
    // before the reset and RestoreDeviceObjects after it.
    HRESULT InvalidateDeviceObjects() override;

    // The number of the effect named by up to six names (null for an unused one), -1 when the
    // group has none of that name.
    int GetEffectNumber(const char* name1, const char* name2, const char* name3, const char* name4,
                        const char* name5, const char* name6) const;
    // Selects an effect by number; a number outside the group leaves none selected.
    void SelectEffect(int number);
    void SelectEffect(const char* name1, const char* name2, const char* name3, const char* name4, const char* name5,
                      const char* name6) {
        // Names that are not found give -1, which clears the selection: the effect selected before
        // does not stay selected, and later forwarders fail.
        SelectEffect(GetEffectNumber(name1, name2, name3, name4, name5, name6));
    }
    // Library side: adds an effect under up to six names (taking a reference of its own) and
    // returns its number.
    int AddEffect(ID3DXEffect* effect, const char* name1 = nullptr, const char* name2 = nullptr,
                  const char* name3 = nullptr, const char* name4 = nullptr, const char* name5 = nullptr,
                  const char* name6 = nullptr);
    // Counts null entries too; valid numbers run from 0 to this count less one.
    int GetEffectCount() const { return static_cast<int>(m_Effects.size()); }
    int GetSelectedEffectNumber() const { return m_SelectedEffect; }

    // The selected effect with a reference of its own, or null.
    boost::intrusive_ptr<ID3DXBaseEffect> GetSelectedEffect() const {
        // The smart pointer adds a reference when built from the raw pointer, so the caller's
        // effect stays alive even if the group is destroyed first.
        return boost::intrusive_ptr<ID3DXBaseEffect>(Selected());
    }

    bool TransposeAllMatrices() const { return m_TransposeAllMatrices; }
    // The matrix forwarders below do not look at this flag; SetMatrix and SetMatrixTranspose
    // forward the same way whatever it holds.
    void TransposeAllMatrices(bool on) { m_TransposeAllMatrices = on; }

    // A null texture clears the parameter; a handle that holds a cube texture gives its cube
    // texture, any other its 2D texture.
    HRESULT SetTexture(const char* name, CachableTextureC* texture) {
        ID3DXEffect* effect = Selected();
        if (!effect)
            return D3DERR_INVALIDCALL;
        // Has to come before the texture is asked for its cube or 2D form, as both go through the
        // pointer.
        if (!texture)
            return effect->SetTexture(name, nullptr);
        if (CDirect3DCubeTexture* cube = texture->GetCubeTexture())
            return effect->SetTexture(name, cube->GetInterface());
        CDirect3DTexture* flat = *texture;
        // A handle holding neither kind of texture clears the parameter, and the result is then
        // the effect's own, not D3DERR_INVALIDCALL.
        return effect->SetTexture(name, flat ? flat->GetInterface() : nullptr);
    }

    // Handles belong to the effect they were fetched from, so after another effect is selected
    // they must be fetched again before use here.
    HRESULT SetBool(D3DXHANDLE h, BOOL v) { return Call(&ID3DXEffect::SetBool, h, v); }
    // With no effect selected the output is left unwritten, here and in the other getters, so
    // check the result before reading the value.
    HRESULT GetBool(D3DXHANDLE h, BOOL* v) { return Call(&ID3DXEffect::GetBool, h, v); }
    HRESULT SetBoolArray(D3DXHANDLE h, const BOOL* v, UINT n) { return Call(&ID3DXEffect::SetBoolArray, h, v, n); }
    HRESULT GetBoolArray(D3DXHANDLE h, BOOL* v, UINT n) { return Call(&ID3DXEffect::GetBoolArray, h, v, n); }
    HRESULT SetInt(D3DXHANDLE h, INT v) { return Call(&ID3DXEffect::SetInt, h, v); }
    HRESULT GetInt(D3DXHANDLE h, INT* v) { return Call(&ID3DXEffect::GetInt, h, v); }
    HRESULT SetIntArray(D3DXHANDLE h, const INT* v, UINT n) { return Call(&ID3DXEffect::SetIntArray, h, v, n); }
    HRESULT GetIntArray(D3DXHANDLE h, INT* v, UINT n) { return Call(&ID3DXEffect::GetIntArray, h, v, n); }
    HRESULT SetFloat(D3DXHANDLE h, float v) { return Call(&ID3DXEffect::SetFloat, h, v); }
    HRESULT GetFloat(D3DXHANDLE h, float* v) { return Call(&ID3DXEffect::GetFloat, h, v); }
    HRESULT SetFloatArray(D3DXHANDLE h, const float* v, UINT n) { return Call(&ID3DXEffect::SetFloatArray, h, v, n); }
    HRESULT GetFloatArray(D3DXHANDLE h, float* v, UINT n) { return Call(&ID3DXEffect::GetFloatArray, h, v, n); }
    HRESULT SetVector(D3DXHANDLE h, const CVector4* v) {
        return Call(&ID3DXEffect::SetVector, h, static_cast<const dx81::D3DXVECTOR4*>(v));
    }
    HRESULT GetVector(D3DXHANDLE h, CVector4* v) {
        return Call(&ID3DXEffect::GetVector, h, static_cast<dx81::D3DXVECTOR4*>(v));
    }
    HRESULT SetVectorArray(D3DXHANDLE h, const CVector4* v, UINT n) {
        // The effect steps through the array by the size of D3DXVECTOR4, 16 bytes, so three
        // vectors are read as 48 bytes. CVector4 must therefore add no data to its base; the
        // matrix arrays depend on the same rule for CMatrix4.
        return Call(&ID3DXEffect::SetVectorArray, h, static_cast<const dx81::D3DXVECTOR4*>(v), n);
    }
    HRESULT GetVectorArray(D3DXHANDLE h, CVector4* v, UINT n) {
        return Call(&ID3DXEffect::GetVectorArray, h, static_cast<dx81::D3DXVECTOR4*>(v), n);
    }
    HRESULT SetMatrix(D3DXHANDLE h, const CMatrix4* m) {
        return Call(&ID3DXEffect::SetMatrix, h, static_cast<const dx81::D3DXMATRIX*>(m));
    }
    HRESULT GetMatrix(D3DXHANDLE h, CMatrix4* m) {
        return Call(&ID3DXEffect::GetMatrix, h, static_cast<dx81::D3DXMATRIX*>(m));
    }
    HRESULT SetMatrixArray(D3DXHANDLE h, const CMatrix4* m, UINT n) {
        return Call(&ID3DXEffect::SetMatrixArray, h, static_cast<const dx81::D3DXMATRIX*>(m), n);
    }
    HRESULT GetMatrixArray(D3DXHANDLE h, CMatrix4* m, UINT n) {
        return Call(&ID3DXEffect::GetMatrixArray, h, static_cast<dx81::D3DXMATRIX*>(m), n);
    }
    HRESULT SetMatrixPointerArray(D3DXHANDLE h, const CMatrix4** m, UINT n) {
        // A pointer to an array of pointers does not convert along with the class, hence the
        // reinterpret_cast. No address is adjusted, so the D3DXMATRIX part must sit at the very
        // start of CMatrix4.
        return Call(&ID3DXEffect::SetMatrixPointerArray, h, reinterpret_cast<const dx81::D3DXMATRIX**>(m), n);
    }
    HRESULT GetMatrixPointerArray(D3DXHANDLE h, CMatrix4** m, UINT n) {
        return Call(&ID3DXEffect::GetMatrixPointerArray, h, reinterpret_cast<dx81::D3DXMATRIX**>(m), n);
    }
    HRESULT SetMatrixTranspose(D3DXHANDLE h, const CMatrix4* m) {
        return Call(&ID3DXEffect::SetMatrixTranspose, h, static_cast<const dx81::D3DXMATRIX*>(m));
    }
    HRESULT GetMatrixTranspose(D3DXHANDLE h, CMatrix4* m) {
        return Call(&ID3DXEffect::GetMatrixTranspose, h, static_cast<dx81::D3DXMATRIX*>(m));
    }
    HRESULT SetMatrixTransposeArray(D3DXHANDLE h, const CMatrix4* m, UINT n) {
        return Call(&ID3DXEffect::SetMatrixTransposeArray, h, static_cast<const dx81::D3DXMATRIX*>(m), n);
    }
    HRESULT GetMatrixTransposeArray(D3DXHANDLE h, CMatrix4* m, UINT n) {
        return Call(&ID3DXEffect::GetMatrixTransposeArray, h, static_cast<dx81::D3DXMATRIX*>(m), n);
    }
    HRESULT SetMatrixTransposePointerArray(D3DXHANDLE h, const CMatrix4** m, UINT n) {
        return Call(&ID3DXEffect::SetMatrixTransposePointerArray, h,
                    reinterpret_cast<const dx81::D3DXMATRIX**>(m), n);
    }
    HRESULT GetMatrixTransposePointerArray(D3DXHANDLE h, CMatrix4** m, UINT n) {
        return Call(&ID3DXEffect::GetMatrixTransposePointerArray, h, reinterpret_cast<dx81::D3DXMATRIX**>(m), n);
    }
    HRESULT SetString(D3DXHANDLE h, const char* s) { return Call(&ID3DXEffect::SetString, h, s); }
    HRESULT GetString(D3DXHANDLE h, const char** s) { return Call(&ID3DXEffect::GetString, h, s); }
    HRESULT SetRawValue(D3DXHANDLE h, const void* data, UINT offset, UINT bytes) {
        // Offset and size are both in bytes, unlike the array calls above, which count elements.
        return Call(&ID3DXEffect::SetRawValue, h, data, offset, bytes);
    }

    // A null parent asks for a top-level parameter. A null result can mean either that there is no
    // such parameter or that no effect is selected.
    D3DXHANDLE GetParameter(D3DXHANDLE parent, UINT i) { return Handle(&ID3DXEffect::GetParameter, parent, i); }
    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) {
        return Handle(&ID3DXEffect::GetParameterByName, parent, name);
    }
    D3DXHANDLE GetParameterBySemantic(D3DXHANDLE parent, const char* semantic) {
        return Handle(&ID3DXEffect::GetParameterBySemantic, parent, semantic);
    }
    D3DXHANDLE GetParameterElement(D3DXHANDLE parameter, UINT i) {
        return Handle(&ID3DXEffect::GetParameterElement, parameter, i);
    }
    D3DXHANDLE GetTechnique(UINT i) { return Handle(&ID3DXEffect::GetTechnique, i); }
    D3DXHANDLE GetTechniqueByName(const char* name) { return Handle(&ID3DXEffect::GetTechniqueByName, name); }
    D3DXHANDLE GetPass(D3DXHANDLE technique, UINT i) { return Handle(&ID3DXEffect::GetPass, technique, i); }
    D3DXHANDLE GetPassByName(D3DXHANDLE technique, const char* name) {
        return Handle(&ID3DXEffect::GetPassByName, technique, name);
    }
    D3DXHANDLE GetFunction(UINT i) { return Handle(&ID3DXEffect::GetFunction, i); }
    D3DXHANDLE GetFunctionByName(const char* name) { return Handle(&ID3DXEffect::GetFunctionByName, name); }
    D3DXHANDLE GetAnnotation(D3DXHANDLE object, UINT i) { return Handle(&ID3DXEffect::GetAnnotation, object, i); }
    D3DXHANDLE GetAnnotationByName(D3DXHANDLE object, const char* name) {
        return Handle(&ID3DXEffect::GetAnnotationByName, object, name);
    }

    // The current technique is kept by the effect, not by the group, so selecting another effect
    // brings that one's technique with it.
    HRESULT SetTechnique(D3DXHANDLE technique) { return Call(&ID3DXEffect::SetTechnique, technique); }
    D3DXHANDLE GetCurrentTechnique() { return Handle(&ID3DXEffect::GetCurrentTechnique); }
    HRESULT ValidateTechnique(D3DXHANDLE technique) { return Call(&ID3DXEffect::ValidateTechnique, technique); }
    HRESULT FindNextValidTechnique(D3DXHANDLE technique, D3DXHANDLE* next) {
        return Call(&ID3DXEffect::FindNextValidTechnique, technique, next);
    }
    BOOL IsParameterUsed(D3DXHANDLE parameter, D3DXHANDLE technique) {
        ID3DXEffect* effect = Selected();
        // Does not use Call because the failure code D3DERR_INVALIDCALL is nonzero and would read
        // as TRUE in a BOOL.
        return effect ? effect->IsParameterUsed(parameter, technique) : FALSE;
    }

private:
    // The selected effect, null when the number is outside the group or its entry is null.
    ID3DXEffect* Selected() const {
        // The sign is tested before the index is cast to an unsigned type, where -1 would become a
        // huge number. With three effects, 2 passes while 3 and -1 give null; in an empty group
        // every number gives null.
        if (m_SelectedEffect < 0 || m_SelectedEffect >= static_cast<int>(m_Effects.size()))
            return nullptr;
        return m_Effects[static_cast<std::size_t>(m_SelectedEffect)];
    }
    // Takes a pointer to an effect method and its arguments: SetFloat(h, 0.5f) becomes
    // (effect->*method)(h, 0.5f), and the effect's own HRESULT is returned unchanged. Arguments
    // are passed by value, so outputs have to travel as pointers.
    template <typename Method, typename... Args>
    HRESULT Call(Method method, Args... args) {
        ID3DXEffect* effect = Selected();
        return effect ? (effect->*method)(args...) : D3DERR_INVALIDCALL;
    }
    // Separate from Call because failure must be a null handle here; an error code is no handle.
    template <typename Method, typename... Args>
    D3DXHANDLE Handle(Method method, Args... args) {
        ID3DXEffect* effect = Selected();
        return effect ? (effect->*method)(args...) : nullptr;
    }

    DWORD m_Word = 0;
    std::vector<std::string> m_EffectKeys; // library state: the names each effect was added under
    // An effect's position is its number, so removing or reordering entries would change what
    // m_SelectedEffect and numbers held by callers refer to.
    std::vector<ID3DXEffect*> m_Effects;   // one reference each
    DWORD m_Word2 = 0;
    // Starts at -1, so a new group has nothing selected until SelectEffect is called.
    int m_SelectedEffect = -1;
    BYTE m_Byte = 0;
    bool m_TransposeAllMatrices = false;
};
