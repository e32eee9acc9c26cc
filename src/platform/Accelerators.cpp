/*
 * Keeps accelerator tables by handle and turns key-down messages into window commands. Tables come
 * straight from a caller's entries or from a source registered for a module, and both ways end in
 * CreateAcceleratorTable, so the same checks hold for both. TranslateAccelerator looks the handle
 * up again on each message and compares the entries with the current key state. The maps are
 * shared by all these functions and have no lock.
 */
#include "platform/Accelerators.h"

#include <map>
#include <memory>

#include "platform/Input.h"

namespace {

// The unique_ptr owns the object whose address is the map key, so a handle stays unique for as
// long as its table lives.
struct AcceleratorTables {
    std::map<HACCEL, std::pair<std::unique_ptr<HACCEL__>, std::vector<ACCEL>>> Tables;
    std::map<HINSTANCE, platform::AcceleratorSource> Sources;
};

AcceleratorTables& Accel() {
    static AcceleratorTables tables;
    return tables;
}

bool AccelKeyDown(int vk) { return GetKeyState(vk) < 0; }

} // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
    if (!entries || count <= 0)
        return nullptr;
    std::vector<ACCEL> table(entries, entries + count);
    // One bad entry refuses the whole table: a key must be 1 to 0xFF and carry FVIRTKEY.
    for (const ACCEL& entry : table)
        if (!(entry.fVirt & FVIRTKEY) || entry.key == 0 || entry.key > 0xFF)
            return nullptr;
    auto handle = std::make_unique<HACCEL__>();
    // The address is taken first, because the next line moves the owner into the map.
    HACCEL key = handle.get();
    Accel().Tables[key] = std::make_pair(std::move(handle), std::move(table));
    return key;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    return Accel().Tables.erase(table) != 0 ? TRUE : FALSE;
}

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
    // Tables are numbered resources.
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    const auto found = Accel().Sources.find(instance);
    if (found == Accel().Sources.end() || !found->second)
        return nullptr;
    std::vector<ACCEL> entries;
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    if (!found->second(id, entries))
        return nullptr;
    // Each load makes a new table with its own handle, and an empty entry list ends as null here.
    return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}

int TranslateAccelerator(HWND window, HACCEL table, MSG* message) {
    if (!window || !table || !message)
        return 0;
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)
        return 0;
    const auto found = Accel().Tables.find(table);
    if (found == Accel().Tables.end())
        return 0;
    const bool ctrl = AccelKeyDown(VK_CONTROL);
    const bool shift = AccelKeyDown(VK_SHIFT);
    const bool alt = AccelKeyDown(VK_MENU);
    for (const ACCEL& entry : found->second.second) {
        if (entry.key != message->wParam)
            continue;
        // Modifiers must match both ways: a Ctrl+S entry does not fire while Shift is held too.
        if (((entry.fVirt & FCONTROL) != 0) != ctrl || ((entry.fVirt & FSHIFT) != 0) != shift ||
            ((entry.fVirt & FALT) != 0) != alt)
            continue;
        // The loop is left right after the send, since the command's handler may destroy this very
        // table.
        SendMessage(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}

// The scan code, the extra information and the extended-key flag are ignored.
void keybd_event(BYTE vk, BYTE, DWORD flags, std::uintptr_t) {
    platform::InjectKey(vk, (flags & KEYEVENTF_KEYUP) == 0);
}

namespace platform {

void SetAcceleratorSource(HINSTANCE module, const AcceleratorSource& source) {
    if (source)
        Accel().Sources[module] = source;
    else
        Accel().Sources.erase(module);
}

} // namespace platform
