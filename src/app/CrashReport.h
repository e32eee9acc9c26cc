#pragma once
// The crash report "errorlog.txt": when a fault ends the program, a plain-text report (what
// failed and where, when, version, user, machine, registers, code bytes and the call stack)
// is appended beside the program file, or in the user data folder when the program's folder
// cannot be written. At most one report per process.
//
// The fault arrives through the fatal-signal handler (the faults SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT, SIGTRAP, SIGSYS, the limits SIGXCPU, SIGXFSZ, and every other signal that would end the
// process, SIGTERM and SIGINT aside), which runs on the main thread's alternate signal stack or on
// the faulting thread's own; from the main loop for a C++ exception it caught; at an exit() before
// the program's own end (the X library ends the process so); or, in a sanitizer build, at the
// sanitizers' end after an error. Its first line names what ended the program: the exception of
// a fault ("verdanix caused an Access Violation in module ..."), else the signal and who sent it
// (a fault's signal sent by another process, kill -SEGV, is no fault of the program's), the exit
// with the module that called it, or the sanitizers ("verdanix was ended by exit(1), in module
// libX11.so.6 ..."). The writer allocates nothing, takes no lock and uses no stdio: every name, path and number
// it needs is gathered by PrepareExceptionReport beforehand.
#include <cstdint>
#include <string>

#include "platform/WinTypes.h"

using ULONG_PTR = std::uintptr_t;

// Exception codes the report names (the Windows values); signals are mapped onto them.
constexpr DWORD DBG_CONTROL_BREAK = 0x40010008u;
constexpr DWORD EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002u;
constexpr DWORD EXCEPTION_BREAKPOINT = 0x80000003u;
constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005u;
constexpr DWORD EXCEPTION_IN_PAGE_ERROR = 0xC0000006u;
constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001Du;
constexpr DWORD EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008Cu;
constexpr DWORD EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008Eu;
constexpr DWORD EXCEPTION_FLT_INEXACT_RESULT = 0xC000008Fu;
constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090u;
constexpr DWORD EXCEPTION_FLT_OVERFLOW = 0xC0000091u;
constexpr DWORD EXCEPTION_FLT_UNDERFLOW = 0xC0000093u;
constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094u;
constexpr DWORD EXCEPTION_INT_OVERFLOW = 0xC0000095u;
constexpr DWORD EXCEPTION_PRIV_INSTRUCTION = 0xC0000096u;
constexpr DWORD EXCEPTION_STACK_OVERFLOW = 0xC00000FDu;
// The code a C++ exception is raised with.
constexpr DWORD EXCEPTION_CPP_EXCEPTION = 0xE06D7363u;
// An abort: the program ended itself (not in the table of names).
constexpr DWORD EXCEPTION_FATAL_APP_EXIT = 0x40000015u;

// Filter results.
constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
constexpr LONG EXCEPTION_CONTINUE_EXECUTION = -1;

constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

// What failed. For an access violation, parameter 0 is 1 for a write (else 0) and parameter 1
// the address that was touched.
struct EXCEPTION_RECORD {
    DWORD ExceptionCode = 0;
    DWORD ExceptionFlags = 0;
    EXCEPTION_RECORD* ExceptionRecord = nullptr;
    void* ExceptionAddress = nullptr;
    DWORD NumberParameters = 0;
    ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS] = {};
};

// ContextRecord is the processor state (a ucontext_t) at the fault, null when there is none.
struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord = nullptr;
    void* ContextRecord = nullptr;
};

// The report file's name.
constexpr const char* ExceptionReportFileName = "errorlog.txt";

// What the report says about the program and where it goes; gathered once at start-up.
struct CCrashReportSetup {
    std::string ProgramPath;    // the program file as GetModuleFileName gives it; "" = unknown
    std::string UserDataFolder; // Windows-style; the report's folder when the program's is not writable
    std::string Version;        // ini "Version"
    std::string UserName;       // "" = unknown
    std::string ComputerName;   // "" = unknown
};

// The program's own values: its file, the user data folder, the ini version, user and computer.
CCrashReportSetup DefaultCrashReportSetup();
// Copies the setup into the writer's fixed buffers and gets everything ready that the writer
// must not do after a fault (time zone, memory size, the first stack walk). Call it before
// installing the handler; calling it again replaces the setup.
void PrepareExceptionReport(const CCrashReportSetup& setup);
// Prepares with DefaultCrashReportSetup unless already prepared, gives the calling thread an
// alternate signal stack and installs the fatal-signal handler (a signal the process was started
// to ignore stays ignored). After the report the handler restores the default action and raises
// the signal again, so the process still dies of it. It also watches for an exit() before
// NoteOrderlyExit: the program's own exit (which the libraries it loads call too) writes the
// report before any exit handler runs and ends the process at once with the status asked for (no
// further clean-up); and for the sanitizers' end, which goes on as it would.
bool InstallCrashHandler();
// The program is ending in order: an exit() from here on writes no report.
void NoteOrderlyExit();

// Writes the report unless one was already written in this process, and always answers
// EXCEPTION_CONTINUE_SEARCH: the exception is not handled here.
LONG WriteExceptionReport(EXCEPTION_POINTERS* info, const char* contextText);
// The report for a C++ exception caught by the caller (the main loop): the registers and call
// stack are taken where this is called. The loop reports and lets the exception go on:
//   catch (...) { WriteCppExceptionReport("main thread"); throw; }
// so the process still ends (its abort then finds the report written and adds none).
LONG WriteCppExceptionReport(const char* contextText);
// Writes the call-stack block to an open file descriptor, one line per frame from the
// faulting frame outwards, each indented by two spaces.
void WriteCallstack(int file, EXCEPTION_POINTERS* info);
// The report's name of an exception code; "Unknown exception type" for any other code.
const char* ExceptionCodeName(DWORD code);
// The value of "Version" in section "KZ" of "Bin\KZ.ini" in the install folder; empty when
// missing.
void ReadVersionString(char* buffer, int size);
