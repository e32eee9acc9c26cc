// Movie playback: our movie files and their length, the instant and the timed backends on
// the virtual clock, and the choice of backend.
#include <gtest/gtest.h>

#include <cstring>

#include "common/TestSupport.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HeadlessBackend.h"
#include "platform/MoviePlayback.h"

namespace {

using vxtest::MakeTempDir;
using vxtest::ReadFile;
using vxtest::ScopedEnv;
using vxtest::WriteFile;

const RECT Screen = {0, 0, 1024, 768};

// Works in a temporary folder with the virtual clock set to 5000, so expected ticks are 5000 plus
// the playing time. The clock mode and the playback maker are shared by the whole process, so
// TearDown puts both back.
class MoviePlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempDir("movies");
        platform::UseVirtualClock(true, 5000);
    }
    void TearDown() override {
        platform::UseVirtualClock(false);
        platform::SetMoviePlaybackMaker(nullptr);
    }
    // The platform calls take Windows-style paths, while the tests read and write the same files
    // directly through folder.
    std::string PathOf(const std::string& name) const { return platform::ToWindowsPath((folder / name).string()); }
    std::string Movie(const std::string& name, DWORD length) const {
        const std::string path = PathOf(name);
        // EXPECT is used because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(platform::WriteMovieFile(path, length));
        return path;
    }

    std::filesystem::path folder;
};

// The length has a different value in each of its bytes, so the order on disk is visible: 04, 03,
// 02 from offset 8, lowest byte first.
TEST_F(MoviePlaybackTest, MovieFileKeepsItsLengthInALittleEndianHeader) {
    const std::string path = Movie("a.vxm", 0x00020304);
    const std::string bytes = ReadFile(folder / "a.vxm");
    ASSERT_EQ(bytes.size(), sizeof(platform::MovieFileHeader));
    EXPECT_EQ(bytes.substr(0, 4), "VXMV");
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 0x04);
    EXPECT_EQ(static_cast<unsigned char>(bytes[9]), 0x03);
    EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 0x02);
    DWORD length = 0;
    ASSERT_TRUE(platform::ReadMovieLength(path, length));
    EXPECT_EQ(length, 0x00020304u);
}

// Missing, short or damaged files have no length; a longer tail is fine.
TEST_F(MoviePlaybackTest, DamagedFilesAreRefused) {
    const std::string good = Movie("good.vxm", 2000);
    const std::string header = ReadFile(folder / "good.vxm");
    auto patched = [&](std::size_t at, const std::string& with) {
        std::string bytes = header;
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    struct Case {
        const char* Name;
        std::string Bytes;
        bool Reads;
    };
    // The patched byte strings pass their size explicitly because they contain zero bytes, which
    // would otherwise end them early. The limit is inclusive: 80 EE 36 00 is 0x0036EE80, or
    // 3,600,000 ms, and reads, while one millisecond more is refused.
    const Case cases[] = {
        {"empty", "", false},
        {"short", header.substr(0, 15), false},
        {"wrong magic", patched(0, "VXMW"), false},
        {"wrong version", patched(4, std::string("\x02\x00", 2)), false},
        {"over an hour", patched(8, std::string("\x81\xEE\x36\x00", 4)), false}, // 3,600,001 ms
        {"exactly an hour", patched(8, std::string("\x80\xEE\x36\x00", 4)), true},
        {"frames after the header", header + std::string(100, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(folder / "case.vxm", c.Bytes);
        DWORD length = 12345;
        EXPECT_EQ(platform::ReadMovieLength(PathOf("case.vxm"), length), c.Reads);
        // Timed playback needs the length to know when to end, so it must refuse to open the same
        // files that ReadMovieLength refuses.
        platform::CTimedMoviePlayback timed;
        EXPECT_EQ(timed.Open(PathOf("case.vxm"), nullptr, Screen), c.Reads);
    }
    DWORD length = 0;
    EXPECT_FALSE(platform::ReadMovieLength(PathOf("missing.vxm"), length));
    EXPECT_FALSE(platform::ReadMovieLength("", length));
}

// Instant playback does not depend on the file, so a missing one opens as well as a movie of
// 60,000 ms. Poll reports the end only between Run and Stop.
TEST_F(MoviePlaybackTest, InstantPlaybackEndsAtTheFirstPollWithOrWithoutAFile) {
    for (const std::string& path : {PathOf("missing.vxm"), Movie("long.vxm", 60000)}) {
        SCOPED_TRACE(path);
        platform::CInstantMoviePlayback instant;
        EXPECT_FALSE(instant.Poll(500)); // nothing runs yet
        ASSERT_TRUE(instant.Open(path, nullptr, Screen));
        instant.Run();
        const DWORD before = GetTickCount();
        EXPECT_TRUE(instant.Poll(500));
        EXPECT_EQ(GetTickCount(), before); // never waits
        instant.Stop();
        EXPECT_FALSE(instant.Poll(500));
    }
}

// Each poll waits at most its timeout, and never past the movie's end.
TEST_F(MoviePlaybackTest, TimedPlaybackEndsAfterTheMoviesLengthOnThePlatformClock) {
    platform::CTimedMoviePlayback timed;
    ASSERT_TRUE(timed.Open(Movie("m.vxm", 1200), nullptr, Screen));
    EXPECT_EQ(timed.GetLength(), 1200u);
    EXPECT_FALSE(timed.Poll(500)); // opened, not running: nothing to wait for
    EXPECT_EQ(GetTickCount(), 5000u);
    // Playing from 5000, the movie ends at 6200. The first poll waits until 5500, the advance
    // makes it 5600, and the next poll reaches 6100. Time that passes outside Poll therefore
    // counts towards the movie too.
    timed.Run();
    EXPECT_FALSE(timed.Poll(500));
    EXPECT_EQ(GetTickCount(), 5500u);
    platform::AdvanceClock(100);
    EXPECT_FALSE(timed.Poll(500));
    EXPECT_EQ(GetTickCount(), 6100u);
    EXPECT_TRUE(timed.Poll(500)); // 100 ms were left
    EXPECT_EQ(GetTickCount(), 6200u);
    // Once the end is reached, further polls keep reporting it without waiting.
    EXPECT_TRUE(timed.Poll(500));
    EXPECT_EQ(GetTickCount(), 6200u);

    // Stopped, it can be opened again from the start.
    timed.Stop();
    EXPECT_FALSE(timed.Poll(500));
    ASSERT_TRUE(timed.Open(Movie("zero.vxm", 0), nullptr, Screen));
    timed.Run();
    EXPECT_TRUE(timed.Poll(500));
    // The zero-length movie before this had already ended, so a failed open must also clear that
    // state, or the poll below would still report an end.
    EXPECT_FALSE(timed.Open(PathOf("missing.vxm"), nullptr, Screen));
    timed.Run();
    EXPECT_FALSE(timed.Poll(500)); // a failed open runs nothing
}

// With the headless backend in place, an empty or unknown environment value falls back to instant
// playback, while a known name selects that playback.
TEST_F(MoviePlaybackTest, BackendIsChosenByMakerThenEnvironmentThenWindowBackend) {
    platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
    struct Case {
        const char* Env;
        const char* Made;
    };
    for (const Case& c : {Case{"", "instant"}, Case{"timed", "timed"}, Case{"instant", "instant"},
                          Case{"bogus", "instant"}}) {
        SCOPED_TRACE(c.Env);
        ScopedEnv env("VERDANIX_MOVIES", c.Env);
        std::unique_ptr<platform::CMoviePlayback> made = platform::CreateMoviePlayback();
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->GetName(), c.Made);
    }
    // A maker in place wins, also when it makes nothing.
    ScopedEnv env("VERDANIX_MOVIES", "timed");
    platform::SetMoviePlaybackMaker([] { return std::unique_ptr<platform::CMoviePlayback>(); });
    // A null result from the maker is passed on as it is. The environment still says timed, so any
    // fallback would give a non-null object here.
    EXPECT_EQ(platform::CreateMoviePlayback(), nullptr);
    platform::SetMoviePlaybackMaker(nullptr);
    EXPECT_STREQ(platform::CreateMoviePlayback()->GetName(), "timed");
    // Making a playback by name has no fallback: an unknown name gives null, unlike an unknown
    // value in the environment.
    EXPECT_EQ(platform::MakeMoviePlayback("other"), nullptr);
    // The window backend is also shared state, and TearDown does not reset it, so the test removes
    // it here.
    platform::SetBackend(nullptr);
}

} // namespace
