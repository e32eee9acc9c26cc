/*
 * Implements length-prefixed strings and the tagged values that can own them. Every string is made
 * by SysAllocStringLen and released by SysFreeString, which share a live count and, on the
 * allocating side, a counter of forced failures. A type conversion first reads through any
 * reference into a borrowed plain value, then builds an owned result in Convert, and only then
 * clears the destination and stores the result. Numeric targets pass through double on the way, so
 * strings, booleans and numbers share one path. VariantClear releases the destination's old
 * contents, so destinations must be initialised before they are passed in.
 */
#include "platform/ComVariant.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/ComDispatch.h"

namespace {

// A string is one block: the 32-bit byte count, the bytes, a terminating zero.
constexpr UINT MaxBstrLength = 0x7FFFFFF0u;

// Goes up once per successful allocation and down once per non-null free, so a balanced run
// returns it to its starting value.
long g_LiveBstrs = 0;
int g_FailAllocations = 0;

// Steps back over the 32-bit count to the start of the malloc block; valid only for a non-null
// pointer that SysAllocStringLen returned.
std::uint32_t* Header(BSTR text) { return reinterpret_cast<std::uint32_t*>(text) - 1; }

// Reads the value of a by-reference variant into plain, which holds no ownership of it.
bool ReadByRef(const VARIANT* v, VARIANT& plain) {
    VariantInit(&plain);
    const VARTYPE base = v->vt & VT_TYPEMASK;
    // All the pointer members share the union's storage, so testing one of them covers whichever
    // type the tag names.
    if (!v->plVal)
        return false;
    switch (base) {
    case VT_I2: plain.vt = VT_I2; plain.iVal = *v->piVal; return true;
    case VT_I4: plain.vt = VT_I4; plain.lVal = *v->plVal; return true;
    case VT_R4: plain.vt = VT_R4; plain.fltVal = *v->pfltVal; return true;
    case VT_R8: plain.vt = VT_R8; plain.dblVal = *v->pdblVal; return true;
    case VT_BOOL: plain.vt = VT_BOOL; plain.boolVal = *v->pboolVal; return true;
    case VT_BSTR: plain.vt = VT_BSTR; plain.bstrVal = *v->pbstrVal; return true;
    case VT_DISPATCH: plain.vt = VT_DISPATCH; plain.pdispVal = *v->ppdispVal; return true;
    case VT_UNKNOWN: plain.vt = VT_UNKNOWN; plain.punkVal = *v->ppunkVal; return true;
    case VT_UI1: plain.vt = VT_UI1; plain.bVal = *v->pbVal; return true;
    case VT_ERROR: plain.vt = VT_ERROR; plain.scode = *v->pscode; return true;
    case VT_VARIANT:
        if (v->pvarVal->vt & VT_BYREF)
            return false; // one level of reference only
        // A bitwise copy: a string or interface inside still belongs to the referenced variant, so
        // plain must not be passed to VariantClear. Its type is unchecked here; VariantChangeType
        // tests it afterwards.
        plain = *v->pvarVal;
        return true;
    default:
        return false;
    }
}

// A decimal number: optional blanks, sign, digits with an optional fraction and exponent.
bool ParseNumber(BSTR text, double& value) {
    const std::string s = platform::BstrToString(text);
    std::size_t i = 0, n = s.size();
    // The cast to unsigned char matters because the character functions are undefined for negative
    // char values, which UTF-8 bytes above 127 can be.
    auto blank = [&](std::size_t k) { return k < n && std::isspace(static_cast<unsigned char>(s[k])); };
    while (blank(i))
        ++i;
    const std::size_t start = i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while ".", "+"
    // and an empty or null string fail.
    if (digits == 0)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t exponent = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++exponent;
        if (exponent == 0)
            return false;
    }
    const std::size_t end = i;
    while (blank(i))
        ++i;
    // Anything left over refuses the whole text. "0x10" stops at the x after one digit and fails
    // here, although strtod alone would read it as hexadecimal; an embedded zero byte fails the
    // same way.
    if (i != n)
        return false;
    // Only the scanned part, sign included, reaches strtod: " -1.5e3 " passes "-1.5e3" and gives
    // -1500.
    value = std::strtod(s.substr(start, end - start).c_str(), nullptr);
    return std::isfinite(value);
}

// Compares whole strings without trimming, so " true" does not match "true".
bool EqualsNoCase(const std::string& a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The numeric value of a plain variant: S_OK, DISP_E_TYPEMISMATCH.
HRESULT NumberOf(const VARIANT& v, double& value) {
    switch (v.vt) {
    case VT_EMPTY: value = 0; return S_OK;
    case VT_I2: value = v.iVal; return S_OK;
    case VT_I4: value = v.lVal; return S_OK;
    case VT_UI1: value = v.bVal; return S_OK;
    case VT_R4: value = v.fltVal; return S_OK;
    case VT_R8: value = v.dblVal; return S_OK;
    // Any non-zero boolVal counts as -1, not just VARIANT_TRUE, so a stored 1 also converts to the
    // number -1.
    case VT_BOOL: value = v.boolVal ? -1 : 0; return S_OK;
    case VT_BSTR: return ParseNumber(v.bstrVal, value) ? S_OK : DISP_E_TYPEMISMATCH;
    default: return DISP_E_TYPEMISMATCH;
    }
}

// Rounds half to even and checks the range of a 32-bit integer.
HRESULT ToLong(double value, LONG& out) {
    if (!std::isfinite(value))
        return DISP_E_OVERFLOW;
    const double rounded = std::nearbyint(value); // the default rounding mode is half to even
    // The range is tested after rounding: 2147483647.4 becomes 2147483647 and fits, while
    // 2147483647.5 rounds to 2147483648 and overflows. Both limits are exact in a double, and
    // testing first keeps the cast below defined.
    if (rounded < static_cast<double>(std::numeric_limits<LONG>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<LONG>::max()))
        return DISP_E_OVERFLOW;
    out = static_cast<LONG>(rounded);
    return S_OK;
}

// VT_BSTR is not handled here because Convert copies strings itself; interfaces end in the default
// case as a type mismatch.
HRESULT ToText(const VARIANT& v, USHORT flags, std::string& text) {
    char buffer[64];
    switch (v.vt) {
    case VT_EMPTY: text.clear(); return S_OK;
    case VT_I2: text = std::to_string(v.iVal); return S_OK;
    case VT_I4: text = std::to_string(v.lVal); return S_OK;
    case VT_UI1: text = std::to_string(v.bVal); return S_OK;
    case VT_R4:
        // Seven significant digits hide the noise of widening a float: 0.1f is about 0.10000000149
        // as a double but prints as "0.1".
        std::snprintf(buffer, sizeof(buffer), "%.7g", static_cast<double>(v.fltVal));
        text = buffer;
        return S_OK;
    case VT_R8:
        std::snprintf(buffer, sizeof(buffer), "%.15g", v.dblVal);
        text = buffer;
        return S_OK;
    case VT_BOOL:
        if (flags & VARIANT_ALPHABOOL)
            text = v.boolVal ? "True" : "False";
        else
            text = v.boolVal ? "-1" : "0";
        return S_OK;
    default: return DISP_E_TYPEMISMATCH;
    }
}

// Converts a plain variant (borrowed) into a new value of type vt in out (owned).
HRESULT Convert(const VARIANT& v, USHORT flags, VARTYPE vt, VARIANT& out) {
    // Starts out as VT_EMPTY, owning nothing, so the failure returns below leave the caller
    // nothing to release.
    VariantInit(&out);
    // Null and error values are settled before the switch, so the cases below never see them. Each
    // converts to its own type by plain copy, as neither owns anything; null also becomes a null
    // interface.
    if (v.vt == VT_NULL || v.vt == VT_ERROR) {
        if (vt == v.vt) {
            out = v;
            return S_OK;
        }
        if ((vt == VT_DISPATCH || vt == VT_UNKNOWN) && v.vt == VT_NULL) {
            out.vt = vt;
            out.punkVal = nullptr;
            return S_OK;
        }
        return DISP_E_TYPEMISMATCH;
    }
    switch (vt) {
    case VT_EMPTY:
        return v.vt == VT_EMPTY ? S_OK : DISP_E_TYPEMISMATCH;
    case VT_I2:
    case VT_I4:
    case VT_UI1: {
        double number = 0;
        LONG value = 0;
        HRESULT hr = NumberOf(v, number);
        if (SUCCEEDED(hr))
            hr = ToLong(number, value);
        if (FAILED(hr))
            return hr;
        // The narrower types are checked on the already rounded value, so for VT_UI1 254.5 gives
        // 254 but 255.5 rounds to 256 and overflows.
        if (vt == VT_I2 && (value < -32768 || value > 32767))
            return DISP_E_OVERFLOW;
        if (vt == VT_UI1 && (value < 0 || value > 255))
            return DISP_E_OVERFLOW;
        out.vt = vt;
        if (vt == VT_I4)
            out.lVal = value;
        else if (vt == VT_I2)
            out.iVal = static_cast<SHORT>(value);
        else
            out.bVal = static_cast<BYTE>(value);
        return S_OK;
    }
    case VT_R4:
    case VT_R8: {
        double number = 0;
        if (HRESULT hr = NumberOf(v, number); FAILED(hr))
            return hr;
        // Checked before narrowing, because casting a finite double beyond the float range is
        // undefined.
        if (vt == VT_R4 && std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
            return DISP_E_OVERFLOW;
        out.vt = vt;
        if (vt == VT_R8)
            out.dblVal = number;
        else
            out.fltVal = static_cast<float>(number);
        return S_OK;
    }
    case VT_BOOL: {
        // The two words are tried before the number parse, which would reject them; other text
        // falls through, so "0" gives false and "2" gives true.
        if (v.vt == VT_BSTR) {
            const std::string text = platform::BstrToString(v.bstrVal);
            if (EqualsNoCase(text, "true") || EqualsNoCase(text, "false")) {
                out.vt = VT_BOOL;
                out.boolVal = EqualsNoCase(text, "true") ? VARIANT_TRUE : VARIANT_FALSE;
                return S_OK;
            }
        }
        double number = 0;
        if (HRESULT hr = NumberOf(v, number); FAILED(hr))
            return hr;
        out.vt = VT_BOOL;
        // The number is not rounded first, so 0.4 is true even though it would convert to the
        // integer 0.
        out.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    case VT_BSTR: {
        if (v.vt == VT_BSTR) {
            if (!v.bstrVal) {
                out.vt = VT_BSTR;
                out.bstrVal = nullptr;
                return S_OK;
            }
            // Copies by stored length rather than up to the first zero, so embedded zeros survive.
            // The source is borrowed and out needs its own block, or both owners would free the
            // same one.
            BSTR copy = SysAllocStringLen(v.bstrVal, SysStringLen(v.bstrVal));
            if (!copy)
                return E_OUTOFMEMORY;
            out.vt = VT_BSTR;
            out.bstrVal = copy;
            return S_OK;
        }
        std::string text;
        if (HRESULT hr = ToText(v, flags, text); FAILED(hr))
            return hr;
        BSTR made = platform::StringToBstr(text);
        if (!made)
            return E_OUTOFMEMORY;
        out.vt = VT_BSTR;
        out.bstrVal = made;
        return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        if (v.vt == VT_EMPTY) {
            out.vt = vt;
            out.punkVal = nullptr;
            return S_OK;
        }
        if (v.vt != VT_DISPATCH && v.vt != VT_UNKNOWN)
            return DISP_E_TYPEMISMATCH;
        IUnknown* unknown = v.vt == VT_DISPATCH ? static_cast<IUnknown*>(v.pdispVal) : v.punkVal;
        if (!unknown) {
            out.vt = vt;
            out.punkVal = nullptr;
            return S_OK;
        }
        if (vt == VT_UNKNOWN) {
            // The result owns a reference of its own, which VariantClear later releases; the
            // borrowed source keeps its own.
            unknown->AddRef();
            out.vt = VT_UNKNOWN;
            out.punkVal = unknown;
            return S_OK;
        }
        if (v.vt == VT_DISPATCH) {
            v.pdispVal->AddRef();
            out.vt = VT_DISPATCH;
            out.pdispVal = v.pdispVal;
            return S_OK;
        }
        void* dispatch = nullptr;
        // A successful QueryInterface already returns a counted reference, so out takes it over
        // without another AddRef.
        if (FAILED(unknown->QueryInterface(IID_IDispatch, &dispatch)) || !dispatch)
            return DISP_E_TYPEMISMATCH;
        out.vt = VT_DISPATCH;
        out.pdispVal = static_cast<IDispatch*>(dispatch);
        return S_OK;
    }
    default:
        return DISP_E_BADVARTYPE;
    }
}

// Compares the whole tag, so a type carrying VT_BYREF is not known here; callers deal with that
// flag first. VT_VARIANT is left out because it is valid only by reference.
bool KnownType(VARTYPE vt) {
    switch (vt) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BSTR:
    case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN: case VT_UI1:
        return true;
    default:
        return false;
    }
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    if (length > MaxBstrLength)
        return nullptr;
    // Each forced failure uses up one count, and a length already refused above does not.
    if (g_FailAllocations > 0) {
        --g_FailAllocations;
        return nullptr;
    }
    // Room for the count, the bytes and the terminator: "abc" takes 4 + 3 + 1 = 8 bytes and stores
    // 3 as its count.
    auto* block = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) + length + 1));
    if (!block)
        return nullptr;
    *block = length;
    BSTR result = reinterpret_cast<BSTR>(block + 1);
    if (text)
        std::memcpy(result, text, length);
    else
        std::memset(result, 0, length);
    result[length] = '\0';
    ++g_LiveBstrs;
    return result;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    if (length > MaxBstrLength)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

INT SysReAllocString(BSTR* target, const OLECHAR* text) {
    if (!target)
        return FALSE;
    // The copy is made before the old string is freed, so text may point into *target and a
    // failure leaves *target intact. A null text is not a failure: it frees the old string and
    // stores null.
    BSTR copy = SysAllocString(text);
    if (text && !copy)
        return FALSE;
    SysFreeString(*target);
    *target = copy;
    return TRUE;
}

void SysFreeString(BSTR text) {
    if (!text)
        return;
    --g_LiveBstrs;
    std::free(Header(text));
}

UINT SysStringLen(BSTR text) { return text ? *Header(text) : 0; }
UINT SysStringByteLen(BSTR text) { return SysStringLen(text); }

void VariantInit(VARIANT* v) {
    if (!v)
        return;
    // Overwrites without releasing, so use it on fresh storage or after ownership has been given
    // up; VariantClear is the call for a variant in use.
    std::memset(static_cast<void*>(v), 0, sizeof(VARIANT));
    v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
    if (!v)
        return E_INVALIDARG;
    if (!(v->vt & VT_BYREF)) {
        // An unknown type is reported with the variant left as it was, since there is no telling
        // what it might own.
        if (!KnownType(v->vt))
            return DISP_E_BADVARTYPE;
        if (v->vt == VT_BSTR)
            SysFreeString(v->bstrVal);
        else if ((v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) && v->punkVal)
            (v->vt == VT_DISPATCH ? static_cast<IUnknown*>(v->pdispVal) : v->punkVal)->Release();
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source) {
    if (!dest || !source)
        return E_INVALIDARG;
    // Without this, clearing dest would free the very string or reference about to be copied.
    if (dest == source)
        return S_OK;
    // Checked before dest is cleared, so a source of unknown type leaves dest untouched.
    if (!(source->vt & VT_BYREF) && !KnownType(source->vt))
        return DISP_E_BADVARTYPE;
    if (HRESULT hr = VariantClear(dest); FAILED(hr))
        return hr;
    // A by-reference source matches none of the branches below, so dest ends up pointing at the
    // same caller storage, which must outlive it.
    VARIANT copy = *source;
    if (source->vt == VT_BSTR && source->bstrVal) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        // By now dest has been cleared, so when memory runs out it is left VT_EMPTY rather than
        // holding its old value.
        if (!copy.bstrVal)
            return E_OUTOFMEMORY;
    } else if (source->vt == VT_DISPATCH && source->pdispVal) {
        source->pdispVal->AddRef();
    } else if (source->vt == VT_UNKNOWN && source->punkVal) {
        source->punkVal->AddRef();
    }
    *dest = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt) {
    if (!dest || !source)
        return E_INVALIDARG;
    // A borrowed bitwise copy, never cleared; source keeps ownership throughout.
    VARIANT plain = *source;
    if ((source->vt & VT_BYREF) && !ReadByRef(source, plain))
        return DISP_E_BADVARTYPE;
    if (!KnownType(plain.vt))
        return DISP_E_BADVARTYPE;
    VARIANT converted;
    HRESULT hr = Convert(plain, flags, vt, converted);
    if (FAILED(hr))
        return hr;
    // Only now is dest given up, so converting a variant into itself works.
    if (HRESULT cleared = VariantClear(dest); FAILED(cleared)) {
        // Clearing fails when dest holds an unknown type; the converted value has no other owner
        // then and would leak if not released here.
        VariantClear(&converted);
        return cleared;
    }
    *dest = converted;
    return S_OK;
}

std::string platform::BstrToString(BSTR text) { return text ? std::string(text, SysStringLen(text)) : std::string(); }

BSTR platform::StringToBstr(std::string_view text) {
    // Tested before the cast to UINT, which would cut a 64-bit size of 4294967297 down to 1.
    if (text.size() > MaxBstrLength)
        return nullptr;
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

long platform::LiveBstrCount() { return g_LiveBstrs; }

// Sets the counter rather than adding to it; zero or a negative count turns forced failures off.
void platform::FailBstrAllocations(int count) { g_FailAllocations = count > 0 ? count : 0; }
