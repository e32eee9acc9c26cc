#pragma once
// Full-screen movie playback for the movie screens: open a movie file over the main window,
// run it, poll for its end, stop it. Two backends:
//  - "instant" plays nothing and reports the end at the first poll, whatever the file (the
//    headless default: a run with no movie files goes straight on);
//  - "timed" reads the movie's length from the file and reports the end once that much time
//    has passed on the platform clock (polls sleep, so a virtual clock moves with them); a
//    missing or unreadable file cannot be opened.
// VERDANIX_MOVIES ("instant" or "timed") picks the backend; unset, the sdl window backend
// takes "timed" and every other backend "instant".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/WinTypes.h"

namespace platform {

// Our movie files start with this header (little-endian); the pictures and sound that
// follow it are for a backend that draws them.
#pragma pack(push, 1)
struct MovieFileHeader {
    char Magic[4];    // "VXMV"
    WORD Version;     // 1
    WORD Reserved;
    DWORD LengthMs;   // play time in milliseconds
    WORD Width;
    WORD Height;
};
#pragma pack(pop)
static_assert(sizeof(MovieFileHeader) == 16, "movie header is 16 bytes");
static_assert(offsetof(MovieFileHeader, LengthMs) == 8, "movie length at offset 8");

constexpr WORD MovieFileVersion = 1;
// Longer movies are taken for damaged files.
constexpr DWORD MaxMovieLengthMs = 60u * 60u * 1000u;

// The play time of a movie file (Windows-style path); false for a missing, short or damaged
// file.
bool ReadMovieLength(const std::string& path, DWORD& lengthMs);
// Writes a movie file of that length (no pictures); false when it cannot be written.
bool WriteMovieFile(const std::string& path, DWORD lengthMs, WORD width = 1024, WORD height = 768);

class CMoviePlayback {
public:
    virtual ~CMoviePlayback() = default;

    virtual const char* GetName() const = 0;
    // Prepares the movie (Windows-style path) as a child window of the owner covering the
    // rectangle, input going to the owner; false when the movie cannot be played.
    virtual bool Open(const std::string& path, HWND owner, const RECT& rect) = 0;
    // Starts the opened movie.
    virtual void Run() = 0;
    // Waits up to the timeout for the movie's end; true once it has ended.
    virtual bool Poll(DWORD timeoutMs) = 0;
    // Stops and hides the movie; the playback can be opened again.
    virtual void Stop() = 0;
};

class CInstantMoviePlayback : public CMoviePlayback {
public:
    const char* GetName() const override { return "instant"; }
    bool Open(const std::string& path, HWND owner, const RECT& rect) override;
    void Run() override;
    bool Poll(DWORD timeoutMs) override;
    void Stop() override;

private:
    bool m_Open = false;
    bool m_Running = false;
};

class CTimedMoviePlayback : public CMoviePlayback {
public:
    const char* GetName() const override { return "timed"; }
    bool Open(const std::string& path, HWND owner, const RECT& rect) override;
    void Run() override;
    bool Poll(DWORD timeoutMs) override;
    void Stop() override;

    DWORD GetLength() const { return m_Length; }

private:
    DWORD Elapsed() const;

    bool m_Open = false;
    bool m_Running = false;
    DWORD m_Length = 0;
    DWORD m_Start = 0; // tick count at Run
};

using MoviePlaybackMaker = std::function<std::unique_ptr<CMoviePlayback>()>;

// A playback from the maker in place, else by VERDANIX_MOVIES and the backend (above); null
// when the maker makes none.
std::unique_ptr<CMoviePlayback> CreateMoviePlayback();
// Puts a maker in place (empty: back to the choice above).
void SetMoviePlaybackMaker(MoviePlaybackMaker maker);
// The backend by name ("instant", "timed"); null for any other name.
std::unique_ptr<CMoviePlayback> MakeMoviePlayback(const std::string& name);

} // namespace platform
