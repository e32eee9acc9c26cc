/*
 * Checks the system calls the program takes from Windows, above all how they report sizes and
 * errors when a buffer is too small, and then a memory probe, which is also tried under a real
 * address-space limit in a child process.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "common/TestSupport.h"
#include "platform/Files.h"
#include "platform/System.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(System, UserNameReportsSizesAsWindowsDoes) {
    char name[UNLEN + 1];
    DWORD size = sizeof name;
    ASSERT_TRUE(GetUserName(name, &size));
    EXPECT_GT(std::strlen(name), 0u);
    EXPECT_EQ(size, std::strlen(name) + 1); // with the null

    char tiny[1];
    DWORD tinySize = sizeof tiny;
    EXPECT_FALSE(GetUserName(tiny, &tinySize));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // The failed call still gives the size needed, the same count with the null as above.
    EXPECT_EQ(tinySize, size);

    char host[256];
    DWORD hostSize = sizeof host;
    ASSERT_TRUE(GetComputerName(host, &hostSize));
    EXPECT_EQ(hostSize, std::strlen(host)); // without the null
    hostSize = 1;
    EXPECT_FALSE(GetComputerName(host, &hostSize));
    EXPECT_EQ(GetLastError(), ERROR_BUFFER_OVERFLOW);
}

TEST(System, LastErrorBelongsToTheThread) {
    SetLastError(ERROR_ACCESS_DENIED);
    // Starts at 1 so that the 0 of a new thread's last error shows as a change.
    DWORD seen = 1;
    std::thread other([&] { seen = GetLastError(); SetLastError(ERROR_FILE_NOT_FOUND); });
    other.join();
    EXPECT_EQ(seen, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(System, DebugOutputKeepsTheLatestLines) {
    vxtest::ScopedEnv quiet("VERDANIX_DEBUG_OUTPUT", "");
    platform::ClearDebugOutput();
    for (std::size_t i = 0; i < platform::DebugOutputCapacity + 5; ++i)
        OutputDebugString(("line " + std::to_string(i) + "\n").c_str());
    OutputDebugString(nullptr);
    auto lines = platform::RecentDebugOutput();
    ASSERT_EQ(lines.size(), platform::DebugOutputCapacity);
    EXPECT_EQ(lines.front(), "line 5\n");
    EXPECT_EQ(lines.back(), "line " + std::to_string(platform::DebugOutputCapacity + 4) + "\n");
}

TEST(System, ModuleFileNameIsTheProgramWithBackslashes) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    ASSERT_GT(n, 0u);
    std::string text(path, n);
    EXPECT_EQ(text, platform::ToWindowsPath(platform::ExecutablePath()));
    EXPECT_EQ(text.find('/'), std::string::npos);
    EXPECT_NE(text.find("test_platform"), std::string::npos);

    char cut[5];
    // Too small a buffer gives back its full size, 5, with four characters and a null in it.
    EXPECT_EQ(GetModuleFileName(nullptr, cut, sizeof cut), sizeof cut);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(cut), text.substr(0, 4));
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
}

// The start-up's free memory probe: what the system can give is had, what it cannot is refused,
// an address-space limit included, as a large allocation would be.
TEST(System, CanAllocateAsksTheSystemForTheWholeBlock) {
    EXPECT_TRUE(platform::CanAllocate(0));
    EXPECT_TRUE(platform::CanAllocate(100'000'000));
    EXPECT_FALSE(platform::CanAllocate(std::size_t{1} << 62)) << "more than the address space";

    // A child limited to 50 MB of address space beyond what it holds.
    std::size_t heldKb = 0;
    // VmSize is the address space the process holds now, in kB; substr(7) skips the label, and
    // stoull the blanks after it.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            heldKb = std::stoull(line.substr(7));
    ASSERT_GT(heldKb, 0u);
    // The limit is set in a child because it lowers the hard limit too, which an ordinary process
    // could not raise again for later tests.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kB become bytes, plus 50 MB: a block of 1 MB must still fit and one of 100 MB must
        // not.
        const rlim_t limit = static_cast<rlim_t>(heldKb) * 1024 + 50'000'000;
        const rlimit space{limit, limit};
        if (::setrlimit(RLIMIT_AS, &space) != 0)
            ::_exit(3);
        // The code is 0 only if the small block is had and the large one refused.
        const int code = (platform::CanAllocate(1'000'000) ? 0 : 1) | (platform::CanAllocate(100'000'000) ? 2 : 0);
        ::_exit(code);
    }
    int childStatus = 0;
    ASSERT_EQ(::waitpid(child, &childStatus, 0), child);
    ASSERT_TRUE(WIFEXITED(childStatus));
    EXPECT_EQ(WEXITSTATUS(childStatus), 0) << "1: a small block refused, 2: the large one had, 3: no limit set";
}
