/*
 * Makes sure the course chosen in the game settings is loaded, answering 1 when it is and 0 when
 * it cannot be.
 */
#include "interfaces/CourseManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "libs/engine/EngineState.h"

CourseCommand::CourseCommand() {}

int CourseCommand::CheckDataLoad() {
    engine::EngineState* state = EngineAccess::State(m_Kernel);
    CCourseManager* manager = m_Kernel ? m_Kernel->CourseManager() : nullptr;
    if (!state || !manager)
        return 0;
    const GUID& wanted = state->GameSettings.CourseGuid();
    if (wanted == GUID{})
        return 0;
    // A current course that already has the wanted GUID is kept, not loaded again.
    CCourse* current = manager->GetCourse(-1);
    if (current && current->GetGuid() == wanted)
        return 1;
    return manager->LoadCourse(wanted) ? 1 : 0;
}
