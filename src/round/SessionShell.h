#pragma once
// The shell that owns one round while it is loaded and played: it builds the course level for
// the kind of round, loads it, watches the game in focus once per frame and, when that game has
// reached the end of its round, ends the round on the level and sends the root to the
// end-of-game screen.
#include "interfaces/Clock.h"
#include "shell/GolfShell.h"

class CareerCommand;
class CareerPlayer;
class GameLevelShell;
class LoadStatusShell;

// Session states.
constexpr int SESSION_STARTROUND = 201;
constexpr int SESSION_PLAYROUND = 202;
constexpr int SESSION_RESUMEROUND = 203;
constexpr int SESSION_ENDROUND = 204;

// The level answer of a round that nobody watches: the games exist and are to be played out.
constexpr int LoadLevel_Unwatched = 150;

class SessionShell : public CGolfShell {
public:
    SessionShell();
    ~SessionShell() override;

    void Enter() override;
    // Career bookkeeping first, then the children go.
    int Exit() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    void OnParentResized(POINT parentTopLeft, SIZE parentSize) override;
    unsigned GetLayer() override { return 0; }
    void AddChild(CShell* child) override;
    // Removes the children, forgets the level and empties the queue.
    void RemoveAllChildren() override;
    // Forgets the level when it ends itself.
    void OnChildRemoved(CShell* child) override;

    // Hooks without behaviour here; subclasses may give them one.
    virtual void OnSessionHook1(void* /*root*/) {}
    // One frame of one child; 0 when it ended (it is then removed and its exit code queued).
    virtual int ProcessChild(CShell* child);
    // The root state to queue when the user quits a remote game.
    virtual int GetQuitState();
    virtual void OnSessionHook2() {}
    virtual void OnSessionHook3() {}
    // The game settings' wind-speed byte.
    virtual BYTE GetWindSpeedSetting();
    virtual void OnSessionHook4(void*) {}
    // Every state that is not one of the session's own.
    virtual void OnIdleState() {}
    // Builds and loads the level; true when the round runs, false when the root was sent
    // elsewhere.
    virtual bool StartRound(bool resume);

    // Career bookkeeping of a finished round (by the user mode) and of a career round's start.
    void FinishCareerRound();
    void LoadCareerRound();
    void LoadCareerRound(CareerCommand& command);
    // Round and event results of the profile's career golfer; its records, trophy balls and
    // trophies. A quitter's booking also decides the play-off his tie for the lead leaves.
    void BookCareerResults(CareerCommand& command, bool settleQuitPlayOff = false);
    // The place the event's box tells the golfer, as the boards show it: "2nd", or "T2" for a
    // share of second.
    static std::string FinishedPlaceText(int position, bool tie);
    // The play-off of a tied event decided by the engine, the overall leader's side first.
    void SimulateQuitPlayOff(CareerCommand& command);
    void UpdateEventRecords(CareerPlayer* golfer, CareerCommand* command);
    // A career round left: saved half-way, or forfeited by the quitting side.
    void ExitCareerRound(CareerCommand& command);
    void FinishChallengeRound();
    // The last career golfer of the watched game named as the current profile; null when none.
    CareerPlayer* FindProfileCareerPlayer();
    void ShowRecordBroken(int record, const char* previousHolder, float previousValue);

    // A challenge's outcome, and the text id naming its game.
    enum { ChallengeNoResult, ChallengeWon, ChallengeLost };
    int ChallengeOutcome();
    DWORD ChallengeGameTextId();
    // Replaces a record when the value is strictly better (greater or smaller), telling the user
    // first when another golfer held it; true when replaced.
    bool BookCareerRecord(CareerCommand& command, CareerPlayer* golfer, int record, float value, bool greater);

    // The round is left only to be started again (a play-off hole of a tied event): its field
    // stays selected when the session ends.
    void KeepFieldForRestart() { m_KeepFieldForRestart = true; }

    GameLevelShell* GetLevelShell() const { return m_LevelShell; }
    StampClock& GetClock() { return m_Clock; }
    // The loading screen of the round's start, null once the load is over.
    LoadStatusShell* GetLoadBox() const;

protected:
    // The level class for the current game settings; null (after a log line) for a kind of
    // round whose level this program does not have.
    virtual GameLevelShell* CreateLevelShell(LoadStatusShell* loadBox);
    // Ends the load progress and closes the loading screen (harmless when there is none).
    void EndLoadBox();

    GameLevelShell* m_LevelShell = nullptr; // owned through the child list
    StampClock m_Clock;
    // The just-won pop-ups of a career round, children of the session (each runs modally).
    void OpenTrophyBall(int achievement, CareerPlayer* golfer);
    void OpenTrophyCase(int trophy);

private:
    class SessionLoadBox;
    SessionLoadBox* m_LoadBox = nullptr; // owned, unless the root took it down first
    bool m_KeepFieldForRestart = false;
};
