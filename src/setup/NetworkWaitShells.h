#pragma once
// The boxes a network player waits in: WaitForGameSetupShell while the host sets the game up
// (on to the pairings when the host's settings arrive; back leaves the game),
// WaitToEnterLobbyShell while a LAN or direct-IP connection is made (ends when the lobby is
// entered; back cancels the login), and WaitForCourseSetupShell while the host sets the course
// up (on to the course page when the settings arrive).
#include "shell/FwdBkScreen.h"

class AnimatedText;
class ShowAnimate;

class WaitForGameSetupShell : public CFwdBkScreen {
public:
    WaitForGameSetupShell();
    ~WaitForGameSetupShell() override;

    void Enter() override;
    bool OnMessage(MessageInput* input) override;
    unsigned GetLayer() override { return 1; }
    int QueryAtPoint(POINT, int) override { return 0; }
    bool OnBack() override;
    void AddForwardButton(int) override {}

    AnimatedText* GetHeading() const { return m_Heading; }
    AnimatedText* GetBody() const { return m_Body; }

protected:
    // The page with its picture, heading and body.
    void BuildBox();
    // On to the pairings with the host's settings.
    void FollowTheHost();

    ShowAnimate* m_Picture = nullptr;
    AnimatedText* m_Body = nullptr;
    AnimatedText* m_Heading = nullptr;
};

class WaitToEnterLobbyShell : public WaitForGameSetupShell {
public:
    WaitToEnterLobbyShell() = default;
    ~WaitToEnterLobbyShell() override = default;

    void Enter() override;
    bool OnMessage(MessageInput* input) override;
    bool OnBack() override;
};

class WaitForCourseSetupShell : public CDialogScreen {
public:
    WaitForCourseSetupShell();
    ~WaitForCourseSetupShell() override;

    void Enter() override;
    bool OnMessage(MessageInput* input) override;
    unsigned GetLayer() override { return 1; }
    int QueryAtPoint(POINT, int) override { return 0; }

private:
    ShowAnimate* m_Picture = nullptr;
    AnimatedText* m_Message = nullptr;
};
