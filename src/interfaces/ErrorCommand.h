#pragma once
// Every message box of the program is asked for through this command object: the engine
// routes the request to the message-box manager the kernel was booted with, which runs the
// box modally and returns the button that closed it.
#include <cstdint>
#include <string>

#include "interfaces/GolfCommand.h"
#include "interfaces/MessageManager.h"

// The common box title (the program's name) and the box styles the program passes.
constexpr DWORD Title_Common = 24000;
constexpr DWORD Box_Ok = 0;
constexpr DWORD Box_YesNoCancel = 3;
constexpr DWORD Box_YesNo = 4;
constexpr DWORD Box_QuestionYesNo = 36;

class CErrorCommand : public CGolfCommand {
public:
    CErrorCommand();
    CErrorCommand(const CErrorCommand& other)
        : CGolfCommand(other), m_Word(other.m_Word), m_PromptForFindFile(other.m_PromptForFindFile) {}
    CErrorCommand& operator=(const CErrorCommand& other) {
        CGolfCommand::operator=(other);
        m_Word = other.m_Word;
        m_PromptForFindFile = other.m_PromptForFindFile;
        return *this;
    }
    ~CErrorCommand() override {}

    void SetPromptForFindFile(bool prompt) { m_PromptForFindFile = prompt; }

    // A standard box; the result is the button id.
    int Show(DWORD textId, DWORD titleId, DWORD style);
    int Show(const char* text, DWORD titleId, DWORD style);
    int Show(const char* text, const char* title, DWORD style);
    int Show(DWORD textId, const char* title, DWORD style);
    // A large box.
    int ShowBig(DWORD textId, DWORD titleId, DWORD style);
    int ShowBig(const char* text, DWORD titleId, DWORD style);
    int ShowBig(const char* text, const char* title, DWORD style);
    // A blocking box.
    int ShowBlocked(DWORD textId, DWORD titleId, DWORD style);
    int ShowBlocked(const char* text, DWORD titleId, DWORD style);
    int ShowBlocked(const char* text, const char* title, DWORD style);

    // An error box (OK) without a result.
    void ShowError(DWORD textId, DWORD titleId);
    // A yes/no question; true when the player answers Yes.
    bool ReallyDo(DWORD textId, DWORD titleId);
    // Asks whether to quit the current game; true means quit.
    bool ReallyQuit(bool warnHandicap, bool saveOffered, bool remoteGame);
    // The named course (or an unnamed one) cannot be used; another must be chosen.
    void SelectAnotherCourse(const char* courseName);
    void LoadError(const char* file);
    void SaveError(const char* file);
    // True when the file exists; otherwise tells the player (the path is left unchanged).
    bool CheckFile(std::string& path, const char* description);
    // True when the course's registry value names a file that exists.
    bool IsCourseInfoValid(CourseInfoC* course, const char* registryKey, const char* valueName);

private:
    DWORD m_Word = 0;
    bool m_PromptForFindFile = false;
};

// An error command that adds nothing; nothing in the program creates one.
class CAudioMessage : public CErrorCommand {
public:
    CAudioMessage() = default;
    CAudioMessage(const CAudioMessage&) = default;
    CAudioMessage& operator=(const CAudioMessage&) = default;
    ~CAudioMessage() override {}
};
