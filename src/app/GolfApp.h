#pragma once
// The application object: brings the program up in a fixed order, runs the idle-driven main
// loop and the inactive loop, and takes everything down again. There is exactly one; the
// process entry hands it the instance and the command line through AppMain.
#include <string>

#include <boost/function.hpp>

#include "platform/Windows.h"

class CAppShell;
class CGolfCommand;
class CGolfKernel;
class CMainFrame;
class CMessageManager;
class CGolfAppServices;

class BareBonesApp {
public:
    BareBonesApp();
    // Releases whatever a failed or interrupted start-up left behind, and the instance guard.
    virtual ~BareBonesApp();
    BareBonesApp(const BareBonesApp&) = delete;
    BareBonesApp& operator=(const BareBonesApp&) = delete;

    // Names and registers the main window class; always true.
    virtual bool RegisterWindowClass(HINSTANCE instance);

    // The start-up sequence; false ends the process.
    bool Initialise();
    // The main loop under the exception filter; 1 after a normal shutdown.
    int Run();
    int RunMessageLoop();
    // One turn of the main loop: a frame when no message waits, else one message. True when
    // the program has ended; result then holds the loop's result.
    bool StepMessageLoop(int& result);

    bool HasPendingMessage();
    // Takes and handles one message; 0 on the quit message (or while a quit waits for the
    // outermost loop), else 1.
    int PumpOneMessage();
    // Blocks, dimmed and paused, until the main window is active again; 1.
    int WaitWhileInactive();
    // Drops queued key and mouse messages; true when a key message or a mouse message other
    // than a move was among them.
    bool FlushInputMessages();
    // Releases the engine, the shells and the main window; 1.
    int Shutdown();

    // Quit confirmed by the main window: carried out by the outermost loop, so that no
    // nested loop has the shell tree taken from under it. The quit message is offered to the
    // root first unless confirmed is false.
    void RequestQuit(bool confirmed);
    // A close asked from outside by SIGTERM or SIGINT (a desktop's log-out, Ctrl+C): no question,
    // for nobody may be there to answer it, and no wait for the ending picture; a round in play
    // keeps its backup, brought up to date, for the next start's offer to go on, as after a crash.
    void RequestSignalQuit();
    bool IsQuitPending() const { return m_QuitPending || m_QuitRequested; }
    // A close by signal waits for the main loop: a question of the start that it cut short was
    // not answered, and what its answer would have done waits for the next start.
    bool IsSignalQuitPending() const { return m_QuitKeepsRound && IsQuitPending(); }

    void SetInstance(HINSTANCE instance) { m_Instance = instance; }
    HINSTANCE GetInstance() const { return m_Instance; }
    void SetCommandLine(const char* commandLine) { m_CommandLine = commandLine ? commandLine : ""; }
    const std::string& GetCommandLine() const { return m_CommandLine; }
    const std::string& GetWindowClassName() const { return m_WindowClassName; }
    CMainFrame* GetMainFrame() const { return m_MainFrame; }
    CAppShell* GetRoot() const { return m_Root; }
    CGolfKernel* GetKernel() const { return m_Kernel; }
    CGolfCommand* GetCommand() const { return m_Command; }

protected:
    HINSTANCE m_Instance = nullptr;
    std::string m_CommandLine;
    std::string m_WindowClassName;
    CMainFrame* m_MainFrame = nullptr;
    CMainFrame* m_WindowOwner = nullptr;
    CGolfKernel* m_Kernel = nullptr;
    CGolfCommand* m_Command = nullptr;
    CAppShell* m_Root = nullptr;

    // Releases what a failed or interrupted start-up left behind (the whole Shutdown).
    void ReleaseAll();

private:
    int PumpMessage(bool outermost);
    // Takes the shell tree down for a confirmed quit (from the outermost loop only).
    void CarryOutQuit();

    CMessageManager* m_MessageManager = nullptr; // the message-box manager the kernel was booted with
    CGolfAppServices* m_Services = nullptr;      // what the shell framework calls in this core
    HANDLE m_InstanceMutex = nullptr;
    bool m_AutomationUp = false;  // COM and the automation module started, not yet ended
    bool m_QuitRequested = false; // a confirmed quit waits for the outermost loop
    bool m_QuitConfirmed = false;
    bool m_QuitKeepsRound = false; // the quit came from a signal: the round's backup stays
    bool m_QuitPending = false;   // the quit message was taken where it could not end the loop
    bool m_Closing = false;       // a quit is being carried out: the inactive loop is not entered
    int m_QuitCode = 0;
};

class CGolfApp : public BareBonesApp {
public:
    CGolfApp();
    // Destroys the debug log.
    ~CGolfApp() override;
};

// The one application object (null when none exists).
BareBonesApp* GetApp();

// The body of the process entry: start-up, then the main loop. The process exit code: 1
// after a normal shutdown, 0 when start-up failed.
int AppMain(HINSTANCE instance, const char* commandLine);

// The registered window procedure: forwards to the main frame; 0 without one.
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The get-message hook that turns Alt+Tab into GM_ALTTAB for the root.
LRESULT CALLBACK AltTabHookProc(int code, WPARAM wParam, LPARAM lParam);
// Whether 100,000,000 bytes can be had.
bool CheckFreeMemory();

// How start-up installs the crash report, once the install folder is known (the report names
// the version from the install's ini file). By default the report is prepared from the
// program's own values and the fatal-signal handler installed; tests put their own in its
// place (an empty one restores the default).
using CrashReportInstaller = boost::function<bool()>;
void SetCrashReportInstaller(const CrashReportInstaller& installer);
bool InstallCrashReport();

// Ctrl+C and SIGTERM close the program in order, in a window or headless
// (BareBonesApp::RequestSignalQuit, once the main window exists); a second signal ends it at once.
void InstallCloseSignalHandlers();
// A run on the headless backend has no window that could be closed: the close signals are
// installed, and stderr says once how to quit, as soon as the start has passed the
// single-instance check (a second start says only that the game is already running).
void PrepareHeadlessRun();

// The texts and values of start-up.
constexpr DWORD Text_Title = 129;
constexpr DWORD Text_AppTitle = 24000;
constexpr DWORD Text_AlreadyRunning = 47005;
constexpr DWORD Text_NoInstallDir = 24138;
constexpr DWORD Text_LowMemory = 24955;
constexpr DWORD Text_DeviceLost = 25294;
constexpr DWORD Text_NotEnoughVideoMemory = 25295;
constexpr DWORD Text_NoHardwareAcceleration = 25296;
constexpr const char* Text_UserDataFailed = "Severe Error.  Couldn't initialize user data.  Program terminated";
constexpr const char* SingleInstanceMutexName = "KZ Single Instance Mutex";
constexpr const char* MainWindowClassName = "KZ Wnd Class";
constexpr std::size_t FreeMemoryProbeBytes = 100000000;
// The UI library's idle-kick message, never dispatched.
constexpr UINT IdleKickMessage = 874;
// Gamma of every channel while the program is inactive.
constexpr float InactiveGamma = 0.25f; // levels run 0 to 1, 0.5 leaves the picture as it is
constexpr DWORD InactiveHeartbeatInterval = 1000;
