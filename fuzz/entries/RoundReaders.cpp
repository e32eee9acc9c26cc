// Readers of the round's own files and of the files the round stands on: the course notes, the
// shot lessons' start positions and create-a-player's state file.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "entries/Readers.h"
#include "createplayer/CreatePlayerShell.h"
#include "ingame/CourseNotesShell.h"
#include "round/ShotLessonLevelShell.h"

namespace fuzz {

// The notes file as the book reads it: whole notes within their bound, and what the writer
// makes of them reads back the same.
void CourseNotesEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("Course Notes/Fuzz.zcn", data, size);
    CourseNotesShell::Notes notes;
    CourseNotesShell::ReadNotesFile(file, notes);
    if (notes.size() != static_cast<std::size_t>(CourseNotesShell::HoleCount))
        __builtin_trap();
    for (const std::string& note : notes)
        if (note.size() > static_cast<std::size_t>(CourseNotesShell::MaxNoteLength))
            __builtin_trap();
    const std::string written = CourseNotesShell::FormatNotes(notes);
    CourseNotesShell::Notes again;
    if (CourseNotesShell::ParseNotes(written, again) != NotesRead_Good)
        __builtin_trap();
    for (std::size_t hole = 0; hole < notes.size(); ++hole)
        if (again[hole] != std::string_view(notes[hole].c_str()))
            __builtin_trap(); // a note is kept up to its first NUL
    std::filesystem::remove(file);
}

std::vector<std::string> CourseNotesSeeds() {
    CourseNotesShell::Notes notes(CourseNotesShell::HoleCount);
    notes[0] = "Lay up short of the burn.";
    notes[17] = "The green runs away to the back left.";
    std::string damaged = CourseNotesShell::FormatNotes(notes);
    damaged.resize(damaged.size() - 5);
    return {CourseNotesShell::FormatNotes(notes), damaged};
}

// The lesson positions file (an ini of sections by lesson type): every start read is a hole
// of 1 to 18 at a whole-number place.
void LessonPositionsEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("ShotLessons.ini", data, size);
    for (int type : {1, 2, 3, 17, 24}) {
        LessonStarts starts;
        ShotLessonLevelShell::ReadLessonStarts(file, type, starts);
        for (std::size_t hole = 0; hole < starts.X.size(); ++hole)
            if (!std::isfinite(starts.X[hole]) || !std::isfinite(starts.Z[hole]))
                __builtin_trap();
    }
    std::filesystem::remove(file);
}

std::vector<std::string> LessonPositionsSeeds() {
    return {
        "[1]\nX=6843\nZ=6827\nHOLE=21\n[2]\nX=-120\nZ=300\nHOLE=4\n[3]\nX=0\nZ=0\nHOLE=1\n",
        "[17]\r\nX=99999999999\r\nZ=-5\r\nHOLE=18\r\n[24]\r\nHOLE=0\r\n",
    };
}

// Create-a-player's state file "sp.dat" of any bytes at any size: the buffer holds the file's
// first bytes and zeros after them, and the writer's file reads back the same.
void CreatePlayerStateEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("Career/Players/Fuzz/sp.dat", data, size);
    std::vector<BYTE> buffer(CapStateFileSize, 0xAA);
    if (ReadCreatePlayerState(file, buffer.data()) != CapState_Load)
        __builtin_trap();
    const std::size_t kept = std::min<std::size_t>(size, CapStateFileSize);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        if (buffer[i] != (i < kept ? data[i] : 0))
            __builtin_trap();
    if (!WriteCreatePlayerState(file, buffer.data()))
        __builtin_trap();
    std::vector<BYTE> again(CapStateFileSize, 0x55);
    if (ReadCreatePlayerState(file, again.data()) != CapState_Load || again != buffer)
        __builtin_trap();
    std::filesystem::remove(file);
}

std::vector<std::string> CreatePlayerStateSeeds() {
    // Written by the program's own writer: the state of a golfer whose look tabs kept bytes,
    // and a file cut short.
    std::vector<BYTE> state(CapStateFileSize, 0);
    for (int slice : {3, 4, 9, 10})
        for (int i = 0; i < 16; ++i)
            state[static_cast<std::size_t>(slice * CapStateSliceSize + i)] = static_cast<BYTE>(slice * 16 + i);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vx_spdat_seed";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "sp.dat").string();
    std::string whole;
    if (WriteCreatePlayerState(path, state.data())) {
        std::ifstream in(path, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(folder);
    return {whole, whole.substr(0, 1000)};
}

} // namespace fuzz
