#include "interfaces/Script.h"

#include "interfaces/ScriptCommand.h"
#include "interfaces/SoundCommand.h"

namespace {
int s_NextSituationId = 0;
}

void Script::ResetSituationIds(bool) { s_NextSituationId = 0; }
int Script::NextSituationId() { return s_NextSituationId; }

// A response counts its invocations; what it does is its subclass's.
void ScriptResponse::Invoke(SituationEvent*) { ++m_Word2; }

const char* ScriptResponse::GetDescription(std::string& text) {
    text = "Response";
    return text.c_str();
}

SoundResponse::~SoundResponse() {}

// Sounds are recorded, not played: the invocation goes to the sound manager's log.
void SoundResponse::Invoke(SituationEvent* event) {
    ScriptResponse::Invoke(event);
    SetStop(false);
    CSoundCommand sound;
    sound.Play(m_Path.c_str(), false, -1.0f);
}

void SoundResponse::Stop() { SetStop(true); }

const char* SoundResponse::GetDescription(std::string& text) {
    text = "Sound " + m_Path;
    return text.c_str();
}
