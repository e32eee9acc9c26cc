/*
 * Builds the pictures, texts and buttons that pop-up screens put on themselves. Each function
 * allocates the object, gives it its draw order, hands it to the screen and returns the pointer.
 * The overloads that take a text id or a string only wrap it in a TextInfo and pass it to the
 * first ShowText. Pictures and texts have auto-deletion turned off before they are shown, so the
 * pointer stays usable and the pop-up shells delete it in their destructors; buttons go in as
 * controls instead.
 */
#include "ingame/PopupDrawables.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/Image.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"
#include "shell/DialogScreen.h"
#include "shell/controls/HighlightBtnShell.h"

namespace popups {

ShowAnimate* ShowPicture(CDialogScreen* screen, unsigned id, const CPoint& at, float sx, float sy, int order) {
    auto* shown = new ShowAnimate(new SurfaceFrame(id, at, sx, sy, GetBmpInstance(), nullptr),
                                  static_cast<SortOrder>(order), 1, 0);
    shown->AutoDelete(false);
    screen->ShowAnimation(shown);
    return shown;
}

AnimatedText* ShowText(CDialogScreen* screen, TextInfo* info, int order) {
    auto* shown = new AnimatedText(info);
    shown->AutoDelete(false);
    shown->SetSortOrder(static_cast<SortOrder>(order));
    screen->ShowAnimation(shown);
    return shown;
}

AnimatedText* ShowText(CDialogScreen* screen, unsigned textId, const CRect& box, int size, unsigned format,
                       DWORD colour, int order) {
    return ShowText(screen, new TextInfo(static_cast<DWORD>(textId), box, size, format, colour, 0xFFFFFFFF, false, 0.0f),
                    order);
}

AnimatedText* ShowText(CDialogScreen* screen, const std::string& text, const CRect& box, int size, unsigned format,
                       DWORD colour, int order) {
    return ShowText(screen, new TextInfo(text.c_str(), box, size, format, colour, 0xFFFFFFFF, false, 0.0f), order);
}

CHighlightBtnShell* AddButton(CDialogScreen* screen, int command, unsigned labelId, const CRect& at,
                              const CRect& labelBox, DWORD upPicture, DWORD downPicture, int labelSize, DWORD offColour,
                              DWORD onColour, int order) {
    // The position and the picture rectangle are split: a button at (10, 20)-(81, 41) gets the
    // point (10, 20) and the rectangle (0, 0, 71, 21).
    auto* info = new ButtonInfo(GetBmpInstance(), command, at.TopLeft(), CRect(0, 0, at.Width(), at.Height()),
                                upPicture, downPicture, 0, ButtonState_Up);
    auto* label = new TextInfo(static_cast<DWORD>(labelId), labelBox, labelSize, 37, offColour, 0xFFFFFFFF, false, 0.0f);
    // The label starts in the off colour; both states are set here so that the button can switch
    // between them.
    label->SetTextColorOff(offColour, 0xFFFFFFFF);
    label->SetTextColorOn(onColour, 0xFFFFFFFF);
    auto* button = new CHighlightBtnShell(screen, info, nullptr, label, true, screen->GetScaleX(),
                                          screen->GetScaleY(), 0);
    button->SetSortOrder(static_cast<SortOrder>(order));
    screen->AddControl(button);
    return button;
}
} // namespace popups
