#pragma once
// The debug log: printf-style lines by channel, written to "debug.log" in the user data folder
// and, for the channels listed in VERDANIX_LOG (comma-separated numbers or "all"), to stderr.
#include <cstdarg>
#include <string>

// Text from outside (a player's name, a file) must never be a format: a call such as
// Log(30, name) is refused at compile time; write Log(30, "%s", name).
#pragma GCC diagnostic error "-Wformat-security"

class TypedDebugStrings {
public:
    static TypedDebugStrings* GetInstance();
    static void DestroyInstance();

    // Starts a fresh "debug.log" and reads VERDANIX_LOG again; false when the file cannot be
    // opened (the log then still echoes and keeps its last lines).
    bool Init();
    // The format is checked against its arguments at compile time, also when there are none
    // ("LOAD:::STARTROUND\n"); a format that is not a literal needs arguments (see below).
    void Log(int channel, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void LogV(int channel, const char* format, va_list args);

    // Writes the lines buffered so far to the file: the main loop calls it once a frame, and
    // before a crash report or the program's end.
    void Flush();

    // The last text logged on a channel, as formatted (tests and the developer overlay read it).
    std::string LastLine(int channel) const;

    TypedDebugStrings(const TypedDebugStrings&) = delete;
    TypedDebugStrings& operator=(const TypedDebugStrings&) = delete;

private:
    TypedDebugStrings();
    ~TypedDebugStrings();
    void Write(int channel, const std::string& text);

public:
    struct State;

private:
    State* m_State = nullptr;
};
