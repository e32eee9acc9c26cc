#pragma once
// The engine kernel: the one object that holds the engine's managers and settings objects.
// The program reaches it through CGolfKernel::GetKernel() or, far more often, through the
// command objects that bind themselves to it.
#include <cstdint>

#include "interfaces/EngineTypes.h"

class LoadStatus;

// An engine interface without data; nothing in the program calls its two operations.
class CKernel {
public:
    virtual ~CKernel() = default;
    virtual int Initialize() = 0;
    virtual void Shutdown() = 0;
};

class CGolfKernel {
public:
    // Creates the managers and settings objects and becomes the one kernel of the run.
    CGolfKernel();
    // A copy carries the same 19 words; only the registered kernel owns (and frees) what they
    // point to, so destroying a copy frees nothing.
    CGolfKernel(const CGolfKernel& other) { CopyWords(other); }
    CGolfKernel& operator=(const CGolfKernel& other) {
        CopyWords(other);
        return *this;
    }
    virtual ~CGolfKernel();

    // The one kernel, or null before it is created and after it is deleted.
    static CGolfKernel* GetKernel();

    // Keeps the program's message-box manager (owned by the program); 0 when the kernel
    // cannot start, which makes the start-up fail.
    int BootStrap(CMessageManager* manager);
    // Ends a session or round: drops the notices and the session's engine state.
    void CleanUpSession(LoadStatus* status);
    CAnimationManager* AnimationManager();

    CCourseManager* CourseManager() { return m_CourseManager; }
    CCameraManager* CameraManager() { return m_CameraManager; }
    CEditSettingsManager* EditSettingsManager() { return m_EditSettingsManager; }
    CGameManager* GameManager() { return m_GameManager; }
    CStatsManager* StatsManager() { return m_StatsManager; }
    CSoundManager* SoundManager() { return m_SoundManager; }
    CScriptManager* ScriptManager() { return m_ScriptManager; }
    CModelManager* ModelManager() { return m_ModelManager; }
    CMachineSettings* MachineSettings() { return m_MachineSettings; }
    CRenderSettings* RenderSettings() { return m_RenderSettings; }
    CMessageManager* MessageManager() { return m_MessageManager; }
    CGolferData* GolferData() { return m_GolferData; }
    NetworkKernel* NetworkManager() { return m_NetworkManager; }
    RenderKernel* RenderManager() { return m_RenderManager; }
    CareerKernel* CareerManager() { return m_CareerManager; }
    PlayerKernel* PlayerManager() { return m_PlayerManager; }

private:
    friend struct EngineAccess; // the engine library's reach into its private state

    void CopyWords(const CGolfKernel& other) {
        m_State = other.m_State;
        m_CourseManager = other.m_CourseManager;
        m_CameraManager = other.m_CameraManager;
        m_EditSettingsManager = other.m_EditSettingsManager;
        m_GameManager = other.m_GameManager;
        m_StatsManager = other.m_StatsManager;
        m_SoundManager = other.m_SoundManager;
        m_Word8 = other.m_Word8;
        m_ScriptManager = other.m_ScriptManager;
        m_ModelManager = other.m_ModelManager;
        m_Word11 = other.m_Word11;
        m_MachineSettings = other.m_MachineSettings;
        m_RenderSettings = other.m_RenderSettings;
        m_MessageManager = other.m_MessageManager;
        m_GolferData = other.m_GolferData;
        m_NetworkManager = other.m_NetworkManager;
        m_RenderManager = other.m_RenderManager;
        m_CareerManager = other.m_CareerManager;
        m_PlayerManager = other.m_PlayerManager;
    }

    std::intptr_t m_State = 0; // the engine's private state (current game settings, recorders)
    CCourseManager* m_CourseManager = nullptr;
    CCameraManager* m_CameraManager = nullptr;
    CEditSettingsManager* m_EditSettingsManager = nullptr;
    CGameManager* m_GameManager = nullptr;
    CStatsManager* m_StatsManager = nullptr;
    CSoundManager* m_SoundManager = nullptr;
    std::intptr_t m_Word8 = 0; // the address of the kernel that owns the managers
    CScriptManager* m_ScriptManager = nullptr;
    CModelManager* m_ModelManager = nullptr;
    std::intptr_t m_Word11 = 0;
    CMachineSettings* m_MachineSettings = nullptr;
    CRenderSettings* m_RenderSettings = nullptr;
    CMessageManager* m_MessageManager = nullptr;
    CGolferData* m_GolferData = nullptr;
    NetworkKernel* m_NetworkManager = nullptr;
    RenderKernel* m_RenderManager = nullptr;
    CareerKernel* m_CareerManager = nullptr;
    PlayerKernel* m_PlayerManager = nullptr;
};

// A plain engine record of one word.
class CGolfManager {
public:
    CGolfManager() = default;
    CGolfManager(const CGolfManager&) = default;
    CGolfManager& operator=(const CGolfManager& other) {
        m_Word = other.m_Word;
        return *this;
    }

private:
    DWORD m_Word = 0; // no meaning until the engine sets it
};
