/*
 * Runs the main window from creation to quit and hands its messages to the shell tree under
 * m_Root. The root must be set before CreateMainWindow, because WM_CREATE arrives inside that call
 * and fails without one. HandleWindowMessage then sorts the traffic: menu and shortcut ids go to
 * OnCommand, timer ticks to OnTimer, and closing leads to ConfirmQuit. Questions about the running
 * round go through the hooks given to SetRoundHooks, each tested before use because an empty one
 * cannot be called. Shutdown clears m_Root, and later messages take the paths for a missing root.
 */
#include "app/MainFrame.h"

#include "app/AppShell.h"
#include "app/GolfApp.h"
#include "interfaces/Animator.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/Language.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/UtilFunctions.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Backend.h"
#include "shell/PageTransition.h"
#include "shell/ShellCallScope.h"

namespace {

// Registered before the entry, as the launcher registers it: the same name gives the same number.
const UINT s_LauncherShutdownMessage = RegisterClipboardFormat(LauncherShutdownRequestName);

// A function-local static is built at first use, so the setup can be stored even during static
// initialisation elsewhere. It is empty until SetDisplaySetup is called, and the constructor tests
// for that.
boost::function<void(CDisplay&)>& DisplaySetup() {
    static boost::function<void(CDisplay&)> setup;
    return setup;
}

constexpr DWORD Text_LauncherShutdown = 25810;
constexpr DWORD Title_LauncherShutdown = 25811;
constexpr WPARAM AppCommand_ContextHelp = 57669;
constexpr int MaxTitleLength = 100;
constexpr int MaxJoysticks = 16;
constexpr WPARAM AppCommand_1064 = 1064;
// The machine settings' option bit that window command 7060 turns over (the engine's meaning).
constexpr DWORD MachineFlag_Toggled = 0x20000;

// One set of hooks serves every main frame. Calling an empty boost::function throws, so a caller
// must test a hook before using it.
MainFrameRoundHooks& RoundHooks() {
    static MainFrameRoundHooks hooks;
    return hooks;
}

} // namespace

UINT CMainFrame::GetLauncherShutdownMessage() {
    return s_LauncherShutdownMessage;
}

// Reaches only frames constructed afterwards; a display that already exists is not changed. An
// empty function takes the setup away again.
void CMainFrame::SetDisplaySetup(const boost::function<void(CDisplay&)>& setup) {
    DisplaySetup() = setup;
}

CMainFrame::CMainFrame() {
    // The display shows what the backend's screen shows.
    const SIZE screen = platform::GetBackend().GetScreenSize();
    // A size of zero or less is not passed on, and the display keeps what it was built with.
    if (screen.cx > 0 && screen.cy > 0)
        m_Display.SetScreenSize(static_cast<UINT>(screen.cx), static_cast<UINT>(screen.cy));
    // Runs after the screen size is set, so the setup can override it.
    if (DisplaySetup())
        DisplaySetup()(m_Display);
}

CMainFrame::~CMainFrame() {
    DestroyAccelerators();
    // The window may already have been destroyed while the handle is still stored, so IsWindow is
    // asked first.
    if (m_Window && IsWindow(m_Window))
        DestroyWindow(m_Window);
    m_Window = nullptr;
}

// CreateWindowEx sends WM_CREATE before it returns. Without a root HandleWindowMessage answers -1,
// the creation fails and this returns false. The first parameter is not used. The timers are set
// without a callback, so their ticks arrive as WM_TIMER and end in OnTimer.
bool CMainFrame::CreateMainWindow(HINSTANCE, UINT titleTextId, const char* className) {
    std::string title;
    GetString(titleTextId, title);
    if (title.size() > MaxTitleLength)
        title.resize(MaxTitleLength);
    // The cut to 100 characters comes first, then the cut at the line break: "Golf\nA game" gives
    // "Golf". With no line break find returns npos and substr keeps the whole text.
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
    // Frees the table of an earlier load, whose handle the next line overwrites.
    DestroyAccelerators();
    m_Accelerators = ::LoadAccelerators(GetTxtInstance(), MAKEINTRESOURCE(AcceleratorTable_Main));
    // Without the table the keys still reach the shells; only the shortcuts are gone.
    if (!m_Accelerators)
        TypedDebugStrings::GetInstance()->Log(0, "CMainFrame::LoadAccelerators: no accelerator table %u, no shortcut keys\n",
                                              AcceleratorTable_Main);
}

// Clearing the handle makes a repeated call harmless; both LoadAccelerators and the destructor
// come through here.
void CMainFrame::DestroyAccelerators() {
    if (m_Accelerators)
        DestroyAcceleratorTable(m_Accelerators);
    m_Accelerators = nullptr;
}

LRESULT CMainFrame::HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Registration returns 0 when it fails, and 0 is also the number of WM_NULL. Without the
    // second test a failed registration would turn every WM_NULL into a shutdown request.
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
    // Answering that the background is erased keeps Windows from painting over what the display
    // shows.
    case WM_ERASEBKGND:
        return 1;
    case WM_ACTIVATEAPP:
        SetActive(static_cast<BOOL>(wParam));
        return 1;
    case WM_SETCURSOR:
        return OnSetCursor(LOWORD(lParam), HIWORD(lParam));
    // The system keys stop here too instead of going on to DefWindowProc, so Alt and F10 do not
    // start Windows' own menu handling.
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
    // A starting size only: OnSize later keeps the root's corner and gives it the window's size.
    m_Root->SetPosition(POINT{0, 0}, SIZE{800, 600});
    m_Root->SetExitCode(-1);
}

// The shells leave first, while the display still exists; only then is the display released, under
// its lock.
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
        // The lock covers just this test and ends with the block, so the root is laid out without
        // it. Sizes reported during a mode change are ignored.
        CDirectDrawLock lock(&m_Display);
        if (m_Display.IsChangingMode())
            return;
    }
    // A minimised window reports 0 by 0, which would collapse the layout.
    if (m_Root && sizeType != SIZE_MINIMIZED) {
        const RECT* rect = m_Root->GetRect();
        CShellCallScope scope;
        m_Root->SetPosition(POINT{rect->left, rect->top}, SIZE{width, height});
    }
}

void CMainFrame::OnTimer(UINT_PTR id) {
    // Once Shutdown has cleared the root, each timer stops itself at its next tick.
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
    // Either timer serves a pending close. The flag is cleared before the question, so ticks that
    // arrive while it is open do not ask again.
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

// Only sets flags, so shell code can call it without the tree being taken down beneath it; OnTimer
// does the rest.
void CMainFrame::RequestClose() {
    m_NoConfirmation = true;
    m_ClosePending = true;
}

// Brings the window forward, asks if needed, then leaves in one of three ways: Shutdown without a
// root, RequestQuit when there is an application object, or else a direct exit of the root. A No
// returns before the last two.
void CMainFrame::ConfirmQuit() {
    if (m_Window && !IsZoomed(m_Window)) {
        ShowWindow(m_Window, SW_SHOWNORMAL);
        // A program in the background quits without the question when its window is not maximised.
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
        // The argument is true when the user was asked and said yes, false when the quit needed no
        // question.
        app->RequestQuit(!m_NoConfirmation);
        return;
    }
    CShellCallScope scope;
    // The confirmation is sent only after a real answer, and before Exit, while the shells can
    // still act on it.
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
    // The event is signalled before this notice opens, so the launcher need not wait for the user
    // to close it.
    CErrorCommand error;
    error.Show(Text_LauncherShutdown, Title_LauncherShutdown, MessageBoxStyle_OK);
    // The user has been told by now, so the quit follows at the next timer tick without a
    // question.
    RequestClose();
}

// Passes code and parameter on unchanged. Window command 7061, for example, posts code 1064 with
// -1 to the window, and this method delivers that pair to the root.
void CMainFrame::OnAppCommand(WPARAM code, LPARAM param) {
    if (code == AppCommand_ContextHelp || !m_Root)
        return;
    m_Root->DeliverSessionMessage(static_cast<int>(code), static_cast<std::intptr_t>(param));
}

void CMainFrame::OnCommand(WPARAM wParam, LPARAM) {
    // Every row that matches runs.
    const int id = LOWORD(wParam);
    if (IsToolBarCommand(id))
        SendToolBarCommand(id);
    if (id == WindowCommand_QuitToMenu)
        OnQuitToMenu();
    if (id == WindowCommand_LeaderBoard)
        OnShowLeaderBoard();
    if (id == WindowCommand_Options)
        OnShowOptions();
    if (id == WindowCommand_SaveGame)
        OnSaveGame();
    if (id == WindowCommand_Quit)
        ConfirmQuit();
    if (id == WindowCommand_Mulligan || id == WindowCommand_Gimme || id == WindowCommand_PracticeSwing)
        OnToolBarButton(id);
    if (id == WindowCommand_RemoteMessages && GetInterfaceControl())
        RemoteMessage::UpdateMessages(true);
    if (id == WindowCommand_MachineFlag)
        OnToggleMachineFlag();
    if (id == WindowCommand_AppCommand && m_Window)
        PostMessage(m_Window, WM_USER + 1, AppCommand_1064, static_cast<LPARAM>(-1));
}

void CMainFrame::SetRoundHooks(const MainFrameRoundHooks& hooks) {
    RoundHooks() = hooks;
}

// The 0 for an unknown id is what makes OnToolBarButton stop.
int CMainFrame::ToolBarTextId(int commandId) {
    switch (commandId) {
    case WindowCommand_PracticeSwing: return ToolBarCommand_PracticeSwing;
    case WindowCommand_Mulligan: return ToolBarCommand_Mulligan;
    case WindowCommand_Gimme: return ToolBarCommand_TakeGimme;
    default: return 0;
    }
}

void CMainFrame::SendToolBarCommand(int commandId) {
    InterfaceControlShell* interface = GetInterfaceControl();
    if (!interface || !m_Root)
        return;
    int game = 0, player = 0;
    // Without this hook the packet goes out for game 0 and player 0.
    if (RoundHooks().InterfaceFocus)
        RoundHooks().InterfaceFocus(interface, game, player);
    const LONG id = commandId;
    // The payload is the command id alone, as one LONG. The pointer leaves as the message's
    // parameter and is not deleted here.
    auto* packet = new NetworkPacket(PKT_COMMAND, PacketFlags_Event, sizeof id, reinterpret_cast<const unsigned char*>(&id));
    packet->SetGameID(static_cast<DWORD>(game));
    packet->SetPlayerID(static_cast<DWORD>(player));
    m_Root->DeliverSessionMessage(GM_SENDPACKET, reinterpret_cast<std::intptr_t>(packet));
}

// An unset ToolBarHolds hook counts as a bar without the button. The sound follows the tests, so a
// refused key stays silent. The mapped id is what gets sent: 78 goes out as
// ToolBarCommand_PracticeSwing.
void CMainFrame::OnToolBarButton(int commandId) {
    const int mapped = ToolBarTextId(commandId);
    if (mapped == 0 || !RoundHooks().ToolBarHolds || !RoundHooks().ToolBarHolds(mapped))
        return;
    CPlayer* golfer = GetActivePlayer();
    if (!golfer || !golfer->IsLocalHuman())
        return;
    CSoundCommand sound;
    sound.Play(static_cast<InterfaceSounds>(5));
    SendToolBarCommand(mapped);
}

// FindState answers below zero when the screen is not found, so a second key press adds no second
// copy.
void CMainFrame::QueueRoundScreen(int screenId) {
    if (m_Root && !m_Root->IsInFrontEnd() && m_Root->FindState(screenId, false) < 0)
        m_Root->AddState(screenId);
}

void CMainFrame::OnQuitToMenu() {
    // The same road as the round's own quit: one question, one 103. Where the menu commands
    // are not allowed yet (a shot under way, another golfer's camera), the level keeps the key.
    GameLevelShell* level = GetLevelShell();
    if (!level || !m_Root || m_Root->IsInFrontEnd())
        return;
    if (RoundHooks().QuitRound)
        RoundHooks().QuitRound(level);
}

// Depends on the round's own permission, not on the front-end test in QueueRoundScreen; an unset
// hook means no.
void CMainFrame::OnShowLeaderBoard() {
    GameLevelShell* level = GetLevelShell();
    if (level && m_Root && RoundHooks().CanExecuteMenuCommand &&
        RoundHooks().CanExecuteMenuCommand(level, ToolBarCommand_LeaderBoard))
        m_Root->AddState(Screen_LeaderBoard);
}

void CMainFrame::OnShowOptions() {
    QueueRoundScreen(Screen_Options);
}

void CMainFrame::OnSaveGame() {
    QueueRoundScreen(Screen_SaveGame);
}

void CMainFrame::OnToggleMachineFlag() {
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    if (!machine)
        return;
    // The opposite of the bit just read is stored, then saved, and only then announced, so a shell
    // reacting to the message meets the new value.
    machine->MachineOptionFlags.SetFlag(MachineFlag_Toggled, !machine->MachineOptionFlags.GetFlag(MachineFlag_Toggled));
    machine->SaveToRegistry();
    if (m_Root)
        m_Root->DeliverSessionMessage(GM_MACHINEFLAGTOGGLED, 0);
}

// Only true has an effect; a call with false leaves the window as it is.
void CMainFrame::EnableMainWindow(bool enable) {
    if (enable && m_Window)
        EnableWindow(m_Window, TRUE);
}

void CMainFrame::Shutdown() {
    // The quit message goes to the thread, so a window destroyed meanwhile cannot take it along.
    if (m_Window && IsWindow(m_Window))
        PostQuitMessage(0);
    // The root is forgotten, not deleted: the frame holds a plain pointer that SetRoot gave it.
    m_Root = nullptr;
    FontManager fonts;
    fonts.ClearResources();
    FreeSharedTexture();
}

void CMainFrame::SetTopMost() {
    // The two flags make Windows ignore the zero position and size, so only the stacking order
    // changes.
    if (m_Window)
        SetWindowPos(m_Window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The hook is asked only when the root has a session shell. A null from here makes
// GetInterfaceControl and GetActivePlayer answer null as well.
GameLevelShell* CMainFrame::GetLevelShell() {
    if (!m_Root || !m_Root->GetSessionShell() || !RoundHooks().LevelShell)
        return nullptr;
    return RoundHooks().LevelShell();
}

InterfaceControlShell* CMainFrame::GetInterfaceControl() {
    GameLevelShell* level = GetLevelShell();
    return level && RoundHooks().InterfaceControl ? RoundHooks().InterfaceControl(level) : nullptr;
}

CPlayer* CMainFrame::GetActivePlayer() {
    InterfaceControlShell* interface = GetInterfaceControl();
    if (!interface || !RoundHooks().InterfaceFocus)
        return nullptr;
    // The interface fills in both numbers by reference. The game must be selected first, since the
    // player index is looked up through the same command object.
    int game = 0, player = 0;
    RoundHooks().InterfaceFocus(interface, game, player);
    CGameCommand command;
    command.Select(game);
    return command.GetPlayer(player);
}
