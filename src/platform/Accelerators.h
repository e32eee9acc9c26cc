#pragma once
// Accelerator tables (keys to window commands) and typed keys.
#include <cstdint>
#include <vector>

#include <boost/function.hpp>

#include "platform/Messages.h"
#include "platform/WinTypes.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// One key of a table: the modifier flags (always with FVIRTKEY here), the virtual-key code and
// the command id it sends.
struct ACCEL {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};

// A table of the entries; null for none or when an entry is not a virtual key.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// The table resource of a module; null when the module offers no such table (or it is damaged).
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
inline HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) { return LoadAccelerators(instance, name); }
// A key-down (or system key-down) matching an entry with exactly its Ctrl, Shift and Alt state
// (as of the last key message taken) sends WM_COMMAND (the command id, 1 in the high word) to
// the window and answers 1; anything else answers 0.
int TranslateAccelerator(HWND window, HACCEL table, MSG* message);
inline int TranslateAcceleratorA(HWND window, HACCEL table, MSG* message) {
    return TranslateAccelerator(window, table, message);
}

constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
// Types a key as the keyboard would: the key state changes and the key message is queued.
void keybd_event(BYTE vk, BYTE scan, DWORD flags, std::uintptr_t extraInfo);

namespace platform {

// The accelerator resources of a module: fills the entries of a table id and answers true, or
// false when it has no such table. One source per module; an empty function removes it.
using AcceleratorSource = boost::function<bool(UINT tableId, std::vector<ACCEL>& entries)>;
void SetAcceleratorSource(HINSTANCE module, const AcceleratorSource& source);

} // namespace platform
