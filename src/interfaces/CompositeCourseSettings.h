#pragma once
// A custom course: eighteen holes taken from installed courses, with the course's name, wind,
// weather and time of day. Kept in a custom course settings file (".zcc" under "Courses" in
// the user data folder), which Serialize reads and writes.
#include <map>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

#include "interfaces/Color.h"

class TBFile;

// One hole of a custom course.
class CompositeHoleSettings {
public:
    static constexpr int NumWords = 16;

    CompositeHoleSettings();
    CompositeHoleSettings(const CompositeHoleSettings&) = default;
    CompositeHoleSettings& operator=(const CompositeHoleSettings&) = default;
    ~CompositeHoleSettings();

    void SetTreeColor(int tree, CColorFloat colour) { m_TreeColors[tree] = colour; }
    void SetTreeDifficulty(int tree, float difficulty) { m_TreeDifficulties[tree] = difficulty; }
    const std::map<int, CColorFloat>& GetTreeColors() const { return m_TreeColors; }
    const std::map<int, float>& GetTreeDifficulties() const { return m_TreeDifficulties; }

    // Engine operations: where the hole comes from, the installed course (by GUID) and its
    // hole number there (1 to 18; 0 when not set).
    GUID GetCourseGuid() const;
    int GetCourseHole() const;
    void SetCourseHole(const GUID& course, int hole);

private:
    friend class CompositeCourseSettings; // reads and writes the words

    // Words 0 to 3 the source course's GUID, word 4 its hole number; the others are kept as
    // they are.
    DWORD m_Words[NumWords];
    std::map<int, CColorFloat> m_TreeColors;
    std::map<int, float> m_TreeDifficulties;
};

class CompositeCourseSettings {
public:
    static constexpr int NumHoles = 18;

    // An unnamed course of 18 unset holes, without wind, at weather and time-of-day level 0.
    CompositeCourseSettings();
    CompositeCourseSettings(const CompositeCourseSettings&) = default;
    CompositeCourseSettings& operator=(const CompositeCourseSettings&) = default;
    ~CompositeCourseSettings();

    void SetName(const char* name) { m_Name = name ? name : ""; }
    const char* GetName() const { return m_Name.c_str(); }
    void SetWind(float wind) { m_Wind = wind; }
    void SetWeatherLevel(float level) { m_WeatherLevel = level; }
    void SetTimeOfDayLevel(float level) { m_TimeOfDayLevel = level; }

    // Engine operations.
    float GetWind() const { return m_Wind; }
    float GetWeatherLevel() const { return m_WeatherLevel; }
    float GetTimeOfDayLevel() const { return m_TimeOfDayLevel; }
    // Reads (reading true) the settings from the file's current position, or writes them there.
    // A read takes nothing from a file that is damaged, cut short or not a settings file: the
    // settings stay as they were and the result is false. A write is false when not all of it
    // was written.
    bool Serialize(TBFile& file, bool reading);
    // Hole index 0 (the first hole) to 17; any other index gives an unset hole.
    const CompositeHoleSettings& GetHoleSettings(int hole) const;
    // The same hole for changing; null for any other index.
    CompositeHoleSettings* EditHoleSettings(int hole);

private:
    std::string m_Name;
    float m_Wind = 0.0f;
    float m_WeatherLevel = 0.0f;
    float m_TimeOfDayLevel = 0.0f;
    DWORD m_Word = 0; // the engine's; kept and saved as it is
    std::vector<CompositeHoleSettings> m_Holes;
};
