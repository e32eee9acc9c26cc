#include "app/MainFrame.h"

#include "app/AppShell.h"
#include "app/GolfApp.h"
#include "interfaces/Animator.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "shell/PageTransition.h"
#include "shell/ShellCallScope.h"

namespace {

// Registered before the entry, as the launcher registers it: the same name gives the same number.
const UINT s_LauncherShutdownMessage = RegisterClipboardFormat(LauncherShutdownRequestName);

boost::function<void(CDisplay&)>& DisplaySetup() {
    static boost::function<void(CDisplay&)> setup;
    return setup;
}

constexpr DWORD Text_LauncherShutdown = 25810;
constexpr DWORD Title_LauncherShutdown = 25811;
constexpr WPARAM AppCommand_ContextHelp = 57669;
constexpr int MaxTitleLength = 100;
constexpr int MaxJoysticks = 16;

} // namespace

UINT CMainFrame::GetLauncherShutdownMessage() {
    return s_LauncherShutdownMessage;
}

void CMainFrame::SetDisplaySetup(const boost::function<void(CDisplay&)>& setup) {
    DisplaySetup() = setup;
}

CMainFrame::CMainFrame() {
    // The display shows what the backend's screen shows.
    const SIZE screen = platform::GetBackend().GetScreenSize();
    if (screen.cx > 0 && screen.cy > 0)
        m_Display.SetScreenSize(static_cast<UINT>(screen.cx), static_cast<UINT>(screen.cy));
    if (DisplaySetup())
        DisplaySetup()(m_Display);
}

CMainFrame::~CMainFrame() {
    DestroyAccelerators();
    if (m_Window && IsWindow(m_Window))
        DestroyWindow(m_Window);
    m_Window = nullptr;
}

bool CMainFrame::CreateMainWindow(HINSTANCE, UINT titleTextId, const char* className) {
    std::string title;
    GetString(titleTextId, title);
    if (title.size() > MaxTitleLength)
        title.resize(MaxTitleLength);
    m_Title = title.substr(0, title.find('\n'));
    HWND window = CreateWindowEx(0, className, m_Title.c_str(), WS_POPUP | WS_VISIBLE | 8, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                 nullptr, nullptr);
    if (!window)
        return false;
    m_Window = window;
    SetMainHWND(window);
    LoadAccelerators();
    SetTimer(window, MainFrameTimer_Shell, MainFrameTimer_ShellInterval, nullptr);
    SetTimer(window, MainFrameTimer_Joystick, MainFrameTimer_JoystickInterval, nullptr);
    return true;
}

void CMainFrame::LoadAccelerators() {
    // The accelerator table (resource 129 of the text library) joins with the window
    // commands; until then keys reach the shells untranslated.
}

void CMainFrame::DestroyAccelerators() {
    m_Accelerators = nullptr;
}

LRESULT CMainFrame::HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == s_LauncherShutdownMessage && s_LauncherShutdownMessage != 0) {
        OnLauncherShutdownRequest();
        return DefWindowProc(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE:
        m_Window = window;
        if (!m_Root)
            return -1;
        OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 1;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 1;
    case WM_CLOSE:
        OnClose();
        return 1;
    case WM_ERASEBKGND:
        return 1;
    case WM_ACTIVATEAPP:
        SetActive(static_cast<BOOL>(wParam));
        return 1;
    case WM_SETCURSOR:
        return OnSetCursor(LOWORD(lParam), HIWORD(lParam));
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        OnKeyMessage(message, wParam, lParam);
        return 1;
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        return 1;
    case WM_TIMER:
        OnTimer(wParam);
        return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
        OnMouseMessage(message, wParam, lParam);
        return 1;
    case WM_USER + 1:
        OnAppCommand(wParam, lParam);
        return 1;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

void CMainFrame::OnCreate() {
    // The first joystick whose position can be read. (The platform has no capability query,
    // so the twelve-button test cannot be made; with none, joystick 0 is polled.)
    m_JoystickId = 0;
    for (int id = 0; id < MaxJoysticks; ++id) {
        JOYINFOEX info;
        info.dwFlags = JOY_RETURNALL;
        if (joyGetPosEx(static_cast<UINT>(id), &info) == JOYERR_NOERROR) {
            m_JoystickId = id;
            break;
        }
    }
    SetTopMost();
    if (CRenderSettings* render = CSystemCommand().GetRenderSettings())
        render->LoadFromRegistry();
    m_Root->SetPosition(POINT{0, 0}, SIZE{800, 600});
    m_Root->SetExitCode(-1);
}

void CMainFrame::OnDestroy() {
    if (m_Root) {
        CShellCallScope scope;
        m_Root->Exit();
    }
    CDirectDrawLock lock(&m_Display);
    m_Display.Release();
}

void CMainFrame::OnSize(UINT sizeType, int width, int height) {
    {
        CDirectDrawLock lock(&m_Display);
        if (m_Display.IsChangingMode())
            return;
    }
    if (m_Root && sizeType != SIZE_MINIMIZED) {
        const RECT* rect = m_Root->GetRect();
        CShellCallScope scope;
        m_Root->SetPosition(POINT{rect->left, rect->top}, SIZE{width, height});
    }
}

void CMainFrame::OnTimer(UINT_PTR id) {
    if (!m_Root) {
        KillTimer(m_Window, id);
        return;
    }
    if (id == MainFrameTimer_Shell) {
        const DWORD now = GetAccurateTickCount();
        CShellCallScope scope;
        ProcessShellTimers(now);
        CheckHoverToolTip(now);
    } else if (id == MainFrameTimer_Joystick) {
        if (m_JoystickPolling)
            PollJoystick(static_cast<UINT>(m_JoystickId), &m_JoystickState);
    }
    if (m_ClosePending) {
        m_ClosePending = false;
        ConfirmQuit();
    }
}

void CMainFrame::OnClose() {
    if (m_Root && m_Root->IsOnlineBrowserOpen())
        return;
    ConfirmQuit();
}

void CMainFrame::RequestClose() {
    m_NoConfirmation = true;
    m_ClosePending = true;
}

void CMainFrame::ConfirmQuit() {
    if (m_Window && !IsZoomed(m_Window)) {
        ShowWindow(m_Window, SW_SHOWNORMAL);
        if (!m_Active)
            m_NoConfirmation = true;
    }
    if (m_Window)
        SetForegroundWindow(m_Window);
    if (!m_Root) {
        Shutdown();
        return;
    }
    // The question is asked unless the quit needs none, and its answer is kept whatever
    // is running: a No never ends the program.
    bool yes = true;
    if (!m_NoConfirmation) {
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        CErrorCommand error;
        yes = error.ReallyQuit(settings && settings->WarnCalculatingHandicap(), true, false);
    }
    if (!yes)
        return;
    // The tree is taken down from the outermost loop, never under a nested one.
    if (BareBonesApp* app = GetApp()) {
        app->RequestQuit(!m_NoConfirmation);
        return;
    }
    CShellCallScope scope;
    if (!m_NoConfirmation) {
        MessageInput confirmed;
        confirmed.Code = GM_QUITCONFIRMED;
        m_Root->OnMessage(&confirmed);
    }
    m_Root->Exit();
    if (CGameSettings* settings = CSystemCommand().GetGameSettings())
        settings->RemoveBackup();
}

void CMainFrame::OnLauncherShutdownRequest() {
    // The launcher waits on its event to learn that the request arrived. Only an event of this
    // user can be opened: the platform's named objects live in the user's own space.
    if (HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, LauncherShutdownRequestName)) {
        SetEvent(event);
        CloseHandle(event);
    }
    CErrorCommand error;
    error.Show(Text_LauncherShutdown, Title_LauncherShutdown, MessageBoxStyle_OK);
    RequestClose();
}

void CMainFrame::OnAppCommand(WPARAM code, LPARAM param) {
    if (code == AppCommand_ContextHelp || !m_Root)
        return;
    m_Root->DeliverSessionMessage(static_cast<int>(code), static_cast<std::intptr_t>(param));
}

void CMainFrame::OnCommand(WPARAM, LPARAM) {
    // The window commands and tool-bar command ids are handled here once they exist.
}

void CMainFrame::EnableMainWindow(bool enable) {
    if (enable && m_Window)
        EnableWindow(m_Window, TRUE);
}

void CMainFrame::Shutdown() {
    // The quit message goes to the thread, so a window destroyed meanwhile cannot take it along.
    if (m_Window && IsWindow(m_Window))
        PostQuitMessage(0);
    m_Root = nullptr;
    FontManager fonts;
    fonts.ClearResources();
    FreeSharedTexture();
}

void CMainFrame::SetTopMost() {
    if (m_Window)
        SetWindowPos(m_Window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

GameLevelShell* CMainFrame::GetLevelShell() {
    // The session's level shell joins with the round shells.
    return nullptr;
}

InterfaceControlShell* CMainFrame::GetInterfaceControl() {
    return nullptr;
}

CPlayer* CMainFrame::GetActivePlayer() {
    return nullptr;
}
