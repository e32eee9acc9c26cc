// verdanix-soundgen <speech table> <texts table> <folder>: makes the program's sounds in the
// folder, and the spoken clips of the speech table with espeak-ng (silent clips when it is not
// installed). The spoken clips are made again only when their lines or the speaker change.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/WaveFile.h"
#include "soundgen/SoundSet.h"

// Fills a folder with wave files in two stages: sounds computed from their specifications, then
// spoken clips made by running an outside speech program. main drives both and passes each result
// through WriteIfChanged, so files with the same content are left alone. The costly speaking stage
// is guarded by a stamp file that records everything the clips depend on. The stamp is written
// only after every clip succeeded, so a run that failed halfway is repeated the next time.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Compares the complete file in memory and leaves an identical one untouched, which keeps its
// modification time for anything that depends on it. True means the file holds these samples,
// whether or not it was written now.
bool WriteIfChanged(const fs::path& file, const std::vector<std::int16_t>& samples) {
    const std::string bytes = platform::WaveBytes(samples, soundgen::Rate);
    std::ifstream old(file, std::ios::binary);
    if (old) {
        std::ostringstream have;
        have << old.rdbuf();
        if (have.str() == bytes)
            return true;
    }
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Returns the first executable match in PATH order, or an empty string when there is none, which
// main takes as not installed. Empty PATH entries are skipped.
std::string FindInPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0)
            return dir + "/" + name;
    return {};
}

// Runs a program with its arguments (no shell); true when it ends with 0.
bool Run(const std::vector<std::string>& args) {
    // The pointers refer to the strings in args, which outlive the call, and the list must end
    // with a null. posix_spawn does not search PATH, so args[0] has to be a full path such as
    // FindInPath returns.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A program ended by a signal counts as failed too, not just one with a nonzero exit code.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The text is placed inside SSML, where these three characters would be read as markup. Working
// character by character means the ampersand of an added entity isn't escaped again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

bool ReadSamples(const fs::path& file, std::vector<std::int16_t>& samples) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    platform::SoundClip clip;
    if (!platform::ReadWave(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), clip, nullptr, 3600.0))
        return false;
    samples = std::move(clip.Samples);
    return true;
}

// Speaks the lines of one speaker in one run of espeak-ng, a long pause between them, and cuts
// the recording at the pauses; when the cut does not give one part per line, each line is
// spoken on its own.
bool Speak(const std::string& espeak, const std::vector<soundgen::SpeechLine>& lines, const std::string& speaker,
           const fs::path& folder) {
    std::vector<const soundgen::SpeechLine*> mine;
    for (const auto& line : lines)
        if (line.Voice == speaker)
            mine.push_back(&line);
    if (mine.empty())
        return true;
    const fs::path ssml = folder / ("speech-" + speaker + ".ssml"), wav = folder / ("speech-" + speaker + ".wav");
    // Every call reuses the same two files, so a recording must be read before the next call. The
    // temporary stream closes at the end of its statement, so the text is on disk before the
    // program starts.
    const auto speak = [&](const std::string& text) {
        std::ofstream(ssml, std::ios::trunc) << "<speak>" << text << "</speak>\n";
        return Run({espeak, "-m", "-v", soundgen::EspeakVoice(speaker), "-s", "165", "-w", wav.string(), "-f", ssml.string()});
    };
    std::string all;
    for (const auto* line : mine)
        all += Escaped(line->Text) + "<break time=\"2000ms\"/>";
    std::vector<std::int16_t> samples;
    std::vector<std::vector<std::int16_t>> parts;
    if (speak(all) && ReadSamples(wav, samples))
        parts = soundgen::SplitOnSilence(samples, soundgen::Rate * 6 / 5);
    // Clips are matched to lines by position, so a wrong count could put words under the wrong
    // file name. A failed run leaves parts empty and lands here as well.
    if (parts.size() != mine.size()) {
        std::fprintf(stderr, "verdanix-soundgen: %zu parts for %zu lines of the %s; speaking them one by one\n",
                     parts.size(), mine.size(), speaker.c_str());
        parts.clear();
        for (const auto* line : mine) {
            if (!speak(Escaped(line->Text)) || !ReadSamples(wav, samples))
                return false;
            parts.push_back(samples);
        }
    }
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (!WriteIfChanged(folder / mine[i]->File, parts[i]))
            return false;
    fs::remove(ssml);
    fs::remove(wav);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: verdanix-soundgen <speech table> <texts table> <folder>\n");
        return 2;
    }
    const fs::path folder = argv[3];
    for (const soundgen::SoundSpec& spec : soundgen::SoundSpecs()) {
        if (!WriteIfChanged(folder / spec.File, soundgen::MakeSound(spec.File))) {
            std::fprintf(stderr, "verdanix-soundgen: cannot write %s\n", (folder / spec.File).string().c_str());
            return 1;
        }
    }
    std::vector<soundgen::SpeechLine> lines;
    std::string error;
    if (!soundgen::ReadSpeechTable(argv[1], argv[2], lines, &error)) {
        std::fprintf(stderr, "verdanix-soundgen: %s\n", error.c_str());
        return 1;
    }
    const std::string espeak = FindInPath("espeak-ng");
    // What the spoken clips are made from; the same as last time: nothing to speak.
    std::string made = espeak.empty() ? "silent\n" : std::string("espeak-ng ") + soundgen::EspeakVoice("announcer") + " " +
                                                         soundgen::EspeakVoice("analyst") + "\n";
    // Any change to a file name, speaker, text or voice changes this record. Its first line also
    // tells silent from spoken clips, so installing the speech program later brings real speech.
    for (const auto& line : lines)
        made += line.File + "\t" + line.Voice + "\t" + line.Text + "\n";
    const fs::path stamp = folder / "speech.stamp";
    bool current = false;
    if (std::ifstream old{stamp}) {
        std::ostringstream have;
        have << old.rdbuf();
        current = have.str() == made;
        // A matching stamp isn't enough: one deleted clip makes all of them be made again.
        for (const auto& line : lines)
            current = current && fs::exists(folder / line.File);
    }
    if (current)
        return 0;
    if (espeak.empty()) {
        std::fprintf(stderr, "verdanix-soundgen: espeak-ng is not installed: the %zu spoken clips are silent\n", lines.size());
        // Half a second of zero samples stands in for each clip, so every file in the table still
        // exists.
        for (const auto& line : lines)
            if (!WriteIfChanged(folder / line.File, std::vector<std::int16_t>(soundgen::Rate / 2, 0)))
                return 1;
    } else {
        // Lines are picked by these two names, so a further speaker must be added here and to the
        // record above.
        for (const char* speaker : {"announcer", "analyst"})
            if (!Speak(espeak, lines, speaker, folder)) {
                std::fprintf(stderr, "verdanix-soundgen: espeak-ng failed for the %s\n", speaker);
                return 1;
            }
    }
    std::ofstream(stamp, std::ios::trunc) << made;
    return 0;
}
