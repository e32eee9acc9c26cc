#pragma once
// The one root of the shell tree. Its states are screen ids: each frame it turns the id
// popped this frame into a screen and runs every child. It keeps the animation child that
// draws each frame, the pause count of the inactive loop, the front-end flag, and it is the
// post office for shell messages that must reach the round session.
#include <cstdint>

#include "app/ScreenIds.h"
#include "shell/GolfShell.h"

class AnimationShell;
class CMainFrame;
class CourseInfoC;
class ImagePreCacheShell;
class LoadStatus;
class NetworkPacket;

// The root's load origin: where a game loaded from a saved-game list returns to.
constexpr int LoadOrigin_Tour = 0;
constexpr int LoadOrigin_Lounge = 1;
constexpr int LoadOrigin_RecordBook = 2;

class CAppShell : public CGolfShell {
public:
    explicit CAppShell(CMainFrame* mainFrame);
    ~CAppShell() override;

    // Enters with the animation child (animating) and, unless "DisableHST" says otherwise,
    // the hardware settings test child.
    void Enter() override;
    // Ends the session, waits on the "EndingBMP" picture once, removes every child and shuts
    // the main window down; -1.
    int Exit() override;
    unsigned RunState(int state) override;
    // Builds the screen of this frame's id, then runs every child.
    unsigned Process() override;
    bool OnJoystick(JoystickInput* input) override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    // The root's coordinates are the screen's.
    RECT* RectToLocal(RECT* rect) override { return rect; }
    POINT* PointToLocal(POINT* point) override { return point; }
    RECT* RectToParent(RECT* rect) override { return rect; }
    POINT* PointToParent(POINT* point) override { return point; }
    unsigned GetLayer() override { return 100; }

    // One frame of the tree; false once the root has ended.
    bool RunFrame();
    // Nested pause: the tree stands still while the count is not 0.
    void Pause(bool pause);
    int GetPauseCount() const { return m_PauseCount; }
    void ActivateMainWindow(bool enable);

    // Offers {0, code, 0, packet} to the session; the flag is ignored.
    int SendSessionMessage(int code, NetworkPacket* packet, bool flag);
    // Offers {0, code, 0, param} to the session (0 without one). The packet of GM_SENDPACKET and
    // GM_SENDPACKET2 belongs to the root and is deleted afterwards, session or not.
    int DeliverSessionMessage(int code, std::intptr_t param);

    // Display modes: the online pages' and the front end's (1024 x 768).
    static constexpr int DisplayMode_Online = 1;
    static constexpr int DisplayMode_FrontEnd = 3;
    // Switches the display mode and sizes the root to the full screen; ends the process when
    // no mode can be set.
    int SetDisplayMode(int mode, int depth, bool flag, bool frontEnd);
    void EnterFrontEnd(LoadStatus* status);
    void LeaveFrontEnd();
    bool IsInFrontEnd() const { return m_InFrontEnd; }
    bool IsOnlineBrowserOpen() const { return m_OnlineBrowserOpen; }
    // Ends the session (when there is one) and resets the replay state; the load box goes to
    // out when given.
    void EndSession(LoadStatus** out);
    CShell* GetSessionShell() const { return m_SessionShell; }
    int GetLoadOrigin() const { return m_LoadOrigin; }
    void SetLoadOrigin(int origin) { m_LoadOrigin = origin; }
    AnimationShell* GetAnimationShell() const { return m_AnimationShell; }
    CMainFrame* GetMainFrame() const { return m_MainFrame; }

    // Queues the first screen from the command line, after offering to resume a backed-up
    // game. Exactly one screen id is queued.
    void ParseCommandLine(const char* commandLine);
    // Whether every file the course needs is there (for a custom course, the course of each of
    // its holes); false for no course and for a custom course file that does not read.
    static bool CheckCourseFilesExist(CourseInfoC* course);
    // Straight to the main menu, in the front end, with the front-end golfer built.
    void SkipIntro();
    // Ends the session and loads the game named by the game settings' save file: the resumed
    // round (130) follows, or, when it does not load or is a remote game, a message and the
    // main menu.
    void LoadSavedGame();

    // The screen for a screen id, or null when the id builds none (the screen factory's row;
    // it may also do housekeeping or queue other ids).
    CShell* CreateScreen(int screenId);
    // Removes every queued copy of a state.
    void DropQueuedStates(int state);
    // The image pre-cache beside the legal screen: started (a running one is replaced),
    // removed, and the one running (null when none).
    void StartImagePreCache();
    void RemoveImagePreCache();
    ImagePreCacheShell* GetImagePreCacheShell() const { return m_ImagePreCacheShell; }
    // The hardware settings test child (a RenderSettingsShell), null while there is none.
    CShell* GetRenderSettingsShell() const { return m_RenderSettingsShell; }
    // The id of the last screen built that the player can come back to (movies are passed
    // over); 0 before the first.
    int GetReturnScreenId() const { return m_ReturnScreenId; }

private:
    // A screen id whose screen does not exist yet: the player stays on (or goes back to) the
    // screen they came from, and a box then says that part of the game is not there yet.
    void OnScreenNotAvailable(int screenId);
    void ShowNotAvailableBox();
    bool HasChildShell(const CShell* shell);

    enum class NotAvailableBox { None, AfterReturn, Now };
    int m_ReturnScreenId = 0;
    CShell* m_ReturnScreen = nullptr; // compared only, never used: it may have gone
    NotAvailableBox m_NotAvailableBox = NotAvailableBox::None;

    CShell* m_SessionShell = nullptr; // the round session while one exists (a SessionShell)
    bool m_InFrontEnd = false;
    bool m_OnlineBrowserOpen = false;
    int m_PauseCount = 0;
    CMainFrame* m_MainFrame = nullptr;
    int m_LoadOrigin = LoadOrigin_RecordBook;
    ImagePreCacheShell* m_ImagePreCacheShell = nullptr;
    AnimationShell* m_AnimationShell = nullptr;
    CShell* m_RenderSettingsShell = nullptr; // the hardware settings test (a RenderSettingsShell)
};

// The root as the program's CAppShell (null before start-up and after shutdown).
CAppShell* GetAppShell();
