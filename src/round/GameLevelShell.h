#pragma once
// One round on a course. The level owns everything that lives on the course for the length of
// the round: one game shell per pairing, the camera, the in-round interface, the ambient sound
// and the frame-rate overlay. Each frame it decides which games advance and which golfer the
// interface and the camera follow; it receives every game event packet and window command of
// the round and builds the in-round tool bar.
// Its members are spread over GameLevelShell.cpp (life, loading, games and cameras) and
// GameLevelShellFrame.cpp (the frame and messages), GameLevelShellCommands.cpp,
// GameLevelShellPackets.cpp, GameLevelShellToolbar.cpp and GameLevelShellQuit.cpp.
#include <cstdint>
#include <list>

#include "interfaces/Clock.h"
#include "shell/GolfShell.h"

class AmbientSoundShell;
class Camera;
class CameraShell;
class CGameSettings;
class FrameRateDisplayShell;
class GameShell;
class GlobalDirectMouseC;
class GolfToolBar;
class InterfaceControlShell;
class NetworkPacket;
class PlayerControlShell;
class SessionShell;
class WavingFlag2;

class GameLevelShell : public CGolfShell {
public:
    using CameraList = std::list<CameraShell*>;
    using GameList = std::list<GameShell*>;

    explicit GameLevelShell(SessionShell* owner);
    // Deletes every camera and game still listed, then the direct-input mouse.
    ~GameLevelShell() override;

    // Removes every camera and every game, then the children.
    int Exit() override;
    unsigned Process() override;
    bool OnSetCursor(MouseInput* input) override;
    bool OnJoystick(JoystickInput* input) override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    // The level always fills its parent.
    void OnParentResized(POINT parentTopLeft, SIZE parentSize) override;
    // Drops the list entry or pointer of a child that leaves (a game that ended, the overlay).
    void OnChildRemoved(CShell* child) override;

    // 1. One frame of one child; 0 when it ended.
    virtual int ProcessChild(CShell* child);
    // 2. Creates and starts the games and the round's camera, interface and sound: 0 loaded,
    // LoadLevel_Unwatched when nobody watches, otherwise the root state of the failed game.
    virtual int LoadLevel(bool resume);
    // 3. Plays out every game without a human in it; 0.
    virtual int EndRound();
    // 4, 5. Game event packets of a golfer and of a swing.
    virtual void HandlePlayerPacket(NetworkPacket* packet);
    virtual void HandleSwingPacket(NetworkPacket* packet);
    // 6. The game shell of an engine game id; null when none.
    virtual GameShell* GetGameShell(int gameId);
    // 7, 8. A tool-bar command packet; the tool bar for the focused golfer.
    virtual void HandleCommandPacket(NetworkPacket* packet);
    virtual void UpdateToolbar();
    // 9 to 17. Shell messages of the round.
    virtual bool OnPacket(MessageInput* input);
    virtual bool OnDialogOpened(MessageInput* input);
    virtual bool OnDialogClosed(MessageInput* input);
    virtual bool OnCameraFocus(MessageInput* input);
    virtual bool OnHoleFinished(MessageInput* input);
    virtual bool OnHoleLoadDone(MessageInput* input);
    virtual bool OnHoleLoadStart(MessageInput* input);
    virtual bool OnCameraViewsPlayer(MessageInput* input);
    virtual bool OnSwingStarted(MessageInput* input);
    // The overhead view placed a practice golfer's ball: his control starts a new turn there.
    virtual bool OnBallPlaced(MessageInput* input);
    // A replay is about to run: the grid goes and the replay golfer gets the focus.
    virtual bool OnAutoReplayPending(MessageInput* input);
    virtual void FocusReplayPlayer(int player);
    // The games of one frame: which groups play, and the holes nobody watches; 0 when the round
    // is over.
    virtual int ProcessGames();
    // One frame of a game unless it waits for the group ahead (pace behind) or behind it (pace
    // ahead) on the course.
    virtual void PaceGame(GameShell* game, bool paceBehind, bool paceAhead);
    // Before the first tee: the k-th computer group after the focus plays k holes at once.
    virtual void StaggerComputerGames();
    // The games nobody watches finish their hole when the watched game starts a later one.
    virtual void CompleteUnviewedHoles();
    // 18 to 21. Focus of the interface and the camera.
    virtual void UpdateInterfaceFocus();
    virtual bool UpdateCameras();
    virtual void UpdateFocusPlayer();
    virtual void UpdatePlayerInWaitState(PlayerControlShell* control);
    // 22. Moves a game (all games when null) to a hole, counted from 1.
    virtual bool GoToHole(int holeNumber, GameShell* game);
    // 23. The level's scripts; true.
    virtual bool LoadLevelScripts();
    // 24 to 37. The in-round tool bar and the event information.
    virtual void UpdateToolbarForState(PlayerControlShell* control);
    virtual void UpdatePostshotToolbar();
    virtual void ShowPostShotButtons(bool show);
    virtual void ResetToolbar();
    virtual void ShowToolbarButtons28227();
    virtual void SetToolbarGroup28231A();
    virtual void SetToolbarGroup28231B();
    virtual void ShowToolbarButtons28229();
    virtual void ShowReplayButtons();
    virtual void SetToolbarGroup28231C();
    virtual void SetToolbarGroup28231D();
    virtual void ShowMenuButtons();
    virtual void ShowControlMethodButtons();
    virtual void ShowEventInfo();

    // Leaves the round: asks first when ask is set (false when the user says no), removes the
    // backup and sends the root to the round-finished screen. Written beside the game shells.
    bool QuitRound(bool ask);
    // The quit key: at once where the menu commands are allowed, else it waits (a notice says so)
    // and asks once the shot is over, when a camera shows the next golfer. Nothing while the round
    // already ends.
    void QuitRoundWhenAllowed();
    bool IsQuitWaiting() const { return m_QuitWaiting; }
    // Whether the round's quit question is open: the round waits behind it (a computer golfer
    // plays no shot until it is answered).
    static bool IsQuitQuestionOpen();

    // The player-control state a tool-bar command becomes; 0 for a command without one.
    static int CommandToPlayerState(int commandId);
    // The waving flag of the current course; null without a course.
    static WavingFlag2* GetCourseFlag();
    // Posts the command's state on the golfer's control (a finish-turn only once per swing).
    void PostCommandToPlayer(int gameId, int playerIndex, int commandId);
    // The commands-allowed flag is set and the root screen the command leads to is not queued.
    bool CanExecuteMenuCommand(int commandId);
    // The swing control method 0 to 3 of the interface's golfer.
    void SetFocusControlMethod(int index);
    void StartHoleFlyby();
    // Queues the chat in a remote game of more than one player; false otherwise.
    bool OpenChat();
    void AddQuitButton(int level);
    // The buttons of a player who watches: quit the round, quit the program. What the menu
    // shows when it is opened on an empty bar (after a swing, during another golfer's turn).
    void AddWatcherButtons();
    bool CanConcedeHole();
    // A command packet of the interface's golfer handed to the session, as the window sends it.
    void SendFocusCommand(int commandId);

    // The game the user watches.
    int GetFocusGameId();
    // Whether the golfer of the game is the interface's local human.
    bool IsFocusHuman(int gameId, int playerIndex);
    // The game list's entry of an engine game id; end() of the list when none.
    GameList::iterator FindGameNode(int gameId);
    InterfaceControlShell* GetInterfaceControl() const { return m_InterfaceControl; }
    SessionShell* GetSession() const { return m_Session; }
    GameList& GetGameList() { return m_GameList; }
    CameraList& GetCameraList() { return m_CameraList; }
    // The camera at the head of the list, null when none.
    CameraShell* GetCamera() const { return m_CameraList.empty() ? nullptr : m_CameraList.front(); }
    AmbientSoundShell* GetAmbientSound() const { return m_AmbientSound; }
    FrameRateDisplayShell* GetFrameRateDisplay() const { return m_FrameRateDisplay; }
    StampClock& GetClock() { return m_Clock; }

    bool IsDropBegun() const { return m_DropBegun; }
    void SetDropBegun(bool begun) { m_DropBegun = begun; }
    // Notes a drop's state: begun at PCSHELL_BEGINDROP, over at PCSHELL_STARTDROP; true for
    // either of those two (the post-shot buttons then show the drop's).
    bool NoteDropState(int state);
    // While the focused local human waits to take a drop: his drop buttons are shown (a click
    // elsewhere closes the bar) and a notice says what is due and what to press.
    void KeepDropChoiceShown(PlayerControlShell* control);
    bool AreCommandsAllowed() const { return m_CommandsAllowed; }
    void SetCommandsAllowed(bool allowed) { m_CommandsAllowed = allowed; }
    bool IsWindReceived() const { return m_WindReceived; }
    void SetWindReceived(bool received) { m_WindReceived = received; }
    bool IsHoleLoading() const { return m_HoleLoading; }
    bool IsHoleLoadWithTest() const { return m_HoleLoadWithTest; }

protected:
    // The game shell class for the type of play, built with the game index.
    GameShell* CreateGameShell(int gameIndex);
    // The round's camera at the head of the camera list (not yet a child); null until the
    // cameras exist.
    void CreateCamera();
    // The game and golfer the round starts on: the watched group, or the game of the local human
    // with the lowest index and that golfer's index in its game.
    void GetInitialFocus(int& game, int& player);
    // Posts a state on the round's camera, when there is one.
    void QueueCameraState(int state);
    // Plays out every game that has only computer golfers.
    void FinishComputerGames();
    // Removes every child, the lists emptied.
    void RemoveGamesAndCameras();

    // The per-frame control reaches the interface and the camera through these: the interface
    // and the camera as shells (null when absent), the interface's game and golfer, its choice of
    // golfer, and the camera's focus target.
    virtual CShell* InterfaceShell();
    virtual int InterfaceGame();
    virtual int InterfacePlayer();
    virtual void InterfaceSelectPlayer(int player);
    virtual CShell* CameraAsShell();
    virtual void CameraFocusTarget(int game, int player);
    // The player control the interface shows; null when none.
    PlayerControlShell* FocusedControl();
    // Another machine's packet (the message code is its type): checked, then applied.
    void OnPeerPacket(int code, NetworkPacket* packet);
    // Golfer packets: own packets apply every effect; another machine's only the level's and
    // the HUD's (its golfer's control applies the rest when the message reaches it).
    void ApplyPlayerPacket(NetworkPacket* packet, bool own);
    void HandleUserSituation(NetworkPacket* packet);
    void HandleFocusPacket(NetworkPacket* packet);
    void HandleFinishTurnPacket();
    // The in-round tool bar when the interface has one; null otherwise.
    GolfToolBar* ToolBar();
    // Asks the waiting quit once the menu commands are allowed again (run each frame).
    void RunWaitingQuit();

    // The practice and lesson levels' UpdateFocusPlayer: the focused control's state handed to
    // the interface. TakeOwnControlState sees each state first (true: taken); then a new turn
    // starts the interface's turn and the tool bar (and fades in after newTurnFadeIn ms unless
    // 0), leaving the address hides the arrow, the end of a replay sets the after-shot tool bar.
    void ForwardPracticeControlState(int newTurnFadeIn);
    virtual bool TakeOwnControlState(PlayerControlShell&, CShell& /*interface*/, int /*state*/) { return false; }
    // The first buttons of their tool bar (page 1, the replay's); false when nothing more goes
    // on it: no interface, camera, bar or settings, or a loaded replay's two buttons.
    bool BeginPracticeToolbar(CGameSettings* settings);
    // Their tool bar by the control's queued states: the after-shot one while a shot is queued
    // or the golfer is away from his ball, else the one before a shot when that is queued.
    void UpdatePracticeToolbarForState(PlayerControlShell* control);

    CameraList m_CameraList;
    StampClock m_Clock;
    bool m_DropBegun = false;
    bool m_DropNoticeShown = false; // a notice of the drop waiting is on screen
    bool m_CommandsAllowed = false;
    bool m_QuitWaiting = false; // the quit key was pressed while the menu commands were not allowed
    bool m_ControllerNoticeShown = false;
    bool m_WindReceived = false;
    AmbientSoundShell* m_AmbientSound = nullptr;
    SessionShell* m_Session = nullptr;
    FrameRateDisplayShell* m_FrameRateDisplay = nullptr;
    GameList m_GameList;
    bool m_HoleLoading = false;
    bool m_HoleLoadWithTest = false;
    InterfaceControlShell* m_InterfaceControl = nullptr;
    GlobalDirectMouseC* m_DirectMouse = nullptr;
    bool m_LetterboxFaded = false;
    // The watched game's hole whose start last completed the unviewed games' holes.
    int m_UnviewedHolesDoneFor = -1;
    // Set while another machine's golfer packet is being handled.
    bool m_PeerPacket = false;
};
