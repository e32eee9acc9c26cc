/*
 * Gives code written against the Windows API its integer names, handle types, status codes and
 * small records without a Windows header. It holds no state: the functions are constexpr or inline
 * and work on their arguments alone. The word helpers pack two 16-bit values into one message
 * parameter and take them out again, so both sides must agree on which half holds what. The
 * rectangle helpers share one convention, in which right and bottom lie just outside the area, and
 * a rectangle without positive width and height counts as empty.
 */
#pragma once
// Windows integer types, handles and small records, with the widths a Windows program
// relies on. A Windows long is 32 bits: LONG and DWORD are fixed-width here.
#include <cstddef>
#include <cstdint>
#include <cstring>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::int32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using UCHAR = std::uint8_t;
using FLOAT = float;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using HRESULT = std::int32_t;
using COLORREF = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ATOM = std::uint16_t;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;

// Handles are opaque pointers; each kind is its own type so they do not mix by mistake.
using HANDLE = void*;
// Each use declares a struct of its own and names a pointer to it. Passing an HWND where an HMENU
// is expected then fails to compile, while any of them still converts to HANDLE, which is void*.
#define VX_DECLARE_HANDLE(name) struct name##__ { int unused; }; using name = name##__*
VX_DECLARE_HANDLE(HWND);
VX_DECLARE_HANDLE(HINSTANCE);
VX_DECLARE_HANDLE(HKEY);
VX_DECLARE_HANDLE(HCURSOR);
VX_DECLARE_HANDLE(HICON);
VX_DECLARE_HANDLE(HMENU);
VX_DECLARE_HANDLE(HDC);
VX_DECLARE_HANDLE(HBRUSH);
VX_DECLARE_HANDLE(HHOOK);
VX_DECLARE_HANDLE(HACCEL);
VX_DECLARE_HANDLE(HGLOBAL_);
#undef VX_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HGLOBAL = HANDLE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr DWORD MAX_PATH = 260;
constexpr DWORD INFINITE = 0xFFFFFFFFu;
// A macro, because reinterpret_cast is not allowed in a constant expression. The value has all
// bits set and is not null, so a null test does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

// HRESULT values and tests.
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
// Failure codes have the top bit set, so the cast to a signed 32-bit type makes them negative:
// 0x80004005 becomes -2147467259. SUCCEEDED and FAILED depend on that sign.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
// Only the sign counts, so S_FALSE (1) is a success too. A comparison with S_OK is a narrower test
// than this one.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Error codes that GetLastError reports.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
// Takes bits 16 to 31 and drops anything above them on a 64-bit build: 0x00030001 gives 3.
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(std::uintptr_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(std::uintptr_t v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// The high word is widened to an unsigned 32-bit value before the shift, so 0x8000 and above
// cannot run into the sign bit of an int. MAKELONG(1, 2) is 0x00020001.
constexpr LONG MAKELONG(WORD lo, WORD hi) { return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16)); }
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }
// The packed value passes through DWORD, so on a 64-bit build the upper half is zero, not a copy
// of the sign. Readers must go through the 16-bit halves to get negative numbers back.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16)); }
// Signed coordinates packed in an LPARAM, as mouse messages carry them.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp))); }
// The cast to SHORT restores the sign. A y of -5 travels as 0xFFFB and comes back as -5; without
// the cast it would read 65531.
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp))); }
// Red is the lowest byte: RGB(255, 128, 0) is 0x000080FF.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

#pragma pack(push, 1)
struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
struct GUID {
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    BYTE Data4[8] = {};
};
#pragma pack(pop)
// These sizes are part of the layout callers rely on; a new or wider field stops the build here.
static_assert(sizeof(POINT) == 8 && sizeof(RECT) == 16 && sizeof(GUID) == 16);

using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;
using REFGUID = const GUID&;
using CLSID = GUID;
using IID = GUID;
using REFIID = const GUID&;
using REFCLSID = const GUID&;

// Comparing raw bytes works because the packed record has no padding: 4 + 2 + 2 + 8 = 16 bytes.
inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }

// The halves overlay the 64-bit value, and LowPart comes first, which fits a little-endian
// machine. There a QuadPart of 0x100000002 reads as HighPart 1 and LowPart 2.
union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

// Two 32-bit halves need only 4-byte alignment, so join them with a shift instead of reading the
// record through a 64-bit pointer.
struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

// Rectangle helpers of the Windows API.
inline BOOL SetRect(RECT* r, int l, int t, int rr, int b) {
    if (!r) return FALSE;
    r->left = l; r->top = t; r->right = rr; r->bottom = b;
    return TRUE;
}
inline BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
inline BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
// Left and top are inside, right and bottom are not, so two rectangles that share an edge never
// both claim a point. {0, 0, 10, 10} holds (9, 9) but not (10, 10). A null rectangle holds
// nothing.
inline BOOL PtInRect(const RECT* r, POINT p) {
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
inline BOOL OffsetRect(RECT* r, int dx, int dy) {
    if (!r) return FALSE;
    r->left += dx; r->right += dx; r->top += dy; r->bottom += dy;
    return TRUE;
}
// Both sides move, so the width grows by twice dx. Negative values shrink the rectangle and can
// leave it empty.
inline BOOL InflateRect(RECT* r, int dx, int dy) {
    if (!r) return FALSE;
    r->left -= dx; r->right += dx; r->top -= dy; r->bottom += dy;
    return TRUE;
}
inline BOOL CopyRect(RECT* dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}
inline BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
    // The result is built in a local first, so out may be the same rectangle as a or b. {0, 0, 10,
    // 10} and {5, 5, 20, 20} give {5, 5, 10, 10}; rectangles that only touch give FALSE and an
    // all-zero out.
    RECT r{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
           a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
    if (r.right <= r.left || r.bottom <= r.top) {
        SetRectEmpty(out);
        return FALSE;
    }
    *out = r;
    return TRUE;
}
inline BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
    // An empty rectangle adds nothing to the union, wherever it lies; otherwise an empty one at
    // the origin would stretch the result to (0, 0).
    if (IsRectEmpty(a)) { *out = *b; return !IsRectEmpty(b); }
    if (IsRectEmpty(b)) { *out = *a; return TRUE; }
    out->left = a->left < b->left ? a->left : b->left;
    out->top = a->top < b->top ? a->top : b->top;
    out->right = a->right > b->right ? a->right : b->right;
    out->bottom = a->bottom > b->bottom ? a->bottom : b->bottom;
    return TRUE;
}
