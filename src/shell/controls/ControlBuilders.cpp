/*
 * Turns a style number and a position in design units into a finished button or drop-down list.
 * Each builder checks the style, looks up its row in a constant table, scales the measures to
 * pixels, fills the text and button or list records and hands them to the new control. Horizontal
 * measures use xScale, vertical ones and text sizes yScale. Nothing is shared between calls except
 * the constant tables.
 */
#include "shell/controls/ControlBuilders.h"

#include <algorithm>
#include <iterator>

#include "interfaces/ButtonInfo.h"
#include "interfaces/TextInfo.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

// The width is in design units; the pictures are resource ids for the button up and down.
struct TextButtonStyle {
    int Width;
    DWORD UpPicture;
    DWORD DownPicture;
};

constexpr TextButtonStyle TextButtonStyles[] = {
    {84, 1360, 1359},
    {155, 1433, 1432},
    {155, 1437, 1436},
};
constexpr int TextButtonHeight = 20;

struct ComboBoxStyle {
    int ClosedWidth;
    int OpenWidth;
    int OpenHeight;
    unsigned ButtonUp;
    unsigned ButtonDown;
    unsigned Frame;
};

// The row number is the style. Styles 5 and 6 share their button pictures but differ in frame and
// size. Only style 4 has an open list wider than its box.
constexpr ComboBoxStyle ComboBoxStyles[] = {
    {144, 109, 167, 2053, 2052, 2054}, {180, 153, 174, 1530, 1529, 1531}, {205, 168, 223, 1536, 1535, 1537},
    {295, 260, 258, 1540, 1539, 1541}, {312, 395, 275, 1543, 1542, 1544}, {345, 309, 360, 1533, 1532, 1534},
    {340, 290, 272, 1533, 1532, 1538},
};
constexpr float ComboClosedHeight = 41.0f;
constexpr float ComboUpwardOverlap = 39.0f;
constexpr DWORD ComboTextColor = 0xFFFFFF;
constexpr unsigned ComboTextFormat = 0x24; // left, vertically centred, one line
constexpr DWORD ComboDisabledColor = 0xC0C0C0;
// The low byte is red: DC red, 0A green and 0A blue.
constexpr DWORD ComboLitColor = 0x0A0ADC;

} // namespace

CHighlightBtnShell* CreateTextButton(CAnimatedDisplayShell* screen, int style, HINSTANCE bitmapInstance,
                                     unsigned labelTextId, int commandId, int x, int y, float xScale, float yScale,
                                     int hotKey) {
    // Checked before anything is allocated, so a refused style leaves nothing to free.
    if (style < 0 || style >= static_cast<int>(std::size(TextButtonStyles)))
        return nullptr;
    const TextButtonStyle& s = TextButtonStyles[style];
    const int height = static_cast<int>(TextButtonHeight * yScale);
    // Each measure is cut to a whole pixel on its own: at scale 1.5 a width of 155 gives 232.5, so
    // 232.
    const int left = static_cast<int>(x * xScale);
    const int top = static_cast<int>(y * yScale);
    const int width = static_cast<int>(s.Width * xScale);

    // The label's rectangle starts at 0, 0 and has the button's size; the button places it.
    auto* label = new TextInfo(static_cast<DWORD>(labelTextId), CRect(0, 0, width, height),
                               static_cast<int>(10.0f * yScale), 0x20, 0, 0xFFFFFFFF, false, 0.0f);
    // Same as ComboTextFormat plus horizontal centring.
    label->SetFormat(0x25);
    label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    label->DisabledColor(0); // the greyed button says it is off; its words stay readable on it
    auto* info = new ButtonInfo(bitmapInstance, commandId, CPoint(left, top), CRect(0, 0, width, height), s.UpPicture,
                                s.DownPicture, 0, ButtonState_Up);
    return new CHighlightBtnShell(screen, info, nullptr, label, true, xScale, yScale, hotKey);
}

ComboBoxShell* CreateComboBox(CAnimatedDisplayShell* screen, unsigned style, int, int commandId, int x, int y,
                              float xScale, float yScale, bool opensUpward, bool decoration) {
    // The style is unsigned, so a negative number passed in becomes a huge one and is refused by
    // this single test.
    if (style >= std::size(ComboBoxStyles))
        return nullptr;
    const ComboBoxStyle& s = ComboBoxStyles[style];
    const int left = static_cast<int>(x * xScale);
    const int top = static_cast<int>(y * yScale);
    const int closedHeight = static_cast<int>(ComboClosedHeight * yScale);
    const int width = static_cast<int>(s.ClosedWidth * xScale);
    // The open list is at least as wide as its box (the list takes 10 pixels off its right edge
    // for the frame): a list narrower than the box it drops from looks cut off.
    const int openWidth = std::max(static_cast<int>(s.OpenWidth * xScale), width + 10);
    int openHeight = static_cast<int>(s.OpenHeight * yScale);
    int offset = 0;
    if (opensUpward) {
        const int overlap = static_cast<int>(ComboUpwardOverlap * yScale);
        offset = overlap - openHeight;
        openHeight = -overlap;
    }
    const CRect closed(left, top, left + width, top + closedHeight);
    const CRect open(left, top + offset, left + openWidth, top + openHeight - offset);

    // The chosen line stands in the middle of the closed box (and each open line in its own).
    auto* info = new ComboBoxInfo("", closed, open, static_cast<int>(12.0f * yScale), ComboTextFormat, ComboTextColor,
                                  ComboLitColor);
    info->SetLineOffset(static_cast<int>(15.0f * yScale));
    info->SetTextColorOff(ComboTextColor, 0xFFFFFFFF);
    info->SetTextColorOn(ComboLitColor, 0xFFFFFFFF);
    info->ExpandsUp(opensUpward);
    info->DisabledColor(ComboDisabledColor); // dimmed, still readable on the box
    return new ComboBoxShell(screen, info, commandId, s.ButtonUp, s.ButtonDown, s.Frame, nullptr, xScale, yScale,
                             decoration);
}
