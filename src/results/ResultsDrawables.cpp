/*
 * Creates pictures and texts scaled for a results screen and shortens names by their measured
 * pixel width. Both Show functions switch auto-delete off before handing the drawable over, so the
 * screen that keeps the returned pointer has to delete it.
 */
#include "results/ResultsDrawables.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Image.h"
#include "interfaces/TextInfo.h"
#include "platform/Strings.h"
#include "shell/DialogScreen.h"

namespace results {

ShowAnimate* ShowPicture(CDialogScreen* screen, unsigned id, int x, int y, int depth) {
    auto* shown = new ShowAnimate(
        new SurfaceFrame(id, CPoint(screen->ScaleX(x), screen->ScaleY(y)), screen->GetScaleX(), screen->GetScaleY(),
                         GetBmpInstance(), nullptr),
        static_cast<SortOrder>(depth), 1, 0);
    shown->AutoDelete(false);
    screen->ShowAnimation(shown);
    return shown;
}

AnimatedText* ShowText(CDialogScreen* screen, TextInfo* info, int depth) {
    auto* shown = new AnimatedText(info);
    shown->AutoDelete(false);
    shown->SetSortOrder(static_cast<SortOrder>(depth));
    screen->ShowAnimation(shown);
    return shown;
}

std::string FitName(const std::string& name, int width, int pointSize, const std::string& face) {
    if (TextPixelWidth(name, pointSize, face) <= width)
        return name;
    static const std::string ellipsis = "\xE2\x80\xA6";
    // The player's name that tells the golfer apart: " (player)" at the end, after his own name.
    std::string head = name, tail;
    // The last " (" is searched for, so an earlier bracket stays part of the golfer's own name; a
    // name that starts with it has no head and is not split.
    const std::size_t open = name.rfind(" (");
    if (open != std::string::npos && open > 0 && name.back() == ')') {
        head = name.substr(0, open);
        tail = name.substr(open);
    }
    auto fits = [&](const std::string& text) { return TextPixelWidth(text, pointSize, face) <= width; };
    // Steps back over continuation bytes so that a whole UTF-8 character goes: "Zoë" is 4 bytes
    // and becomes "Zo". Trailing spaces go too, so the ellipsis follows a letter.
    auto dropLast = [](std::string& text) {
        std::size_t end = text.size();
        while (end > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[end - 1])))
            --end;
        text.resize(end > 0 ? end - 1 : 0);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
    };
    if (!tail.empty() && fits(head.substr(0, 1) + ellipsis + tail)) {
        while (!head.empty() && !fits(head + ellipsis + tail))
            dropLast(head);
        return head + ellipsis + tail;
    }
    // No room for the player's name beside even one letter of the golfer's: the end goes.
    std::string cut = name;
    // When not even the ellipsis fits, the loop ends on an empty name and the ellipsis is returned
    // alone.
    while (!cut.empty() && !fits(cut + ellipsis))
        dropLast(cut);
    return cut + ellipsis;
}

} // namespace results
