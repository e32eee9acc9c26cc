#include "interfaces/GolfKernel.h"

#include "interfaces/AnimationManager.h"
#include "interfaces/CameraManager.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferData.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/LoadStatus.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/MessageManager.h"
#include "interfaces/ModelManager.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/Stats.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/PlayerKernel.h"
#include "libs/engine/SavedGolfers.h"

namespace {
CGolfKernel* s_Kernel = nullptr;
}

CGolfKernel::CGolfKernel() {
    auto* state = new engine::EngineState;
    m_State = reinterpret_cast<std::intptr_t>(state);
    m_Word8 = reinterpret_cast<std::intptr_t>(this);
    m_CourseManager = new CCourseManager(&state->CourseSettings, &state->GameSettings);
    m_EditSettingsManager = new CEditSettingsManager;
    m_SoundManager = new CSoundManager;
    m_ScriptManager = new CScriptManager;
    m_MachineSettings = new CMachineSettings;
    m_RenderSettings = new CRenderSettings;
    m_CareerManager = new CareerKernel;
    m_PlayerManager = new PlayerKernel;
    m_GolferData = new CGolferData;
    m_CameraManager = new CCameraManager;
    m_GameManager = new CGameManager;
    m_StatsManager = new CStatsManager;
    m_ModelManager = new CModelManager;
    // The network and render managers join here as their families are built; until
    // then they are null.
    s_Kernel = this;
}

CGolfKernel::~CGolfKernel() {
    if (m_Word8 != reinterpret_cast<std::intptr_t>(this))
        return; // a copy: the managers belong to the kernel it was copied from
    if (s_Kernel == this) {
        // Notices belong to the engine; none outlives the kernel.
        RemoteMessage::Flush(0);
        // The round's shots are this run's: the next run knows only those its files keep.
        engine::RoundShots().clear();
        s_Kernel = nullptr;
        // The career golfer the career books belongs to the managers going now.
        CareerCommand::SetCareerPlayerInstance(nullptr);
    }
    // The games hold golfers and refer to the course: they go first.
    delete m_GameManager;
    delete m_CameraManager;
    delete m_StatsManager;
    delete m_ModelManager;
    delete m_CourseManager; // its course refers to the game settings in the state
    delete reinterpret_cast<engine::EngineState*>(m_State);
    delete m_PlayerManager;
    delete m_CareerManager;
    delete m_EditSettingsManager;
    delete m_SoundManager;
    delete m_ScriptManager;
    delete m_MachineSettings;
    delete m_RenderSettings;
    delete m_GolferData;
    // The message manager is the program's: it created it and frees it after the kernel.
}

CGolfKernel* CGolfKernel::GetKernel() { return s_Kernel; }

int CGolfKernel::BootStrap(CMessageManager* manager) {
    if (!manager || !m_State)
        return 0;
    m_MessageManager = manager;
    return 1;
}

void CGolfKernel::CleanUpSession(LoadStatus* status) {
    RemoteMessage::Flush(0);
    if (m_ScriptManager)
        m_ScriptManager->ClearEvents();
    // The round's games and cameras go with the session (before the course they refer to).
    if (m_GameManager)
        m_GameManager->RemoveAll();
    if (m_CameraManager)
        m_CameraManager->RemoveAll();
    if (m_CourseManager)
        m_CourseManager->UnloadCourse();
    if (status)
        status->Update(1.0f, ".\\GolfKernel", __LINE__);
}

CAnimationManager* CGolfKernel::AnimationManager() {
    // The animation library's one manager: every animation command draws through it, with or
    // without a kernel.
    return CAnimationManager::Get();
}
