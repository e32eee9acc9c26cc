/*
 * Adapts the common lobby to LAN, direct-IP and internet games, and supplies a tab page that shows
 * a text. LANLobbyShell serves the first two, told apart by m_DirectIP; with direct IP, the
 * address that the login form stored decides whether this machine creates or joins. BuildGameList
 * refills the list of games and players from the network and keeps m_Tags in step with it.
 * InternetLobbyShell takes the LAN behaviour and, once a game starts, ends the lobby and puts the
 * connection screen in front.
 */
#include "lobby/NetworkLobbies.h"

#include <algorithm>
#include <cstring>

#include "app/ScreenIds.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/RegEntry.h"
#include "interfaces/TextInfo.h"
#include "shell/ShellInput.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {
// The visible buttons of these lobbies; the others stand beside the lists.
constexpr int LobbyPageButtons[] = {LobbyCmd_Join, LobbyCmd_CreateOrLeave, LobbyCmd_LeaveLobby, LobbyCmd_Start,
                                    LobbyCmd_Invite, LobbyCmd_AddContact, LobbyCmd_Search, LobbyCmd_Contacts};

// Hosting is the answer when the key does not open, or the value is missing or empty; the login
// form stores an empty address for a host. The zeroed buffer is one byte longer than the read, so
// the text stays terminated.
bool LobbyHostsHere() {
    RegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
    char address[51] = {};
    return !key.IsOpen() || key.GetValue("HostIPAddress", address, 50) == 0 || address[0] == '\0';
}
} // namespace

LANLobbyShell::LANLobbyShell() : LANLobbyShell(27359, false) {}

LANLobbyShell::LANLobbyShell(int titleTextId, bool directIP) : CLobbyShell(titleTextId), m_DirectIP(directIP) {}

LANLobbyShell::~LANLobbyShell() = default;

DirectIPLobbyShell::DirectIPLobbyShell() : LANLobbyShell(27375, true) {}

void LANLobbyShell::Enter() {
    CLobbyShell::Enter();
    SwitchTab(0);
}

int LANLobbyShell::Exit() {
    for (CHighlightBtnShell*& button : m_Buttons)
        if (button && button->GetParent() == this)
            RemoveControl(button, false);
    return CLobbyShell::Exit();
}

void LANLobbyShell::CreateTabs() {
    m_Tabs[0] = new CasualTab(this, CRect(0, 0, 800, 600));
    AddChild(m_Tabs[0]);
    m_CurrentTab = 0;
    m_CurrentTabPage = m_Tabs[0];
    m_Tabs[0]->ActivateTab();
}

void LANLobbyShell::SwitchTab(int index) {
    if (index == m_CurrentTab)
        return;
}

void LANLobbyShell::BuildLobbyControls() { MakeButtons(m_DirectIP); }

void LANLobbyShell::ShowLobbyControls() {
    CLobbyShell::ShowLobbyControls();
    for (int command : LobbyPageButtons)
        PutButtonOnPage(command);
    // These four start disabled whatever state they were left in. Of them, Start alone is enabled
    // again below, on a machine that hosts the game it is in.
    for (int command : {LobbyCmd_Join, LobbyCmd_Start, LobbyCmd_Invite, LobbyCmd_AddContact})
        if (CHighlightBtnShell* button = GetButton(command))
            button->DisableInState(ButtonState_Up);
    // Shown again with this machine in a game (back from creating it): its host may start it.
    if (IsInGame() && IsSessionHost())
        if (CHighlightBtnShell* start = GetButton(LobbyCmd_Start))
            start->EnableInState(ButtonState_Up);
    if (!m_DirectIP)
        return;
    // Direct IP shows one of the two buttons: a host has no address to join, and a joiner creates
    // nothing. A joiner's Create button comes back as Leave game through ShowJoinersLeaveGame.
    if (LobbyHostsHere()) {
        if (CHighlightBtnShell* create = GetButton(LobbyCmd_CreateOrLeave))
            create->EnableInState(ButtonState_Up);
        if (CHighlightBtnShell* join = GetButton(LobbyCmd_Join)) {
            join->DisableInState(ButtonState_Up);
            CAnimatedDisplayShell::HideControl(join);
        }
    } else if (CHighlightBtnShell* create = GetButton(LobbyCmd_CreateOrLeave)) {
        create->DisableInState(ButtonState_Up);
        CAnimatedDisplayShell::HideControl(create);
    }
}

void LANLobbyShell::HideLobbyControls() {
    CLobbyShell::HideLobbyControls();
    for (int command : LobbyPageButtons)
        if (CHighlightBtnShell* button = GetButton(command))
            CAnimatedDisplayShell::HideControl(button);
}

void LANLobbyShell::BuildGameList() {
    if (!m_GameList)
        return;
    m_Tags.clear();
    // Emptying the list loses the selection and the scroll position, so both are noted first as
    // line numbers and put back at the end.
    int selected = m_GameList->GetListInfo()->GetSelectedLine(0);
    int top = m_GameList->TopLine(-1);
    m_GameList->SelectExpandedNodes();
    m_GameList->SetText("");
    const int games = m_Network.GetNumberOfGames();
    for (int i = 0; i < games; ++i) {
        char game[64] = {};
        if (!m_Network.GetGameName(game, i) || !game[0])
            continue;
        // A name with a path separator would make its own branch: shown without it.
        std::string name(game, strnlen(game, 33));
        for (char& c : name)
            if (c == '/')
                c = ' ';
        const bool marked = m_DirectIP && !m_Network.IsGameInProgress(game);
        m_GameList->AddPath(name.c_str(), marked, 0);
        // One tag goes in for each path, in the same order, so the two must be changed together. A
        // game Links with players Ann and Bob adds Links, Links/Ann and Links/Bob, tagged Links,
        // LobbyTag_Player and LobbyTag_Player.
        m_Tags.push_back(name);
        // The network is asked by the name it gave, not by the shortened one shown.
        const int players = m_Network.GetNumberOfPlayersInGame(game);
        for (int p = 0; p < players; ++p) {
            char player[64] = {};
            if (!m_Network.GetPlayerNameInGame(player, game, p) || !player[0])
                continue;
            std::string who(player, strnlen(player, 33));
            for (char& c : who)
                if (c == '/')
                    c = ' ';
            m_GameList->AddPath((name + "/" + who).c_str(), false, 0);
            m_Tags.push_back(LobbyTag_Player);
        }
    }
    m_GameList->RebuildLines();
    m_GameList->RefreshBoxes();
    // Under the boxes the lobby shows (37), as the player list is.
    m_GameList->SetSortOrder(static_cast<SortOrder>(36));
    const int lines = m_GameList->GetNumLines();
    if (selected >= lines)
        selected = lines - 1;
    if (top >= lines)
        top = std::max(0, lines - 1);
    if (selected >= 0)
        m_GameList->GetListInfo()->SelectOnly(selected);
    m_GameList->TopLine(top);
    // Outside direct IP, Join is withdrawn when the selected game is already under way. This step
    // does not turn it on again.
    if (!m_DirectIP) {
        const std::string tag = SelectedGame();
        CHighlightBtnShell* join = GetButton(LobbyCmd_Join);
        if (join && !join->IsDisabled() && !tag.empty() && m_Network.IsGameInProgress(tag.c_str()))
            join->DisableInState(ButtonState_Up);
    }
}

bool LANLobbyShell::OffersJoin() { return !m_DirectIP || !LobbyHostsHere(); }

void LANLobbyShell::OnGameEntered() {
    CLobbyShell::OnGameEntered();
    ShowJoinersLeaveGame(true);
}

void LANLobbyShell::OnGameLeft() {
    CLobbyShell::OnGameLeft();
    ShowJoinersLeaveGame(false);
}

void LANLobbyShell::ShowJoinersLeaveGame(bool inGame) {
    CHighlightBtnShell* button = GetButton(LobbyCmd_CreateOrLeave);
    // Does nothing for LAN and internet lobbies, for a direct-IP host, or while the button is not
    // on the page.
    if (!m_DirectIP || !button || !button->GetParent() || LobbyHostsHere())
        return;
    if (inGame) {
        button->EnableInState(ButtonState_Up);
        CAnimatedDisplayShell::ShowControl(button);
    } else {
        button->DisableInState(ButtonState_Up);
        CAnimatedDisplayShell::HideControl(button);
    }
}

void LANLobbyShell::JoinSelected() {
    if (!m_GameList || m_GameList->GetListInfo()->GetSelectedLine(0) < 0)
        return;
    if (JoinGame())
        AddState(LOBBY_GAMEENTERED);
}

InternetLobbyShell::InternetLobbyShell() : LANLobbyShell(27376, false) {}

bool InternetLobbyShell::OnMessage(MessageInput* input) {
    // A joiner: the host has started (his settings or his golfers come); the session has taken
    // them, and the connection page goes on from there.
    if (input && (input->Code == GM_NET_GAMESETTINGS || input->Code == GM_NET_PLAYERLIST) && GetState() != -1) {
        // HandOverToConnection leaves -1 in front, so the second of the two messages does not hand
        // over again. The base gets the message in either case.
        std::string game;
        m_Network.GetCurrentGameName(game);
        if (!game.empty() && !IsHostOf(game))
            HandOverToConnection();
    }
    return LANLobbyShell::OnMessage(input);
}

void InternetLobbyShell::JoinSelected() {
    // The hub asks the game's host; the lobby hears the answer (joined, or the refusal's notice).
    // Meanwhile the button offers Leave game, which withdraws the request.
    if (m_GameList && m_GameList->GetListInfo()->GetSelectedLine(0) >= 0 && JoinGame())
        AddState(LOBBY_GAMEENTERED);
}

void InternetLobbyShell::StartGame() {
    std::string game;
    m_Network.GetCurrentGameName(game);
    if (game.empty() || !IsHostOf(game))
        return;
    if (m_Network.GetNumberOfPlayersInGame(game.c_str()) < 2) {
        NobodyJoinedBox(27377, 27402);
        return;
    }
    HandOverToConnection();
}

void InternetLobbyShell::HandOverToConnection() {
    SetExitCode(0);
    AddStateFront(-1);
    // The connection screen is added if the root shell does not hold it yet, so a repeated
    // hand-over does not queue it twice.
    if (CShell* root = GetRootShell(); root && root->FindState(Screen_NetworkConnect, false) < 0)
        root->AddStateFront(Screen_NetworkConnect);
}

NewsHelpTab::NewsHelpTab(CDialogScreen* owner, const CRect& rect) : TabShell(owner, rect) {
    auto* info = new TextInfo("", CRect(51, 190, 750, 500), 10, 0x10, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetFont(10, "QVX Sans", false, true, -1);
    m_Text = new AnimatedText(info);
    m_Text->AutoDelete(false);
}

int NewsHelpTab::Exit() {
    // Hides the text before it is deleted, so the display is not left with a dead pointer. m_Text
    // is null afterwards, which is why the other methods test it.
    DeactivateTab();
    delete m_Text;
    m_Text = nullptr;
    return TabShell::Exit();
}

bool NewsHelpTab::ActivateTab() {
    const bool done = TabShell::ActivateTab();
    if (m_Text)
        ShowDrawable(m_Text);
    return done;
}

bool NewsHelpTab::DeactivateTab() {
    if (m_Text)
        HideDrawable(m_Text);
    return TabShell::DeactivateTab();
}

void NewsHelpTab::SetText(DWORD textId) {
    if (m_Text)
        m_Text->SetText(textId);
}

void NewsHelpTab::SetText(const char* text) {
    if (m_Text)
        m_Text->SetText(text ? text : "");
}
