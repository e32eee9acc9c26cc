/*
 * Plays clips on 32 channels against a timeline counted in samples, and can mix what is heard into
 * a capture buffer. All state but the output maker sits in one SoundState. Update turns elapsed
 * clock time into samples, mixes them, moves the timeline on, frees ended channels and then tells
 * the device what changed. Calls that start or alter a channel run Update first, so past time is
 * settled under the old settings before the new ones apply. The device is optional: which channels
 * live, and for how long, is decided here from the timeline alone.
 */
#include "platform/Sound.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/Backend.h"
#include "platform/Clock.h"

namespace platform::sound {

namespace {

constexpr std::size_t MaxStartedRecords = 1000;
// A clock jump longer than this is heard as this much (a capture stays a sensible size).
constexpr DWORD MaxStepMs = 60000;
// 64 MiB. LoadClip checks it once the file's bytes are in memory.
constexpr std::size_t MaxFileBytes = 64u << 20;

struct NamedClip {
    std::string Name;
    SoundClip Clip;
};

struct Channel {
    int Id = 0; // 0: free
    int Clip = 0;
    Group Where = Group::Effects;
    float Volume = 1.0f;
    float Pan = 0.0f;
    bool Loop = false;
    std::uint64_t Start = 0;     // timeline sample where it is first heard
    std::uint64_t FadeStart = 0; // with FadeEnd > FadeStart: fading out, ends at FadeEnd
    std::uint64_t FadeEnd = 0;
    bool Sent = false;       // started on the output device
    float SentVolume = -1.0f; // the volume the device has
};

// Reset replaces this whole object, so a new field needs a default that means a fresh layer.
struct SoundState {
    std::vector<NamedClip> Clips; // clip id n is Clips[n - 1]
    std::map<std::string, int> ByPath;
    Channel Channels[ChannelCount];
    int NextGeneration = 1;
    float Volumes[static_cast<int>(Group::Count)] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    bool Paused = false;
    bool Started = false;
    DWORD LastTick = 0;
    // Thousandths of a sample left over from the last Update. If SoundRate were 44100, steps of 1
    // ms would give 44 samples and carry 100, and the tenth would give 45 and carry 0, so short
    // steps lose no time.
    std::uint64_t Remainder = 0;
    // Samples passed so far, pauses left out; Start, FadeStart and FadeEnd are positions on it.
    std::uint64_t Timeline = 0;
    std::vector<PlayRecord> Record;
    bool Capturing = false;
    DWORD CaptureTick = 0;
    std::vector<std::int16_t> Capture;
    std::vector<float> Scratch;
    std::unique_ptr<SoundOutput> Output;
    bool OutputAsked = false;
};

SoundOutputMaker gOutputMaker = nullptr;

SoundState& S() {
    static SoundState state;
    return state;
}

// The answer is kept even when it is no device, so a maker set after the first call here is not
// asked.
SoundOutput* Output() {
    SoundState& s = S();
    if (!s.OutputAsked) {
        s.OutputAsked = true;
        if (gOutputMaker && std::string(GetBackend().GetName()) != "headless")
            s.Output = gOutputMaker();
    }
    return s.Output.get();
}

// A channel number is a generation shifted left by 8 with the slot in the low byte: generation 1
// in slot 3 is 259.
int SlotOf(int channel) { return channel & 0xFF; }

// The whole number must match, not just the slot. Once slot 3 is taken again by generation 2 its
// Id is 515, and the old 259 finds nothing, so a stale number cannot touch the newer sound.
Channel* Find(int channel) {
    if (channel <= 0)
        return nullptr;
    // The low byte can reach 255, well past the channels there are.
    const int slot = SlotOf(channel);
    if (slot >= ChannelCount)
        return nullptr;
    Channel& c = S().Channels[slot];
    return c.Id == channel ? &c : nullptr;
}

std::uint64_t ClipLength(int clip) {
    const SoundClip* c = GetClip(clip);
    return c ? c->Samples.size() : 0;
}

// The timeline sample after which the channel is silent for good (max: never, a loop).
std::uint64_t EndOf(const Channel& c) {
    // The fade is looked at before the loop, or a looping channel that fades out would have no end
    // and keep its slot.
    if (c.FadeEnd > c.FadeStart)
        return c.FadeEnd;
    if (c.Loop)
        return UINT64_MAX;
    return c.Start + ClipLength(c.Clip);
}

float Gain(const Channel& c) {
    const SoundState& s = S();
    return std::clamp(c.Volume, 0.0f, 1.0f) * s.Volumes[static_cast<int>(c.Where)];
}

// The device hears of it only if the channel was sent; a delayed one that has not begun is just
// dropped.
void Free(int slot, DWORD fadeMs) {
    Channel& c = S().Channels[slot];
    if (c.Sent)
        if (SoundOutput* out = Output())
            out->Stop(slot, fadeMs);
    c = Channel{};
}

// Widened to 64 bits before the product, which a DWORD could not hold for long times; part samples
// are dropped.
std::uint64_t SamplesOf(DWORD ms) { return static_cast<std::uint64_t>(ms) * SoundRate / 1000; }

// Mixes n samples of the timeline from s.Timeline into the capture.
void MixInto(std::size_t n) {
    // Update calls this before it moves Timeline, as the stretch mixed is the n samples that start
    // there.
    SoundState& s = S();
    s.Scratch.assign(n * 2, 0.0f);
    const std::uint64_t from = s.Timeline, to = s.Timeline + n;
    for (const Channel& c : s.Channels) {
        if (!c.Id)
            continue;
        const SoundClip* clip = GetClip(c.Clip);
        if (!clip || clip->Samples.empty())
            continue;
        // The part of the channel that falls in this stretch. With from 1000, to 1500, Start 1200
        // and a clip of 100 samples, t runs from 1200 up to 1300.
        const std::uint64_t begin = std::max(from, c.Start), end = std::min(to, EndOf(c));
        if (begin >= end)
            continue;
        const float gain = Gain(c);
        // Pan -1 to 1 becomes an angle from 0 to a quarter turn, with cosine for left and sine for
        // right. The factor, the square root of 2, brings both sides to the plain gain in the
        // centre. At full gain and pan 1 the right side comes to 1.41, which the std::min below
        // holds at 1.
        const float angle = (std::clamp(c.Pan, -1.0f, 1.0f) + 1.0f) * 0.78539816f;
        const float left = gain * std::cos(angle) * 1.41421356f, right = gain * std::sin(angle) * 1.41421356f;
        const std::size_t length = clip->Samples.size();
        for (std::uint64_t t = begin; t < end; ++t) {
            std::uint64_t at = t - c.Start;
            if (at >= length)
                at %= length; // a loop
            float v = clip->Samples[at];
            // A straight ramp down: with FadeStart 1000 and FadeEnd 1400, sample 1100 is heard at
            // 0.75.
            if (c.FadeEnd > c.FadeStart && t >= c.FadeStart)
                v *= static_cast<float>(c.FadeEnd - t) / static_cast<float>(c.FadeEnd - c.FadeStart);
            s.Scratch[(t - from) * 2] += v * std::min(left, 1.0f);
            s.Scratch[(t - from) * 2 + 1] += v * std::min(right, 1.0f);
        }
    }
    // Limited only after all channels are summed, so loud ones may pass the 16-bit range midway
    // and be brought back by others.
    for (float v : s.Scratch)
        s.Capture.push_back(static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f)));
}

void SendToOutput() {
    SoundOutput* out = Output();
    if (!out)
        return;
    SoundState& s = S();
    for (int slot = 0; slot < ChannelCount; ++slot) {
        Channel& c = s.Channels[slot];
        // A delayed channel waits here until the timeline reaches its start.
        if (!c.Id || c.Start > s.Timeline)
            continue;
        const float gain = Gain(c);
        if (!c.Sent) {
            const SoundClip* clip = GetClip(c.Clip);
            if (!clip)
                continue;
            out->Start(slot, *clip, gain, c.Pan, c.Loop);
            c.Sent = true;
            c.SentVolume = gain;
        } else if (c.SentVolume != gain && c.FadeEnd <= c.FadeStart) {
            out->SetVolume(slot, gain);
            c.SentVolume = gain;
        }
    }
}

} // namespace

// Remembers the result by path, failures as 0 too, so a path is opened once until Reset.
int LoadClip(const std::string& nativePath, std::string* error) {
    SoundState& s = S();
    const auto known = s.ByPath.find(nativePath);
    if (known != s.ByPath.end()) {
        if (error && known->second == 0)
            *error = "already found unusable";
        return known->second;
    }
    int id = 0;
    std::ifstream file(nativePath, std::ios::binary);
    std::string why = "missing";
    if (file) {
        std::string bytes;
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (bytes.size() > MaxFileBytes) {
            why = "too large";
        } else {
            NamedClip named;
            // The file's name with its folder's ("strike/driver.wav").
            std::size_t slash = nativePath.find_last_of('/');
            // Steps back to the slash before the last one, so "data/strike/driver.wav" gives
            // "strike/driver.wav". With fewer folders none is found and the whole path is the
            // name.
            if (slash != std::string::npos && slash > 0)
                slash = nativePath.find_last_of('/', slash - 1);
            named.Name = slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
            if (ReadWave(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), named.Clip, &why)) {
                s.Clips.push_back(std::move(named));
                // The size after the push is the new index plus 1, which leaves 0 free to mean no
                // clip.
                id = static_cast<int>(s.Clips.size());
            }
        }
    }
    if (!id && error)
        *error = why;
    s.ByPath[nativePath] = id;
    return id;
}

// Not entered in ByPath, so the same name added twice makes two clips. Empty samples still get an
// id, but Play refuses them.
int AddClip(const std::string& name, std::vector<std::int16_t> samples) {
    SoundState& s = S();
    NamedClip named;
    named.Name = name;
    named.Clip.Samples = std::move(samples);
    s.Clips.push_back(std::move(named));
    return static_cast<int>(s.Clips.size());
}

// The pointer leads into the Clips vector: a later LoadClip, AddClip or Reset can leave it
// dangling, so fetch it again by id.
const SoundClip* GetClip(int clip) {
    const SoundState& s = S();
    return clip >= 1 && static_cast<std::size_t>(clip) <= s.Clips.size() ? &s.Clips[clip - 1].Clip : nullptr;
}

int Play(int clip, const PlayParams& params) {
    // Frees channels that have ended by now, so their slots count as free below.
    Update();
    SoundState& s = S();
    const SoundClip* data = GetClip(clip);
    if (!data || data->Samples.empty() || s.Paused)
        return 0;
    int slot = -1;
    for (int i = 0; i < ChannelCount && slot < 0; ++i)
        if (!s.Channels[i].Id)
            slot = i;
    if (slot < 0) {
        // No slot is free: the non-looping channel with the earliest Start gives way. If all of
        // them loop, the play is refused with 0.
        for (int i = 0; i < ChannelCount; ++i) {
            const Channel& c = s.Channels[i];
            if (!c.Loop && (slot < 0 || c.Start < s.Channels[slot].Start))
                slot = i;
        }
        if (slot < 0)
            return 0;
        Free(slot, 0);
    }
    Channel& c = s.Channels[slot];
    c.Id = (s.NextGeneration++ & 0x7FFFFF) << 8 | slot;
    c.Clip = clip;
    c.Where = params.Where;
    c.Volume = std::clamp(params.Volume, 0.0f, 1.0f);
    c.Pan = std::clamp(params.Pan, -1.0f, 1.0f);
    c.Loop = params.Loop;
    c.Start = s.Timeline + SamplesOf(params.DelayMs);
    PlayRecord record;
    record.Channel = c.Id;
    record.Clip = clip;
    record.Name = s.Clips[clip - 1].Name;
    record.Where = c.Where;
    // Fixed at the call, in clock time, so a pause during the delay does not move it, though it
    // does hold back c.Start.
    record.StartTick = GetTickCount() + params.DelayMs;
    record.Milliseconds = data->Milliseconds();
    record.Loop = c.Loop;
    record.Volume = c.Volume;
    record.Pan = c.Pan;
    if (s.Record.size() >= MaxStartedRecords)
        s.Record.erase(s.Record.begin());
    s.Record.push_back(record);
    SendToOutput();
    return c.Id;
}

void Stop(int channel, DWORD fadeMs) {
    Update();
    Channel* c = Find(channel);
    if (!c)
        return;
    SoundState& s = S();
    // Cut at once when there is nothing to fade: the channel has not been heard yet, or a pause
    // holds the timeline so a fade could not advance.
    if (fadeMs == 0 || c->Start >= s.Timeline || s.Paused) {
        Free(SlotOf(channel), 0);
        return;
    }
    const std::uint64_t end = s.Timeline + SamplesOf(fadeMs);
    if (c->FadeEnd > c->FadeStart && c->FadeEnd <= end)
        return; // already fading out sooner
    c->FadeStart = s.Timeline;
    // A clip that ends by itself before the fade is over keeps its own end. EndOf is read while
    // FadeEnd still has its old value, so it gives that natural end, or the later end of a fade
    // being shortened.
    c->FadeEnd = std::min(end, EndOf(*c));
    // The device fades it on its own; the layer keeps it until the fade ends.
    if (c->Sent)
        if (SoundOutput* out = Output())
            out->Stop(SlotOf(channel), fadeMs);
}

void StopGroup(Group group, DWORD fadeMs) {
    // Stop runs Update, which may free channels further on; the Id test at each turn skips those.
    for (const Channel& c : S().Channels)
        if (c.Id && c.Where == group)
            Stop(c.Id, fadeMs);
}

// Cuts without running Update, so time since the last one is not settled first.
void StopAll() {
    for (int slot = 0; slot < ChannelCount; ++slot)
        if (S().Channels[slot].Id)
            Free(slot, 0);
}

void SetChannelVolume(int channel, float volume) {
    Update();
    if (Channel* c = Find(channel))
        c->Volume = std::clamp(volume, 0.0f, 1.0f);
    SendToOutput();
}

bool IsPlaying(int channel) {
    Update();
    return Find(channel) != nullptr;
}

void SetGroupVolume(Group group, float volume) {
    const int g = static_cast<int>(group);
    if (g < 0 || g >= static_cast<int>(Group::Count))
        return;
    // Time already passed is mixed at the old volume before the new one is set.
    Update();
    // The finite test comes first because std::clamp lets a NaN through.
    S().Volumes[g] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    SendToOutput();
}

float GetGroupVolume(Group group) {
    const int g = static_cast<int>(group);
    return g >= 0 && g < static_cast<int>(Group::Count) ? S().Volumes[g] : 0.0f;
}

void SetPaused(bool paused) {
    // Must come before the flag changes: on resuming, the paused time is used up while Paused is
    // still true, so the timeline does not leap over it.
    Update();
    SoundState& s = S();
    if (s.Paused == paused)
        return;
    s.Paused = paused;
    if (SoundOutput* out = Output())
        out->Pause(paused);
}

bool IsPaused() { return S().Paused; }

void Update() {
    SoundState& s = S();
    const DWORD now = GetTickCount();
    // The first call only sets the starting tick, so the time before it counts for nothing.
    if (!s.Started) {
        s.Started = true;
        s.LastTick = now;
    }
    // Unsigned subtraction holds when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const DWORD delta = std::min<DWORD>(now - s.LastTick, MaxStepMs);
    s.LastTick = now;
    const std::uint64_t total = static_cast<std::uint64_t>(delta) * SoundRate + s.Remainder;
    const std::size_t n = static_cast<std::size_t>(total / 1000);
    s.Remainder = total % 1000;
    if (n == 0)
        return;
    // The capture gets silence so its positions keep in step with the clock, while the timeline
    // and the channels stand still.
    if (s.Paused) {
        if (s.Capturing)
            s.Capture.insert(s.Capture.end(), n * 2, 0);
        return;
    }
    // Mixed before the ended channels are freed below, or their last samples would be missing.
    if (s.Capturing)
        MixInto(n);
    s.Timeline += n;
    for (int slot = 0; slot < ChannelCount; ++slot) {
        const Channel& c = s.Channels[slot];
        if (c.Id && EndOf(c) <= s.Timeline) {
            // The device ends it on its own at the same time.
            S().Channels[slot] = Channel{};
        }
    }
    SendToOutput();
}

const std::vector<PlayRecord>& Started() { return S().Record; }

void StartCapture() {
    Update();
    SoundState& s = S();
    s.Capturing = true;
    s.CaptureTick = GetTickCount();
    // Time before the capture is already settled by Update; dropping the carried fraction makes
    // sample 0 start at CaptureTick.
    s.Remainder = 0;
    s.Capture.clear();
}

void StopCapture() {
    // Mixes the time up to now while capturing is still on. The buffer stays readable until the
    // next StartCapture or Reset.
    Update();
    S().Capturing = false;
}

const std::vector<std::int16_t>& Captured() {
    Update();
    return S().Capture;
}

DWORD CaptureStartTick() { return S().CaptureTick; }

namespace {
// The interleaved sample range of the capture between two ticks.
std::pair<std::size_t, std::size_t> CaptureRange(DWORD fromTick, DWORD toTick) {
    // Captured runs Update, so the two callers can read S().Capture directly after this.
    const std::vector<std::int16_t>& capture = Captured();
    const DWORD origin = S().CaptureTick;
    const auto index = [&](DWORD tick) {
        // A signed difference, so a tick before the capture began counts as its start, also across
        // a wrap of the tick count. Ticks past the end are held to the buffer's size.
        const std::int32_t offset = static_cast<std::int32_t>(tick - origin);
        const std::uint64_t pairs = offset <= 0 ? 0 : SamplesOf(static_cast<DWORD>(offset));
        return std::min<std::size_t>(static_cast<std::size_t>(pairs) * 2, capture.size());
    };
    return {index(fromTick), index(toTick)};
}
} // namespace

int CapturedPeak(DWORD fromTick, DWORD toTick) {
    const auto [from, to] = CaptureRange(fromTick, toTick);
    const std::vector<std::int16_t>& capture = S().Capture;
    int peak = 0;
    // Widened to int before std::abs, so a sample of -32768 counts as 32768.
    for (std::size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(capture[i])));
    return peak;
}

double CapturedRms(DWORD fromTick, DWORD toTick) {
    const auto [from, to] = CaptureRange(fromTick, toTick);
    const std::vector<std::int16_t>& capture = S().Capture;
    // An empty or reversed range is silence, and this keeps the division below from being by zero.
    if (to <= from)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(capture[i]) * capture[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

void SetSoundOutputMaker(SoundOutputMaker maker) { gOutputMaker = maker; }

void SetSoundOutput(std::unique_ptr<SoundOutput> output) {
    SoundState& s = S();
    s.Output = std::move(output);
    // Counts as asked even for null, so the maker does not put a device in later.
    s.OutputAsked = true;
}

void Reset() {
    SoundState& s = S();
    StopAll();
    // The device outlives the reset: it is moved out before the state is replaced and put back
    // after, once StopAll has silenced it.
    std::unique_ptr<SoundOutput> output = std::move(s.Output);
    const bool asked = s.OutputAsked;
    s = SoundState{};
    s.Output = std::move(output);
    s.OutputAsked = asked;
}

} // namespace platform::sound
