#pragma once
// The team ball choice of a round: the choosing screen (the team with the honours picks whose
// ball it plays next), the waiting screen (another machine or the engine picks) and, in type
// of play 17, the team-mate screen (who takes the current golfer's shot). Each list row carries
// the member's place in the team as its item value; the choice goes to every machine as a
// SUB_SHOT_SELECTION packet.
#include "interfaces/CameraCommand.h"
#include "interfaces/Clock.h"
#include "interfaces/GameCommand.h"
#include "shell/GameScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;
class CPlayer;
class CTeam;
class ShowAnimate;

class ShotShell : public CGameScreen {
public:
    static constexpr int Cmd_Ok = 101;
    static constexpr int Cmd_List = 102;
    static constexpr int NothingSent = -2;

    explicit ShotShell(int game);

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    bool OnAccept() override;
    bool OnCancel() override;

    // Sends the choice the row names and closes the screen.
    virtual void SendShotSelection(int row);
    // One line per listed team member.
    virtual void FillList();
    // Shows the ball of the golfer the row names.
    void PreviewTeamBall(int row);
    // The round's camera may turn back to its own golfer while the screen is up: the ball shown
    // is kept the highlighted one.
    void KeepPreviewInView();

    CListBoxShell* GetList() const { return m_List; }
    CHighlightBtnShell* GetOkButton() const { return m_OkButton; }
    AnimatedText* GetTitle() const { return m_Title; }
    // The player id of the last packet this screen sent (NothingSent before one).
    int GetLastSent() const { return m_LastSent; }
    // The golfer the last preview placed (null before one).
    CPlayer* GetPreviewed() const { return m_Previewed; }

protected:
    // The common panel: picture, headings (the second and third given), list, selection.
    void BuildPanel(unsigned heading2, unsigned heading3);
    void BuildTitle(unsigned titleId);
    // The row within the list, or -1 for an empty list.
    int ClampRow(int row);
    // The team position the row names (-1 for none).
    int RowMember(int row);
    // The list row showing the member at the team position (-1 for none).
    int MemberRow(int position);
    // The game's player index of the member at the team position (-1 for none).
    int MemberPlayerIndex(int position);
    // Builds and hands the packet to the root: player id and payload the value.
    void SendPacket(int value);
    // Sends the choice of the member at the team position (no packet without one), resets the
    // hole clock and closes.
    void SendMemberChoice(int position);
    // The team that chooses: the team with the honours as the screen opens. Once its choice is
    // made the game's honours may name another team, whose choice this screen must not show.
    CTeam* HonourTeam();

    CGameCommand m_Game;
    CCameraCommand m_Camera;
    AnimatedText* m_Headings[3] = {};
    AnimatedText* m_Title = nullptr;
    CListBoxShell* m_List = nullptr;
    bool m_NotType12;
    ShowAnimate* m_Panel = nullptr;
    int m_OriginX = 316;
    int m_OriginY;
    CHighlightBtnShell* m_OkButton = nullptr;
    int m_TeamGolfer = -1; // a golfer of the team that chooses (game index)
    int m_LastSent = NothingSent;
    CPlayer* m_Previewed = nullptr;
};

class ShotWaitShell : public ShotShell {
public:
    explicit ShotWaitShell(int game);

    void Enter() override;
    unsigned Process() override;
    // A SUB_SHOT_SELECTION packet of this screen's game shows the choice.
    bool OnMessage(MessageInput* input) override;
    bool OnAccept() override;
    bool OnCancel() override;

    void OnShotSelectionPacket();
    bool HasChoiceArrived() const { return m_Arrived; }

private:
    StampClock m_Clock;
    bool m_Arrived = false;
};

class PlayerSelectShell : public ShotShell {
public:
    static constexpr int Cmd_Close = 29001;

    explicit PlayerSelectShell(int game);

    void Enter() override;
    unsigned Process() override;
    bool OnAccept() override;

    // Sends the team position of the row's member; nothing for an empty list or a member out
    // of uses.
    void SendShotSelection(int row) override;
    void FillList() override;
    void UpdateOkButton();

    CHighlightBtnShell* GetCloseButton() const { return m_CloseButton; }

private:
    // Whether the member at the team position may take the shot.
    bool MayTakeShot(int position);

    CHighlightBtnShell* m_CloseButton = nullptr;
};
