#include "platform/Clipboard.h"

#include <map>
#include <memory>
#include <vector>

namespace {

struct Block {
    std::vector<BYTE> Bytes;
    int Locks = 0;
    bool OnClipboard = false;
};

struct ClipboardState {
    std::map<std::uintptr_t, std::unique_ptr<Block>> Blocks; // by handle value
    std::uintptr_t NextHandle = 0x7A0010;
    std::map<UINT, HANDLE> Formats;
    bool Open = false;
    HWND Opener = nullptr;
    HWND Owner = nullptr;
};

ClipboardState& C() {
    static ClipboardState state;
    return state;
}

Block* Find(HANDLE handle) {
    auto it = C().Blocks.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == C().Blocks.end() ? nullptr : it->second.get();
}

void Erase(HANDLE handle) {
    C().Blocks.erase(reinterpret_cast<std::uintptr_t>(handle));
}

void DropFormat(UINT format) {
    auto it = C().Formats.find(format);
    if (it == C().Formats.end())
        return;
    Erase(it->second);
    C().Formats.erase(it);
}

} // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
    if (bytes > platform::MaxGlobalBlock)
        return nullptr;
    auto block = std::make_unique<Block>();
    block->Bytes.assign(bytes == 0 ? 1 : bytes, 0); // even an empty block has an address
    block->Bytes.resize(bytes);
    ClipboardState& s = C();
    const std::uintptr_t handle = s.NextHandle;
    s.NextHandle += 0x10;
    s.Blocks.emplace(handle, std::move(block));
    return reinterpret_cast<HGLOBAL>(handle);
}

LPVOID GlobalLock(HGLOBAL memory) {
    Block* block = Find(memory);
    if (!block)
        return nullptr;
    ++block->Locks;
    return block->Bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
    Block* block = Find(memory);
    if (!block || block->Locks == 0)
        return FALSE;
    return --block->Locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    Block* block = Find(memory);
    if (!block || block->OnClipboard)
        return memory;
    Erase(memory);
    return nullptr;
}

std::size_t GlobalSize(HGLOBAL memory) {
    Block* block = Find(memory);
    return block ? block->Bytes.size() : 0;
}

BOOL OpenClipboard(HWND owner) {
    ClipboardState& s = C();
    if (s.Open)
        return FALSE;
    s.Open = true;
    s.Opener = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardState& s = C();
    if (!s.Open)
        return FALSE;
    s.Open = false;
    s.Opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardState& s = C();
    if (!s.Open)
        return FALSE;
    while (!s.Formats.empty())
        DropFormat(s.Formats.begin()->first);
    s.Owner = s.Opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    ClipboardState& s = C();
    Block* block = Find(data);
    if (!s.Open || !block || block->OnClipboard)
        return nullptr;
    DropFormat(format);
    block->OnClipboard = true;
    block->Locks = 0;
    s.Formats[format] = data;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    ClipboardState& s = C();
    if (!s.Open)
        return nullptr;
    auto it = s.Formats.find(format);
    return it == s.Formats.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return C().Formats.count(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
    return C().Owner;
}

namespace platform {

void ResetClipboard() {
    ClipboardState& s = C();
    s.Formats.clear();
    s.Blocks.clear();
    s.Open = false;
    s.Opener = nullptr;
    s.Owner = nullptr;
}

} // namespace platform
