/*
 * Three small screens: a menu of two buttons, a menu of trailers and a closing picture. In the
 * menus, Enter builds the buttons, a button's command comes back as the shell's state, and Process
 * turns that state into an exit code before it accepts or cancels. The trailers are driven by one
 * table, which links each command to its screen and movie. The closing picture instead queues a
 * back command on a key or click, and Process holds it until a minimum time has passed.
 */
#include "frontend/ExtraPages.h"

#include <algorithm>

#include "app/ScreenIds.h"
#include "frontend/DirectShowMovieShell.h"
#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/HighlightBtnShell.h"

namespace extrapages {

constexpr int Bitmap_PageBackground = 1005;
constexpr int Text_ExtrasTitle = 29069;
constexpr int Text_TrailersTitle = 29070;
constexpr int Cmd_Trailers = 29070;
constexpr int Cmd_Credits = 29071;
constexpr DWORD Bitmap_ButtonUp = 1418;
constexpr DWORD Bitmap_ButtonDown = 1417;
constexpr DWORD Bitmap_TrailerPicture = 11142;
constexpr int Help_Trailer = 20450;
constexpr int Help_TrailerMissing = 20451;
constexpr int Bitmap_Closing = 2790;
constexpr DWORD ClosingEarliestMs = 5000;
constexpr DWORD ClosingLatestMs = 20000;

struct TrailerRow {
    int Command;
    int Screen;
    int Movie; // the movie's text id (its file name)
};
// The command is also the text id of the button's label. Command 29112, for example, leads to
// screen 200 and movie 1287. No row may use 0 as screen or movie, because the lookups return 0 for
// "not found".
constexpr TrailerRow TrailerRows[] = {
    {29110, Screen_Movie1286, 1286}, {29111, 201, 1285}, {29112, 200, 1287}, {29114, 203, 1284}};

} // namespace extrapages

using namespace extrapages;

// The order of the list is the order of the buttons from top to bottom. Language 1 gets an empty
// list, so its page has only the picture and the heading.
std::vector<int> TrailerButtonsFor(int language) {
    if (language == 0)
        return {29112, 29110, 29111, 29114};
    if (language == 1)
        return {};
    return {29112};
}

int TrailerScreenFor(int command) {
    for (const TrailerRow& row : TrailerRows)
        if (row.Command == command)
            return row.Screen;
    // CrossSellShell::Process relies on this 0 to tell other states from trailer commands.
    return 0;
}

int TrailerMovieFor(int command) {
    for (const TrailerRow& row : TrailerRows)
        if (row.Command == command)
            return row.Movie;
    // IsMovieInstalled answers false for 0, so a command without a row would get a greyed button.
    return 0;
}

// --- The extras page ---------------------------------------------------------------------------

CInsideQvShell::CInsideQvShell(CShell* root)
    : CFwdBkScreen(root, Bitmap_PageBackground, Text_ExtrasTitle, CRect(0, 0, 1024, 768), true, true) {}

void CInsideQvShell::Enter() {
    CFwdBkScreen::Enter();
    AddButtons();
    randomize();
}

void CInsideQvShell::AddButtons() {
    const DWORD start = GetAccurateTickCount();
    struct Row {
        int Command, X, Y, Help;
        bool Highlight;
    };
    // Command serves as label text id and as the state Process switches on, so changing one means
    // changing the other. Highlight only chooses the label's "on" colour, white or black.
    const Row rows[] = {{Cmd_Trailers, 306, 229, 20073, true}, {Cmd_Credits, 306, 297, 20074, false}};
    for (const Row& row : rows) {
        TextInfo* label = pagedraw::MakeTextInfo(*this, static_cast<DWORD>(row.Command), nullptr, CRect(0, 0, 255, 39), 14,
                                                 32, 0);
        label->SetFormat(37);
        if (!row.Highlight)
            label->SetTextColorOn(0, 0xFFFFFFFF);
        else
            label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        CHighlightBtnShell* button =
            pagedraw::MakeButton(*this, row.Command, row.X, row.Y, 255, 39, Bitmap_ButtonUp, Bitmap_ButtonDown, label);
        button->SetHelpTextId(row.Help);
        AddListedControl(button);
    }
    TypedDebugStrings::GetInstance()->Log(0, "Controls Load Elapsed Time: %d\n",
                                          static_cast<int>(GetAccurateTickCount() - start));
}

unsigned CInsideQvShell::Process() {
    // The exit code is set before OnAccept or OnCancel in each case, so that the screen ends with
    // its destination already known.
    switch (GetState()) {
    case DialogCmd_Back:
        SetExitCode(Screen_MainMenu);
        CFwdBkScreen::OnCancel();
        break;
    case Cmd_Trailers:
        SetExitCode(Screen_CrossSell);
        CFwdBkScreen::OnAccept();
        break;
    case Cmd_Credits:
        SetExitCode(Screen_Credits);
        CFwdBkScreen::OnAccept();
        break;
    default:
        break;
    }
    return CFwdBkScreen::Process();
}

bool CInsideQvShell::OnBack() {
    // The same destination as the back state in Process, so both routes lead to the main menu.
    SetExitCode(Screen_MainMenu);
    return CFwdBkScreen::OnBack();
}

void CInsideQvShell::AddBackButton(int) {
    CreatePageButton(7, 0, 0, 1);
}

// --- The trailer page --------------------------------------------------------------------------

CrossSellShell::CrossSellShell(CShell* root)
    : CFwdBkScreen(root, Bitmap_PageBackground, Text_TrailersTitle, CRect(0, 0, 1024, 768), true, true) {}

CrossSellShell::~CrossSellShell() {
    // Only the picture and the heading are deleted here. The pointers in m_MissingTrailers refer
    // to buttons given to AddControl, and the list does not own them.
    delete m_Picture;
    m_Picture = nullptr;
    delete m_Heading;
    m_Heading = nullptr;
}

void CrossSellShell::Enter() {
    CFwdBkScreen::Enter();
    AddTrailerButtons();
}

void CrossSellShell::AddTrailerButtons() {
    const DWORD start = GetAccurateTickCount();
    m_Picture = pagedraw::MakePicture(*this, Bitmap_TrailerPicture, 234, 210, 35);
    ShowAnimation(m_Picture);
    m_Heading = pagedraw::MakeText(*this,
                                   pagedraw::MakeTextInfo(*this, static_cast<DWORD>(Text_TrailersTitle), nullptr,
                                                          CRect(500, 250, 741, 261), 12, 38, 0),
                                   35);
    ShowAnimation(m_Heading);
    // Buttons are 35 high and 54 apart, so four of them start at 279, 333, 387 and 441.
    int y = 279;
    for (int command : TrailerButtonsFor(static_cast<int>(GetInstallLanguage()))) {
        // Centred on one line in the middle of the button.
        TextInfo* label =
            pagedraw::MakeTextInfo(*this, static_cast<DWORD>(command), nullptr, CRect(0, 0, 288, 35), 14, 0x25, 0);
        label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        label->SetTextColorOff(0, 0xFFFFFFFF);
        label->DisabledColor(0); // the greyed button itself says it is off; its words stay readable
        CHighlightBtnShell* button =
            pagedraw::MakeButton(*this, command, 368, y, 288, 35, Bitmap_ButtonUp, Bitmap_ButtonDown, label);
        button->SetHelpTextId(Help_Trailer);
        AddControl(button);
        // A trailer whose movie is not installed cannot play: its button is greyed rather than
        // leading to an empty moment and back.
        if (!DirectShowMovieShell::IsMovieInstalled(TrailerMovieFor(command))) {
            button->DisableInState(ButtonState_Up);
            // Remembered so that OnMouse can find the greyed buttons under the pointer.
            m_MissingTrailers.push_back(button);
        }
        y += 54;
    }
    TypedDebugStrings::GetInstance()->Log(0, "Controls Load Elapsed Time: %d\n",
                                          static_cast<int>(GetAccurateTickCount() - start));
}

unsigned CrossSellShell::Process() {
    const int state = GetState();
    if (state == DialogCmd_Back) {
        SetExitCode(Screen_MainMenu);
        CFwdBkScreen::OnCancel();
    } else if (const int screen = TrailerScreenFor(state)) {
        SetExitCode(screen);
        CFwdBkScreen::OnAccept();
    }
    return CFwdBkScreen::Process();
}

// A greyed trailer takes no pointer, so the page itself says on the help line why it is off.
bool CrossSellShell::OnMouse(MouseInput* input) {
    if (!input)
        return false;
    const POINT point = input->Point; // in the parent's coordinates, as the buttons' rectangles are in ours
    // The base class handles the input first, and its answer is returned unchanged; the help line
    // below is an addition for mouse moves only.
    const bool taken = CFwdBkScreen::OnMouse(input);
    if (input->Message != WM_MOUSEMOVE)
        return taken;
    // Moves the point into this page's coordinates. With the page at (100, 50), a pointer at (500,
    // 300) becomes (400, 250), which can be compared with the buttons' rectangles.
    const POINT local = {point.x - m_Rect.left, point.y - m_Rect.top};
    const bool over = std::any_of(m_MissingTrailers.begin(), m_MissingTrailers.end(), [&](CHighlightBtnShell* button) {
        // The state is asked again on every move, so a button that has been enabled since then no
        // longer counts.
        return button->IsDisabled() && CRect(*button->GetRect()).PtInRect(local);
    });
    // Messages go out only when the pointer enters or leaves the greyed buttons, not on every
    // move. Going straight from one to another sends nothing, as the help text is the same for all
    // of them.
    if (over && !m_SayingMissing)
        SendRootMessage(GM_CONTROLHOVER, Help_TrailerMissing);
    else if (!over && m_SayingMissing)
        SendRootMessage(GM_CONTROLLEAVE, 0);
    // Must come after both tests, which compare the new position with the previous one.
    m_SayingMissing = over;
    return taken;
}

bool CrossSellShell::OnBack() {
    SetExitCode(Screen_MainMenu);
    return CFwdBkScreen::OnBack();
}

void CrossSellShell::AddBackButton(int) {
    CreatePageButton(3, 0, 0, 1);
}

// --- The closing picture -----------------------------------------------------------------------

CDemoExitShell::CDemoExitShell(CShell* root) : CDialogScreen(root, CRect(0, 0, 800, 600)) {
    // Keeps the pointer hidden until Enter has placed it and loops the count back up.
    while (ShowCursor(FALSE) >= 0) {
    }
}

void CDemoExitShell::Enter() {
    InitDialog(Bitmap_Closing, true);
    // The design point is scaled first and then converted, because SetCursorPos expects screen
    // coordinates.
    POINT cursor{ScaleX(520), ScaleY(180)};
    PointToScreen(&cursor);
    SetCursorPos(cursor.x, cursor.y);
    while (ShowCursor(TRUE) < 0) {
    }
    // Two stamps taken together: slot 0 is measured against the earliest exit, slot 1 against the
    // later limit.
    m_Clock.Stamp(0);
    m_Clock.Stamp(1);
    randomize();
}

bool CDemoExitShell::OnKey(KeyboardInput* input) {
    if (input->Message == WM_KEYDOWN) {
        AddState(DialogCmd_Back);
        return true;
    }
    return CDialogScreen::OnKey(input);
}

bool CDemoExitShell::OnMouse(MouseInput* input) {
    if (input->Message == WM_LBUTTONDOWN || input->Message == WM_LBUTTONDBLCLK) {
        AddState(DialogCmd_Back);
        return true;
    }
    return CDialogScreen::OnMouse(input);
}

unsigned CDemoExitShell::Process() {
    if (GetState() == DialogCmd_Back) {
        // Acted on once 5 seconds have passed; until then it waits in the queue.
        if (m_Clock.LastStamp(0) > ClosingEarliestMs) {
            SetExitCode(Screen_Exit);
            CDialogScreen::OnCancel();
        } else if (FindState(DialogCmd_Back, false) == -1) {
            // Put back for the next frame, so an early click is not lost: a click after 2 seconds
            // takes effect just after the fifth. The search avoids a second copy when another
            // click has already queued one.
            AddState(DialogCmd_Back);
        }
        // Calls CGolfShell directly, so CDialogScreen::Process does not run on frames that carry
        // the back command.
        return CGolfShell::Process();
    }
    if (m_Clock.LastStamp(1) > ClosingLatestMs && PeekState() != -1) {
        SetExitCode(Screen_Exit);
        CDialogScreen::OnCancel();
    }
    return CDialogScreen::Process();
}

bool CDemoExitShell::OnBack() {
    // A direct call does not wait: the five-second minimum is applied in Process, to the queued
    // command only.
    SetExitCode(Screen_Exit);
    return CDialogScreen::OnCancel();
}
