#include "app/GolfApp.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/AppShell.h"
#include "app/AutomationModule.h"
#include "app/CrashReport.h"
#include "app/GolfAppServices.h"
#include "app/MainFrame.h"
#include "app/UserData.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/MessageManager.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Registry.h"
#include "platform/Signals.h"
#include "platform/System.h"
#include "shell/MessageShell.h"
#include "shell/ShellCallScope.h"

namespace {

BareBonesApp* g_App = nullptr;
// What the window procedure and the message hook reach.
CMainFrame* g_MainFrame = nullptr;
CAppShell* g_HookRoot = nullptr;
HHOOK g_AltTabHook = nullptr;

CrashReportInstaller& Installer() {
    static CrashReportInstaller installer;
    return installer;
}

} // namespace

void SetCrashReportInstaller(const CrashReportInstaller& installer) {
    Installer() = installer;
}

bool InstallCrashReport() {
    if (Installer())
        return Installer()();
    PrepareExceptionReport(DefaultCrashReportSetup());
    return InstallCrashHandler();
}

void InstallCloseSignalHandlers() {
    platform::SetCloseRequestHandler([] {
        // Until the main window exists the request waits; then the program closes without a
        // question.
        BareBonesApp* app = GetApp();
        CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
        if (!frame || !frame->GetWindow())
            return false;
        app->RequestSignalQuit();
        return true;
    });
    platform::InstallCloseSignals();
}

namespace {

// The headless run's words on how to quit wait for the single-instance check: a second start,
// which ends at once, says only that the game is already running.
bool g_HeadlessWordsDue = false;
bool g_InstanceHeld = false;

void SayHeadlessWordsWhenDue() {
    if (!g_HeadlessWordsDue || !g_InstanceHeld)
        return;
    g_HeadlessWordsDue = false;
    std::fprintf(stderr,
                 "verdanix: running headless: there is no window to look at.\n"
                 "verdanix: press Ctrl+C (or send SIGTERM) to quit.\n");
}

} // namespace

void PrepareHeadlessRun() {
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    InstallCloseSignalHandlers();
    g_HeadlessWordsDue = true;
    SayHeadlessWordsWhenDue();
}

BareBonesApp* GetApp() {
    return g_App;
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!g_MainFrame)
        return 0;
    return g_MainFrame->HandleWindowMessage(window, message, wParam, lParam);
}

LRESULT CALLBACK AltTabHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Only the Tab key, and only as a message leaves the queue (not when one is peeked at).
    if (code >= 0 && wParam == PM_REMOVE && lParam) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        const bool keyMessage = msg->message == WM_KEYDOWN || msg->message == WM_KEYUP ||
                                msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP;
        if (keyMessage && msg->wParam == static_cast<WPARAM>(VK_TAB) && GetKeyState(VK_MENU) < 0 && g_HookRoot) {
            MessageInput altTab;
            altTab.Code = GM_ALTTAB;
            CShellCallScope scope;
            g_HookRoot->OnMessage(&altTab);
        }
    }
    return CallNextHookEx(g_AltTabHook, code, wParam, lParam);
}

bool CheckFreeMemory() {
    return platform::CanAllocate(FreeMemoryProbeBytes);
}

BareBonesApp::BareBonesApp() {
    g_App = this;
}

BareBonesApp::~BareBonesApp() {
    ReleaseAll();
    if (g_AltTabHook) {
        UnhookWindowsHookEx(g_AltTabHook);
        g_AltTabHook = nullptr;
    }
    // The instance guard lasts as long as the application object, that is the process.
    if (m_InstanceMutex) {
        CloseHandle(m_InstanceMutex);
        m_InstanceMutex = nullptr;
        g_InstanceHeld = false;
    }
    if (g_App == this)
        g_App = nullptr;
}

void BareBonesApp::ReleaseAll() {
    // A failed start-up returns without releasing; what it left goes with the object. One that
    // stopped before the kernel (a second instance) has only COM and the automation module to end.
    if (m_Kernel || m_Command || m_Root || m_WindowOwner || m_MessageManager || m_Services)
        Shutdown();
    else if (m_AutomationUp) {
        AutomationShutdown();
        m_AutomationUp = false;
    }
}

bool BareBonesApp::RegisterWindowClass(HINSTANCE instance) {
    m_WindowClassName = MainWindowClassName;
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = m_WindowClassName.c_str();
    RegisterClass(&wc);
    m_Instance = instance;
    return true;
}

bool BareBonesApp::Initialise() {
    // Until the main window is up a close signal ends the program at once: nothing is in play
    // yet, and the start may wait on what does not pump (the window system, a system box).
    struct CStartUpSpan {
        CStartUpSpan() { platform::SetStartingUp(true); }
        ~CStartUpSpan() { platform::SetStartingUp(false); }
    } startUp;
    if (!RegisterWindowClass(m_Instance))
        return false;
    // COM, the automation module and the type library of the online pages' objects.
    AutomationStartUp(m_Instance);
    m_AutomationUp = true;

    // One instance per user. Taken before anything touches the user data folder (the debug
    // log starts afresh there), so a second start leaves the running one's files alone.
    m_InstanceMutex = CreateMutex(nullptr, TRUE, SingleInstanceMutexName);
    if (m_InstanceMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        // Said on the terminal only, and the start ends at once; nothing is written. A box would
        // wait for its answer, and the running copy's full-screen window, in use, may stand over
        // it: nobody would see it.
        std::string text;
        GetString(Text_AlreadyRunning, text);
        std::fprintf(stderr, "verdanix: %s\n", text.c_str());
        return false;
    }
    g_InstanceHeld = true;
    SayHeadlessWordsWhenDue();

    if (!CheckFreeMemory()) {
        CErrorCommand error;
        if (error.Show(Text_LowMemory, Text_AppTitle, MessageBoxStyle_YesNo) == MessageBoxResult_No)
            return false;
    }
    TypedDebugStrings::GetInstance()->Init();
    m_Kernel = new CGolfKernel;

    GetTxtInstance();
    std::string title;
    if (!GetString(Text_Title, title))
        return false;

    randomize();
    if (!SetInstallDir()) {
        std::string text;
        GetString(Text_NoInstallDir, text);
        CatString(Text_AppTitle, text);
        CErrorCommand error;
        error.Show(text.c_str(), Text_AppTitle, MessageBoxStyle_OK);
        return false;
    }
    // From here on a fault leaves its report (the version comes from the install folder).
    if (!InstallCrashReport())
        TypedDebugStrings::GetInstance()->Log(0, "BareBonesApp::Initialise: the crash report could not be installed\n");
    if (!SetUpUserData()) {
        CErrorCommand error;
        error.Show(Text_UserDataFailed, Text_AppTitle, MessageBoxStyle_OK);
        return false;
    }

    m_Command = new CGolfCommand(m_Kernel);
    m_MainFrame = m_WindowOwner = new CMainFrame;
    g_MainFrame = m_MainFrame;
    CDisplay& display = m_MainFrame->GetDisplay();
    if (!display.CanRunHWAccelerated()) {
        CErrorCommand error;
        error.Show(Text_NoHardwareAcceleration, Text_AppTitle, MessageBoxStyle_OK);
    }
    if (display.GetTotalVRAM() <= CDisplay::_12MB) {
        CErrorCommand error;
        error.Show(Text_NotEnoughVideoMemory, Text_AppTitle, MessageBoxStyle_OK);
        return false;
    }

    m_Root = new CAppShell(m_MainFrame);
    g_HookRoot = m_Root;
    m_Root->SetTag(reinterpret_cast<std::intptr_t>(m_Command));
    m_MainFrame->SetRoot(m_Root);
    m_Services = new CGolfAppServices(*this);
    SetAppServices(m_Services);

    // From here on every box the engine is asked for is the program's own (CMessageShell);
    // the app frees the manager after the kernel.
    m_MessageManager = new CMessageShell;
    if (!m_Kernel->BootStrap(m_MessageManager))
        return false;

    if (!m_MainFrame->CreateMainWindow(GetTxtInstance(), Text_Title, m_WindowClassName.c_str())) {
        std::fprintf(stderr, "verdanix: the main window could not be opened, so the game ends.\n");
        return false;
    }
    // From here on a close signal closes the program in order.
    platform::SetStartingUp(false);
    {
        CShellCallScope scope;
        m_Root->Enter();
    }
    ShowWindow(m_MainFrame->GetWindow(), SW_SHOWNORMAL);
    SetMBWindow(m_MainFrame->GetWindow());
    {
        CShellCallScope scope;
        m_Root->ParseCommandLine(m_CommandLine.c_str());
    }
    g_AltTabHook = SetWindowsHookEx(WH_GETMESSAGE, AltTabHookProc, m_Instance, platform::QueueThreadId());
    return true;
}

int BareBonesApp::Shutdown() {
    delete m_Kernel;
    m_Kernel = nullptr;
    delete m_Command;
    m_Command = nullptr;
    if (m_WindowOwner) {
        {
            CShellCallScope scope;
            delete m_Root;
        }
        m_Root = nullptr;
        g_HookRoot = nullptr;
        m_WindowOwner->Shutdown();
        delete m_WindowOwner;
        m_WindowOwner = nullptr;
        m_MainFrame = nullptr;
        g_MainFrame = nullptr;
    } else if (m_Root) {
        // A root without a window owner cannot exist; nothing is left behind either way.
        delete m_Root;
        m_Root = nullptr;
        g_HookRoot = nullptr;
    }
    SetMBWindow(nullptr);
    // The kernel is gone: the engine no longer calls the message-box manager.
    delete m_MessageManager;
    m_MessageManager = nullptr;
    if (m_Services) {
        SetAppServices(nullptr);
        delete m_Services;
        m_Services = nullptr;
    }
    // The sound library has no shutdown of its own here; the automation module and COM end.
    if (m_AutomationUp) {
        AutomationShutdown();
        m_AutomationUp = false;
    }
    // What the run set and said reaches the disk before the process ends.
    platform::FlushRegistry();
    TypedDebugStrings::GetInstance()->Flush();
    return 1;
}

CGolfApp::CGolfApp() = default;

CGolfApp::~CGolfApp() {
    ReleaseAll();
    TypedDebugStrings::DestroyInstance();
}

int AppMain(HINSTANCE instance, const char* commandLine) {
    BareBonesApp* app = GetApp();
    if (!app)
        return 0;
    app->SetCommandLine(commandLine);
    app->SetInstance(instance);
    if (!app->Initialise()) {
        // A start that stops here (a second instance, a refused window) keeps what it set.
        platform::FlushRegistry();
        TypedDebugStrings::GetInstance()->Flush();
        return 0;
    }
    return app->Run();
}
