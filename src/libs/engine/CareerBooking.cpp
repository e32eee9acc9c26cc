// The career's rules for booking an event's results (CareerBooking.h).
#include "libs/engine/CareerBooking.h"

#include "libs/engine/CareerCommandShared.h"

namespace engine::careercmd {

namespace {
// Set while events are finished by simulation (SimulatedFinish).
bool& FinishingSimulated() {
    static bool finishing = false;
    return finishing;
}
} // namespace

SimulatedFinish::SimulatedFinish() {
    FinishingSimulated() = true;
}

SimulatedFinish::~SimulatedFinish() {
    FinishingSimulated() = false;
}

// Shares of the purse by finishing place (in tenths of a percent); places past the table
// win nothing.
constexpr int PurseShares[] = {180, 108, 68, 48, 40, 36, 33, 31, 29, 27, 25, 23, 21, 19, 18,
                               17,  16,  15, 14, 13, 12, 11, 10, 10, 9,  9,  8,  8,  7,  7};

int PurseShare(int place) {
    return place >= 1 && place <= static_cast<int>(std::size(PurseShares)) ? PurseShares[place - 1] : 0;
}

// The career golfer, when the result is his.
CareerPlayer* CareerPlayerOf(CareerData& c, const CareerResult& result) {
    CareerPlayer* player = CareerCommand::GetCareerPlayerInstance();
    const CareerGolfer* golfer = engine::careerrec::GolferAt(&c, result.Player);
    return player && golfer && SameName(golfer->Name, player->GetName()) ? player : nullptr;
}

// The event's trophy and an end-of-level tourney's advance go to its winner. (The first-win
// trophy ball is the round's bookkeeping to grant, with its pop-up.)
void GrantWin(CareerPlayer& player, const CareerEvent& event) {
    if (event.Trophy >= 0 && event.Trophy < engine::careerrec::NoTrophy)
        player.AwardTrophy(static_cast<TROPHIES>(event.Trophy));
    if (event.EOLTourney)
        player.AdvanceLevel();
}

// A tie for the lead that the last round plays off: the play-off names the winner later.
bool PlayOffPending(const CareerEvent& event) {
    return event.SuddenDeath && !FinishingSimulated() && !event.Rounds.empty() && (event.Rounds.back().Rules & 0x8) != 0;
}

// Experience won by the golfer: added to his points and shown with the round that earned it
// (the round's statistics carry what the results screens print).
void AwardExperience(CareerPlayer& player, CareerEvent& event, int points) {
    if (points <= 0)
        return;
    event.ExpWon += points;
    player.AddExpPoints(points);
    if (PlayerStats* round = player.GetRoundStats()) {
        const int shown = static_cast<int>(round->GetNumExpPointsWon()) + points;
        round->SetNumExpPointsWon(static_cast<unsigned short>(std::clamp(shown, 0, 0xFFFF)));
    }
}

void BookResultForCareerPlayer(CareerData& c, CareerEvent& event, const CareerResult& result, int expWon) {
    CareerPlayer* player = CareerPlayerOf(c, result);
    if (!player)
        return;
    player->AddToWinnings(result.Money);
    if (result.Position == 1 && !PlayOffPending(event))
        GrantWin(*player, event);
    // The event's experience starts here; a tourney's bonus or a play-off's win adds to it.
    event.ExpWon = 0;
    if (PlayerStats* round = player->GetRoundStats())
        round->SetNumExpPointsWon(0);
    AwardExperience(*player, event, expWon);
}

// Experience for a finish: 100 for taking part, 20 more per place above 11th.
int ExpForFinish(int position) {
    return 100 + (position >= 1 && position <= 10 ? (11 - position) * 20 : 0);
}

int TourneyBonus(const CareerEvent& event, int position) {
    if (!event.EOLTourney)
        return 0;
    return position == 1 ? 400 : position == 2 ? 200 : position == 3 ? 100 : 0;
}

// The place a result is booked by: a share of the lead that a play-off is still to decide
// counts as second, the place the golfer holds whatever the play-off gives.
int BookedPlace(const CareerEvent& event, int position) {
    return position == 1 && PlayOffPending(event) ? 2 : position;
}

int CareerPlayerResultPosition(CareerData& c, CareerEvent& event) {
    CareerPlayer* player = CareerCommand::GetCareerPlayerInstance();
    if (!player)
        return 0;
    int id = engine::careerrec::FindGolfer(&c, player->GetName());
    CareerResult* result = engine::careerrec::ResultOf(&event, id);
    return result ? result->Position : 0;
}

} // namespace engine::careercmd
