/*
 * Shows one picture and a close button, and cancels the dialog once its state equals the button's
 * command. Enter builds both, Process checks the state on each call, and the destructor withdraws
 * the picture from the animations before freeing it.
 */
#include "records/PassedCareerShell.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/Image.h"
#include "interfaces/TextInfo.h"
#include "shell/controls/HighlightBtnShell.h"

PassedCareerShell::PassedCareerShell(CShell* owner) : CDialogScreen(owner, CRect(0, 0, 800, 600)) {}

PassedCareerShell::~PassedCareerShell() {
    RemoveAnimation(m_Picture);
    delete m_Picture;
}

void PassedCareerShell::Enter() {
    InitDialog(0, true);
    m_Picture = new ShowAnimate(new SurfaceFrame(1769, CPoint(104, 86), 1.0f, GetBmpInstance(), nullptr),
                                static_cast<SortOrder>(36), 1, 0);
    // The destructor deletes the picture, so it must not also be deleted automatically as an
    // animation.
    m_Picture->AutoDelete(false);
    ShowAnimation(m_Picture);
    auto* label = new TextInfo(static_cast<DWORD>(PassedCareerCmd_Close), CRect(0, 0, 78, 35), 12, 5, 0, 0xFFFFFFFF,
                               false, 0.0f);
    label->SetTextColorOff(3618615, 0xFFFFFFFF);
    label->SetTextColorOn(16777215, 0xFFFFFFFF);
    label->SetFont(12, "QVX Sans", false, true, -1);
    auto* info = new ButtonInfo(GetBmpInstance(), PassedCareerCmd_Close, CPoint(601, 474), CRect(0, 0, 78, 35), 1766,
                                1765, 0, ButtonState_Up);
    m_CloseButton = new CHighlightBtnShell(this, info, nullptr, label, true, 1.0f, 1.0f, 0);
    m_CloseButton->SetSortOrder(static_cast<SortOrder>(36));
    AddControl(m_CloseButton);
}

unsigned PassedCareerShell::Process() {
    // The button was given this same number as its command. After the cancel the base Process
    // still runs, and its result is returned.
    if (GetState() == PassedCareerCmd_Close)
        OnCancel();
    return CDialogScreen::Process();
}
