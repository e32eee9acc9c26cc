#pragma once
// The engine's situation scripts: a Script holds situations, actions and responses; a
// response is invoked when its situation occurs, and a SoundResponse plays a sound.
#include <cstdint>
#include <string>

#include "interfaces/EngineTypes.h"
#include "interfaces/RegEntry.h"

class Script {
public:
    int TotalNumSituations() const { return m_NumSituations; }
    int TotalNumActions() const { return m_NumActions; }
    int TotalNumResponses() const { return m_NumResponses; }
    const char* GetScriptName() const { return m_Name.c_str(); }
    void SetUnused(bool unused) { m_Unused = unused; }
    int GetNumCourseIniSounds() const { return m_NumCourseIniSounds; }

    // Renumbers the situations of every script (all of them, or only the course's).
    static void ResetSituationIds(bool all);
    // The next id ResetSituationIds hands out.
    static int NextSituationId();

private:
    std::int32_t m_NumSituations = 0;
    std::int32_t m_NumActions = 0;
    std::int32_t m_NumResponses = 0;
    std::string m_Name;
    bool m_Unused = false;
    std::int32_t m_NumCourseIniSounds = 0;
};

class ScriptResponse {
public:
    ScriptResponse() = default;
    ScriptResponse(const ScriptResponse&) = default;
    ScriptResponse& operator=(const ScriptResponse&) = default;
    virtual ~ScriptResponse() {}

    virtual void Invoke(SituationEvent* event);
    virtual void Stop() = 0;
    virtual const char* GetDescription(std::string& text);

    bool IsLooping() const { return m_Looping != 0; }
    bool ShouldStop() const { return m_Stop != 0; }
    void SetStop(bool stop) { m_Stop = stop ? 1 : 0; }

    bool operator==(const ScriptResponse& other) const {
        return m_Byte1 == other.m_Byte1 && m_Word2 == other.m_Word2 && m_Word3 == other.m_Word3 &&
               m_Looping == other.m_Looping && m_Stop == other.m_Stop && m_Byte6 == other.m_Byte6 &&
               m_Byte7 == other.m_Byte7;
    }

protected:
    BYTE m_Byte1 = 0;
    DWORD m_Word2 = 0;  // times invoked
    DWORD m_Word3 = 0;
    BYTE m_Looping = 0; // bool bytes
    BYTE m_Stop = 0;
    BYTE m_Byte6 = 0;
    BYTE m_Byte7 = 0;
};

class SoundResponse : public ScriptResponse {
public:
    SoundResponse() = default;
    SoundResponse(const SoundResponse&) = default;
    SoundResponse& operator=(const SoundResponse&) = default;
    ~SoundResponse() override;

    void Invoke(SituationEvent* event) override;
    void Stop() override;
    const char* GetDescription(std::string& text) override;

    bool IsStatic() const { return m_Static != 0; }

    bool operator==(const SoundResponse& other) const {
        if (!ScriptResponse::operator==(other) || m_Static != other.m_Static || m_Path != other.m_Path)
            return false;
        for (int i = 0; i < 5; ++i)
            if (m_Words[i] != other.m_Words[i])
                return false;
        return true;
    }

    // The sound file this response plays.
    void SetPath(const std::string& path) { m_Path = path; }
    const std::string& GetPath() const { return m_Path; }

protected:
    BYTE m_Static = 0;
    DWORD m_Words[5] = {};
    std::string m_Path;
};

// The registry entry of the script settings.
class ScriptRegEntry : public RegEntry {
public:
    ScriptRegEntry(HKEY root, const char* keyPath) : RegEntry(root, keyPath) {}
    ScriptRegEntry(const ScriptRegEntry&) = default;
    ScriptRegEntry& operator=(const ScriptRegEntry&) = default;
    ~ScriptRegEntry() override {}
};
