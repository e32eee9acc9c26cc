#pragma once
// The engine's situation scripts as one command object: load scripts, switch events on and
// off, and raise the situations of a round (each raised situation is recorded by the engine
// so that commentary and tests can see what happened).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/GolfCommand.h"

namespace engine {
struct CameraScriptMove;
}

// One situation raised through a ScriptCommand, as the script manager recorded it.
struct ScriptEvent {
    std::string Situation; // the operation's name, e.g. "BeginShot"
    int Script = 0;
    int Game = -1;
    int Player = -1;
    int Argument = 0;
    std::string Voice; // the commentator who speaks it, empty for other scripts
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
    // The camera script loaded ("AutoCamera", "BallCamera", "SnapCamera" or "FixedCamera"),
    // empty when none: its views move the main camera.
    const std::string& GetCameraScript() const { return m_CameraScript; }
    void SetCameraScript(const std::string& name) { m_CameraScript = name; }

    // Every script load in order, repeats included (the most recent 1000), for tests to read.
    const std::vector<std::string>& GetLoadLog() const { return m_LoadLog; }
    void ClearLoadLog() { m_LoadLog.clear(); }
    void LogLoad(const std::string& name);

    // The commentators' voices: a voice speaks each situation raised on it, with a clip name as
    // its response description, for SpeechMs of the platform clock or as long as its clip
    // plays when that is longer; a cut ends the speech.
    static constexpr DWORD SpeechMs = 2500;
    void Speak(const std::string& voice, const char* situation);
    bool IsSpeaking(const std::string& voice) const;
    void Cut(const std::string& voice);
    const std::string& LastClip(const std::string& voice) const;

private:
    struct Voice {
        DWORD Until = 0;     // tick count when the speech ends
        std::string Clip;    // the clip of the last speech
        int Introductions = 0;
        int Channel = 0;     // the sound layer's channel speaking it
    };
    std::vector<std::string> m_LoadLog;
    std::map<std::string, Voice> m_Voices;
    std::vector<ScriptEvent> m_Events;
    std::vector<std::string> m_Loaded;
    DWORD m_Disabled = 0;
    int m_LastResponse = 0;
    std::string m_CameraScript;
};

class ScriptCommand : public CGolfCommand {
public:
    ScriptCommand();
    explicit ScriptCommand(int script);
    ScriptCommand(const ScriptCommand& other) = default;
    ScriptCommand& operator=(const ScriptCommand& other) = default;
    ~ScriptCommand() override;

    void Select(int script);
    // A script by name; the voice scripts "muser" and "fuser" answer user situations.
    void Select(char* name);
    void Select(const char* name);
    // The voice scripts' situations: the first group is 0 to 12, the second 13 to 25.
    static constexpr int UserSituationCount = 26;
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
    // Raises a view of the camera script: the main camera follows the selected game and golfer
    // and takes the view's move; the last response is the view's place in the script, -1 when
    // the loaded camera script has no such view.
    void RaiseView(const char* view);
    // The main camera follows the selected game and golfer and takes the move.
    void MoveMainCamera(const engine::CameraScriptMove& move);
    CScriptManager* Manager() const;

    DWORD m_Script = 0;
    std::int32_t m_Situation = 0;
    std::int32_t m_Action = 0;
    std::int32_t m_Response = 0;
    std::int32_t m_Player = -1;
    std::int32_t m_Game = -1;
    DWORD m_Words[7] = {};
    std::string m_Voice; // the commentator's voice this command loaded, if any
    std::string m_Name;  // the script selected by name, if any
};
