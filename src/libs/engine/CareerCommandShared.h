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

#include "interfaces/CareerPlayTypes.h"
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

// ---- formats (CareerFormats.cpp) ----------------------------------------------------------------

// The place in a match-play championship's draw of a seed (1 to 16; any other value after them).
int DrawSlotOfSeed(int seed);

// How a round is won (CareerPlayTypes.h).
using RoundKind = CareerRoundKind;
// A round of an event that plays matches (the match formats, cups, the team tour) is a match
// whatever its type of play; otherwise the type of play's row of the table says.
RoundKind KindOfPlay(const CareerEvent& event, int typeOfPlay);
RoundKind KindOfRound(const CareerEvent& event, const CareerRound& round);
// The kind of the event's results: its first round's.
RoundKind KindOfEvent(const CareerEvent& event);
// Golfers a side of the round's matches: two in the pairs formats, else one.
int SideSizeOfRound(const CareerRound& round);
// An event of two sides, each a team: a cup (by nationality) or a team-tour match (by team).
bool IsTwoSidedEvent(const CareerEvent& event);
// Whether a golfer's holes up add up over the event's rounds (one match over all of them) rather
// than each round being a match of its own.
bool MatchHolesAddUpOverRounds(const CareerEvent& event);
// The skill a round of one skill measures (0 to 8), -1 for any other round.
int SkillOfRound(const CareerRound& round);
// Longest drives rank the longest first; the skills of the pin and the putts the fewest first.
bool SkillLongestWins(int skill);

// Points of a card: two for a par, one more for each stroke under it, one less for each over,
// none below nothing (holes not played give nothing).
int PointsOfCard(const std::vector<int>& strokes, const std::vector<int>& pars);
// A match point of a result: 1 for a match won (holes up above 0), a half for one halved; none
// for a golfer who had no match (no side against him).
float MatchPoint(int holesUp, int sidesAgainst = 1);

// One golfer's round as its format books it.
struct RoundBooking {
    int Strokes = 0;  // on the holes he played
    int Score = 0;    // the format's score (CAREERSCORE)
    int Order = 0;    // his standing where the score does not place (shootout, skills), larger first;
                      // in a match the sides he played against
    int Winnings = 0; // the money the round's contest paid him (skins)
    int Par = 0;      // of the holes he played
};
// The round booked for the golfer; an event booked with strokes only (an older file) keeps
// booking strokes against par.
void BookRound(const CareerEvent& event, CareerResult& result, int round, const RoundBooking& booking);

// A skill's measure booked: the score as it prints (inches or putts, -1 when nothing was
// measured) and the order it ranks by.
RoundBooking SkillBooking(int skill, float measure, bool measured);

// The hole-by-hole contests of a group of golfers, each with his card of the round's holes in
// playing order.
// Skins: the fewest strokes alone take the hole's skin and those carried to it, each worth the
// value of its hole; a skin still carried after the last hole goes to the golfer who wins the
// next of the extra holes (extra[k][g]: golfer g's strokes on extra hole k). Skins won and their
// money per golfer.
void ScoreSkins(const std::vector<std::vector<int>>& cards, int holeValue,
                const std::vector<std::vector<int>>& extra, std::vector<int>& skins, std::vector<int>& money);
// A match between the sides of a group (consecutive golfers, side golfers a side): a side's
// score on a hole is its best ball, the fewest alone win the hole. Each golfer's holes up on the
// best other side. A match of two sides that ends when decided counts no hole after the one that
// put a side more holes up than there are holes left.
std::vector<int> MatchMargins(const std::vector<std::vector<int>>& cards, int side, bool endsWhenDecided);

// A golfer of a simulated round: his career id (-1: a nameless golfer, who plays nothing), the
// game's golfer when he is one (he plays as its profile), and whether he gives his match away.
struct Entrant {
    int Id = -1;
    CPlayer* Player = nullptr;
    bool Quitter = false;
};
// A simulated round of the event for the field in playing order, booked by the round's format
// (CareerSimulation.cpp).
void SimulateFormatRound(CGolfKernel* kernel, CareerData& c, int eventId, int round, const std::vector<Entrant>& field);

// The event's play-off decided (CareerSimulation.cpp): the winner takes the event.
void SettleSuddenDeath(CareerData& c, CareerEvent& e, const std::vector<CareerResult*>& tied, std::size_t winner, bool tourney);
// The finishers of an event in place order (CareerResults.cpp).
std::vector<const CareerResult*> Standings(const CareerEvent* e);

} // namespace engine::careercmd
