/*
 * Turns design-unit places into screen places and builds the pictures, texts and number fields
 * that set-up pages put there. The builders do the scaling themselves, so callers pass unscaled
 * coordinates; a place scaled beforehand would be scaled twice. Pictures and texts come back with
 * auto-deletion off, which leaves the caller to delete them. The slide helpers move a whole group
 * between its tab's point and the corner at 1024 by 768.
 */
#include "setup/SetupDrawables.h"

#include "shell/controls/EditTextShell.h"

#include "interfaces/AnimContainer.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Image.h"
#include "interfaces/TextInfo.h"
#include "shell/DialogScreen.h"

namespace setupui {

CRect Scaled(CDialogScreen* screen, const CRect& rect) {
    return CRect(screen->ScaleX(rect.left), screen->ScaleY(rect.top), screen->ScaleX(rect.right),
                 screen->ScaleY(rect.bottom));
}

CPoint Scaled(CDialogScreen* screen, int x, int y) { return CPoint(screen->ScaleX(x), screen->ScaleY(y)); }

ShowAnimate* MakePicture(CDialogScreen* screen, DWORD pictureId, int x, int y, int order) {
    auto* picture = new ShowAnimate(new SurfaceFrame(pictureId, Scaled(screen, x, y), 1.0f, GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(order), 1, 0);
    picture->AutoDelete(false);
    return picture;
}

AnimatedText* MakeText(CDialogScreen* screen, DWORD textId, const char* text, const CRect& rect, int size,
                       unsigned format, DWORD colour, int order) {
    const CRect place = Scaled(screen, rect);
    // A non-null text wins and textId is then ignored, so a caller with its own words can pass 0
    // as the id.
    TextInfo* info = text ? new TextInfo(text, place, size, format, colour, 0xFFFFFFFF, false, 0.0f)
                          : new TextInfo(textId, place, size, format, colour, 0xFFFFFFFF, false, 0.0f);
    auto* drawable = new AnimatedText(info);
    drawable->AutoDelete(false);
    drawable->SetSortOrder(static_cast<SortOrder>(order));
    return drawable;
}

CEditTextShell* MakeNumberField(CDialogScreen* screen, const char* text, const CRect& rect, int size, unsigned format,
                                int maxLength, int command, unsigned frameBitmap, int frameOffset, int help,
                                int order) {
    auto* info = new TextInfo(text, Scaled(screen, rect), size, format, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetMaxLength(maxLength);
    info->NumbersOnly(true);
    info->SetTextColorOn(0, 0xFFFFFF);
    info->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    auto* field = new CEditTextShell(screen, info, command, frameBitmap, frameOffset);
    // A help of 0 leaves the field without a help text.
    if (help)
        field->SetHelpTextId(help);
    field->SetSortOrder(static_cast<SortOrder>(order));
    return field;
}

std::string FieldText(CEditTextShell* field) {
    std::string text;
    // A null field reads as an empty string, so callers can convert the result without checking
    // the pointer first.
    if (field)
        field->GetText(text);
    return text;
}

void SlideTabIn(CDialogScreen* screen, AnimContainer& group, CPoint at, DWORD milliseconds) {
    // The target comes first and the start after the duration; nothing waits for the arrival, so
    // the callback is empty.
    group.MoveAnim(screen->ScaleX(at.x), screen->ScaleY(at.y), 0, milliseconds, Scaled(screen, 1024, 768), {}, false);
}

void SlideTabOut(CDialogScreen* screen, AnimContainer& group, CPoint from, DWORD milliseconds,
                 const boost::function<void()>& done) {
    // The same move with its two ends swapped.
    group.MoveAnim(screen->ScaleX(1024), screen->ScaleY(768), 0, milliseconds, Scaled(screen, from.x, from.y), done,
                   false);
}

} // namespace setupui
