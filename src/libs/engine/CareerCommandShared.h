// Helpers the parts of CareerCommand share (CareerCommand*.cpp and Career*.cpp): the career
// golfer of the game, dates, purse shares and ranking points, and the booking of results.
#pragma once

#include "interfaces/CareerCommand.h"


#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>

#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/CareerRecords.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/RoundSimulation.h"
#include "platform/Files.h"
#include "platform/Strings.h"

namespace engine::careercmd {

using engine::CareerData;
using engine::CareerEvent;
using engine::CareerGolfer;
using engine::CareerResult;
using engine::CareerRound;

inline CareerPlayer* s_CareerPlayer = nullptr;
// Set while an event is finished by simulation: no play-off follows it.
inline bool s_FinishingSimulated = false;

constexpr int NoSponsor = 11;
constexpr int MaxSponsorId = 23;
constexpr int DefaultPar = 72;

// Shares of the purse by finishing place (in tenths of a percent); places past the table
// win nothing.
constexpr int PurseShares[] = {180, 108, 68, 48, 40, 36, 33, 31, 29, 27, 25, 23, 21, 19, 18,
                               17,  16,  15, 14, 13, 12, 11, 10, 10, 9,  9,  8,  8,  7,  7};

inline int PurseShare(int place) {
    return place >= 1 && place <= static_cast<int>(std::size(PurseShares)) ? PurseShares[place - 1] : 0;
}

// Ranking points of a finish: 50 for a win, falling with the place, doubled in a major.
inline float RankingPoints(int place, bool major) {
    if (place < 1 || place > 30)
        return 0.0f;
    return (major ? 2.0f : 1.0f) * 100.0f / static_cast<float>(place + 1);
}

inline int ParOfRound(const CareerRound& round) {
    switch (round.NumHoles) {
    case 1:
    case 2:
        return 36;
    case 5:
        return 12;
    case 6:
        return 4;
    case 7:
        return 24;
    default:
        return DefaultPar;
    }
}

// A date as one comparable number.
inline int DateKey(int month, int day, int year) {
    return year * 10000 + month * 100 + day;
}

inline int EventKey(const CareerEvent& event) {
    return DateKey(event.Month, event.Day, event.Year);
}

inline const char* Text(const std::string* text) {
    return text ? text->c_str() : "";
}

inline bool SameName(const std::string& a, const char* b) {
    return b && CompareNoCase(a, b) == 0;
}

// A small generator for simulated scores, seeded from what is simulated so that the same
// career always simulates the same way.
inline std::uint32_t Mix(std::uint32_t h, std::uint32_t v) {
    h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
    return h;
}

inline std::uint32_t HashText(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ static_cast<std::uint32_t>(std::tolower(c))) * 16777619u;
    return h;
}

inline CareerResult& AddResult(CareerEvent& event, int player) {
    if (CareerResult* result = engine::careerrec::ResultOf(&event, player))
        return *result;
    CareerResult result;
    result.Player = player;
    event.Results.push_back(result);
    return event.Results.back();
}

inline void SetRoundResult(CareerResult& result, std::size_t rounds, int round, int strokes, int score) {
    if (result.Strokes.size() < rounds)
        result.Strokes.resize(rounds, 0);
    if (result.Scores.size() < rounds)
        result.Scores.resize(rounds, 0);
    if (round >= 0 && static_cast<std::size_t>(round) < rounds) {
        result.Strokes[static_cast<std::size_t>(round)] = strokes;
        result.Scores[static_cast<std::size_t>(round)] = score;
    }
}

inline int Sum(const std::vector<std::int32_t>& values) {
    long long sum = std::accumulate(values.begin(), values.end(), 0LL);
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

inline int RoundsPlayed(const CareerResult& result) {
    return static_cast<int>(std::count_if(result.Strokes.begin(), result.Strokes.end(), [](int s) { return s > 0; }));
}

inline CGameSettings* GameSettings(CGolfKernel* kernel) {
    engine::EngineState* state = EngineAccess::State(kernel);
    return state ? &state->GameSettings : nullptr;
}

inline bool InYear(const CareerEvent& event, int year) {
    return year == 0 || event.Year == year;
}

// Completed events up to the date (inclusive), in the window of days before it (0 for all).
inline bool CountsUpTo(const CareerEvent& event, int month, int day, int year) {
    return event.Status == TournamentStatus_Completed && EventKey(event) <= DateKey(month, day, year);
}

// The career golfer, when the result is his.
inline CareerPlayer* CareerPlayerOf(CareerData& c, const CareerResult& result) {
    CareerPlayer* player = s_CareerPlayer;
    const CareerGolfer* golfer = engine::careerrec::GolferAt(&c, result.Player);
    return player && golfer && SameName(golfer->Name, player->GetName()) ? player : nullptr;
}

// The event's trophy and an end-of-level tourney's advance go to its winner. (The first-win
// trophy ball is the round's bookkeeping to grant, with its pop-up.)
inline void GrantWin(CareerPlayer& player, const CareerEvent& event) {
    if (event.Trophy >= 0 && event.Trophy < engine::careerrec::NoTrophy)
        player.AwardTrophy(static_cast<TROPHIES>(event.Trophy));
    if (event.EOLTourney)
        player.AdvanceLevel();
}

// A tie for the lead that the last round plays off: the play-off names the winner later.
inline bool PlayOffPending(const CareerEvent& event) {
    return event.SuddenDeath && !s_FinishingSimulated && !event.Rounds.empty() && (event.Rounds.back().Rules & 0x8) != 0;
}

// Experience won by the golfer: added to his points and shown with the round that earned it
// (the round's statistics carry what the results screens print).
inline void AwardExperience(CareerPlayer& player, CareerEvent& event, int points) {
    if (points <= 0)
        return;
    event.ExpWon += points;
    player.AddExpPoints(points);
    if (PlayerStats* round = player.GetRoundStats()) {
        const int shown = static_cast<int>(round->GetNumExpPointsWon()) + points;
        round->SetNumExpPointsWon(static_cast<unsigned short>(std::clamp(shown, 0, 0xFFFF)));
    }
}

inline void BookResultForCareerPlayer(CareerData& c, CareerEvent& event, const CareerResult& result, int expWon) {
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
inline int ExpForFinish(int position) {
    return 100 + (position >= 1 && position <= 10 ? (11 - position) * 20 : 0);
}

// A tourney's bonus: 400 for the winner, 200 for second, 100 for third.
inline int TourneyBonus(int position) {
    return position == 1 ? 400 : position == 2 ? 200 : position == 3 ? 100 : 0;
}

// The place a result is booked by: a share of the lead that a play-off is still to decide
// counts as second, the place the golfer holds whatever the play-off gives.
inline int BookedPlace(const CareerEvent& event, int position) {
    return position == 1 && PlayOffPending(event) ? 2 : position;
}

inline int CareerPlayerResultPosition(CareerData& c, CareerEvent& event) {
    if (!s_CareerPlayer)
        return 0;
    int id = engine::careerrec::FindGolfer(&c, s_CareerPlayer->GetName());
    CareerResult* result = engine::careerrec::ResultOf(&event, id);
    return result ? result->Position : 0;
}

// The event's play-off decided (CareerSimulation.cpp): the winner takes the event.
void SettleSuddenDeath(CareerData& c, CareerEvent& e, const std::vector<CareerResult*>& tied, std::size_t winner, bool tourney);
// The finishers of an event in place order (CareerResults.cpp).
std::vector<const CareerResult*> Standings(const CareerEvent* e);

} // namespace engine::careercmd
