/*
 * Plays the ambient sound through two states that add themselves again each time Process handles
 * them. A camera switch silences the noise and starts the noise step, which raises the level about
 * once a second; a finished hole puts the idle state in front. Each level goes both to the shell's
 * own script and to a temporary one.
 */
#include "round/AmbientSoundShell.h"

#include "interfaces/APosition.h"
#include "interfaces/Clock.h"

namespace {

constexpr DWORD AmbientStepMs = 1000;
constexpr int AmbientTopLevel = 150;

// Paces the noise steps of every round; kept between rounds.
StampClock& AmbientClock() {
    // One clock serves every instance, so a step taken by one shell also delays the next step of
    // another.
    static StampClock clock;
    return clock;
}

} // namespace

AmbientSoundShell::AmbientSoundShell(int gameId) : m_GameId(gameId) {}

// Frees the script when Exit has not run; after Exit the pointer is null and this does nothing.
AmbientSoundShell::~AmbientSoundShell() {
    delete m_Script;
}

void AmbientSoundShell::Enter() {
    CGolfShell::Enter();
    AmbientClock(); // made with the first ambient sound of the run
    if (!m_Script)
        m_Script = new ScriptCommand;
    m_Script->Create();
    AddStateFront(AMBIENT_IDLE);
}

int AmbientSoundShell::Exit() {
    delete m_Script;
    m_Script = nullptr;
    return CGolfShell::Exit();
}

unsigned AmbientSoundShell::Process() {
    switch (GetState()) {
    case AMBIENT_NOISESTEP:
        NoiseStep();
        break;
    case AMBIENT_IDLE:
        AddStateFront(AMBIENT_IDLE);
        break;
    default:
        break;
    }
    return CGolfShell::Process();
}

void AmbientSoundShell::NoiseStep() {
    StampClock& clock = AmbientClock();
    // Process may come here far more often than once a second; until the second is over the state
    // is just added again.
    if (clock.LastStamp(0) > AmbientStepMs) {
        if (m_Script) {
            m_Script->SelectGame(m_GameId);
            m_Script->BackgroundNoise(m_NoiseLevel);
        }
        ScriptCommand shared(0);
        shared.SelectGame(m_GameId);
        shared.BackgroundNoise(m_NoiseLevel);
        // 0 to 151, then from 0 again.
        m_NoiseLevel = m_NoiseLevel > AmbientTopLevel ? 0 : m_NoiseLevel + 1;
        clock.Stamp(0);
    }
    AddStateFront(AMBIENT_NOISESTEP);
}

bool AmbientSoundShell::OnMessage(MessageInput* input) {
    if (input) {
        switch (input->Code) {
        case GM_FIRSTHOLESTARTED:
        case GM_HOLESTARTED:
            if (m_Script)
                m_Script->LoadCourseScript();
            break;
        case GM_HOLEFINISHED:
            AddStateFront(AMBIENT_IDLE);
            break;
        case GM_CAMERAON: {
            // Drops the waiting states first, so that repeated camera switches do not pile up
            // noise steps.
            ClearStates();
            const APosition origin(0, 0, 0);
            if (m_Script) {
                m_Script->CameraChange(&origin);
                m_Script->BackgroundNoise(0);
            }
            ScriptCommand shared(0);
            shared.BackgroundNoise(0);
            AddStateFront(AMBIENT_NOISESTEP);
            break;
        }
        default:
            break;
        }
    }
    return CGolfShell::OnMessage(input);
}
