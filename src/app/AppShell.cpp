#include "app/AppShell.h"

#include <cstdlib>

#include "app/GolfApp.h"
#include "app/ImagePreCacheShell.h"
#include "app/MainFrame.h"
#include "app/ScreenFactory.h"
#include "interfaces/Animator.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/LoadStatus.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/Profile.h"
#include "interfaces/Profiler.h"
#include "interfaces/Language.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/RegEntry.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/Texture.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/Window.h"
#include "shell/AnimationShell.h"
#include "shell/LoadStatusShell.h"
#include "shell/PageTransition.h"
#include "shell/ShellCallScope.h"

namespace {

// The "EndingBMP" wait happens once per run.
bool g_EndingWaitDone = false;

constexpr DWORD Text_DisplayModeFailed = 25291; // format: the failure code (%d)
constexpr DWORD Text_DisplayModeUnavailable = 25293;
constexpr DWORD Text_EndingSession = 24235;
constexpr DWORD Text_EndingReplay = 24236;
constexpr DWORD Text_NotAvailableYet = 47000;


CRenderSettings* RenderSettings() {
    CSystemCommand system;
    return system.GetRenderSettings();
}

// The "EndingBMP" picture named in the local machine's hive, when it names an existing file.
bool EndingPictureExists() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, VERDANIX_REGISTRY_ROOT, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char path[300] = {};
    DWORD size = sizeof path - 1;
    DWORD type = 0;
    const LONG result = RegQueryValueEx(key, "EndingBMP", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || !path[0])
        return false;
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

CAppShell* GetAppShell() {
    BareBonesApp* app = GetApp();
    return app ? app->GetRoot() : nullptr;
}

CAppShell::CAppShell(CMainFrame* mainFrame) : CGolfShell(CRect(0, 0, 640, 480)), m_MainFrame(mainFrame) {
    g_EndingWaitDone = false;
    SetRootShell(this);
}

CAppShell::~CAppShell() {
    RemoveAllChildren();
    // After the children: a page that leaves now still hands its picture over.
    FreeSharedTexture();
    if (GetRootShell() == this)
        SetRootShell(nullptr);
}

void CAppShell::Enter() {
    CGolfShell::Enter();
    m_AnimationShell = new AnimationShell;
    AddChild(m_AnimationShell);
    m_AnimationShell->AddStateFront(AnimationShell_Animating);
    // The hardware settings test, unless "DisableHST" in section "KZ" of "Bin\KZ.ini" is set.
    char folder[MAX_PATH] = {};
    GetInstallDir(folder);
    CachedProfileC profile((std::string(folder) + "Bin\\KZ.ini").c_str());
    if (profile.GetInt("KZ", "DisableHST", 0) == 0)
        AddRenderSettingsShell();
}

void CAppShell::AddRenderSettingsShell() {
    m_RenderSettingsShell = GetScreenFactory().MakeRenderSettingsShell(*this);
    if (m_RenderSettingsShell)
        AddChild(m_RenderSettingsShell);
}

int CAppShell::Exit() {
    EndSession(nullptr);
    if (!g_EndingWaitDone && EndingPictureExists()) {
        g_EndingWaitDone = true;
        // Input typed before the picture went up is dropped; then wait for a key or a click.
        // Nothing is drawn meanwhile, so the wait sleeps between looks at the queue.
        BareBonesApp* app = GetApp();
        if (app) {
            app->FlushInputMessages();
            while (!app->FlushInputMessages())
                Sleep(20);
        }
    }
    CGolfShell::Exit();
    m_AnimationShell = nullptr;
    m_RenderSettingsShell = nullptr;
    m_ImagePreCacheShell = nullptr;
    if (m_MainFrame)
        m_MainFrame->Shutdown();
    return -1;
}

void CAppShell::SkipEndingPicture() {
    g_EndingWaitDone = true;
}

unsigned CAppShell::RunState(int state) {
    return CGolfShell::RunState(state);
}

bool CAppShell::RunFrame() {
    if (m_PauseCount != 0)
        return CShell::Process() != 0;
    PopState();
    const unsigned alive = Process();
    Profiler::GetInstance()->SetNextFrame();
    return alive != 0;
}

unsigned CAppShell::Process() {
    if (m_PauseCount != 0)
        return CShell::Process();
    CShellCallScope scope;
    if (m_NotAvailableBox == NotAvailableBox::Now)
        ShowNotAvailableBox();
    const int screenId = GetState();
    const CScreenFactory& factory = GetScreenFactory();
    if (CShell* screen = CreateScreen(screenId)) {
        const bool movie = factory.BuiltMovie();
        AddChild(screen);
        if (!movie) {
            m_ReturnScreenId = screenId;
            m_ReturnScreen = screen;
        }
        if (m_NotAvailableBox == NotAvailableBox::AfterReturn)
            m_NotAvailableBox = NotAvailableBox::Now;
    } else if (screenId != 0 && factory.GetMissingId() != 0) {
        OnScreenNotAvailable(screenId);
    }
    return CGolfShell::Process();
}

bool CAppShell::HasChildShell(const CShell* shell) {
    for (int i = 0; shell && i < GetChildCount(); ++i)
        if (GetChildAt(i) == shell)
            return true;
    return false;
}

void CAppShell::OnScreenNotAvailable(int screenId) {
    // The way back itself is missing: no further tries, so nothing loops.
    if (m_NotAvailableBox == NotAvailableBox::AfterReturn) {
        m_NotAvailableBox = NotAvailableBox::None;
        return;
    }
    // Every way back ends at the main menu: without it there is nowhere to go back to.
    if (screenId == Screen_MainMenu)
        return;
    // Over a running round the last screen built is a step of its start (the pairings, which
    // begin the round again): the round stays as it is and only the box says so.
    if (m_SessionShell && !m_InFrontEnd) {
        m_NotAvailableBox = NotAvailableBox::Now;
        return;
    }
    if (HasChildShell(m_ReturnScreen)) {
        // The screen that asked is still up.
        m_NotAvailableBox = NotAvailableBox::Now;
        return;
    }
    int back = m_ReturnScreenId != 0 ? m_ReturnScreenId : Screen_MainMenu;
    if (back == screenId)
        back = Screen_MainMenu;
    if (back == Screen_MainMenu) {
        // Without a menu to show there is nowhere to go back to.
        if (!GetScreenFactory().HasScreen(Screen_MainMenu))
            return;
        // A row on the way out may have let go of the golfer the menu shows.
        PlayerCommand golfer;
        if (!golfer.GetPlayer())
            golfer.InitFEGolfer();
    }
    TypedDebugStrings::GetInstance()->Log(0, "CAppShell::Process: back to screen %d\n", back);
    AddStateFront(back);
    m_NotAvailableBox = NotAvailableBox::AfterReturn;
}

void CAppShell::ShowNotAvailableBox() {
    m_NotAvailableBox = NotAvailableBox::None;
    CErrorCommand error;
    error.Show(Text_NotAvailableYet, Text_AppTitle, MessageBoxStyle_OK);
}

CShell* CAppShell::CreateScreen(int screenId) {
    return GetScreenFactory().Build(*this, screenId);
}

void CAppShell::DropQueuedStates(int state) {
    RemoveQueued(state);
}

void CAppShell::StartImagePreCache() {
    RemoveImagePreCache();
    m_ImagePreCacheShell = new ImagePreCacheShell;
    m_ImagePreCacheShell->AddState(ImagePreCache_Start);
    AddChild(m_ImagePreCacheShell);
}

void CAppShell::RemoveImagePreCache() {
    if (!m_ImagePreCacheShell)
        return;
    ImagePreCacheShell* shell = m_ImagePreCacheShell;
    m_ImagePreCacheShell = nullptr;
    CShellCallScope scope;
    RemoveChild(shell);
}

bool CAppShell::OnJoystick(JoystickInput* input) {
    return CGolfShell::OnJoystick(input);
}

bool CAppShell::OnKey(KeyboardInput* input) {
    return CGolfShell::OnKey(input);
}

bool CAppShell::OnMouse(MouseInput* input) {
    return CGolfShell::OnMouse(input);
}

bool CAppShell::OnMessage(MessageInput* input) {
    if (!input)
        return false;
    switch (input->Code) {
    case GM_DROPREMOTEPLAYERS:
        if (CGameSettings* settings = CurrentGameSettings()) {
            PlayerReferenceArray* selected = settings->GetSelectedPlayers();
            for (std::size_t i = selected->size(); i-- > 0;) {
                PlayerReference* golfer = (*selected)[i];
                // The list lets go of the handle as the engine's own flush does.
                if (golfer && golfer->IsRemote())
                    selected->erase(selected->begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        AddState(Screen_WhosPlaying);
        break;
    case GM_COURSESETTINGSDONE:
        if (CGameSettings* settings = CurrentGameSettings(); settings && !settings->IsRemoteGame())
            AddState(Screen_Pairings);
        break;
    case GM_FIRSTHOLESTARTED:
        if (m_AnimationShell)
            m_AnimationShell->RemoveQueued(AnimationShell_Frozen);
        break;
    case GM_PLAY:
        if (m_MainFrame && m_MainFrame->GetWindow())
            ShowWindow(m_MainFrame->GetWindow(), SW_RESTORE);
        break;
    case GM_ONLINEBROWSERSTATE:
        m_OnlineBrowserOpen = input->Param != 0;
        break;
    default:
        break;
    }
    return CGolfShell::OnMessage(input);
}

void CAppShell::Pause(bool pause) {
    CAnimationCommand animation;
    if (pause) {
        if (++m_PauseCount == 1)
            animation.Pause();
    } else if (m_PauseCount > 0) {
        // An unpause without a pause is ignored rather than driving the count negative.
        if (--m_PauseCount == 0)
            animation.Play();
    }
}

void CAppShell::ActivateMainWindow(bool enable) {
    if (!m_MainFrame)
        return;
    m_MainFrame->EnableMainWindow(enable);
    if (m_MainFrame->GetWindow())
        SetFocus(m_MainFrame->GetWindow());
}

int CAppShell::SendSessionMessage(int code, NetworkPacket* packet, bool) {
    return DeliverSessionMessage(code, reinterpret_cast<std::intptr_t>(packet));
}

int CAppShell::DeliverSessionMessage(int code, std::intptr_t param) {
    int result = 0;
    if (m_SessionShell) {
        MessageInput message;
        message.Code = code;
        message.Param = param;
        CShellCallScope scope;
        result = m_SessionShell->OnMessage(&message) ? 1 : 0;
    }
    if ((code == GM_SENDPACKET || code == GM_SENDPACKET2) && param != 0)
        delete reinterpret_cast<NetworkPacket*>(param);
    return result;
}

int CAppShell::SetDisplayMode(int mode, int depth, bool flag, bool frontEnd) {
    CDisplay* display = gpDisplay;
    if (!display)
        return 0;
    // Flip needs a round on a capable card of one vendor with golfers that ask for it; the
    // golfers' control methods join with the round, so the front end and rounds discard.
    const D3DSWAPEFFECT swap = D3DSWAPEFFECT_DISCARD;
    const ScreenModeE screenMode = static_cast<ScreenModeE>(mode);
    const BitDepthE bitDepth = static_cast<BitDepthE>(depth);
    // No page texture may outlive the device that made it.
    FreeSharedTexture();
    HRESULT result = display->SetMode(screenMode, bitDepth, flag, frontEnd, swap);
    if (CRenderSettings* render = RenderSettings(); render && display->Get3DDevice8()) {
        float red = 1.0f, green = 1.0f, blue = 1.0f, overall = 1.0f;
        render->GetGammaLevels(red, green, blue, overall);
        display->Get3DDevice8()->AdjustGamma(red, green, blue, overall);
    }
    if (FAILED(result)) {
        display->ForceToGameBitDepth(depth != 0 ? 32 : 16, screenMode);
        result = display->SetMode(screenMode, bitDepth, flag, frontEnd, swap);
        if (FAILED(result)) {
            CErrorCommand error;
            const D3DFORMAT format = display->BackBufferFormat();
            if (display->GetTotalVRAM() == 0) {
                error.Show(Text_NotEnoughVideoMemory, Text_AppTitle, MessageBoxStyle_OK);
            } else if (format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5) {
                std::string text;
                FormatTextId(text, Text_DisplayModeFailed, static_cast<int>(result));
                error.Show(text.c_str(), Text_AppTitle, MessageBoxStyle_OK);
            } else {
                error.Show(Text_DisplayModeUnavailable, Text_AppTitle, MessageBoxStyle_OK);
            }
            display->RestoreSelectedMode(m_MainFrame ? m_MainFrame->GetWindow() : nullptr);
            std::_Exit(EXIT_FAILURE); // a failure, said in the box above
        }
    }
    const CRect full = display->FullScreenRect();
    SetPosition(full.TopLeft(), full.Size());
    // The screen and the main window take the mode's size.
    platform::SetDisplaySize(SIZE{full.Width(), full.Height()});
    if (m_MainFrame && m_MainFrame->GetWindow()) {
        RECT window{};
        GetWindowRect(m_MainFrame->GetWindow(), &window);
        if (window.right - window.left != full.Width() || window.bottom - window.top != full.Height())
            MoveWindow(m_MainFrame->GetWindow(), 0, 0, full.Width(), full.Height(), TRUE);
    }
    return 1;
}

void CAppShell::EnterFrontEnd(LoadStatus* status) {
    if (Animator* animator = CAnimationCommand().GetAnimator())
        animator->SetClearFlags(3);
    if (m_InFrontEnd)
        return;
    CGameSettings* settings = CurrentGameSettings();
    if (settings)
        settings->GenerateGameGUID();
    m_InFrontEnd = true;
    // The round's cameras stop the animation clock as they go, and the pages slide and fade on
    // it. An inactive window's return plays it instead.
    if (m_PauseCount == 0)
        CAnimationCommand().Play();
    CSoundCommand sound;
    sound.FlushAllSounds();
    sound.IncreaseLatency();
    if (status)
        status->Update(1.0f, ".\\AppShell", 895);
    if (settings) {
        settings->LoadDefaultSettings();
        settings->LoadAvailablePlayers();
    }
    if (status)
        status->Update(-0.5f, ".\\AppShell", 903);
    if (settings)
        settings->RemoveBackup();
    if (!status)
        SetDisplayMode(DisplayMode_FrontEnd, 0, false, true);
    if (CRenderSettings* render = RenderSettings())
        render->SetGammaLevels();
    ActivateMainWindow(true);
}

void CAppShell::LeaveFrontEnd() {
    if (!m_InFrontEnd)
        return;
    m_InFrontEnd = false;
    PlayerCommand golfer;
    golfer.CleanupFEGolfer();
    if (CGameSettings* settings = CurrentGameSettings())
        settings->FlushAvailablePlayers();
    CSoundCommand sound;
    sound.StopMusic();
    sound.SetDefaultLatency();
}

void CAppShell::EndSession(LoadStatus** out) {
    if (out)
        *out = nullptr;
    FreeSharedTexture();
    if (m_SessionShell) {
        m_SessionShell = nullptr;
        CShellCallScope scope;
        RemoveAllChildren();
        m_AnimationShell = nullptr;
        m_RenderSettingsShell = nullptr;
        m_ImagePreCacheShell = nullptr;
        // The loading screen shows the clean-up unless the program is paused (inactive).
        LoadStatusShell* box = nullptr;
        if (m_PauseCount == 0) {
            CGameSettings* settings = CurrentGameSettings();
            box = new LoadStatusShell(nullptr);
            box->BeginWithMessage(settings && settings->IsLoadedReplay() ? Text_EndingReplay : Text_EndingSession);
            box->SetRange(0.0f, 1.0f);
            box->Update(-1.0f, ".\\AppShell", 1851);
        }
        const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        if (CGolfKernel* kernel = CGolfKernel::GetKernel())
            kernel->CleanUpSession(box);
        m_AnimationShell = new AnimationShell;
        AddChild(m_AnimationShell);
        m_AnimationShell->AddStateFront(AnimationShell_Animating);
        // The hardware settings test comes back after every session, "DisableHST" or not.
        AddRenderSettingsShell();
        RemoteMessage::Flush(0);
        if (box)
            box->Update(-0.1f, ".\\AppShell", 1879);
        DeleteTextureCache();
        if (box)
            box->Update(1.0f, ".\\AppShell", 1882);
        if (out)
            *out = box;
        else
            delete box;
        SetCursor(previous);
    }
    if (CGameSettings* settings = CurrentGameSettings()) {
        settings->SetReplayPlayerID(-1);
        settings->SetReplayRunning(false);
        settings->SetIsLoadedReplay(false);
    }
    ScriptCommand script;
    script.LoadFromFile("music", "music");
}

void CAppShell::LoadSavedGame() {
    EndSession(nullptr);
    CGameSettings* settings = CurrentGameSettings();
    if (!settings || !settings->LoadFromFile(nullptr, true) || settings->IsRemoteGame()) {
        // A remote game read from a file cannot be played: it is not left marked as loaded.
        if (settings) {
            settings->SetLoadedGame(false);
            settings->SetGameJustLoaded(false);
        }
        m_ReturnAfterLoadedGame = false;
        CErrorCommand error;
        error.LoadError(settings ? settings->SaveFile(nullptr) : "");
        AddState(Screen_MainMenu);
        return;
    }
    AddState(Screen_ResumeRound);
}
