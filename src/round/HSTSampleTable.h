#pragma once
// The speed test's samples: one growable list of frame times (milliseconds) per render settings
// level, and the results file of their means.
#include <string>
#include <vector>

class HSTSampleTable {
public:
    static constexpr int NumLevels = 55;

    // Appends to the level's list; a level outside 0 to 54 is ignored.
    void AddSample(int level, float milliseconds);
    const std::vector<float>& GetSamples(int level) const;
    // The list's mean (0 for an empty list).
    float GetAverage(int level) const;
    // Writes the 55 means, one "%f\n" line each in level order, to the file (a Windows-style
    // path): the missing folders are made and the file is written whole or not at all. False,
    // with nothing written, when that fails.
    bool WriteAverages(const char* path) const;

    // The results file's name parts: a benchmark name or version is used only when it is one
    // plain path component (no separator, no drive, not "." or ".."), else the fixed name.
    static std::string SafeNameComponent(const std::string& text, const char* fixedName);
    // The results file of a benchmark and version under a folder (the speed test gives the user
    // data folder): <folder>\Benchmarks\<benchmark>\hst_<version>.txt.
    static std::string ResultsPath(const std::string& folder, const std::string& benchmark,
                                   const std::string& version);
    // The version the file name carries: "Version" of section "KZ" in "Bin\KZ.ini" (read with a
    // 32-character buffer), else the build stamp (compile date, then time).
    static std::string ReadVersion(const std::string& installFolder);
    static std::string BuildStamp();

private:
    std::vector<float> m_Samples[NumLevels];
};
