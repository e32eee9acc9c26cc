/*
 * Answers message requests with the program's own modal boxes while the root shell is a
 * CGolfShell, and passes them to CMessageManager otherwise. An overload of Show, ShowBig or
 * ShowBlocked asks CanShowBoxes first, then calls the template for its kind of box, which builds
 * the box, runs it and hands back its result. Nothing is kept between calls, so the choice is made
 * afresh for each request.
 */
#include "shell/MessageShell.h"

#include "shell/GolfShell.h"
#include "shell/MessageBox.h"
#include "shell/ShellCallScope.h"

namespace {

constexpr int BoxWidth = 427;
constexpr int BoxHeight = 250;

// The cast yields null both when there is no root and when the root is another kind of shell, so
// either case goes to the base class.
bool CanShowBoxes() {
    return dynamic_cast<CGolfShell*>(GetRootShell()) != nullptr;
}

// Each box lives on this stack frame. The scope, made first, outlives it: a root that removes
// the box meanwhile only marks it for deletion, and the box's destructor drops the mark.
template <class Text, class Caption>
int ShowPlain(Text text, Caption caption, DWORD flags) {
    CShellCallScope keepAlive;
    CMessageBox box(BoxWidth, BoxHeight);
    // Text and Caption are each a const char* or a DWORD id, and the deduced pair picks the
    // matching overload of the box's Show.
    return box.Show(text, caption, flags);
}

template <class Text, class Caption>
int ShowLarge(Text text, Caption caption, DWORD flags) {
    CShellCallScope keepAlive;
    BigMessageBox box;
    return box.Show(text, caption, flags);
}

// Same pattern for the blocking box. BoxWidth and BoxHeight are not passed here or in ShowLarge,
// so changing them affects CMessageBox alone.
template <class Text, class Caption>
int ShowBlocking(Text text, Caption caption, DWORD flags) {
    CShellCallScope keepAlive;
    BlockingMessageBox box;
    return box.Show(text, caption, flags);
}

} // namespace

CMessageShell::CMessageShell() : CMessageManager(nullptr) {}

CMessageShell::~CMessageShell() = default;

int CMessageShell::Show(const char* text, const char* caption, DWORD flags) {
    // The fallback must stay qualified: a plain Show would dispatch back to this override and
    // recurse without end.
    return CanShowBoxes() ? ShowPlain(text, caption, flags) : CMessageManager::Show(text, caption, flags);
}
int CMessageShell::Show(const char* text, DWORD captionId, DWORD flags) {
    return CanShowBoxes() ? ShowPlain(text, captionId, flags) : CMessageManager::Show(text, captionId, flags);
}
int CMessageShell::Show(DWORD textId, const char* caption, DWORD flags) {
    return CanShowBoxes() ? ShowPlain(textId, caption, flags) : CMessageManager::Show(textId, caption, flags);
}
int CMessageShell::Show(DWORD textId, DWORD captionId, DWORD flags) {
    return CanShowBoxes() ? ShowPlain(textId, captionId, flags) : CMessageManager::Show(textId, captionId, flags);
}

int CMessageShell::ShowBig(const char* text, const char* caption, DWORD flags) {
    // The fallback keeps the kind of the request, ShowBig to ShowBig, so the base class still
    // knows a large box was asked for.
    return CanShowBoxes() ? ShowLarge(text, caption, flags) : CMessageManager::ShowBig(text, caption, flags);
}
int CMessageShell::ShowBig(const char* text, DWORD captionId, DWORD flags) {
    return CanShowBoxes() ? ShowLarge(text, captionId, flags) : CMessageManager::ShowBig(text, captionId, flags);
}
int CMessageShell::ShowBig(DWORD textId, const char* caption, DWORD flags) {
    return CanShowBoxes() ? ShowLarge(textId, caption, flags) : CMessageManager::ShowBig(textId, caption, flags);
}
int CMessageShell::ShowBig(DWORD textId, DWORD captionId, DWORD flags) {
    return CanShowBoxes() ? ShowLarge(textId, captionId, flags) : CMessageManager::ShowBig(textId, captionId, flags);
}

int CMessageShell::ShowBlocked(const char* text, DWORD captionId, DWORD flags) {
    return CanShowBoxes() ? ShowBlocking(text, captionId, flags)
                          : CMessageManager::ShowBlocked(text, captionId, flags);
}
int CMessageShell::ShowBlocked(DWORD textId, DWORD captionId, DWORD flags) {
    return CanShowBoxes() ? ShowBlocking(textId, captionId, flags)
                          : CMessageManager::ShowBlocked(textId, captionId, flags);
}
int CMessageShell::ShowBlocked(const char* text, const char* caption, DWORD flags) {
    return CanShowBoxes() ? ShowBlocking(text, caption, flags) : CMessageManager::ShowBlocked(text, caption, flags);
}
