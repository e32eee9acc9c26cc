// What a round books in a career: experience for career golfers, a challenge's purse, and for a
// career tournament or team-tour round its load into the game settings, its results, records,
// trophy balls and trophies, and the forfeit of a round left half-way.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

#include "interfaces/AnimationCommand.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "interfaces/UtilFunctions.h"
#include "records/TrophyDetailShells.h"
#include "round/GameLevelShell.h"
#include "round/SessionShell.h"
#include "shell/AppServices.h"
#include "shell/PleaseWaitShell.h"
#include "shell/TextIdLookup.h"

namespace {

// A full 18 holes give 18 * 50 = 900 points.
constexpr int CareerExpPerHole = 50;
constexpr DWORD Text_RecordBroken = 25696;
constexpr DWORD Text_RecordBrokenTitle = 25695;
constexpr DWORD Text_AppTitle = 24000;
constexpr DWORD Text_RaiseDifficulty = 24398;
constexpr DWORD Text_QuitWait = 24131;
constexpr DWORD Text_TiedPlace = 24059; // "T%d", as the boards show a shared place
// ExitCareerRound sets this flag on the quitting side and reads it back to decide who loses a
// match.
constexpr int GolferFlagQuit = 4;

// Can be null; the callers in this file test it before use.
CGameSettings* CareerSettings() { return CSystemCommand().GetGameSettings(); }

TypedDebugStrings* CareerLog() { return TypedDebugStrings::GetInstance(); }

CAR_RECORDS RecordId(int index) { return static_cast<CAR_RECORDS>(index); }

// The longest run of holes 1 to 18 with a birdie, and their count.
void CareerBirdieRuns(CPlayer* golfer, int& count, int& longest) {
    count = longest = 0;
    int run = 0;
    for (int hole = 1; hole <= 18; ++hole) {
        PlayerStats* stats = golfer->GetHoleStats(hole);
        // A hole without stats counts as no birdie and so also breaks the run.
        if (stats && stats->Birdies() == 1.0f) {
            ++count;
            // Birdies on holes 3, 4, 5 and 9 give a count of 4 and a longest run of 3.
            longest = std::max(longest, ++run);
        } else {
            run = 0;
        }
    }
}

// Ignores case and treats a null name as an empty one, so two missing names are equal.
bool CareerNamesEqual(const char* a, const char* b) { return strcasecmp(a ? a : "", b ? b : "") == 0; }

} // namespace

// Searches the watched game for a career golfer whose name matches the current profile exactly,
// case included. The loop does not stop at a hit, so the last match wins. Null means no settings
// or no such golfer, and BookCareerResults then turns to the profile's file.
CareerPlayer* SessionShell::FindProfileCareerPlayer() {
    CGameSettings* settings = CareerSettings();
    if (!settings)
        return nullptr;
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    CGameCommand game(settings->WatchGroup());
    CareerPlayer* found = nullptr;
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        if (golfer && golfer->IsCareerPlayer() && std::strcmp(golfer->GetName(), profile) == 0)
            if (auto* career = dynamic_cast<CareerPlayer*>(golfer))
                found = career;
    }
    return found;
}

// The value shown is the old record, formatted by the kind of record, not the new one.
void SessionShell::ShowRecordBroken(int record, const char* previousHolder, float previousValue) {
    char value[64] = {};
    FormatCareerRecordValue(record, previousValue, value);
    std::string message;
    FormatTextId(message, Text_RecordBroken, TextOfId(static_cast<DWORD>(CareerRecordTextId(record))), value,
                 previousHolder ? previousHolder : "");
    CErrorCommand box;
    box.Show(message.c_str(), Text_RecordBrokenTitle, MessageBoxStyle_OK);
}

// Sets a record if the value beats the old one, and returns whether it did. The caller gives the
// direction: with greater false, 65 replaces 67, while an equal 65 leaves the first holder in
// place. A golfer who betters his own record gets no box.
bool SessionShell::BookCareerRecord(CareerCommand& command, CareerPlayer* golfer, int record, float value, bool greater) {
    char holder[64] = {};
    float old = 0.0f;
    command.GetRecord(RecordId(record), holder, old);
    // Ends the name inside the buffer whatever GetRecord wrote, since it is compared and printed
    // as a string below.
    holder[sizeof holder - 1] = '\0';
    const bool better = greater ? value > old : value < old;
    if (!better)
        return false;
    // A record nobody held yet is set without a box naming no one.
    if (*holder && !CareerNamesEqual(holder, golfer->GetName()))
        ShowRecordBroken(record, holder, old);
    command.SetRecord(RecordId(record), golfer->GetName(), value);
    return true;
}

void SessionShell::OpenTrophyBall(int achievement, CareerPlayer* golfer) {
    auto* ball = new TrophyBallDetailShell(GetRootShell(), achievement, golfer);
    // Marked before the box joins the session's children, so the mark is in place from the start.
    ball->m_JustWon = true;
    AddChild(ball);
}

void SessionShell::OpenTrophyCase(int trophy) {
    auto* trophyCase = new TrophyCaseDetailShell(GetRootShell(), static_cast<TROPHIES>(trophy));
    trophyCase->m_JustWon = true;
    AddChild(trophyCase);
}

// Starts the career part of a new round with a command of its own. StartRound calls this once the
// level has loaded.
void SessionShell::LoadCareerRound() {
    CGameSettings* settings = CareerSettings();
    if (!settings || (settings->UserMode() != UserMode_Career && settings->UserMode() != UserMode_TeamTour))
        return;
    CareerCommand command;
    LoadCareerRound(command);
}

void SessionShell::LoadCareerRound(CareerCommand& command) {
    CGameSettings* settings = CareerSettings();
    if (!settings || (settings->UserMode() != UserMode_Career && settings->UserMode() != UserMode_TeamTour))
        return;
    command.RemoveAll();
    // The order matters: the file is loaded first, and the tests after it look at what was loaded.
    // If one fails, the settings keep their event and round and play goes on.
    if (!command.LoadFromFile(settings->TourName()) || !command.IsValidCareer() || command.NumEvents() == 0 ||
        !command.IsValidRound()) {
        CareerLog()->Log(6, "SessionShell::LoadCareerRound: no career round in \"%s\"; the round plays without it\n",
                         settings->TourName());
        return;
    }
    // The settings are told the event and round, then the players get their event scores, and last
    // the event begins.
    settings->TournamentEvent(command.GetEventId());
    settings->TournamentRound(command.EventCurrentRound());
    command.EventSetPlayerScores();
    command.EventBegin();
}

// Books a round that was played to its end; Process calls it after the level's EndRound. A round
// that is left goes through ExitCareerRound instead. User modes without a case here book nothing.
void SessionShell::FinishCareerRound() {
    CGameSettings* settings = CareerSettings();
    if (!settings)
        return;
    switch (static_cast<int>(settings->UserMode())) {
    case 5: FinishChallengeRound(); break;
    case UserMode_Career: {
        TourneyCommand command;
        command.Select(0);
        BookCareerResults(command);
        break;
    }
    case UserMode_TeamTour: {
        TeamTourCommand command(0);
        // The team is selected before the event, and both before booking, which reads results
        // through this command's selection.
        command.SelectTeamWithCareerPlayer();
        command.SelectCurrentEvent();
        BookCareerResults(command);
        break;
    }
    case 1: {
        CGameCommand game(settings->WatchGroup());
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            auto* golfer = dynamic_cast<CareerPlayer*>(game.GetPlayer(i));
            // Shipped players and created pros are skipped, and so are golfers that are not
            // CareerPlayer objects, for which the cast gives null.
            if (!golfer || golfer->IsShippedPlayer() || golfer->IsCreatedPro())
                continue;
            PlayerStats* round = golfer->GetRoundStats();
            // Points follow the holes in the round's stats: 9 holes give 450, and a golfer without
            // stats gets 0 but is still saved.
            const int points = CareerExpPerHole * (round ? round->NumHoles() : 0);
            golfer->AddExpPoints(points);
            if (round)
                round->SetNumExpPointsWon(static_cast<unsigned short>(points));
            PlayerReference::SavePlayer(golfer);
        }
        break;
    }
    default: break;
    }
}

// Tells whether the human side won, lost or reached no result. FinishChallengeRound pays by this,
// so an undecided challenge must not come back as a loss.
int SessionShell::ChallengeOutcome() {
    CGameSettings* settings = CareerSettings();
    if (!settings)
        return ChallengeNoResult;
    CGameCommand game(settings->WatchGroup());
    const int type = static_cast<int>(settings->TypeOfPlay());
    if (type == 2) {
        if (!game.IsEndOfRound())
            return ChallengeNoResult;
        if (game.IsMatchWinnerTeamHuman())
            return ChallengeWon;
        // No human side won. A named winner means a loss, an empty name means that nobody won.
        const char* winner = game.GetMatchWinnerName();
        return winner && *winner ? ChallengeLost : ChallengeNoResult;
    }
    if (type == 14) {
        // The value -2 asks for the winner over all skills; other values ask for the winner of the
        // one skill.
        if (static_cast<int>(settings->SingleSkillType()) == -2) {
            if (!game.OverallSkillsWinnerExists())
                return ChallengeNoResult;
            return game.IsOverallSkillsWinnerHuman() ? ChallengeWon : ChallengeLost;
        }
        if (game.IsSingleSkillWinnerHuman())
            return ChallengeWon;
        const char* winner = game.GetSingleSkillWinnerName();
        return winner && *winner ? ChallengeLost : ChallengeNoResult;
    }
    // A challenge of any other kind has no outcome the program can name.
    return ChallengeNoResult;
}

// Picks the game's name for the result message. Play type 2 gives 25032 whatever the skill
// setting; otherwise skill 3, for example, gives 25030 and a skill not listed gives 25033.
DWORD SessionShell::ChallengeGameTextId() {
    CGameSettings* settings = CareerSettings();
    if (!settings)
        return 0;
    if (static_cast<int>(settings->TypeOfPlay()) == 2)
        return 25032;
    const int skill = static_cast<int>(settings->SingleSkillType());
    switch (skill) {
    case 0: return 25029;
    case 3: return 25030;
    case 8: return 25031;
    default: return 25033;
    }
}

// Pays the profile's golfer by the outcome: the whole purse for a win, nothing for a loss, half
// for no result. A win or loss is also told in a box, and the golfer is saved in all three cases.
void SessionShell::FinishChallengeRound() {
    CGameSettings* settings = CareerSettings();
    if (!settings)
        return;
    CareerPlayer* golfer = FindProfileCareerPlayer();
    CGameCommand game(settings->WatchGroup());
    CPlayer* opponent = nullptr;
    // With several computer golfers the last one is named in the message; with none the name stays
    // empty.
    for (int i = 0; i < game.GetNumPlayers(); ++i)
        if (CPlayer* each = game.GetPlayer(i); each && each->IsAIGolfer())
            opponent = each;
    const int purse = settings->CareerChallengePurse();
    const int outcome = ChallengeOutcome();
    if (!golfer) {
        CareerLog()->Log(6, "SessionShell::FinishChallengeRound: no career golfer of the profile; nothing booked\n");
        return;
    }
    if (outcome == ChallengeNoResult) {
        // Whole-number division: a purse of 1001 pays 500. No box is shown.
        golfer->AddToWinnings(purse / 2);
    } else {
        const bool won = outcome == ChallengeWon;
        if (won)
            golfer->AddToWinnings(purse);
        std::string money, balance, message, title;
        PrintAmericanMoney(money, purse);
        // Read after the winnings are added, so that the message can show the balance with them in
        // it.
        PrintAmericanMoney(balance, static_cast<int>(golfer->GetCurrentPurse()));
        FormatTextId(message, won ? 24390 : 24391, opponent ? opponent->GetName() : "", TextOfId(ChallengeGameTextId()), money,
                     balance);
        FormatTextId(title, won ? 24392 : 24393, golfer->GetName());
        CErrorCommand box;
        box.Show(message.c_str(), title.c_str(), MessageBoxStyle_OK);
    }
    PlayerReference::SavePlayer(golfer);
}

// Goes through every game for an overall leader and has the play-off simulated with that golfer's
// team. It returns at the first leader found, so the simulation runs at most once however many
// golfers share the lead.
void SessionShell::SimulateQuitPlayOff(CareerCommand& command) {
    CGameCommand games;
    for (int g = 0; g < games.GetNumTotalGames(); ++g) {
        CGameCommand game(g);
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            PlayerCommand golfer;
            golfer.Select(g, i);
            if (golfer.IsOverallLeader()) {
                CPlayer* leader = game.GetPlayer(i);
                command.EventSimulateSuddenDeath(leader ? leader->GetTeam() : nullptr);
                return;
            }
        }
    }
}

// A shared third place reads "T3", a sole one "3".
std::string SessionShell::FinishedPlaceText(int position, bool tie) {
    std::string place;
    if (tie)
        FormatTextId(place, Text_TiedPlace, position);
    else
        PrintNumber(place, position);
    return place;
}

// Books a finished or forfeited round in a fixed order: the round and its trophy balls, then the
// event, then a quitter's play-off, then the golfer's place, records and messages, and last the
// files. Each part reads what the earlier ones settled. Without a golfer the round and event are
// still finished and saved.
void SessionShell::BookCareerResults(CareerCommand& command, bool settleQuitPlayOff) {
    CGameSettings* settings = CareerSettings();
    CareerPlayer* golfer = FindProfileCareerPlayer();
    if (!settings || !command.IsValidCareer()) {
        CareerLog()->Log(6, "SessionShell::BookCareerResults: no valid career; nothing booked\n");
        return;
    }
    // The profile's own golfer file stands in when the golfer is not in the watched game.
    std::unique_ptr<PlayerReference> loaded;
    if (!golfer) {
        char folder[MAX_PATH] = {};
        char profile[33] = {};
        GetUserDataPath(folder);
        GetCurrentProfile(profile, sizeof profile);
        char path[MAX_PATH * 2] = {};
        std::snprintf(path, sizeof path, "%s%s\\%s.plr", folder, "\\Career\\Players", profile);
        loaded = std::make_unique<PlayerReference>();
        // An empty profile name is not tried as a file.
        if (*profile && loaded->LoadFile(path))
            golfer = dynamic_cast<CareerPlayer*>(loaded->GetPlayer());
        if (!golfer)
            CareerLog()->Log(6, "SessionShell::BookCareerResults: no career golfer for the profile \"%s\"\n", profile);
    }
    // Names the golfer to the engine for the calls below; it can be null. No return stands between
    // here and the reset at the end, which keeps the engine from holding a pointer to a golfer
    // that loaded then deletes.
    CareerCommand::SetCareerPlayerInstance(golfer);
    const int mode = static_cast<int>(settings->UserMode());
    const bool stroke = static_cast<int>(command.RoundRulesTypeOfPlay()) == 1;

    if (command.IsRoundCompleted()) {
        command.RoundFinish();
        PlayerStats* round = golfer ? golfer->GetRoundStats() : nullptr;
        // The balls and round records need type of play 1, at least 18 holes and no sudden death,
        // so play-off holes cannot earn a low-round award.
        if (golfer && round && stroke && round->NumHoles() >= 18 && !settings->InSuddenDeath()) {
            // A 59 earns the ball, a 60 does not. As with the other balls, the earned flag is set
            // at once so that it is given a single time.
            if (!golfer->EarnedSub60Round() && round->NumStrokes() < 60) {
                golfer->EarnedSub60Round(true);
                OpenTrophyBall(17, golfer);
            }
            if (!golfer->EarnedSubPar() && golfer->TotalScore() < 0) {
                golfer->EarnedSubPar(true);
                OpenTrophyBall(18, golfer);
            }
            if (!golfer->EarnedNoBogeyRound() && round->NumberBogeys() == 0 && round->NumberDoubleBogeys() == 0 &&
                round->NumberOther() == 0) {
                golfer->EarnedNoBogeyRound(true);
                OpenTrophyBall(12, golfer);
            }
            // Asked after the three balls above, so their flags are already set when the check
            // runs.
            if (!golfer->EarnedFinalBall()) {
                golfer->CheckForFinalTrophyBall();
                if (golfer->EarnedFinalBall())
                    OpenTrophyBall(14, golfer);
            }
            if (mode == UserMode_Career && static_cast<int>(golfer->GetTourStatus()) != 0) {
                // The last argument gives the direction: fewer putts and a lower score are better,
                // longer runs and more birdies are better.
                BookCareerRecord(command, golfer, 9, static_cast<float>(round->NumPutts()), false);
                BookCareerRecord(command, golfer, 4, static_cast<float>(golfer->InScore() + golfer->OutScore()), false);
                int birdies = 0, run = 0;
                CareerBirdieRuns(golfer, birdies, run);
                BookCareerRecord(command, golfer, 5, static_cast<float>(run), true);
                BookCareerRecord(command, golfer, 11, static_cast<float>(birdies), true);
            }
        }
    }

    // Kept from before EventFinish, since the steps below still need to know that the event was
    // complete at this point.
    const bool completed = command.IsEventCompleted();
    if (completed)
        command.EventFinish();
    // A golfer who quits plays no play-off: it is decided now, while the career golfer is still
    // the one the engine books its held-back win to, and before he is told his place.
    if (settleQuitPlayOff && command.IsTournamentInSuddenDeath())
        SimulateQuitPlayOff(command);
    // A share of the lead that a play-off is still to decide is no win yet; the play-off's own
    // booking has no holes of the round, whose length the event's rules give.
    const bool playOffAhead = command.IsTournamentInSuddenDeath() && (command.RoundRulesOfPlay() & 0x8) != 0;
    const bool playOffBooking = settings->InSuddenDeath();

    if (completed && golfer) {
        // The PlayerResults calls below answer for the selected player, so this comes first.
        command.SelectPlayer(golfer->GetName());
        const int position = command.PlayerResultsPosition();
        // Position 0 is taken as no placing: no records, messages or trophies follow, but the
        // career is still saved.
        if (position != 0) {
            const int money = command.PlayerResultsMoney();
            int purse = static_cast<int>(golfer->GetCurrentPurse());
            const int status = static_cast<int>(golfer->GetTourStatus());
            PlayerStats* round = golfer->GetRoundStats();
            // In a play-off booking the length comes from the round's rules; otherwise the
            // golfer's own stats must show 18 holes.
            const bool fullRound = playOffBooking ? static_cast<int>(command.RoundRulesNumHoles()) >= NumHoles_18
                                                  : (round ? round->NumHoles() : 0) >= 18;
            if (mode == UserMode_Career) {
                // Event records are left alone at tour status 0, and at status 1 when the golfer
                // has just advanced.
                if (!(status == 0 || (status == 1 && golfer->JustAdvancedLevel())))
                    UpdateEventRecords(golfer, &command);
                // Offers a harder level after a win that makes exactly two first places in at most
                // four events. At level 3 the question is not asked; a Yes at level 1 sets level
                // 2.
                if (position == 1 && stroke && (status == 2 || status == 5) &&
                    static_cast<int>(golfer->GetDifficultyLevel(true)) != 3 && !golfer->JustAdvancedLevel() &&
                    command.GetNumTopXFinishes(golfer->GetName(), 1, 0, EventType_Any) == 2 &&
                    command.PlayerStatsEvents(true, 0) <= 4) {
                    CErrorCommand box;
                    if (box.Show(Text_RaiseDifficulty, Text_AppTitle, MessageBoxStyle_YesNo) == MessageBoxResult_Yes)
                        golfer->SetDifficultyLevel(static_cast<DifficultyLevel>(static_cast<int>(golfer->GetDifficultyLevel(true)) + 1));
                }
            } else if (mode == UserMode_TeamTour) {
                // A second command makes the team selections, and the balance to show becomes the
                // team's instead of the golfer's.
                TeamTourCommand team(0);
                team.SelectCurrentEvent();
                team.SelectTeamWithPlayer(golfer->GetName());
                purse = team.TeamGetPurseBalance();
                team.SelectPlayer(golfer->GetName());
                team.SelectRound(team.EventRoundReference(team.EventNumRounds()));
                if (position == 1)
                    for (int guard = 0; guard < 32 && team.EventTeamPlayerCheckTrophies(golfer); ++guard) {
                        OpenTrophyCase(static_cast<int>(golfer->GetTrophyJustWon()));
                        golfer->SetTrophyJustWon(static_cast<TROPHIES>(TrophyNone));
                    }
            }
            std::string text, title, place, moneyText, purseText;
            const int kind = static_cast<int>(command.ConvertCareerPlayType(command.RoundRulesTypeOfPlay()));
            PrintAmericanMoney(moneyText, money);
            PrintAmericanMoney(purseText, purse);
            // The first group of play types tells place, money and balance, the second just the
            // money. Other types leave the text empty.
            switch (kind) {
            case 1: case 3: case 4: case 6: case 7: case 8: case 9: case 13:
                place = FinishedPlaceText(position, command.PlayerResultsTie());
                FormatTextId(text, 24395, place, moneyText, purseText);
                break;
            case 2: case 5: case 10: case 11: case 12: case 14: case 15: case 16: case 17:
                FormatTextId(text, mode == UserMode_TeamTour ? 24388 : 24394, moneyText);
                break;
            default: break;
            }
            // The title follows the money, not the place: from 1 upward it is 24392, at 0 it is
            // 24393.
            FormatTextId(title, money >= 1 ? 24392 : 24393, golfer->GetName());
            if (mode != UserMode_TeamTour) {
                CErrorCommand box;
                box.Show(text.c_str(), title.c_str(), MessageBoxStyle_OK);
            }
            // The first-win ball needs a status above 5, or 5 without a fresh advance, as well as
            // a full round. A lead still to be settled by a play-off waits for that play-off's own
            // booking.
            if (!golfer->EarnedFirstWin() && (status > 5 || (status == 5 && !golfer->JustAdvancedLevel())) && stroke &&
                fullRound && position == 1 && !playOffAhead) {
                golfer->EarnedFirstWin(true);
                OpenTrophyBall(11, golfer);
            }
            if (static_cast<int>(golfer->GetTrophyJustWon()) != TrophyNone) {
                OpenTrophyCase(static_cast<int>(golfer->GetTrophyJustWon()));
                // Cleared once shown, so that a later booking does not open the same trophy again.
                golfer->SetTrophyJustWon(static_cast<TROPHIES>(TrophyNone));
            }
        }
    }

    // Saved whether or not the event was completed, so a finished round inside a longer event is
    // kept too.
    command.SaveToFile();
    if (golfer)
        PlayerReference::SavePlayer(golfer);
    CareerCommand::SetCareerPlayerInstance(nullptr);
}

// Compares the golfer's event and career figures with the records. The golfer must already be the
// command's selected player, since the position is read from that selection.
void SessionShell::UpdateEventRecords(CareerPlayer* golfer, CareerCommand* command) {
    if (!golfer || !command)
        return;
    const int position = command->PlayerResultsPosition();
    const int year = command->EventDateYear();
    const int status = static_cast<int>(golfer->GetTourStatus());
    if (command->IsEventMajor() && position == 1)
        BookCareerRecord(*command, golfer, 0,
                         static_cast<float>(command->GetNumTopXFinishes(golfer->GetName(), 1, 0, EventType_Major)), true);
    BookCareerRecord(*command, golfer, 2, static_cast<float>(command->PlayerStatsMoneyEarnings(year)), true);
    // The records for a whole event's score need type of play 1 and this setting for the number of
    // holes.
    if (static_cast<int>(command->RoundRulesTypeOfPlay()) == 1 && static_cast<int>(command->RoundRulesNumHoles()) == 3) {
        BookCareerRecord(*command, golfer, 3, static_cast<float>(golfer->TotalScore()), false);
        if (position == 1) {
            BookCareerRecord(*command, golfer, 6,
                             static_cast<float>(command->GetNumTopXFinishes(golfer->GetName(), 1, 0, EventType_Any)), true);
            BookCareerRecord(*command, golfer, 10,
                             static_cast<float>(command->GetNumTopXFinishes(golfer->GetName(), 1, year, EventType_Any)), true);
            BookCareerRecord(*command, golfer, 7, command->PlayerStats(static_cast<STATTYPE>(9), 0), true);
            int runnerUp = 2147483647;
            // Finding the second-placed score moves the command's selection from player to player,
            // so the golfer is selected again below before anything else is read.
            for (int i = 0; i < command->NumPlayers(); ++i) {
                command->SelectPlayer(i);
                if (command->PlayerResultsPosition() == 2) {
                    runnerUp = command->PlayerResultsScore();
                    break;
                }
            }
            command->SelectPlayer(golfer->GetName());
            // The winning margin: a runner-up at -10 against a golfer at -13 gives -10 - (-13) =
            // 3.
            BookCareerRecord(*command, golfer, 8, static_cast<float>(runnerUp) - static_cast<float>(golfer->TotalScore()), true);
        }
    }
    // Tried when the golfer has just advanced to status 4 or 2 with at least ten events in the
    // year. Lower is better here.
    if (golfer->JustAdvancedLevel() && (status == 4 || status == 2) &&
        command->PlayerStatsEvents(true, year) > 9)
        BookCareerRecord(*command, golfer, 1, command->PlayerStats(static_cast<STATTYPE>(5), year), false);
}

// Settles a round that is being left. A round saved half-way is written out and stays open, a
// round that is not being quit is left alone, and a quit is forfeited and booked.
// SessionShell::Exit calls this before the base class's Exit, while the level can still be ended.
void SessionShell::ExitCareerRound(CareerCommand& command) {
    CGameSettings* settings = CareerSettings();
    if (!settings || !command.IsValidCareer())
        return;
    if (command.IsSavedMidRound()) {
        command.SaveMidRound();
        command.SaveToFile();
        return;
    }
    if (!command.IsUserQuitting())
        return;
    PleaseWaitShell* wait = nullptr;
    CGameCommand games;
    // The wait box is shown when there is more than one game.
    if (games.GetNumTotalGames() > 1) {
        wait = new PleaseWaitShell(this, Text_QuitWait);
        AddChild(wait);
        CAnimationCommand animation;
        animation.UpdateAnimations();
    }
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    for (PlayerReference* reference : *selected) {
        CPlayer* quitter = reference ? reference->GetPlayer() : nullptr;
        // Just the humans at this machine forfeit; computer and remote golfers in the selection
        // are passed over.
        if (!quitter || !quitter->IsLocalHuman())
            continue;
        // Works on the quitter's own pairing, which need not be the watched game. With a last hole
        // of 18 the game is set to index 17.
        CGameCommand game(quitter->Pairing());
        // The quitting game ends on its last hole (SetHoleNumber counts from 0).
        game.SetHoleNumber(std::max(0, settings->LastHoleNumber() - 1), false);
        game.StartHole();
        // The quitter's side: its team, or the quitter alone when it plays for no team.
        CTeam* team = quitter->GetTeam();
        // The whole side is flagged before scores are touched. In a single pass, a partner placed
        // ahead of the quitter would still be unflagged and be scored as a winner.
        for (int i = 0; i < game.GetNumPlayers(); ++i)
            if (CPlayer* member = game.GetPlayer(i); member && (member == quitter || (team && member->GetTeam() == team)))
                member->GetBaseFlags().SetFlag(GolferFlagQuit, true);
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            CPlayer* each = game.GetPlayer(i);
            if (!each)
                continue;
            if (settings->MatchBasedRound()) {
                // The quitting side loses the match.
                if (each->GetBaseFlags().GetFlag(GolferFlagQuit)) {
                    // Scores that already show the right result are kept: a quitter at 2 becomes
                    // -1, but one at -3 stays.
                    if (each->TotalScore() >= 0)
                        each->SetTotalScore(-1);
                } else if (each->TotalScore() <= 0) {
                    // The other side must end above zero, so a level match at 0 becomes 1.
                    each->SetTotalScore(1);
                }
            } else if (static_cast<int>(settings->TypeOfPlay()) == 14) {
                game.SetSkillsFinishedAll();
            }
        }
        // Sets the flag on the quitter directly as well, in case the pairing's game did not list
        // him.
        quitter->GetBaseFlags().SetFlag(GolferFlagQuit, true);
    }
    if (m_LevelShell)
        m_LevelShell->EndRound();
    // True has a pending play-off decided now, since the quitter will not play it.
    BookCareerResults(command, true);
    if (wait)
        RemoveChild(wait); // deletes it
}
