#pragma once
// The program's own cursor (resource 11007 of the program's module), which the dialog screens
// and the controls set while the mouse is over them.
#include "platform/WinTypes.h"

constexpr int Cursor_Program = 11007;

// The program's module handle, for resources of the program itself.
HINSTANCE GetProgramInstance();
// LoadCursor of the program's cursor from the program's module.
HCURSOR LoadProgramCursor();
// The cursor hidden (display count below 0) or shown (0 or more), whatever its count was.
void HideCursorFully();
void ShowCursorFully();
