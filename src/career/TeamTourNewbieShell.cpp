/*
 * Turns a page number into a finished help dialog. The constructor only stores the number; Enter
 * looks up the body text for it and creates the picture, the button and the two texts. Process
 * then waits for the button's command and closes the dialog with exit code 1. The picture and the
 * texts are deleted here, while the button is handed over to the dialog as a control.
 */
#include "career/TeamTourNewbieShell.h"

#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"

namespace teamnewbie {

constexpr unsigned NewbieTitleText = 34000;
constexpr unsigned PageTexts[7] = {34004, 34005, 34006, 34007, 34008, 34009, 34010};
constexpr int PanelX = 233;
constexpr int PanelY = 210;
constexpr int Cmd_Ok = 1;

} // namespace teamnewbie

using namespace teamnewbie;

TeamTourNewbieShell::TeamTourNewbieShell(CShell* owner, int page)
    : CDialogScreen(owner, CRect(0, 0, 558, 348)), m_Page(page) {}

TeamTourNewbieShell::~TeamTourNewbieShell() {
    delete m_Panel;
    delete m_TitleText;
    delete m_BodyText;
}

// Zero doubles as the answer for no such page, which GetPageText turns into an empty string. Page
// 0 gives 34004 and page 6 gives 34010, while -1 and 7 both give 0.
unsigned TeamTourNewbieShell::PageTextId(int page) {
    return page >= 0 && page < 7 ? PageTexts[page] : 0;
}

std::string TeamTourNewbieShell::GetPageText(int page) {
    const unsigned id = PageTextId(page);
    return id ? TextOfId(id) : std::string();
}

void TeamTourNewbieShell::Enter() {
    InitDialog(0, true);
    m_Panel = pagedraw::MakePicture(*this, 11132, PanelX, PanelY, 37);
    ShowAnimation(m_Panel);
    m_Ok = CreateTextButton(this, 0, GetBmpInstance(), 29004, Cmd_Ok, PanelX + 408, PanelY + 285, 1.0f, 1.0f, 13);
    if (m_Ok) {
        m_Ok->SetSortOrder(static_cast<SortOrder>(37));
        AddControl(m_Ok);
    }
    m_TitleText = pagedraw::MakeText(
        *this,
        pagedraw::MakeTextInfo(*this, NewbieTitleText, nullptr,
                               CRect(PanelX + 115, PanelY + 34, PanelX + 535, PanelY + 57), 12, 0x26, 0),
        37);
    ShowAnimation(m_TitleText);
    const std::string body = GetPageText(m_Page);
    // The body is passed as a ready string with text id 0, whereas the title above is passed by id
    // with no string.
    m_BodyText = pagedraw::MakeText(
        *this,
        pagedraw::MakeTextInfo(*this, 0, body.c_str(), CRect(PanelX + 34, PanelY + 72, PanelX + 524, PanelY + 272), 12,
                               0x10, RGB(255, 255, 255)),
        37);
    ShowAnimation(m_BodyText);
}

unsigned TeamTourNewbieShell::Process() {
    if (GetState() == Cmd_Ok) {
        SetExitCode(1);
        OnCancel();
    }
    return CDialogScreen::Process();
}
