#include "results/ResultsDrawables.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Image.h"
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

} // namespace results
