/*
 * Runs the online play screen: it checks a version held in the registry, opens a browser window on
 * a start page and turns messages into starting a game or leaving. Enter, OnMessage and failing
 * steps only add a state; Process then runs the method for the current one. Once opening has been
 * tried, play, quit and failure all end in OnlineCloseBrowser, which gives back the browser, the
 * accelerators and the animations. The exit code set before that decides which screen is asked for
 * next.
 */
#include "lobby/OnlinePlayShell.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/AppShell.h"
#include "app/AutomationGameInterface.h"
#include "app/AutomationHost.h"
#include "app/MainFrame.h"
#include "app/UserData.h"
#include "app/ScreenIds.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/CourseManager.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/Render3D.h"
#include "interfaces/UtilFunctions.h"
#include "platform/ComVariant.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"

const CLSID CLSID_OnlineBrowser{0x6B1D2F40, 0x3C71, 0x4E0A, {0x9D, 0x21, 0x51, 0x0E, 0x7A, 0x44, 0x20, 0x01}};
const IID IID_IOnlineBrowser{0x6B1D2F41, 0x3C71, 0x4E0A, {0x9D, 0x21, 0x51, 0x0E, 0x7A, 0x44, 0x20, 0x01}};
const CLSID CLSID_OnlineBrowserHelpers[2] = {
    {0x6B1D2F42, 0x3C71, 0x4E0A, {0x9D, 0x21, 0x51, 0x0E, 0x7A, 0x44, 0x20, 0x01}},
    {0x6B1D2F43, 0x3C71, 0x4E0A, {0x9D, 0x21, 0x51, 0x0E, 0x7A, 0x44, 0x20, 0x01}},
};

namespace {
constexpr int OnlineLogChannel = 30;
constexpr const char* BrowserWindowName = "KZFEB";
constexpr const char* DefaultStartPage = "qvnt\\KZ\\main\\qvntMain.html";
// The test in Enter is "less than", so exactly 6.0 is accepted.
constexpr double RequiredVersion = 6.0;

// The auxiliary components, made the first time a browser opens and kept until the process ends.
CComPtr<IUnknown>& Helper(int index) {
    // Shared by all instances of the screen, so the destructor leaves them alone. The index is not
    // checked here: callers pass 0 or 1, and GetHelper filters what comes from outside.
    static CComPtr<IUnknown> helpers[2];
    return helpers[index];
}

void Log(const char* text) { TypedDebugStrings::GetInstance()->Log(OnlineLogChannel, "%s", text); }

// Null both when there is no root shell and when the root is of another type, so callers test the
// result.
CAppShell* Root() { return dynamic_cast<CAppShell*>(GetRootShell()); }

void SendRoot(int code, std::intptr_t param) {
    if (CShell* root = GetRootShell()) {
        MessageInput message{0, code, 0, param};
        CShellCallScope scope;
        root->OnMessage(&message);
    }
}

void RescanCourses(bool practiceRanges, bool custom) {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (kernel && kernel->CourseManager())
        kernel->CourseManager()->FindAllCourses(practiceRanges, custom);
}

std::string Text(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}

bool IsWebAddress(const std::string& text) {
    auto starts = [&](const char* scheme) {
        const std::size_t n = std::strlen(scheme);
        return text.size() > n && strncasecmp(text.c_str(), scheme, n) == 0;
    };
    return starts("http://") || starts("https://");
}
} // namespace

OnlinePlayShell::OnlinePlayShell() : CDialogScreen(GetRootShell(), CRect(0, 0, 800, 600)) {
    KZGameInterface::CreateInstance(&m_Automation);
}

OnlinePlayShell::~OnlinePlayShell() {
    if (m_Automation)
        m_Automation->Release();
    m_Automation = nullptr;
    RescanCourses(true, true);
    if (m_Browser)
        m_Browser->Release();
    m_Browser = nullptr;
}

// The pointer is lent without an added reference; it is null for an index out of range or a helper
// that could not be created.
IUnknown* OnlinePlayShell::GetHelper(int index) { return index >= 0 && index < 2 ? Helper(index).get() : nullptr; }

// Every failure gives 0.0, which is below RequiredVersion, so Enter treats an unreadable version
// like one that is too old.
double OnlinePlayShell::ReadRequiredComponentVersion() {
    const std::string key = PageComponentKeyRoot + Text(PageComponentKeyText);
    const std::string name = Text(PageComponentValueText);
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return 0.0;
    char value[36] = {};
    DWORD type = 0;
    // One byte less than the buffer: the last byte stays zero and ends the text even if the
    // registry value has no terminator. A longer value fails the query and counts as unreadable.
    DWORD size = 35;
    const bool read = RegQueryValueEx(handle, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
                      type == REG_SZ;
    RegCloseKey(handle);
    if (!read)
        return 0.0;
    // "nan" or "inf" would pass any comparison they should fail: they count as unreadable.
    const double version = std::atof(value);
    return std::isfinite(version) ? version : 0.0;
}

// A web address is returned unchanged; anything else is taken as a path below installFolder. The
// two are joined without a separator, so installFolder has to end with one.
std::string OnlinePlayShell::StartPageAddress(const std::string& installFolder, const std::string& setting) {
    if (IsWebAddress(setting))
        return setting;
    // Refuses an empty setting, drive paths such as "C:\a.html" and paths that begin at a root or
    // a network share.
    bool safe = !setting.empty() && setting.find(':') == std::string::npos && setting[0] != '\\' && setting[0] != '/';
    // Read as unsigned, since a signed 0xE9 would be -23 and fail the test for control characters;
    // accented letters pass.
    for (unsigned char c : setting)
        safe = safe && c >= 0x20 && c != 0x7F;
    // No component may climb out of the install folder.
    std::size_t start = 0;
    // Takes one component per round and stops at the first bad one: "a\..\b.html" gives "a", then
    // "..", and is refused. A name like "a..b" passes, because only whole components are compared.
    while (safe && start <= setting.size()) {
        std::size_t end = setting.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = setting.size();
        const std::string part = setting.substr(start, end - start);
        safe = part != ".." && part != ".";
        start = end + 1;
    }
    if (!safe) {
        Log("OnlinePlayShell: the start page setting is not a page of the install folder; the default page opens\n");
        return installFolder + DefaultStartPage;
    }
    return installFolder + setting;
}

void OnlinePlayShell::Enter() {
    CDialogScreen::Enter();
    // The default result, which stands when the player quits; StartOnlineGame replaces it.
    SetExitCode(Screen_FrontEndDefaults);
    if (ReadRequiredComponentVersion() < RequiredVersion) {
        CErrorCommand box;
        box.ShowError(27532, 27533);
        if (CShell* root = GetRootShell())
            root->AddState(Screen_ResumeAnimations);
        AddState(-1);
        return;
    }
    AddState(OnlinePlay_OpenBrowser);
    RescanCourses(false, false);
}

unsigned OnlinePlayShell::Process() {
    switch (GetState()) {
    case OnlinePlay_OpenBrowser: OpenBrowser(); break;
    case OnlinePlay_CloseBrowser: OnlineCloseBrowser(); break;
    case OnlinePlay_Idle: break;
    case OnlinePlay_StartGame: StartOnlineGame(); break;
    case OnlinePlay_BrowserFailed: BrowserFailed(); break;
    default: break;
    }
    return CDialogScreen::Process();
}

bool OnlinePlayShell::OnMessage(MessageInput* input) {
    if (input) {
        switch (input->Code) {
        // Play and quit only add a state, so the browser is closed later from Process and not
        // inside this message call.
        case GM_PLAY: AddState(OnlinePlay_StartGame); break;
        case GM_QUIT: AddState(OnlinePlay_CloseBrowser); break;
        case GM_ALTTAB:
            if (HWND window = GetMainHWND())
                ShowWindow(window, SW_MINIMIZE);
            break;
        default: break;
        }
    }
    return CDialogScreen::OnMessage(input);
}

bool OnlinePlayShell::OnKey(KeyboardInput* input) { return CDialogScreen::OnKey(input); }

void OnlinePlayShell::OpenBrowser() {
    // ShowCursor changes a counter and the cursor shows only from 0 upwards. From -3 the calls
    // return -2, -1 and 0, and the loop ends.
    while (ShowCursor(TRUE) < 0) {
    }
    CAppShell* root = Root();
    if (root && root->GetMainFrame())
        root->GetMainFrame()->DestroyAccelerators();
    char folder[MAX_PATH] = {};
    GetInstallDir(folder);
    const std::string startPage = StartPageAddress(folder, OnlineStartPage());
    RECT window{};
    HWND main = GetMainHWND();
    if (main)
        GetWindowRect(main, &window);

    void* made = nullptr;
    if (CoCreateInstance(CLSID_OnlineBrowser, nullptr, CLSCTX_ALL, IID_IOnlineBrowser, &made) < 0 || !made) {
        AddState(OnlinePlay_BrowserFailed);
        return;
    }
    m_Browser = static_cast<IOnlineBrowser*>(made);
    for (int i = 0; i < 2; ++i) {
        if (Helper(i))
            continue;
        void* helper = nullptr;
        // Attach takes over the reference the creation returned. A helper that fails does not stop
        // the browser; its slot stays empty and is tried again at the next opening.
        if (CoCreateInstance(CLSID_OnlineBrowserHelpers[i], nullptr, CLSCTX_ALL, IID_IUnknown, &helper) >= 0 && helper)
            Helper(i).Attach(static_cast<IUnknown*>(helper));
    }
    void* dispatch = nullptr;
    // Only asks whether the object supports IDispatch. The extra reference is dropped at once, as
    // m_Automation keeps its own.
    if (!m_Automation || m_Automation->QueryInterface(IID_IDispatch, &dispatch) < 0 || !dispatch) {
        m_Browser->Release();
        m_Browser = nullptr;
        AddState(OnlinePlay_BrowserFailed);
        return;
    }
    static_cast<IDispatch*>(dispatch)->Release();
    if (m_Browser->SetAutomationObject(m_Automation) < 0) {
        // Released and cleared before the failure state is added, so that OnlineCloseBrowser does
        // not try to close a window that was never opened.
        m_Browser->Release();
        m_Browser = nullptr;
        AddState(OnlinePlay_BrowserFailed);
        return;
    }
    BSTR name = platform::StringToBstr(BrowserWindowName);
    BSTR page = platform::StringToBstr(startPage);
    const HRESULT opened = m_Browser->Open(name, page, main, window.left, window.top, window.right - window.left,
                                           window.bottom - window.top);
    SysFreeString(name);
    SysFreeString(page);
    // Stricter than the tests above: a success code other than S_OK, such as S_FALSE, also counts
    // as a failure.
    if (opened != S_OK) {
        m_Browser->Release();
        m_Browser = nullptr;
        AddState(OnlinePlay_BrowserFailed);
        return;
    }
    CDirect3DDevice8* device = gpDisplay ? gpDisplay->Get3DDevice8() : nullptr;
    if (!device || !device->IsUsingFrontBuffer())
        CAnimationCommand().UpdateAnimations();
    SendRoot(GM_ONLINEBROWSERSTATE, 1);
    if (CShell* shell = GetRootShell())
        shell->AddState(Screen_FreezeAnimations);
}

// Also runs without a browser, after a failed opening; the accelerators and animations still have
// to be restored then.
void OnlinePlayShell::OnlineCloseBrowser() {
    CAppShell* root = Root();
    if (root && root->GetMainFrame())
        root->GetMainFrame()->LoadAccelerators();
    if (m_Browser) {
        try {
            BSTR name = platform::StringToBstr(BrowserWindowName);
            m_Browser->CloseWindow(name);
            SysFreeString(name);
            m_Browser->Close();
        } catch (...) {
            Log("Caught exception in OnlineCloseBrowser()\n");
        }
        m_Browser->Release();
        m_Browser = nullptr;
    }
    if (CShell* shell = GetRootShell())
        shell->AddState(Screen_ResumeAnimations);
    AddState(-1);
    SendRoot(GM_ONLINEBROWSERSTATE, 0);
}

void OnlinePlayShell::StartOnlineGame() {
    if (CGameSettings* settings = CSystemCommand().GetGameSettings())
        settings->GameType(PlayGolf_Internet);
    // Set before closing, since OnlineCloseBrowser leaves the exit code as it finds it.
    SetExitCode(Screen_StartSession);
    OnlineCloseBrowser();
}

void OnlinePlayShell::BrowserFailed() {
    CErrorCommand box;
    box.ShowError(27538, 27537);
    SetExitCode(Screen_FrontEndDefaults);
    OnlineCloseBrowser();
}
