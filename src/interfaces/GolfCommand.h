#pragma once
// Command objects: small facades that bind themselves to the one kernel when they are built
// and forward each call into the engine. A caller builds one on its stack (or as a member of
// a long-lived shell), selects its target first when the class has one, then calls it.
#include <cstdint>

#include "interfaces/EngineTypes.h"
#include "interfaces/GolfKernel.h"

class CGameSettings;
class CCourseSettings;

// The root of the command classes: the kernel pointer.
class CGolfCommand {
public:
    // Binds the object to the one kernel.
    CGolfCommand();
    explicit CGolfCommand(CGolfKernel* kernel) : m_Kernel(kernel) {}
    CGolfCommand(const CGolfCommand& other) : m_Kernel(other.m_Kernel) {}
    CGolfCommand& operator=(const CGolfCommand& other) {
        m_Kernel = other.m_Kernel;
        return *this;
    }
    virtual ~CGolfCommand() {}

    // The kernel this object is bound to (null when built before the kernel or with null).
    CGolfKernel* Kernel() const { return m_Kernel; }

protected:
    CGolfKernel* m_Kernel = nullptr;
};

// The second root, for the network and render commands: one word the engine sets.
class DCommand {
public:
    DCommand();
    DCommand(const DCommand& other) : m_Word(other.m_Word) {}
    DCommand& operator=(const DCommand& other) {
        m_Word = other.m_Word;
        return *this;
    }
    virtual ~DCommand();

protected:
    std::intptr_t m_Word = 0; // the kernel this command was bound to
};

// The engine's system-wide queries: the settings objects and a few switches.
class CSystemCommand : public CGolfCommand {
public:
    CSystemCommand();
    CSystemCommand(const CSystemCommand& other) : CGolfCommand(other) {}
    CSystemCommand& operator=(const CSystemCommand& other) {
        CGolfCommand::operator=(other);
        return *this;
    }
    ~CSystemCommand() override {}

    // The current game settings; valid for the whole run.
    CGameSettings* GetGameSettings();
    CRenderSettings* GetRenderSettings();
    CMachineSettings* GetMachineSettings();
    // The loaded course's tuning (the defaults while none is loaded); valid for the whole run.
    CCourseSettings* GetCourseSettings();
    bool ViewsOnTop();
    bool IsReadyPlayAllowed();
    bool SuspendRemotePlayer(int player);
    // Records a custom course under the courses registry key (first-run set-up): key is that
    // key, a backslash and the stem of the course's settings file; path is the file's full
    // path. False, with nothing written, for a key outside the courses key, an empty or overlong
    // name or path.
    bool CreateCustomCourseRegEntry(const char* key, const char* name, const char* path);
};

// The game settings of the one kernel; null before the kernel exists.
inline CGameSettings* CurrentGameSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

// The course being loaded.
class CourseCommand : public CGolfCommand {
public:
    CourseCommand();
    CourseCommand(const CourseCommand& other) : CGolfCommand(other), m_CourseId(other.m_CourseId) {}
    CourseCommand& operator=(const CourseCommand& other) {
        CGolfCommand::operator=(other);
        m_CourseId = other.m_CourseId;
        return *this;
    }
    ~CourseCommand() override {}

    int CourseId() const { return m_CourseId; }
    // 1 once the game settings' course is the loaded course, loading it when another (or none)
    // is; 0 when the game names no course or it cannot be loaded.
    int CheckDataLoad();

private:
    std::int32_t m_CourseId = -1;
};

// The developer settings editor's manager: the tree of the engine's editable settings (render
// and machine settings) and their saving.
class CEditSettingsManager {
public:
    CEditSettingsManager();
    // The tree is the manager's own: no copies.
    CEditSettingsManager(const CEditSettingsManager&) = delete;
    CEditSettingsManager& operator=(const CEditSettingsManager&) = delete;
    ~CEditSettingsManager();

    // The root section, built on first use; every call first takes up the settings' current
    // values, so the tree shows what the settings hold now. Null without a kernel.
    EditorSection* GetRoot();
    // Writes the render and machine settings where they live (path null); true only when both
    // were written. A path names no file of ours: false.
    bool Save(const char* path, bool all);

private:
    DWORD m_Word = 0;
    EditorSection* m_Root = nullptr; // owned
};

class EditSettingsCommand : public CGolfCommand {
public:
    EditSettingsCommand();
    EditSettingsCommand(const EditSettingsCommand& other) : CGolfCommand(other) {}
    EditSettingsCommand& operator=(const EditSettingsCommand& other) {
        CGolfCommand::operator=(other);
        return *this;
    }
    ~EditSettingsCommand() override {}

    EditorSection* GetRoot();
};

// An engine interface without data; nothing in the program creates one.
class ConsoleCharModule {
public:
    ConsoleCharModule() = default;
    ConsoleCharModule(const ConsoleCharModule&) {}
    ConsoleCharModule& operator=(const ConsoleCharModule&) { return *this; }
    virtual ~ConsoleCharModule();
};
