#include "interfaces/ScriptCommand.h"

#include <algorithm>
#include <cstdio>

#include "interfaces/Camera.h"
#include "interfaces/CameraManager.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/CameraScripts.h"
#include "libs/engine/EngineSound.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/ReplayChoice.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"

namespace {
constexpr std::size_t MaxRecordedEvents = 1000;
constexpr DWORD AllEvents = 0xFFFFFFFFu;
constexpr std::size_t MaxLoggedLoads = 1000;
// The announcer's clips of the tournament introduction.
constexpr int IntroClips = 97;
// The pause after a spoken clip before the voice is free again.
constexpr DWORD SpeechGapMs = 300;
// The first response of the male ("muser") and female ("fuser") voice scripts; situation n
// answers the first response + n.
constexpr int UserResponse_Male = 100;
constexpr int UserResponse_Female = 200;

bool IsCommentatorVoice(const std::string& name) { return name == "announcer" || name == "analyst"; }
} // namespace

void CScriptManager::LogLoad(const std::string& name) {
    if (m_LoadLog.size() >= MaxLoggedLoads)
        m_LoadLog.erase(m_LoadLog.begin());
    m_LoadLog.push_back(name);
}

void CScriptManager::Speak(const std::string& voice, const char* situation) {
    Voice& speaker = m_Voices[voice];
    speaker.Until = GetTickCount() + SpeechMs;
    char clip[64];
    if (voice == "announcer" && std::string(situation) == "BeginTournament")
        std::snprintf(clip, sizeof clip, "ann_tourney_intro_%02d", speaker.Introductions++ % IntroClips + 1);
    else
        std::snprintf(clip, sizeof clip, "%s_%s", voice.c_str(), situation);
    speaker.Clip = clip;
    if (speaker.Channel)
        platform::sound::Stop(speaker.Channel, 100);
    speaker.Channel = engine::PlayMapped(std::string("clip:") + clip, engine::SoundGroup::Commentary);
    if (const platform::SoundClip* sound = speaker.Channel ? platform::sound::GetClip(engine::SoundClipFor(std::string("clip:") + clip)) : nullptr)
        speaker.Until = GetTickCount() + std::max<DWORD>(SpeechMs, sound->Milliseconds() + SpeechGapMs);
}

bool CScriptManager::IsSpeaking(const std::string& voice) const {
    const auto found = m_Voices.find(voice);
    return found != m_Voices.end() && static_cast<std::int32_t>(found->second.Until - GetTickCount()) > 0;
}

void CScriptManager::Cut(const std::string& voice) {
    const auto found = m_Voices.find(voice);
    if (found == m_Voices.end())
        return;
    found->second.Until = GetTickCount();
    if (found->second.Channel)
        platform::sound::Stop(found->second.Channel, 150);
    found->second.Channel = 0;
}

const std::string& CScriptManager::LastClip(const std::string& voice) const {
    static const std::string none;
    const auto found = m_Voices.find(voice);
    return found == m_Voices.end() ? none : found->second.Clip;
}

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

// A command made while an engine ran that has since shut down (the program's shells leave after
// it) reaches no scripts: nobody speaks and nothing is raised.
CScriptManager* ScriptCommand::Manager() const {
    return m_Kernel && m_Kernel == CGolfKernel::GetKernel() ? m_Kernel->ScriptManager() : nullptr;
}

void ScriptCommand::Select(int script) {
    m_Script = static_cast<DWORD>(script);
    m_Name.clear();
}
void ScriptCommand::Select(char* name) { Select(static_cast<const char*>(name)); }
void ScriptCommand::Select(const char* name) {
    m_Script = 0;
    m_Name = name ? name : "";
}
void ScriptCommand::SelectGame(int game) { m_Game = game; }
void ScriptCommand::SelectPlayer(int player) { m_Player = player; }

// Scripts are kept by name; their contents (situations, actions, responses) are not read yet.
int ScriptCommand::Create() { return Manager() ? 1 : 0; }
int ScriptCommand::Destroy() { return Manager() ? 1 : 0; }
int ScriptCommand::LoadFromFile(const char* path, const char* name) {
    CScriptManager* manager = Manager();
    if (!manager || !path || !*path)
        return 0;
    const std::string loaded = name && *name ? name : path;
    manager->AddLoaded(loaded);
    manager->LogLoad(loaded);
    if (IsCommentatorVoice(loaded))
        m_Voice = loaded;
    if (engine::IsCameraScript(loaded))
        manager->SetCameraScript(loaded);
    return 1;
}
int ScriptCommand::LoadCourseScript() {
    CScriptManager* manager = Manager();
    if (!manager)
        return 0;
    manager->AddLoaded("course");
    manager->LogLoad("course");
    // The course's sound script: its ambient bed, by the game's time of day, wind and gallery.
    CGameManager* games = m_Kernel->GameManager();
    CGolfGame* game = games ? games->GetGame(m_Game >= 0 ? m_Game : games->GetCurrentGameId()) : nullptr;
    CGameSettings* settings = game ? game->Settings() : nullptr;
    engine::StartAmbientBed(settings ? static_cast<int>(settings->TimeOfDay()) : 0,
                            settings ? static_cast<int>(settings->WindSpeed()) : 0,
                            settings && settings->TournamentAudio());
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
    if (manager->RemoveLoaded("course"))
        engine::StopAmbientBed();
    if (!manager->GetCameraScript().empty()) {
        manager->RemoveLoaded(manager->GetCameraScript());
        manager->SetCameraScript(std::string());
    }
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
// Only a commentator's speech takes time; other responses finish at once.
bool ScriptCommand::InProgress() {
    CScriptManager* manager = Manager();
    return manager && !m_Voice.empty() && manager->IsSpeaking(m_Voice);
}
int ScriptCommand::GetLastResponse() { return Manager() ? Manager()->LastResponse() : 0; }
void ScriptCommand::SetLastResponse(int response) {
    CScriptManager* manager = Manager();
    if (!manager)
        return;
    manager->SetLastResponse(response);
    // -1 cuts a commentator short.
    if (response == -1 && !m_Voice.empty())
        manager->Cut(m_Voice);
}
// Fires the selected response of the selected script (the script id is its place among the
// loaded scripts). A camera script's response is one of its views: the main camera takes it.
void ScriptCommand::ResponseInvoke() {
    Raise("ResponseInvoke", m_Response);
    CScriptManager* manager = Manager();
    if (!manager)
        return;
    manager->SetLastResponse(m_Response);
    const std::vector<std::string>& loaded = manager->GetLoadedScripts();
    if (m_Script >= loaded.size())
        return;
    engine::CameraScriptMove move{};
    if (engine::FindCameraScriptResponse(loaded[m_Script], m_Response, move))
        MoveMainCamera(move);
}
const char* ScriptCommand::ResponseDescription(std::string& text) {
    text.clear();
    if (CScriptManager* manager = Manager(); manager && !m_Voice.empty())
        text = manager->LastClip(m_Voice);
    return text.c_str();
}
void ScriptCommand::BackgroundNoise(int level) {
    Raise("BackgroundNoise", level);
    if (Manager())
        engine::SetAmbientLevel(level);
}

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
    event.Voice = m_Voice;
    manager->Record(event);
    if (!m_Voice.empty())
        manager->Speak(m_Voice, situation);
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
void ScriptCommand::UserSituationOccurs() {
    const bool male = m_Name == "muser";
    if (!male && m_Name != "fuser") {
        Raise("UserSituationOccurs");
        return;
    }
    CScriptManager* manager = Manager();
    if (!manager)
        return;
    // The voice scripts answer each situation with a response of their own: a situation they
    // do not have raises nothing and answers none (0).
    if (m_Situation < 0 || m_Situation >= UserSituationCount) {
        manager->SetLastResponse(0);
        return;
    }
    Raise("UserSituationOccurs", m_Situation);
    manager->SetLastResponse((male ? UserResponse_Male : UserResponse_Female) + m_Situation);
}
void ScriptCommand::CameraChange(const APosition*) { Raise("CameraChange"); }

namespace {
// Whether the golfer's ball waits for the club: the swing has launched it, and it leaves as the
// club meets it. Without a selected game or golfer, those the main camera follows.
bool BallWaitsForClub(CGolfKernel* kernel, int gameId, int player) {
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    if (!games)
        return false;
    CCameraManager* cameras = kernel->CameraManager();
    if (Camera* camera = cameras ? cameras->GetCamera(0) : nullptr) {
        if (gameId < 0)
            gameId = camera->GetFollowingGame();
        if (player < 0)
            player = camera->GetPendingFollowingPlayer() >= 0 ? camera->GetPendingFollowingPlayer()
                                                              : camera->GetFollowingPlayer();
    }
    CGolfGame* game = games->GetGame(gameId >= 0 ? gameId : games->GetCurrentGameId());
    CGameGolfer* golfer = game && player >= 0 ? game->GetGolfer(player) : nullptr;
    if (!golfer || !golfer->Ball || !golfer->FlightPending || !golfer->Ball->IsInFlight())
        return false;
    return static_cast<std::int32_t>(GetTickCount() - golfer->Ball->GetLaunchTick()) < 0;
}
} // namespace

void ScriptCommand::ViewTee() { RaiseView("ViewTee"); }
void ScriptCommand::ViewPreshot() { RaiseView("ViewPreshot"); }
void ScriptCommand::ViewSwing() { RaiseView("ViewSwing"); }
void ScriptCommand::ViewBall() { RaiseView("ViewBall"); }
void ScriptCommand::ViewLanding() { RaiseView("ViewLanding"); }
void ScriptCommand::ViewPostshot() { RaiseView("ViewPostshot"); }
void ScriptCommand::ViewEndOfHole() { RaiseView("ViewEndOfHole"); }
void ScriptCommand::RaiseView(const char* view) {
    Raise(view);
    CScriptManager* manager = Manager();
    if (!manager)
        return;
    engine::CameraScriptMove move{};
    int response = -1;
    if (!engine::FindCameraScriptView(manager->GetCameraScript(), view, move, response)) {
        manager->SetLastResponse(-1);
        return;
    }
    manager->SetLastResponse(response);
    // The views that follow the ball keep the swing in sight until the club meets the ball: they
    // are asked for as the swing starts, and the camera goes once the ball has left.
    const bool followsBall = move.Attach == CameraObject_Ball || move.Attach == CameraObject_Landing;
    if (followsBall && BallWaitsForClub(m_Kernel, m_Game, m_Player))
        return;
    MoveMainCamera(move);
}

void ScriptCommand::MoveMainCamera(const engine::CameraScriptMove& move) {
    CCameraManager* cameras = m_Kernel ? m_Kernel->CameraManager() : nullptr;
    Camera* camera = cameras ? cameras->GetCamera(0) : nullptr;
    if (!camera)
        return;
    if (m_Game >= 0 && m_Player >= 0)
        camera->Follow(m_Game, m_Player);
    camera->AttachTo(move.Attach, move.Offset, move.Path, move.Milliseconds);
    camera->LookAt(move.Target, move.TargetOffset);
    camera->SetAngles(0.0f, 0.0f);
}

namespace engine {
ReplayReason ChooseReplay(const ReplayShotFacts& shot) {
    if (shot.Penalty)
        return ReplayReason::None;
    if (shot.Holed) {
        if (shot.StrokesBefore == 0 && shot.FromTee)
            return ReplayReason::HoleInOne;
        if (!shot.Putt && !shot.FromGreen)
            return ReplayReason::HoledFromOffGreen;
        if (shot.Putt && shot.FromPin >= LongPuttInches)
            return ReplayReason::LongPutt;
        return ReplayReason::None;
    }
    if (!shot.Putt && shot.FromPin >= FarOutInches && shot.ToPin <= CloseFinishInches)
        return ReplayReason::CloseFromFarOut;
    return ReplayReason::None;
}
} // namespace engine

// The replay script replays the selected golfer's last shot when it was one to see again
// (engine::ChooseReplay); its command is 1, and -1 is no replay.
int ScriptCommand::ReplayShot() {
    engine::ReplayReason reason = engine::ReplayReason::None;
    CGameManager* games = Manager() ? m_Kernel->GameManager() : nullptr;
    CGolfGame* game = games ? games->GetGame(m_Game) : nullptr;
    CGameGolfer* golfer = game ? game->GetGolfer(m_Player) : nullptr;
    if (golfer && golfer->Player && golfer->Player->GetLastSwing() && !golfer->FlightPending && golfer->TeedOff) {
        engine::ReplayShotFacts shot;
        const Position& rest = golfer->Pending.Rest;
        shot.Holed = golfer->Pending.Holed && rest.InTheHole();
        shot.Putt = golfer->LastShotPutt;
        shot.FromGreen = golfer->PreviousSpot.OnGreen();
        shot.FromTee = golfer->PreviousSpot.IsThis(Lie_OnTheTee);
        shot.StrokesBefore = golfer->StrokesBeforeShot;
        shot.FromPin = engine::GroundDistance(golfer->PreviousSpot.GetLocation(), game->PinPosition());
        shot.ToPin = engine::GroundDistance(rest.GetLocation(), game->PinPosition());
        shot.Penalty = golfer->ShotPenalty > 0;
        reason = engine::ChooseReplay(shot);
    }
    Raise("ReplayShot", static_cast<int>(reason));
    return reason == engine::ReplayReason::None ? -1 : 1;
}
