#include "interfaces/ScriptCommand.h"

#include <algorithm>

#include "interfaces/GolfKernel.h"

namespace {
constexpr std::size_t MaxRecordedEvents = 1000;
constexpr DWORD AllEvents = 0xFFFFFFFFu;
} // namespace

void CScriptManager::Record(const ScriptEvent& event) {
    if (m_Disabled == AllEvents)
        return;
    if (m_Events.size() >= MaxRecordedEvents)
        m_Events.erase(m_Events.begin());
    m_Events.push_back(event);
}

void CScriptManager::AddLoaded(const std::string& name) {
    if (std::find(m_Loaded.begin(), m_Loaded.end(), name) == m_Loaded.end())
        m_Loaded.push_back(name);
}

bool CScriptManager::RemoveLoaded(const std::string& name) {
    auto it = std::find(m_Loaded.begin(), m_Loaded.end(), name);
    if (it == m_Loaded.end())
        return false;
    m_Loaded.erase(it);
    return true;
}

ScriptCommand::ScriptCommand() {}
ScriptCommand::ScriptCommand(int script) : m_Script(static_cast<DWORD>(script)) {}
ScriptCommand::~ScriptCommand() {}

CScriptManager* ScriptCommand::Manager() const { return m_Kernel ? m_Kernel->ScriptManager() : nullptr; }

void ScriptCommand::Select(int script) { m_Script = static_cast<DWORD>(script); }
void ScriptCommand::Select(char*) { m_Script = 0; }
void ScriptCommand::SelectGame(int game) { m_Game = game; }
void ScriptCommand::SelectPlayer(int player) { m_Player = player; }

// Scripts are kept by name; their contents (situations, actions, responses) are not read yet.
int ScriptCommand::Create() { return Manager() ? 1 : 0; }
int ScriptCommand::Destroy() { return Manager() ? 1 : 0; }
int ScriptCommand::LoadFromFile(const char* path, const char* name) {
    CScriptManager* manager = Manager();
    if (!manager || !path || !*path)
        return 0;
    manager->AddLoaded(name && *name ? name : path);
    return 1;
}
int ScriptCommand::LoadCourseScript() {
    CScriptManager* manager = Manager();
    if (!manager)
        return 0;
    manager->AddLoaded("course");
    return 1;
}
int ScriptCommand::LoadMotionScript(int, int) {
    CScriptManager* manager = Manager();
    if (!manager)
        return 0;
    manager->AddLoaded("motion");
    return 1;
}
int ScriptCommand::Unload() {
    CScriptManager* manager = Manager();
    if (!manager)
        return 0;
    manager->RemoveLoaded("course");
    return 1;
}

void ScriptCommand::EnableEvents(int events) {
    if (CScriptManager* manager = Manager())
        manager->SetDisabledEvents(manager->DisabledEvents() & ~static_cast<DWORD>(events));
}
void ScriptCommand::DisableEvents(int events) {
    if (CScriptManager* manager = Manager())
        manager->SetDisabledEvents(manager->DisabledEvents() | static_cast<DWORD>(events));
}
void ScriptCommand::DisableAll(int) {
    if (CScriptManager* manager = Manager())
        manager->SetDisabledEvents(AllEvents);
}
// Responses finish at once: nothing is ever in progress.
bool ScriptCommand::InProgress() { return false; }
int ScriptCommand::GetLastResponse() { return Manager() ? Manager()->LastResponse() : 0; }
void ScriptCommand::SetLastResponse(int response) {
    if (CScriptManager* manager = Manager())
        manager->SetLastResponse(response);
}
void ScriptCommand::ResponseInvoke() { Raise("ResponseInvoke", m_Response); }
const char* ScriptCommand::ResponseDescription(std::string& text) {
    text.clear();
    return text.c_str();
}
void ScriptCommand::BackgroundNoise(int level) { Raise("BackgroundNoise", level); }

void ScriptCommand::Raise(const char* situation, int argument) {
    CScriptManager* manager = Manager();
    if (!manager)
        return;
    ScriptEvent event;
    event.Situation = situation;
    event.Script = static_cast<int>(m_Script);
    event.Game = m_Game;
    event.Player = m_Player;
    event.Argument = argument;
    manager->Record(event);
}

void ScriptCommand::BeginTournament() { Raise("BeginTournament"); }
void ScriptCommand::BeginHole() { Raise("BeginHole"); }
void ScriptCommand::EndHole() { Raise("EndHole"); }
void ScriptCommand::BeginShot(bool first) { Raise("BeginShot", first ? 1 : 0); }
void ScriptCommand::EndShot() { Raise("EndShot"); }
void ScriptCommand::ClubSelection() { Raise("ClubSelection"); }
void ScriptCommand::ClubChosen() { Raise("ClubChosen"); }
void ScriptCommand::OnClubSelectionComment() { Raise("OnClubSelectionComment"); }
void ScriptCommand::OnShotSetupComment() { Raise("OnShotSetupComment"); }
void ScriptCommand::GolferAddressBall() { Raise("GolferAddressBall"); }
void ScriptCommand::GolferUnaddressBall() { Raise("GolferUnaddressBall"); }
void ScriptCommand::GolferPreshot() { Raise("GolferPreshot"); }
void ScriptCommand::GolferStanceChange() { Raise("GolferStanceChange"); }
void ScriptCommand::GolferWaitTurnMotion() { Raise("GolferWaitTurnMotion"); }
void ScriptCommand::GolferAmbientMotion(bool idle) { Raise("GolferAmbientMotion", idle ? 1 : 0); }
void ScriptCommand::Swing() { Raise("Swing"); }
void ScriptCommand::BallInFlight() { Raise("BallInFlight"); }
void ScriptCommand::CommentatorBallInFlight() { Raise("CommentatorBallInFlight"); }
void ScriptCommand::BallAtRest() { Raise("BallAtRest"); }
void ScriptCommand::UserSituationOccurs() { Raise("UserSituationOccurs"); }
void ScriptCommand::CameraChange(const APosition*) { Raise("CameraChange"); }
void ScriptCommand::ViewTee() { Raise("ViewTee"); }
void ScriptCommand::ViewPreshot() { Raise("ViewPreshot"); }
void ScriptCommand::ViewSwing() { Raise("ViewSwing"); }
void ScriptCommand::ViewBall() { Raise("ViewBall"); }
void ScriptCommand::ViewLanding() { Raise("ViewLanding"); }
void ScriptCommand::ViewPostshot() { Raise("ViewPostshot"); }
void ScriptCommand::ViewEndOfHole() { Raise("ViewEndOfHole"); }
int ScriptCommand::ReplayShot() {
    Raise("ReplayShot");
    return 0;
}
