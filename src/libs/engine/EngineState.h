#pragma once
// The engine's private state behind the kernel's first word, and the engine library's reach
// into the kernel.
#include "interfaces/CourseSettings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"

class CGolfKernel;

namespace engine {

struct EngineState {
    CGameSettings GameSettings; // the current game's settings
    CCourseSettings CourseSettings; // the loaded course's tuning
};

} // namespace engine

struct EngineAccess {
    static engine::EngineState* State(CGolfKernel* kernel) {
        return kernel ? reinterpret_cast<engine::EngineState*>(kernel->m_State) : nullptr;
    }
};
