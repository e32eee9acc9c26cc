#include "lobby/ConnectionStatusShell.h"

#include <cstring>

#include "app/AppShell.h"
#include "app/ScreenIds.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/Profile.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "lobby/LobbyRecords.h"
#include "round/NetworkSessionShell.h"
#include "round/SessionShell.h"
#include "shell/MessageBox.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"

namespace {
constexpr short StatusStamp_Entered = 0;
constexpr int StatusLogChannel = 11;
} // namespace

ConnectionStatusShell::ConnectionStatusShell() : CDialogScreen(GetRootShell(), CRect(0, 0, 800, 600)) {}

ConnectionStatusShell::~ConnectionStatusShell() {
    for (Animate* drawable : {static_cast<Animate*>(m_Picture), static_cast<Animate*>(m_Status)}) {
        if (drawable) {
            RemoveAnimation(drawable);
            delete drawable;
        }
    }
}

void ConnectionStatusShell::Enter() {
    CDialogScreen::Enter();
    InitDialog(1005, true);
    m_Picture = new ShowAnimate(new SurfaceFrame(11135, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr), static_cast<SortOrder>(35), 1, 0);
    m_Picture->AutoDelete(false);
    ShowAnimation(m_Picture);
    // The page is laid out on 800 x 600, its own rectangle: the text stays centred at any size.
    const float across = GetScaleX() * 1024.0f / 800.0f, down = GetScaleY() * 768.0f / 600.0f;
    auto at = [](int value, float scale) { return static_cast<int>(static_cast<float>(value) * scale); };
    m_Status = new AnimatedText(new TextInfo(27534, CRect(at(200, across), at(520, down), at(600, across), at(550, down)), 16, 0x25, 0xFFFFFF,
                                             0xFFFFFFFF, false, 0.0f));
    m_Status->AutoDelete(false);
    m_Status->SetSortOrder(static_cast<SortOrder>(36));
    ShowAnimation(m_Status);
    // The time-out in seconds from the install's settings: not a number or negative counts as
    // the default, and a huge one is capped before it becomes milliseconds.
    char folder[MAX_PATH] = {};
    GetInstallDir(folder);
    CachedProfileC profile((std::string(folder) + "Bin\\KZ.ini").c_str());
    char value[32] = {};
    profile.GetString("KZ", "ServerTimeout", value, sizeof(value));
    m_Timeout = lobby::ServerTimeoutMilliseconds(value);
    m_Clock.Stamp(StatusStamp_Entered);
    TakeWhatCameBefore();
}

// Put in front from the lobby when the game starts, the page may come after what it waits for:
// the host has every joiner's list already, a client the host's settings and golfers.
void ConnectionStatusShell::TakeWhatCameBefore() {
    CAppShell* root = GetAppShell();
    auto* session = root ? dynamic_cast<NetworkSessionShell*>(root->GetSessionShell()) : nullptr;
    if (!session)
        return;
    NetworkCommand network;
    if (network.GetHostId() == network.GetClientId(-1)) {
        ResumeWhenHostReady();
        return;
    }
    m_SettingsCame = session->HasHostSettings();
    m_HostListCame = session->HasHostList();
    ResumeWhenReady();
}

bool ConnectionStatusShell::OnMessage(MessageInput* input) {
    if (input) {
        NetworkCommand network;
        switch (input->Code) {
        case GM_NET_HOSTCONNECTED:
            if (network.GetHostId() == network.GetClientId(-1))
                AddState(ConnectionStatus_Resume);
            break;
        case GM_NET_GAMESETTINGS:
            if (network.GetHostId() != network.GetClientId(-1)) {
                m_SettingsCame = true;
                ResumeWhenReady();
            }
            break;
        case GM_NET_PLAYERLIST: {
            // The host's list of golfers: a round begun without it would play without them,
            // and the list would then be refused.
            const auto* packet = reinterpret_cast<const NetworkPacket*>(input->Param);
            if (network.GetHostId() != network.GetClientId(-1) && packet && packet->GetHeader() &&
                packet->GetSender() == network.GetHostId()) {
                m_HostListCame = true;
                ResumeWhenReady();
            }
            break;
        }
        case GM_NET_PLAYERLEAVING: {
            // The leaving player's id only from a payload that holds one.
            const auto* packet = reinterpret_cast<const NetworkPacket*>(input->Param);
            std::int32_t id = 0;
            if (packet && packet->GetHeader() && packet->GetDataSize() >= sizeof(id) && packet->GetData()) {
                std::memcpy(&id, packet->GetData(), sizeof(id));
                m_HostLeft = id == network.GetHostId();
            }
            break;
        }
        case GM_NET_ENTEREDLOBBY:
            // Logged in without a part from the pages: the lobby comes, and this page with it
            // would cover it.
            if (network.GetHostMode() < 0) {
                m_Clock.ClearStamps(StatusStamp_Entered);
                SetExitCode(0);
                AddStateFront(-1);
            }
            break;
        case GM_NET_CONNECTFAILED:
            m_Clock.ClearStamps(StatusStamp_Entered);
            AddStateFront(-1);
            break;
        default:
            break;
        }
    }
    return CDialogScreen::OnMessage(input);
}

bool ConnectionStatusShell::OnKey(KeyboardInput* input) {
    if (input && input->Key == VK_ESCAPE) {
        if (input->Message == WM_KEYUP && !m_Closing && FindState(-1, false) < 0) {
            TypedDebugStrings::GetInstance()->Log(StatusLogChannel, "ConnectionStatusShell: the player gave up the wait\n");
            m_Clock.ClearStamps(StatusStamp_Entered);
            NetworkCommand network;
            network.LeaveGame();
            SetExitCode(Screen_RoundFinished);
            AddStateFront(-1);
        }
        return true;
    }
    return CDialogScreen::OnKey(input);
}

// The host resumes once every joiner's list of golfers has come. Asked on every frame too: a
// list that comes while the page is being put in front has its notice sent before the page
// can hear it.
void ConnectionStatusShell::ResumeWhenHostReady() {
    CAppShell* root = GetAppShell();
    auto* session = root ? dynamic_cast<NetworkSessionShell*>(root->GetSessionShell()) : nullptr;
    NetworkCommand network;
    if (!session || network.GetHostId() != network.GetClientId(-1) || FindState(ConnectionStatus_Resume, false) >= 0)
        return;
    const int players = network.GetNumberOfPlayers();
    if (players >= 2 && session->GetPlayersReceived() >= players - 1)
        AddState(ConnectionStatus_Resume);
}

// A client resumes once it has both the host's settings and the host's list of golfers, in
// whichever order they come.
void ConnectionStatusShell::ResumeWhenReady() {
    if (m_SettingsCame && m_HostListCame && FindState(ConnectionStatus_Resume, false) < 0)
        AddState(ConnectionStatus_Resume);
}

unsigned ConnectionStatusShell::Process() {
    // The round has begun another way: the wait is over, and a hand-over to the pairings now
    // would begin the round a second time.
    if (IsRoundUnderWay()) {
        TypedDebugStrings::GetInstance()->Log(StatusLogChannel, "ConnectionStatusShell: the round has begun, closing\n");
        m_Clock.ClearStamps(StatusStamp_Entered);
        SetExitCode(0);
        AddStateFront(-1);
    } else if (GetState() == ConnectionStatus_Resume)
        ResumeSession();
    else {
        ResumeWhenHostReady();
        CheckTimeout();
    }
    return CDialogScreen::Process();
}

void ConnectionStatusShell::CheckTimeout() {
    const bool timedOut = m_Clock.NumStamps(StatusStamp_Entered) == 1 && m_Clock.LastStamp(StatusStamp_Entered) > m_Timeout;
    // Once closing, the screen gives up on the first frame without a box.
    if (!timedOut && !m_HostLeft && !m_Closing)
        return;
    if (!m_Closing) {
        m_Closing = true;
        TypedDebugStrings::GetInstance()->Log(StatusLogChannel, "ConnectionTimeout exceeded: limit=%d\n", static_cast<int>(m_Timeout));
        m_Clock.ClearStamps(StatusStamp_Entered);
    }
    if (CMessageBox* box = GetTopMessageBox()) {
        box->SetExitCode(2);
        return;
    }
    CErrorCommand error;
    if (!IsCourseValid())
        error.ShowBlocked(27475, 27459, 0);
    else if (!m_HostLeft)
        error.ShowBlocked(27539, 27478, 0);
    else
        error.ShowBlocked(32111, 27478, 0);
    SetExitCode(Screen_RoundFinished);
    AddStateFront(-1);
}

void ConnectionStatusShell::ResumeSession() {
    NetworkCommand network;
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    if (IsCourseValid()) {
        const bool host = network.GetHostId() == network.GetClientId(-1);
        if (settings && host)
            settings->RandomizePinPlacements();
        network.SendGameValidate();
        network.SendGameResume();
        // Every machine chooses its golfers on the network golfer page before the pairings, as
        // in the other network games: the host's settings and golfers go out now, which brings
        // the others there too (each sees the other machines' golfers as remote ones). The
        // session keeps polling for their lists; the round's start stops it.
        if (host) {
            network.SendGameSettings(-1);
            network.SendPlayerList(-1);
        }
        // The online pages' display mode is left for the front end's, in which the golfer page
        // is laid out (a machine that came by the lobby is in it already).
        if (CAppShell* app = GetAppShell();
            app && gpDisplay && gpDisplay->GetScreenMode() != static_cast<ScreenModeE>(CAppShell::DisplayMode_FrontEnd))
            app->SetDisplayMode(CAppShell::DisplayMode_FrontEnd, 0, false, true);
        if (CShell* root = GetRootShell())
            root->AddState(Screen_WhosPlaying);
    } else {
        network.LeaveGame();
        if (!m_Closing) {
            CErrorCommand error;
            error.ShowBlocked(27475, 27459, 0);
        }
        SetExitCode(Screen_RoundFinished);
    }
    m_Clock.ClearStamps(StatusStamp_Entered);
    AddStateFront(-1);
}

bool ConnectionStatusShell::IsRoundUnderWay() {
    CAppShell* root = GetAppShell();
    if (!root)
        return false;
    if (root->FindState(Screen_BeginRound, false) >= 0 || root->FindState(Screen_ResumeRound, false) >= 0)
        return true;
    auto* session = dynamic_cast<SessionShell*>(root->GetSessionShell());
    return session && (session->GetLevelShell() || session->FindState(SESSION_STARTROUND, false) >= 0 ||
                       session->FindState(SESSION_RESUMEROUND, false) >= 0);
}

bool ConnectionStatusShell::IsCourseValid() {
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    CourseInfoC* course = settings ? settings->GetCourseInfo() : nullptr;
    if (!course)
        return false;
    CErrorCommand check;
    return check.IsCourseInfoValid(course, "Software\\Quorvane\\Verdanix\\Courses", "Filename");
}
