/*
 * Settles a team-tour round in the career and shows its outcome as result lines, with a match
 * tally while the event is still running. BuildTeamTourResults does both jobs in one pass: it
 * saves the career, gathers names, places and scores, applies unlocks or a shared purse, and then
 * makes the texts. TeamTourCommand works on a current selection of event, round, team and golfer,
 * so what a query returns depends on the Select calls before it. Values needed later are therefore
 * copied out before the selection moves on.
 */
#include "results/endgame/TeamTourEndGameShell.h"

#include <cctype>
#include <cstring>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "results/ResultsLevel.h"

namespace {

constexpr DWORD TeamTourWhite = 0xFFFFFF;
constexpr unsigned Bitmap_TeamTourRule = 5138;
constexpr unsigned Text_TeamWon = 31648;
constexpr unsigned Text_TeamLost = 31649;
constexpr unsigned Text_TeamTied = 31669;
constexpr unsigned Text_MatchWon = 31662;
constexpr unsigned Text_MatchLost = 31663;
constexpr unsigned Text_NoneUnlocked = 25530;
constexpr unsigned Text_Unlocked = 25531;
constexpr unsigned Text_PurseShared = 25533;
constexpr unsigned Text_TeamLeads = 31665;
constexpr unsigned Text_TeamLevel = 31666;
constexpr unsigned Text_TeamTrails = 31667;
constexpr unsigned Text_PrizeLine = 31650;
constexpr unsigned Text_LadderLine = 31652;
constexpr unsigned Text_ExperienceLine = 25519;
constexpr unsigned Text_Tally = 24531;
constexpr unsigned Text_GolferLabel = 31629;
constexpr DWORD Attribute_Unlockable = 0x1;
constexpr int TeamMatchPlay = 2;

// The result lines: one rectangle, moved down line by line (the prize line after a gap).
constexpr int TeamLineLeft = 225, TeamLineRight = 767, TeamLineHeight = 21;
// One top for each line, in the order of the texts array in BuildTeamTourResults. Lines are 35
// units apart, and 72 before the prize line.
constexpr int TeamLineTops[TeamTourLine_Count] = {222, 257, 292, 364, 399, 434};

std::string TeamTextOf(unsigned id) {
    std::string text;
    GetString(id, text);
    return text;
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Selects golfer i of the selected team.
bool SelectTeamGolfer(TeamTourCommand& tour, int index) {
    return tour.SelectPlayer(tour.TeamGetPlayerId(index));
}

} // namespace

TeamTourEndGameShell::TeamTourEndGameShell(CShell* root) : EndGameShell(root) {}

// After a round that ended unseen these pointers are still null, and deleting null does nothing.
TeamTourEndGameShell::~TeamTourEndGameShell() {
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
    for (AnimatedText*& line : m_Lines) {
        delete line;
        line = nullptr;
    }
    for (AnimatedText*& text : m_Tally) {
        delete text;
        text = nullptr;
    }
}

// The build runs even when the screen is not seen, because it also saves the career, the unlocks
// and the purse. Only the HUD call and the drawing depend on being seen.
void TeamTourEndGameShell::Enter() {
    const bool seen = InitResultsScreen();
    BuildTeamTourResults();
    if (seen)
        results::HideHud();
}

unsigned TeamTourEndGameShell::Process() { return EndGameShell::Process(); }

bool TeamTourEndGameShell::OnMessage(MessageInput*) { return false; }

// Makes one text and shows it at once; callers that want it hidden do so afterwards. The caller
// stores the pointer, and the destructor deletes it.
AnimatedText* TeamTourEndGameShell::MakeLineText(const std::string& text, int left, int top, int right, int bottom,
                                                 unsigned format, int size) {
    auto* info = new TextInfo(text.c_str(), CRect(ScaleX(left), ScaleY(top), ScaleX(right), ScaleY(bottom)),
                              ScaleY(size), format, 0, 0xFFFFFFFF, false, 0.0f);
    info->SetTextColorOn(TeamTourWhite, 0xFFFFFFFF);
    info->TurnOn(true); // drawn in its "on" colour: a text of the screen, not a button label
    info->SetFont(ScaleY(size), "QVX Sans", false, true, -1);
    AnimatedText* shown = MakeText(info);
    ShowAnimation(shown);
    return shown;
}

void TeamTourEndGameShell::BuildTeamTourResults() {
    if (!m_Settings)
        return;
    TeamTourCommand tour(0);
    // Room for 32 characters and the terminator. The name serves as the key for finding the user's
    // team and golfer.
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    const int tournamentRound = m_Settings->TournamentRound();

    // 1. The career as it stands at the end of the round.
    tour.SelectCurrentEvent();
    tour.SelectTeamWithPlayer(profile);
    tour.SelectPlayer(profile);
    // A failed save is only logged and the results go on. This save holds the career before any
    // unlock or shared purse, which have a save of their own further down.
    if (!tour.SaveToFile())
        TypedDebugStrings::GetInstance()->Log(0, "TeamTourEndGameShell::BuildTeamTourResults: career not saved\n");

    // False when the round ended unseen: no picture or text is made then, but the career work
    // below still runs in full.
    const bool built = !m_EndedUnseen;
    if (built) {
        m_Pictures[0] = MakePicture(Bitmap_TeamTourRule, 222, 521);
        m_Pictures[1] = MakePicture(Bitmap_TeamTourRule, 222, 330);
    }

    // 3. The opposing team's first golfer.
    const int opponentTeam = tour.EventGetTeamOpponent();
    tour.SelectTeam(opponentTeam);
    SelectTeamGolfer(tour, 0);
    // Id and name are kept now, because the selection goes back to the user's team in the next
    // step and the opponent is needed again later.
    const int opponentGolfer = tour.GetPlayerId();
    const std::string opponentName = tour.PlayerName();

    // 4. The user's team and its ladder place.
    tour.SelectTeamWithPlayer(profile);
    const int userTeam = tour.GetTeamId();
    SelectTeamGolfer(tour, 0);
    // The ladder position counts from 0, so position 0 is shown as place 1.
    const int ladder = tour.TeamGetLadderPos() + 1;

    const int purse = tour.EventPrizesPurse();
    std::string prize;
    PrintAmericanMoney(prize, purse);

    tour.SelectRound(tour.EventRoundReference(tournamentRound));
    // Read while the first golfer of the user's team is still selected; after the opponent is
    // selected below, the same call would ask about him.
    const bool won = tour.PlayerResultsPosition() == 1;

    unsigned title = Text_TeamWon;
    unsigned second = Text_Unlocked;
    std::string third;

    tour.SelectPlayer(opponentGolfer);
    // The opposing team's first golfer decides for the whole team whether there is anything to
    // unlock.
    const bool unlockable = (tour.PlayerGetAttributes() & Attribute_Unlockable) != 0;

    tour.SelectCurrentEvent();
    const bool completed = tour.IsEventCompleted();
    tour.SelectRound(tour.EventRoundReference(tournamentRound));

    // Each active golfer of the user's team who finished the round won its match (a score above
    // 0) or lost it.
    auto countMatches = [&](int& wins, int& losses) {
        tour.SelectTeam(userTeam);
        const int golfers = tour.TeamGetNumPlayers();
        for (int i = 0; i < golfers; ++i) {
            SelectTeamGolfer(tour, i);
            if (tour.PlayerGetActiveStatus() == 0 || !tour.PlayerResultsFinishedRound(tournamentRound))
                continue;
            if (tour.PlayerResultsScore() > 0)
                ++wins;
            else
                ++losses;
        }
    };

    // 10. A finished team match whose golfers won as many matches as they lost is tied.
    bool tied = false;
    // The other conditions limit ties to completed team matches against more than one opponent.
    // Two wins and two losses make a tie; three and one do not.
    if (tour.EventNumOpponents() > 1 && static_cast<int>(tour.RoundRulesTypeOfPlay()) == TeamMatchPlay && completed) {
        int wins = 0, losses = 0;
        countMatches(wins, losses);
        tied = wins == losses;
    }

    int experience = 0;
    std::string tally, userLabel, opponentLabel;
    // From here the screen takes one of two forms: a tally with the matches still to play, or the
    // final outcome with its rewards.
    m_InProgressView = static_cast<int>(tour.EventStatus()) == TournamentStatus_InProgress && !completed;
    if (m_InProgressView) {
        tour.SelectTeam(userTeam);
        experience = tour.GetExpPointsWon();
        tour.SelectRound(tour.EventRoundReference(tour.EventCurrentRound()));

        // The watched group's first golfer of the user's team decides the title (the user's
        // team's first golfer when the group has none).
        bool found = false;
        CGameCommand game;
        game.Select(m_Settings->WatchGroup());
        // The loop ends as soon as a golfer is found, which leaves him selected for the title
        // below. The team test itself changes the selection, so when nobody matches, the user's
        // team has to be selected again.
        for (int i = 0; i < game.GetNumPlayers() && !found; ++i) {
            CPlayer* golfer = game.GetPlayer(i);
            if (!golfer || !tour.SelectTeamWithPlayer(golfer->GetName()) || tour.GetTeamId() != userTeam)
                continue;
            found = tour.SelectPlayer(golfer->GetName());
        }
        if (!found) {
            tour.SelectTeam(userTeam);
            SelectTeamGolfer(tour, 0);
        }
        // Read before countMatches, which moves the selection. The limit agrees with the one used
        // there: a score of 1 or more is a win.
        title = tour.PlayerResultsScore() < 1 ? Text_MatchLost : Text_MatchWon;

        int wins = 0, losses = 0;
        countMatches(wins, losses);
        // With four opponents, two wins and one loss leave one match to play, and the third line
        // then says that the team leads.
        const int left = tour.EventNumOpponents() - wins - losses;

        tour.SelectPlayer(opponentGolfer);
        if (wins > losses)
            FormatTextId(third, Text_TeamLeads, left);
        else if (wins == losses)
            FormatTextId(third, Text_TeamLevel, opponentName, left);
        else
            FormatTextId(third, Text_TeamTrails, left);

        std::string winsText, lossesText;
        PrintIntOrFloat(winsText, "%d", static_cast<float>(wins));
        PrintIntOrFloat(lossesText, "%d", static_cast<float>(losses));
        FormatTextId(tally, Text_Tally, winsText, lossesText);
        FormatTextId(userLabel, Text_GolferLabel, profile, "");
        FormatTextId(opponentLabel, Text_GolferLabel, opponentName, "");
        userLabel = UpperCase(userLabel);
        opponentLabel = UpperCase(opponentLabel);
    } else {
        tour.SelectTeam(userTeam);
        // The finished event uses a different experience query from the running one, where
        // GetExpPointsWon is asked.
        experience = tour.GetLastExpPointsWon();
        bool changed = false;
        // A win is tested first, so the tie counts only when the golfer is not in first position.
        // Anything else is a loss with a prize of 0.
        if (won) {
            if (unlockable) {
                // Beating the team unlocks those of its golfers still locked.
                tour.SelectTeam(opponentTeam);
                const int golfers = tour.TeamGetNumPlayers();
                for (int i = 0; i < golfers; ++i) {
                    SelectTeamGolfer(tour, i);
                    // Golfers without the attribute are passed over, so the third line lists just
                    // the names unlocked now.
                    if ((tour.PlayerGetAttributes() & Attribute_Unlockable) == 0)
                        continue;
                    tour.PlayerUnlock();
                    changed = true;
                    // Puts the separator between names only: two golfers give "A, B", one gives
                    // "A".
                    if (!third.empty())
                        third += ", ";
                    third += tour.PlayerName();
                }
            } else {
                second = Text_NoneUnlocked;
            }
        } else if (tied) {
            // A halved match: each team takes half the purse, rounded down.
            title = Text_TeamTied;
            second = Text_PurseShared;
            // Replaces the full purse printed earlier: a purse of 5001 is shown as 2500.
            PrintAmericanMoney(prize, purse / 2);
            tour.SelectTeamWithCareerPlayer();
            SelectTeamGolfer(tour, 0);
            tour.EventTeamWinTiePurse();
            changed = true;
        } else {
            title = Text_TeamLost;
            second = Text_NoneUnlocked;
            PrintAmericanMoney(prize, 0);
        }
        // The unlocks and the tie purse are kept with the career too.
        if (changed && !tour.SaveToFile())
            TypedDebugStrings::GetInstance()->Log(0, "TeamTourEndGameShell::BuildTeamTourResults: unlocks and purse not saved\n");
    }

    // The career is settled by now; what follows only draws.
    if (!built)
        return;
    std::string prizeLine, ladderLine, experienceLine;
    FormatTextId(prizeLine, Text_PrizeLine, prize);
    FormatTextId(ladderLine, Text_LadderLine, ladder);
    FormatTextId(experienceLine, Text_ExperienceLine, experience);
    // The order must match both the TeamTourLine values and TeamLineTops, because one index is
    // used for all three. An empty third line still gets its text object.
    const std::string texts[TeamTourLine_Count] = {TeamTextOf(title), TeamTextOf(second), third,
                                                   prizeLine,         ladderLine,         experienceLine};
    for (int i = 0; i < TeamTourLine_Count; ++i)
        m_Lines[i] = MakeLineText(texts[i], TeamLineLeft, TeamLineTops[i], TeamLineRight,
                                  TeamLineTops[i] + TeamLineHeight, 0x05, i == TeamTourLine_Title ? 20 : 12);
    if (m_InProgressView) {
        // The tally covers 405 to 426 and would overlap the ladder line at 399 to 420. The lines
        // on rewards and standing are therefore hidden, which leaves the title and the third line
        // above it.
        m_Tally[TeamTourTally_Score] = MakeLineText(tally, 222, 405, 802, 426, 0x25, 20);
        m_Tally[TeamTourTally_User] = MakeLineText(userLabel, 222, 405, 458, 426, 0x26, 12);
        m_Tally[TeamTourTally_Opponent] = MakeLineText(opponentLabel, 566, 405, 802, 426, 0x24, 12);
        for (int line : {TeamTourLine_Second, TeamTourLine_Prize, TeamTourLine_Ladder, TeamTourLine_Experience})
            m_Lines[line]->Hide();
    }
}

void TeamTourEndGameShell::ShowResults() {
    EndGameShell::ShowResults();
    // The lines and pictures do not exist after an unseen end, so each pointer is tested here and
    // in HideResults.
    for (AnimatedText* line : m_Lines)
        if (line)
            line->Show();
    for (ShowAnimate* picture : m_Pictures)
        if (picture)
            picture->Show();
}

void TeamTourEndGameShell::HideResults() {
    EndGameShell::HideResults();
    for (AnimatedText* line : m_Lines)
        if (line)
            line->Hide();
    for (ShowAnimate* picture : m_Pictures)
        if (picture)
            picture->Hide();
}
