// The query interface: what the main animator shows, for tests and drawing backends.
#include "interfaces/Animate.h"
#include "interfaces/AnimatedButton.h"
#include "interfaces/Animator.h"

namespace animator {

// Takes a snapshot of the main animator's animations in draw order and searches it by command or
// text. The finders each build a new snapshot, so results do not follow later changes. Each
// Drawable also carries a raw pointer to its animation, usable only while that animation lives.
std::vector<Drawable> GetDrawables() {
    std::vector<Drawable> drawables;
    const auto& animations = MainAnimator()->GetAnimations();
    drawables.reserve(animations.size());
    for (Animate* animation : animations) {
        Drawable drawable;
        animation->Describe(drawable);
        drawable.Animation = animation;
        drawables.push_back(std::move(drawable));
    }
    return drawables;
}

// Searches from the topmost drawing down. The first match on screen wins; if none is, the topmost
// match off screen is returned.
std::optional<Drawable> FindButton(DWORD commandId) {
    std::optional<Drawable> registered;
    const std::vector<Drawable> drawables = GetDrawables();
    for (auto it = drawables.rbegin(); it != drawables.rend(); ++it) {
        if (it->Kind != DrawableKind::Button || it->CommandId != commandId)
            continue;
        if (it->IsOnScreen())
            return *it;
        if (!registered)
            registered = *it;
    }
    return registered;
}

AnimatedButton* FindButtonAnimation(DWORD commandId) {
    std::optional<Drawable> button = FindButton(commandId);
    return button ? dynamic_cast<AnimatedButton*>(button->Animation) : nullptr;
}

// Matches whole strings exactly, and adds a drawable once even when several of its lines match.
std::vector<Drawable> FindTexts(const std::string& text) {
    std::vector<Drawable> found;
    for (Drawable& drawable : GetDrawables()) {
        bool match = drawable.Text == text;
        for (const std::string& line : drawable.Lines)
            match = match || line == text;
        if (match)
            found.push_back(std::move(drawable));
    }
    return found;
}

} // namespace animator
