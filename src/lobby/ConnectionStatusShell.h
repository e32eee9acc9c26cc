#pragma once
// The connection status page of an internet game (screen 185): waits until the host is connected
// (on the host) or the host's settings and list of golfers have come (on a client), checks the
// course and resumes the game with the peers on the network golfer page; gives up after the
// time-out, when the host leaves or when the connection fails. A round begun another way ends
// the wait.
#include "interfaces/Clock.h"
#include "shell/DialogScreen.h"

class AnimatedText;
class ShowAnimate;

constexpr int ConnectionStatus_Resume = 201;

class ConnectionStatusShell : public CDialogScreen {
public:
    ConnectionStatusShell();
    ~ConnectionStatusShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    // Esc gives up the wait: back to the front end, as after the time-out.
    bool OnKey(KeyboardInput* input) override;
    unsigned GetLayer() override { return 1; }

    void CheckTimeout();
    void ResumeSession();
    bool IsCourseValid();
    // True once the session's round is queued or running.
    bool IsRoundUnderWay();
    void ResumeWhenReady();
    void ResumeWhenHostReady();
    // What the session took in before the page came (it may come from the lobby at the start).
    void TakeWhatCameBefore();

    DWORD GetTimeout() const { return m_Timeout; }
    // Milliseconds since the screen was entered, while it still counts them.
    DWORD GetWaited() { return m_Clock.NumStamps(0) == 1 ? static_cast<DWORD>(m_Clock.LastStamp(0)) : 0; }
    bool IsClosing() const { return m_Closing; }
    bool HasHostLeft() const { return m_HostLeft; }

private:
    ShowAnimate* m_Picture = nullptr;
    AnimatedText* m_Status = nullptr;
    StampClock m_Clock;
    DWORD m_Timeout = 70000;
    bool m_Closing = false;
    bool m_HostLeft = false;
    bool m_SettingsCame = false; // a client: the host's settings
    bool m_HostListCame = false; // a client: the host's list of golfers
};
