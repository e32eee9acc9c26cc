#pragma once
// Create-a-player in the screen factory: 214 (mode 2), 215 (mode 0) and 216 (mode 1), the mode
// coming from the row.
class CScreenFactory;

void AddCreatePlayerScreens(CScreenFactory& factory);
