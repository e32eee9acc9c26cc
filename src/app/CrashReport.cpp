#include "app/CrashReport.h"
#include "app/CrashReportParts.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "interfaces/DebugStrings.h"
#include "interfaces/Profile.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/Strings.h"
#include "platform/System.h"

// Everything below the setup runs after a fault, possibly in a signal handler on the alternate
// stack: fixed static buffers, raw system calls and our own formatter only.
namespace crashreport {

constexpr int CodeBytes = 16;
// Every signal that ends the process unless it is handled: the faults, the resource limits, and
// those sent from outside to end it, other than the close requests (SIGTERM, SIGINT) and SIGPIPE,
// which the program ignores. Each leaves its report, then ends the process as it would have.
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS,  SIGILL,  SIGFPE,  SIGABRT, SIGTRAP,   SIGSYS,
                                SIGXCPU, SIGXFSZ, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,
                                SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
                                SIGSTKFLT,
#endif
#ifdef SIGPWR
                                SIGPWR,
#endif
};

CPreparedReport gReport = {{}, {}, {}, {}, {}, {}, {}, 1, 0, 0, 0, false, -1, -1};
std::atomic<bool> gPrepared{false};
std::atomic<int> gReportState{0}; // 0 none yet, 1 being written, 2 written
std::atomic<bool> gOrderlyExit{false}; // the program ends in order: an exit() then is its own
std::atomic<bool> gInstalled{false};   // the handler is installed: an exit() before the end is reported
volatile sig_atomic_t gInSignal = 0;
void* volatile gTrampoline = nullptr;

alignas(16) char gAltStack[256 * 1024];
void* gFrames[MaxFrames];
char gPiece[PieceLimit + 1];
char gOut[8192];
std::size_t gOutUsed = 0;
int gOutFd = -1;
char gFrameText[4096];
char gModuleName[256];
char gTimeText[64];

// ---- text --------------------------------------------------------------------------------

struct CTextSink {
    char* Out;
    std::size_t Capacity; // with the terminating null
    std::size_t Length;
    void Put(char c) {
        if (Length + 1 < Capacity)
            Out[Length++] = c;
    }
    void Put(const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i)
            Put(text[i]);
    }
    void Pad(char c, int count) {
        for (int i = 0; i < count; ++i)
            Put(c);
    }
};

int Digits(unsigned long long value, unsigned base, bool upper, char* out) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = set[value % base];
        value /= base;
    } while (value);
    for (int i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

// printf's conversions d, i, u, x, X, s, c, p and %% with the flags '0' and '-', a width and
// the sizes h, l, ll and z; enough for the report, and safe in a signal handler.
std::size_t FormatTextV(char* out, std::size_t capacity, const char* format, va_list args) {
    if (!out || capacity == 0)
        return 0;
    CTextSink sink{out, capacity, 0};
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            sink.Put(*p);
            continue;
        }
        ++p;
        bool zero = false;
        bool left = false;
        for (;; ++p) {
            if (*p == '0')
                zero = true;
            else if (*p == '-')
                left = true;
            else
                break;
        }
        int width = 0;
        while (*p >= '0' && *p <= '9')
            width = width * 10 + (*p++ - '0');
        int longs = 0;
        bool sized = false;
        for (;; ++p) {
            if (*p == 'l')
                ++longs;
            else if (*p == 'z')
                sized = true;
            else if (*p != 'h')
                break;
        }
        char digits[24];
        int count = 0;
        bool negative = false;
        const char* text = nullptr;
        std::size_t textLength = 0;
        switch (*p) {
        case 'd':
        case 'i': {
            long long value = longs >= 2 ? va_arg(args, long long)
                              : longs == 1 ? va_arg(args, long)
                              : sized      ? va_arg(args, ssize_t)
                                           : va_arg(args, int);
            negative = value < 0;
            unsigned long long magnitude =
                negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
            count = Digits(magnitude, 10, false, digits);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned long long value = longs >= 2 ? va_arg(args, unsigned long long)
                                       : longs == 1 ? va_arg(args, unsigned long)
                                       : sized      ? va_arg(args, std::size_t)
                                                    : va_arg(args, unsigned);
            count = Digits(value, *p == 'u' ? 10 : 16, *p == 'X', digits);
            break;
        }
        case 'p': {
            auto value = reinterpret_cast<std::uintptr_t>(va_arg(args, void*));
            sink.Put("0x", 2);
            count = Digits(value, 16, false, digits);
            break;
        }
        case 's':
            text = va_arg(args, const char*);
            if (!text)
                text = "(null)";
            textLength = std::strlen(text);
            break;
        case 'c':
            digits[0] = static_cast<char>(va_arg(args, int));
            text = digits;
            textLength = 1;
            break;
        case '%':
            sink.Put('%');
            continue;
        case '\0':
            --p; // a lone '%' at the end
            continue;
        default:
            sink.Put('%');
            sink.Put(*p);
            continue;
        }
        if (text) {
            int pad = width - static_cast<int>(textLength);
            if (!left)
                sink.Pad(' ', pad);
            sink.Put(text, textLength);
            if (left)
                sink.Pad(' ', pad);
            continue;
        }
        int pad = width - count - (negative ? 1 : 0);
        if (left) {
            if (negative)
                sink.Put('-');
            sink.Put(digits, static_cast<std::size_t>(count));
            sink.Pad(' ', pad);
        } else if (zero) {
            if (negative)
                sink.Put('-');
            sink.Pad('0', pad);
            sink.Put(digits, static_cast<std::size_t>(count));
        } else {
            sink.Pad(' ', pad);
            if (negative)
                sink.Put('-');
            sink.Put(digits, static_cast<std::size_t>(count));
        }
    }
    out[sink.Length] = '\0';
    return sink.Length;
}

std::size_t FormatText(char* out, std::size_t capacity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::size_t length = FormatTextV(out, capacity, format, args);
    va_end(args);
    return length;
}

void CopyText(char* out, std::size_t capacity, const char* text) { FormatText(out, capacity, "%s", text); }

const char* OrUnknown(const char* text) { return text && *text ? text : "Unknown"; }

// ---- output ------------------------------------------------------------------------------

void WriteAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

void OutFlush() {
    if (gOutFd >= 0 && gOutUsed)
        WriteAll(gOutFd, gOut, gOutUsed);
    gOutUsed = 0;
}

void OutWrite(const char* data, std::size_t length) {
    while (length > 0) {
        if (gOutUsed == sizeof gOut)
            OutFlush();
        std::size_t room = sizeof gOut - gOutUsed;
        std::size_t part = length < room ? length : room;
        std::memcpy(gOut + gOutUsed, data, part);
        gOutUsed += part;
        data += part;
        length -= part;
    }
}

void OutText(const char* text) { OutWrite(text, std::strlen(text)); }

// One piece of the report: at most PieceLimit characters, then CRLF.
void OutLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::size_t length = FormatTextV(gPiece, sizeof gPiece, format, args);
    va_end(args);
    OutWrite(gPiece, length);
    OutWrite("\r\n", 2);
}

void DebugMessage(const char* text) {
    if (gInSignal)
        WriteAll(STDERR_FILENO, text, std::strlen(text));
    else
        OutputDebugString(text);
}

// ---- time --------------------------------------------------------------------------------

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long long days, int& year, unsigned& month, unsigned& day) {
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(days - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = static_cast<long long>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

// Now as "month/day/year hour:minute:second", seconds in steps of two; "" when unknown.
void FormatNow(char* out, std::size_t capacity) {
    out[0] = '\0';
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (gInSignal) {
        // localtime takes a lock: use the offset from UTC found when the report was prepared.
        struct timespec now {};
        if (clock_gettime(CLOCK_REALTIME, &now) != 0)
            return;
        long long local = static_cast<long long>(now.tv_sec) + gReport.UtcOffset;
        long long days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
        long long rest = local - days * 86400;
        CivilFromDays(days, year, month, day);
        hour = static_cast<unsigned>(rest / 3600);
        minute = static_cast<unsigned>(rest / 60 % 60);
        second = static_cast<unsigned>(rest % 60);
    } else {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        if (!localtime_r(&now, &tm))
            return;
        year = tm.tm_year + 1900;
        month = static_cast<unsigned>(tm.tm_mon + 1);
        day = static_cast<unsigned>(tm.tm_mday);
        hour = static_cast<unsigned>(tm.tm_hour);
        minute = static_cast<unsigned>(tm.tm_min);
        second = static_cast<unsigned>(tm.tm_sec);
    }
    FormatText(out, capacity, "%u/%u/%d %02u:%02u:%02u", month, day, year, hour, minute, second & ~1u);
}

// ---- the report --------------------------------------------------------------------------

int OpenReport(const char* path) {
    if (!path[0])
        return -1;
    for (;;) {
        int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_DSYNC, 0644);
        if (fd < 0 && errno == EINTR)
            continue;
        return fd;
    }
}

// endedBy names what ended the process when it was no fault (a signal sent to it, an exit, the
// sanitizers); the first line then says so, and where the program stood, instead of an
// exception it did not cause.
void WriteReport(EXCEPTION_POINTERS* info, const char* contextText, const char* endedBy) {
    EXCEPTION_RECORD* record = info ? info->ExceptionRecord : nullptr;
    const void* context = info ? info->ContextRecord : nullptr;
    DWORD code = record ? record->ExceptionCode : 0;
    CMachineState machine = ReadMachineState(context);
    std::uintptr_t faultAddress = record ? reinterpret_cast<std::uintptr_t>(record->ExceptionAddress) : 0;
    std::uintptr_t ip = machine.Known ? machine.Ip : faultAddress;
    if (!faultAddress)
        faultAddress = ip;

    if (gReport.DebugToStderr)
        DumpStackToStderr(info);

    int fd = OpenReport(gReport.ReportPath);
    if (fd < 0)
        fd = OpenReport(gReport.FallbackPath);
    if (fd < 0) {
        DebugMessage("Error creating exception report\n");
        return;
    }
    gOutFd = fd;
    gOutUsed = 0;
    OutWrite("\r\n\r\n\r\n\r\n", 8);

    if (!FindModuleName(faultAddress, gModuleName, sizeof gModuleName))
        CopyText(gModuleName, sizeof gModuleName, "Unknown");
    if (endedBy && *endedBy)
        OutLine("%s was ended by %s, in module %s at %04x:%08llx.", gReport.ProgramName, endedBy, gModuleName, machine.Cs,
                static_cast<unsigned long long>(faultAddress));
    else
        OutLine("%s caused %s in module %s at %04x:%08llx.", gReport.ProgramName, ExceptionCodeName(code), gModuleName,
                machine.Cs, static_cast<unsigned long long>(ip));
    OutLine("Exception handler called in %s.", contextText ? contextText : "");
    FormatNow(gTimeText, sizeof gTimeText);
    OutLine("Error occurred at %s, in version %s.", gTimeText, gReport.Version);
    OutLine("%s, run by %s.", OrUnknown(gReport.ProgramPath), OrUnknown(gReport.UserName));
    OutLine("Computer name %s.", OrUnknown(gReport.ComputerName));
    OutLine("%ld processor(s), type %d.", gReport.Processors, gReport.ProcessorType);
    OutLine("%llu MBytes physical memory.", gReport.MemoryMBytes);
    if (record && code == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2)
        OutLine("%s location %08llx caused an access violation.",
                record->ExceptionInformation[0] ? "Write to" : "Read from",
                static_cast<unsigned long long>(record->ExceptionInformation[1]));
    OutLine("%s", "");
    OutLine("Registers:");
    WriteRegisters(context);
    OutLine("%s", CodeBytesLabel);

    for (int i = 0; i < CodeBytes; ++i) {
        unsigned char byte = 0;
        char text[4];
        if (ProbeByte(ip + static_cast<std::uintptr_t>(i), byte))
            FormatText(text, sizeof text, "%02x ", static_cast<unsigned>(byte));
        else
            CopyText(text, sizeof text, "?? ");
        OutText(text);
    }
    OutText("\r\nCallstack:\r\n");
    OutFlush();
    WriteCallstack(fd, info);
    close(fd);
    gOutFd = -1;
}

LONG WriteReportOnce(EXCEPTION_POINTERS* info, const char* contextText, const char* endedBy);

// A second fault while another thread writes the report waits for it a little, so that the
// process does not end half-way through it.
void WaitForReport() {
    for (int i = 0; i < 500 && gReportState.load() == 1; ++i) {
        struct timespec pause {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

struct CSignalName {
    int Signal;
    const char* Name;
    const char* Meaning; // what the signal says, for one that ends the process without a fault
};

const CSignalName SignalNames[] = {
    {SIGSEGV, "SIGSEGV", "segmentation fault"},
    {SIGBUS, "SIGBUS", "bus error"},
    {SIGILL, "SIGILL", "illegal instruction"},
    {SIGFPE, "SIGFPE", "arithmetic fault"},
    {SIGABRT, "SIGABRT", "abort"},
    {SIGTRAP, "SIGTRAP", "trap"},
    {SIGSYS, "SIGSYS", "bad system call"},
    {SIGXCPU, "SIGXCPU", "processor time limit"},
    {SIGXFSZ, "SIGXFSZ", "file size limit"},
    {SIGHUP, "SIGHUP", "hang-up"},
    {SIGQUIT, "SIGQUIT", "quit"},
    {SIGUSR1, "SIGUSR1", "user signal 1"},
    {SIGUSR2, "SIGUSR2", "user signal 2"},
    {SIGALRM, "SIGALRM", "alarm clock"},
    {SIGVTALRM, "SIGVTALRM", "virtual alarm clock"},
    {SIGPROF, "SIGPROF", "profiling timer"},
    {SIGIO, "SIGIO", "input or output possible"},
#ifdef SIGSTKFLT
    {SIGSTKFLT, "SIGSTKFLT", "stack fault"},
#endif
#ifdef SIGPWR
    {SIGPWR, "SIGPWR", "power failure"},
#endif
};

const CSignalName* FindSignal(int signal) {
    for (const CSignalName& entry : SignalNames)
        if (entry.Signal == signal)
            return &entry;
    return nullptr;
}

const char* SignalName(int signal) {
    const CSignalName* entry = FindSignal(signal);
    return entry ? entry->Name : "?";
}

// Sent by a process (kill, sigqueue, tgkill or raise), whose id the signal carries; a fault, a
// timer or the terminal's keys come from the kernel with codes of their own.
bool SentByAProcess(const siginfo_t* info) {
    return info && (info->si_code == SI_USER || info->si_code == SI_QUEUE || info->si_code == SI_TKILL);
}

// Sent by another process: whatever the signal says (a kill -SEGV), the program did nothing wrong.
bool SentByAnotherProcess(const siginfo_t* info) {
    return SentByAProcess(info) && info->si_pid != getpid();
}

// What ended the process for a signal that is no fault: "the signal SIGHUP (hang-up) sent by
// process 12", or "... raised by the program itself".
void SignalEnd(char* out, std::size_t capacity, int signal, const siginfo_t* info) {
    const CSignalName* entry = FindSignal(signal);
    const char* name = entry ? entry->Name : "?";
    const char* meaning = entry ? entry->Meaning : "unknown";
    if (SentByAProcess(info) && info->si_pid == getpid())
        FormatText(out, capacity, "the signal %s (%s) raised by the program itself", name, meaning);
    else if (SentByAProcess(info))
        FormatText(out, capacity, "the signal %s (%s) sent by process %d", name, meaning, static_cast<int>(info->si_pid));
    else
        FormatText(out, capacity, "the signal %s (%s)", name, meaning);
}

// "main thread, <what>" or "thread <id>, <what>" for the calling thread.
void ThreadContext(char* out, std::size_t capacity, const char* what) {
    long thread = syscall(SYS_gettid);
    if (thread == static_cast<long>(getpid()))
        FormatText(out, capacity, "main thread, %s", what);
    else
        FormatText(out, capacity, "thread %ld, %s", thread, what);
}

DWORD SignalCode(int signal, const siginfo_t* info) {
    int code = info ? info->si_code : 0;
    switch (signal) {
    case SIGSEGV:
        return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        return code == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? EXCEPTION_PRIV_INSTRUCTION : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        default: return EXCEPTION_FLT_INVALID_OPERATION;
        }
    case SIGTRAP:
        return EXCEPTION_BREAKPOINT;
    case SIGQUIT: // Ctrl+\ at the terminal, a break
        return DBG_CONTROL_BREAK;
    default:
        return EXCEPTION_FATAL_APP_EXIT;
    }
}

void CrashSignalHandler(int signal, siginfo_t* info, void* context) {
    gInSignal = 1;
    gTrampoline = __builtin_return_address(0);
    EXCEPTION_RECORD record;
    // A fault's signal sent from outside (kill -SEGV) is no fault: it is reported as the signal
    // and its sender, as any other signal sent to end the process.
    record.ExceptionCode = SentByAnotherProcess(info) ? EXCEPTION_FATAL_APP_EXIT : SignalCode(signal, info);
    CMachineState machine = ReadMachineState(context);
    void* address = machine.Known ? reinterpret_cast<void*>(machine.Ip) : nullptr;
    if (!address && info && (signal == SIGILL || signal == SIGFPE))
        address = info->si_addr; // for these the faulting instruction
    record.ExceptionAddress = address;
    // A real memory fault (not a signal sent by a process) says where and how memory was touched.
    if (signal == SIGSEGV && info && info->si_code > 0) {
        auto touched = reinterpret_cast<std::uintptr_t>(info->si_addr);
        int access = FaultAccess(context);
        if (access >= 0) {
            record.NumberParameters = 2;
            record.ExceptionInformation[0] = static_cast<ULONG_PTR>(access);
            record.ExceptionInformation[1] = touched;
        }
        if (machine.Known && IsStackOverflow(touched, machine.Sp))
            record.ExceptionCode = EXCEPTION_STACK_OVERFLOW;
    }
    EXCEPTION_POINTERS pointers{&record, context};

    char what[32];
    FormatText(what, sizeof what, "signal %s", SignalName(signal));
    char contextText[96];
    ThreadContext(contextText, sizeof contextText, what);
    // A signal with a name in the report's table names itself; any other ended the process
    // without a fault of the program's, and the first line says which signal it was.
    char endedBy[128] = "";
    if (record.ExceptionCode == EXCEPTION_FATAL_APP_EXIT)
        SignalEnd(endedBy, sizeof endedBy, signal, info);
    WriteReportOnce(&pointers, contextText, endedBy);

    // Die of the same signal: the default action, delivered as soon as the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

// The report of an end that is no fault (a caught exception, an exit, the sanitizers' end): the
// registers and the call stack are taken here, the stack starting at the caller given.
__attribute__((noinline)) LONG ReportHere(DWORD code, const char* contextText, void* caller, const char* endedBy) {
    ucontext_t context;
    std::memset(&context, 0, sizeof context);
    bool haveContext = getcontext(&context) == 0;
#if defined(__x86_64__)
    // getcontext keeps no segment registers; the code segment is the same for the whole process.
    unsigned short cs = 0;
    __asm__("mov %%cs, %0" : "=r"(cs));
    context.uc_mcontext.gregs[REG_CSGSFS] = cs;
#endif
    EXCEPTION_RECORD record;
    record.ExceptionCode = code;
    record.ExceptionAddress = caller;
    EXCEPTION_POINTERS pointers{&record, haveContext ? &context : nullptr};
    return WriteReportOnce(&pointers, contextText, endedBy);
}

// exit() before the program's own end: something ended the process (the X library does on an X
// error or when the X server is gone). The first line names the module that called exit, and the
// stack shows the rest. The process then ends at once with the status asked for: the exit
// handlers (the program's own clean-up, its window, the sound) would talk to what has just
// failed, and may wait for it for good.
[[noreturn]] void ReportExitAndEnd(int status, void* caller) {
    char contextText[96];
    ThreadContext(contextText, sizeof contextText, "exit before the program's orderly end");
    char endedBy[32];
    FormatText(endedBy, sizeof endedBy, "exit(%d)", status);
    ReportHere(EXCEPTION_FATAL_APP_EXIT, contextText, caller, endedBy);
    _exit(status);
}

// The C library's exit, which the program's own exit below hands an orderly end to.
using ExitFunction = void (*)(int);
std::atomic<ExitFunction> gLibraryExit{nullptr};

ExitFunction LibraryExit() {
    ExitFunction found = gLibraryExit.load();
    if (!found) {
        found = reinterpret_cast<ExitFunction>(dlsym(RTLD_NEXT, "exit"));
        gLibraryExit.store(found);
    }
    return found;
}

// The exit watch when the program's exit was passed by (a call inside the C library): it runs
// among the exit handlers, after those registered later than it.
__attribute__((noinline)) void ReportExit(int status, void*) {
    if (gOrderlyExit.load())
        return;
    ReportExitAndEnd(status, __builtin_return_address(0));
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers end the process after the error they found (their report is on stderr).
__attribute__((noinline)) void ReportSanitizerEnd() {
    char contextText[96];
    ThreadContext(contextText, sizeof contextText, "the sanitizers' end after the error they reported");
    ReportHere(EXCEPTION_FATAL_APP_EXIT, contextText, __builtin_return_address(0),
               "the sanitizers after the error they reported on standard error");
}
#endif

LONG WriteReportOnce(EXCEPTION_POINTERS* info, const char* contextText, const char* endedBy) {
    int expected = 0;
    if (!gReportState.compare_exchange_strong(expected, 1)) {
        if (expected == 1)
            WaitForReport();
        return EXCEPTION_CONTINUE_SEARCH;
    }
    int savedErrno = errno;
    if (!gPrepared.load() && !gInSignal)
        PrepareExceptionReport(DefaultCrashReportSetup());
    if (!gInSignal) {
        // What the program said and set so far goes to the disk before the report. (A fault
        // signal may have come while either was being written, so not from a signal handler.)
        TypedDebugStrings::GetInstance()->Flush();
        platform::FlushRegistry();
    }
    WriteReport(info, contextText, endedBy);
    gReportState.store(2);
    errno = savedErrno;
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace crashreport

using namespace crashreport;

// The program's exit, in front of the C library's (the program exports it, so that the libraries
// it loads call it too): with the crash report installed, an exit before the program's orderly
// end is reported before any exit handler runs, as they may hang or fault on what ended it.
extern "C" __attribute__((noinline)) void exit(int status) noexcept {
    if (gInstalled.load() && !gOrderlyExit.load())
        ReportExitAndEnd(status, __builtin_return_address(0));
    if (ExitFunction library = LibraryExit())
        library(status);
    _exit(status); // no C library exit to be found: the handlers cannot run
}

CCrashReportSetup DefaultCrashReportSetup() {
    CCrashReportSetup setup;
    char program[PathCapacity] = {};
    DWORD length = GetModuleFileName(nullptr, program, sizeof program);
    if (length > 0 && length < sizeof program)
        setup.ProgramPath = program;
    char folder[MAX_PATH] = {};
    GetUserDataPath(folder);
    setup.UserDataFolder = folder;
    char version[100] = {};
    ReadVersionString(version, sizeof version);
    setup.Version = version;
    char user[201] = {};
    DWORD size = sizeof user;
    if (GetUserName(user, &size))
        setup.UserName = user;
    char computer[256] = {};
    size = sizeof computer;
    if (GetComputerName(computer, &size))
        setup.ComputerName = computer;
    return setup;
}

namespace {

// "errorlog.txt" in the native folder of a Windows-style path; "" when it has none.
void ReportPathBeside(const std::string& windowsPath, bool isFolder, char* out, std::size_t capacity) {
    out[0] = '\0';
    if (windowsPath.empty())
        return;
    std::string native;
    if (!platform::ToNativePath(windowsPath.c_str(), native)) {
        // Too long for a Windows-style path: the program's own path, whose separators are all
        // the conversion it needs.
        if (windowsPath[0] != '\\')
            return;
        native = windowsPath;
        for (char& c : native)
            if (c == '\\')
                c = '/';
    }
    if (!isFolder) {
        std::size_t slash = native.find_last_of('/');
        if (slash == std::string::npos)
            return;
        native.resize(slash);
    }
    std::string path = native + "/" + ExceptionReportFileName;
    if (path.size() < capacity)
        CopyText(out, capacity, path.c_str());
}

} // namespace

void PrepareExceptionReport(const CCrashReportSetup& setup) {
    CPreparedReport& r = gReport;
    CopyToBuffer(r.ProgramPath, sizeof r.ProgramPath, setup.ProgramPath);
    std::string name = setup.ProgramPath;
    std::size_t separator = name.find_last_of("\\/");
    if (separator != std::string::npos)
        name.erase(0, separator + 1);
    if (std::size_t dot = name.find_last_of('.'); dot != std::string::npos)
        name.resize(dot);
    CopyToBuffer(r.ProgramName, sizeof r.ProgramName, name);
    ReportPathBeside(setup.ProgramPath, false, r.ReportPath, sizeof r.ReportPath);
    ReportPathBeside(setup.UserDataFolder, true, r.FallbackPath, sizeof r.FallbackPath);
    CopyToBuffer(r.Version, sizeof r.Version, setup.Version);
    CopyToBuffer(r.UserName, sizeof r.UserName, setup.UserName);
    CopyToBuffer(r.ComputerName, sizeof r.ComputerName, setup.ComputerName);

    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    r.Processors = processors > 0 ? processors : 1;
    r.ProcessorType = ProcessorType;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    unsigned long long bytes =
        pages > 0 && pageSize > 0 ? static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize) : 0;
    r.MemoryMBytes = (bytes + 1048575ull) / 1048576ull;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    r.UtcOffset = localtime_r(&now, &local) ? local.tm_gmtoff : 0;
    const char* debug = std::getenv("VERDANIX_DEBUG_OUTPUT");
    r.DebugToStderr = debug && *debug && std::strcmp(debug, "0") != 0;

    if (r.ProbeRead < 0) {
        int fds[2];
        if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
            r.ProbeRead = fds[0];
            r.ProbeWrite = fds[1];
        }
    }
    // The first walk may load and set up the unwinder (and allocate); do it now, not after a
    // fault.
    int count = TakeStack(nullptr);
    if (count > 0 && r.ProbeWrite >= 0) {
        backtrace_symbols_fd(gFrames, 1, r.ProbeWrite);
        DrainProbe();
    }
    gPrepared.store(true);
}

bool InstallCrashHandler() {
    if (!gPrepared.load())
        PrepareExceptionReport(DefaultCrashReportSetup());
    stack_t alternate{};
    alternate.ss_sp = gAltStack;
    alternate.ss_size = sizeof gAltStack;
    alternate.ss_flags = 0;
    bool ok = sigaltstack(&alternate, nullptr) == 0;
    struct sigaction action {};
    action.sa_sigaction = CrashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : FatalSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : FatalSignals) {
        // A signal the program was started to ignore (nohup) stays ignored.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        ok = sigaction(signal, &action, nullptr) == 0 && ok;
    }
    // Ends that come without a signal: the program's exit reports first; the exit handler
    // catches an exit that passes it by.
    LibraryExit();
    static const bool exitWatched = on_exit(ReportExit, nullptr) == 0;
    ok = ok && exitWatched;
    gInstalled.store(true);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(ReportSanitizerEnd);
#endif
    return ok;
}

void NoteOrderlyExit() { gOrderlyExit.store(true); }

LONG WriteExceptionReport(EXCEPTION_POINTERS* info, const char* contextText) {
    return WriteReportOnce(info, contextText, nullptr);
}

__attribute__((noinline)) LONG WriteCppExceptionReport(const char* contextText) {
    // The caller, where the stack starts.
    return ReportHere(EXCEPTION_CPP_EXCEPTION, contextText, __builtin_return_address(0), nullptr);
}

void WriteCallstack(int file, EXCEPTION_POINTERS* info) {
    if (file < 0)
        return;
    OutFlush();
    gOutFd = file;
    int count = TakeStack(info);
    // Start at the faulting frame; the frames above it are the report's own and the handler's.
    std::uintptr_t start = 0;
    if (info && info->ExceptionRecord)
        start = reinterpret_cast<std::uintptr_t>(info->ExceptionRecord->ExceptionAddress);
    CMachineState machine = ReadMachineState(info ? info->ContextRecord : nullptr);
    int first = -1;
    for (int i = 0; i < count && first < 0; ++i)
        if (start && reinterpret_cast<std::uintptr_t>(gFrames[i]) == start)
            first = i;
    for (int i = 0; i < count && first < 0; ++i)
        if (machine.Known && reinterpret_cast<std::uintptr_t>(gFrames[i]) == machine.Ip)
            first = i;
    if (first < 0)
        first = count > 1 ? 1 : 0; // not found: everything below this call
    for (int i = first; i < count; ++i) {
        FrameText(gFrames[i], gFrameText, sizeof gFrameText);
        OutText("  ");
        OutText(gFrameText);
        OutText("\r\n");
    }
    OutFlush();
}

const char* ExceptionCodeName(DWORD code) {
    struct CName {
        DWORD Code;
        const char* Name;
    };
    static const CName names[] = {
        {0x40010005u, "a Control-C"},
        {0x40010008u, "a Control-Break"},
        {0x80000002u, "a Datatype Misalignment"},
        {0x80000003u, "a Breakpoint"},
        {0xC0000005u, "an Access Violation"},
        {0xC0000006u, "an In Page Error"},
        {0xC0000017u, "a No Memory"},
        {0xC000001Du, "an Illegal Instruction"},
        {0xC0000025u, "a Noncontinuable Exception"},
        {0xC0000026u, "an Invalid Disposition"},
        {0xC000008Cu, "a Array Bounds Exceeded"},
        {0xC000008Du, "a Float Denormal Operand"},
        {0xC000008Eu, "a Float Divide by Zero"},
        {0xC000008Fu, "a Float Inexact Result"},
        {0xC0000090u, "a Float Invalid Operation"},
        {0xC0000091u, "a Float Overflow"},
        {0xC0000092u, "a Float Stack Check"},
        {0xC0000093u, "a Float Underflow"},
        {0xC0000094u, "an Integer Divide by Zero"},
        {0xC0000095u, "an Integer Overflow"},
        {0xC0000096u, "a Privileged Instruction"},
        {0xC00000FDu, "a Stack Overflow"},
        {0xC0000142u, "a DLL Initialization Failed"},
        {0xE06D7363u, "a C++ Exception"},
    };
    for (const CName& entry : names)
        if (entry.Code == code)
            return entry.Name;
    return "Unknown exception type";
}

void ReadVersionString(char* buffer, int size) {
    if (!buffer || size <= 0)
        return;
    buffer[0] = '\0';
    char folder[MAX_PATH] = {};
    GetInstallDir(folder);
    std::string ini = std::string(folder) + "Bin\\KZ.ini";
    ProfileC profile(ini.c_str());
    profile.GetString("KZ", "Version", buffer, size);
}
