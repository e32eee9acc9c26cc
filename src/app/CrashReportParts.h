#pragma once
// The crash report's parts shared by its files: the report gathered beforehand, the buffers
// the writer uses after a fault, and the stack walk and machine-state readers the report
// calls. Everything here is safe in a signal handler: no allocation, no lock, no stdio.
#include <cstddef>
#include <cstdint>

#include "app/CrashReport.h"

namespace crashreport {

constexpr std::size_t PathCapacity = 4096;
constexpr std::size_t PieceLimit = 1024; // one formatted write of the report at most
constexpr int MaxFrames = 4096;

// What PrepareExceptionReport gathers for the writer.
struct CPreparedReport {
    char ProgramPath[PathCapacity];      // as shown in the report
    char ProgramName[256];               // its file name without the last extension
    char ReportPath[PathCapacity + 32];  // native "errorlog.txt" beside the program; "" = none
    char FallbackPath[PathCapacity + 32]; // native "errorlog.txt" in the user data folder
    char Version[100];
    char UserName[201];
    char ComputerName[256];
    long Processors;
    int ProcessorType;
    unsigned long long MemoryMBytes;
    long UtcOffset;     // seconds east of UTC when prepared; local time in the signal handler
    bool DebugToStderr; // debugger output goes to stderr (VERDANIX_DEBUG_OUTPUT)
    int ProbeRead;      // a pipe: memory is probed by writing it there (EFAULT when unreadable)
    int ProbeWrite;     //   and the stack walker's frame lines are read back through it
};

extern CPreparedReport gReport;
extern void* volatile gTrampoline; // where the signal handler returns to: the signal's frame
extern void* gFrames[MaxFrames];

// Text and output (CrashReport.cpp).
std::size_t FormatText(char* out, std::size_t capacity, const char* format, ...);
void CopyText(char* out, std::size_t capacity, const char* text);
void WriteAll(int fd, const char* data, std::size_t length);
void OutLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Memory, modules and the processor's state at the fault (CrashStackWalk.cpp).
struct CMachineState {
    bool Known = false;
    std::uintptr_t Ip = 0;
    std::uintptr_t Sp = 0;
    unsigned Cs = 0;
};

extern const int ProcessorType;
extern const char* const CodeBytesLabel;

void DrainProbe();
bool ProbeByte(std::uintptr_t address, unsigned char& value);
bool FindModuleName(std::uintptr_t address, char* out, std::size_t capacity);
void FrameText(void* frame, char* out, std::size_t capacity);
CMachineState ReadMachineState(const void* context);
int FaultAccess(const void* context);
void WriteRegisters(const void* context);
bool IsStackOverflow(std::uintptr_t address, std::uintptr_t sp);

// The call stack, innermost first, in gFrames (CrashStackWalk.cpp).
int TakeStack(const EXCEPTION_POINTERS* info);
void DumpStackToStderr(const EXCEPTION_POINTERS* info);

} // namespace crashreport
