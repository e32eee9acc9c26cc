#pragma once
// The engine's audio samples: the sample interface AudioSample and its two engine samples,
// Sample2D (no position) and Sample3D (positioned). There is no sound device: the engine
// keeps each sample's state and logs every request, so that what was played can be seen.
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class AudioSample {
public:
    AudioSample() : m_Created(0), m_Id(0) {}
    AudioSample(const AudioSample&) = default;
    AudioSample& operator=(const AudioSample&) = default;
    virtual ~AudioSample() {}

    virtual bool IsPlaying() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause(bool pause) = 0;
    // The time played and the length, in milliseconds (0 when the length is unknown).
    virtual void GetPlayTime(DWORD* current, DWORD* total) = 0;
    virtual void SetPlayBackRate(float rate) = 0;
    // Non-zero once the sample is made from sound data, or from a named sound.
    virtual int Create(void*, unsigned int, const char*) { return 0; }
    virtual int Create(bool, const char*) { return 0; }
    virtual void SetPosition(float, float, float) {}
    virtual void SetOrientation(float, float, float, float, float, float) {}
    virtual void SetCone(float, float, float) {}
    virtual void SetVolume(float) {}
    virtual void SetDistances(float, float) {}
    virtual void Loop(bool) {}

protected:
    BYTE m_Created; // set by the engine's samples once created
    DWORD m_Id;     // the engine's number of the sample in its log
};

// A sample's state as the engine keeps it.
struct AudioSampleStateS {
    std::string Name;
    bool Playing = false;
    bool Paused = false;
    bool Looping = false;
    DWORD StartTick = 0; // when play last started or resumed
    DWORD Elapsed = 0;   // played before that
    DWORD Length = 0;    // bytes of sound data
    float Volume = 1.0f;
    float Rate = 1.0f;
};

class Sample2D : public AudioSample {
public:
    Sample2D() = default;
    Sample2D(const Sample2D&) = default;
    Sample2D& operator=(const Sample2D&) = default;
    ~Sample2D() override;

    bool IsPlaying() override;
    void Play() override;
    void Stop() override;
    void Pause(bool pause) override;
    void GetPlayTime(DWORD* current, DWORD* total) override;
    void SetPlayBackRate(float rate) override;
    int Create(void* data, unsigned int length, const char* name) override;
    int Create(bool stream, const char* name) override;
    void SetPosition(float x, float y, float z) override;
    void SetOrientation(float fx, float fy, float fz, float ux, float uy, float uz) override;
    void SetCone(float inner, float outer, float volume) override;
    void SetVolume(float volume) override;
    void SetDistances(float minimum, float maximum) override;
    void Loop(bool loop) override;

    const AudioSampleStateS& GetState() const { return m_State; }

protected:
    AudioSampleStateS m_State;
};

class Sample3D : public AudioSample {
public:
    Sample3D() = default;
    Sample3D(const Sample3D&) = default;
    Sample3D& operator=(const Sample3D&) = default;
    ~Sample3D() override;

    bool IsPlaying() override;
    void Play() override;
    void Stop() override;
    void Pause(bool pause) override;
    void GetPlayTime(DWORD* current, DWORD* total) override;
    void SetPlayBackRate(float rate) override;
    int Create(void* data, unsigned int length, const char* name) override;
    int Create(bool stream, const char* name) override;
    void SetPosition(float x, float y, float z) override;
    void SetOrientation(float fx, float fy, float fz, float ux, float uy, float uz) override;
    void SetCone(float inner, float outer, float volume) override;
    void SetVolume(float volume) override;
    void SetDistances(float minimum, float maximum) override;
    void Loop(bool loop) override;

    const AudioSampleStateS& GetState() const { return m_State; }
    const float* GetPosition() const { return m_Position; }
    float GetMinDistance() const { return m_Distances[0]; }
    float GetMaxDistance() const { return m_Distances[1]; }

protected:
    AudioSampleStateS m_State;
    float m_Position[3] = {};
    float m_Distances[2] = {1.0f, 1000.0f};
};

// One request made of a sample, as the engine logged it.
struct AudioEvent {
    enum Kind {
        Create,
        Play,
        Stop,
        Pause,
        Resume,
        Rate,
        Position,
        Orientation,
        Cone,
        Volume,
        Distances,
        Loop,
    };
    Kind What = Create;
    DWORD SampleId = 0;
    std::string Name;
    bool Positioned = false; // a Sample3D
    float Values[6] = {};
};

// The requests so far, oldest first; the log keeps the most recent 1000.
const std::vector<AudioEvent>& GetAudioEvents();
void ClearAudioEvents();
