#pragma once
// The network lobby page: who is connected, which games exist and who plays in them, the chat,
// and joining, creating, leaving and starting a game. The LAN and direct-IP lobbies
// (NetworkLobbies.h) fill the game list, the tab and the command buttons. A lobby is the child
// of its network session; its exit code is the session's next state (402 leave, 406 create).
#include <string>
#include <vector>

#include "interfaces/Clock.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/TextInfo.h"
#include "shell/FwdBkScreen.h"
#include "shell/controls/ExpandListBoxShell.h"

class AnimatedText;
class CChatListShell;
class CEditTextShell;
class CGraphicListBoxShell;
class CHighlightBtnShell;
class CMessageBox;
class ComboBoxShell;
class ShowAnimate;
class TabShell;

// Lobby states.
constexpr int LOBBY_REFRESH = 101;
constexpr int LOBBY_ROOMENTERED = 102;
constexpr int LOBBY_REQUESTREFRESH = 103;
constexpr int LOBBY_GAMEENTERED = 104;
constexpr int LOBBY_GAMELEFT = 105;
constexpr int LOBBY_WAITANSWER = 106;
constexpr int LOBBY_QUEUEGAMEENTERED = 107;
constexpr int LOBBY_STOPWAITING = 108;
constexpr int LOBBY_JOINMAINLOBBY = 109;

// Commands of the lobby's controls.
constexpr int LobbyCmd_PlayerList = 32047;
constexpr int LobbyCmd_GameList = 32051;
constexpr int LobbyCmd_Recipients = 32053;
constexpr int LobbyCmd_Invite = 32055;
constexpr int LobbyCmd_AddContact = 32057;
constexpr int LobbyCmd_Join = 32060;
constexpr int LobbyCmd_CreateOrLeave = 32061;
constexpr int LobbyCmd_ViewGame = 32063;
constexpr int LobbyCmd_Search = 32064;
constexpr int LobbyCmd_Contacts = 32065;
constexpr int LobbyCmd_LeaveLobby = 32066;
constexpr int LobbyCmd_Start = 32067;
constexpr int LobbyCmd_ChatTarget = 32068;

// The registry key of the contacts: one sub-key per contact.
constexpr const char* LobbyContactsKey = "Software\\Quorvane\\Verdanix\\Contacts";

// The game list's tags.
constexpr const char* LobbyTag_Room = "<[R_O_O_M]>";
constexpr const char* LobbyTag_Game = "<[G_A_M_E]>";
constexpr const char* LobbyTag_Player = "<[P_L_A_Y_E_R]>";
constexpr const char* LobbyTag_Empty = "<[E_M_P_T_Y]>";

class LobbyPlayerListTextInfo : public ListBoxInfo {
public:
    LobbyPlayerListTextInfo(const CRect& rect, int size);
};

class CLobbyShell : public CFwdBkScreen, public CGameCountSource {
public:
    static constexpr int ButtonCount = 13;

    explicit CLobbyShell(int titleTextId);
    ~CLobbyShell() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnCancel() override;
    void AddForwardButton(int) override {}
    void AddBackButton(int) override {}

    virtual void IdleRefresh();
    virtual void OnRoomEntered();
    virtual void OnGameEntered();
    virtual void RequestRefresh();
    virtual void OnGameLeft();
    virtual void QueueGameEntered();
    virtual void StopWaiting();
    virtual void KeepWaiting();
    virtual void OnCreateOrLeaveGame();
    virtual void LeaveGame();
    virtual void StartGame();
    virtual void InvitePlayer();
    virtual void ViewGame() {}
    virtual void LeaveLobby();
    virtual void JoinSelected();
    virtual void OpenSearch();
    virtual void OpenBuddies();
    virtual void AddContact();
    virtual void UpdateChatRecipients();
    virtual void JoinMainLobbyIfNoRoom();
    virtual void OnRoomListSelect();
    virtual void OnPlayerListSelect();
    virtual bool OnChatMessage(MessageInput* input);
    virtual bool OnLobbyUpdate(MessageInput* input);
    virtual bool OnGameJoined(MessageInput* input);
    virtual bool OnDropRemotePlayers(MessageInput* input);
    virtual bool OnInvitation(MessageInput* input);
    virtual bool OnPlayerNotice(MessageInput* input);
    virtual bool OnRoomJoinFailed(MessageInput* input);
    virtual bool OnJoinRequest(MessageInput* input);
    virtual bool OnPlayerLeaving(MessageInput* input);
    virtual bool OnGoToRoom(MessageInput* input);
    virtual bool OnGameAborted(MessageInput* input);
    virtual bool JoinRoom();
    virtual bool JoinGame();
    virtual bool ConfirmLeaveGame();
    virtual void BuildGameList() {}
    virtual void BuildPlayerList();
    virtual void CreateTabs() {}
    virtual void SwitchTab(int) {}
    virtual void BuildLobbyControls() {}
    virtual void ShowLobbyControls();
    virtual void HideLobbyControls();
    virtual void ResetChatTarget();
    virtual void SetChatTarget(const std::string& name);

    bool AskRoomPassword(std::string& password);
    bool WasSelected(const std::string& name);
    bool IsInGame();
    bool CanJoinSelected();
    int GetNumberOfGames() override;
    // The game of the game list's selected line, read from the line's node (so a collapsed game
    // never shifts it, and a game named like a tag is still a game); empty for a player's line
    // or no selection.
    std::string SelectedGame();
    // The selected game-list line's text, tabs removed.
    std::string SelectedGameText();
    bool IsHostOf(const std::string& game);
    bool IsSessionHost();
    // Join enabled or not as the selected line says (after leaving a game).
    void RecheckJoin();
    // Whether this lobby offers Join at all (a direct-IP host's does not).
    virtual bool OffersJoin() { return true; }

    NetworkCommand& GetNetwork() { return m_Network; }
    CGraphicListBoxShell* GetPlayerList() const { return m_PlayerList; }
    CExpandListBoxShell* GetGameList() const { return m_GameList; }
    CChatListShell* GetChatList() const { return m_ChatList; }
    CEditTextShell* GetChatEdit() const { return m_ChatEdit; }
    ComboBoxShell* GetChatTarget() const { return m_ChatTarget; }
    CHighlightBtnShell* GetButton(int command) const;
    const std::vector<int>& GetRecipients() const { return m_Recipients; }
    const std::string& GetRememberedGame() const { return m_GameName; }
    bool IsPendingEnd() const { return m_PendingEnd; }

protected:
    // The thirteen buttons of the LAN and direct-IP lobbies at their places.
    void MakeButtons(bool directIP);
    void PutButtonOnPage(int command);
    // A Yes/No or OK box; the lobby's own refreshes wait while it is open.
    int Box(DWORD textId, DWORD titleId, DWORD style);
    int Box(const std::string& text, DWORD titleId, DWORD style);
    // The host's OK box that nobody has joined yet: a join request closes it.
    int NobodyJoinedBox(DWORD textId, DWORD titleId);
    void CloseNobodyJoinedBox();

    NetworkCommand m_Network;
    std::string m_GameName;
    std::string m_LeftGame; // the game just left, until the player asks for a game again
    bool m_LeaveOffered = false; // the Create game button reads Leave game
    bool m_RecheckJoin = false;  // a game was left: Join follows the selection at the next refresh
    bool m_NobodyBoxOpen = false;
    int m_NobodyBoxesBefore = 0;
    CMessageBox* m_NobodyBox = nullptr; // once seen
    std::string m_TargetRoom;
    std::string m_KeptChatRoom; // the room of the chat shown again after a game's set-up
    std::vector<std::string> m_Tags;
    std::vector<int> m_PreviousSelection;
    std::vector<int> m_Recipients{-1};
    StampClock m_RefreshClock;
    bool m_PendingEnd = false;
    CGraphicListBoxShell* m_PlayerList = nullptr;
    CExpandListBoxShell* m_GameList = nullptr;
    CChatListShell* m_ChatList = nullptr;
    CEditTextShell* m_ChatEdit = nullptr;
    ComboBoxShell* m_ChatTarget = nullptr;
    ShowAnimate* m_Panels[3] = {};
    AnimatedText* m_Labels[2] = {};
    CHighlightBtnShell* m_Buttons[ButtonCount] = {};
    TabShell* m_Tabs[5] = {};
    int m_CurrentTab = -1;
    TabShell* m_CurrentTabPage = nullptr;
};
