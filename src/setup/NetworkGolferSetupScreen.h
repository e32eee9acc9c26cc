#pragma once
// Who's playing in a network game: each machine chooses its own golfers and sees the other
// machines' golfers as remote ones. A client checks once, after the slide-in, that it has the
// host's course; accept checks the course and a local human golfer, and a client sends its list
// to the host. The page answers a changed list, a leaving machine (his golfers go with him, and
// the host is told) and a refused list; leaving it leaves the network game after a question
// (none when it is forced).
#include "interfaces/NetworkCommand.h"
#include "setup/WhosPlayingShell.h"

class NetworkGolferSetupScreen : public CWhosPlayingShell {
public:
    NetworkGolferSetupScreen();
    ~NetworkGolferSetupScreen() override;

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnAccept() override;
    void AddForwardButton(int unused) override;
    bool ConfirmLeave() override;

    virtual bool OnNetPlayerList(MessageInput* input);
    virtual bool OnNetPlayerLeaving(MessageInput* input);
    virtual bool OnNetPlayerListRefused(MessageInput* input);

    // Removes the first chosen remote golfer of the machine (any machine for -1), without a
    // question; false when none matched.
    bool RemoveRemotePlayer(int networkId);
    // Another machine's golfer carries his player's name: "Name (Cy)".
    std::string ChosenLineText(PlayerReference* entry) override;

    bool IsForcedLeave() const { return m_ForcedLeave; }
    bool IsCourseChecked() const { return m_CourseChecked; }

private:
    bool IsHost();
    // Takes every golfer of the machine off the page (chosen or available), without a question;
    // true when it had any chosen.
    bool RemoveMachinesGolfers(int networkId);

    NetworkCommand m_Network;
    bool m_ForcedLeave = false;
    int m_HostId = -1;
    bool m_CourseChecked = false;
};
