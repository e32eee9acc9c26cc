#include "shell/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <string>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Animator.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "shell/AppServices.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/ProgramCursor.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"

namespace {

constexpr int SmallWidth = 427;
constexpr int SmallHeight = 250;
constexpr int BigWidth = 558;
constexpr int BigHeight = 348;
constexpr size_t SmallTextLimit = 100;
constexpr unsigned short BoxBackground = 11147;
constexpr DWORD SmallPanel = 11144;
constexpr DWORD BigPanel = 11142;
// A box's drawables stand over everything shown when it opens (pages, pop-ups, the modal
// dialogs it answers for, a box it opens over), and never below the depths the program's screens
// use at most (the lobby's dialogs reach 41), so that nothing a page adds while it waits comes
// over the box either.
constexpr int LowestBoxDepth = 42;
constexpr DWORD ResultGateMs = 500;
constexpr short GateStamp = 0;
constexpr DWORD WhiteText = 0xFFFFFF;
constexpr DWORD BlackText = 0;
constexpr DWORD NoColor = 0xFFFFFFFF;
constexpr unsigned BodyFormat = 20;    // word break, vertically centred
constexpr unsigned CaptionFormat = 38; // single line, vertically centred, right-aligned

// One button of the style table.
struct BoxButton {
    int Result = 0; // 0: the slot stays empty
    DWORD Label = 0;
    int HotKey = 0;
};

constexpr BoxButton OkButton{MessageBoxResult_OK, 29004, VK_RETURN};
constexpr BoxButton CancelButton{MessageBoxResult_Cancel, 29001, VK_ESCAPE};
constexpr BoxButton YesButton{MessageBoxResult_Yes, 29007, VK_RETURN};
constexpr BoxButton NoButton{MessageBoxResult_No, 29008, 0};
constexpr BoxButton NoEscButton{MessageBoxResult_No, 29008, VK_ESCAPE};
constexpr BoxButton RetryButton{MessageBoxResult_Retry, 29013, VK_RETURN};
constexpr BoxButton RetryNoKeyButton{MessageBoxResult_Retry, 29013, 0};
constexpr BoxButton None{};

// Left, middle and right slot of every style (the low four bits of the flags).
constexpr BoxButton StyleButtons[16][MessageBoxSlot_Count] = {
    {None, None, OkButton},                       // 0 OK
    {None, OkButton, CancelButton},               // 1 OK, Cancel
    {None, None, None},                           // 2
    {YesButton, NoButton, CancelButton},          // 3 Yes, No, Cancel
    {None, YesButton, NoEscButton},               // 4 Yes, No
    {None, RetryButton, CancelButton},            // 5 Retry, Cancel
    {None, None, CancelButton},                   // 6 Cancel
    {None, None, None},                           // 7
    {None, None, None},                           // 8
    {YesButton, RetryNoKeyButton, CancelButton},  // 9 Yes, Retry, Cancel
    {None, None, None}, {None, None, None}, {None, None, None},
    {None, None, None}, {None, None, None}, {None, None, None},
};

// Layout of one panel, in box coordinates.
struct BoxLayout {
    DWORD Panel;
    CRect TextRect;
    int TextPointSize;
    CRect CaptionRect;
    int ButtonTop;
    int ButtonLeft[MessageBoxSlot_Count];
};

// The caption ends 25 pixels short of the panel's right edge, inside the panel's frame (the
// layout's 5 would put it against the edge).
const BoxLayout SmallLayout{SmallPanel, CRect(30, 55, 370, 155), 10, CRect(115, 28, 375, 44), 163, {76, 168, 260}};
const BoxLayout BigLayout{BigPanel, CRect(34, 72, 524, 292), 12, CRect(115, 34, 515, 57), 285, {224, 316, 408}};

std::list<CMessageBox*>& OpenBoxes() {
    static std::list<CMessageBox*> boxes;
    return boxes;
}

boost::function<void(CMessageBox&)>& PassHook() {
    static boost::function<void(CMessageBox&)> hook;
    return hook;
}

SortOrder BoxDepth() {
    int depth = LowestBoxDepth;
    if (Animator* animator = CAnimationCommand().GetAnimator())
        for (Animate* drawable : animator->GetAnimations())
            depth = std::max(depth, static_cast<int>(drawable->GetSortOrder()) + 1);
    return static_cast<SortOrder>(depth);
}

bool IsResult(int state) {
    return state == MessageBoxResult_OK || state == MessageBoxResult_Cancel || state == MessageBoxResult_Retry ||
           state == MessageBoxResult_Yes || state == MessageBoxResult_No;
}

const char* Safe(const char* text) {
    return text ? text : "";
}

// A tip is a plain file name: anything that could lead out of the tips folder is refused.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

} // namespace

CMessageBox::CMessageBox(int width, int height) : CDisplayBox(CRect(0, 0, width, height)) {
    m_Clock.ClearStamps(GateStamp);
    OpenBoxes().push_back(this);
}

CMessageBox::~CMessageBox() {
    OpenBoxes().remove(this);
    DeleteDrawables();
}

void CMessageBox::DeleteDrawables() {
    delete m_Caption;
    m_Caption = nullptr;
    delete m_Text;
    m_Text = nullptr;
    delete m_Panel;
    m_Panel = nullptr;
}

unsigned CMessageBox::Process() {
    const int state = GetState();
    if (IsResult(state) && m_Clock.LastStamp(GateStamp) > ResultGateMs)
        SetExitCode(state);
    return CGolfShell::Process();
}

bool CMessageBox::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_CLOSEWAITBOXES)
        SetExitCode(MessageBoxResult_Cancel);
    CAnimatedDisplayShell::OnMessage(input);
    return false;
}

int CMessageBox::Show(const char* text, const char* caption, DWORD flags) {
    m_Flags = flags;
    m_QuitTaken = false;
    Layout(text, caption, flags);
    ShowModal(BoxBackground);
    ShowCursorFully();
    RunModal();
    DeleteDrawables();
    // The buttons leave the screen with the box, though they are destroyed only after the frame.
    for (CHighlightBtnShell* button : m_Buttons)
        if (button)
            button->HideControl(true);
    const int result = CloseModal();
    // Leaving the root took the buttons with it.
    for (CHighlightBtnShell*& button : m_Buttons)
        button = nullptr;
    if (m_QuitTaken)
        PostQuitMessage(0);
    return result;
}

int CMessageBox::Show(const char* text, DWORD captionId, DWORD flags) {
    const std::string caption = TextOfId(captionId);
    return Show(text, caption.c_str(), flags);
}

int CMessageBox::Show(DWORD textId, const char* caption, DWORD flags) {
    const std::string text = TextOfId(textId);
    return Show(text.c_str(), caption, flags);
}

int CMessageBox::Show(DWORD textId, DWORD captionId, DWORD flags) {
    const std::string text = TextOfId(textId);
    const std::string caption = TextOfId(captionId);
    return Show(text.c_str(), caption.c_str(), flags);
}

void CMessageBox::Layout(const char* text, const char* caption, DWORD flags) {
    text = Safe(text);
    caption = Safe(caption);
    const bool small = std::strlen(text) <= SmallTextLimit;
    if (!small)
        m_Origin = CentredOrigin(BigWidth, BigHeight);
    const BoxLayout& layout = small ? SmallLayout : BigLayout;
    const int x = m_Origin.x;
    const int y = m_Origin.y;

    // Built again when a box is shown twice.
    DeleteDrawables();
    for (CHighlightBtnShell*& button : m_Buttons) {
        RemoveControl(button, true);
        button = nullptr;
    }

    const SortOrder depth = BoxDepth();
    auto place = [this, depth](Animate* drawable) {
        drawable->SetSortOrder(depth);
        drawable->AutoDelete(false);
        RestartAnimation(drawable, 0);
    };
    m_Panel = new ShowAnimate(new SurfaceFrame(layout.Panel, m_Origin, 1.0f, GetBmpInstance(), nullptr), depth, 1, 1);
    place(m_Panel);

    CRect textRect = layout.TextRect;
    textRect.OffsetRect(x, y);
    m_Text = new AnimatedText(
        new TextInfo(text, textRect, layout.TextPointSize, BodyFormat, WhiteText, NoColor, false, 0.0f));
    place(m_Text);

    CRect captionRect = layout.CaptionRect;
    captionRect.OffsetRect(x, y);
    m_Caption = new AnimatedText(new TextInfo(caption, captionRect, 12, CaptionFormat, BlackText, NoColor, false, 0.0f));
    place(m_Caption);

    const BoxButton* buttons = StyleButtons[flags & 0xF];
    for (int slot = 0; slot < MessageBoxSlot_Count; ++slot) {
        const BoxButton& b = buttons[slot];
        if (b.Result == 0)
            continue;
        CHighlightBtnShell* button = CreateTextButton(this, 0, GetBmpInstance(), b.Label, b.Result,
                                                      x + layout.ButtonLeft[slot], y + layout.ButtonTop, 1.0f, 1.0f,
                                                      b.HotKey);
        if (!button)
            continue;
        button->SetSortOrder(depth);
        m_Buttons[slot] = button;
        AddControl(button, true);
    }
}

bool CMessageBox::BeginPass() {
    if (PassHook())
        PassHook()(*this);
    if (GetExitCode() != 0)
        return false;
    // Taken out of the tree by someone else (or never in it): nothing can answer it any more.
    if (!GetParent()) {
        SetExitCode(MessageBoxResult_Cancel);
        return false;
    }
    return true;
}

void CMessageBox::NoteQuit() {
    m_QuitTaken = true;
    if (GetExitCode() == 0)
        SetExitCode(MessageBoxResult_Cancel);
}

void CMessageBox::RunModal() {
    CAnimationCommand().Play();
    CAppServices& app = GetAppServices();
    while (GetExitCode() == 0 && BeginPass()) {
        if (app.HasPendingMessage()) {
            if (!app.PumpOneMessage())
                NoteQuit();
        } else if (auto* root = dynamic_cast<CGolfShell*>(GetRootShell())) {
            // The root's children only: the root's own states, which build screens, wait.
            root->CGolfShell::Process();
            app.PresentFrame();
        }
    }
}

int CMessageBox::ShowWithVoiceTip(const char* tipFile, const char* text, const char* caption, DWORD flags) {
    const std::string name = Safe(tipFile);
    if (IsPlainFileName(name)) {
        char folder[MAX_PATH] = {};
        std::string path = GetInstallDir(folder);
        if (!path.empty() && path.back() != '\\')
            path += '\\';
        path += "Data\\CaddieBook\\Tips\\";
        path += name;
        // A path the Windows buffer could not hold is not played (the box still shows).
        if (path.size() < MAX_PATH) {
            CSoundCommand sound;
            sound.Play(path.c_str(), true, -1.0f);
        }
    }
    return Show(text, caption, flags);
}

BigMessageBox::BigMessageBox() : CMessageBox(BigWidth, BigHeight) {}

BlockingMessageBox::BlockingMessageBox() : CMessageBox(SmallWidth, SmallHeight) {}

void BlockingMessageBox::RunModal() {
    CAppServices& app = GetAppServices();
    while (GetExitCode() == 0 && BeginPass()) {
        // However long the player takes to answer, the hub and the other machines go on hearing
        // from this one (a network session's link would be dropped after its time-out).
        SendRootMessage(GM_NET_SERVELINK);
        CAnimationCommand().UpdateAnimations();
        app.PresentFrame();
        if (app.HasPendingMessage()) {
            if (!app.PumpOneMessage())
                NoteQuit();
        } else {
            Sleep(0);
        }
    }
}

CMessageBox* GetTopMessageBox() {
    return OpenBoxes().empty() ? nullptr : OpenBoxes().back();
}

int GetMessageBoxCount() {
    return static_cast<int>(OpenBoxes().size());
}

void SetMessageBoxPassHook(boost::function<void(CMessageBox&)> hook) {
    PassHook() = std::move(hook);
}
