/*
 * Drives one group's game as a queue of states: Process runs the step for the current state, and
 * the steps of a hole queue what follows them. StartGame has to come first, since it creates the
 * engine's game, makes one control per golfer and queues the opening state. A hole then goes
 * through StartHole, PlayHole repeated until the engine reports the hole over, FinishHole and
 * ShowHoleResults, and back to StartHole or on to FinishGame. m_GameCommand is the link to the
 * engine's rules and scores, while m_Controls gives the golfers their turns. A game that is not
 * viewed takes the same path without fades, cursor changes or message boxes.
 */
#include "round/GameShell.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "app/ScreenIds.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/UtilFunctions.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Input.h"
#include "round/ComputerPlayerControl.h"
#include "round/GameLevelShell.h"
#include "round/HumanPlayerControl.h"
#include "round/PlayerControlShell.h"
#include "round/RemotePlayerControl.h"
#include "shell/ProgramCursor.h"

namespace {

// The engine's settings object, writable.
CGameSettings* WritableSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

// The separator goes in front of the field, so a line starts as a bare tag and grows to the right:
// "GAME" with 2, 1 and 18 becomes "GAME:::2:::1:::18". An empty field still adds its separator,
// which keeps the later fields in their places.
void AddField(std::string& line, const std::string& field) {
    line += ":::";
    line += field;
}

void AddField(std::string& line, long long value) {
    AddField(line, std::to_string(value));
}

void LogTelemetry(const std::string& line) {
    // The line is passed as an argument and not as the format, because golfer and course names in
    // it may contain a percent sign.
    TypedDebugStrings::GetInstance()->Log(23, "%s", line.c_str());
}

} // namespace

GameShell::GameShell(int gameIndex) : m_GameIndex(gameIndex) {}

GameShell::~GameShell() = default;

int GameShell::Exit() {
    // A command of its own: at shutdown the kernel may be gone before the shells.
    if (m_GameId >= 0) {
        // An id of -1 means StartGame never ran, so there is no engine game to end.
        CGameCommand command(m_GameId);
        command.EndGame();
    }
    // These are plain pointers to children, so the list is emptied before the base class takes the
    // children down and no entry outlives its control.
    m_Controls.clear();
    return CGolfShell::Exit();
}

// The parent's own position is ignored: the game fills the parent from its top left corner, and
// its children are told the same origin and size.
void GameShell::OnParentResized(POINT, SIZE parentSize) {
    SetPosition(POINT{0, 0}, parentSize);
    CShell::OnParentResized(POINT{0, 0}, parentSize);
}

void GameShell::AddChild(CShell* child) {
    CGolfShell::AddChild(child);
}

int GameShell::ProcessChild(CShell* child) {
    return CGolfShell::ProcessChild(child) ? 1 : 0;
}

void GameShell::QuitRoundWithoutAsking() {
    // The parent is normally asked first; when it is not a level, the level known to the main
    // frame is used. With neither, the request is only logged and the round goes on.
    GameLevelShell* level = dynamic_cast<GameLevelShell*>(GetParent());
    if (!level)
        if (CAppShell* app = GetAppShell(); app && app->GetMainFrame())
            level = app->GetMainFrame()->GetLevelShell();
    if (level)
        level->QuitRound(false);
    else
        TypedDebugStrings::GetInstance()->Log(10, "GameShell: no level to quit the round (game %d)\n", m_GameId);
}

// ---------------------------------------------------------------------------------------
// Start

int GameShell::StartGame(bool resume) {
    // The id returned here is what the controls, the messages and Exit use later, so the game is
    // created and selected before anything else is asked of m_GameCommand.
    m_GameId = m_GameCommand.Create(static_cast<DWORD>(m_GameIndex));
    m_GameCommand.Select(m_GameId);

    CGameSettings* settings = WritableSettings();
    if (settings && settings->IsLoadedReplay()) {
        // A loaded replay needs one golfer to show, so an unset id (-1) falls back to golfer 0.
        // The others lose their last swing and ball below, before the engine starts the game,
        // which leaves only the replayed golfer with a shot.
        if (settings->GetReplayPlayerID() == -1)
            settings->SetReplayPlayerID(0);
        for (int i = 0; i < m_GameCommand.GetNumPlayers(); ++i) {
            CPlayer* player = m_GameCommand.GetPlayer(i);
            if (player && i != settings->GetReplayPlayerID()) {
                player->SetLastSwing(nullptr);
                player->SetGolfBall(nullptr);
            }
        }
    } else if (settings) {
        // An ordinary game must not inherit a replay golfer from an earlier replay, since
        // ResumeHole and the engine's settings share this id.
        settings->SetReplayPlayerID(-1);
    }

    // On failure the method leaves before any telemetry, control or state exists. The 103 is a
    // result code for the caller here, not the game state with the same number.
    if (m_GameCommand.StartGame() == 0)
        return 103;

    LogTelemetry(MakeCourseLine());
    LogTelemetry(MakeGameLine());
    for (const std::string& line : MakePlayerLines())
        LogTelemetry(line);

    // The counts decide which update methods do any work and whether the game has human players,
    // so they have to match the controls made in the loop below.
    m_HumanCount = m_ComputerCount = m_RemoteCount = 0;
    m_FirstHoleStarted = false;
    for (int i = 0; i < m_GameCommand.GetNumPlayers(); ++i) {
        CPlayer* player = m_GameCommand.GetPlayer(i);
        PlayerControlShell* control;
        // The computer test comes first, so a golfer who passes both tests gets a computer
        // control. A null player ends up in the last branch with a human control, which keeps one
        // control for each index.
        if (player && player->IsAIGolfer()) {
            control = new ComputerPlayerControl(m_GameId, i);
            ++m_ComputerCount;
        } else if (player && player->IsRemote()) {
            control = new RemotePlayerControl(m_GameId, i);
            ++m_RemoteCount;
        } else {
            control = new HumanPlayerControl(m_GameId, i);
            ++m_HumanCount;
        }
        m_Controls.push_back(control);
        AddChild(control);
    }
    // The game's sync child is left out: it never gets a frame and never shows anything.

    m_Clock.ClearStamps(14);
    // A benchmark takes precedence over resume. Its state runs the same StartHole step as an
    // ordinary start.
    if (settings && settings->DoingBenchmark())
        AddState(GAMESHELL_RUNBENCHMARK);
    else
        AddState(resume ? GAMESHELL_RESUMEHOLE : GAMESHELL_STARTHOLE);
    SendRootMessage(GM_RENDERCHECK, 500);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Telemetry

std::string GameShell::MakeCourseLine() {
    CGameSettings* settings = WritableSettings();
    std::string line = "COURSE";
    if (!settings)
        return line + "\n";
    CourseInfoC* course = settings->GetCourseInfo();
    // Without course info the name is written as an empty field, so the GUID and the settings
    // after it do not move one place to the left.
    AddField(line, course ? course->GetName() : "");
    AddField(line, CGUIDUtils::StringFromGUID(settings->CourseGuid()));
    AddField(line, static_cast<long long>(settings->GreenCond()));
    AddField(line, static_cast<long long>(settings->WindSpeed()));
    AddField(line, static_cast<long long>(settings->RoughLength()));
    AddField(line, static_cast<long long>(settings->WeatherSelection()));
    AddField(line, static_cast<long long>(settings->TimeOfDay()));
    AddField(line, static_cast<long long>(settings->Tee()));
    // Both values start at zero so that the line has defined fields even if the call leaves them
    // untouched.
    DWORD first = 0, second = 0;
    m_GameCommand.GetCourseCRC(&settings->CourseGuid(), &first, &second);
    AddField(line, static_cast<long long>(first));
    AddField(line, static_cast<long long>(second));
    return line + "\n";
}

std::string GameShell::MakeGameLine() {
    CGameSettings* settings = WritableSettings();
    std::string line = "GAME";
    if (!settings)
        return line + "\n";
    AddField(line, static_cast<long long>(settings->TypeOfPlay()));
    AddField(line, settings->FirstHoleNumber());
    AddField(line, settings->LastHoleNumber());
    AddField(line, settings->MulligansAllowed());
    AddField(line, settings->GimmieDistance());
    AddField(line, static_cast<long long>(settings->GetPinPlacementDifficulty()));
    AddField(line, settings->UseHandicap() ? 1 : 0);
    return line + "\n";
}

std::vector<std::string> GameShell::MakePlayerLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < m_GameCommand.GetNumPlayers(); ++i) {
        CPlayer* player = m_GameCommand.GetPlayer(i);
        // A missing golfer gives no line at all, so the number of lines can be smaller than the
        // number of players.
        if (!player)
            continue;
        std::string line = "PLAYER";
        AddField(line, player->GetName());
        AddField(line, static_cast<long long>(player->GetPlayerType()));
        AddField(line, static_cast<long long>(player->GetTee(false)));
        AddField(line, static_cast<long long>(player->GetDifficultyLevel(false)));
        AddField(line, static_cast<long long>(player->GetControlMethod(false)));
        AddField(line, player->GetHandicap());
        lines.push_back(line + "\n");
    }
    return lines;
}

// Each line holds the name, the total and then one entry per hole of the round. With holes 10 to
// 18 that is nine entries after the total, the first for hole 10; without settings the range is 1
// to 18.
std::vector<std::string> GameShell::MakeScoreLines() {
    std::vector<std::string> lines;
    CGameSettings* settings = WritableSettings();
    const int first = settings ? settings->FirstHoleNumber() : 1;
    const int last = settings ? settings->LastHoleNumber() : 18;
    for (int i = 0; i < m_GameCommand.GetNumPlayers(); ++i) {
        CPlayer* player = m_GameCommand.GetPlayer(i);
        if (!player)
            continue;
        std::string line = "SCORE";
        AddField(line, player->GetName());
        AddField(line, player->TotalScore());
        for (int hole = first; hole <= last; ++hole)
            AddField(line, static_cast<long long>(player->GetStrokesEntry(hole)));
        lines.push_back(line + "\n");
    }
    return lines;
}

// ---------------------------------------------------------------------------------------
// Frames

unsigned GameShell::Process() {
    // The step works from m_State, the current state; states added during the step wait in the
    // queue.
    RunGameState(m_State);
    // A cancelled game has ended itself (-1); any other game lives until its level removes it.
    return m_State == -1 ? 0 : 1;
}

bool GameShell::RunGameState(int state) {
    switch (state) {
    case GAMESHELL_STARTHOLE:
    case GAMESHELL_RUNBENCHMARK:
        StartHole();
        return true;
    case GAMESHELL_PLAYHOLE:
        PlayHole();
        return true;
    case GAMESHELL_FINISHHOLE:
        FinishHole();
        return true;
    case GAMESHELL_HOLERESULTS:
        ShowHoleResults();
        return true;
    case GAMESHELL_ENDROUND:
        FinishGame();
        return true;
    case GAMESHELL_RESUMEHOLE:
        ResumeHole();
        return true;
    case GAMESHELL_RESYNC:
        ResynchronizePlayers();
        return true;
    case GAMESHELL_CONTINUE:
        ContinueHole();
        return true;
    // A state without a case does nothing and reports false. FinishHole uses this with state 0 as
    // a pause, and -1 passes through here before Process returns 0.
    default:
        return false;
    }
}

void GameShell::UpdateHumanControls() {
    if (m_HumanCount < 1)
        return;
    // The loop runs over a copy because a child's frame can change m_Controls, which would
    // invalidate the iterators of a loop over the member itself. The two methods below copy for
    // the same reason.
    const std::vector<PlayerControlShell*> controls = m_Controls;
    for (PlayerControlShell* control : controls)
        if (control->GetControlType() == ControlType_Human)
            ProcessChild(control);
}

void GameShell::UpdateRemoteControls() {
    if (m_RemoteCount < 1)
        return;
    const std::vector<PlayerControlShell*> controls = m_Controls;
    for (PlayerControlShell* control : controls)
        if (control->GetControlType() == ControlType_Remote)
            ProcessChild(control);
}

void GameShell::UpdateComputerControls() {
    if (m_ComputerCount < 1 || m_Controls.empty())
        return;
    const std::vector<PlayerControlShell*> controls = m_Controls;
    // Computer golfers play frame by frame if the first control is viewed or if anyone else, local
    // or remote, is in the game. Only an unwatched game of computer golfers alone takes the
    // shortcut further down.
    const bool others = m_HumanCount > 0 || m_RemoteCount > 0;
    if (controls.front()->IsViewed() || others) {
        for (PlayerControlShell* control : controls)
            if (control->GetControlType() == ControlType_Computer)
                ProcessChild(control);
        return;
    }
    // Nobody watches a game of computer golfers: every golfer holes out at once (in a loaded
    // replay, which shows only the shots that were played, nobody plays on).
    if (CGameSettings* settings = WritableSettings(); settings && settings->IsLoadedReplay())
        return;
    // This replaces the normal child frame: each golfer is put straight into the hole-out state,
    // so the hole needs no animated shots. PlayHole then asks the engine in the same step whether
    // the hole is over.
    for (PlayerControlShell* control : controls)
        control->RunState(PCSHELL_HOLEOUT);
}

// The search goes by the control's own player index and not by its position in the list, so it
// does not depend on the order of m_Controls.
PlayerControlShell* GameShell::GetPlayerControl(int playerIndex) {
    for (PlayerControlShell* control : m_Controls)
        if (control->GetPlayerIndex() == playerIndex)
            return control;
    return nullptr;
}

bool GameShell::HasHumanPlayers() {
    if (m_HumanCount >= 1)
        return true;
    // A game made up only of remote controls counts as having human players without a look at the
    // golfers. The loop below therefore matters only for remote golfers mixed with local computer
    // golfers, where one remote golfer who is not a computer golfer is enough.
    if (!m_Controls.empty() && m_RemoteCount == static_cast<int>(m_Controls.size()))
        return true;
    if (m_RemoteCount == 0)
        return false;
    for (PlayerControlShell* control : m_Controls) {
        if (control->GetControlType() != ControlType_Remote)
            continue;
        CPlayer* player = control->GetPlayerCommand().GetPlayer();
        if (player && !player->IsRemoteAIGolfer())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Holes

void GameShell::StartHole() {
    const bool viewed = m_GameCommand.IsViewed();
    if (viewed)
        TypedDebugStrings::GetInstance()->Log(23, "LOAD:::STARTHOLE\n");
    // Copies of this state still waiting are dropped, so a start requested twice does not start
    // the hole twice. PlayHole and FinishHole do the same with their own states.
    RemoveQueued(GAMESHELL_STARTHOLE);
    for (PlayerControlShell* control : m_Controls)
        control->AddStateFront(PCSHELL_STARTHOLE);
    if (m_GameCommand.StartHole() == 0)
        QuitRoundWithoutAsking();
    if (viewed) {
        RemoteMessage::Flush(0);
        // The first viewed hole sends a different message from the later ones. The flag is set
        // only when viewed, so a game that was started unwatched still sends the first-hole
        // message at its first viewed start.
        if (m_FirstHoleStarted) {
            SendRootMessage(GM_HOLESTARTED, 0);
        } else {
            SendRootMessage(GM_FIRSTHOLESTARTED, 0);
            m_FirstHoleStarted = true;
        }
    }
    AddState(GAMESHELL_PLAYHOLE);
}

void GameShell::PlayHole() {
    RemoveQueued(GAMESHELL_PLAYHOLE);
    // The controls act before the engine is asked, so input and shots of this frame count in its
    // answer. A nonzero answer queues this state again; zero means the hole is over.
    UpdateHumanControls();
    UpdateRemoteControls();
    UpdateComputerControls();
    AddState(m_GameCommand.PlayHole() != 0 ? GAMESHELL_PLAYHOLE : GAMESHELL_FINISHHOLE);
}

void GameShell::FinishHole() {
    RemoveQueued(GAMESHELL_FINISHHOLE);
    CourseCommand course;
    // If the course data cannot be confirmed, the hole is not scored and no further state is
    // queued, as the round is being quit.
    if (!course.CheckDataLoad()) {
        QuitRoundWithoutAsking();
        return;
    }
    m_GameCommand.FinishHole();
    // This has to follow the engine's FinishHole, which settles the scores, and precede the
    // IsEndOfRound test below, because an extension set here can change whether the round is over.
    if (m_GameCommand.IsLastHole())
        CheckMatchOutcome();
    SendRootMessage(GM_HOLEFINISHED, m_GameId);

    CGameSettings* settings = WritableSettings();
    const bool viewed = m_GameCommand.IsViewed();
    // Only a game nobody is watching needs this news, and only in sudden death of a round that is
    // not match based: one message per golfer with his total.
    if (!viewed && settings && settings->InSuddenDeath() && !settings->MatchBasedRound()) {
        for (int i = 0; i < m_GameCommand.GetNumPlayers(); ++i) {
            CPlayer* player = m_GameCommand.GetPlayer(i);
            if (!player)
                continue;
            // The line names the golfer and his total score (the text takes them as one).
            std::string score, text;
            PrintStrokeScore(score, player->TotalScore());
            FormatTextId(text, 24133, std::string(player->GetName()) + " " + score);
            new RemoteMessage(text.c_str(), false, 0);
        }
    }

    // State 0 has no case in RunGameState, so these ten entries are idle steps that hold back the
    // state queued after them.
    for (int i = 0; i < 10; ++i)
        AddState(0);
    // Cancellation is tested before the end of the round, so a cancelled game ends itself through
    // -1 and never logs scores.
    if (m_GameCommand.IsCanceled())
        AddState(-1);
    else if (m_GameCommand.IsEndOfRound())
        AddState(GAMESHELL_ENDROUND);
    else
        AddState(GAMESHELL_HOLERESULTS);
    // The replay belongs to the hole just finished, so the id goes back to -1 before the next one.
    if (viewed && settings)
        settings->SetReplayPlayerID(-1);
}

void GameShell::ShowHoleResults() {
    // With nobody watching there is nothing to fade or show, so the next hole starts at once.
    if (!m_GameCommand.IsViewed()) {
        AddState(GAMESHELL_STARTHOLE);
        return;
    }
    // Stamp 14 tells the first visit from the later ones. The first starts the fade, hides the
    // cursor and sets the stamp; later visits only queue themselves again until the time is up. A
    // reading of 1500 still waits and 1501 goes on.
    if (m_Clock.NumStamps(14) == 0) {
        SendRootMessage(GM_FADEOUT, 500);
        HideCursorFully();
        m_Clock.Stamp(14);
        AddState(GAMESHELL_HOLERESULTS);
        return;
    }
    if (m_Clock.LastStamp(14) <= 1500) {
        AddState(GAMESHELL_HOLERESULTS);
        return;
    }
    if (!m_GameCommand.IsEndOfRound())
        if (CShell* root = GetRootShell())
            root->RunState(Screen_ResultsBoard);
    // Without this the next hole's results would find the old stamp, skip the fade and go straight
    // through.
    m_Clock.ClearStamps(14);
    AddState(GAMESHELL_STARTHOLE);
}

void GameShell::FinishGame() {
    for (const std::string& line : MakeScoreLines())
        LogTelemetry(line);
    // The scores are logged before the message goes out, so they are written even if its receiver
    // removes the game. No next state is queued here.
    SendRootMessage(GM_GAMESCORED, m_GameId);
}

void GameShell::ResumeHole() {
    CGameSettings* settings = WritableSettings();
    const bool viewed = m_GameCommand.IsViewed();
    // A finished game that is not viewed has no hole to take up and goes to scoring ahead of
    // anything else queued.
    if (m_GameCommand.IsEndOfRound() && !viewed) {
        AddStateFront(GAMESHELL_ENDROUND);
        return;
    }
    // A resumed game is past its first start, so the next StartHole sends the ordinary hole
    // message. The first-hole message for the resumed hole is sent at the end of this method.
    m_FirstHoleStarted = true;
    const bool replay = settings && settings->IsLoadedReplay();
    const int replayPlayer = settings ? settings->GetReplayPlayerID() : -1;
    GameLevelShell* replayLevel = nullptr;
    for (PlayerControlShell* control : m_Controls) {
        // Each control starts from an empty queue and gets exactly one state: the viewed replay
        // golfer clears his sync, the other golfers of a loaded replay wait for their turn, and in
        // an ordinary game everyone applies his sync.
        control->ClearStates();
        if (replay && control->GetPlayerIndex() == replayPlayer) {
            if (viewed) {
                PlayerCommand player;
                player.Select(m_GameId, replayPlayer);
                player.SetupReplayShot();
                replayLevel = dynamic_cast<GameLevelShell*>(GetParent());
                if (!replayLevel)
                    if (CAppShell* app = GetAppShell(); app && app->GetMainFrame())
                        replayLevel = app->GetMainFrame()->GetLevelShell();
                control->AddState(PCSHELL_CLEARSYNC);
                ShowCursorFully();
            } else {
                control->AddState(PCSHELL_WAITTURN);
            }
        } else if (replay) {
            control->AddState(PCSHELL_WAITTURN);
        } else {
            control->AddState(PCSHELL_APPLYSYNC);
        }
    }
    const int hole = m_GameCommand.GetHoleNumber();
    const int first = settings ? settings->FirstHoleNumber() : 1;
    const int last = settings ? settings->LastHoleNumber() : 18;
    // A hole outside the round cannot be resumed, so it is started afresh: with a range of 1 to
    // 18, hole 0 or 19 goes to StartHole. The exception is a loaded replay of the practice hole,
    // which may lie outside the range.
    if (hole < first || hole > last) {
        if (!(replay && settings && hole == static_cast<int>(settings->PracticeHole()))) {
            if (replayLevel)
                replayLevel->UpdateToolbar();
            AddState(GAMESHELL_STARTHOLE);
            return;
        }
    }
    m_GameCommand.ResumeHole();
    // The golfer with the honour waits for the replay to end. He is known once the hole is
    // taken up, and every queue has been set by then, so that no later emptying drops him.
    if (replayLevel) {
        replayLevel->FocusReplayPlayer(m_GameCommand.GetPlayerId());
        replayLevel->UpdateToolbar();
    }
    AddState(GAMESHELL_PLAYHOLE);
    SendRootMessage(GM_FIRSTHOLESTARTED, 0);
}

// Queues are reset and refilled before the next golfer to play is cleared, so the turn is worked
// out again from the applied sync. The step queues no game state of its own.
void GameShell::ResynchronizePlayers() {
    for (PlayerControlShell* control : m_Controls) {
        control->ResetStates();
        control->AddState(PCSHELL_APPLYSYNC);
    }
    m_GameCommand.ClearNextToPlay();
}

// Keeps remote and computer golfers going while the game is out of view; human controls get no
// turn here. The state repeats until the game is viewed, then the next golfer to play is cleared
// and normal play takes over.
void GameShell::ContinueHole() {
    UpdateRemoteControls();
    UpdateComputerControls();
    if (m_GameCommand.IsViewed()) {
        m_GameCommand.ClearNextToPlay();
        RunState(GAMESHELL_PLAYHOLE);
    } else {
        AddState(GAMESHELL_CONTINUE);
    }
}

// ---------------------------------------------------------------------------------------
// Match outcome

void GameShell::CheckMatchOutcome() {
    CGameSettings* settings = WritableSettings();
    if (!settings)
        return;
    const int type = static_cast<int>(settings->TypeOfPlay());
    const bool viewed = m_GameCommand.IsViewed();
    CErrorCommand box;

    if (type == TypeOfPlay_Skins) {
        // A carry on the last hole means its skin has no winner, so the game is extended into
        // sudden death. The test for an extended game keeps this from being announced again on
        // each further tied hole.
        if (m_GameCommand.IsLastHoleSkinsCarry() && !m_GameCommand.IsGameExtended()) {
            if (viewed)
                box.Show(24264u, 24263u, MessageBoxStyle_OK);
            m_GameCommand.SetGameExtended(true);
            m_GameCommand.SetSuddenDeath(true);
        }
        return;
    }
    if (type != 2 && type != 5 && type != 10 && type != 11 && type != 12 && type != 17)
        return;
    // Once the game is extended, by sudden death or by a Yes to playing the remaining holes, the
    // result is not announced again.
    if (m_GameCommand.IsGameExtended())
        return;

    const bool tied = m_GameCommand.GetMatchWinnerScore() == 0;
    if (settings->UserMode() == UserMode_TeamTour && !viewed && tied) {
        // An unwatched tie in this mode is settled by chance: random(2) gives 0 or 1, so v is -1
        // or 1, and the two golfers get opposite totals, such as 1 and -1, which cannot tie.
        const int v = random(2) != 0 ? 1 : -1;
        if (CPlayer* first = m_GameCommand.GetPlayer(0))
            first->SetTotalScore(v);
        if (CPlayer* second = m_GameCommand.GetPlayer(1))
            second->SetTotalScore(-v);
        return;
    }
    // A remote game goes to sudden death on a tie whatever the setting says. The scoreboard is
    // closed before the box is shown, and the hole clock is reset after it, so time spent in the
    // box is not counted.
    if (tied && (settings->SuddenDeath() || settings->IsRemoteGame())) {
        SendRootMessage(GM_CLOSESCOREBOARD, 0);
        if (viewed)
            box.Show(24266u, 24265u, MessageBoxStyle_OK);
        SendRootMessage(GM_HOLECLOCKRESET, 0);
        m_GameCommand.SetGameExtended(true);
        m_GameCommand.SetSuddenDeath(true);
        return;
    }

    const int last = settings->LastHoleNumber();
    // Above zero when the match was decided early: with last hole 18 and the match won on hole 16,
    // 2 remain.
    const int remaining = last - m_GameCommand.GetHoleNumber();
    std::string message;
    DWORD title;
    const int score = m_GameCommand.GetMatchWinnerScore();
    if (score != 0) {
        std::string winner = m_GameCommand.GetMatchWinnerName();
        std::string verb, tail;
        GetString(m_GameCommand.GetTeamSize() == 1 ? 24253 : 24254, verb);
        char buffer[512];
        if (remaining > 0) {
            GetString(24256, tail);
            // Example: a lead of 3 with 2 holes left gives the name, the verb, 3, the joining text
            // and "2.". After the last hole the shorter form below leaves out the second number.
            // Text beyond 511 characters is cut off by the buffer size.
            std::snprintf(buffer, sizeof(buffer), "%s %s %d %s %d.", winner.c_str(), verb.c_str(), score, tail.c_str(),
                          remaining);
        } else {
            GetString(24250, tail);
            std::snprintf(buffer, sizeof(buffer), "%s %s %d %s.", winner.c_str(), verb.c_str(), score, tail.c_str());
        }
        message = buffer;
        title = 24255;
    } else {
        GetString(24249, message);
        title = 24248;
    }

    bool extend = false;
    // Only a viewed, local game outside career play lets the player choose. Yes extends the game
    // so that the remaining holes are played; any other answer moves the hole number to the last
    // hole.
    if (viewed && remaining > 0 && !settings->IsRemoteGame() && !settings->IsCareerGameType()) {
        std::string question;
        GetString(ToolBarCommand_PlayRemainingHoles, question);
        const std::string text = message + "\n\n" + question + "?";
        if (box.Show(text.c_str(), 24255u, MessageBoxStyle_YesNo) == MessageBoxResult_Yes) {
            extend = true;
        } else {
            m_GameCommand.SetHoleNumber(last, false);
        }
    } else if (viewed) {
        box.Show(message.c_str(), title, MessageBoxStyle_OK);
    }
    // Written on every path that gets this far, so declining, or having no choice, leaves the game
    // explicitly not extended.
    m_GameCommand.SetGameExtended(extend);
}
