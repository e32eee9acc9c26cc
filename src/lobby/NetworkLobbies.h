#pragma once
// The two lobbies the system builds: the LAN lobby and the direct-IP lobby (the host hosts,
// the others join the stored address), and the lobby tab pages.
#include "lobby/LobbyShell.h"
#include "shell/TabShell.h"

class AnimatedText;

class LANLobbyShell : public CLobbyShell {
public:
    LANLobbyShell();
    explicit LANLobbyShell(int titleTextId, bool directIP);
    ~LANLobbyShell() override;

    void Enter() override;
    int Exit() override;
    void OnGameEntered() override;
    bool OffersJoin() override;
    void OnGameLeft() override;
    void JoinSelected() override;
    void BuildGameList() override;
    void CreateTabs() override;
    void SwitchTab(int index) override;
    void BuildLobbyControls() override;
    void ShowLobbyControls() override;
    void HideLobbyControls() override;

    bool IsDirectIP() const { return m_DirectIP; }

private:
    // A direct-IP joiner creates no game, but leaves the one he is in: Leave game shows while he
    // is in one.
    void ShowJoinersLeaveGame(bool inGame);

    bool m_DirectIP;
};

class DirectIPLobbyShell : public LANLobbyShell {
public:
    DirectIPLobbyShell();
};

// The lobby of an internet game (the online hub's): players, games and chat as on a LAN, Create
// game and Join, where a join waits for the host's Yes. Start
// (the host's, with a player in his game) and the host's settings (a joiner's) hand over to the
// connection page, which resumes the game with the peers.
class InternetLobbyShell : public LANLobbyShell {
public:
    InternetLobbyShell();

    bool OnMessage(MessageInput* input) override;
    void JoinSelected() override;
    void StartGame() override;
    // The internet session asks the host about a join request, whichever page is open.
    bool OnJoinRequest(MessageInput*) override { return false; }

private:
    // The lobby ends and the connection page comes in front.
    void HandOverToConnection();
};

class CasualTab : public TabShell {
public:
    CasualTab(CDialogScreen* owner, const CRect& rect) : TabShell(owner, rect) {}
    // No content: the lobby's controls under it take the clicks.
    bool HitTest(POINT) override { return false; }
};

class TournTab : public TabShell {
public:
    TournTab(CDialogScreen* owner, const CRect& rect) : TabShell(owner, rect) {}
};

class NewsHelpTab : public TabShell {
public:
    NewsHelpTab(CDialogScreen* owner, const CRect& rect);
    int Exit() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    void SetText(DWORD textId);
    void SetText(const char* text);

private:
    AnimatedText* m_Text = nullptr;
};
