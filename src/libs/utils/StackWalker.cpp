/*
 * Captures the calling thread's stack, describes each address through the dynamic loader and hands
 * the entries to overridable callbacks. ShowCallstack drives it: OnSymInit comes first, then
 * OnCallstackEntry for each frame from the innermost outwards, then a closing call of type
 * lastEntry. The base class formats entries and prints them through OnOutput, while KZStackWalker
 * stores them and formats one when asked by index.
 */
#include "interfaces/StackWalker.h"

#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include "platform/Strings.h"
#include "platform/System.h"

namespace {

// backtrace fills from the innermost frame, so a deeper stack loses its outermost callers.
constexpr int MaxFrames = 128;

std::string BaseName(const char* path) {
    std::string text = path ? path : "";
    std::size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// Names that are not mangled C++ names, such as "main", make the call fail and are returned
// unchanged. The result is allocated with malloc, hence free, which accepts null after a failure.
std::string Demangle(const char* symbol) {
    int status = 0;
    char* plain = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
    std::string out = (status == 0 && plain) ? plain : symbol;
    std::free(plain);
    return out;
}

// Fills an entry from what the dynamic loader knows about an address.
void Describe(void* address, StackWalker::CallstackEntry& entry) {
    // Set before the lookup, so that an address in no known module can still be printed as a bare
    // number.
    entry.offset = reinterpret_cast<std::uintptr_t>(address);
    Dl_info info{};
    if (!dladdr(address, &info))
        return;
    entry.baseOfImage = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    CopyToBuffer(entry.moduleName, sizeof entry.moduleName, BaseName(info.dli_fname));
    // The loader may know the module but no symbol for the address, as with functions that are not
    // exported. The name is then left alone and FormatEntry falls back to the module.
    if (info.dli_sname && info.dli_saddr) {
        CopyToBuffer(entry.name, sizeof entry.name, Demangle(info.dli_sname));
        entry.offsetFromSymbol = entry.offset - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
    }
}

// Uses the best information the entry has: "mod!Func()+0x1a" with a symbol, "mod+0x1200" with a
// module only, else the bare address. The module offset is counted from the image base, so it
// stays the same wherever the module was loaded.
std::string FormatEntry(const StackWalker::CallstackEntry& entry) {
    std::string line;
    if (entry.name[0])
        line = FormatString("%s!%s+0x%llx", entry.moduleName[0] ? entry.moduleName : "?", entry.name,
                            static_cast<unsigned long long>(entry.offsetFromSymbol));
    else if (entry.moduleName[0])
        line = FormatString("%s+0x%llx", entry.moduleName,
                            static_cast<unsigned long long>(entry.offset - entry.baseOfImage));
    else
        line = FormatString("0x%llx", static_cast<unsigned long long>(entry.offset));
    if (entry.lineFileName[0])
        line += FormatString(" (%s:%u)", entry.lineFileName, static_cast<unsigned>(entry.lineNumber));
    return line;
}

} // namespace

// The unnamed path and process handle are ignored. The options are kept only to be passed on to
// OnSymInit.
StackWalker::StackWalker(int options, const char*, DWORD processId, HANDLE) {
    m_Words[0] = static_cast<DWORD>(options);
    m_Words[1] = processId;
}

StackWalker::StackWalker(DWORD processId, HANDLE process) : StackWalker(63, nullptr, processId, process) {}

StackWalker::~StackWalker() = default;

DWORD StackWalker::CurrentProcessId() { return GetCurrentProcessId(); }

// The parameters are ignored: it is the current thread's own stack that is walked, whatever handle
// is given. Returns the number of frames reported, without the closing call.
int StackWalker::ShowCallstack(HANDLE, const void*, void*, void*) {
    void* frames[MaxFrames];
    int count = backtrace(frames, MaxFrames);
    OnSymInit("", m_Words[0], "");
    int reported = 0;
    for (int i = 1; i < count; ++i) { // frame 0 is this call
        CallstackEntry entry;
        Describe(frames[i], entry);
        OnCallstackEntry(reported == 0 ? firstEntry : nextEntry, entry);
        ++reported;
    }
    // Sent even if no frame was reported, so a handler can rely on it as the end mark. The entry
    // describes no frame, so handlers must check the type before using it.
    CallstackEntry last;
    OnCallstackEntry(lastEntry, last);
    return reported;
}

void StackWalker::OnSymInit(const char*, DWORD, const char*) {}

void StackWalker::OnLoadModule(const char*, const char*, DWORD64, DWORD, DWORD, const char*, const char*, ULONGLONG) {}

void StackWalker::OnCallstackEntry(CallstackEntryType type, CallstackEntry& entry) {
    if (type != lastEntry)
        OnOutput((FormatEntry(entry) + "\n").c_str());
}

void StackWalker::OnDbgHelpErr(const char* function, DWORD error, DWORD64 address) {
    OnOutput(FormatString("StackWalker: %s failed (%u) at 0x%llx\n", function ? function : "?",
                          static_cast<unsigned>(error), static_cast<unsigned long long>(address))
                 .c_str());
}

void StackWalker::OnOutput(const char* text) { OutputDebugString(text); }

// Index 0 is the innermost stored frame; an index out of range gives an empty string.
std::string KZStackWalker::GetCallstackString(int index) const {
    if (index < 0 || index >= GetCallstackDepth())
        return {};
    return FormatEntry(m_Entries[static_cast<std::size_t>(index)]);
}

void KZStackWalker::OnCallstackEntry(CallstackEntryType type, CallstackEntry& entry) {
    if (type != lastEntry)
        m_Entries.push_back(entry);
}

// The crash report writes the collected lines itself; the walker's own chatter is dropped.
void KZStackWalker::OnOutput(const char*) {}
