#pragma once
// Builders of the standard controls from a screen position in design units.
#include "platform/WinTypes.h"

class CAnimatedDisplayShell;
class CHighlightBtnShell;
class ComboBoxShell;

// The labelled standard button: style 0 is 84 design units wide (pictures 1360 and 1359), styles
// 1 and 2 are 155 wide (1433 and 1432, 1437 and 1436), all 20 high; the label is the text id,
// centred on one line. Null for any other style. The screen then adds it as a control. The hot
// key (0: none) presses the button as its key comes up.
CHighlightBtnShell* CreateTextButton(CAnimatedDisplayShell* screen, int style, HINSTANCE bitmapInstance,
                                     unsigned labelTextId, int commandId, int x, int y, float xScale, float yScale,
                                     int hotKey = 0);

// One of the seven standard drop-down lists at (x, y) in design units; the style (0 to 6) gives
// the closed width, the open width and height and the pictures. The box is 41 design units high
// and opens down from its top edge, or upward over the space above it. White lines, the line
// under the mouse red. Null for any other style. The int after the style is not used. The
// screen then adds it as a control.
ComboBoxShell* CreateComboBox(CAnimatedDisplayShell* screen, unsigned style, int unused, int commandId, int x, int y,
                              float xScale, float yScale, bool opensUpward, bool decoration);
