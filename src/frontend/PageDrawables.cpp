/*
 * Turns design-space numbers into the pictures, texts and buttons of a front-end page, scaling
 * points and rectangles through the page's own ScaleX and ScaleY. MakeTextInfo prepares a text
 * that MakeText wraps as a drawable or MakeButton takes as its label. Pictures and animated texts
 * come back with auto-delete off, so the caller has to keep the pointer and delete it.
 */
#include "frontend/PageDrawables.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/Image.h"
#include "interfaces/TextInfo.h"
#include "shell/DialogScreen.h"
#include "shell/controls/HighlightBtnShell.h"

namespace pagedraw {

ShowAnimate* MakePicture(CDialogScreen& page, DWORD pictureId, int x, int y, int sortOrder) {
    auto* picture = new ShowAnimate(
        new SurfaceFrame(pictureId, CPoint(page.ScaleX(x), page.ScaleY(y)), 1.0f, GetBmpInstance(), nullptr),
        static_cast<SortOrder>(sortOrder), 1, 0);
    picture->AutoDelete(false);
    return picture;
}

TextInfo* MakeTextInfo(CDialogScreen& page, DWORD textId, const char* literal, const CRect& design, int size,
                       unsigned format, DWORD color, const char* face) {
    const CRect rect(page.ScaleX(design.left), page.ScaleY(design.top), page.ScaleX(design.right),
                     page.ScaleY(design.bottom));
    // A text id other than 0 wins over the literal, and a null literal becomes an empty text, so
    // an id of 0 without a literal still gives a usable object.
    TextInfo* info = textId ? new TextInfo(textId, rect, size, format, color, 0xFFFFFFFF, false, 0.0f)
                            : new TextInfo(literal ? literal : "", rect, size, format, color, 0xFFFFFFFF, false, 0.0f);
    info->SetFont(size, face, false, true, -1);
    info->SetTextColorOn(color, 0xFFFFFFFF);
    info->SetTextColorOff(color, 0xFFFFFFFF);
    return info;
}

AnimatedText* MakeText(CDialogScreen&, TextInfo* info, int sortOrder) {
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    text->SetSortOrder(static_cast<SortOrder>(sortOrder));
    return text;
}

CHighlightBtnShell* MakeButton(CDialogScreen& page, int command, int x, int y, int width, int height, DWORD up,
                               DWORD down, TextInfo* label) {
    // The rectangle carries only the scaled size, starting at 0, 0; the place goes in separately
    // as the scaled point.
    auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(page.ScaleX(x), page.ScaleY(y)),
                                CRect(0, 0, page.ScaleX(width), page.ScaleY(height)), up, down, 0, ButtonState_Up);
    return new CHighlightBtnShell(&page, info, nullptr, label, true, page.GetScaleX(), page.GetScaleY(), 0);
}

} // namespace pagedraw
