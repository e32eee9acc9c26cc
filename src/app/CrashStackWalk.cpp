// The crash report's view of the machine at a fault: memory read without faulting, the module
// at an address, the processor's registers and the call stack. Runs in the signal handler.
#include <cerrno>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

#include "app/CrashReportParts.h"

namespace crashreport {

namespace {
char gMapsChunk[4096];
char gMapsLine[4352];
} // namespace

// ---- memory and modules ------------------------------------------------------------------

void DrainProbe() {
    if (gReport.ProbeRead < 0)
        return;
    char sink[256];
    for (;;) {
        ssize_t n = read(gReport.ProbeRead, sink, sizeof sink);
        if (n > 0 || (n < 0 && errno == EINTR))
            continue;
        return;
    }
}

// Reads one byte without faulting: the kernel answers EFAULT for an unreadable address.
bool ProbeByte(std::uintptr_t address, unsigned char& value) {
    if (gReport.ProbeWrite < 0)
        return false;
    DrainProbe();
    if (write(gReport.ProbeWrite, reinterpret_cast<const void*>(address), 1) != 1)
        return false;
    return read(gReport.ProbeRead, &value, 1) == 1;
}

std::uintptr_t ParseHex(const char*& p) {
    std::uintptr_t value = 0;
    for (;; ++p) {
        char c = *p;
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<std::uintptr_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + static_cast<std::uintptr_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value = value * 16 + static_cast<std::uintptr_t>(c - 'A' + 10);
        else
            return value;
    }
}

// A line of /proc/self/maps: "start-end perms offset dev inode path". True when its range
// holds the address; named tells whether the mapping has a file (its name then in out).
bool MatchMapsLine(const char* line, std::uintptr_t address, char* out, std::size_t capacity, bool& named) {
    const char* p = line;
    std::uintptr_t start = ParseHex(p);
    if (*p != '-')
        return false;
    ++p;
    std::uintptr_t end = ParseHex(p);
    if (address < start || address >= end)
        return false;
    for (int field = 0; field < 4; ++field) {
        while (*p == ' ')
            ++p;
        while (*p && *p != ' ')
            ++p;
    }
    while (*p == ' ')
        ++p;
    named = *p != '\0';
    if (named) {
        const char* base = std::strrchr(p, '/');
        CopyText(out, capacity, base ? base + 1 : p);
    }
    return true;
}

// The file name of the module mapped at the address; false when none is.
bool FindModuleName(std::uintptr_t address, char* out, std::size_t capacity) {
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool named = false;
    bool found = false;
    std::size_t length = 0;
    while (!found) {
        ssize_t n = read(fd, gMapsChunk, sizeof gMapsChunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            gMapsLine[length] = '\0';
            found = length && MatchMapsLine(gMapsLine, address, out, capacity, named);
            break;
        }
        for (ssize_t i = 0; i < n && !found; ++i) {
            char c = gMapsChunk[i];
            if (c == '\n') {
                gMapsLine[length] = '\0';
                found = MatchMapsLine(gMapsLine, address, out, capacity, named);
                length = 0;
            } else if (length + 1 < sizeof gMapsLine) {
                gMapsLine[length++] = c;
            }
        }
    }
    close(fd);
    return found && named;
}

// One frame as the C library's stack walker describes it, read back through the probe pipe.
void FrameText(void* frame, char* out, std::size_t capacity) {
    std::size_t length = 0;
    if (gReport.ProbeWrite >= 0) {
        DrainProbe();
        backtrace_symbols_fd(&frame, 1, gReport.ProbeWrite);
        while (length + 1 < capacity) {
            ssize_t n = read(gReport.ProbeRead, out + length, capacity - 1 - length);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            length += static_cast<std::size_t>(n);
        }
        DrainProbe();
    }
    while (length && (out[length - 1] == '\n' || out[length - 1] == '\r'))
        --length;
    for (std::size_t i = 0; i < length; ++i)
        if (out[i] == '\n' || out[i] == '\r')
            out[i] = ' ';
    out[length] = '\0';
    if (length == 0)
        FormatText(out, capacity, "[0x%llx]", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(frame)));
}

// ---- processor state ---------------------------------------------------------------------

#if defined(__x86_64__)
extern const int ProcessorType = 8664;
extern const char* const CodeBytesLabel = "Bytes at CS:RIP:";

CMachineState ReadMachineState(const void* context) {
    CMachineState state;
    if (!context)
        return state;
    const auto* uc = static_cast<const ucontext_t*>(context);
    state.Known = true;
    state.Ip = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
    state.Sp = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    state.Cs = static_cast<unsigned>(uc->uc_mcontext.gregs[REG_CSGSFS] & 0xFFFF);
    return state;
}

// -1 unknown, 0 read (or instruction fetch), 1 write; from the page-fault error code.
int FaultAccess(const void* context) {
    if (!context)
        return -1;
    const auto* uc = static_cast<const ucontext_t*>(context);
    if (uc->uc_mcontext.gregs[REG_TRAPNO] != 14)
        return -1;
    return (uc->uc_mcontext.gregs[REG_ERR] & 2) ? 1 : 0;
}

void WriteRegisters(const void* context) {
    if (!context) {
        OutLine("registers not available");
        return;
    }
    const greg_t* r = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
    auto g = [r](int index) { return static_cast<unsigned long long>(r[index]); };
    unsigned long long segments = g(REG_CSGSFS);
    unsigned cs = segments & 0xFFFF;
    unsigned gs = (segments >> 16) & 0xFFFF;
    unsigned fs = (segments >> 32) & 0xFFFF;
    unsigned short ss = 0, ds = 0, es = 0;
    // The data segments are the same for every user-mode context of the process.
    __asm__("mov %%ss, %0" : "=r"(ss));
    __asm__("mov %%ds, %0" : "=r"(ds));
    __asm__("mov %%es, %0" : "=r"(es));
    OutLine("RAX=%016llx CS=%04x RIP=%016llx EFLGS=%08llx", g(REG_RAX), cs, g(REG_RIP), g(REG_EFL));
    OutLine("RBX=%016llx SS=%04x RSP=%016llx RBP=%016llx", g(REG_RBX), ss, g(REG_RSP), g(REG_RBP));
    OutLine("RCX=%016llx DS=%04x RSI=%016llx FS=%04x", g(REG_RCX), ds, g(REG_RSI), fs);
    OutLine("RDX=%016llx ES=%04x RDI=%016llx GS=%04x", g(REG_RDX), es, g(REG_RDI), gs);
    OutLine("R8=%016llx R9=%016llx R10=%016llx R11=%016llx", g(REG_R8), g(REG_R9), g(REG_R10), g(REG_R11));
    OutLine("R12=%016llx R13=%016llx R14=%016llx R15=%016llx", g(REG_R12), g(REG_R13), g(REG_R14), g(REG_R15));
}

#elif defined(__aarch64__)
extern const int ProcessorType = 0;
extern const char* const CodeBytesLabel = "Bytes at PC:";

CMachineState ReadMachineState(const void* context) {
    CMachineState state;
    if (!context)
        return state;
    const auto* uc = static_cast<const ucontext_t*>(context);
    state.Known = true;
    state.Ip = static_cast<std::uintptr_t>(uc->uc_mcontext.pc);
    state.Sp = static_cast<std::uintptr_t>(uc->uc_mcontext.sp);
    return state;
}

// -1 unknown, 0 read (or instruction fetch), 1 write; from the fault's syndrome record.
int FaultAccess(const void* context) {
    if (!context)
        return -1;
    constexpr std::uint32_t EsrMagic = 0x45535201;
    const auto* uc = static_cast<const ucontext_t*>(context);
    const unsigned char* area = uc->uc_mcontext.__reserved;
    std::size_t offset = 0;
    while (offset + 16 <= sizeof uc->uc_mcontext.__reserved) {
        std::uint32_t magic = 0, size = 0;
        std::memcpy(&magic, area + offset, 4);
        std::memcpy(&size, area + offset + 4, 4);
        if (magic == 0 || size < 8)
            return -1;
        if (magic == EsrMagic) {
            std::uint64_t esr = 0;
            std::memcpy(&esr, area + offset + 8, 8);
            unsigned ec = static_cast<unsigned>(esr >> 26) & 0x3F;
            if (ec == 0x24 || ec == 0x25) // data abort: bit 6 tells a write
                return (esr & (1u << 6)) ? 1 : 0;
            return 0;
        }
        offset += size;
    }
    return -1;
}

void WriteRegisters(const void* context) {
    if (!context) {
        OutLine("registers not available");
        return;
    }
    const auto& m = static_cast<const ucontext_t*>(context)->uc_mcontext;
    auto x = [&m](int index) { return static_cast<unsigned long long>(m.regs[index]); };
    for (int i = 0; i < 28; i += 4)
        OutLine("X%d=%016llx X%d=%016llx X%d=%016llx X%d=%016llx", i, x(i), i + 1, x(i + 1), i + 2, x(i + 2), i + 3,
                x(i + 3));
    OutLine("X28=%016llx X29=%016llx X30=%016llx", x(28), x(29), x(30));
    OutLine("SP=%016llx PC=%016llx PSTATE=%016llx", static_cast<unsigned long long>(m.sp),
            static_cast<unsigned long long>(m.pc), static_cast<unsigned long long>(m.pstate));
}

#else
extern const int ProcessorType = 0;
extern const char* const CodeBytesLabel = "Bytes at CS:EIP:";

CMachineState ReadMachineState(const void*) { return {}; }
int FaultAccess(const void*) { return -1; }
void WriteRegisters(const void*) { OutLine("registers not available"); }
#endif

// A fault this close to the stack pointer hit the stack's guard page.
bool IsStackOverflow(std::uintptr_t address, std::uintptr_t sp) {
    constexpr std::uintptr_t Reach = 64 * 1024;
    return sp && address + Reach >= sp && address < sp + Reach;
}

// ---- the stack ---------------------------------------------------------------------------

struct CStackWalk {
    void** Frames;
    int Capacity;
    int Count;
    void* StopAfter; // the signal's frame, when the faulting code cannot be read
    void* Fault;
};

_Unwind_Reason_Code WalkFrame(struct _Unwind_Context* context, void* argument) {
    auto* walk = static_cast<CStackWalk*>(argument);
    if (walk->Count >= walk->Capacity)
        return _URC_END_OF_STACK;
    int beforeInstruction = 0;
    void* ip = reinterpret_cast<void*>(_Unwind_GetIPInfo(context, &beforeInstruction));
    if (!ip)
        return _URC_END_OF_STACK;
    walk->Frames[walk->Count++] = ip;
    if (walk->StopAfter && ip == walk->StopAfter) {
        // The unwinder would read the code at the faulting address to look for a frame there,
        // and fault again: that address is the last frame there is.
        if (walk->Count < walk->Capacity)
            walk->Frames[walk->Count++] = walk->Fault;
        return _URC_END_OF_STACK;
    }
    return _URC_NO_REASON;
}

// The calling thread's stack, innermost first, walked by the unwinder that backtrace uses; the
// walk stops at a fault in unreadable code instead of faulting again there.
int TakeStack(const EXCEPTION_POINTERS* info) {
    CStackWalk walk{gFrames, MaxFrames, 0, nullptr, nullptr};
    CMachineState machine = ReadMachineState(info ? info->ContextRecord : nullptr);
    unsigned char byte = 0;
    if (machine.Known && gTrampoline && !ProbeByte(machine.Ip, byte)) {
        walk.StopAfter = gTrampoline;
        walk.Fault = reinterpret_cast<void*>(machine.Ip);
    }
    _Unwind_Backtrace(WalkFrame, &walk);
    return walk.Count;
}

void DumpStackToStderr(const EXCEPTION_POINTERS* info) {
    static const char title[] = "Exception report: call stack\n";
    WriteAll(STDERR_FILENO, title, sizeof title - 1);
    backtrace_symbols_fd(gFrames, TakeStack(info), STDERR_FILENO);
}

} // namespace crashreport
