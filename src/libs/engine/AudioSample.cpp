// The engine's samples without a sound device: each keeps what it was asked to do (created,
// playing, paused, looping, volume, rate, place) and every request goes to one log.
#include "interfaces/AudioSample.h"

#include <algorithm>
#include <initializer_list>

#include "platform/Clock.h"

namespace {

// Stands in for sound playback by keeping state and writing a log. Sample2D and Sample3D pass
// creation, playing, stopping, pausing and play time to the shared SampleOps, with a flag telling
// whether the sample has a position; their other setters record directly. Create must succeed
// before Play, Stop or Pause has any effect, and it resets the state, so volume, rate and looping
// have to be set after it. The log is shared by all samples and read through GetAudioEvents.
constexpr std::size_t MaxLoggedEvents = 1000;

// A static inside the function is built on first use, so the log exists even if a sample is used
// while other globals are still being set up.
std::vector<AudioEvent>& Log() {
    static std::vector<AudioEvent> events;
    return events;
}

// Counting starts at 1 because 0 marks a sample that has no id yet.
DWORD g_NextSampleId = 1;

void Record(AudioEvent::Kind what, DWORD id, const AudioSampleStateS& state, bool positioned,
            std::initializer_list<float> values = {}) {
    AudioEvent event;
    event.What = what;
    event.SampleId = id;
    event.Name = state.Name;
    event.Positioned = positioned;
    // An event has room for six values, as many as an orientation needs; the count is capped so a
    // longer list cannot run past the array.
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 6), event.Values);
    std::vector<AudioEvent>& events = Log();
    // At the limit the oldest event makes room, so the log holds the latest 1000 and positions in
    // it shift.
    if (events.size() >= MaxLoggedEvents)
        events.erase(events.begin());
    events.push_back(event);
}

// What both samples do with their state.
struct SampleOps {
    static int Create(BYTE& created, DWORD& id, AudioSampleStateS& state, bool positioned, const char* name,
                      DWORD length, bool valid) {
        // Invalid input returns before anything is touched, so a sample created earlier keeps its
        // state and can still play.
        if (!valid)
            return 0;
        // The id is given once and kept when the sample is created again, so its events in the log
        // stay linked.
        if (id == 0)
            id = g_NextSampleId++;
        created = 1;
        state = AudioSampleStateS();
        state.Name = name ? name : "";
        state.Length = length;
        Record(AudioEvent::Create, id, state, positioned, {static_cast<float>(length)});
        return 1;
    }
    // Starts from the beginning, even when the sample is already playing or paused. A request
    // before Create is dropped without a log entry.
    static void Play(BYTE created, DWORD id, AudioSampleStateS& state, bool positioned) {
        if (!created)
            return;
        state.Playing = true;
        state.Paused = false;
        state.Elapsed = 0;
        state.StartTick = GetTickCount();
        Record(AudioEvent::Play, id, state, positioned);
    }
    static void Stop(BYTE created, DWORD id, AudioSampleStateS& state, bool positioned) {
        if (!created)
            return;
        state.Playing = false;
        state.Paused = false;
        state.Elapsed = 0;
        Record(AudioEvent::Stop, id, state, positioned);
    }
    static void Pause(BYTE created, DWORD id, AudioSampleStateS& state, bool positioned, bool pause) {
        // Repeating the same request does nothing; a second pause would otherwise add the time
        // since the start once more.
        if (!created || !state.Playing || state.Paused == pause)
            return;
        const DWORD now = GetTickCount();
        // Elapsed collects finished stretches and StartTick marks the running one. Started at 1000
        // and paused at 1500, it holds 500; resumed at 2000, the play time at 2300 is 500 + 300 =
        // 800. The unsigned subtraction stays right when the tick counter wraps.
        if (pause)
            state.Elapsed += now - state.StartTick;
        else
            state.StartTick = now;
        state.Paused = pause;
        Record(pause ? AudioEvent::Pause : AudioEvent::Resume, id, state, positioned);
    }
    // Gives 0 for a stopped sample and a standing value for a paused one. As no length in time is
    // known, a playing sample counts on without end or wrapping. Either pointer may be null.
    static void PlayTime(const AudioSampleStateS& state, DWORD* current, DWORD* total) {
        DWORD played = state.Elapsed;
        if (state.Playing && !state.Paused)
            played += GetTickCount() - state.StartTick;
        if (current)
            *current = state.Playing ? played : 0;
        if (total)
            *total = 0; // sound data is not decoded here, so its length in time is unknown
    }
};

float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

} // namespace

// Returns the live log, not a copy: later requests and ClearAudioEvents change it, and iterators
// into it may become invalid.
const std::vector<AudioEvent>& GetAudioEvents() { return Log(); }

// Empties the log only; samples keep their state, and ids go on counting.
void ClearAudioEvents() { Log().clear(); }

Sample2D::~Sample2D() = default;

// A paused sample counts as not playing, though its state still has Playing set.
bool Sample2D::IsPlaying() { return m_State.Playing && !m_State.Paused; }
void Sample2D::Play() { SampleOps::Play(m_Created, m_Id, m_State, false); }
void Sample2D::Stop() { SampleOps::Stop(m_Created, m_Id, m_State, false); }
void Sample2D::Pause(bool pause) { SampleOps::Pause(m_Created, m_Id, m_State, false, pause); }
void Sample2D::GetPlayTime(DWORD* current, DWORD* total) { SampleOps::PlayTime(m_State, current, total); }

void Sample2D::SetPlayBackRate(float rate) {
    // Written as a negated test so that NaN is refused along with zero and negative rates.
    if (!(rate > 0.0f))
        return;
    m_State.Rate = rate;
    Record(AudioEvent::Rate, m_Id, m_State, false, {rate});
}

// Needs a pointer and a length above zero. Only the length and name are kept; the data itself is
// not read.
int Sample2D::Create(void* data, unsigned int length, const char* name) {
    return SampleOps::Create(m_Created, m_Id, m_State, false, name, length, data && length > 0);
}

// Creation by name alone needs a name that is not empty, and the length is recorded as 0.
int Sample2D::Create(bool, const char* name) {
    return SampleOps::Create(m_Created, m_Id, m_State, false, name, 0, name && *name);
}

// A sample without a position takes no place, direction, cone or distances.
void Sample2D::SetPosition(float, float, float) {}
void Sample2D::SetOrientation(float, float, float, float, float, float) {}
void Sample2D::SetCone(float, float, float) {}
void Sample2D::SetDistances(float, float) {}

void Sample2D::SetVolume(float volume) {
    m_State.Volume = Clamp01(volume);
    // The log gets the clamped volume: a request for 1.5 is recorded as 1.
    Record(AudioEvent::Volume, m_Id, m_State, false, {m_State.Volume});
}

void Sample2D::Loop(bool loop) {
    m_State.Looping = loop;
    Record(AudioEvent::Loop, m_Id, m_State, false, {loop ? 1.0f : 0.0f});
}

Sample3D::~Sample3D() = default;

bool Sample3D::IsPlaying() { return m_State.Playing && !m_State.Paused; }
void Sample3D::Play() { SampleOps::Play(m_Created, m_Id, m_State, true); }
void Sample3D::Stop() { SampleOps::Stop(m_Created, m_Id, m_State, true); }
void Sample3D::Pause(bool pause) { SampleOps::Pause(m_Created, m_Id, m_State, true, pause); }
void Sample3D::GetPlayTime(DWORD* current, DWORD* total) { SampleOps::PlayTime(m_State, current, total); }

void Sample3D::SetPlayBackRate(float rate) {
    if (!(rate > 0.0f))
        return;
    m_State.Rate = rate;
    Record(AudioEvent::Rate, m_Id, m_State, true, {rate});
}

int Sample3D::Create(void* data, unsigned int length, const char* name) {
    return SampleOps::Create(m_Created, m_Id, m_State, true, name, length, data && length > 0);
}

int Sample3D::Create(bool, const char* name) {
    return SampleOps::Create(m_Created, m_Id, m_State, true, name, 0, name && *name);
}

// The position lies outside the state that Create resets, so it survives creating the sample
// again.
void Sample3D::SetPosition(float x, float y, float z) {
    m_Position[0] = x;
    m_Position[1] = y;
    m_Position[2] = z;
    Record(AudioEvent::Position, m_Id, m_State, true, {x, y, z});
}

// Goes to the log only; the sample keeps no copy of its direction, nor of its cone below.
void Sample3D::SetOrientation(float fx, float fy, float fz, float ux, float uy, float uz) {
    Record(AudioEvent::Orientation, m_Id, m_State, true, {fx, fy, fz, ux, uy, uz});
}

void Sample3D::SetCone(float inner, float outer, float volume) {
    Record(AudioEvent::Cone, m_Id, m_State, true, {inner, outer, volume});
}

void Sample3D::SetVolume(float volume) {
    m_State.Volume = Clamp01(volume);
    Record(AudioEvent::Volume, m_Id, m_State, true, {m_State.Volume});
}

void Sample3D::SetDistances(float minimum, float maximum) {
    // A distance range must be positive and in order; anything else is ignored.
    if (!(minimum > 0.0f) || !(maximum >= minimum))
        return;
    m_Distances[0] = minimum;
    m_Distances[1] = maximum;
    Record(AudioEvent::Distances, m_Id, m_State, true, {minimum, maximum});
}

void Sample3D::Loop(bool loop) {
    m_State.Looping = loop;
    Record(AudioEvent::Loop, m_Id, m_State, true, {loop ? 1.0f : 0.0f});
}
