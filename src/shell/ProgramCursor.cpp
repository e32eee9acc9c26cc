#include "shell/ProgramCursor.h"

#include "platform/Input.h"
#include "resources/Cursors.h"
#include "resources/ResourceFolder.h"

namespace {
// Its address stands for the program's module: one value, the same for the whole run.
char g_ProgramModule;
} // namespace

HINSTANCE GetProgramInstance() {
    const auto module = reinterpret_cast<HINSTANCE>(&g_ProgramModule);
    // The module's cursor resources are the art set's cursor pictures.
    static const bool pictured = [module] {
        const std::string folder = GetArtFolder();
        for (const resources::CursorResource& cursor : resources::kProgramCursors)
            platform::SetCursorPicture(module, cursor.Id,
                                       {folder + "/" + cursor.Path, POINT{cursor.HotX, cursor.HotY}});
        return true;
    }();
    (void)pictured;
    return module;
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
