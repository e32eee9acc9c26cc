#pragma once
// The engine's situation scripts as one command object: load scripts, switch events on and
// off, and raise the situations of a round (each raised situation is recorded by the engine
// so that commentary and tests can see what happened).
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/GolfCommand.h"

// One situation raised through a ScriptCommand, as the script manager recorded it.
struct ScriptEvent {
    std::string Situation; // the operation's name, e.g. "BeginShot"
    int Script = 0;
    int Game = -1;
    int Player = -1;
    int Argument = 0;
};

// The kernel's script manager: the loaded scripts, the event switch, the last response and
// the situations raised (the most recent 1000).
class CScriptManager {
public:
    const std::vector<ScriptEvent>& GetEvents() const { return m_Events; }
    void ClearEvents() { m_Events.clear(); }
    void Record(const ScriptEvent& event);

    const std::vector<std::string>& GetLoadedScripts() const { return m_Loaded; }
    void AddLoaded(const std::string& name);
    bool RemoveLoaded(const std::string& name);

    // Event kinds switched off (a bit mask); a situation is recorded only while enabled.
    DWORD DisabledEvents() const { return m_Disabled; }
    void SetDisabledEvents(DWORD mask) { m_Disabled = mask; }
    int LastResponse() const { return m_LastResponse; }
    void SetLastResponse(int response) { m_LastResponse = response; }

private:
    std::vector<ScriptEvent> m_Events;
    std::vector<std::string> m_Loaded;
    DWORD m_Disabled = 0;
    int m_LastResponse = 0;
};

class ScriptCommand : public CGolfCommand {
public:
    ScriptCommand();
    explicit ScriptCommand(int script);
    ScriptCommand(const ScriptCommand& other) = default;
    ScriptCommand& operator=(const ScriptCommand& other) = default;
    ~ScriptCommand() override;

    void Select(int script);
    void Select(char* name);
    void SelectGame(int game);
    void SelectPlayer(int player);
    void SelectSituation(int situation) { m_Situation = situation; }
    void SelectAction(int action) { m_Action = action; }
    void SelectResponse(int response) { m_Response = response; }
    int GetPlayer() const { return m_Player; }
    int GetGame() const { return m_Game; }
    int GetSituation() const { return m_Situation; }
    int GetAction() const { return m_Action; }
    int GetResponse() const { return m_Response; }

    // Loading.
    int Create();
    int Destroy();
    int LoadFromFile(const char* path, const char* name);
    int LoadCourseScript();
    int LoadMotionScript(int player, int motion);
    int Unload();

    // Event control.
    void EnableEvents(int events);
    void DisableEvents(int events);
    void DisableAll(int events);
    bool InProgress();
    int GetLastResponse();
    void SetLastResponse(int response);
    void ResponseInvoke();
    const char* ResponseDescription(std::string& text);
    void BackgroundNoise(int level);

    // Situations of a round; each raises the named script event.
    void BeginTournament();
    void BeginHole();
    void EndHole();
    void BeginShot(bool first);
    void EndShot();
    void ClubSelection();
    void ClubChosen();
    void OnClubSelectionComment();
    void OnShotSetupComment();
    void GolferAddressBall();
    void GolferUnaddressBall();
    void GolferPreshot();
    void GolferStanceChange();
    void GolferWaitTurnMotion();
    void GolferAmbientMotion(bool idle);
    void Swing();
    void BallInFlight();
    void CommentatorBallInFlight();
    void BallAtRest();
    void UserSituationOccurs();
    void CameraChange(const APosition* position);
    void ViewTee();
    void ViewPreshot();
    void ViewSwing();
    void ViewBall();
    void ViewLanding();
    void ViewPostshot();
    void ViewEndOfHole();
    int ReplayShot();

private:
    // Records a raised situation with the selection it was raised for.
    void Raise(const char* situation, int argument = 0);
    CScriptManager* Manager() const;

    DWORD m_Script = 0;
    std::int32_t m_Situation = 0;
    std::int32_t m_Action = 0;
    std::int32_t m_Response = 0;
    std::int32_t m_Player = -1;
    std::int32_t m_Game = -1;
    DWORD m_Words[7] = {};
};
