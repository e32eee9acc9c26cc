// tests/live-suites.txt against the test sources: every suite whose tests use a second process,
// signals, real sockets or an X server must have its line there, or scripts/repeat-live never
// repeats it. A suite counts as live when its tests, its fixture class or a function or class of
// its own file that they name (and so on, through that file's definitions) uses one of the
// markers below, outside comments and string literals:
//   - a process or a signal: a call of fork, vfork, posix_spawn, posix_spawnp, execv, execvp,
//     execl, waitpid, kill, pthread_kill, raise, sigaction, popen or std::system;
//   - a socket: a call of socket, a port held for the test (ProgramTest::ReservePort,
//     vxtest::ReservedPort, vxtest::UnusedUdpPort) or a listener's port (GetListeningPort);
//   - the tests' fixtures for them: TwoMachines (a second process of the test executable),
//     ProgramProcess (the built program run as a child), RawPeer (a hand-made peer on a socket),
//     HostedGameTest (a hosted game with a joiner) and CXDesktop (the X server's desktop).
// A suite listed for another reason (a real-time wait, sockets reached through the engine) is not
// looked for; the list may hold more than the markers find, never less.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

// Marked when called (followed by "(", not a member of something: "x.kill(" is not a kill).
const std::set<std::string> LiveCalls = {"fork",  "vfork",        "posix_spawn", "posix_spawnp", "execv",
                                         "execvp", "execl",       "waitpid",     "kill",         "pthread_kill",
                                         "raise", "sigaction",    "popen",       "socket"};
// Marked wherever named.
const std::set<std::string> LiveNames = {"ReservePort",   "ReservedPort", "UnusedUdpPort", "GetListeningPort",
                                         "TwoMachines",   "ProgramProcess", "RawPeer",     "HostedGameTest",
                                         "CXDesktop"};

// The source without comments, preprocessor lines, and the insides of string and character
// literals (a marker named in a message or a comment marks nothing).
std::string LiveCode(const std::string& text) {
    std::string code;
    code.reserve(text.size());
    const std::size_t n = text.size();
    bool lineStart = true;
    for (std::size_t i = 0; i < n;) {
        const char c = text[i];
        if (lineStart && c == '#') { // a directive, with its continued lines
            while (i < n && text[i] != '\n')
                i += text[i] == '\\' && i + 1 < n ? 2 : 1;
            continue;
        }
        if (c == '\n')
            lineStart = true;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            lineStart = false;
        if (text.compare(i, 2, "//") == 0) {
            while (i < n && text[i] != '\n')
                ++i;
            continue;
        }
        if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
            code += ' ';
            continue;
        }
        if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
            (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            const std::size_t open = text.find('(', i + 2);
            if (open != std::string::npos) {
                const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
                const std::size_t end = text.find(close, open);
                i = end == std::string::npos ? n : end + close.size();
                code += "\"\"";
                continue;
            }
        }
        // A quote after a digit or a letter is a digit separator (1'000) or part of a prefix.
        const bool quote = c == '"' || (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))));
        if (quote) {
            std::size_t j = i + 1;
            while (j < n && text[j] != c && text[j] != '\n')
                j += text[j] == '\\' ? 2 : 1;
            i = j + 1;
            code += c;
            code += c;
            continue;
        }
        code += c;
        ++i;
    }
    return code;
}

// Identifiers and single punctuation marks ("::" and "->" as one); numbers are left out.
std::vector<std::string> LiveTokens(const std::string& code) {
    std::vector<std::string> tokens;
    const std::size_t n = code.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(code[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalpha(c) || c == '_') {
            std::size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(code[j])) || code[j] == '_'))
                ++j;
            tokens.push_back(code.substr(i, j - i));
            i = j;
        } else if (std::isdigit(c)) {
            while (i < n && (std::isalnum(static_cast<unsigned char>(code[i])) || code[i] == '.' || code[i] == '\''))
                ++i;
        } else if (code.compare(i, 2, "::") == 0 || code.compare(i, 2, "->") == 0) {
            tokens.push_back(code.substr(i, 2));
            i += 2;
        } else {
            tokens.push_back(std::string(1, code[i]));
            ++i;
        }
    }
    return tokens;
}

bool IsLiveIdentifier(const std::string& token) {
    return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_');
}

// One definition or statement at a file's (or a namespace's) top level: a test, a class, a
// function, a variable.
struct LiveItem {
    std::vector<std::string> Tokens;
};

std::vector<LiveItem> LiveItems(const std::vector<std::string>& tokens) {
    std::vector<LiveItem> items;
    std::vector<bool> braces; // per open brace: true for a namespace's (whose insides are top level)
    int parens = 0;
    int inItem = 0; // braces open inside the current item
    LiveItem current;
    const auto close = [&] {
        if (!current.Tokens.empty())
            items.push_back(current);
        current = LiveItem();
    };
    for (const std::string& token : tokens) {
        if (inItem == 0 && parens == 0 && token == "{") {
            const auto& head = current.Tokens;
            const bool space = std::find(head.begin(), head.end(), "namespace") != head.end() ||
                               (head.size() == 3 && head[0] == "extern" && head[1] == "\"");
            if (space) {
                braces.push_back(true);
                current = LiveItem();
                continue;
            }
        }
        if (inItem == 0 && parens == 0 && token == "}") { // a namespace ends
            close();
            if (!braces.empty())
                braces.pop_back();
            continue;
        }
        current.Tokens.push_back(token);
        if (token == "(")
            ++parens;
        else if (token == ")")
            parens = std::max(0, parens - 1);
        else if (token == "{" && parens == 0)
            ++inItem;
        else if (token == "}" && parens == 0 && inItem > 0 && --inItem == 0)
            close();
        else if (token == ";" && parens == 0 && inItem == 0)
            close();
    }
    close();
    return items;
}

// The name an item defines: a class's, a function's, a variable's; empty when none.
std::string LiveDefinedName(const std::vector<std::string>& tokens) {
    std::size_t i = 0;
    if (i < tokens.size() && tokens[i] == "template" && i + 1 < tokens.size() && tokens[i + 1] == "<") {
        int angles = 0;
        for (++i; i < tokens.size(); ++i) {
            if (tokens[i] == "<")
                ++angles;
            else if (tokens[i] == ">" && --angles == 0) {
                ++i;
                break;
            }
        }
    }
    std::string last;
    for (; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token == "class" || token == "struct" || token == "union" || token == "enum") {
            std::size_t j = i + 1;
            if (j < tokens.size() && (tokens[j] == "class" || tokens[j] == "struct"))
                ++j;
            if (j < tokens.size() && IsLiveIdentifier(tokens[j]))
                return tokens[j];
            return "";
        }
        if (token == "(" || token == "=" || token == "[" || token == "{" || token == ";")
            return last;
        if (IsLiveIdentifier(token))
            last = token;
    }
    return last;
}

// The marker an item uses itself, or empty.
std::string LiveOwnMarker(const std::vector<std::string>& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (LiveNames.count(token))
            return token;
        if (!LiveCalls.count(token) && token != "system")
            continue;
        if (i + 1 >= tokens.size() || tokens[i + 1] != "(")
            continue;
        const std::string before = i > 0 ? tokens[i - 1] : "";
        if (before == "." || before == "->")
            continue;
        if (token == "system") { // only the C library's, spelled with its scope
            if (before == "::")
                return "std::system";
            continue;
        }
        if (before == "::" && i > 1 && IsLiveIdentifier(tokens[i - 2]) && tokens[i - 2] != "std")
            continue; // some class's or namespace's own
        return token;
    }
    return "";
}

struct LiveSuite {
    std::string Name;   // as GoogleTest lists it (an instantiated suite with its prefix)
    std::string Marker; // what makes it live ("marker" or "marker via Helper"); empty when nothing
};

// The suites of one test source, each with what makes it live.
std::vector<LiveSuite> LiveSuitesOf(const std::string& source) {
    const std::vector<LiveItem> items = LiveItems(LiveTokens(LiveCode(source)));
    std::map<std::string, std::vector<const LiveItem*>> defined;
    std::vector<std::pair<std::string, const LiveItem*>> tests;
    std::map<std::string, std::vector<std::string>> prefixes;
    static const std::set<std::string> testMacros = {"TEST", "TEST_F", "TEST_P"};
    for (const LiveItem& item : items) {
        const auto& t = item.Tokens;
        if (t.size() > 2 && testMacros.count(t[0]) && t[1] == "(" && IsLiveIdentifier(t[2])) {
            tests.emplace_back(t[2], &item);
        } else if (t.size() > 4 && (t[0] == "INSTANTIATE_TEST_SUITE_P" || t[0] == "INSTANTIATE_TEST_CASE_P") &&
                   t[1] == "(" && t[3] == ",") {
            prefixes[t[4]].push_back(t[2]);
        } else {
            const std::string name = LiveDefinedName(t);
            if (!name.empty())
                defined[name].push_back(&item);
        }
    }
    // What marks each definition of the file, through the definitions it names.
    std::map<std::string, std::string> marked;
    for (const auto& [name, its] : defined)
        for (const LiveItem* item : its)
            if (const std::string marker = LiveOwnMarker(item->Tokens); !marker.empty() && !marked.count(name))
                marked[name] = marker;
    const auto namedMarker = [&](const std::vector<std::string>& tokens, const std::string& self) -> std::string {
        for (const std::string& token : tokens)
            if (token != self && marked.count(token))
                return marked[token].find(" via ") == std::string::npos ? marked[token] + " via " + token
                                                                         : marked[token];
        return "";
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, its] : defined) {
            if (marked.count(name))
                continue;
            for (const LiveItem* item : its)
                if (const std::string marker = namedMarker(item->Tokens, name); !marker.empty()) {
                    marked[name] = marker;
                    grew = true;
                    break;
                }
        }
    }
    std::map<std::string, std::string> suites;
    for (const auto& [suite, item] : tests) {
        std::string marker = LiveOwnMarker(item->Tokens);
        if (marker.empty()) // its fixture class is among the names
            marker = namedMarker(item->Tokens, "");
        const auto found = prefixes.find(suite);
        const std::vector<std::string> names =
            found == prefixes.end() ? std::vector<std::string>{suite} : [&] {
                std::vector<std::string> prefixed;
                for (const std::string& prefix : found->second)
                    prefixed.push_back(prefix + "/" + suite);
                return prefixed;
            }();
        for (const std::string& name : names)
            if (suites[name].empty())
                suites[name] = marker;
    }
    std::vector<LiveSuite> result;
    for (const auto& [name, marker] : suites)
        result.push_back({name, marker});
    return result;
}

std::string LiveMarkerOf(const std::string& source, const std::string& suite) {
    for (const LiveSuite& found : LiveSuitesOf(source))
        if (found.Name == suite)
            return found.Marker.empty() ? "-" : found.Marker;
    return "no such suite";
}

// The scan itself: what marks a suite, and what does not.
TEST(LiveSuitesScan, FindsTheMarkersWhereverTheSuitesTestsReachThemInTheirFile) {
    struct Case {
        const char* What;
        const char* Source;
        const char* Suite;
        const char* Marker; // "-" when the suite is not live
    };
    const Case cases[] = {
        {"a call in the test", "TEST(Forks, Once) { pid_t child = fork(); EXPECT_GE(child, 0); }", "Forks", "fork"},
        {"a plain suite", "TEST(Sums, Add) { EXPECT_EQ(1 + 1, 2); }", "Sums", "-"},
        {"a marker in a comment or a text",
         "// fork() here\nTEST(Texts, Say) { Say(\"kill(1)\"); /* socket( */ EXPECT_EQ('(', '('); }", "Texts", "-"},
        {"a member of the same name", "TEST(Members, Call) { Player player; player.kill(); actor->raise(2); }",
         "Members", "-"},
        {"a function of the file, named by the test",
         "namespace vxtest {\nnamespace {\nvoid Helper() { ::kill(1, 9); }\nint Outer() { Helper(); return 0; }\n}\n"
         "TEST(Helped, Run) { Outer(); }\n}",
         "Helped", "kill via Helper"},
        {"the fixture's base in the file",
         "class Base : public testing::Test { protected: TwoMachines m_Other; };\n"
         "class Suite : public Base {};\nTEST_F(Suite, Run) { EXPECT_TRUE(true); }",
         "Suite", "TwoMachines via Base"},
        {"an instantiated suite, by its prefix",
         "class Sizes : public testing::TestWithParam<int> {};\nTEST_P(Sizes, Draw) { ReservedPort port; }\n"
         "INSTANTIATE_TEST_SUITE_P(Every, Sizes, testing::Values(1, 2), [](const auto& i) { return "
         "std::to_string(i.param); });",
         "Every/Sizes", "ReservedPort"},
        {"std::system, not another system", "TEST(Shell, Run) { ParticleSystem system(1); std::system(\"true\"); }",
         "Shell", "std::system"},
        {"another class's kill", "TEST(Scoped, Run) { Round::kill(3); }", "Scoped", "-"},
        {"a directive",
         "#define KILL(x) \\\n kill(x, 9)\n#include \"program/TwoMachines.h\"\nTEST(Directive, Run) { EXPECT_TRUE(1); }",
         "Directive", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiveMarkerOf(c.Source, c.Suite), c.Marker) << c.What;
}

TEST(LiveSuites, EverySuiteThatUsesAProcessASignalASocketOrAnXServerIsListed) {
    const fs::path tree = VX_SOURCE_TREE;
    std::set<std::string> listed; // "FOLDER SUITE"
    std::istringstream list(ReadFile(tree / "tests" / "live-suites.txt"));
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string folder, suite;
        if (words >> folder >> suite && folder[0] != '#')
            listed.insert(folder + " " + suite);
    }
    ASSERT_FALSE(listed.empty());

    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(tree / "tests"))
        if (entry.is_regular_file() && entry.path().extension() == ".cpp")
            sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    std::string missing;
    int live = 0;
    for (const fs::path& source : sources) {
        const std::string folder = source.parent_path().lexically_relative(tree / "tests").generic_string();
        for (const LiveSuite& suite : LiveSuitesOf(ReadFile(source))) {
            if (suite.Marker.empty())
                continue;
            ++live;
            if (!listed.count(folder + " " + suite.Name))
                missing += "  " + folder + " " + suite.Name + "    (" +
                           source.lexically_relative(tree).generic_string() + ": " + suite.Marker + ")\n";
        }
    }
    EXPECT_GT(live, 0) << "no suite of tests/ was found live: the scan has gone wrong";
    EXPECT_EQ(missing, "") << "tests/live-suites.txt lacks these suites, whose tests use a second process, "
                              "signals, sockets or an X server (scripts/repeat-live repeats only the suites "
                              "listed); add a line for each:\n"
                           << missing;
}

} // namespace
} // namespace vxtest
