#pragma once
// The two television commentators of a tournament round with tournament audio: the announcer
// and the analyst. The tournament level queues comment events as states; the shell turns each
// into a script call on the right commentator, never interrupts one who is still speaking and
// drops comments that have become stale. On installs not in English the announcer's tournament
// introduction is also shown as text.
#include "interfaces/ScriptCommand.h"
#include "shell/GolfShell.h"

constexpr int COMMENT_BEGINTOURNAMENT = 101;
constexpr int COMMENT_BEGINHOLE = 102;
constexpr int COMMENT_BEGINSHOT = 103;
constexpr int COMMENT_STATE104 = 104;
constexpr int COMMENT_ENDHOLE = 105;
constexpr int COMMENT_ENDSHOT = 106;
constexpr int COMMENT_BALLINFLIGHT = 107;
constexpr int COMMENT_SWING = 108;
constexpr int COMMENT_CHANGECLUB = 109;
constexpr int COMMENT_SHOTSETUP = 110;
constexpr int COMMENT_CHANGEAIM = 111;
constexpr int COMMENT_CANCELSHOT = 112;

class CommentaryShell : public CGolfShell {
public:
    CommentaryShell();
    ~CommentaryShell() override;

    // Loads the two commentators' scripts.
    void Enter() override;
    // Lets a commentator who is speaking finish (bounded), then the children go.
    int Exit() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;

    // Whom the comments are about.
    void SelectGolfer(int gameId, int golferIndex);
    // Counts a pass of the current comment; until the limit the state runs again next frame,
    // then every queued copy goes.
    void ContinueCommenting(int state, int limit);
    // True (with the state put back) while either commentator speaks; cuts both after 1,000
    // checks in a row.
    bool IsSpeaking();

    // The subtitle text id of an announcer clip name; 0 for a name not in the table.
    static DWORD ClipTextId(const char* clipName);

    bool IsWaitingForCamera() const { return m_WaitingForCamera; }
    bool IsShotCancelled() const { return m_CancelShot; }
    int GetGameId() const { return m_GameId; }
    int GetGolferIndex() const { return m_GolferIndex; }
    ScriptCommand& GetAnnouncer() { return m_Announcer; }
    ScriptCommand& GetAnalyst() { return m_Analyst; }

private:
    void BeginningTournamentComments();
    void BeginningHoleComments();
    void BeginningShotComments();
    void EndingHoleComments();
    void EndingShotComments();
    void BallInFlightComments();
    void SwingComments();
    void ChangeClubComments();
    void ShotSetupComments();
    void ChangeAimComments();
    void CancelShotComments();

    ScriptCommand m_Announcer;
    ScriptCommand m_Analyst;
    // The passes of the comment state being handled; each comment state keeps its own count, so
    // a comment that jumps the queue between two passes of another neither skips its own first
    // pass nor makes the other start over.
    int m_RepeatCount = 0;
    int m_StatePasses[COMMENT_CANCELSHOT - COMMENT_BEGINTOURNAMENT + 1] = {};
    int m_GolferIndex = 0;
    int m_GameId = 0;
    bool m_CancelShot = false;
    bool m_WaitingForCamera = true;
};
