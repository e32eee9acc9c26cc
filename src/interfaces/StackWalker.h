#pragma once
// The stack walker that the crash report uses to list the call stack.
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class StackWalker {
public:
    enum CallstackEntryType { firstEntry, nextEntry, lastEntry };
    struct CallstackEntry {
        DWORD64 offset = 0;           // the frame's address
        DWORD64 offsetFromSymbol = 0; // from the start of the function, when it is known
        DWORD64 baseOfImage = 0;      // where the module is loaded
        char name[1024] = {};         // the function, demangled; empty when unknown
        char moduleName[1024] = {};
        char lineFileName[1024] = {};
        DWORD lineNumber = 0;
    };

    StackWalker(int options = 63, const char* symbolPath = nullptr, DWORD processId = CurrentProcessId(),
                HANDLE process = nullptr);
    StackWalker(DWORD processId, HANDLE process);
    StackWalker(const StackWalker&) = default;
    StackWalker& operator=(const StackWalker&) = default;
    virtual ~StackWalker();

    // Walks the calling thread's stack (thread, context and callback are accepted for the
    // caller's sake) and reports each frame below this call to OnCallstackEntry, then a
    // lastEntry; returns the number of frames.
    int ShowCallstack(HANDLE thread = nullptr, const void* context = nullptr, void* readMemory = nullptr,
                      void* userData = nullptr);

    static DWORD CurrentProcessId();

protected:
    virtual void OnSymInit(const char* searchPath, DWORD options, const char* userName);
    virtual void OnLoadModule(const char* image, const char* module, DWORD64 base, DWORD size, DWORD result,
                              const char* symType, const char* pdbName, ULONGLONG fileVersion);
    virtual void OnCallstackEntry(CallstackEntryType type, CallstackEntry& entry);
    virtual void OnDbgHelpErr(const char* function, DWORD error, DWORD64 address);
    virtual void OnOutput(const char* text);

    DWORD m_Words[6] = {};
};

class KZStackWalker : public StackWalker {
public:
    explicit KZStackWalker(HANDLE output = nullptr) : StackWalker(), m_Output(output) {}
    KZStackWalker(DWORD processId, HANDLE process) : StackWalker(processId, process), m_Output(nullptr) {}

    int GetCallstackDepth() const { return static_cast<int>(m_Entries.size()); }
    // One line per frame: "module!function+0xoffset", or "module+0xoffset" (from the module's
    // base) when the function is unknown, then " (file:line)" when known; "" out of range.
    std::string GetCallstackString(int index) const;

protected:
    void OnCallstackEntry(CallstackEntryType type, CallstackEntry& entry) override;
    void OnOutput(const char* text) override;

private:
    std::vector<CallstackEntry> m_Entries;
    HANDLE m_Output;
};
