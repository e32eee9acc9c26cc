// The commands of scripts/: each answers --help and -h with its usage, refuses an unknown option,
// and neither builds, writes nor deletes anything before its arguments are known good; build-cost
// deletes only what it made itself. They run in a copy of the scripts in a scratch tree, with the
// build and package tools replaced by stubs that note each call: a script that went on to build
// would leave a note.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/TestSupport.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

struct ScriptRun {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// Single quotes for the shell.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class ScriptsTest : public testing::Test {
protected:
    void SetUp() override {
        Scratch = MakeTempDir("scripts");
        Tree = Scratch / "tree";
        Home = Scratch / "home";
        Stubs = Scratch / "stubs";
        fs::create_directories(Tree / "fuzz" / "entries");
        fs::create_directories(Home);
        fs::create_directories(Stubs);
        const fs::path source = VX_SOURCE_TREE;
        fs::copy(source / "scripts", Tree / "scripts", fs::copy_options::recursive);
        fs::copy_file(source / "fuzz" / "entries" / "FuzzTargets.cpp", Tree / "fuzz" / "entries" / "FuzzTargets.cpp");
        fs::create_directories(Tree / "tests");
        fs::copy_file(source / "tests" / "live-suites.txt", Tree / "tests" / "live-suites.txt");
        // What a checkout holds after a while: builds that are not build-cost's.
        WriteFile(Tree / "build" / "test" / "CMakeCache.txt", "test build\n");
        WriteFile(Tree / "build" / "release" / "verdanix", "release build\n");
        // Every tool a script may hand work to notes its call and fails; the package query
        // answers "installed", so that set-up lets a script that got that far go on to cmake.
        for (const char* tool : {"cmake", "ctest", "ninja", "apt-get", "sudo", "openssl", "clang++", "git"})
            MakeStub(tool, "exit 1");
        MakeStub("dpkg-query", "printf 'install ok installed'");
    }

    void MakeStub(const std::string& name, const std::string& then) {
        const fs::path stub = Stubs / name;
        WriteFile(stub, "#!/bin/sh\necho \"" + name + " $*\" >> " + Quoted(CallsFile().string()) + "\n" + then + "\n");
        fs::permissions(stub, fs::perms::owner_all, fs::perm_options::add);
    }

    fs::path CallsFile() const { return Scratch / "calls.txt"; }
    std::string Calls() const { return ReadFile(CallsFile()); }

    // Runs scripts/NAME with the arguments from the scratch tree's root.
    ScriptRun Run(const std::string& name, const std::vector<std::string>& arguments) {
        return RunIn(Tree, "scripts/" + name, arguments);
    }

    // Runs the script (its path as the caller types it) with the arguments from the folder.
    ScriptRun RunIn(const fs::path& folder, const std::string& script, const std::vector<std::string>& arguments) {
        std::string command = "cd " + Quoted(folder.string()) + " && PATH=" + Quoted(Stubs.string()) + ":\"$PATH\" VERDANIX_HOME=" +
                              Quoted(Home.string()) + " " + Quoted(script);
        for (const std::string& argument : arguments)
            command += " " + Quoted(argument);
        command += " >" + Quoted((Scratch / "out.txt").string()) + " 2>" + Quoted((Scratch / "err.txt").string()) +
                   " </dev/null";
        const int status = std::system(command.c_str());
        ScriptRun run;
        run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Out = ReadFile(Scratch / "out.txt");
        run.Err = ReadFile(Scratch / "err.txt");
        return run;
    }

    // The tree and the user data folder, as a script could change them.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> lines = ListTree(Tree);
        for (const std::string& line : ListTree(Home))
            lines.push_back("home/" + line);
        return lines;
    }

    fs::path Scratch, Tree, Home, Stubs;
};

const char* const AllScripts[] = {"build-cost", "check-layers", "fuzz", "jobs", "make-hub-certificate",
                                  "renew-golden", "repeat-live", "run", "setup", "test", "test-costs",
                                  "test-timeout"};

TEST_F(ScriptsTest, EveryScriptAnswersHelpAndRefusesAnUnknownOptionBeforeDoingAnything) {
    for (const char* script : AllScripts) {
        const std::string usage = std::string("usage: scripts/") + script;
        const std::vector<std::string> before = Snapshot();
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(script) + " " + help);
            const ScriptRun run = Run(script, {help});
            EXPECT_EQ(run.Exit, 0) << run.Err;
            EXPECT_EQ(run.Out.rfind(usage, 0), 0u) << run.Out;
            EXPECT_EQ(run.Err, "");
        }
        for (const char* unknown : {"--no-such-option", "-x"}) {
            SCOPED_TRACE(std::string(script) + " " + unknown);
            const ScriptRun run = Run(script, {unknown});
            EXPECT_EQ(run.Exit, 2) << run.Out;
            EXPECT_EQ(run.Out, "");
            EXPECT_NE(run.Err.find(usage), std::string::npos) << run.Err;
        }
        EXPECT_EQ(Calls(), "") << script;
        EXPECT_EQ(Snapshot(), before) << script;
    }
}

// Arguments that are wrong beyond being unknown options: each is refused with exit 2 before the
// script builds, writes or deletes anything.
TEST_F(ScriptsTest, BadArgumentsAreRefusedBeforeAnythingIsBuilt) {
    struct Case {
        const char* Script;
        std::vector<std::string> Arguments;
        const char* Says;
    };
    const Case cases[] = {
        {"fuzz", {}, "usage: scripts/fuzz"},
        {"fuzz", {"no_such_target"}, "no fuzz target named no_such_target"},
        {"fuzz", {"registry", "0"}, "whole number above 0"},
        {"fuzz", {"registry", "ten"}, "whole number above 0"},
        {"fuzz", {"registry", "10", "more"}, "usage: scripts/fuzz"},
        {"fuzz", {"--list", "registry"}, "usage: scripts/fuzz"},
        {"build-cost", {"build/a", "build/b"}, "usage: scripts/build-cost"},
        {"build-cost", {""}, "the folder's name is empty"},
        {"renew-golden", {"build/a", "build/b"}, "usage: scripts/renew-golden"},
        {"make-hub-certificate", {}, "usage: scripts/make-hub-certificate"},
        {"make-hub-certificate", {"--register", "--bogus", "127.0.0.1"}, "unknown option: --bogus"},
        {"make-hub-certificate", {"bad host!", "certs"}, "no host name or address"},
        {"make-hub-certificate", {"127.0.0.1", "--register"}, "options go before HOST"},
        {"repeat-live", {"--times", "0"}, "--times takes a whole number from 1 to 999"},
        {"repeat-live", {"--times", "ten"}, "--times takes a whole number from 1 to 999"},
        {"repeat-live", {"--busy", "-1"}, "--busy takes a whole number from 0 to 999"},
        {"repeat-live", {"--jobs"}, "--jobs takes a value"},
        {"repeat-live", {"--build", ""}, "the folder's name is empty"},
        {"repeat-live", {"CloseSignalTest", "NoSuchTest"}, "NoSuchTest is not in tests/live-suites.txt"},
        {"repeat-live", {"NoSuchTest", "--bogus"}, "unknown option: --bogus"},
        {"run", {"/NOINTRO", "--bogus"}, "unknown option: --bogus"},
        {"test", {"extra"}, "usage: scripts/test"},
        {"test-costs", {"build/a", "build/b"}, "usage: scripts/test-costs"},
        {"setup", {"extra"}, "usage: scripts/setup"},
    };
    const std::vector<std::string> before = Snapshot();
    for (const Case& c : cases) {
        std::string shown = c.Script;
        for (const std::string& argument : c.Arguments)
            shown += " [" + argument + "]";
        SCOPED_TRACE(shown);
        const ScriptRun run = Run(c.Script, c.Arguments);
        EXPECT_EQ(run.Exit, 2) << run.Out << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_EQ(Calls(), "");
    }
    EXPECT_EQ(Snapshot(), before);

    // The target list is an answer, not a refusal.
    const ScriptRun list = Run("fuzz", {"--list"});
    EXPECT_EQ(list.Exit, 0) << list.Err;
    EXPECT_NE(list.Out.find("registry\n"), std::string::npos) << list.Out;
}

TEST_F(ScriptsTest, BuildCostDeletesOnlyWhatItMade) {
    // A folder of builds it did not make, a file, a folder whose files are someone's own, and a
    // folder whose mark does not list what was made in it: each is refused and left as it is,
    // and nothing is built.
    WriteFile(Tree / "notes.txt", "mine\n");
    WriteFile(Tree / "work" / "keep.txt", "mine\n");
    WriteFile(Tree / "unlisted" / ".verdanix-build-cost", "made by scripts/build-cost\n");
    WriteFile(Tree / "unlisted" / "keep.txt", "mine\n");
    for (const char* folder : {"build", "notes.txt", "work", ".", "unlisted"}) {
        SCOPED_TRACE(folder);
        const std::vector<std::string> before = Snapshot();
        const ScriptRun run = Run("build-cost", {folder});
        EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
        EXPECT_NE(run.Err.find("left as it is"), std::string::npos) << run.Err;
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Calls(), "");
    }

    // The configure step adds a line to the cache it makes (or finds) and fails, so that the
    // run ends there.
    MakeStub("cmake", "prev=; for a; do [ \"$prev\" = -B ] && mkdir -p \"$a/CMakeFiles\" && echo configured >> \"$a/CMakeCache.txt\"; "
                      "prev=$a; done; exit 1");
    const auto mark = [&](const fs::path& folder) { return ReadFile(Tree / folder / ".verdanix-build-cost"); };
    // An empty folder and a missing one are built in; the mark lists what the run made.
    fs::create_directories(Tree / "cost" / "empty");
    for (const char* folder : {"cost/empty", "cost/new"}) {
        SCOPED_TRACE(folder);
        fs::remove(CallsFile());
        const ScriptRun run = Run("build-cost", {folder});
        EXPECT_NE(run.Exit, 0) << "the stub cmake fails";
        EXPECT_NE(Calls().find(std::string("cmake -S . -B ") + folder), std::string::npos) << Calls();
        EXPECT_EQ(ReadFile(Tree / folder / "CMakeCache.txt"), "configured\n");
        EXPECT_NE(mark(folder).find("\nCMakeCache.txt\n"), std::string::npos) << mark(folder);
        EXPECT_NE(mark(folder).find("\nCMakeFiles\n"), std::string::npos) << mark(folder);
    }
    // Another build put inside the folder since, and a file of the player's: the next run
    // deletes what the last one made (the cache is made anew, not added to) and keeps them.
    WriteFile(Tree / "cost" / "new" / "release" / "verdanix", "release build\n");
    WriteFile(Tree / "cost" / "new" / "notes.txt", "mine\n");
    const ScriptRun again = Run("build-cost", {"cost/new"});
    EXPECT_NE(again.Exit, 0);
    EXPECT_EQ(ReadFile(Tree / "cost" / "new" / "CMakeCache.txt"), "configured\n");
    EXPECT_EQ(ReadFile(Tree / "cost" / "new" / "release" / "verdanix"), "release build\n");
    EXPECT_EQ(ReadFile(Tree / "cost" / "new" / "notes.txt"), "mine\n");
    EXPECT_EQ(mark("cost/new").find("release"), std::string::npos) << mark("cost/new");
    EXPECT_EQ(mark("cost/new").find("notes.txt"), std::string::npos) << mark("cost/new");
    // So a third run still keeps them.
    Run("build-cost", {"cost/new"});
    EXPECT_EQ(ReadFile(Tree / "cost" / "new" / "release" / "verdanix"), "release build\n");
    EXPECT_EQ(ReadFile(Tree / "cost" / "new" / "CMakeCache.txt"), "configured\n");

    // The default folder is build/cost; the builds beside it are untouched.
    fs::remove(CallsFile());
    Run("build-cost", {});
    EXPECT_TRUE(fs::is_regular_file(Tree / "build" / "cost" / ".verdanix-build-cost"));
    EXPECT_EQ(ReadFile(Tree / "build" / "test" / "CMakeCache.txt"), "test build\n");
    EXPECT_EQ(ReadFile(Tree / "build" / "release" / "verdanix"), "release build\n");
}

TEST_F(ScriptsTest, HubCertificatesAreNotMadeOverOnesAlreadyThere) {
    WriteFile(Tree / "certs" / "hub-key.pem", "the hub's own key\n");
    const std::vector<std::string> before = Snapshot();
    const ScriptRun run = Run("make-hub-certificate", {"--register", "127.0.0.1", "certs"});
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("certs already holds hub-key.pem"), std::string::npos) << run.Err;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Calls(), "");
}

TEST_F(ScriptsTest, RenewGoldenWithoutATestBuildSaysSoAndRunsNothing) {
    const std::vector<std::string> before = Snapshot();
    const ScriptRun run = Run("renew-golden", {"build/none"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find("build/none/tests/test_libs_engine is missing"), std::string::npos) << run.Err;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Calls(), "");
}

// repeat-live runs each suite of its list (or each one named) in a process of its own, repeated
// and shuffled, and says which failed and which of its tests; a listed suite that its executable
// does not have is said before anything runs. The executables are stand-ins that list the suites
// they are given and note each run; the suite Broken fails.
TEST_F(ScriptsTest, RepeatLiveRunsEachSuiteItIsGivenAndSaysWhichFailed) {
    WriteFile(Tree / "tests" / "live-suites.txt", "# the suites\n\nprogram CloseSignalTest\nprogram Broken\n"
                                                  "libs/engine TlsHubTest\n");
    const auto standIn = [&](const std::string& name, const std::string& suites) {
        const fs::path exe = Tree / "build" / "test" / "tests" / name;
        WriteFile(exe, "#!/bin/sh\n"
                       "[ \"$1\" = --gtest_list_tests ] && { for s in " + suites + "; do echo \"$s.\"; echo '  One'; done; exit 0; }\n"
                       "echo \"" + name + " $*\" >> " + Quoted(CallsFile().string()) + "\n"
                       "case \"$1\" in *Broken*) echo '[  FAILED  ] Broken.One (1 ms)'; exit 1;; esac\n");
        fs::permissions(exe, fs::perms::owner_all, fs::perm_options::add);
    };
    standIn("test_program", "CloseSignalTest Broken");
    standIn("test_libs_engine", "TlsHubTest");

    // The suites named, on two cores: each runs once, as often as asked.
    ScriptRun run = Run("repeat-live", {"--times", "3", "--two-cores", "TlsHubTest", "CloseSignalTest"});
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_EQ(Calls(), "test_program --gtest_filter=CloseSignalTest.* --gtest_repeat=3 --gtest_shuffle\n"
                       "test_libs_engine --gtest_filter=TlsHubTest.* --gtest_repeat=3 --gtest_shuffle\n");
    EXPECT_NE(run.Out.find("passed  CloseSignalTest (program): 3 runs"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("every run passed"), std::string::npos) << run.Out;

    // The whole list, two at a time beside a busy loop: the broken suite fails the call and is
    // named with its failed test; the others still run.
    fs::remove(CallsFile());
    run = Run("repeat-live", {"--jobs", "2", "--busy", "1"});
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("FAILED  Broken (program): exit 1"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("[  FAILED  ] Broken.One"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("passed  TlsHubTest (libs/engine): 20 runs"), std::string::npos) << run.Out;
    for (const char* suite : {"CloseSignalTest", "Broken", "TlsHubTest"})
        EXPECT_NE(Calls().find(std::string("--gtest_filter=") + suite + ".* --gtest_repeat=20"), std::string::npos) << Calls();

    // A listed suite that the executable does not have: said, and nothing runs.
    standIn("test_program", "CloseSignalTest");
    fs::remove(CallsFile());
    run = Run("repeat-live", {});
    EXPECT_EQ(run.Exit, 1) << run.Out;
    EXPECT_NE(run.Err.find("names Broken, which build/test/tests/test_program does not have"), std::string::npos) << run.Err;
    EXPECT_EQ(Calls(), "");
}

// The processes under pid, its children and theirs, as /proc shows them now.
std::vector<pid_t> Descendants(pid_t pid) {
    std::vector<std::pair<pid_t, pid_t>> parents; // (process, its parent)
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(text.substr(close + 1));
        char state = 0;
        long parent = 0;
        if (rest >> state >> parent)
            parents.emplace_back(static_cast<pid_t>(std::stol(name)), static_cast<pid_t>(parent));
    }
    std::vector<pid_t> found = {pid};
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const auto& [each, parent] : parents)
            if (parent == found[i])
                found.push_back(each);
    found.erase(found.begin());
    return found;
}

// Whether the process still runs: neither gone nor ended and waiting to be reaped.
bool StillRuns(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return false;
    const std::size_t close = text.rfind(')');
    const char state = close != std::string::npos && close + 2 < text.size() ? text[close + 2] : 'R';
    return state != 'Z' && state != 'X';
}

// A TERM to repeat-live itself ends what it runs: the suite's test process (and what that
// started), the runner around it and the busy loops; then the script exits with 143, not 0.
// The suite's stand-in notes its process id and waits for good.
TEST_F(ScriptsTest, RepeatLiveStoppedByTermEndsItsSuitesAndLoops) {
    WriteFile(Tree / "tests" / "live-suites.txt", "program Waits\nprogram AlsoWaits\n");
    const fs::path started = Scratch / "started";
    const fs::path exe = Tree / "build" / "test" / "tests" / "test_program";
    WriteFile(exe, "#!/bin/sh\n"
                   "[ \"$1\" = --gtest_list_tests ] && { printf 'Waits.\\n  One\\nAlsoWaits.\\n  One\\n'; exit 0; }\n"
                   "sleep 600 &\n"
                   "echo $$ >> " + Quoted(started.string()) + "\n"
                   "wait\n");
    fs::permissions(exe, fs::perms::owner_all, fs::perm_options::add);

    const std::string out = (Scratch / "out.txt").string();
    const pid_t script = fork();
    ASSERT_GE(script, 0);
    if (script == 0) {
        if (chdir(Tree.c_str()) != 0 || !std::freopen(out.c_str(), "w", stdout) || !std::freopen(out.c_str(), "a", stderr))
            _exit(127);
        execl("scripts/repeat-live", "scripts/repeat-live", "--jobs", "2", "--busy", "2", static_cast<char*>(nullptr));
        _exit(127);
    }
    // However the test ends, nothing it started stays behind.
    bool reaped = false;
    struct Cleanup {
        std::function<void()> Run;
        ~Cleanup() { Run(); }
    } cleanup{[&] {
        if (reaped)
            return;
        const std::vector<pid_t> left = Descendants(script);
        kill(script, SIGKILL);
        for (const pid_t each : left)
            kill(each, SIGKILL);
        waitpid(script, nullptr, 0);
    }};
    // Both suites under way: each stand-in has said so.
    const auto until = std::chrono::steady_clock::now() + WallLimit(std::chrono::milliseconds(20000));
    auto bothStarted = [&] {
        const std::string text = fs::exists(started) ? ReadFile(started) : "";
        return std::count(text.begin(), text.end(), '\n') == 2;
    };
    while (!bothStarted() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<pid_t> under = Descendants(script);
    ASSERT_TRUE(bothStarted()) << ReadFile(out);
    // Two busy loops, two runners, two time limits, two stand-ins and their two sleeps.
    EXPECT_GE(under.size(), 10u);

    ASSERT_EQ(kill(script, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(script, &status, 0), script);
    reaped = true;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 143) << ReadFile(out);
    // A process sent TERM as the script ended may take a moment to go.
    const auto gone = [&] { return std::none_of(under.begin(), under.end(), StillRuns); };
    const auto ending = std::chrono::steady_clock::now() + WallLimit(std::chrono::milliseconds(5000));
    while (!gone() && std::chrono::steady_clock::now() < ending)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const pid_t each : under) {
        EXPECT_FALSE(StillRuns(each)) << "process " << each << " was left running";
        if (StillRuns(each))
            kill(each, SIGKILL);
    }
}

// test-costs takes a relative build folder from the folder it is called in, as a caller expects
// of a path he types; the costs file is the source tree's, and a failed run's log goes to that
// build folder. The program tests' stand-in writes one test's time for each shard.
TEST_F(ScriptsTest, TestCostsTakesARelativeBuildFolderFromWhereItIsCalled) {
    const fs::path caller = Scratch / "elsewhere";
    const fs::path program = caller / "mybuild" / "tests" / "test_program";
    const auto standIn = [&](const std::string& then) {
        WriteFile(program, "#!/bin/sh\n"
                           "echo \"test_program $GTEST_SHARD_INDEX\" >> " + Quoted(CallsFile().string()) + "\n"
                           "out=${1#--gtest_output=xml:}\n"
                           "printf '<testcase name=\"T%s\" status=\"run\" time=\"%s.5\" classname=\"S\" />\\n' "
                           "\"$GTEST_SHARD_INDEX\" \"$GTEST_SHARD_INDEX\" > \"$out\"\n" + then + "\n");
        fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
    };
    standIn("exit 0");
    fs::create_directories(Tree / "tests" / "program");
    ScriptRun run = RunIn(caller, (Tree / "scripts" / "test-costs").string(), {"mybuild"});
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    const std::string costs = ReadFile(Tree / "tests" / "program" / "TestCosts.txt");
    const std::string calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 32) << calls;
    // The costliest first, after the two lines that say what the file is.
    EXPECT_NE(costs.find("by them.\nS.T31 31.5\nS.T30 30.5\n"), std::string::npos) << costs;
    EXPECT_NE(costs.find("S.T0 0.5\n"), std::string::npos) << costs;

    // A failed test: nothing written to the costs, the log in the caller's build folder.
    standIn("[ \"$GTEST_SHARD_INDEX\" = 3 ] && { echo '[  FAILED  ] S.T3 (1 ms)'; exit 1; }; exit 0");
    run = RunIn(caller, (Tree / "scripts" / "test-costs").string(), {"mybuild"});
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("[  FAILED  ] S.T3"), std::string::npos) << run.Err;
    EXPECT_TRUE(fs::exists(caller / "mybuild" / "test-costs.log"));
    EXPECT_EQ(ReadFile(Tree / "tests" / "program" / "TestCosts.txt"), costs);
}

// CTest's limit and the tests' own ceilings read the time factor by one rule: a text that scales
// the one scales the other by as much, and one the tests leave at the default leaves the limit
// at 900 s.
TEST_F(ScriptsTest, TheTestLimitFollowsTheTimeFactorAsTheTestsReadIt) {
    struct Case {
        const char* Scale;
        const char* Seconds;
    };
    const Case cases[] = {
        {"", "900\n"},     {"10", "3000\n"},  {"1.5", "450\n"},  {"5.", "1500\n"},   {"1000", "300000\n"},
        {"0.5", "900\n"},  {".5", "900\n"},   {"1001", "900\n"}, {"fast", "900\n"},  {" 10", "900\n"},
        {"10 ", "900\n"},  {"10x", "900\n"},  {"1e1", "900\n"},  {"+10", "900\n"},   {"0x10", "900\n"},
        {"inf", "900\n"},  {"nan", "900\n"},  {"1,5", "900\n"},  {"1.5.0", "900\n"}, {"1\\060", "900\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.Scale + "]");
        ScopedEnv scale("VERDANIX_TEST_TIME_SCALE", c.Scale);
        const ScriptRun run = Run("test-timeout", {});
        EXPECT_EQ(run.Exit, 0) << run.Err;
        EXPECT_EQ(run.Out, c.Seconds);
        const double factor = ReadTimeScale(c.Scale).value_or(3.0);
        EXPECT_EQ(std::to_string(static_cast<long>(300.0 * factor)) + "\n", run.Out) << "the tests read " << factor;
    }
}

} // namespace
} // namespace vxtest
