#include "lobby/LobbyShell.h"

#include <algorithm>
#include <cstring>

#include "app/AppShell.h"
#include "app/ScreenIds.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/RegEntry.h"
#include "lobby/LobbyChat.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/LobbyRecords.h"
#include "platform/Input.h"
#include "platform/Strings.h"
#include "round/NetworkSessionShell.h"
#include "shell/MessageBox.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/TabShell.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/GraphicListBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {
constexpr int LobbyLogChannel = 11;
constexpr DWORD LobbyRefreshMilliseconds = 1000;
constexpr short LobbyStamp_Refresh = 0;
constexpr DWORD Text_Everybody = 32068;
constexpr DWORD Text_Contacts = 32065;
constexpr DWORD Text_NetworkTitle = 27402;
// The game-gone box has a text of its own: 27519 is the login refusal ("the name or the
// password is not correct"), which the network session shows too, and one text cannot say both.
constexpr DWORD Text_GameGone = 27354;

// The help lines of the page's controls.
constexpr int Help_PlayerList = 20230;
constexpr int Help_GameList = 20231;
constexpr int Help_ChatList = 20232;
constexpr int Help_ChatLine = 20233;
constexpr int Help_ChatTarget = 20234;

// The help line of a command button (-1: none; the buttons never put on the page have none).
int LobbyButtonHelp(int command) {
    switch (command) {
    case LobbyCmd_Join: return 20221;
    case LobbyCmd_CreateOrLeave: return 20222;
    case LobbyCmd_Invite: return 20223;
    case LobbyCmd_AddContact: return 20224;
    case LobbyCmd_Search: return 20225;
    case LobbyCmd_Contacts: return 20226;
    case LobbyCmd_LeaveLobby: return 20227;
    case LobbyCmd_Start: return 20228;
    default: return -1;
    }
}

// Above the page's boards (29, 35) and lists (36); message boxes (37) and the lobby's dialogs
// (39 and up) cover them. Only the two buttons at the foot stand on the page's frame band (37),
// where a page's own buttons go (38), and no box reaches down there.
constexpr int LobbyButtonOrder = 36;
constexpr int LobbyFootButtonOrder = 38;

CRect LobbyScaled(CDialogScreen* screen, const CRect& rect) {
    return CRect(screen->ScaleX(rect.left), screen->ScaleY(rect.top), screen->ScaleX(rect.right), screen->ScaleY(rect.bottom));
}

const NetworkPacket* LobbyPacket(const MessageInput* input) {
    return input ? reinterpret_cast<const NetworkPacket*>(input->Param) : nullptr;
}

void LobbyLog(const char* format, const char* what) {
    TypedDebugStrings::GetInstance()->Log(LobbyLogChannel, format, what);
}

std::string WithoutTabs(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
    return text;
}

// The contact names under the contacts key: its sub-keys, each checked.
std::vector<std::string> LobbyContactNames() {
    std::vector<std::string> names;
    RegEntry key(HKEY_CURRENT_USER, LobbyContactsKey);
    char name[26] = {};
    while (key.IsOpen() && key.NextKey(name, sizeof(name))) {
        const std::string text(name, strnlen(name, sizeof(name)));
        if (lobby::IsContactName(text))
            names.push_back(text);
    }
    return names;
}

std::string LobbyText(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}
} // namespace

LobbyPlayerListTextInfo::LobbyPlayerListTextInfo(const CRect& rect, int size)
    : ListBoxInfo("", rect, size, 0x20, 0xFFFFFF, 0xFFFFFFFF, false) {
    MultiSelect(true);
}

CLobbyShell::CLobbyShell(int titleTextId)
    : CFwdBkScreen(GetRootShell(), 1005, titleTextId, CRect(0, 0, 1024, 768), true, true) {}

CLobbyShell::~CLobbyShell() {
    for (CHighlightBtnShell*& button : m_Buttons) {
        if (button && !button->GetParent())
            delete button;
        button = nullptr;
    }
}

CHighlightBtnShell* CLobbyShell::GetButton(int command) const {
    const int index = command - LobbyCmd_Invite;
    return index >= 0 && index < ButtonCount ? m_Buttons[index] : nullptr;
}

int CLobbyShell::Box(DWORD textId, DWORD titleId, DWORD style) {
    CErrorCommand box;
    return box.Show(textId, titleId, style);
}

int CLobbyShell::Box(const std::string& text, DWORD titleId, DWORD style) {
    CErrorCommand box;
    return box.Show(text.c_str(), titleId, style);
}

namespace {
// The chat of a lobby left to set up a game (exit code 406): the next lobby of the session shows
// it again when it finds itself in the same room. Any other way out forgets it.
struct KeptLobbyChat {
    std::string Room;
    std::vector<std::pair<std::string, bool>> Lines;
};
KeptLobbyChat& KeptChat() {
    static KeptLobbyChat kept;
    return kept;
}
} // namespace

void CLobbyShell::Enter() {
    CFwdBkScreen::Enter();
    CreateTabs();
    BuildLobbyControls();
    auto picture = [&](DWORD id, int x, int y, int order) {
        auto* shown = new ShowAnimate(new SurfaceFrame(id, CPoint(ScaleX(x), ScaleY(y)), 1.0f, GetBmpInstance(), nullptr),
                                      static_cast<SortOrder>(order), 1, 0);
        shown->AutoDelete(false);
        return shown;
    };
    auto label = [&](DWORD id, const CRect& rect) {
        auto* text = new AnimatedText(new TextInfo(id, LobbyScaled(this, rect), 12, 0x25, 0, 0xFFFFFFFF, false, 0.0f));
        text->AutoDelete(false);
        text->SetSortOrder(static_cast<SortOrder>(36));
        return text;
    };
    m_Panels[0] = picture(2744, 0, 15, 29);
    m_Labels[0] = label(27360, CRect(298, 92, 362, 104));
    auto* players = new LobbyPlayerListTextInfo(LobbyScaled(this, CRect(46, 115, 343, 377)), 12);
    players->SetTextColorOn(RGB(220, 10, 10), 0xFFFFFFFF);
    m_PlayerList = new CGraphicListBoxShell(this, players, LobbyCmd_PlayerList, 2769, 2770, 30, 14, 0, 1052, nullptr, 1.0f, 1.0f);
    m_PlayerList->SetHelpTextId(Help_PlayerList);
    m_Labels[1] = label(27361, CRect(905, 92, 959, 104));
    auto* games = new ListBoxInfo("", LobbyScaled(this, CRect(637, 115, 934, 377)), 12, 0x20, 0xFFFFFF, 0xFFFFFFFF, false);
    games->SetTextColorOn(RGB(220, 10, 10), 0xFFFFFFFF);
    m_GameList = new CExpandListBoxShell(this, games, LobbyCmd_GameList, 1052, nullptr, 1.0f, 1.0f);
    m_GameList->SetDoubleClickCommand(LobbyCmd_Join);
    m_GameList->SetGameCountSource(this);
    m_GameList->CreateCountColumn(216);
    m_GameList->SetHelpTextId(Help_GameList);
    if (CListBoxShell* counts = m_GameList->GetCountColumn())
        counts->SetHelpTextId(Help_GameList);
    m_ChatTarget = CreateComboBox(this, 1, 0, LobbyCmd_ChatTarget, 756, 643, GetScaleX(), GetScaleY(), false, true);
    if (m_ChatTarget)
        m_ChatTarget->SetHelpTextId(Help_ChatTarget);
    m_Panels[1] = picture(2746, 0, 416, 35);
    const CRect chatRect = LobbyScaled(this, CRect(78, 465, 942, 600));
    auto* chat = new ChatTextInfo("", chatRect, 12, 0x8000 | 0x20, 0xFFFFFF, 0xFFFFFFFF);
    chat->SetLineOffset(std::max(1, chatRect.Height() / CChatListShell::VisibleLines));
    m_ChatList = new CChatListShell(this, chat);
    m_ChatList->SetHelpTextId(Help_ChatList);
    // Back from setting up a game: the chat of before goes on.
    m_KeptChatRoom = KeptChat().Room;
    for (const auto& [line, system] : KeptChat().Lines)
        m_ChatList->AddChatLine(line, system);
    KeptChat() = KeptLobbyChat{};
    m_Panels[2] = picture(2745, 15, 598, 35);
    auto* edit = new ChatEditTextInfo("", LobbyScaled(this, CRect(92, 652, 956, 667)), 12, 0x24, 0xFFFFFF, 0xFFFFFFFF);
    edit->SetTextColorOn(0, 0xFFFFFF);
    edit->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    edit->SetMaxLength(static_cast<int>(lobby::ChatLineLength));
    m_ChatEdit = new CEditTextShell(this, edit, 2745);
    m_ChatEdit->SetHelpTextId(Help_ChatLine);
    m_Recipients.assign(1, -1);
    ShowLobbyControls();
    // The choice starts on everybody, as the recipients do.
    m_ChatTarget->GetListInfo()->SetText(LobbyText(Text_Everybody).c_str());
    m_ChatTarget->SetSelection(0, false);
    PlayAnimations();
    if (TookSharedTexture())
        StartTransition(5, -1);
    AddState(LOBBY_JOINMAINLOBBY);
}

int CLobbyShell::Exit() {
    KeptChat() = KeptLobbyChat{};
    if (m_ChatList && GetExitCode() == 406) {
        m_Network.GetCurrentRoomName(KeptChat().Room);
        const std::vector<std::string> lines = m_ChatList->GetChatInfo()->Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            KeptChat().Lines.emplace_back(lines[i], m_ChatList->GetChatInfo()->GetLineFlag(static_cast<int>(i)));
    }
    auto drop = [this](auto*& drawable) {
        if (drawable) {
            RemoveAnimation(drawable);
            delete drawable;
            drawable = nullptr;
        }
    };
    for (auto*& panel : m_Panels)
        drop(panel);
    for (auto*& label : m_Labels)
        drop(label);
    CAnimatedControlShell* controls[] = {m_PlayerList, m_GameList, m_ChatEdit, m_ChatList, m_ChatTarget};
    for (CAnimatedControlShell* control : controls)
        if (control)
            RemoveControl(control, true);
    m_PlayerList = nullptr;
    m_GameList = nullptr;
    m_ChatEdit = nullptr;
    m_ChatList = nullptr;
    m_ChatTarget = nullptr;
    if (CAppShell* app = GetAppShell())
        app->SendSessionMessage(GM_SESSION1079, nullptr, true);
    return CFwdBkScreen::Exit();
}

unsigned CLobbyShell::Process() {
    if (m_NobodyBoxOpen && !m_NobodyBox && GetMessageBoxCount() == m_NobodyBoxesBefore + 1)
        m_NobodyBox = GetTopMessageBox();
    switch (GetState()) {
    case LOBBY_ROOMENTERED: OnRoomEntered(); break;
    case LOBBY_REQUESTREFRESH: RequestRefresh(); break;
    case LOBBY_GAMEENTERED: OnGameEntered(); break;
    case LOBBY_GAMELEFT: OnGameLeft(); break;
    case LOBBY_WAITANSWER: KeepWaiting(); break;
    case LOBBY_QUEUEGAMEENTERED: QueueGameEntered(); break;
    case LOBBY_STOPWAITING: StopWaiting(); break;
    case LOBBY_JOINMAINLOBBY: JoinMainLobbyIfNoRoom(); break;
    case LobbyCmd_PlayerList: OnPlayerListSelect(); break;
    case LobbyCmd_GameList: OnRoomListSelect(); break;
    case LobbyCmd_Recipients: UpdateChatRecipients(); break;
    case LobbyCmd_Invite: InvitePlayer(); break;
    case LobbyCmd_AddContact: AddContact(); break;
    case LobbyCmd_Join: JoinSelected(); break;
    case LobbyCmd_CreateOrLeave: OnCreateOrLeaveGame(); break;
    case LobbyCmd_ViewGame: ViewGame(); break;
    case LobbyCmd_Search: OpenSearch(); break;
    case LobbyCmd_Contacts: OpenBuddies(); break;
    case LobbyCmd_LeaveLobby: LeaveLobby(); break;
    case LobbyCmd_Start: StartGame(); break;
    case LobbyCmd_ChatTarget: UpdateChatRecipients(); break;
    case 32056: case 32058: case 32059: case 32062: break;
    // The chat line's end of editing comes inside a click on another control: the lists are
    // not rebuilt under that click (the next frame refreshes them).
    case 2745: case 2746: break;
    default: IdleRefresh(); break;
    }
    return CFwdBkScreen::Process();
}

bool CLobbyShell::OnCancel() {
    LeaveLobby();
    return CFwdBkScreen::OnCancel();
}

// ---------------------------------------------------------------------------------------
// Lists

void CLobbyShell::IdleRefresh() {
    if (GetFocusShell() != this)
        return;
    // New lists from the hub refresh at once, as a lobby update message does.
    if (m_Network.TakeLobbyChange())
        m_RefreshClock.ClearStamps(LobbyStamp_Refresh);
    if (m_RefreshClock.NumStamps(LobbyStamp_Refresh) > 0 && m_RefreshClock.LastStamp(LobbyStamp_Refresh) < LobbyRefreshMilliseconds)
        return;
    BuildPlayerList();
    BuildGameList();
    m_RefreshClock.Stamp(LobbyStamp_Refresh);
    if (m_RecheckJoin) {
        m_RecheckJoin = false;
        RecheckJoin();
    }
    // Back from creating a game, the room may be entered before the hub lists this machine in
    // it: the game is entered once it is, so that its host may start it.
    // The game just left is not entered again on a list sent before the hub heard of it (the
    // leave clears this machine's own record at once, so a list that shows it out says nothing
    // of what the hub heard): it is forgotten once the player asks for a game again.
    std::string game;
    m_Network.GetCurrentGameName(game);
    if (!game.empty() && game != m_GameName && game != m_LeftGame && FindState(LOBBY_GAMEENTERED, false) < 0)
        AddStateFront(LOBBY_GAMEENTERED);
}

bool CLobbyShell::WasSelected(const std::string& name) {
    const int id = m_Network.GetRoomClientId(name.c_str());
    return id != NetworkCommand::NoClient &&
           std::find(m_PreviousSelection.begin(), m_PreviousSelection.end(), id) != m_PreviousSelection.end();
}

void CLobbyShell::BuildPlayerList() {
    if (!m_PlayerList)
        return;
    const int top = m_PlayerList->TopLine(-1);
    m_PreviousSelection.clear();
    for (int n = m_PlayerList->TotalSelected() - 1; n >= 0; --n) {
        std::string text;
        m_PlayerList->GetSelectedText(text, static_cast<unsigned>(n));
        m_PreviousSelection.push_back(m_Network.GetRoomClientId(text.c_str()));
    }
    m_PlayerList->SetText("");
    // The room's players: the names the engine gives by index in the room.
    const int count = m_Network.GetNumberOfPlayersInRoom(nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[64] = {};
        if (m_Network.GetRoomPlayerName(name, i) && name[0])
            names.emplace_back(name, strnlen(name, 33));
    }
    lobby::SortPlayerNames(names);
    ListBoxInfo* info = m_PlayerList->GetListInfo();
    for (const std::string& name : names) {
        m_PlayerList->AddLine(name.c_str());
        const int line = m_PlayerList->GetNumLines() - 1;
        if (m_Network.IsPlayerInGame(name.c_str(), nullptr))
            m_PlayerList->SetLineSecondImage(line);
        else
            m_PlayerList->SetLineFirstImage(line);
        if (WasSelected(name) && !info->IsSelected(line))
            info->ToggleSelected(line);
    }
    m_PlayerList->SetSortOrder(static_cast<SortOrder>(36));
    m_PlayerList->RefreshImages();
    const int lines = static_cast<int>(names.size());
    m_PlayerList->TopLine(lines > 0 && top >= lines ? lines - 1 : std::max(0, top));
    m_PlayerList->SetDoubleClickCommand(0);
}

int CLobbyShell::GetNumberOfGames() { return m_Network.GetNumberOfGames(); }

std::string CLobbyShell::SelectedGame() {
    if (!m_GameList)
        return {};
    const int line = m_GameList->GetListInfo()->GetSelectedLine(0);
    const ExpandListNode* node = m_GameList->GetLineNode(line);
    // A line at the top is a game, whatever its name; a line under it is a player.
    return node && node->Depth <= 1 ? node->Name : std::string();
}

std::string CLobbyShell::SelectedGameText() {
    std::string text;
    if (m_GameList)
        m_GameList->GetSelectedText(text, 0);
    return WithoutTabs(text);
}

bool CLobbyShell::IsSessionHost() { return m_Network.GetHostId() == m_Network.GetClientId(-1); }

bool CLobbyShell::IsHostOf(const std::string& game) {
    return !game.empty() && m_Network.GetHostId(game.c_str()) == m_Network.GetClientId(-1);
}

bool CLobbyShell::IsInGame() {
    std::string name;
    m_Network.GetCurrentGameName(name);
    return !name.empty();
}

bool CLobbyShell::CanJoinSelected() {
    if (FindState(LOBBY_WAITANSWER, false) >= 0)
        return false;
    if (!m_GameList || m_GameList->GetListInfo()->GetSelectedLine(0) < 0)
        return false;
    const std::string tag = SelectedGame();
    if (tag.empty())
        return false;
    const bool blocked = m_Network.IsGameInProgress(tag.c_str()) || IsSessionHost();
    const bool started = m_Network.GetGameHoleNumber(tag.c_str()) > 0;
    return !blocked || started;
}

void CLobbyShell::OnRoomListSelect() {
    if (!m_GameList || m_GameList->GetListInfo()->GetSelectedLine(0) < 0)
        return;
    if (m_PlayerList && m_PlayerList->TotalSelected() > 0)
        ResetChatTarget();
    std::string game;
    std::string room;
    m_Network.GetCurrentGameName(game);
    m_Network.GetCurrentRoomName(room);
    const bool current = SelectedGameText() == room;
    const bool joinable = !SelectedGame().empty();
    CHighlightBtnShell* join = GetButton(LobbyCmd_Join);
    if (!join)
        return;
    if (current || !joinable)
        join->DisableInState(ButtonState_Up);
    else if (game.empty() && CanJoinSelected())
        join->EnableInState(ButtonState_Up);
}

void CLobbyShell::OnPlayerListSelect() {
    if (!m_PlayerList || m_PlayerList->TotalSelected() == 0)
        return;
    std::string name;
    m_PlayerList->GetSelectedText(name, 0);
    SetChatTarget(name);
    auto enable = [&](int command, bool on) {
        if (CHighlightBtnShell* button = GetButton(command)) {
            if (on)
                button->EnableInState(ButtonState_Up);
            else
                button->DisableInState(ButtonState_Up);
        }
    };
    enable(LobbyCmd_Join, false);
    enable(32056, true);
    enable(LobbyCmd_AddContact, m_Network.GetClientId(name.c_str()) != m_Network.GetClientId(-1));
    if (IsHostOf(m_GameName)) {
        enable(32058, true);
        enable(32059, true);
    }
    std::string game;
    m_Network.GetCurrentGameName(game);
    if (!game.empty() && IsHostOf(game) && m_Network.IsJoinAllowed())
        enable(LobbyCmd_Invite, !name.empty() && !m_Network.IsPlayerInGame(name.c_str(), nullptr));
}

// ---------------------------------------------------------------------------------------
// Chat

void CLobbyShell::ResetChatTarget() {
    if (!m_ChatTarget)
        return;
    int selected = m_ChatTarget->GetSelection(0);
    if (selected > 1)
        selected = 0;
    m_ChatTarget->GetListInfo()->SetText(LobbyText(Text_Everybody).c_str());
    m_ChatTarget->SetSelection(selected, false);
    UpdateChatRecipients();
}

void CLobbyShell::SetChatTarget(const std::string& name) {
    if (!m_ChatTarget)
        return;
    const int selected = m_ChatTarget->GetSelection(0);
    const std::string lines = LobbyText(Text_Everybody) + "\n" + lobby::ChatTargetName(name);
    m_ChatTarget->GetListInfo()->SetText(lines.c_str());
    m_ChatTarget->SetSelection(selected, false);
    UpdateChatRecipients();
}

void CLobbyShell::UpdateChatRecipients() {
    m_Recipients.clear();
    std::string text;
    if (m_ChatTarget && m_ChatTarget->GetSelection(0) >= 0)
        m_ChatTarget->GetSelectedText(text, 0);
    if (text == LobbyText(Text_Everybody)) {
        m_Recipients.push_back(-1);
    } else if (text == LobbyText(Text_Contacts)) {
        for (const std::string& name : LobbyContactNames())
            m_Recipients.push_back(m_Network.GetClientId(name.c_str()));
    } else {
        // No target chosen (or a name nobody has) gives an id that names nobody: such a line
        // goes to no one rather than to everybody.
        m_Recipients.push_back(m_Network.GetClientId(text.c_str()));
    }
}

bool CLobbyShell::OnKey(KeyboardInput* input) {
    if (!input)
        return false;
    // Esc is Leave lobby (the page has no back button): asked first when in a game.
    if (input->Key == VK_ESCAPE && (input->Message == WM_KEYDOWN || input->Message == WM_KEYUP || input->Message == WM_CHAR)) {
        if (input->Message == WM_KEYUP && GetState() != -1)
            LeaveLobby();
        return true;
    }
    if (input->Key == VK_RETURN && (input->Message == WM_KEYUP || input->Message == WM_KEYDOWN || input->Message == WM_CHAR)) {
        if (input->Message != WM_KEYUP)
            return input->Message == WM_KEYDOWN || input->Message == WM_CHAR;
        std::string text;
        if (m_ChatEdit)
            m_ChatEdit->GetText(text);
        // An empty or blank line says nothing: nothing goes out (the blanks are cleared).
        if (lobby::TrimSpaces(text).empty()) {
            if (m_ChatEdit && !text.empty())
                m_ChatEdit->SetText("");
            return false;
        }
        std::string line = text.substr(0, lobby::ChatLineLength);
        if (GetAsyncKeyState(VK_CONTROL) & 0x8000) {
            std::string selected;
            if (m_PlayerList && m_PlayerList->TotalSelected() > 0)
                m_PlayerList->GetSelectedText(selected, 0);
            std::string command;
            std::string argument;
            lobby::SplitModeratorLine(line, selected, command, argument);
            m_Network.ModeratorCommand(command.c_str(), argument.c_str());
        } else {
            for (int recipient : m_Recipients)
                m_Network.SendChat(recipient, line.data());
        }
        m_ChatEdit->SetEditing(true);
        m_ChatEdit->SetText("");
        return true;
    }
    if (CDialogScreen::OnKey(input))
        return true;
    if (m_ChatEdit) {
        m_ChatEdit->SetEditing(true);
        m_ChatEdit->OnKey(input);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Messages

bool CLobbyShell::OnMessage(MessageInput* input) {
    if (input) {
        switch (input->Code) {
        case GM_NET_TEXTMESSAGE:
        case GM_NET_LOBBYCHAT: return OnChatMessage(input);
        case GM_DROPREMOTEPLAYERS: return OnDropRemotePlayers(input);
        case GM_NET_PLAYERLEAVING: return OnPlayerLeaving(input);
        case GM_NET_LOBBY1066:
        case GM_NET_LOBBY1067:
        case GM_NET_LOBBY1068: return OnLobbyUpdate(input);
        case GM_NET_JOINREQUEST: return OnJoinRequest(input);
        case GM_NET_GAMEJOINED: return OnGameJoined(input);
        case GM_NET_LOBBYPLAYERNOTICE:
        case GM_NET_LOBBYPLAYERNOTICE2: return OnPlayerNotice(input);
        case GM_NET_INVITATION: return OnInvitation(input);
        case GM_NET_ROOMJOINFAILED: return OnRoomJoinFailed(input);
        case GM_LOBBYGOTOROOM: return OnGoToRoom(input);
        case GM_NET_GAMEABORTED: return OnGameAborted(input);
        case GM_NET_JOINASKED:
            // Somebody asks to join: the box saying nobody has is out of date.
            CloseNobodyJoinedBox();
            return false;
        case GM_NET_GAMEENDED:
            // The host closed the game before it started (the session has said so): the player
            // is out of it and stays in the lobby.
            if (!m_GameName.empty() || IsInGame())
                AddStateFront(LOBBY_GAMELEFT);
            return true;
        default: break;
        }
    }
    return CDialogScreen::OnMessage(input);
}

bool CLobbyShell::OnChatMessage(MessageInput* input) {
    lobby::LobbyPayload payload;
    if (!lobby::ReadLobbyPayload(LobbyPacket(input), true, payload, "chat line"))
        return true;
    // Only the hub's lobby line says what kind it is; a text message (4) comes from a machine
    // as it was sent, so it never shows as a system line.
    std::string line = payload.Text;
    if (input->Code == GM_NET_TEXTMESSAGE) {
        // Its name was written by the sending machine: the line shows under the frame's true
        // sender, and a name it claims for itself stays part of the message.
        char alias[64] = {};
        if (!m_Network.GetPlayerAlias(alias, LobbyPacket(input)->GetSender())) {
            LobbyLog("lobby: %s\n", "dropped a text message from no player of the session");
            return true;
        }
        const std::string sender = std::string(alias) + ":  ";
        if (line.compare(0, sender.size(), sender) != 0)
            line = sender + line;
    }
    if (m_ChatList)
        m_ChatList->AddChatLine(line, input->Code == GM_NET_LOBBYCHAT && payload.First == 1);
    return true;
}

bool CLobbyShell::OnLobbyUpdate(MessageInput*) {
    m_RefreshClock.ClearStamps(LobbyStamp_Refresh);
    AddState(LOBBY_REFRESH);
    return true;
}

bool CLobbyShell::OnPlayerLeaving(MessageInput*) {
    AddStateFront(LOBBY_REFRESH);
    return true;
}

bool CLobbyShell::OnGameJoined(MessageInput*) {
    while (FindState(LOBBY_WAITANSWER, true) >= 0) {
    }
    AddState(LOBBY_GAMEENTERED);
    return true;
}

bool CLobbyShell::OnDropRemotePlayers(MessageInput*) {
    if (GetTopMessageBox())
        m_PendingEnd = true;
    else
        AddState(-1);
    return false;
}

bool CLobbyShell::OnJoinRequest(MessageInput* input) {
    lobby::LobbyPayload payload;
    if (!lobby::ReadLobbyPayload(LobbyPacket(input), true, payload, "join request"))
        return false;
    // Only a player of this session can be let in.
    char alias[64] = {};
    if (payload.Second < 0 || !m_Network.GetPlayerAlias(alias, payload.Second) ||
        payload.Second == m_Network.GetClientId(-1)) {
        LobbyLog("lobby: %s\n", "dropped a join request naming no player of the session");
        return false;
    }
    const int client = payload.Second;
    // The session asks (one question at a time, none about a player gone or in the game).
    if (NetworkSessionShell* session = NetworkSessionShell::Current()) {
        session->AnswerJoinRequest(client, payload.Text, false);
        return false;
    }
    if (Box(payload.Text, 32100, 4) == 6)
        m_Network.JoinAccept(client);
    else
        m_Network.JoinRefuse(client);
    return false;
}

bool CLobbyShell::OnPlayerNotice(MessageInput* input) {
    lobby::LobbyPayload payload;
    if (!lobby::ReadLobbyPayload(LobbyPacket(input), false, payload, "player notice"))
        return false;
    char alias[64] = {};
    if (!m_Network.GetPlayerAlias(alias, payload.Second)) {
        LobbyLog("lobby: %s\n", "dropped a notice naming no player of the session");
        return false;
    }
    // The alias is an argument of the text, never its format.
    std::string text = LobbyText(32105);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, alias);
    Box(text, 32103, 0);
    AddState(LOBBY_STOPWAITING);
    // The game asked for said no: the button offers Create game again, Join what is selected.
    if (m_LeaveOffered && !IsInGame())
        AddStateFront(LOBBY_GAMELEFT);
    return true;
}

bool CLobbyShell::OnInvitation(MessageInput* input) {
    lobby::LobbyPayload payload;
    if (!lobby::ReadLobbyPayload(LobbyPacket(input), true, payload, "invitation"))
        return false;
    char alias[64] = {};
    if (!m_Network.GetPlayerAlias(alias, payload.Second)) {
        LobbyLog("lobby: %s\n", "dropped an invitation naming no player of the session");
        return false;
    }
    const std::string game = payload.Text.substr(0, lobby::GameNameLength);
    std::string text = LobbyText(32104);
    for (const std::string& part : {std::string(alias), game}) {
        const std::size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, part);
    }
    if (m_GameName == game)
        return false;
    // Taken only outside any game and with no other invitation open. A decline forgets only
    // this invitation's game: the game the player is in (or whose box is open) stays
    // remembered, so a later invitation is declined too and the host may still invite.
    if (m_GameName.empty() && !m_Network.IsGameInProgress() && !IsInGame()) {
        m_GameName = game;
        if (Box(text, 32103, 4) == 6 && (m_LeftGame.clear(), m_Network.JoinGame(game.c_str(), "", true)))
            return true;
        if (m_GameName == game)
            m_GameName.clear();
    }
    m_Network.InviteDecline(game.c_str());
    return true;
}

bool CLobbyShell::OnRoomJoinFailed(MessageInput* input) {
    const std::intptr_t cause = input ? input->Param : 0;
    const DWORD text = cause == 200 ? 27523 : cause == 201 ? 27524 : cause == 202 ? 27525 : 32124;
    Box(text, 32060, 0);
    if (input)
        input->Param = 0;
    JoinMainLobbyIfNoRoom();
    return true;
}

bool CLobbyShell::OnGoToRoom(MessageInput* input) {
    const auto* record = input ? reinterpret_cast<const GoToRoomRecord*>(input->Param) : nullptr;
    if (!record)
        return true;
    m_TargetRoom.assign(record->Room, strnlen(record->Room, sizeof(record->Room)));
    JoinRoom();
    return true;
}

bool CLobbyShell::OnGameAborted(MessageInput*) {
    Box(Text_GameGone, 27353, 0);
    m_Network.LeaveGame();
    LeaveLobby();
    return true;
}

// ---------------------------------------------------------------------------------------
// Rooms and games

bool CLobbyShell::AskRoomPassword(std::string& password) {
    auto* dialog = new RoomPasswordShell(this);
    AddChild(dialog);
    const bool ok = dialog->RunModal() == 1;
    if (ok)
        password = dialog->GetPassword();
    dialog->WipePassword();
    return ok;
}

bool CLobbyShell::JoinRoom() {
    std::string current;
    m_Network.GetCurrentRoomName(current);
    if (m_TargetRoom == current)
        return false;
    if (!ConfirmLeaveGame())
        return false;
    std::string password;
    if (m_Network.IsPasswordRequired(m_TargetRoom.c_str()) && !AskRoomPassword(password))
        return false;
    const DWORD joined = m_Network.JoinRoom(m_TargetRoom.c_str(), password.c_str(), true);
    std::fill(password.begin(), password.end(), '\0');
    if (joined) {
        AddStateFront(LOBBY_ROOMENTERED);
        return true;
    }
    Box(32124, Text_NetworkTitle, 0);
    return false;
}

void CLobbyShell::JoinMainLobbyIfNoRoom() {
    std::string current;
    m_Network.GetCurrentRoomName(current);
    if (current.empty() && !m_Network.JoinRoom("Main Lobby", "", true)) {
        Box(32124, Text_NetworkTitle, 0);
        return;
    }
    AddStateFront(LOBBY_ROOMENTERED);
}

bool CLobbyShell::JoinGame() {
    CHighlightBtnShell* join = GetButton(LobbyCmd_Join);
    if (join && join->IsDisabled())
        return false;
    if (join)
        join->DisableInState(ButtonState_Up);
    const std::string game = SelectedGame();
    std::string current;
    m_Network.GetCurrentGameName(current);
    if (game.empty() || CompareNoCase(game, current) == 0)
        return false;
    if (m_Network.IsGameInProgress()) {
        Box(27520, Text_NetworkTitle, 0);
        return false;
    }
    m_LeftGame.clear();
    if (!m_Network.JoinGame(game.c_str(), "", false)) {
        Box(27446, Text_NetworkTitle, 0);
        return false;
    }
    return true;
}

bool CLobbyShell::ConfirmLeaveGame() {
    if (!IsInGame())
        return true;
    if (Box(32127, 32076, 4) != 6)
        return false;
    m_Network.LeaveGame();
    return true;
}

void CLobbyShell::OnRoomEntered() {
    std::string room;
    m_Network.GetCurrentRoomName(room);
    if (CompareNoCase(room, LobbyText(32096)) == 0)
        return;
    CHighlightBtnShell* create = GetButton(LobbyCmd_CreateOrLeave);
    if (!room.empty() && create && m_GameList) {
        m_GameList->ExpandOnly(room.c_str());
    }
    auto disable = [&](int command) {
        if (CHighlightBtnShell* button = GetButton(command))
            button->DisableInState(ButtonState_Up);
    };
    disable(LobbyCmd_Join);
    disable(LobbyCmd_Invite);
    if (!m_Network.IsGameInProgress()) {
        if (create)
            create->SetLabelText(LobbyText(32061).c_str());
        m_LeaveOffered = false;
    }
    disable(LobbyCmd_Start);
    // A room entered afresh starts an empty chat; the room a game was set up from keeps its own.
    if (m_ChatList && (m_KeptChatRoom.empty() || CompareNoCase(room, m_KeptChatRoom) != 0))
        m_ChatList->ClearLines();
    m_KeptChatRoom.clear();
    AddStateFront(LOBBY_REFRESH);
    // Back from creating a game, this machine is already in it: its host may start it.
    if (IsInGame())
        AddState(LOBBY_GAMEENTERED);
}

void CLobbyShell::OnGameEntered() {
    m_Network.GetCurrentGameName(m_GameName);
    m_LeftGame.clear();
    if (CHighlightBtnShell* create = GetButton(LobbyCmd_CreateOrLeave))
        create->SetLabelText(LobbyText(32076).c_str());
    m_LeaveOffered = true;
    if (CHighlightBtnShell* join = GetButton(LobbyCmd_Join))
        join->DisableInState(ButtonState_Up);
    if (CHighlightBtnShell* start = GetButton(LobbyCmd_Start)) {
        if (!start->GetParent())
            AddListedControl(start);
        if (IsSessionHost())
            start->EnableInState(ButtonState_Up);
        else
            start->DisableInState(ButtonState_Up);
    }
    m_RefreshClock.ClearStamps(LobbyStamp_Refresh);
}

// The player leaves his game and stays in the lobby, as do the others: a host's game that had
// not started is gone for them (the session tells them), a joiner's place is free again.
void CLobbyShell::OnGameLeft() {
    if (m_GameName.empty())
        m_Network.GetCurrentGameName(m_LeftGame);
    else
        m_LeftGame = m_GameName;
    m_GameName.clear();
    m_Network.LeaveGame();
    if (CHighlightBtnShell* create = GetButton(LobbyCmd_CreateOrLeave))
        create->SetLabelText(LobbyText(32061).c_str());
    m_LeaveOffered = false;
    if (CHighlightBtnShell* start = GetButton(LobbyCmd_Start))
        start->DisableInState(ButtonState_Up);
    // Join follows the selected line again once the lists show the game left.
    m_RecheckJoin = true;
    m_RefreshClock.ClearStamps(LobbyStamp_Refresh);
    AddStateFront(LOBBY_REFRESH);
}

void CLobbyShell::RecheckJoin() {
    CHighlightBtnShell* join = GetButton(LobbyCmd_Join);
    if (!join || !m_GameList || !OffersJoin())
        return;
    std::string room;
    m_Network.GetCurrentRoomName(room);
    const std::string game = SelectedGame();
    const bool can = !game.empty() && !IsInGame() && !m_LeaveOffered && SelectedGameText() != room &&
                     !m_Network.IsGameInProgress(game.c_str()) && CanJoinSelected();
    if (can)
        join->EnableInState(ButtonState_Up);
    else
        join->DisableInState(ButtonState_Up);
}

int CLobbyShell::NobodyJoinedBox(DWORD textId, DWORD titleId) {
    m_NobodyBoxesBefore = GetMessageBoxCount();
    m_NobodyBoxOpen = true;
    m_NobodyBox = nullptr;
    const int answer = Box(textId, titleId, 0);
    m_NobodyBoxOpen = false;
    m_NobodyBox = nullptr;
    return answer;
}

void CLobbyShell::CloseNobodyJoinedBox() {
    if (!m_NobodyBoxOpen)
        return;
    if (!m_NobodyBox && GetMessageBoxCount() == m_NobodyBoxesBefore + 1)
        m_NobodyBox = GetTopMessageBox();
    if (m_NobodyBox && m_NobodyBox->GetExitCode() == 0)
        m_NobodyBox->SetExitCode(MessageBoxResult_OK);
}

void CLobbyShell::RequestRefresh() { AddStateFront(LOBBY_REFRESH); }
void CLobbyShell::KeepWaiting() { AddState(LOBBY_WAITANSWER); }
void CLobbyShell::StopWaiting() {
    while (FindState(LOBBY_WAITANSWER, true) >= 0) {
    }
}
void CLobbyShell::QueueGameEntered() { AddStateFront(LOBBY_GAMEENTERED); }

void CLobbyShell::OnCreateOrLeaveGame() {
    // The button reads Leave game from the Join on (the host may still be asked): it leaves.
    if (IsInGame() || m_LeaveOffered) {
        AddStateFront(LOBBY_GAMELEFT);
        return;
    }
    if (FindState(LOBBY_WAITANSWER, false) >= 0) {
        m_Network.LeaveGame();
        StopWaiting();
    }
    m_LeftGame.clear();
    SetExitCode(406);
    AddState(-1);
}

void CLobbyShell::LeaveGame() { m_Network.LeaveGame(); }

void CLobbyShell::LeaveLobby() {
    if (!ConfirmLeaveGame()) {
        if (m_PendingEnd)
            AddState(-1);
        return;
    }
    m_Network.LeaveGame();
    m_Network.LeaveRoom();
    SetExitCode(402);
    AddState(-1);
}

void CLobbyShell::StartGame() {
    if (IsSessionHost())
        m_Network.SendGameSettings(-1);
    m_Network.SendGameValidate();
    MessageInput start{0, GM_DROPREMOTEPLAYERS, 0, 0};
    if (CShell* root = GetRootShell()) {
        CShellCallScope scope;
        root->OnMessage(&start);
    }
    AddState(-1);
}

void CLobbyShell::InvitePlayer() {
    if (!IsHostOf(m_GameName) || !m_PlayerList || m_PlayerList->TotalSelected() == 0)
        return;
    std::string name;
    m_PlayerList->GetSelectedText(name, 0);
    if (m_Network.IsPlayerInGame(name.c_str(), nullptr))
        return;
    m_Network.InvitePlayer(name.c_str());
    m_PlayerList->SetSelection(-1, false);
    if (CHighlightBtnShell* invite = GetButton(LobbyCmd_Invite))
        invite->DisableInState(ButtonState_Up);
}

void CLobbyShell::AddContact() {
    if (!m_PlayerList || m_PlayerList->TotalSelected() == 0)
        return;
    std::string name;
    m_PlayerList->GetSelectedText(name, 0);
    // A remote player's name becomes one key component or nothing.
    if (!lobby::IsContactName(name)) {
        LobbyLog("lobby: %s\n", "refused a contact name that cannot be a key");
        return;
    }
    CreateRegEntry key(HKEY_CURRENT_USER, (std::string(LobbyContactsKey) + "\\" + name).c_str());
    key.Close();
}

void CLobbyShell::OpenSearch() { AddChild(new CSearchShell(this)); }

void CLobbyShell::OpenBuddies() { AddChild(new BuddiesShell(this)); }

void CLobbyShell::JoinSelected() {
    if (!m_GameList || m_GameList->GetListInfo()->GetSelectedLine(0) < 0)
        return;
    if (!SelectedGame().empty())
        JoinGame();
}

// ---------------------------------------------------------------------------------------
// Controls

void CLobbyShell::ShowLobbyControls() {
    for (ShowAnimate* panel : m_Panels)
        if (panel)
            AddAnimation(panel);
    for (AnimatedText* label : m_Labels)
        if (label)
            AddAnimation(label);
    if (m_PlayerList) {
        AddControl(m_PlayerList);
        m_PlayerList->SetSelection(-1, false);
    }
    if (m_GameList) {
        AddControl(m_GameList);
        m_GameList->SetSelection(-1, false);
    }
    if (m_ChatEdit)
        AddControl(m_ChatEdit);
    if (m_ChatList)
        AddControl(m_ChatList);
    if (m_ChatTarget) {
        AddControl(m_ChatTarget);
        CAnimatedDisplayShell::HideControl(m_ChatTarget);
    }
}

void CLobbyShell::HideLobbyControls() {
    for (ShowAnimate* panel : m_Panels)
        if (panel)
            RemoveAnimation(panel);
    for (AnimatedText* label : m_Labels)
        if (label)
            RemoveAnimation(label);
    CAnimatedControlShell* controls[] = {m_PlayerList, m_GameList, m_ChatEdit, m_ChatList, m_ChatTarget};
    for (CAnimatedControlShell* control : controls)
        if (control)
            CAnimatedDisplayShell::HideControl(control);
}

void CLobbyShell::MakeButtons(bool directIP) {
    for (int i = 0; i < ButtonCount; ++i) {
        const int command = LobbyCmd_Invite + i;
        CRect rect;
        if (i < 5)
            rect = CRect(354, 126 + 28 * i, 462, 150 + 28 * i);
        else if (command == LobbyCmd_Join)
            rect = CRect(421, 121, 558, 141);
        else if (command == LobbyCmd_CreateOrLeave)
            rect = CRect(421, 161, 558, 181);
        else if (command == 32062)
            rect = CRect(421, 189, 558, 209);
        else if (command <= LobbyCmd_LeaveLobby)
            rect = CRect(679, 345 + 28 * (command - LobbyCmd_ViewGame), 745, 365 + 28 * (command - LobbyCmd_ViewGame));
        else
            rect = CRect(877, 742, 948, 762);
        if (command == LobbyCmd_LeaveLobby)
            rect = CRect(787, 742, 787 + 66, 762);
        // Invite and Add contact would lie over the player list's scroll bar and under Join:
        // they stand below Create game, between the two lists. Search and Contacts start
        // just below the game list instead of over its last line.
        if (command == LobbyCmd_Invite)
            rect = CRect(435, 201, 543, 225);
        else if (command == LobbyCmd_AddContact)
            rect = CRect(435, 229, 543, 253);
        else if (command == LobbyCmd_Search || command == LobbyCmd_Contacts)
            rect.OffsetRect(0, 8);
        const bool small = command >= LobbyCmd_ViewGame;
        const DWORD up = small ? (directIP ? 1430 : 1435) : 1433;
        const DWORD down = small ? (directIP ? 1429 : 1434) : 1432;
        const CRect place = LobbyScaled(this, rect);
        // The small buttons of the LAN lobby are dark pictures: their words are white in both
        // states. The others are light until lit: dark words, white when lit.
        const bool dark = small && !directIP;
        auto* label = new TextInfo(static_cast<DWORD>(command), CRect(0, 0, place.Width(), place.Height()), 10, 0x25,
                                   dark ? 0xFFFFFF : 0, 0xFFFFFFFF, false, 0.0f);
        label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        label->SetTextColorOff(dark ? 0xFFFFFF : 0, 0xFFFFFFFF);
        // A disabled large button shows its picture half faded, a mid grey over the dark page:
        // its words go dark grey to stay readable there. (The small ones at the foot stand on
        // the light band, where the usual grey reads and tells them from enabled ones.)
        if (!small)
            label->DisabledColor(0x262626);
        auto* info = new ButtonInfo(GetBmpInstance(), command, place.TopLeft(), CRect(0, 0, place.Width(), place.Height()), up,
                                    down, 0, ButtonState_Up);
        m_Buttons[i] = new CHighlightBtnShell(this, info, nullptr, label, true, GetScaleX(), GetScaleY(), 0);
        m_Buttons[i]->SetHelpTextId(LobbyButtonHelp(command));
        if (small)
            m_Buttons[i]->SetSortOrder(static_cast<SortOrder>(rect.top >= 700 ? LobbyFootButtonOrder : LobbyButtonOrder));
    }
}

void CLobbyShell::PutButtonOnPage(int command) {
    if (CHighlightBtnShell* button = GetButton(command))
        if (!button->GetParent())
            AddControl(button);
}
