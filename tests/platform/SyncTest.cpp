/*
 * Exercises critical sections, mutexes and events within a thread, across threads and, for
 * mutexes, across processes. Named objects share one name space: creating a name that exists gives
 * another handle and ERROR_ALREADY_EXISTS, and the name lasts until its last handle is closed. The
 * last error is read before the next platform call, since that call may replace it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/Sync.h"
#include "platform/System.h"

namespace {

// A name no other test process uses at the same time.
std::string UniqueName(const char* stem) { return std::string("Verdanix.Test.") + stem + "." + std::to_string(getpid()); }

} // namespace

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    std::atomic<int> gotIt{-1};
    // A try from the owning thread would succeed, as the section is recursive, so exclusion has to
    // be tested from another one.
    std::thread other([&] { gotIt = TryEnterCriticalSection(&section); });
    other.join();
    EXPECT_EQ(gotIt, FALSE);
    // Two entries need two leaves; after one the section would still be held.
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    std::thread again([&] {
        gotIt = TryEnterCriticalSection(&section);
        if (gotIt)
            LeaveCriticalSection(&section);
    });
    again.join();
    EXPECT_EQ(gotIt, TRUE);
    DeleteCriticalSection(&section);
}

TEST(NamedMutex, SecondCreateInTheProcessSeesTheFirst) {
    std::string name = UniqueName("same");
    HANDLE first = CreateMutex(nullptr, TRUE, name.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE second = CreateMutex(nullptr, TRUE, name.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_NE(first, second);
    EXPECT_EQ(CreateEvent(nullptr, FALSE, FALSE, name.c_str()), nullptr); // one name space
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(CloseHandle(first));
    EXPECT_TRUE(CloseHandle(second));
    EXPECT_FALSE(CloseHandle(second));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // Once every handle is closed the name is free again.
    HANDLE third = CreateMutex(nullptr, TRUE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    // The TRUE passed to CreateMutex made this thread the owner, so one release succeeds.
    EXPECT_TRUE(ReleaseMutex(third));
    EXPECT_FALSE(ReleaseMutex(third)); // no longer owned
    CloseHandle(third);
}

// The pipes fix the order: the child reports once it has tried for the name, the parent tests
// against it, and only then lets the child go. There are two because a pipe carries data one way.
TEST(NamedMutex, AnotherProcessHoldingTheNameIsSeen) {
    std::string name = UniqueName("instance");
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first instance: create the mutex, report, and hold it until told to go.
        HANDLE h = CreateMutex(nullptr, TRUE, name.c_str());
        char report = (h && GetLastError() == ERROR_SUCCESS) ? 'c' : 'x';
        (void)!write(toParent[1], &report, 1);
        char go = 0;
        (void)!read(toChild[0], &go, 1);
        _exit(0); // ends without closing: the system lets go of the lock
    }
    char report = 0;
    ASSERT_EQ(read(toParent[0], &report, 1), 1);
    EXPECT_EQ(report, 'c');

    HANDLE second = CreateMutex(nullptr, TRUE, name.c_str());
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(CloseHandle(second));

    char go = 'g';
    ASSERT_EQ(write(toChild[1], &go, 1), 1);
    int status = 0;
    // Waiting for the child's end comes before the next CreateMutex; until then its lock could
    // still hold the name.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));

    HANDLE after = CreateMutex(nullptr, TRUE, name.c_str());
    EXPECT_NE(after, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(after);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        close(fd);
}

TEST(Event, AutoAndManualResetUnderTheVirtualClock) {
    const vxtest::VirtualClock virtualTime(5000);
    // The second argument chooses manual reset, the third the starting state: this one resets
    // itself and starts set.
    HANDLE autoReset = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT); // the wait reset it
    // The waits above have no length, so this one alone moves the clock from 5000 to 5250.
    EXPECT_EQ(WaitForSingleObject(autoReset, 250), WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount(), 5250u); // a timed wait moves virtual time instead of blocking

    HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

    EXPECT_TRUE(CloseHandle(autoReset));
    EXPECT_TRUE(CloseHandle(manual));
    // A closed handle makes the wait fail instead of timing out.
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(manual));
}

TEST(Event, NamedEventsAreSharedByName) {
    std::string name = UniqueName("shutdown");
    EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    HANDLE made = CreateEvent(nullptr, TRUE, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE opened = OpenEvent(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, name.c_str());
    ASSERT_NE(opened, nullptr);
    // Asks for automatic reset, but the event exists already and keeps the manual reset it was
    // made with.
    HANDLE again = CreateEvent(nullptr, FALSE, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

    EXPECT_TRUE(SetEvent(opened));
    EXPECT_EQ(WaitForSingleObject(made, 0), WAIT_OBJECT_0);
    // With automatic reset, the wait on made just above would have used up the signal.
    EXPECT_EQ(WaitForSingleObject(again, 0), WAIT_OBJECT_0); // still manual reset

    for (HANDLE h : {made, opened, again})
        CloseHandle(h);
    EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, name.c_str()), nullptr);
}

TEST(Event, AnotherThreadWakesAWaiter) {
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::thread setter([event] {
        // The sleep gives the main thread time to be waiting already; set earlier, the event would
        // stay signalled and the wait would still pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SetEvent(event);
    });
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
    setter.join();
    // The first wait reset the event, so this one runs out.
    EXPECT_EQ(WaitForSingleObject(event, 10), WAIT_TIMEOUT);
    CloseHandle(event);
}
