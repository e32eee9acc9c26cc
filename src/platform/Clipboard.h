#pragma once
// The clipboard and the global memory blocks that carry its data, within the process: what the
// program puts on the clipboard it can take back until it replaces or empties it.
//
// The clipboard is opened by one opener at a time: a second OpenClipboard fails until the first
// is closed. A block handed to SetClipboardData belongs to the clipboard from then on: the
// clipboard frees it when the data is replaced or emptied, and GlobalFree refuses it (on Windows
// freeing it would leave the clipboard holding a freed block). Main thread only.
#include <cstddef>

#include "platform/WinTypes.h"

using SIZE_T = std::size_t;

// Standard clipboard formats.
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_UNICODETEXT = 13;

// GlobalAlloc flags. A fixed block's handle is its address; a movable block has an opaque handle
// that GlobalLock turns into its address.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Error codes of these calls.
constexpr DWORD ERROR_NOT_LOCKED = 158;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

// Null with ERROR_NOT_ENOUGH_MEMORY when the block cannot be had. A movable block of 0 bytes is
// a discarded block: it has a handle but GlobalLock gives null.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's address; each call on a movable block raises its lock count.
LPVOID GlobalLock(HGLOBAL mem);
// Lowers the lock count: nonzero while the block stays locked; FALSE with ERROR_SUCCESS when it
// is unlocked now, FALSE with ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL mem);
// Null when freed; the handle itself when it is not a live block or belongs to the clipboard.
HGLOBAL GlobalFree(HGLOBAL mem);
// The size asked for at allocation; 0 for a handle that is not a live block.
SIZE_T GlobalSize(HGLOBAL mem);

// Opens the clipboard for a window (null: for the program). Fails with ERROR_ACCESS_DENIED while
// it is open already, ERROR_INVALID_WINDOW_HANDLE for a window that does not exist.
// A window that is destroyed while it has the clipboard open no longer holds it.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees every block on the clipboard; the window that opened it becomes the owner.
BOOL EmptyClipboard();
// Puts a block on the clipboard in a format, replacing (and freeing) what the format held; the
// handle on success, null when the clipboard is not open, the format is 0, or the handle is not
// a live block of the caller's (one already on the clipboard is refused; delayed rendering, a
// null handle, is not offered). A refused block stays the caller's.
HANDLE SetClipboardData(UINT format, HANDLE mem);
// The clipboard's block of a format (still the clipboard's: lock it, never free it); null when
// the clipboard is not open or holds no such data.
HANDLE GetClipboardData(UINT format);
// Whether the clipboard holds data of the format; the clipboard need not be open.
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

namespace platform {

// The largest block GlobalAlloc hands out; larger requests fail as an exhausted heap would.
constexpr SIZE_T MaxGlobalBlock = SIZE_T(64) << 20;

// Empties and closes the clipboard, frees every global block and lifts the test conditions below.
void ResetClipboard();
// Another application holding the clipboard open: OpenClipboard fails while it does.
void SetClipboardHeldElsewhere(bool held);
// Global blocks larger than this many bytes cannot be had (0: MaxGlobalBlock). For tests of
// running out of memory.
void SetGlobalAllocLimit(SIZE_T bytes);

} // namespace platform
