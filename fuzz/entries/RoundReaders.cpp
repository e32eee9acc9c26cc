// Readers of the round's own files: the course notes and the shot lessons' start positions.
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "entries/Readers.h"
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

} // namespace fuzz
