#include "shell/PopUpScreen.h"

#include "interfaces/AnimationCommand.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "shell/AppServices.h"
#include "shell/ShellCallScope.h"

CPopUpScreen::CPopUpScreen(CShell* owner, const CRect& rect) : CDialogScreen(owner, rect) {}

bool CPopUpScreen::RunModal() {
    // The pop-up may end and be removed by its parent inside a pass of the loop; it stays alive
    // (exited, state -1) until the loop has looked at it for the last time.
    CShellCallScope scope;
    CAnimationCommand().Play();
    CAppServices& app = GetAppServices();
    while (GetState() != -1) {
        if (app.HasPendingMessage()) {
            if (!app.PumpOneMessage())
                break; // a quit: it waits for the main loop
        } else if (m_Blocking) {
            CAnimationCommand().UpdateAnimations();
            app.PresentFrame();
            Sleep(0);
        } else if (auto* root = dynamic_cast<CGolfShell*>(GetRootShell())) {
            const std::uint64_t drawn = platform::GetDrawListSerial();
            root->CGolfShell::Process(); // the root's children only: no screen changes meanwhile
            // Over a frozen scene (the round's camera off) nothing drew the pass: the pop-up
            // would stay unseen, so the animations are drawn here.
            if (platform::GetDrawListSerial() == drawn)
                CAnimationCommand().UpdateAnimations();
            app.PresentFrame();
        } else {
            break; // nothing could ever end the pop-up
        }
    }
    return RemoveFocusShell(GetRootShell());
}
