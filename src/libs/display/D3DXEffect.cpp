// The display library's in-memory effect: parameters keep the bytes set on them, and every
// setting, technique and pass call is logged for those who look.
#include "interfaces/D3DXEffect.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// Working through a temporary lets in and out be the same matrix, which the transposing getters
// rely on.
void Transpose(const dx81::D3DXMATRIX& in, dx81::D3DXMATRIX& out) {
    dx81::D3DXMATRIX t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m[c][r] = in.m[r][c];
    out = t;
}

// "name[index]" split into its parts; false for any other text.
bool SplitElement(const std::string& text, std::string& base, UINT& index) {
    // "m[12]" gives "m" and 12. At least one character must stand between the brackets, and the
    // base may not be empty.
    const std::size_t open = text.find('[');
    if (open == std::string::npos || open == 0 || text.size() < open + 3 || text.back() != ']')
        return false;
    const std::string digits = text.substr(open + 1, text.size() - open - 2);
    // At most nine digits are taken, so the number fits a 32-bit UINT and stoul cannot overflow.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    base = text.substr(0, open);
    index = static_cast<UINT>(std::stoul(digits));
    return true;
}

} // namespace

CMemoryEffect* CMemoryEffect::Create(const CMemoryEffectDesc& desc) { return new CMemoryEffect(desc); }

CMemoryEffect::CMemoryEffect(const CMemoryEffectDesc& desc) : m_Desc(desc) {}

// Gives back the references that SetTexture took on the textures still held.
CMemoryEffect::~CMemoryEffect() {
    for (auto& entry : m_Textures)
        if (entry.second)
            entry.second->Release();
}

HRESULT CMemoryEffect::QueryInterface(REFIID, void** object) {
    if (object)
        *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CMemoryEffect::AddRef() { return ++m_RefCount; }

// The count is copied first because the member is gone once the object deletes itself. The object
// must therefore have been made with new, as Create does.
ULONG CMemoryEffect::Release() {
    const ULONG count = --m_RefCount;
    if (count == 0)
        delete this;
    return count;
}

// Handles are pointers to text, and equal text gives the same pointer each time. The pointer leads
// into a string held in m_Handles, so that container must not move its strings as it grows, or
// handles already given out would dangle.
D3DXHANDLE CMemoryEffect::Intern(const std::string& text) {
    for (const std::string& handle : m_Handles)
        if (handle == text)
            return handle.c_str();
    m_Handles.push_back(text);
    return m_Handles.back().c_str();
}

// Handles are matched by their text, so a plain parameter name works as well as a handle from
// GetParameterByName. The output name is written on success alone.
bool CMemoryEffect::ResolveParameter(D3DXHANDLE handle, std::string& name) const {
    if (!handle)
        return false;
    const std::string text(handle);
    for (const CMemoryEffectParameter& parameter : m_Desc.Parameters)
        if (parameter.Name == text) {
            name = text;
            return true;
        }
    // With a parameter "Lights" of 4 elements, "Lights[3]" resolves and "Lights[4]" does not. The
    // resolved name keeps its index, so an element has a key of its own in the value maps.
    std::string base;
    UINT index = 0;
    if (!SplitElement(text, base, index))
        return false;
    for (const CMemoryEffectParameter& parameter : m_Desc.Parameters)
        if (parameter.Name == base && index < parameter.Elements) {
            name = text;
            return true;
        }
    return false;
}

// Compares text, not pointers, so a technique's plain name serves as its handle. Null or unknown
// gives -1, which callers must test before indexing.
int CMemoryEffect::FindTechnique(D3DXHANDLE handle) const {
    if (!handle)
        return -1;
    for (std::size_t i = 0; i < m_Desc.Techniques.size(); ++i)
        if (m_Desc.Techniques[i].Name == handle)
            return static_cast<int>(i);
    return -1;
}

// Common path of the value setters. The new bytes replace the old value whole, and neither type
// nor size is checked against the parameter's description. A refused call is logged too, under the
// handle's own text, and leaves the stored value as it was.
HRESULT CMemoryEffect::Store(const char* method, D3DXHANDLE parameter, const void* data, std::size_t bytes) {
    std::string name;
    if (!ResolveParameter(parameter, name) || (!data && bytes > 0)) {
        Log(method, parameter ? parameter : "");
        return D3DERR_INVALIDCALL;
    }
    const auto* p = static_cast<const BYTE*>(data);
    m_Values[name].Bytes.assign(p, p + bytes);
    Log(method, name);
    return S_OK;
}

// Common path of the value getters; unlike Store it logs nothing. The output is cleared first, so
// a value of 4 stored bytes read as 16 gives those 4 and then 12 zeros, and a parameter not yet
// set reads as zeros.
HRESULT CMemoryEffect::Load(const char*, D3DXHANDLE parameter, void* data, std::size_t bytes) {
    std::string name;
    if (!ResolveParameter(parameter, name) || (!data && bytes > 0))
        return D3DERR_INVALIDCALL;
    auto* out = static_cast<BYTE*>(data);
    std::memset(out, 0, bytes);
    const auto found = m_Values.find(name);
    if (found != m_Values.end())
        std::memcpy(out, found->second.Bytes.data(), std::min(bytes, found->second.Bytes.size()));
    return S_OK;
}

// Looks the name up exactly as Store keyed it. An empty result means that nothing was recorded or
// that an empty value was.
std::vector<BYTE> CMemoryEffect::GetRecordedValue(const std::string& parameter) const {
    const auto found = m_Values.find(parameter);
    return found == m_Values.end() ? std::vector<BYTE>() : found->second.Bytes;
}

D3DXHANDLE CMemoryEffect::GetParameter(D3DXHANDLE parent, UINT index) {
    // The effects here have no structures: only the top level has parameters.
    if (parent || index >= m_Desc.Parameters.size())
        return nullptr;
    return Intern(m_Desc.Parameters[index].Name);
}

// Element names such as "Lights[1]" are accepted as well, since the lookup goes through
// ResolveParameter.
D3DXHANDLE CMemoryEffect::GetParameterByName(D3DXHANDLE parent, const char* name) {
    std::string resolved;
    if (parent || !name || !ResolveParameter(name, resolved))
        return nullptr;
    return Intern(resolved);
}

// Case is ignored and the first match in description order wins. Parameters without a semantic are
// skipped, so an empty search text finds nothing.
D3DXHANDLE CMemoryEffect::GetParameterBySemantic(D3DXHANDLE parent, const char* semantic) {
    if (parent || !semantic)
        return nullptr;
    for (const CMemoryEffectParameter& parameter : m_Desc.Parameters)
        if (!parameter.Semantic.empty() && strcasecmp(parameter.Semantic.c_str(), semantic) == 0)
            return Intern(parameter.Name);
    return nullptr;
}

// The handle must name a whole parameter; one that is itself an element matches nothing. The text
// built here is the form that ResolveParameter takes apart again.
D3DXHANDLE CMemoryEffect::GetParameterElement(D3DXHANDLE parameter, UINT index) {
    if (!parameter)
        return nullptr;
    for (const CMemoryEffectParameter& p : m_Desc.Parameters)
        if (p.Name == parameter && index < p.Elements)
            return Intern(p.Name + "[" + std::to_string(index) + "]");
    return nullptr;
}

D3DXHANDLE CMemoryEffect::GetTechnique(UINT index) {
    return index < m_Desc.Techniques.size() ? Intern(m_Desc.Techniques[index].Name) : nullptr;
}

D3DXHANDLE CMemoryEffect::GetTechniqueByName(const char* name) {
    const int index = FindTechnique(name);
    return index < 0 ? nullptr : Intern(m_Desc.Techniques[index].Name);
}

// A pass handle is the technique's name, a dot and the pass's name: pass "P0" of technique "T1"
// gives "T1.P0". The same pass name in two techniques thus yields different handles.
D3DXHANDLE CMemoryEffect::GetPass(D3DXHANDLE technique, UINT index) {
    const int t = FindTechnique(technique);
    if (t < 0 || index >= m_Desc.Techniques[t].Passes.size())
        return nullptr;
    return Intern(m_Desc.Techniques[t].Name + "." + m_Desc.Techniques[t].Passes[index]);
}

// Takes the bare pass name, but returns the same joined text as GetPass, so both give one handle
// for one pass.
D3DXHANDLE CMemoryEffect::GetPassByName(D3DXHANDLE technique, const char* name) {
    const int t = FindTechnique(technique);
    if (t < 0 || !name)
        return nullptr;
    for (const std::string& pass : m_Desc.Techniques[t].Passes)
        if (pass == name)
            return Intern(m_Desc.Techniques[t].Name + "." + pass);
    return nullptr;
}

D3DXHANDLE CMemoryEffect::GetFunction(UINT index) {
    return index < m_Desc.Functions.size() ? Intern(m_Desc.Functions[index]) : nullptr;
}

D3DXHANDLE CMemoryEffect::GetFunctionByName(const char* name) {
    if (!name)
        return nullptr;
    for (const std::string& function : m_Desc.Functions)
        if (function == name)
            return Intern(function);
    return nullptr;
}

// The effects here carry no annotations.
D3DXHANDLE CMemoryEffect::GetAnnotation(D3DXHANDLE, UINT) { return nullptr; }
D3DXHANDLE CMemoryEffect::GetAnnotationByName(D3DXHANDLE, const char*) { return nullptr; }

HRESULT CMemoryEffect::SetValue(D3DXHANDLE parameter, const void* data, UINT bytes) {
    return Store("SetValue", parameter, data, bytes);
}
HRESULT CMemoryEffect::GetValue(D3DXHANDLE parameter, void* data, UINT bytes) {
    return Load("GetValue", parameter, data, bytes);
}
// Any non-zero value is stored as TRUE, so setting 5 reads back as 1.
HRESULT CMemoryEffect::SetBool(D3DXHANDLE parameter, BOOL value) {
    const BOOL normalised = value ? TRUE : FALSE;
    return Store("SetBool", parameter, &normalised, sizeof normalised);
}
// For a null pointer a non-zero size is still passed, so that Load refuses the call instead of
// treating it as an empty read.
HRESULT CMemoryEffect::GetBool(D3DXHANDLE parameter, BOOL* value) {
    return Load("GetBool", parameter, value, value ? sizeof *value : 1);
}
// The values are stored as given, without the normalising that SetBool does. A count of 0 stores
// an empty value, which later reads back as zeros.
HRESULT CMemoryEffect::SetBoolArray(D3DXHANDLE parameter, const BOOL* values, UINT count) {
    return Store("SetBoolArray", parameter, values, sizeof(BOOL) * count);
}
HRESULT CMemoryEffect::GetBoolArray(D3DXHANDLE parameter, BOOL* values, UINT count) {
    return Load("GetBoolArray", parameter, values, sizeof(BOOL) * count);
}
HRESULT CMemoryEffect::SetInt(D3DXHANDLE parameter, INT value) {
    return Store("SetInt", parameter, &value, sizeof value);
}
HRESULT CMemoryEffect::GetInt(D3DXHANDLE parameter, INT* value) {
    return Load("GetInt", parameter, value, value ? sizeof *value : 1);
}
HRESULT CMemoryEffect::SetIntArray(D3DXHANDLE parameter, const INT* values, UINT count) {
    return Store("SetIntArray", parameter, values, sizeof(INT) * count);
}
// Asking for more elements than were stored is allowed: after two ints are set, a count of 3
// returns those two and a zero.
HRESULT CMemoryEffect::GetIntArray(D3DXHANDLE parameter, INT* values, UINT count) {
    return Load("GetIntArray", parameter, values, sizeof(INT) * count);
}
HRESULT CMemoryEffect::SetFloat(D3DXHANDLE parameter, float value) {
    return Store("SetFloat", parameter, &value, sizeof value);
}
HRESULT CMemoryEffect::GetFloat(D3DXHANDLE parameter, float* value) {
    return Load("GetFloat", parameter, value, value ? sizeof *value : 1);
}
HRESULT CMemoryEffect::SetFloatArray(D3DXHANDLE parameter, const float* values, UINT count) {
    return Store("SetFloatArray", parameter, values, sizeof(float) * count);
}
HRESULT CMemoryEffect::GetFloatArray(D3DXHANDLE parameter, float* values, UINT count) {
    return Load("GetFloatArray", parameter, values, sizeof(float) * count);
}
// sizeof does not evaluate its operand, so a null vector is not dereferenced here; Store sees null
// with a non-zero size and refuses it. The same holds for the matrix calls below.
HRESULT CMemoryEffect::SetVector(D3DXHANDLE parameter, const dx81::D3DXVECTOR4* vector) {
    return Store("SetVector", parameter, vector, sizeof *vector);
}
HRESULT CMemoryEffect::GetVector(D3DXHANDLE parameter, dx81::D3DXVECTOR4* vector) {
    return Load("GetVector", parameter, vector, sizeof *vector);
}
HRESULT CMemoryEffect::SetVectorArray(D3DXHANDLE parameter, const dx81::D3DXVECTOR4* vectors, UINT count) {
    return Store("SetVectorArray", parameter, vectors, sizeof(dx81::D3DXVECTOR4) * count);
}
HRESULT CMemoryEffect::GetVectorArray(D3DXHANDLE parameter, dx81::D3DXVECTOR4* vectors, UINT count) {
    return Load("GetVectorArray", parameter, vectors, sizeof(dx81::D3DXVECTOR4) * count);
}
HRESULT CMemoryEffect::SetMatrix(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrix) {
    return Store("SetMatrix", parameter, matrix, sizeof *matrix);
}
HRESULT CMemoryEffect::GetMatrix(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrix) {
    return Load("GetMatrix", parameter, matrix, sizeof *matrix);
}
HRESULT CMemoryEffect::SetMatrixArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrices, UINT count) {
    return Store("SetMatrixArray", parameter, matrices, sizeof(dx81::D3DXMATRIX) * count);
}
HRESULT CMemoryEffect::GetMatrixArray(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrices, UINT count) {
    return Load("GetMatrixArray", parameter, matrices, sizeof(dx81::D3DXMATRIX) * count);
}

// The scattered matrices are copied into one block, so the stored bytes look just as
// SetMatrixArray would leave them. One null entry refuses the whole call and stores nothing.
HRESULT CMemoryEffect::SetMatrixPointerArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX** matrices, UINT count) {
    // Passing a null parameter makes Store fail on purpose, so the refusal is logged and returned
    // in the usual way.
    if (count > 0 && !matrices)
        return Store("SetMatrixPointerArray", nullptr, nullptr, 0);
    std::vector<dx81::D3DXMATRIX> gathered(count);
    for (UINT i = 0; i < count; ++i) {
        if (!matrices[i])
            return Store("SetMatrixPointerArray", nullptr, nullptr, 0);
        gathered[i] = *matrices[i];
    }
    return Store("SetMatrixPointerArray", parameter, gathered.data(), sizeof(dx81::D3DXMATRIX) * count);
}

HRESULT CMemoryEffect::GetMatrixPointerArray(D3DXHANDLE parameter, dx81::D3DXMATRIX** matrices, UINT count) {
    if (count > 0 && !matrices)
        return D3DERR_INVALIDCALL;
    // All pointers are checked before anything is read, so a refused call writes to none of the
    // caller's matrices.
    for (UINT i = 0; i < count; ++i)
        if (!matrices[i])
            return D3DERR_INVALIDCALL;
    std::vector<dx81::D3DXMATRIX> gathered(count);
    const HRESULT hr = Load("GetMatrixPointerArray", parameter, gathered.data(), sizeof(dx81::D3DXMATRIX) * count);
    if (SUCCEEDED(hr))
        for (UINT i = 0; i < count; ++i)
            *matrices[i] = gathered[i];
    return hr;
}

// Store is given the address of the local copy, which is never null, so a null matrix has to be
// caught here.
HRESULT CMemoryEffect::SetMatrixTranspose(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrix) {
    if (!matrix)
        return Store("SetMatrixTranspose", nullptr, nullptr, 0);
    dx81::D3DXMATRIX t;
    Transpose(*matrix, t);
    return Store("SetMatrixTranspose", parameter, &t, sizeof t);
}

// Load refuses a null matrix, so the pointer is dereferenced after success alone. The matrix is
// then transposed in place, undoing what SetMatrixTranspose did.
HRESULT CMemoryEffect::GetMatrixTranspose(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrix) {
    const HRESULT hr = Load("GetMatrixTranspose", parameter, matrix, sizeof *matrix);
    if (SUCCEEDED(hr))
        Transpose(*matrix, *matrix);
    return hr;
}

// What is stored is already transposed: GetMatrixArray reads it back turned, while
// GetMatrixTransposeArray restores the original matrices.
HRESULT CMemoryEffect::SetMatrixTransposeArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX* matrices,
                                               UINT count) {
    if (count > 0 && !matrices)
        return Store("SetMatrixTransposeArray", nullptr, nullptr, 0);
    std::vector<dx81::D3DXMATRIX> t(count);
    for (UINT i = 0; i < count; ++i)
        Transpose(matrices[i], t[i]);
    return Store("SetMatrixTransposeArray", parameter, t.data(), sizeof(dx81::D3DXMATRIX) * count);
}

HRESULT CMemoryEffect::GetMatrixTransposeArray(D3DXHANDLE parameter, dx81::D3DXMATRIX* matrices, UINT count) {
    const HRESULT hr = Load("GetMatrixTransposeArray", parameter, matrices, sizeof(dx81::D3DXMATRIX) * count);
    if (SUCCEEDED(hr))
        for (UINT i = 0; i < count; ++i)
            Transpose(matrices[i], matrices[i]);
    return hr;
}

// Transposing straight into the gathered block saves a second pass. As nothing is stored until the
// loop ends, a null entry part way leaves the old value intact.
HRESULT CMemoryEffect::SetMatrixTransposePointerArray(D3DXHANDLE parameter, const dx81::D3DXMATRIX** matrices,
                                                      UINT count) {
    if (count > 0 && !matrices)
        return Store("SetMatrixTransposePointerArray", nullptr, nullptr, 0);
    std::vector<dx81::D3DXMATRIX> t(count);
    for (UINT i = 0; i < count; ++i) {
        if (!matrices[i])
            return Store("SetMatrixTransposePointerArray", nullptr, nullptr, 0);
        Transpose(*matrices[i], t[i]);
    }
    return Store("SetMatrixTransposePointerArray", parameter, t.data(), sizeof(dx81::D3DXMATRIX) * count);
}

HRESULT CMemoryEffect::GetMatrixTransposePointerArray(D3DXHANDLE parameter, dx81::D3DXMATRIX** matrices,
                                                      UINT count) {
    // GetMatrixPointerArray has checked the array and each entry by the time it succeeds, so the
    // loop needs no null tests of its own.
    const HRESULT hr = GetMatrixPointerArray(parameter, matrices, count);
    if (SUCCEEDED(hr))
        for (UINT i = 0; i < count; ++i)
            Transpose(*matrices[i], *matrices[i]);
    return hr;
}

// The text is copied into a map apart from the byte values, so GetValue and GetRecordedValue do
// not see it.
HRESULT CMemoryEffect::SetString(D3DXHANDLE parameter, const char* text) {
    std::string name;
    if (!ResolveParameter(parameter, name) || !text) {
        Log("SetString", parameter ? parameter : "");
        return D3DERR_INVALIDCALL;
    }
    m_Strings[name] = text;
    Log("SetString", name);
    return S_OK;
}

// A parameter without a string gets an empty one here, so the caller receives a valid pointer
// rather than null. The text belongs to the effect, and setting the parameter again may invalidate
// the pointer.
HRESULT CMemoryEffect::GetString(D3DXHANDLE parameter, const char** text) {
    std::string name;
    if (!ResolveParameter(parameter, name) || !text)
        return D3DERR_INVALIDCALL;
    *text = m_Strings[name].c_str();
    return S_OK;
}

HRESULT CMemoryEffect::SetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9* texture) {
    std::string name;
    if (!ResolveParameter(parameter, name)) {
        Log("SetTexture", parameter ? parameter : "");
        return D3DERR_INVALIDCALL;
    }
    // The new texture is referenced before the old one is released. If both are the same object
    // and this effect held its last reference, the other order would destroy it. A null texture
    // just clears the slot.
    if (texture)
        texture->AddRef();
    IDirect3DBaseTexture9*& held = m_Textures[name];
    if (held)
        held->Release();
    held = texture;
    Log("SetTexture", name);
    return S_OK;
}

// A returned texture carries a reference of its own, which the caller must release. A parameter
// without a texture succeeds and gives null.
HRESULT CMemoryEffect::GetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9** texture) {
    std::string name;
    if (!ResolveParameter(parameter, name) || !texture)
        return D3DERR_INVALIDCALL;
    const auto found = m_Textures.find(name);
    *texture = found == m_Textures.end() ? nullptr : found->second;
    if (*texture)
        (*texture)->AddRef();
    return S_OK;
}

// The call is logged before the check, so failed attempts show up too. An unknown technique leaves
// the current one selected.
HRESULT CMemoryEffect::SetTechnique(D3DXHANDLE technique) {
    const int index = FindTechnique(technique);
    Log("SetTechnique", technique ? technique : "");
    if (index < 0)
        return D3DERR_INVALIDCALL;
    m_Technique = index;
    return S_OK;
}

D3DXHANDLE CMemoryEffect::GetCurrentTechnique() {
    if (m_Technique < 0 || m_Technique >= static_cast<int>(m_Desc.Techniques.size()))
        return nullptr;
    return Intern(m_Desc.Techniques[m_Technique].Name);
}

// Two failures are told apart: D3DERR_INVALIDCALL for an unknown handle, E_FAIL for a known
// technique marked as not valid.
HRESULT CMemoryEffect::ValidateTechnique(D3DXHANDLE technique) {
    const int index = FindTechnique(technique);
    if (index < 0)
        return D3DERR_INVALIDCALL;
    return m_Desc.Techniques[index].Valid ? S_OK : E_FAIL;
}

// A null technique starts the search at the first one, otherwise it starts just after the one
// given. With A valid, B not and C valid, A leads to C, and C gives S_FALSE with a null result.
// S_FALSE passes SUCCEEDED, so callers should test for it or for null.
HRESULT CMemoryEffect::FindNextValidTechnique(D3DXHANDLE technique, D3DXHANDLE* next) {
    if (!next)
        return D3DERR_INVALIDCALL;
    *next = nullptr;
    int start = 0;
    if (technique) {
        const int index = FindTechnique(technique);
        if (index < 0)
            return D3DERR_INVALIDCALL;
        start = index + 1;
    }
    for (std::size_t i = static_cast<std::size_t>(start); i < m_Desc.Techniques.size(); ++i)
        if (m_Desc.Techniques[i].Valid) {
            *next = Intern(m_Desc.Techniques[i].Name);
            return S_OK;
        }
    return S_FALSE;
}

// Use is not tracked by technique: the answer is TRUE whenever both the parameter and the
// technique exist. A null technique gives FALSE.
BOOL CMemoryEffect::IsParameterUsed(D3DXHANDLE parameter, D3DXHANDLE technique) {
    std::string name;
    return ResolveParameter(parameter, name) && FindTechnique(technique) >= 0 ? TRUE : FALSE;
}

// Unlike Store, this keeps the bytes outside the written range.
HRESULT CMemoryEffect::SetRawValue(D3DXHANDLE parameter, const void* data, UINT byteOffset, UINT bytes) {
    std::string name;
    if (!ResolveParameter(parameter, name) || (!data && bytes > 0)) {
        Log("SetRawValue", parameter ? parameter : "");
        return D3DERR_INVALIDCALL;
    }
    std::vector<BYTE>& stored = m_Values[name].Bytes;
    const std::size_t end = static_cast<std::size_t>(byteOffset) + bytes;
    // Growing fills the gap with zeros: with 4 bytes stored, writing 4 at offset 12 makes 16, of
    // which bytes 4 to 11 are zero.
    if (stored.size() < end)
        stored.resize(end);
    if (bytes > 0)
        std::memcpy(stored.data() + byteOffset, data, bytes);
    Log("SetRawValue", name);
    return S_OK;
}

// Opens the Begin, BeginPass, EndPass, End sequence. A second Begin before End is refused. On
// success no pass is active yet, and the pass count is reported if asked for.
HRESULT CMemoryEffect::Begin(UINT* passes, DWORD) {
    Log("Begin", "");
    if (m_InBegin || m_Technique >= static_cast<int>(m_Desc.Techniques.size()))
        return D3DERR_INVALIDCALL;
    m_InBegin = true;
    m_Pass = -1;
    if (passes)
        *passes = static_cast<UINT>(m_Desc.Techniques[m_Technique].Passes.size());
    return S_OK;
}

// Needs a successful Begin, and one pass must end before the next starts. The index runs from 0 to
// one less than the count from Begin.
HRESULT CMemoryEffect::BeginPass(UINT pass) {
    Log("BeginPass", std::to_string(pass));
    if (!m_InBegin || m_Pass >= 0 || pass >= m_Desc.Techniques[m_Technique].Passes.size())
        return D3DERR_INVALIDCALL;
    m_Pass = static_cast<int>(pass);
    return S_OK;
}

// Valid inside a pass alone. Nothing is pending to be applied, because the setters store their
// values at once.
HRESULT CMemoryEffect::CommitChanges() {
    Log("CommitChanges", "");
    return m_Pass >= 0 ? S_OK : D3DERR_INVALIDCALL;
}

HRESULT CMemoryEffect::EndPass() {
    Log("EndPass", "");
    if (m_Pass < 0)
        return D3DERR_INVALIDCALL;
    m_Pass = -1;
    return S_OK;
}

// A pass still open is closed along with the sequence, so the next Begin starts clean.
HRESULT CMemoryEffect::End() {
    Log("End", "");
    if (!m_InBegin)
        return D3DERR_INVALIDCALL;
    m_InBegin = false;
    m_Pass = -1;
    return S_OK;
}

// Marks the loss but keeps the stored values and the texture references; OnResetDevice clears the
// mark.
HRESULT CMemoryEffect::OnLostDevice() {
    Log("OnLostDevice", "");
    m_Lost = true;
    return S_OK;
}

HRESULT CMemoryEffect::OnResetDevice() {
    Log("OnResetDevice", "");
    m_Lost = false;
    return S_OK;
}
