#include "shell/ProgramCursor.h"

#include "platform/Input.h"

namespace {
// Its address stands for the program's module: one value, the same for the whole run.
char g_ProgramModule;
} // namespace

HINSTANCE GetProgramInstance() {
    return reinterpret_cast<HINSTANCE>(&g_ProgramModule);
}

HCURSOR LoadProgramCursor() {
    return LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(Cursor_Program));
}

void HideCursorFully() {
    for (int guard = 0; guard < 256 && ShowCursor(FALSE) >= 0; ++guard) {
    }
}

void ShowCursorFully() {
    for (int guard = 0; guard < 256 && ShowCursor(TRUE) < 0; ++guard) {
    }
}
