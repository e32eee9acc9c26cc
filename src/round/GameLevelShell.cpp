#include "round/GameLevelShell.h"

#include <cstdio>
#include <string>

#include "interfaces/AnimationCommand.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "interfaces/Animator.h"
#include "interfaces/Camera.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/DirectMouse.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/Team.h"
#include "platform/Input.h"
#include "ingame/FrameRateDisplayShell.h"
#include "round/AmbientSoundShell.h"
#include "round/DynamicSwingCameraShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "round/ShootoutShell.h"
#include "round/SkillsCompetitionShell.h"
#include "shell/SaveFolder.h"
#include "shell/ShellCallScope.h"

namespace {

constexpr const char* LevelSource = ".\\GameShell.cpp";
constexpr DWORD Text_BestShotReplay = 26544;
constexpr DWORD Text_BestPuttReplay = 26545;
// Holes the engine may add after the last one (sudden death); a game playing beyond them is
// ended rather than played on.
constexpr int LevelExtraHoles = 18;

CGameSettings* LevelGameSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

// The best-shot (best-putt) value stored in the replay named by the text id; 0 when the file
// does not load.
float StoredBestValue(DWORD textId, bool putt) {
    std::string name;
    GetString(textId, name);
    char folder[MAX_PATH] = {};
    GetSaveFolderPath(folder);
    std::string path = folder;
    path += '\\';
    path += name;
    path += ".rpl";
    CGameSettings replay;
    if (!replay.LoadFromFile(path.c_str(), true))
        return 0.0f;
    return putt ? replay.GetBestPuttVal() : replay.GetBestShotVal();
}

// The camera, the interface control and the frame-rate overlay are shells derived from CShell
// alone; this file sees them only as declared, so their pointers are compared as shells.
template <class T>
CShell* LevelAsShell(T* shell) {
    return shell;
}

} // namespace

GameLevelShell::GameLevelShell(SessionShell* owner) : m_Session(owner) {
    if (owner)
        SetRect(CRect(*owner->GetRect()));
    m_DirectMouse = new GlobalDirectMouseC;
}

GameLevelShell::~GameLevelShell() {
    // A camera made but never added is ours alone; the rest go with the children.
    for (CameraShell* camera : CameraList(m_CameraList)) {
        CShell* shell = LevelAsShell(camera);
        if (shell && shell->GetParent() != this)
            delete shell;
    }
    m_CameraList.clear();
    RemoveGamesAndCameras();
    delete m_DirectMouse;
    m_DirectMouse = nullptr;
}

void GameLevelShell::RemoveGamesAndCameras() {
    CShellCallScope scope;
    while (!m_CameraList.empty()) {
        CShell* camera = LevelAsShell(m_CameraList.front());
        m_CameraList.pop_front();
        RemoveChild(camera);
    }
    while (!m_GameList.empty()) {
        GameShell* game = m_GameList.front();
        m_GameList.pop_front();
        RemoveChild(game);
    }
}

int GameLevelShell::Exit() {
    RemoveGamesAndCameras();
    return CGolfShell::Exit();
}

void GameLevelShell::OnChildRemoved(CShell* child) {
    // Lists and pointers only index children: one that leaves is forgotten at once, so nothing
    // later reaches a deleted shell.
    if (auto* game = dynamic_cast<GameShell*>(child))
        m_GameList.remove(game);
    m_CameraList.remove_if([child](CameraShell* camera) { return LevelAsShell(camera) == child; });
    if (child == m_AmbientSound)
        m_AmbientSound = nullptr;
    if (child == LevelAsShell(m_FrameRateDisplay))
        m_FrameRateDisplay = nullptr;
    if (child == m_InterfaceControl)
        m_InterfaceControl = nullptr;
    CGolfShell::OnChildRemoved(child);
}

void GameLevelShell::QueueCameraState(int state) {
    if (CShell* camera = LevelAsShell(GetCamera()))
        camera->AddState(state);
}

bool GameLevelShell::OnSetCursor(MouseInput* input) {
    GameShell* game = GetGameShell(GetFocusGameId());
    if (!game)
        return false;
    if (game->OnSetCursor(input))
        return true;
    return CGolfShell::OnSetCursor(input);
}

bool GameLevelShell::OnMouse(MouseInput* input) {
    GameShell* game = GetGameShell(GetFocusGameId());
    if (!game)
        return false;
    game->OnMouse(input);
    return CGolfShell::OnMouse(input);
}

void GameLevelShell::OnParentResized(POINT, SIZE parentSize) {
    POINT origin{0, 0};
    SetPosition(origin, parentSize);
    CShell::OnParentResized(origin, parentSize);
}

int GameLevelShell::ProcessChild(CShell* child) {
    return CGolfShell::ProcessChild(child) ? 1 : 0;
}

int GameLevelShell::LoadLevel(bool resume) {
    CGameSettings* settings = LevelGameSettings();
    if (!settings)
        return 103; // Screen_RoundFinished

    // One game per pairing, pairings counted from 0.
    int games = 1;
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    for (PlayerReference* golfer : *selected)
        if (golfer && golfer->GetPlayer() && golfer->GetPlayer()->Pairing() + 1 > games)
            games = golfer->GetPlayer()->Pairing() + 1;
    CTeam::ResetTeamNumbers();

    LoadLevelScripts();
    UpdateStatus(-0.05f, LevelSource, 1196);

    for (int i = 0; i < games; ++i) {
        GameShell* game = CreateGameShell(i);
        AddChild(game);
        const int result = game->StartGame(resume);
        if (result != 0) {
            CShellCallScope scope;
            RemoveAllChildren();
            m_GameList.clear();
            m_CameraList.clear();
            return result;
        }
        m_GameList.push_back(game);
    }
    UpdateStatus(-0.1f, LevelSource, 1211);

    // Nobody watches: the round is to be played out at once.
    if (settings->WatchGroup() < 0)
        return LoadLevel_Unwatched;

    CreateCamera();
    settings->SetEndHoleDelay(false);

    int focusGame = 0;
    int focusPlayer = 0;
    GetInitialFocus(focusGame, focusPlayer);
    if (CameraShell* camera = GetCamera()) {
        camera->SetFocusTarget(focusGame, focusPlayer);
        AddChild(camera);
    }
    // The in-round interface is built on the camera (on the level while there is none) and
    // selects the same game and golfer as the camera follows.
    CShell* hudOwner = GetCamera() ? LevelAsShell(GetCamera()) : static_cast<CShell*>(this);
    m_InterfaceControl = new InterfaceControlShell(hudOwner);
    m_InterfaceControl->SelectGame(focusGame);
    m_InterfaceControl->SelectPlayer(focusPlayer);
    AddChild(m_InterfaceControl);
    if (MenuIndicatorShell* menu = m_InterfaceControl->GetMenu())
        menu->SetEmptyBarFiller([this] { AddWatcherButtons(); });
    UpdateCameras();
    m_FrameRateDisplay = new FrameRateDisplayShell;
    AddChild(m_FrameRateDisplay);
    m_AmbientSound = new AmbientSoundShell(GetFocusGameId());
    AddChild(m_AmbientSound);

    if (!settings->IsLoadedReplay() && !settings->IsGameJustLoaded()) {
        settings->SetBestShotVal(0.0f);
        settings->SetBestPuttVal(0.0f);
        const float shot = StoredBestValue(Text_BestShotReplay, false);
        if (shot > settings->GetBestShotVal())
            settings->SetBestShotVal(shot);
        const float putt = StoredBestValue(Text_BestPuttReplay, true);
        if (putt > settings->GetBestPuttVal())
            settings->SetBestPuttVal(putt);
    }
    UpdateStatus(-0.1f, LevelSource, 1324);
    return 0;
}

void GameLevelShell::GetInitialFocus(int& game, int& player) {
    CGameSettings* settings = LevelGameSettings();
    game = settings ? settings->WatchGroup() : 0;
    player = 0;
    if (!settings)
        return;
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    // The walk goes on to the first golfer: the local human with the lowest index wins.
    for (std::size_t i = selected->size(); i-- > 0;) {
        PlayerReference* golfer = (*selected)[i];
        CPlayer* human = golfer ? golfer->GetPlayer() : nullptr;
        if (!human || !human->IsLocalHuman())
            continue;
        game = human->Pairing();
        CGameCommand command;
        command.Select(game);
        const int id = command.GetPlayerId(human);
        player = id < 0 ? 0 : id;
    }
}

GameShell* GameLevelShell::CreateGameShell(int gameIndex) {
    CGameSettings* settings = LevelGameSettings();
    const int typeOfPlay = settings ? static_cast<int>(settings->TypeOfPlay()) : 0;
    GameShell* game = nullptr;
    if (typeOfPlay == TypeOfPlay_Shootout)
        game = new ShootoutShell(gameIndex);
    else if (typeOfPlay == TypeOfPlay_SkillsCompetition)
        game = new SkillsCompetitionShell(gameIndex);
    else
        game = new GameShell(gameIndex);
    // The game covers the level, so the mouse reaches its golfers' controls.
    game->SetRect(CRect(0, 0, m_Rect.Width(), m_Rect.Height()));
    return game;
}

void GameLevelShell::CreateCamera() {
    // The round's camera at the head of the camera list; it becomes a child with the focus set.
    const CRect rect(m_Rect);
    m_CameraList.push_front(new DynamicSwingCameraShell(&rect));
}

bool GameLevelShell::LoadLevelScripts() {
    ScriptCommand script;
    script.Select(0);
    script.LoadFromFile("basic", nullptr);
    script.LoadFromFile("animation", nullptr);
    return true;
}

int GameLevelShell::EndRound() {
    FinishComputerGames();
    return 0;
}

void GameLevelShell::FinishComputerGames() {
    CGameSettings* settings = LevelGameSettings();
    if (!settings)
        return;
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    CShellCallScope scope;
    // A copy: a game that ends while it is played out leaves the list.
    const GameList games(m_GameList);
    for (GameShell* game : games) {
        if (FindGameNode(game->GetGameId()) == m_GameList.end())
            continue;
        bool computerOnly = true;
        for (PlayerControlShell* control : game->GetControls())
            if (!control || control->GetControlType() != ControlType_Computer)
                computerOnly = false;
        if (!computerOnly)
            continue;
        CGameCommand command(game->GetGameId());
        if (command.GetHoleNumber() < settings->FirstHoleNumber())
            game->RunState(GAMESHELL_STARTHOLE);
        const int lastAllowed = settings->LastHoleNumber() + LevelExtraHoles;
        while (game->GetState() != GAMESHELL_ENDROUND) {
            const int holeBefore = command.GetHoleNumber();
            const std::vector<PlayerControlShell*> controls(game->GetControls());
            for (std::size_t i = controls.size(); i-- > 0;)
                if (controls[i])
                    controls[i]->RunState(PCSHELL_HOLEOUT);
            game->RunState(GAMESHELL_FINISHHOLE);
            const int hole = command.GetHoleNumber();
            const bool over = settings->MatchBasedRound() ? command.IsEndOfRound()
                                                          : hole >= settings->LastHoleNumber();
            if (over) {
                game->ClearStates();
                game->AddStateFront(GAMESHELL_ENDROUND);
                break;
            }
            game->RunState(GAMESHELL_STARTHOLE);
            // A game whose hole does not move on, or that runs past every hole the engine can
            // add, is ended instead of played for ever.
            const int holeAfter = command.GetHoleNumber();
            if (holeAfter <= holeBefore || holeAfter > lastAllowed) {
                TypedDebugStrings::GetInstance()->Log(
                    18, "GameLevelShell::FinishComputerGames: game %d stuck on hole %d\n", game->GetGameId(),
                    holeAfter);
                game->ClearStates();
                game->AddStateFront(GAMESHELL_ENDROUND);
                break;
            }
        }
    }
    SetCursor(previous);
}

GameShell* GameLevelShell::GetGameShell(int gameId) {
    const GameList::iterator found = FindGameNode(gameId);
    return found == m_GameList.end() ? nullptr : *found;
}

GameLevelShell::GameList::iterator GameLevelShell::FindGameNode(int gameId) {
    for (GameList::iterator it = m_GameList.begin(); it != m_GameList.end(); ++it)
        if (*it && (*it)->GetGameId() == gameId)
            return it;
    return m_GameList.end();
}

int GameLevelShell::GetFocusGameId() {
    // With a camera the game on screen is the focus: the interface's.
    if (!m_CameraList.empty() && m_InterfaceControl)
        return m_InterfaceControl->GetGame();
    CGameSettings* settings = LevelGameSettings();
    if (!settings)
        return 0;
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    for (std::size_t i = selected->size(); i-- > 0;) {
        PlayerReference* golfer = (*selected)[i];
        if (golfer && golfer->GetPlayer() && golfer->GetPlayer()->IsLocalHuman())
            return golfer->GetPlayer()->Pairing();
    }
    if (settings->WatchGroup() < 0) {
        for (std::size_t i = selected->size(); i-- > 0;) {
            PlayerReference* golfer = (*selected)[i];
            if (golfer && golfer->GetPlayer())
                return golfer->GetPlayer()->Pairing();
        }
        return 0;
    }
    return settings->WatchGroup();
}
