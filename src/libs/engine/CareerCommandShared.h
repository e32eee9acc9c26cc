// Helpers the parts of CareerCommand share (CareerCommand.cpp and Career*.cpp): dates, names,
// the seeded generator of simulated scores and the recording of round results. The rules for
// booking an event's results are CareerBooking.h's.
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

constexpr int NoSponsor = 11;
constexpr int MaxSponsorId = 23;
constexpr int DefaultPar = 72;

// The holes a career round plays and the first of them (CareerRankings.cpp).
int HolesOfRound(const CareerEvent& event, const CareerRound& round);
int FirstHoleOfRound(const CareerEvent& event, const CareerRound& round);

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
    case NumHoles_72:
        return 4 * DefaultPar;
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

// How the event's results are scored (CareerResults.cpp).
CAREERSCORE ScoreTypeOf(const CareerEvent& event);

// The event's play-off decided (CareerSimulation.cpp): the winner takes the event.
void SettleSuddenDeath(CareerData& c, CareerEvent& e, const std::vector<CareerResult*>& tied, std::size_t winner, bool tourney);
// The finishers of an event in place order (CareerResults.cpp).
std::vector<const CareerResult*> Standings(const CareerEvent* e);

} // namespace engine::careercmd
