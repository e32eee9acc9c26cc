#pragma once
// The one root of the shell tree. Its states are screen ids: each frame it turns the id
// popped this frame into a screen and runs every child. It keeps the animation child that
// draws each frame, the pause count of the inactive loop, the front-end flag, and it is the
// post office for shell messages that must reach the round session.
#include <cstdint>
#include <string>

#include <boost/function.hpp>

#include "app/ScreenIds.h"
#include "shell/GolfShell.h"

class AnimationShell;
class CareerCommand;
class CMainFrame;
class CourseInfoC;
class ImagePreCacheShell;
class LoadStatus;
class NetworkPacket;

// The root's load origin: where a game loaded from a saved-game list returns to.
constexpr int LoadOrigin_Tour = 0;
constexpr int LoadOrigin_Lounge = 1;
constexpr int LoadOrigin_RecordBook = 2;

// The screens of a round that the root asks the factory for, by id and variant, with these
// arguments after the owner:
//   119 (1) CScoreShell: {flag, auto-close seconds (0: none), golfer index in the selected
//       golfers}; the course is the first selected golfer's; an open scorecard goes first;
//   164 (0) CLeaderBoardShell, (1) COnlineLeaderBoardShell: {1, auto-close seconds, results-board
//       mode}; (2) CCupLeaderBoardShell: {auto-close time, no slide animation};
//       (3) CMatchLeaderBoardShell: {tournament event, auto-close seconds, results-board mode};
//   182 (2) CSkillsDisplayShell: {mode} (1 at the end of the game);
//   219 (0) GenericEndGameShell, (1) CareerEndGameShell, (2) TeamTourEndGameShell: {}.
constexpr int HoleScoreVariant_Scorecard = 1;
constexpr int LeaderBoardVariant_Plain = 0;
constexpr int LeaderBoardVariant_Online = 1;
constexpr int LeaderBoardVariant_Cup = 2;
constexpr int LeaderBoardVariant_Match = 3;
constexpr int EndGameVariant_Generic = 0;
constexpr int EndGameVariant_Career = 1;
constexpr int EndGameVariant_TeamTour = 2;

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
    // The exit that follows shows no "EndingBMP" picture (nobody is there to dismiss it).
    void SkipEndingPicture();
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
    // Forgets the round's tool-tip box when it leaves.
    void OnChildRemoved(CShell* child) override;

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
    // The session kind (SessionKind_*) of the live session.
    int GetSessionKind() const { return m_SessionKind; }

    // Builds the session for the game type and adds it; a live session of the fitting class is
    // kept. A game type without its session is refused (root 103).
    void StartSession();
    // Prepares a round and queues the session's start (203 to resume, else 201); the round's
    // tool-tip box replaces the previous round's.
    void RestartRound(bool resume);
    // Screen 132: the end of the game; 219 follows.
    void OnEndOfGame();
    // Screen 219: the end-of-round screen (or the skills display), once no modal screen is open.
    CShell* ShowEndGameDisplay();
    // The end-of-round screen for the user mode (not yet added).
    CShell* CreateEndGameShell();
    // The scorecard of the focus game (null without a golfer), closing after the seconds (0:
    // never).
    CShell* CreateHoleScoreShell(bool flag, int autoCloseSeconds = 0);
    // Screen 182's board outside practice and skills games; null when nobody is watched.
    CShell* CreateResultsBoard();
    // Screen 164: the leader board of a tournament; null outside one.
    CShell* ShowLeaderBoard();
    // Screen 103: back to the front end after a round.
    void RoundFinished();
    // Screen 120: back from a loaded game or replay to where it was loaded from.
    CShell* ReturnFromLoadedGame();
    // Screen 183: the demo round's settings, then the pairings.
    void StartDemoRound();

    // The round tells the root which game is in focus, and the front end whether its newbie
    // guide runs; the root names neither folder.
    static void SetSessionFocusGameQuery(const boost::function<int()>& query);
    static void SetGuideActiveQuery(const boost::function<bool()>& query);
    // The round's interface renders the career golfer's portrait for the end of a career or
    // team-tour round (nothing while the round has no interface).
    static void SetGolferPortraitRenderer(const boost::function<void()>& render);
    int GetLoadOrigin() const { return m_LoadOrigin; }
    void SetLoadOrigin(int origin) { m_LoadOrigin = origin; }
    // A game or replay started from the record book, the tour or the lounge (marked as just
    // loaded there) leads back to where it came from when its round ends.
    void SetReturnAfterLoadedGame(bool on) { m_ReturnAfterLoadedGame = on; }
    bool ReturnsAfterLoadedGame() const { return m_ReturnAfterLoadedGame; }
    AnimationShell* GetAnimationShell() const { return m_AnimationShell; }
    CMainFrame* GetMainFrame() const { return m_MainFrame; }

    // Queues the first screen from the command line, after offering to resume a backed-up
    // game. Exactly one screen id is queued.
    void ParseCommandLine(const char* commandLine);
    // Loads a benchmark game and queues its replay (the resume screen); false, after the
    // load-error box, when the file does not load, names no golfer or lacks its course.
    bool StartBenchmark(const std::string& path);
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
    // The round's tool-tip box, null while there is none.
    CShell* GetToolTipShell() const { return m_ToolTipShell; }
    // Makes the hardware settings test child through the screen factory and adds it.
    void AddRenderSettingsShell();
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
    // The game in focus of the session's level (0 without one).
    int GetSessionFocusGame();
    // The index in the selected golfers of the golfer whose card is shown; -1 without golfers.
    static int FindScoreGolfer(int focusGame);
    // After a career or team-tour round: the main menu when the tour was saved mid-round (or
    // does not load), else the finished screen.
    static int NextScreenAfterCareerRound(CareerCommand& tour, const char* tourName, int finishedScreen);

    CShell* m_SessionShell = nullptr; // the round session while one exists (a SessionShell)
    int m_SessionKind = 0;
    bool m_InFrontEnd = false;
    bool m_OnlineBrowserOpen = false;
    int m_PauseCount = 0;
    CMainFrame* m_MainFrame = nullptr;
    int m_LoadOrigin = LoadOrigin_RecordBook;
    bool m_ReturnAfterLoadedGame = false;
    ImagePreCacheShell* m_ImagePreCacheShell = nullptr;
    AnimationShell* m_AnimationShell = nullptr;
    CShell* m_RenderSettingsShell = nullptr; // the hardware settings test (a RenderSettingsShell)
    CShell* m_ToolTipShell = nullptr;        // the round's tool-tip box while it is a child
};

// The root as the program's CAppShell (null before start-up and after shutdown).
CAppShell* GetAppShell();

// What `verdanix --help` prints: the usage and each command-line option ParseCommandLine takes,
// one a line.
const char* CommandLineHelp();
// Whether an argument asks for that help ("--help" or "-h"); the program then starts nothing.
bool AsksForCommandLineHelp(int argc, const char* const* argv);
