#pragma once
// A dialog screen that can run a modal loop of its own, so the code that opened it (its Enter)
// waits until it closes. While the loop runs, window messages are handled one by one (that is how
// input reaches the pop-up's buttons); between them the root's children run frames, or, for a
// blocking pop-up, only the animations are advanced and drawn.
#include "shell/DialogScreen.h"

class CPopUpScreen : public CDialogScreen {
public:
    CPopUpScreen(CShell* owner, const CRect& rect);

    // Runs until the pop-up's state is -1 (it ended) or a quit waits for the main loop; then
    // the root leaves the focus stack. Whether it was on it.
    bool RunModal();

    bool IsBlocking() const { return m_Blocking; }
    void SetBlocking(bool blocking) { m_Blocking = blocking; }

protected:
    bool m_Blocking = false; // only the animations move while the loop runs
};
