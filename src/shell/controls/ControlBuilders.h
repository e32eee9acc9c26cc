#pragma once
// Builders of the standard controls from a screen position in design units.
#include "platform/WinTypes.h"

class CAnimatedDisplayShell;
class CHighlightBtnShell;

// The labelled standard button: style 0 is 84 design units wide (pictures 1360 and 1359), styles
// 1 and 2 are 155 wide (1433 and 1432, 1437 and 1436), all 20 high; the label is the text id,
// centred on one line. Null for any other style. The screen then adds it as a control. The hot
// key (0: none) presses the button as its key comes up.
CHighlightBtnShell* CreateTextButton(CAnimatedDisplayShell* screen, int style, HINSTANCE bitmapInstance,
                                     unsigned labelTextId, int commandId, int x, int y, float xScale, float yScale,
                                     int hotKey = 0);
