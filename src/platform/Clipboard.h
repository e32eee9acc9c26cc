#pragma once
// Global memory blocks and the clipboard, kept inside this process. A block from GlobalAlloc is
// locked to reach its bytes; SetClipboardData hands a block to the clipboard, which owns it from
// then on and frees it when other data of the format replaces it. The clipboard must be opened
// (OpenClipboard) to set, read or empty it, by one opener at a time. Main thread only.
#include <cstddef>

#include "platform/WinTypes.h"

constexpr UINT CF_TEXT = 1;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A block of the size (null when it cannot be had); zero-filled with GMEM_ZEROINIT.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's bytes (null for a handle that is not a live block); each lock wants an unlock.
LPVOID GlobalLock(HGLOBAL memory);
// FALSE once the block is no longer locked.
BOOL GlobalUnlock(HGLOBAL memory);
// Null when freed; the handle back when it is not a live block or belongs to the clipboard.
HGLOBAL GlobalFree(HGLOBAL memory);
// The block's size in bytes, 0 for a handle that is not a live block.
std::size_t GlobalSize(HGLOBAL memory);

// FALSE while someone else has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees every format's data; the opener becomes the owner. FALSE when not open.
BOOL EmptyClipboard();
// Puts the block on the clipboard as the format's data; the block then belongs to the
// clipboard. Null (and the block stays the caller's) when the clipboard is not open or the
// handle is not a live block.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The format's block, owned by the clipboard (do not free it); null when not open or absent.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();

namespace platform {

// The largest block GlobalAlloc hands out; larger requests fail as an exhausted heap would.
constexpr std::size_t MaxGlobalBlock = std::size_t(64) << 20;

// Empties and closes the clipboard and frees every block (between tests).
void ResetClipboard();

} // namespace platform
