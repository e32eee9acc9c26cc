/*
 * Chooses a movie playback and runs it by keeping time, without drawing anything. A caller goes
 * through Open, Run, Poll and Stop; both playbacks guard that order with an open flag and a
 * running flag, so Run has no effect before a successful Open and Poll stays false until Run. The
 * timed playback takes its length from the same file header that WriteMovieFile produces.
 */
#include "platform/MoviePlayback.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/QueueInternal.h"

namespace platform {
namespace {

constexpr char MovieMagic[4] = {'V', 'X', 'M', 'V'};

// The static inside the function is built at first use, so a maker can be set even while other
// globals are still being constructed. The reference lets the setter replace it.
MoviePlaybackMaker& Maker() {
    static MoviePlaybackMaker maker;
    return maker;
}

std::unique_ptr<CMoviePlayback> MakePlaybackFromEnvironment() {
    const char* name = std::getenv("VERDANIX_MOVIES");
    // A variable that is set but empty counts as unset.
    if (name && *name) {
        if (std::unique_ptr<CMoviePlayback> made = MakeMoviePlayback(name))
            return made;
        internal::Warn((std::string("unknown movie playback \"") + name + "\" in VERDANIX_MOVIES; using instant").c_str());
        return std::make_unique<CInstantMoviePlayback>();
    }
    if (std::strcmp(GetBackend().GetName(), "sdl") == 0)
        return std::make_unique<CTimedMoviePlayback>();
    return std::make_unique<CInstantMoviePlayback>();
}

} // namespace

bool ReadMovieLength(const std::string& path, DWORD& lengthMs) {
    std::string native;
    if (path.empty() || !ToNativePath(path.c_str(), native))
        return false;
    std::ifstream file(native, std::ios::binary);
    if (!file)
        return false;
    // The caller's lengthMs is written only after every check has passed. A short read has to be
    // caught first, as it leaves part of the header unfilled.
    MovieFileHeader header;
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    if (file.gcount() != static_cast<std::streamsize>(sizeof header))
        return false;
    if (std::memcmp(header.Magic, MovieMagic, sizeof MovieMagic) != 0 || header.Version != MovieFileVersion ||
        header.LengthMs > MaxMovieLengthMs)
        return false;
    lengthMs = header.LengthMs;
    return true;
}

bool WriteMovieFile(const std::string& path, DWORD lengthMs, WORD width, WORD height) {
    std::string native;
    if (path.empty() || !ToNativePath(path.c_str(), native))
        return false;
    // Each field is set by hand because the header has no default values and its bytes go to the
    // file as they lie in memory.
    MovieFileHeader header;
    std::memcpy(header.Magic, MovieMagic, sizeof MovieMagic);
    header.Version = MovieFileVersion;
    header.Reserved = 0;
    header.LengthMs = lengthMs;
    header.Width = width;
    header.Height = height;
    return WriteNativeFileAtomic(native, std::string_view(reinterpret_cast<const char*>(&header), sizeof header));
}

bool CInstantMoviePlayback::Open(const std::string&, HWND, const RECT&) {
    m_Open = true;
    m_Running = false;
    return true;
}

void CInstantMoviePlayback::Run() {
    m_Running = m_Open;
}

bool CInstantMoviePlayback::Poll(DWORD) {
    return m_Running;
}

void CInstantMoviePlayback::Stop() {
    m_Open = false;
    m_Running = false;
}

bool CTimedMoviePlayback::Open(const std::string& path, HWND, const RECT&) {
    // Clearing this first keeps a reopened playback from being polled against the earlier start
    // time.
    m_Running = false;
    m_Open = ReadMovieLength(path, m_Length);
    if (!m_Open)
        m_Length = 0;
    return m_Open;
}

void CTimedMoviePlayback::Run() {
    if (!m_Open)
        return;
    m_Running = true;
    // Calling Run again starts the count from zero.
    m_Start = GetTickCount();
}

DWORD CTimedMoviePlayback::Elapsed() const {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 0x20,
    // or 32 ms.
    return GetTickCount() - m_Start;
}

bool CTimedMoviePlayback::Poll(DWORD timeoutMs) {
    if (!m_Running)
        return false;
    const DWORD elapsed = Elapsed();
    if (elapsed >= m_Length)
        return true;
    // Sleeps no longer than the movie has left: length 5000, elapsed 4900 and timeout 250 sleep
    // 100. The check above keeps the subtraction from going below zero.
    Sleep(std::min(timeoutMs, m_Length - elapsed));
    return Elapsed() >= m_Length;
}

void CTimedMoviePlayback::Stop() {
    m_Open = false;
    m_Running = false;
}

std::unique_ptr<CMoviePlayback> MakeMoviePlayback(const std::string& name) {
    if (name == "instant")
        return std::make_unique<CInstantMoviePlayback>();
    if (name == "timed")
        return std::make_unique<CTimedMoviePlayback>();
    return nullptr;
}

std::unique_ptr<CMoviePlayback> CreateMoviePlayback() {
    if (Maker())
        return Maker()();
    return MakePlaybackFromEnvironment();
}

void SetMoviePlaybackMaker(MoviePlaybackMaker maker) {
    Maker() = std::move(maker);
}

} // namespace platform
