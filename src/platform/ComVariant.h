#pragma once
// Automation strings (BSTR) and variants (VARIANT).
//
// A BSTR here holds UTF-8: OLECHAR is char, and the length of a BSTR counts bytes. It is laid
// out as Windows lays it out: a 32-bit length before the first character, the characters
// (which may include zeros), then a terminating zero, so a BSTR can be read as a C string up to
// its first zero. A null BSTR is the empty string to every reader. Strings are allocated and
// freed only through the Sys* calls.
#include <string>
#include <string_view>

#include "platform/ComObject.h"

using OLECHAR = char;
using BSTR = OLECHAR*;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

using VARTYPE = WORD;
using VARIANT_BOOL = SHORT;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// The variant types this layer knows.
enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12, // only with VT_BYREF
    VT_UNKNOWN = 13,
    VT_UI1 = 17,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

// VariantChangeType flag: a boolean becomes "True" or "False" instead of "-1" or "0".
constexpr USHORT VARIANT_ALPHABOOL = 0x2;

struct IDispatch;

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONG lVal;
        SHORT iVal;
        BYTE bVal;
        FLOAT fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        // VT_BYREF: the value lives with the caller.
        LONG* plVal;
        SHORT* piVal;
        BYTE* pbVal;
        FLOAT* pfltVal;
        double* pdblVal;
        SCODE* pscode;
        IUnknown** ppunkVal;
        VARIANT_BOOL* pboolVal;
        BSTR* pbstrVal;
        IDispatch** ppdispVal;
        VARIANT* pvarVal;
    };
};
using VARIANTARG = VARIANT;

// Null for a null text or when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// length bytes from text (zeros when text is null) and a terminating zero; null when memory
// runs out or length is beyond what a BSTR can hold.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Replaces *target with a copy of text; FALSE (with *target unchanged) when that fails.
INT SysReAllocString(BSTR* target, const OLECHAR* text);
void SysFreeString(BSTR text);
// Bytes held, without the terminating zero; 0 for null.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

void VariantInit(VARIANT* v);
// Frees what the variant owns (its string, its interface reference) and makes it VT_EMPTY.
// A by-reference variant owns nothing. DISP_E_BADVARTYPE for a type this layer does not know.
HRESULT VariantClear(VARIANT* v);
// dest is cleared, then gets its own copy of source (strings copied, references added).
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// Converts source (read through a by-reference variant) into type vt in dest, which is cleared
// first; dest may be source. Numbers and booleans convert among themselves (a boolean is -1 or
// 0; a fraction is rounded half to even); strings to numbers when they are a decimal number
// ("true" and "false" also to a boolean); numbers and booleans to their decimal text; empty to
// 0, false or the empty string; an interface to IUnknown or IDispatch by QueryInterface, and
// empty or null to a null interface. DISP_E_TYPEMISMATCH when the value has no such form,
// DISP_E_OVERFLOW when it does not fit, E_OUTOFMEMORY when a string cannot be made.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt);

namespace platform {

// The text of a BSTR, all of its bytes (empty for null).
std::string BstrToString(BSTR text);
// A new BSTR with the bytes of the text; null when memory runs out.
BSTR StringToBstr(std::string_view text);
// BSTRs allocated and not yet freed.
long LiveBstrCount();
// For tests: the next count string allocations fail as if memory had run out.
void FailBstrAllocations(int count);

} // namespace platform
