#include "interfaces/GolfCommand.h"

#include "interfaces/GameSettings.h"
#include "interfaces/MachineSettings.h"
#include "libs/engine/CourseRegistry.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/NetworkRemotes.h"
#include "interfaces/PlayerReference.h"

CGolfCommand::CGolfCommand() : m_Kernel(CGolfKernel::GetKernel()) {}

DCommand::DCommand() : m_Word(reinterpret_cast<std::intptr_t>(CGolfKernel::GetKernel())) {}
DCommand::~DCommand() {}

CSystemCommand::CSystemCommand() {}

CGameSettings* CSystemCommand::GetGameSettings() {
    engine::EngineState* state = EngineAccess::State(m_Kernel);
    return state ? &state->GameSettings : nullptr;
}

CRenderSettings* CSystemCommand::GetRenderSettings() { return m_Kernel ? m_Kernel->RenderSettings() : nullptr; }

CMachineSettings* CSystemCommand::GetMachineSettings() { return m_Kernel ? m_Kernel->MachineSettings() : nullptr; }

// Views and remote golfers: not simulated yet; neutral answers.
bool CSystemCommand::ViewsOnTop() { return false; }
// The machine settings' ready play option.
bool CSystemCommand::IsReadyPlayAllowed() {
    CMachineSettings* machine = GetMachineSettings();
    return machine && machine->ReadyPlay() == ReadyPlay_On;
}
// The golfers another machine plays stay in the game, suspended and gone from play, once their
// player left: quitters, whose unplayed holes are not booked and who rank behind the players
// who stay. False when no golfer of the round belongs to that machine.
bool CSystemCommand::SuspendRemotePlayer(int id) {
    CGameSettings* settings = GetGameSettings();
    if (!settings || id < 0)
        return false;
    bool found = false;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (golfer && golfer->IsRemote() && golfer->GetRemoteID() == id) {
            golfer->SetGoneFromGame(true);
            golfer->MarkQuitter(true);
            found = true;
        }
    }
    if (found)
        engine::net::SuspendRemote(id);
    return found;
}

CCourseSettings* CSystemCommand::GetCourseSettings() {
    engine::EngineState* state = EngineAccess::State(m_Kernel);
    return state ? &state->CourseSettings : nullptr;
}

bool CSystemCommand::CreateCustomCourseRegEntry(const char* key, const char* name, const char* path) {
    return engine::RegisterCustomCourse(key, name, path);
}

EditSettingsCommand::EditSettingsCommand() {}
EditorSection* EditSettingsCommand::GetRoot() {
    return m_Kernel && m_Kernel->EditSettingsManager() ? m_Kernel->EditSettingsManager()->GetRoot() : nullptr;
}

ConsoleCharModule::~ConsoleCharModule() {}
