/*
 * Collects frame times per level and writes their means to a text file. AddSample fills the lists
 * and GetAverage reads them through GetSamples, so WriteAverages can run at any time and reports
 * empty levels as zero. The static helpers build the path to pass to it: ReadVersion supplies the
 * version and ResultsPath joins it with the folder and benchmark.
 */
#include "round/HSTSampleTable.h"

#include <cstdio>
#include <string_view>

#include "interfaces/Profile.h"
#include "platform/Files.h"

void HSTSampleTable::AddSample(int level, float milliseconds) {
    if (level >= 0 && level < NumLevels)
        m_Samples[level].push_back(milliseconds);
}

const std::vector<float>& HSTSampleTable::GetSamples(int level) const {
    // Static, so the reference returned for a level out of range stays valid after the call.
    static const std::vector<float> none;
    return level >= 0 && level < NumLevels ? m_Samples[level] : none;
}

float HSTSampleTable::GetAverage(int level) const {
    const std::vector<float>& samples = GetSamples(level);
    if (samples.empty())
        return 0.0f;
    float sum = 0.0f;
    for (float sample : samples)
        sum += sample;
    return sum / static_cast<float>(samples.size());
}

bool HSTSampleTable::WriteAverages(const char* path) const {
    if (!path || !*path)
        return false;
    std::string text;
    for (int level = 0; level < NumLevels; ++level) {
        char line[64];
        // Empty levels are written too, as 0.000000, so the line position still tells the level.
        std::snprintf(line, sizeof line, "%f\n", static_cast<double>(GetAverage(level)));
        text += line;
    }
    // Every folder on the way, then the file in one piece.
    const std::string windows(path);
    // The search starts at 1 to skip a leading backslash. "C:\a\b.txt" checks "C:" and then
    // "C:\a"; the last part is the file and is never made a folder.
    for (std::size_t slash = windows.find('\\', 1); slash != std::string::npos; slash = windows.find('\\', slash + 1)) {
        const std::string folder = windows.substr(0, slash);
        if (GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
            CreateDirectory(folder.c_str(), nullptr);
    }
    return platform::WriteFileAtomic(windows, text);
}

std::string HSTSampleTable::SafeNameComponent(const std::string& text, const char* fixedName) {
    const bool drive = text.size() >= 2 && text[1] == ':';
    if (text.empty() || text == "." || text == ".." || drive || text.find_first_of("\\/") != std::string::npos)
        return fixedName;
    return text;
}

std::string HSTSampleTable::ResultsPath(const std::string& folder, const std::string& benchmark,
                                        const std::string& version) {
    std::string under = folder;
    // Either kind of trailing slash is accepted, so "data" and "data\" give the same path.
    if (!under.empty() && under.back() != '\\' && under.back() != '/')
        under += '\\';
    return under + "Benchmarks\\" + SafeNameComponent(benchmark, "benchmark") + "\\hst_" +
           SafeNameComponent(version, "unversioned") + ".txt";
}

std::string HSTSampleTable::BuildStamp() {
    char stamp[64];
    // Both macros are fixed when this source is compiled, so the stamp does not change between
    // runs.
    std::snprintf(stamp, sizeof stamp, "%s%s", __DATE__, __TIME__);
    return stamp;
}

std::string HSTSampleTable::ReadVersion(const std::string& installFolder) {
    std::string folder = installFolder;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    CachedProfileC profile((folder + "Bin\\KZ.ini").c_str());
    char version[32] = {};
    // A zero result means no version was read, and the build stamp takes its place.
    if (profile.GetString("KZ", "Version", version, sizeof version))
        return version;
    return BuildStamp();
}
