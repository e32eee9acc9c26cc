/*
 * Plays each hole as a contest of one skill by putting extra states into the base game's queue.
 * StartHole puts the begin state in front, and FinishHole puts the result state in front once the
 * hole is closed. Process acts on these states before it lets the base class do its own frame. The
 * result step leaves its title in one request shared by the whole program, which the static
 * getters read.
 */
#include "round/SkillsCompetitionShell.h"

#include <string>

#include "ingame/SkillsDisplayShell.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "round/PlayerControlShell.h"

namespace {

CGameSettings* SkillsSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

// What the skills results display shows when the results board opens: the single-skill result
// and its title, handed to the skills results display as well.
struct SkillsDisplayRequest {
    bool SingleSkillResult = false;
    std::string Title;
};

SkillsDisplayRequest& SkillsDisplay() {
    static SkillsDisplayRequest request;
    return request;
}

} // namespace

bool SkillsCompetitionShell::IsSingleSkillResult() {
    return SkillsDisplay().SingleSkillResult;
}

// The reference points into the shared request, so its text changes when the next skill is
// announced; copy it to keep a title.
const std::string& SkillsCompetitionShell::GetSkillResultTitle() {
    return SkillsDisplay().Title;
}

SkillsCompetitionShell::SkillsCompetitionShell(int gameIndex) : GameShell(gameIndex) {}

unsigned SkillsCompetitionShell::Process() {
    switch (m_State) {
    case GAMESHELL_BEGINSKILL:
        BeginSkill();
        break;
    case GAMESHELL_SKILLRESULT:
        AnnounceSkillWinner();
        break;
    case GAMESHELL_AFTER_SPEED_TEST:
        ShowSkillDetail();
        break;
    default:
        break;
    }
    return GameShell::Process();
}

int SkillsCompetitionShell::ProcessChild(CShell* child) {
    return GameShell::ProcessChild(child);
}

void SkillsCompetitionShell::StartHole() {
    GameShell::StartHole();
    AddStateFront(GAMESHELL_BEGINSKILL);
}

void SkillsCompetitionShell::BeginSkill() {
    if (CGameSettings* settings = SkillsSettings())
        settings->SetReplayPlayerID(-1);
}

void SkillsCompetitionShell::PlayHole() {
    GameShell::PlayHole();
    // FindState gives a negative number when the state is not queued, so the controls get this
    // extra update only once the finish of the hole is waiting.
    if (FindState(GAMESHELL_FINISHHOLE, false) >= 0) {
        UpdateHumanControls();
        UpdateRemoteControls();
        UpdateComputerControls();
    }
}

void SkillsCompetitionShell::FinishHole() {
    RemoveQueued(GAMESHELL_FINISHHOLE);
    CourseCommand course;
    if (!course.CheckDataLoad()) {
        // Without loaded course data the round is quit here, so no result is queued.
        QuitRoundWithoutAsking();
        return;
    }
    m_GameCommand.FinishHole();
    SendRootMessage(GM_HOLEFINISHED, m_GameId);
    AddStateFront(GAMESHELL_SKILLRESULT);
}

void SkillsCompetitionShell::AnnounceSkillWinner() {
    // Cancel is tested before the end of the round. Either one leaves without a new title, so the
    // display keeps what it was last told.
    if (m_GameCommand.IsCanceled()) {
        AddState(-1);
        return;
    }
    if (m_GameCommand.IsEndOfRound()) {
        AddState(GAMESHELL_ENDROUND);
        return;
    }
    const std::string winner = m_GameCommand.GetSingleSkillWinnerName();
    std::string title;
    // With no winner's name the title is the fixed text 25140; otherwise the name is put into text
    // 25139.
    if (winner.empty())
        GetString(25140, title);
    else
        FormatTextId(title, 25139, winner);
    // Both holders of the title are filled before the hole results are queued, so the board finds
    // them ready.
    SkillsDisplay().SingleSkillResult = true;
    SkillsDisplay().Title = title;
    CSkillsDisplayShell::SetSingleSkillResult(true);
    CSkillsDisplayShell::SetTitle(title);
    if (CGameSettings* settings = SkillsSettings())
        settings->SetReplayPlayerID(-1);
    AddState(GAMESHELL_HOLERESULTS);
}

void SkillsCompetitionShell::ShowSkillDetail() {
    if (CShell* root = GetRootShell())
        root->AddState(197);
}
