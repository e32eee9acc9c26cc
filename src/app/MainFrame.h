#pragma once
// The program's one window object: it owns the full-screen popup window, the display, the
// accelerator table and the two window timers, and turns every window message into work for
// the shell tree: input records, shell-timer ticks, the hover tooltip, joystick polling,
// activation, the close and quit confirmation and the external launcher's shutdown request.
#include <string>

#include <boost/function.hpp>

#include "interfaces/Display.h"
#include "platform/Windows.h"
#include "shell/ShellInput.h"

class CAppShell;
class CShell;
class CPlayer;
class GameLevelShell;
class InterfaceControlShell;

// The name of the launcher's registered message and of its named event.
constexpr const char* LauncherShutdownRequestName = "QV_LAUNCHER_SHUTDOWN_REQUEST_VORNELA";

// The main window's timers.
constexpr UINT_PTR MainFrameTimer_Shell = 1;    // shell timers and the hover tooltip
constexpr UINT_PTR MainFrameTimer_Joystick = 2; // joystick poll
constexpr UINT MainFrameTimer_ShellInterval = 100;
constexpr UINT MainFrameTimer_JoystickInterval = 30;

// The cursor must stand still longer than this (ms) before a tooltip is asked for.
constexpr DWORD HoverToolTipDelay = 500;

// The parameter of GM_TOOLTIPTEXT: the text and the cursor's screen position.
struct ToolTipRequest {
    char Text[256] = {};
    int X = 0;
    int Y = 0;
};

// What the window asks of the running round. The round fills these in at start (the window
// names no round class); each answers null or false while no round runs.
struct MainFrameRoundHooks {
    // The root's session's level shell.
    boost::function<GameLevelShell*()> LevelShell;
    // A level's interface control.
    boost::function<InterfaceControlShell*(GameLevelShell*)> InterfaceControl;
    // The game id and golfer index an interface control shows.
    boost::function<void(InterfaceControlShell*, int& game, int& player)> InterfaceFocus;
    // Whether the level may run a menu command now.
    boost::function<bool(GameLevelShell*, int commandId)> CanExecuteMenuCommand;
    // Leaves the round, asking first; while a shot is under way the question waits for it.
    boost::function<void(GameLevelShell*)> QuitRound;
    // Whether the in-round tool bar holds a button with the command id.
    boost::function<bool(int commandId)> ToolBarHolds;
};

// Window commands (WM_COMMAND ids) of the menu and the accelerator keys.
constexpr int WindowCommand_SaveGame = 7104;
constexpr int WindowCommand_QuitToMenu = 7105;
constexpr int WindowCommand_Options = 7106;
constexpr int WindowCommand_Quit = 7107;
constexpr int WindowCommand_LeaderBoard = 7108;
constexpr int WindowCommand_RemoteMessages = 7052;
constexpr int WindowCommand_MachineFlag = 7060;
constexpr int WindowCommand_AppCommand = 7061;
constexpr int WindowCommand_PracticeSwing = 78;
constexpr int WindowCommand_Mulligan = 311;
constexpr int WindowCommand_Gimme = 412;
// The accelerator table of the language library's module.
constexpr UINT AcceleratorTable_Main = 129;

class CMainFrame {
public:
    CMainFrame();
    virtual ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // The window procedure of "KZ Wnd Class" (through MainWndProc).
    virtual LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Creates the full-screen popup window titled by the first line of the text, hands it to
    // the display library and starts the two timers; false when no window results.
    bool CreateMainWindow(HINSTANCE textInstance, UINT titleTextId, const char* className);
    void LoadAccelerators();
    void DestroyAccelerators();

    void SetActive(BOOL active) { m_Active = active != 0; }
    bool IsActive() const { return m_Active; }
    void EnableMainWindow(bool enable);
    // Quit without asking at the next timer tick.
    void RequestClose();
    // Quit at the next timer tick, asking as a close of the window asks.
    void SetClosePending(bool pending) { m_ClosePending = pending; }
    // Asks (when it must) and quits: the shell tree is taken down from the outermost loop.
    void ConfirmQuit();
    // Posts the quit message, forgets the root and frees the shared resources.
    void Shutdown();
    void SetTopMost();

    bool IsJoystickPolling() const { return m_JoystickPolling; }
    void SetJoystickPolling(bool polling) { m_JoystickPolling = polling; }
    // The running round's level shell and its interface; the interface's golfer. Null without
    // a round (the round shells join with their subsystem).
    GameLevelShell* GetLevelShell();
    InterfaceControlShell* GetInterfaceControl();
    CPlayer* GetActivePlayer();

    // The round's answers to the window (see MainFrameRoundHooks).
    static void SetRoundHooks(const MainFrameRoundHooks& hooks);
    // Window commands: a tool-bar command becomes a command packet of the golfer shown; the
    // three button commands (78, 311, 412) send their tool-bar command only while the bar holds
    // it and the golfer shown is a local human.
    void SendToolBarCommand(int commandId);
    void OnToolBarButton(int commandId);
    // The tool-bar command of a button command (78, 311, 412); 0 for any other id.
    static int ToolBarTextId(int commandId);
    void OnQuitToMenu();
    void OnShowLeaderBoard();
    void OnShowOptions();
    void OnSaveGame();
    void OnToggleMachineFlag();
    HACCEL GetAccelerators() const { return m_Accelerators; }

    void SetRoot(CAppShell* root) { m_Root = root; }
    CAppShell* GetRoot() const { return m_Root; }
    CDisplay& GetDisplay() { return m_Display; }
    HWND GetWindow() const { return m_Window; }
    const std::string& GetTitle() const { return m_Title; }
    bool IsClosePending() const { return m_ClosePending; }
    int GetJoystickId() const { return m_JoystickId; }

    // Input translation and routing. Each returns whether a shell took the record.
    bool RouteMouseEvent(MouseInput* input);
    bool RouteKeyEvent(KeyboardInput* input);
    bool RouteJoystickEvent(JoystickInput* input);
    // The pointer's shape from the shell under it; a shape-only ask changes nothing else.
    LRESULT OnSetCursor(UINT hitTest, UINT mouseMessage, bool shapeOnly = false);
    // Asks for the shape of a still pointer again after a frame: at once when the screen or the
    // focused page changed, else every CursorRefreshMs.
    void RefreshCursorShape();
    int GetMouseButtons();
    void CheckMouseMoved(bool force);
    void CheckHoverToolTip(DWORD now);
    // True when the message must not be translated and dispatched.
    bool PreTranslateMessage(MSG* message);
    void PollJoystick(UINT joystickId, JOYINFOEX* state);

    // The registered number of the launcher's message.
    static UINT GetLauncherShutdownMessage();
    // Settings the next display is made with (the display library's figures on a machine
    // without a graphics card, chosen by tests); applied as each main frame builds its display.
    static void SetDisplaySetup(const boost::function<void(CDisplay&)>& setup);

protected:
    void OnCreate();
    void OnDestroy();
    void OnSize(UINT sizeType, int width, int height);
    void OnTimer(UINT_PTR id);
    void OnClose();
    void OnLauncherShutdownRequest();
    void OnAppCommand(WPARAM code, LPARAM param);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    // Mouse, key and cursor messages (input translation).
    void OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Queues a screen on the root outside the front end, unless it is queued already.
    void QueueRoundScreen(int screenId);
    // Converts a screen point into the coordinates the focus shell is offered input in.
    static void PointForFocusShell(CShell* focus, POINT* point);

    bool m_Active = true;
    CDisplay m_Display;
    CAppShell* m_Root = nullptr;
    // The screen and the focused page the pointer's shape was last asked for.
    int m_CursorScreen = 0;
    const CShell* m_CursorFocus = nullptr;
    DWORD m_CursorAskTime = 0; // GetTickCount when it was last asked
    static constexpr DWORD CursorRefreshMs = 100;
    POINT m_LastCursor{0, 0};
    JOYINFOEX m_JoystickState;
    DWORD m_HoverStart = 0;
    bool m_ClosePending = false;
    bool m_NoConfirmation = false;
    bool m_JoystickPolling = true;
    int m_JoystickId = 0;
    HWND m_Window = nullptr;
    HACCEL m_Accelerators = nullptr;
    std::string m_Title;
};

// The pad mapping of a console-style controller onto the standard twelve-button layout.
void RemapPadController(JOYINFOEX* state);

// The buttons word of the last successful joystick poll (after the pad mapping).
DWORD GetPreviousJoystickButtons();
void SetPreviousJoystickButtons(DWORD buttons);
