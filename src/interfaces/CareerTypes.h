#pragma once
// The career library's enumerations and small records: events, rounds, statistics, records and
// the golfer's career progress. Each enum is 32 bits wide; the values named here are the ones
// the engine itself gives a meaning, any other value passes through unchanged.
#include "platform/WinTypes.h"

// Kinds of career event (1 to 29). A filter of 0 or EventType_Any takes every event.
enum EVENTTYPE : int {
    EventType_Any = 6,
    EventType_Major = 2,
};

// How an event is played.
enum CARTOURNAMENTFORMAT : int {
    CarFormat_StrokePlay = 0,
    CarFormat_MatchPlay = 1,
    CarFormat_MultiRoundMatch = 2,
    CarFormat_CupEvenYears = 3, // a cup held in even years
    CarFormat_CupOddYears = 4,  // a cup held in odd years
    CarFormat_MatchChampionship = 5,
};

// Library extension: how an event's results are scored, by the type of play of its rounds:
// what a golfer's score in it (CareerCommand::PlayerResultsScore, PlayerResultsRoundScore,
// EventPlaceScore) holds and how it prints (CareerCommand::EventScoreText).
enum CAREERSCORE : int {
    // Strokes against par, the fewest first (PrintStrokeScore). A shootout's too: its places
    // are the order its golfers went out in, the last one left first.
    CareerScore_Strokes = 0,
    // Points, the most first (PrintStablefordScore).
    CareerScore_Points = 1,
    // Skins won, the most first (PrintSkinsScore); the money is what the skins paid.
    CareerScore_Skins = 2,
    // Holes up on the other side of the golfer's match, over every round of the event: above 0
    // won, 0 halved, below 0 lost (PrintMatchScore). A pair's golfers both have their side's.
    // In a match-play championship each round is a match of its own (above 0: won, went on).
    CareerScore_Match = 3,
    // The skill's measure: the drive's length or the distance left to the pin in inches
    // (printed as a distance), or putts; -1 when nothing was measured (printed "-").
    CareerScore_Skill = 4,
};

enum TOURNAMENTSTATUS : int {
    TournamentStatus_NotStarted = 0,
    TournamentStatus_InProgress = 1,
    TournamentStatus_Completed = 2,
};

// Trophies 0 to 17; 18 is none.
enum TROPHIES : int;
// Trophy balls 0 to 31.
enum TROPHYBALLS : int;
// The career golfer's stage, 0 to 8 (9 names the golfer's whole-career file).
enum TourStatus : int;
enum CareerLevel : int;
// The five attributes of a career golfer (0 to 4), each 0 to 100.
enum AttributeType : int;
constexpr int NumAttributeTypes = 5;
constexpr int MaxAttributeValue = 100;

// The career file's game type of a round (1 to 29): 1 to 13 are the game's types of play of the
// same numbers, 19 to 27 a contest of one skill (skills 0 to 8), the others challenges. What
// each is played as and how it is won: CareerPlayTypes.h.
enum CARTYPEOFPLAY : int {
    CarTypeOfPlay_StrokePlay = 1,
    CarTypeOfPlay_MatchPlay = 2,
    CarTypeOfPlay_PointsPlay = 3,
    CarTypeOfPlay_HandicapStrokePlay = 4,
    CarTypeOfPlay_HandicapMatchPlay = 5,
    CarTypeOfPlay_PointsHandicap = 6,
    CarTypeOfPlay_Skins = 7,
    CarTypeOfPlay_MedalPlay = 8,
    CarTypeOfPlay_BogeyPlay = 9,
    CarTypeOfPlay_BestBallPairs = 10,
    CarTypeOfPlay_AlternateShotPairs = 11,
    CarTypeOfPlay_ScramblePairs = 12,
    CarTypeOfPlay_Shootout = 13,
    CarTypeOfPlay_LongestDrive = 19, // the first skill
    CarTypeOfPlay_FirstSkill = 19,
    CarTypeOfPlay_LastSkill = 27,
};

// Who may enter an event, and who goes on after a cut: a round's cut of N keeps the golfers
// placed N or better (ties included) after it; 0 keeps everybody.
enum EventCut : int { EventCut_None = 0 };
enum EventEligibility : int { EventEligibility_All = 0 };
// A golfer's eligibility for an event: 4 is eligible, 2 missed a cut of the event.
enum ELIGIBILITY : int {
    Eligibility_NotInCareer = 0,
    Eligibility_MissedCut = 2,
    Eligibility_Eligible = 4,
};

// The team-tour attributes of a golfer (TeamTourCommand::PlayerGetAttributes): still locked,
// beating its team unlocks it.
constexpr unsigned PlayerAttribute_Unlockable = 0x1;

// Statistics of a career golfer kept per year.
enum STATTYPE : int {
    Stat_Events = 0,
    Stat_Wins = 1,
    Stat_TopTens = 2,
    Stat_CutsMade = 3,
    Stat_Money = 4,
    Stat_ScoringAverage = 5, // strokes per round; lower is better
    Stat_RoundsPlayed = 6,
    Stat_MoneyWon = 7,       // its ranking is the money list, which keeps a tour card
    Stat_CutsMadeShare = 8,  // cuts made per event played, 0 to 1
    Stat_EventsPlayed = 9,
    Stat_Count = 10,
};

// Career records (best values with who holds them), 0 to 31.
enum CAR_RECORDS : int;
constexpr int NumCareerRecords = 32;

// Computer difficulty of a career round.
enum AIDIFFICULTY : int;

#pragma pack(push, 1)
// A date of the career's calendar.
struct cf_date {
    BYTE Day = 0;
    BYTE Month = 0;
    WORD Year = 0;
};
#pragma pack(pop)
static_assert(sizeof(cf_date) == 4);

#pragma pack(push, 1)
// A date of the career calendar screens: compared by year, month, day; day 0 of an event means
// it is not dated yet.
struct CalendarDate {
    BYTE Day = 0;
    BYTE Month = 0;
    WORD Year = 0;
};
#pragma pack(pop)
static_assert(sizeof(CalendarDate) == 4);

// The calendar's arithmetic, one copy for the engine and the career screens.
bool IsLeapYear(int year);
// February 28 or 29, April, June, September, November 30, the other months 31; a month outside
// 1 to 12 has 30 days.
int DaysInMonth(int month, int year);
