#include "shell/controls/ControlBuilders.h"

#include <iterator>

#include "interfaces/ButtonInfo.h"
#include "interfaces/TextInfo.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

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

} // namespace

CHighlightBtnShell* CreateTextButton(CAnimatedDisplayShell* screen, int style, HINSTANCE bitmapInstance,
                                     unsigned labelTextId, int commandId, int x, int y, float xScale, float yScale,
                                     int hotKey) {
    if (style < 0 || style >= static_cast<int>(std::size(TextButtonStyles)))
        return nullptr;
    const TextButtonStyle& s = TextButtonStyles[style];
    const int height = static_cast<int>(TextButtonHeight * yScale);
    const int left = static_cast<int>(x * xScale);
    const int top = static_cast<int>(y * yScale);
    const int width = static_cast<int>(s.Width * xScale);

    auto* label = new TextInfo(static_cast<DWORD>(labelTextId), CRect(0, 0, width, height),
                               static_cast<int>(10.0f * yScale), 0x20, 0, 0xFFFFFFFF, false, 0.0f);
    label->SetFormat(0x25);
    label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    label->DisabledColor(0x373737);
    auto* info = new ButtonInfo(bitmapInstance, commandId, CPoint(left, top), CRect(0, 0, width, height), s.UpPicture,
                                s.DownPicture, 0, ButtonState_Up);
    return new CHighlightBtnShell(screen, info, nullptr, label, true, xScale, yScale, hotKey);
}
