/*
 * Builds the boxes a network player waits in and turns the message each one waits for into a
 * queued state of -1, with an exit code set first where the next page must be chosen.
 * WaitToEnterLobbyShell reuses the box of WaitForGameSetupShell through BuildBox and swaps its two
 * texts, so it passes by the base Enter and its check for a host who has started. The drawables
 * are made on entering and deleted in the destructors. A message goes on to CDialogScreen whether
 * or not the box acted on it.
 */
#include "setup/NetworkWaitShells.h"

#include "app/ScreenIds.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/TextInfo.h"
#include "round/NetworkSessionShell.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"

namespace {

const CPoint WaitBoxPoint(233, 210);

// The waiting box's picture (from the language library's pictures) at the box's place.
ShowAnimate* WaitPicture(CDialogScreen* screen, DWORD id) {
    auto* picture = new ShowAnimate(
        new SurfaceFrame(id, CPoint(screen->ScaleX(WaitBoxPoint.x), screen->ScaleY(WaitBoxPoint.y)), 1.0f,
                         GetTxtInstance(), nullptr),
        static_cast<SortOrder>(35), 1, 0);
    // Auto-delete is off because the page's destructor deletes the picture.
    picture->AutoDelete(false);
    return picture;
}

// A text of the box: the box-relative rectangle moved by the box's place.
AnimatedText* WaitText(CDialogScreen* screen, DWORD id, const CRect& inBox, int size, unsigned format, DWORD colour) {
    // The offset is added before scaling, so the texts scale together with the box. The body's
    // (34, 72, 524, 272) becomes (267, 282, 757, 482) before scaling.
    const CRect rect(screen->ScaleX(inBox.left + WaitBoxPoint.x), screen->ScaleY(inBox.top + WaitBoxPoint.y),
                     screen->ScaleX(inBox.right + WaitBoxPoint.x), screen->ScaleY(inBox.bottom + WaitBoxPoint.y));
    auto* text = new AnimatedText(new TextInfo(id, rect, size, format, colour, 0xFFFFFFFF, false, 0.0f));
    text->AutoDelete(false);
    text->SetSortOrder(static_cast<SortOrder>(36));
    return text;
}

} // namespace

WaitForGameSetupShell::WaitForGameSetupShell()
    : CFwdBkScreen(GetRootShell(), 1005, 29016, CRect(0, 0, 1024, 768), true, true) {}

WaitForGameSetupShell::~WaitForGameSetupShell() {
    for (Animate* drawable : std::initializer_list<Animate*>{m_Picture, m_Body, m_Heading})
        if (drawable) {
            // Taken off the screen before the delete, so the screen keeps no pointer to a dead
            // drawable. The pointers are still null if the page was never entered.
            RemoveAnimation(drawable);
            delete drawable;
        }
}

void WaitForGameSetupShell::Enter() {
    BuildBox();
    // The host may have gone on to the pairings while this machine's golfer page still slid
    // out or its player still chose: his settings came already, and no more will come.
    if (NetworkSessionShell* session = NetworkSessionShell::Current(); session && session->HasHostStarted())
        FollowTheHost();
}

// Runs the base Enter itself, so an Enter that calls this must not call CFwdBkScreen::Enter again.
void WaitForGameSetupShell::BuildBox() {
    CFwdBkScreen::Enter();
    m_Picture = WaitPicture(this, 11142);
    AddAnimation(m_Picture);
    m_Heading = WaitText(this, 27518, CRect(115, 34, 535, 57), 12, 38, 0);
    ShowAnimation(m_Heading);
    m_Body = WaitText(this, 27450, CRect(34, 72, 524, 272), 14, 20, 0xFFFFFF);
    ShowAnimation(m_Body);
    StartTransition(PageTransition_FadeOut, -1);
}

void WaitForGameSetupShell::FollowTheHost() {
    SetExitCode(Screen_Pairings);
    AddState(-1);
}

bool WaitForGameSetupShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_NET_GAMESETTINGS)
        FollowTheHost();
    return CDialogScreen::OnMessage(input);
}

bool WaitForGameSetupShell::OnBack() {
    NetworkCommand network;
    network.LeaveGame();
    SetExitCode(Screen_RoundFinished);
    return CFwdBkScreen::OnBack();
}

void WaitToEnterLobbyShell::Enter() {
    BuildBox();
    m_Heading->SetText(static_cast<DWORD>(27522));
    m_Body->SetText(static_cast<DWORD>(27521));
}

// Hands on to CDialogScreen rather than to WaitForGameSetupShell, so game settings arriving here
// do not send the player to the pairings.
bool WaitToEnterLobbyShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_NET_ENTEREDLOBBY)
        AddState(-1);
    return CDialogScreen::OnMessage(input);
}

bool WaitToEnterLobbyShell::OnBack() {
    // Lives on the stack, so it is valid just for the duration of the root shell's call.
    MessageInput cancel{0, GM_NET_LOGINCANCEL, 0, 0};
    if (CShell* root = GetRootShell())
        root->OnMessage(&cancel);
    return CFwdBkScreen::OnBack();
}

WaitForCourseSetupShell::WaitForCourseSetupShell() : CDialogScreen(GetRootShell(), CRect(0, 0, 800, 600)) {}

WaitForCourseSetupShell::~WaitForCourseSetupShell() {
    for (Animate* drawable : std::initializer_list<Animate*>{m_Picture, m_Message})
        if (drawable) {
            RemoveAnimation(drawable);
            delete drawable;
        }
}

void WaitForCourseSetupShell::Enter() {
    CDialogScreen::Enter();
    InitDialog(1, true);
    m_Picture = WaitPicture(this, 11132);
    ShowAnimation(m_Picture);
    m_Message = WaitText(this, 27514, CRect(34, 72, 524, 272), 14, 0x14, 0xFFFFFF);
    ShowAnimation(m_Message);
}

bool WaitForCourseSetupShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_NET_GAMESETTINGS) {
        SetExitCode(Screen_CourseSettings);
        AddState(-1);
    }
    return CDialogScreen::OnMessage(input);
}
