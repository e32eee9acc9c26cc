/*
 * Runs the part that end-of-round screens share: it tests for a tie at the top, settles or starts
 * sudden death, builds the frame with its buttons, and opens the scorecard and boards.
 * InitResultsScreen either ends the screen at once through OnBack or builds the frame. After that,
 * Process turns button commands into calls, and Continue reaches the same OnBack. The tie test
 * stores the leading score, which the play-off setup uses later, so it has to run first. The exit
 * code set in OnBack tells what follows: the next round, the end of the round or a play-off hole.
 */
#include "results/endgame/EndGameShell.h"

#include <cstring>

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "ingame/SkillsDisplayShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"
#include "results/ResultsLevel.h"
#include "results/boards/LeaderBoardShell.h"
#include "results/boards/MatchLeaderBoardShell.h"
#include "results/boards/OnlineLeaderBoardShell.h"
#include "results/endgame/PlayoffRoutine.h"
#include "results/scorecard/ScoreShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/ProgramCursor.h"
#include "shell/ShellStatics.h"

namespace {

constexpr int EndGameDepth = 35;
constexpr unsigned Text_DrawnWinnerAfterPlayoff = 24116;
constexpr unsigned Text_DrawnWinner = 24117;
constexpr unsigned Text_Title = 25473;
constexpr unsigned Bitmap_Panel = 13301;
constexpr unsigned Bitmap_Header = 21050;
constexpr int TypeOfPlay_Skills = 14;
// The cup board of the career, which the factory builds: the HUD stays hidden when it closes.
CShell* MakeCupBoard() {
    // Gives null when the root shell is not the application shell, so callers check before adding
    // the board.
    auto* root = dynamic_cast<CAppShell*>(GetRootShell());
    if (!root)
        return nullptr;
    CScreenArgs args;
    args.Values = {0, 0, 1};
    return GetScreenFactory().MakeScreen(*root, Screen_LeaderBoard, args, LeaderBoardVariant_Cup);
}

} // namespace

EndGameShell::EndGameShell(CShell* root) : CGameScreen(root, FullScreenRect()) {
    HideCursorFully();
    CSystemCommand system;
    m_Settings = system.GetGameSettings();
    // The pointer stays null here, and InitResultsScreen later ends the screen because of it.
    if (!m_Settings)
        return;
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    // The career golfer must carry the name of the current profile. If nobody matches,
    // m_CareerPlayer stays null.
    for (CPlayer* golfer : CPlayoffRoutine::SelectedGolfers(*m_Settings))
        if (golfer->IsCareerPlayer() && std::strcmp(golfer->GetName(), profile) == 0)
            m_CareerPlayer = dynamic_cast<CareerPlayer*>(golfer);
}

// Deletes the pictures and the title, which were created with automatic deletion off. The buttons
// are not deleted here; they were handed over through AddControl.
EndGameShell::~EndGameShell() {
    delete m_Header;
    delete m_Panel;
    delete m_Title;
}

void EndGameShell::Enter() {
    // A screen that ended unseen has shown the HUD again for what follows: it stays.
    if (InitResultsScreen())
        results::HideHud();
}

unsigned EndGameShell::Process() {
    // The cases are the command numbers given to the buttons in InitResultsScreen. A derived
    // screen can also queue Continue itself with AddState.
    switch (GetState()) {
    case EndGameCmd_Continue: OnBack(); break;
    case EndGameCmd_Scorecard: OpenScoreCard(); break;
    case EndGameCmd_Leaderboard: OpenLeaderBoard(); break;
    default: break;
    }
    return CDialogScreen::Process();
}

bool EndGameShell::OnAccept() {
    m_Cancelled = true;
    return true;
}

// Each path sets the exit code before OnCancel closes the dialog. Without settings there is
// nothing to decide, and the round counts as finished.
bool EndGameShell::OnBack() {
    if (!m_Settings) {
        SetExitCode(Screen_RoundFinishedId);
        return CDialogScreen::OnCancel();
    }
    // Tested again so that the decision and the leading score passed to SetUpPlayoffHole match the
    // present scores.
    const bool tied = IsTiedForLead();
    const int decision = CPlayoffRoutine::ContinueDecision(*m_Settings, tied);
    if (decision == Screen_NextRoundId) {
        CPlayoffRoutine::MoveToNextRound(*m_Settings);
        SetExitCode(Screen_NextRoundId);
    } else if (decision == Screen_RoundFinishedId) {
        SetExitCode(Screen_RoundFinishedId);
    } else {
        // Sudden death starts once. If the tie lasts after a play-off hole, it is already running
        // and just the next hole is set up.
        if (!m_Settings->InSuddenDeath())
            StartSuddenDeath();
        SetUpPlayoffHole();
    }
    // Undoes the HideHud of Enter. InitResultsScreen also comes through here when it ends the
    // screen unseen, so Enter must not hide the HUD afterwards.
    results::ShowHud();
    return CDialogScreen::OnCancel();
}

// Match-based rounds have no tie for the lead here; for them m_TiedForLead and m_LeadingScore keep
// their earlier values.
bool EndGameShell::IsTiedForLead() {
    if (!m_Settings || m_Settings->MatchBasedRound())
        return false;
    m_TiedForLead = CPlayoffRoutine::IsTiedForLead(*m_Settings, m_LeadingScore);
    return m_TiedForLead;
}

void EndGameShell::SelectLeaderForSuddenDeath() {
    // Cleared first, because InitResultsScreen reads the flag afterwards: it must be true only if
    // a winner was drawn in this call.
    m_Settings->SuddenDeathWasSimulated(false);
    const CPlayoffRoutine::Leaders leaders = CPlayoffRoutine::FindSuddenDeathLeaders(*m_Settings);
    // When no draw is made the flag stays false, and a tie then leads to a play-off in
    // InitResultsScreen.
    if (!leaders.CrossTeamTie || leaders.LocalHumanTied || leaders.Candidates.empty())
        return;
    const int count = static_cast<int>(leaders.Candidates.size());
    // With 3 candidates the valid indexes are 0 to 2; anything outside falls back to the first
    // candidate.
    int index = random(count);
    if (index < 0 || index >= count)
        index = 0;
    CPlayer* winner = leaders.Candidates[static_cast<std::size_t>(index)];
    m_WinnerName = winner->GetName();
    m_RandomWinner = true;
    m_Settings->SuddenDeathWasSimulated(true);
    // Other modes need just the name and the flags. Career and team tour also pass the drawn
    // result on to the career's event.
    const int mode = m_Settings->UserMode();
    if (mode != UserMode_Career && mode != UserMode_TeamTour)
        return;
    // Takes the common base by reference so that both command types below can use the same steps.
    // The event is selected before the validity test, and an invalid career is left without a
    // simulated result.
    auto simulate = [this, winner](CareerCommand& career) {
        career.Select(0);
        career.SelectEvent(m_Settings->TournamentEvent());
        if (!career.IsValidCareer())
            return;
        const std::vector<CPlayer*> golfers = CPlayoffRoutine::SelectedGolfers(*m_Settings);
        if (!golfers.empty())
            career.SelectPlayer(golfers.front()->GetName());
        career.EventSimulateSuddenDeath(winner->GetTeam());
    };
    if (mode == UserMode_Career) {
        TourneyCommand tourney(0);
        simulate(tourney);
    } else {
        TeamTourCommand tour(0);
        simulate(tour);
    }
}

void EndGameShell::StartSuddenDeath() { CPlayoffRoutine::StartSuddenDeath(*m_Settings); }

// Uses the score stored by IsTiedForLead. The exit code also tells the career screen that the
// result is not final, so it makes no sponsor offer.
void EndGameShell::SetUpPlayoffHole() {
    CPlayoffRoutine::SetUpPlayoffHole(*m_Settings, m_LeadingScore);
    SetExitCode(Screen_RestartAfterSessionId);
}

// Returns false when the screen has already ended itself through OnBack; m_EndedUnseen is then set
// and none of the panel, title or buttons exist.
bool EndGameShell::InitResultsScreen() {
    if (!m_Settings) {
        m_EndedUnseen = true;
        OnBack();
        return false;
    }
    // Kept from before the draw, since the test below needs both the tie and whether the draw
    // settled it.
    const bool tied = IsTiedForLead();
    if (m_Settings->SuddenDeath() && !m_Settings->MatchBasedRound())
        SelectLeaderForSuddenDeath();
    // Two cases skip the screen: a tie that sudden death must still break, and a watch group of
    // -1. A drawn winner sets the simulated flag, so that tie does not skip the screen.
    if ((tied && m_Settings->SuddenDeath() && !m_Settings->SuddenDeathWasSimulated()) ||
        m_Settings->WatchGroup() == -1) {
        m_EndedUnseen = true;
        OnBack();
        return false;
    }
    // The drawn winner is announced before the screen is built, with a different text when a
    // play-off had already begun.
    if (m_RandomWinner) {
        std::string text;
        FormatTextId(text, m_Settings->InSuddenDeath() ? Text_DrawnWinnerAfterPlayoff : Text_DrawnWinner,
                     m_WinnerName.c_str());
        CErrorCommand error;
        error.Show(text.c_str(), Title_Common, MessageBoxStyle_OK);
    }
    InitScreen(true, -1);

    m_Panel = MakePicture(Bitmap_Panel, 115, 110);
    m_PanelOrigin = CPoint(ScaleX(115), ScaleY(110));
    m_Header = MakePicture(Bitmap_Header, 153, 150);
    m_ContinueButton = MakeButton(EndGameCmd_Continue, 725, 589, 84, 1430, 1429);
    m_ScorecardButton = MakeButton(EndGameCmd_Scorecard, 555, 589, 165, 1433, 1432);
    // Outside tournaments this button stays null, which is why ShowResults and HideResults check
    // each pointer.
    if (m_Settings->Tournament())
        m_LeaderboardButton = MakeButton(EndGameCmd_Leaderboard, 390, 589, 165, 1433, 1432);
    auto* title = new TextInfo(Text_Title, CRect(ScaleX(465), ScaleY(158), ScaleX(865), ScaleY(183)), ScaleY(18),
                               0x26, 0, 0xFFFFFFFF, false, 0.0f);
    title->SetFont(ScaleY(12), "QVX Sans", false, true, -1);
    m_Title = MakeText(title);
    ShowAnimation(m_Title);
    return true;
}

// The picture is visible at once, unlike a text from MakeText. The caller keeps the pointer and
// has to delete it, as automatic deletion is off.
ShowAnimate* EndGameShell::MakePicture(unsigned bitmapId, int x, int y) {
    auto* picture = new ShowAnimate(
        new SurfaceFrame(bitmapId, CPoint(ScaleX(x), ScaleY(y)), GetScaleX(), GetScaleY(), GetBmpInstance(), nullptr),
        static_cast<SortOrder>(EndGameDepth), 1, 0);
    picture->AutoDelete(false);
    ShowAnimation(picture);
    return picture;
}

AnimatedText* EndGameShell::MakeText(TextInfo* info) {
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    text->SetSortOrder(static_cast<SortOrder>(EndGameDepth));
    return text;
}

// The command number doubles as the text id of the label, so a new command needs a string with the
// same number.
CHighlightBtnShell* EndGameShell::MakeButton(int command, int x, int y, int labelWidth, unsigned upBitmap,
                                             unsigned downBitmap) {
    auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(ScaleX(x), ScaleY(y)),
                                CRect(0, 0, ScaleX(labelWidth), ScaleY(20)), upBitmap, downBitmap, 0, ButtonState_Up);
    auto* label = new TextInfo(static_cast<DWORD>(command), CRect(0, 0, ScaleX(labelWidth), ScaleY(20)),
                               ScaleY(10), 0x25, 0, 0xFFFFFFFF, false, 0.0f);
    label->SetTextColorOff(0, 0xFFFFFFFF);
    label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    auto* button = new CHighlightBtnShell(this, info, nullptr, label, true, GetScaleX(), GetScaleY(), 0);
    button->SetSortOrder(static_cast<SortOrder>(EndGameDepth));
    AddControl(button);
    return button;
}

void EndGameShell::ShowResults() {
    // The casts give the list a single element type, since the title is a different class from the
    // two pictures.
    for (Animate* item : {static_cast<Animate*>(m_Header), static_cast<Animate*>(m_Panel),
                          static_cast<Animate*>(m_Title)})
        if (item)
            item->Show();
    for (CHighlightBtnShell* button : {m_ContinueButton, m_LeaderboardButton, m_ScorecardButton})
        if (button)
            button->Show();
}

void EndGameShell::HideResults() {
    for (Animate* item : {static_cast<Animate*>(m_Header), static_cast<Animate*>(m_Panel),
                          static_cast<Animate*>(m_Title)})
        if (item)
            item->Hide();
    for (CHighlightBtnShell* button : {m_ContinueButton, m_LeaderboardButton, m_ScorecardButton})
        if (button)
            button->Hide();
}

// Picks the board by format, from special to general: the cup board for four team tour rules, the
// match or cup board for career events of those formats, then the ordinary or online leaderboard.
void EndGameShell::OpenLeaderBoard() {
    if (!m_Settings)
        return;
    const int mode = m_Settings->UserMode();
    CareerCommand career(0);
    career.SelectEvent(m_Settings->TournamentEvent());
    TeamTourCommand tour(0);
    tour.SelectCurrentEvent();
    // Looked up in every mode, but the rules count only for a team tour tournament in the test
    // below.
    tour.SelectRound(tour.EventRoundReference(m_Settings->TournamentRound()));
    const int rules = tour.RoundRulesTypeOfPlay();
    if (m_Settings->Tournament() && mode == UserMode_TeamTour &&
        (rules == 2 || rules == 10 || rules == 11 || rules == 12)) {
        if (CShell* board = MakeCupBoard())
            AddChild(board);
        return;
    }
    if (mode == UserMode_Career && career.EventIsMatchChampFormat()) {
        auto* board = new CMatchLeaderBoardShell(m_Settings->TournamentEvent());
        board->SetNoHudRestore();
        AddChild(board);
        return;
    }
    if (mode == UserMode_Career && career.EventIsCupPlayFormat()) {
        if (CShell* board = MakeCupBoard())
            AddChild(board);
        return;
    }
    auto* board = m_Settings->IsInternetGame() ? new COnlineLeaderBoardShell(true) : new CLeaderBoardShell(true);
    // The results screen is still open beneath the board, so closing the board must not bring the
    // HUD back.
    board->SetNoHudRestore(true);
    AddChild(board);
}

// A skills game gets its own display. In other games the card opens on a golfer of the focus game,
// or on the first golfer when none belongs to it.
void EndGameShell::OpenScoreCard() {
    if (!m_Settings)
        return;
    if (m_Settings->TypeOfPlay() == TypeOfPlay_Skills) {
        AddChild(new CSkillsDisplayShell(true));
        return;
    }
    const std::vector<CPlayer*> golfers = CPlayoffRoutine::SelectedGolfers(*m_Settings);
    if (golfers.empty())
        return;
    const int focus = results::FocusGameId();
    CPlayer* golfer = golfers.front();
    // Searching from the back finds the last match: with pairings 2, 5, 5 and focus game 5, the
    // third golfer is chosen. The course still comes from the first golfer.
    for (auto it = golfers.rbegin(); it != golfers.rend(); ++it)
        if ((*it)->Pairing() == focus) {
            golfer = *it;
            break;
        }
    auto* card = new CScoreShell(golfers.front()->CurrentCourse(), golfer, true);
    card->SetEndOfRoundMode();
    AddChild(card);
}
