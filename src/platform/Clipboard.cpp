/*
 * Imitates the Windows global memory calls and clipboard inside the process, over one shared
 * state. Every live block sits in a map by handle, and the clipboard's formats hold only handles
 * into that map. A block is allocated, locked, filled, unlocked and then given to SetClipboardData
 * while the clipboard is open; from there the OnClipboard mark keeps GlobalFree away from it.
 * Failing calls mostly report through SetLastError, as on Windows.
 */
#include "platform/Clipboard.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "platform/System.h"
#include "platform/Window.h"

namespace {

// Erasing a block from the map frees its memory, so a pointer from GlobalLock ends with it.
struct Block {
    std::unique_ptr<unsigned char[]> Data; // null for a discarded (empty movable) block
    SIZE_T Size = 0;
    bool Movable = false;
    int LockCount = 0;
    bool OnClipboard = false;
};

// Formats and Blocks must agree: each handle in Formats names a block marked OnClipboard.
// HeldElsewhere and AllocLimit are conditions set from outside to force failures.
struct ClipboardState {
    std::map<HGLOBAL, Block> Blocks;
    std::map<UINT, HGLOBAL> Formats;
    bool Open = false;
    HWND OpenWindow = nullptr;
    HWND Owner = nullptr;
    bool HeldElsewhere = false;
    SIZE_T AllocLimit = 0;
};

ClipboardState& S() {
    static ClipboardState state;
    return state;
}

// Looks the handle up without following it, so a stale or foreign value gives null. The pointer
// stays good until that block is erased, as map entries do not move.
Block* FindBlock(HGLOBAL mem) {
    if (!mem)
        return nullptr;
    auto it = S().Blocks.find(mem);
    return it == S().Blocks.end() ? nullptr : &it->second;
}

// The clipboard counts as open only while the window that opened it still exists.
bool IsOpen() {
    ClipboardState& s = S();
    // A clipboard opened with a null window has nothing to outlive, so it stays open until
    // CloseClipboard or ResetClipboard.
    if (s.Open && s.OpenWindow && !IsWindow(s.OpenWindow)) {
        s.Open = false;
        s.OpenWindow = nullptr;
    }
    return s.Open;
}

// Skips the OnClipboard check that GlobalFree makes, so the caller must also remove or replace the
// format's entry.
void FreeClipboardBlock(HGLOBAL mem) {
    S().Blocks.erase(mem);
}

void EmptyFormats() {
    ClipboardState& s = S();
    for (auto& [format, mem] : s.Formats)
        FreeClipboardBlock(mem);
    s.Formats.clear();
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    ClipboardState& s = S();
    // The limit is the largest size still granted: with 100 set, 100 bytes succeed and 101 fail.
    const SIZE_T limit = s.AllocLimit ? s.AllocLimit : platform::MaxGlobalBlock;
    if (bytes > limit) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Block block;
    block.Size = bytes;
    block.Movable = (flags & GMEM_MOVEABLE) != 0;
    // Only a movable block of 0 bytes gets no memory, which is how GlobalLock recognises a
    // discarded one.
    if (bytes > 0 || !block.Movable) {
        // A fixed block of 0 bytes still has an address of its own.
        block.Data.reset(new (std::nothrow) unsigned char[bytes ? bytes : 1]);
        if (!block.Data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (flags & GMEM_ZEROINIT)
            std::memset(block.Data.get(), 0, bytes);
    }
    // The handle is read before the block moves into the map. The move passes on ownership of the
    // bytes, not the bytes, so a fixed block's address stays true.
    HGLOBAL handle = block.Movable ? platform::NewHandleValue() : static_cast<HGLOBAL>(block.Data.get());
    s.Blocks.emplace(handle, std::move(block));
    SetLastError(ERROR_SUCCESS);
    return handle;
}

LPVOID GlobalLock(HGLOBAL mem) {
    Block* block = FindBlock(mem);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!block->Data) {
        SetLastError(ERROR_INVALID_HANDLE); // discarded
        return nullptr;
    }
    // A fixed block is never counted, so unlocking one reports ERROR_NOT_LOCKED.
    if (block->Movable)
        ++block->LockCount;
    return block->Data.get();
}

BOOL GlobalUnlock(HGLOBAL mem) {
    Block* block = FindBlock(mem);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (block->LockCount == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    // After two locks, the first unlock answers TRUE and the second FALSE with ERROR_SUCCESS, so
    // callers must read the error code to tell the last unlock from a failure.
    if (--block->LockCount > 0)
        return TRUE;
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    Block* block = FindBlock(mem);
    if (!block || block->OnClipboard) {
        SetLastError(ERROR_INVALID_HANDLE);
        return mem;
    }
    S().Blocks.erase(mem);
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL mem) {
    Block* block = FindBlock(mem);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return block->Size;
}

BOOL OpenClipboard(HWND owner) {
    ClipboardState& s = S();
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // IsOpen first lets go of a clipboard whose window is gone, so a destroyed opener does not
    // block the next one.
    if (s.HeldElsewhere || IsOpen()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.Open = true;
    s.OpenWindow = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardState& s = S();
    if (!IsOpen()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    s.Open = false;
    s.OpenWindow = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardState& s = S();
    if (!IsOpen()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    EmptyFormats();
    // When the clipboard was opened for no window, the owner becomes null.
    s.Owner = s.OpenWindow;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE mem) {
    ClipboardState& s = S();
    if (!IsOpen()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (format == 0 || !mem) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Block* block = FindBlock(mem);
    // All checks come before anything is freed, so a refused call leaves the format's old data in
    // place. Refusing a block already on the clipboard keeps one handle out of two formats, where
    // it would be freed twice.
    if (!block || block->OnClipboard) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto it = s.Formats.find(format);
    // The old block cannot be the new one, which is not on the clipboard yet, so the block pointer
    // survives this erase.
    if (it != s.Formats.end())
        FreeClipboardBlock(it->second);
    block->OnClipboard = true;
    s.Formats[format] = mem;
    return mem;
}

HANDLE GetClipboardData(UINT format) {
    ClipboardState& s = S();
    if (!IsOpen()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    auto it = s.Formats.find(format);
    return it == s.Formats.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return S().Formats.count(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
    ClipboardState& s = S();
    // A destroyed owner is forgotten only when somebody asks; the data it put there stays.
    if (s.Owner && !IsWindow(s.Owner))
        s.Owner = nullptr;
    return s.Owner;
}

HWND GetOpenClipboardWindow() {
    return IsOpen() ? S().OpenWindow : nullptr;
}

namespace platform {

void ResetClipboard() {
    ClipboardState& s = S();
    // Formats hold bare handles, so clearing them frees nothing; clearing Blocks does, including
    // blocks that callers still hold.
    s.Formats.clear();
    s.Blocks.clear();
    s.Open = false;
    s.OpenWindow = nullptr;
    s.Owner = nullptr;
    s.HeldElsewhere = false;
    s.AllocLimit = 0;
}

// Only OpenClipboard looks at this, so a clipboard already open here goes on working.
void SetClipboardHeldElsewhere(bool held) {
    S().HeldElsewhere = held;
}

// Applies to later allocations; existing blocks keep their size. A value above MaxGlobalBlock
// raises the limit.
void SetGlobalAllocLimit(SIZE_T bytes) {
    S().AllocLimit = bytes;
}

} // namespace platform
