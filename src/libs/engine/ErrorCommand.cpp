/*
 * Shows the engine's message boxes and yes/no questions, and checks that files and courses are
 * really there. Each box ends in one of the Show, ShowBig or ShowBlocked overloads, which pass it
 * to the message manager chosen by Manager and return its result. Texts go on as ids, or as
 * strings built here when a file or course name has to be put in. The checks answer by return
 * value: CheckFile may show a box as well, IsCourseInfoValid never does.
 */
#include "interfaces/ErrorCommand.h"

#include <filesystem>

#include "interfaces/CourseInfo.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "libs/engine/CourseRegistry.h"
#include "libs/engine/EngineFiles.h"

namespace {

// The engine's own texts of the specialised requests.
constexpr DWORD Text_ReallyQuit = 40001;
constexpr DWORD Text_ReallyQuitHandicap = 40002;
constexpr DWORD Text_ReallyQuitNetwork = 40003;
constexpr DWORD Title_Quit = 40004;
constexpr DWORD Text_SelectAnotherCourse = 40005; // format: the course name (%s)
constexpr DWORD Text_SelectAnotherCourseUnnamed = 40006;
constexpr DWORD Title_CourseUnavailable = 40007;
constexpr DWORD Text_LoadError = 40008; // format: the file (%s)
constexpr DWORD Text_SaveError = 40009; // format: the file (%s)
constexpr DWORD Title_LoadError = 40010;
constexpr DWORD Title_SaveError = 40011;
constexpr DWORD Text_FileNotFound = 40012; // format: the file (%s)
constexpr DWORD Title_FileNotFound = 40013;
constexpr DWORD Text_CloseLosesRound = 40035;
constexpr DWORD Title_QuitRound = 40036;

// The manager the kernel was booted with, else the engine's own.
CMessageManager& Manager(CGolfKernel* kernel) {
    // Built on first use and kept until the program ends, so a box can still be shown with no
    // kernel, or with a kernel that has no manager.
    static CMessageManager engineManager;
    CMessageManager* booted = kernel ? kernel->MessageManager() : nullptr;
    return booted ? *booted : engineManager;
}

// Turns a null text into an empty one, so neither the manager nor a %s format is handed a null
// pointer.
const char* SafeBoxText(const char* text) { return text ? text : ""; }

} // namespace

CErrorCommand::CErrorCommand() {}

int CErrorCommand::Show(DWORD textId, DWORD titleId, DWORD style) { return Manager(m_Kernel).Show(textId, titleId, style); }
int CErrorCommand::Show(const char* text, DWORD titleId, DWORD style) {
    return Manager(m_Kernel).Show(SafeBoxText(text), titleId, style);
}
int CErrorCommand::Show(const char* text, const char* title, DWORD style) {
    return Manager(m_Kernel).Show(SafeBoxText(text), SafeBoxText(title), style);
}
int CErrorCommand::Show(DWORD textId, const char* title, DWORD style) {
    return Manager(m_Kernel).Show(textId, SafeBoxText(title), style);
}
int CErrorCommand::ShowBig(DWORD textId, DWORD titleId, DWORD style) {
    return Manager(m_Kernel).ShowBig(textId, titleId, style);
}
int CErrorCommand::ShowBig(const char* text, DWORD titleId, DWORD style) {
    return Manager(m_Kernel).ShowBig(SafeBoxText(text), titleId, style);
}
int CErrorCommand::ShowBig(const char* text, const char* title, DWORD style) {
    return Manager(m_Kernel).ShowBig(SafeBoxText(text), SafeBoxText(title), style);
}
int CErrorCommand::ShowBlocked(DWORD textId, DWORD titleId, DWORD style) {
    return Manager(m_Kernel).ShowBlocked(textId, titleId, style);
}
int CErrorCommand::ShowBlocked(const char* text, DWORD titleId, DWORD style) {
    return Manager(m_Kernel).ShowBlocked(SafeBoxText(text), titleId, style);
}
int CErrorCommand::ShowBlocked(const char* text, const char* title, DWORD style) {
    return Manager(m_Kernel).ShowBlocked(SafeBoxText(text), SafeBoxText(title), style);
}

void CErrorCommand::ShowError(DWORD textId, DWORD titleId) { Show(textId, titleId, MessageBoxStyle_OK); }

bool CErrorCommand::ReallyDo(DWORD textId, DWORD titleId) {
    // Only Yes counts as consent; any other result of the box is a no.
    return Show(textId, titleId, MessageBoxStyle_YesNo) == MessageBoxResult_Yes;
}

bool CErrorCommand::ReallyQuit(bool warnHandicap, bool closing, bool remoteGame) {
    // The network question wins over the handicap one: with remoteGame and warnHandicap both true
    // the text is 40003, not 40002.
    DWORD text = remoteGame ? Text_ReallyQuitNetwork : warnHandicap ? Text_ReallyQuitHandicap : Text_ReallyQuit;
    // Closing the program takes the round's backup with it: the question says so.
    if (closing && !remoteGame) {
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        // This replaces the handicap warning too. BackUpExists tries to read the backup as a
        // record, so a file of that name that does not read leaves the question as it was.
        if (settings && settings->BackUpExists())
            text = Text_CloseLosesRound;
    }
    // Closing asks about the program; otherwise only the round ends.
    return Show(text, closing ? Title_Quit : Title_QuitRound, MessageBoxStyle_YesNo) == MessageBoxResult_Yes;
}

void CErrorCommand::SelectAnotherCourse(const char* courseName) {
    std::string text;
    // A null or empty name takes the text without a %s, so the box shows no gap where the name
    // belongs.
    if (courseName && *courseName)
        FormatTextId(text, Text_SelectAnotherCourse, courseName);
    else
        GetString(Text_SelectAnotherCourseUnnamed, text);
    Show(text.c_str(), Title_CourseUnavailable, MessageBoxStyle_OK);
}

void CErrorCommand::LoadError(const char* file) {
    std::string text;
    FormatTextId(text, Text_LoadError, SafeBoxText(file));
    Show(text.c_str(), Title_LoadError, MessageBoxStyle_OK);
}

void CErrorCommand::SaveError(const char* file) {
    std::string text;
    FormatTextId(text, Text_SaveError, SafeBoxText(file));
    Show(text.c_str(), Title_SaveError, MessageBoxStyle_OK);
}

bool CErrorCommand::CheckFile(std::string& path, const char*) {
    std::error_code ec;
    // With an error code passed in, is_regular_file answers false on failure instead of throwing;
    // a folder counts as missing too.
    if (!path.empty() && std::filesystem::is_regular_file(engine::NativePath(path), ec))
        return true;
    // The flag decides only whether the player is told; the answer is false either way.
    if (m_PromptForFindFile) {
        std::string text;
        FormatTextId(text, Text_FileNotFound, path);
        Show(text.c_str(), Title_FileNotFound, MessageBoxStyle_OK);
    }
    return false;
}

// A course we ship has no registry entry: its own course file must be there. A custom course
// is looked up by its GUID among the entries under the key.
bool CErrorCommand::IsCourseInfoValid(CourseInfoC* course, const char* registryKey, const char* valueName) {
    // All three arguments are required even for an in-house course, which goes on to use only the
    // first.
    if (!course || !registryKey || !valueName)
        return false;
    std::error_code ec;
    if (course->InHouseCourse())
        return std::filesystem::is_regular_file(engine::NativePath(course->GetFileName()), ec);
    const std::string key = engine::FindCustomCourseKey(registryKey, course->GetGuid());
    if (key.empty())
        return false;
    CourseRegEntry entry(HKEY_CURRENT_USER, key.c_str(), course->GetGuid());
    std::string path;
    // The registry entry alone proves nothing: its value must read and the file it names must
    // still be on the disk, so a course whose file was deleted is refused.
    return entry.ReadText(valueName, path, MAX_PATH - 1) &&
           std::filesystem::is_regular_file(engine::NativePath(path), ec);
}
