#pragma once
// The debug log: printf-style lines by channel, written to "debug.log" in the user data folder
// and, for the channels listed in VERDANIX_LOG (comma-separated numbers or "all"), to stderr.
#include <cstdarg>
#include <string>

class TypedDebugStrings {
public:
    static TypedDebugStrings* GetInstance();
    static void DestroyInstance();

    bool Init();
    void Log(int channel, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void LogV(int channel, const char* format, va_list args);

    // The last line written on a channel (tests and the developer overlay read it).
    std::string LastLine(int channel) const;

private:
    TypedDebugStrings() = default;
    struct State;
    State* m_State = nullptr;
};
