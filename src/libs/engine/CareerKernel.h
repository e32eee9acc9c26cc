#pragma once
// The engine's careers: every career the commands work on, with its events, rounds, results,
// golfers, teams and records, and the career file format (a record file of our own).
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "interfaces/CareerTypes.h"
#include "platform/WinTypes.h"

namespace engine {

struct CareerRound {
    GUID Course{};
    std::string CourseName;
    std::int32_t TypeOfPlay = 1; // CARTYPEOFPLAY
    std::int32_t NumHoles = 3;   // NUMBEROFHOLES
    std::uint32_t Rules = 0;
    std::uint8_t Gimmie = 0;
    bool SideGames = false;
    std::int32_t GreenSpeed = 0;
    std::int32_t PinDifficulty = 0;
    std::int32_t RoughLength = 0;
    std::int32_t TimeOfDay = -1;
    std::int32_t Weather = -1;
    std::int32_t Wind = 0;
    std::uint32_t HolesToPlay = 0x3FFFF; // bit h - 1 for hole h
    std::int32_t Cut = 0;
    std::int32_t Eligibility = 0;
    bool Completed = false;
};

// One golfer's part in an event.
struct CareerResult {
    std::int32_t Player = -1;
    std::int32_t Position = 0; // from 1 once the event is finished; 0 none
    std::int32_t Money = 0;
    std::int32_t Seed = 0;
    bool Tie = false;
    std::vector<std::int32_t> Strokes; // per round; 0 not played
    // Per round, the format's score (CAREERSCORE): strokes against par, points, skins, holes up
    // on the other side of the golfer's match, or a skill's measure.
    std::vector<std::int32_t> Scores;
    // Per round, the golfer's standing where the score alone does not place him, larger first:
    // in a shootout the number of golfers out before him, in a skill event the measure's rank
    // value; in a match the number of sides he played against (0: he had no match); 0 elsewhere.
    std::vector<std::int32_t> Order;
    // Per round, the money its contest paid the golfer (the skins he won).
    std::vector<std::int32_t> Winnings;
};

struct CareerEvent {
    std::string Name;
    std::string Description;
    std::string Summary;
    std::int32_t Type = 1;
    std::int32_t Format = 0;
    std::int32_t Status = 0;
    std::int32_t Trophy = 18;
    std::int32_t Sponsor = 0;
    std::int32_t Year = 0;
    std::int32_t Month = 1;
    std::int32_t Day = 1;
    std::int32_t EntranceFee = 0;
    std::int32_t Purse = 0;
    std::int32_t NumOpponents = 0;
    std::array<std::string, 3> Opponents;
    std::vector<CareerRound> Rounds;
    std::int32_t CurrentRound = 1;
    bool Major = false;
    bool EOLTourney = false;
    bool Playoff = false;
    bool SuddenDeath = false;
    std::array<std::array<std::int32_t, 3>, 3> Unlock{{{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}}}; // asset, kind, win
    std::vector<CareerResult> Results;
    std::int32_t TeamOpponent = -1;
    std::int32_t ExpWon = 0;
    bool TrophyShown = false;
    // Results booked before the engine scored each format (an older career file): the scores
    // are strokes against par whatever the type of play, and the event places by strokes.
    bool StrokeScores = false;
};

struct CareerGolfer {
    std::string Name;
    std::int32_t Nationality = 0;
    bool Removed = false;
    std::int32_t ControlType = 11;
    std::int32_t Active = 1;
    std::uint32_t Attributes = 50; // the golfer's overall strength, 0 to 100
    std::int32_t Cost = 0;
    std::int32_t HomeTeam = -1;
    std::int32_t LastTeam = -1;
    std::string PicPath;
    bool Unlocked = false;
};

struct FinanceRecord {
    std::string Description;
    std::int32_t Cost = 0;
    cf_date Date;
};

struct CareerTeam {
    std::string Name;
    std::int32_t Nationality = 0;
    std::vector<std::int32_t> Players;
    std::int32_t Purse = 0;
    std::int32_t Cohesion = 50;
    std::int32_t AssociatedEvent = -1;
    std::int32_t ConsecutiveLosses = 0;
    std::int32_t EventsPlayed = 0;
    std::int32_t LastExp = 0;
    std::vector<FinanceRecord> Finances;
    // The outcome booked last (in memory only): the event and what the team had before it, so
    // that a later verdict on the same event replaces the booking instead of adding to it.
    std::int32_t BookedEvent = -1;
    std::int32_t LossesBefore = 0;
    std::int32_t CohesionBefore = 0;
};

struct CareerRecordEntry {
    std::string Holder;
    float Value = 0.0f;
};

struct CareerData {
    std::string Name;
    std::string File; // the Windows-style path it was loaded from (and is saved to)
    bool Valid = false;
    bool Custom = false;
    bool Started = false;
    bool SavedMidRound = false;
    bool Quitting = false;
    std::vector<GUID> HomeCourses;
    std::vector<CareerEvent> Events;
    std::vector<CareerGolfer> Players;
    std::vector<CareerTeam> Teams;
    std::vector<std::int32_t> Ladder; // team ids, the top first
    std::array<CareerRecordEntry, NumCareerRecords> Records;
    std::int32_t CurrentEvent = -1;
    std::int32_t LastCompletedEvent = -1;
    std::int32_t StoredPosition = -1;
    std::uint32_t LadderSeed = 0x5EED1E55u;
    std::int32_t MidRoundEvent = -1;
    std::int32_t MidRoundRound = -1;
    // The money the golfer is given when he starts this career (its first schedule's golfer
    // would otherwise have nothing to pay his first entry fees with).
    std::int32_t StartingPurse = 0;
    // Read from the file (not saved): a file of an earlier version ends before the purse.
    bool StartingPurseRead = true;
};

// Career files: magic "VXCR", version 1, checked, written atomically. The starting purse
// closes the payload; a file that ends before it starts the golfer with nothing.
std::vector<std::uint8_t> EncodeCareer(const CareerData& career);
// Rebuilds a career from a payload; false (career untouched) for anything malformed.
bool DecodeCareer(const std::uint8_t* data, std::size_t size, CareerData& career);
bool SaveCareerFile(const std::filesystem::path& path, const CareerData& career);
bool LoadCareerFile(const std::filesystem::path& path, CareerData& career);

// A career name as a Windows-style path: a relative name is taken in "<user data>\Career",
// ".gcf" is added to a name without an extension. Empty for a name that climbs out of the
// user data folder ("..") or is too long.
std::string CareerFilePath(const char* name);

} // namespace engine

// The kernel's career manager: careers by id (0 to MaxCareers - 1), made on first use.
class CareerKernel {
public:
    static constexpr int MaxCareers = 8;

    CareerKernel() = default;
    CareerKernel(const CareerKernel&) = delete;
    CareerKernel& operator=(const CareerKernel&) = delete;

    // The career of the id; null for an id out of range.
    engine::CareerData* Career(int id);

private:
    std::map<int, engine::CareerData> m_Careers;
};
