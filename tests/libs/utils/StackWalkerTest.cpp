#include <gtest/gtest.h>

#include <string>

#include "interfaces/StackWalker.h"

namespace {

// Kept out of line so that it is a frame of its own.
__attribute__((noinline)) int WalkHere(KZStackWalker& walker) {
    int frames = walker.ShowCallstack(nullptr, nullptr, nullptr, nullptr);
    asm volatile("" ::: "memory");
    return frames;
}

} // namespace

TEST(KZStackWalker, ListsTheCallersOfTheWalk) {
    KZStackWalker walker(nullptr);
    EXPECT_EQ(walker.GetCallstackDepth(), 0);
    int frames = WalkHere(walker);
    ASSERT_GT(frames, 2);
    EXPECT_EQ(walker.GetCallstackDepth(), frames);
    bool sawTestProgram = false;
    for (int i = 0; i < walker.GetCallstackDepth(); ++i) {
        std::string line = walker.GetCallstackString(i);
        EXPECT_FALSE(line.empty()) << i;
        sawTestProgram |= line.find("test_libs_utils") != std::string::npos;
    }
    EXPECT_TRUE(sawTestProgram);
    EXPECT_EQ(walker.GetCallstackString(-1), "");
    EXPECT_EQ(walker.GetCallstackString(frames), "");

    KZStackWalker copy = walker;
    EXPECT_EQ(copy.GetCallstackDepth(), frames);
    EXPECT_EQ(copy.GetCallstackString(0), walker.GetCallstackString(0));
}

TEST(KZStackWalker, NamesExportedLibraryFunctionsDemangled) {
    // The C library's own frames carry symbol names; those of the static program may not.
    KZStackWalker walker(StackWalker::CurrentProcessId(), nullptr);
    WalkHere(walker);
    bool named = false;
    for (int i = 0; i < walker.GetCallstackDepth(); ++i)
        named |= walker.GetCallstackString(i).find('!') != std::string::npos;
    EXPECT_TRUE(named);
}
