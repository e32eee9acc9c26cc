#include "interfaces/GolfKernel.h"

#include "interfaces/AnimationManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/LoadStatus.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/MessageManager.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/SoundCommand.h"
#include "libs/engine/EngineState.h"

namespace {
CGolfKernel* s_Kernel = nullptr;
}

CGolfKernel::CGolfKernel() {
    m_State = reinterpret_cast<std::intptr_t>(new engine::EngineState);
    m_Word8 = reinterpret_cast<std::intptr_t>(this);
    m_EditSettingsManager = new CEditSettingsManager;
    m_SoundManager = new CSoundManager;
    m_ScriptManager = new CScriptManager;
    m_MachineSettings = new CMachineSettings;
    m_RenderSettings = new CRenderSettings;
    // The course, camera, game, statistics, model, golfer-data, network, render, career and
    // player managers join here as their families are built; until then they are null.
    s_Kernel = this;
}

CGolfKernel::~CGolfKernel() {
    if (m_Word8 != reinterpret_cast<std::intptr_t>(this))
        return; // a copy: the managers belong to the kernel it was copied from
    if (s_Kernel == this) {
        // Notices belong to the engine; none outlives the kernel.
        RemoteMessage::Flush(0);
        s_Kernel = nullptr;
    }
    delete reinterpret_cast<engine::EngineState*>(m_State);
    delete m_EditSettingsManager;
    delete m_SoundManager;
    delete m_ScriptManager;
    delete m_MachineSettings;
    delete m_RenderSettings;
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
    if (status)
        status->Update(1.0f, ".\\GolfKernel", __LINE__);
}

CAnimationManager* CGolfKernel::AnimationManager() {
    // The animation library's one manager: every animation command draws through it, with or
    // without a kernel.
    return CAnimationManager::Get();
}
