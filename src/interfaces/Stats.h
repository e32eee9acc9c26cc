#pragma once
// Statistics views of the engine: CommonStats reads a record of counters; PlayerStats is a
// golfer's (a round's, or a career's), HoleStats one hole of a round, CourseStats a course's
// statistics file (CourseStatsData); AIStatsInterp reads a computer golfer's ability numbers.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "interfaces/CourseStatsData.h"
#include "platform/WinTypes.h"

class CPlayer;
struct AIValues;
using AIStats = AIValues;

// The counters behind a golfer's statistics view. Distances are inches.
struct StatsRecord {
    std::int32_t Holes = 0;
    std::int32_t Strokes = 0;
    std::int32_t Drives = 0;          // tee shots on holes longer than par 3
    std::int32_t FairwayDrives = 0;   // of them, those that came to rest on the fairway
    std::int32_t Putts = 0;
    std::int32_t RegPutts = 0;        // putts on greens reached in regulation
    std::int32_t RegulationGreens = 0;
    std::int32_t Rounds = 0;
    std::int32_t HolesInOne = 0;
    std::int32_t DoubleEagles = 0;
    std::int32_t Eagles = 0;
    std::int32_t Birdies = 0;
    std::int32_t Pars = 0;
    std::int32_t Bogeys = 0;
    std::int32_t DoubleBogeys = 0;
    std::int32_t Other = 0;           // worse than double bogey
    std::int32_t ParTotal = 0;        // par of the holes counted
    std::int32_t ParHoles[3] = {};    // holes of par 3, 4 and 5 counted
    std::int32_t ParStrokes[3] = {};  // their strokes
    std::int32_t SandChances = 0;     // holes with a shot from a greenside bunker
    std::int32_t SandSaves = 0;       // of them, holes finished in par or better
    std::int32_t ScrambleChances = 0; // holes whose green was missed in regulation
    std::int32_t Scrambles = 0;       // of them, holes finished in par or better
    std::int32_t ChipIns = 0;         // holes finished from off the green
    float DriveDistance = 0.0f;       // sum over the counted drives
    float Distance = 0.0f;            // every stroke's distance
    std::int32_t Winnings = 0;
    std::int32_t SkinsWinnings = 0;
    std::int32_t SkillsWinnings = 0;
    std::int32_t SidePoints = 0;
    std::int32_t SkinsGamesPlayed = 0;
    std::int32_t SkinsEventsWon = 0;
    std::int32_t SkinsWon = 0;
    std::int32_t MatchWins = 0;
    std::int32_t MatchLosses = 0;
    std::int32_t MatchHalves = 0;
    std::int32_t SkillsGamesPlayed = 0;
    std::int32_t SkillsEventsWon = 0;
    WORD ExpPointsWon = 0;
    WORD ShotAttempts = 0;
    WORD Restarts = 0;

    // The hole being played: counted by AfterStrokeStats, closed by InHoleStats.
    std::int32_t PendingStrokes = 0;
    std::int32_t PendingPutts = 0;
    bool PendingDrive = false;
    bool PendingFairway = false;
    float PendingDriveDistance = 0.0f;
    bool PendingGreenInRegulation = false;
    bool PendingSandShot = false;
    bool PendingOffGreenFinish = false;
};

// A view of a statistics record. Every count is 0 for a view without a record.
class CommonStats {
public:
    // A view over its own empty record (null: none).
    CommonStats();
    // A copy reads a copy of the record.
    CommonStats(const CommonStats& other);
    CommonStats& operator=(const CommonStats& other);
    ~CommonStats();

    virtual int NumHoles() const;
    virtual int NumStrokes() const;
    virtual int NumDrives() const;
    virtual int NumFairwayDrives() const;
    virtual int NumPutts() const;
    virtual int NumRegPutts() const;
    virtual int NumRegulationGreens() const;
    virtual int NumRounds() const;
    virtual int NumHolesInOne() const;
    virtual int NumBirdies() const;
    virtual int NumPars() const;
    virtual int NumEagles() const;
    virtual int NumDoubleEagles() const;
    virtual int NumberBogeys() const;
    virtual int NumberDoubleBogeys() const;
    virtual int NumberOther() const;
    // Shares of the holes counted, in percent (0 without holes); par breakers are the holes
    // under par.
    virtual float ParBreakers() const;
    virtual float Eagles() const;
    virtual float Birdies() const;
    virtual float Pars() const;
    virtual float Bogeys() const;
    virtual float Other() const;
    // Percent of drives on the fairway, of greens in regulation; putts per hole; strokes per
    // eighteen holes.
    virtual float DriveAccuracy() const;
    virtual float GreensInReg() const;
    virtual float PuttsPerHole() const;
    virtual float AverageScore() const;

    // Engine side: the record the view reads (null for none).
    StatsRecord* GetRecord() const { return m_Record; }

protected:
    explicit CommonStats(std::nullptr_t) : m_Record(nullptr) {}

    StatsRecord* m_Record; // owned
};

class PlayerStats : public CommonStats {
public:
    explicit PlayerStats(CPlayer* player = nullptr) : m_Player(player) {}
    PlayerStats(const PlayerStats&) = default;
    PlayerStats& operator=(const PlayerStats&) = default;
    // Golfers delete their views through PlayerStats pointers.
    virtual ~PlayerStats() = default;

    CPlayer* GetPlayer() const { return m_Player; }

    // Birdies per round (1.0 for one birdie hole); drives on the fairway and greens in
    // regulation in percent; putts per hole; strokes per round (per counted round, or for the
    // holes counted when no round is complete).
    float Birdies() const override;
    float DriveAccuracy() const override;
    float GreensInReg() const override;
    float PuttsPerHole() const override;
    float AverageScore() const override;

    // A stroke was played on the hole (a putt when putt is set).
    virtual void AfterStrokeStats(bool putt);
    // The golfer finished the hole (holed, or not when the ball was picked up): the hole's
    // strokes (the golfer's, penalties included) and par are counted.
    virtual void InHoleStats(bool holed);
    virtual void SaveWinnings(int amount);
    virtual void SaveSkinsWinnings(int amount);
    virtual void SaveSkillsWinnings(int amount);
    virtual void SaveNumSkinsGamesPlayed(int count);
    virtual void SaveNumSkinsEventsWon(int count);
    virtual void SaveNumTotalSkinsWon(int count);
    virtual void SaveMatchWins(int count);
    virtual void SaveMatchLosses(int count);
    virtual void SaveMatchHalves(int count);
    virtual void SaveSkillsGamesPlayed(int count);
    virtual void SaveSkillsEventsWon(int count);
    virtual void SetTotalSidePoints(int points);
    virtual void SetWinnings(int amount);
    virtual void SetNumExpPointsWon(unsigned short points);
    virtual unsigned short GetNumExpPointsWon();
    virtual void SetNumShotAttempts(unsigned short attempts);
    virtual unsigned short GetNumShotAttempts();
    virtual void SetNumRestarts(unsigned short restarts);
    virtual unsigned short GetNumRestarts();

    // Engine operations.
    // Yards of every stroke counted.
    int NumYards() const;
    int Winnings() const;
    int SkinsWinnings() const;
    int SkillsWinnings() const;
    int NumSidePoints() const;
    int NumChipIns() const;
    // A handicap from the counted holes: strokes over par per 18 holes, times 0.96, rounded;
    // 0 before nine holes are counted, never below 0 and at most 36.
    int CalHandicap() const;
    // The mean drive in yards (0 without drives).
    float AverageDistance() const;
    // Mean strokes on the par 3, 4 and 5 holes (0 where none was counted).
    float Par3() const;
    float Par4() const;
    float Par5() const;
    // Percent of sand saves and of scrambles (0 without chances).
    float SandSaves() const;
    float Scramble() const;

    // Engine side: a hole starts (nothing of it counted yet); details of the hole being
    // played, counted when it closes.
    void BeginHole();
    void NoteDrive(bool fairway, float inches);
    void NoteGreenInRegulation();
    void NoteSandShot();
    void NoteFinishFromOffGreen(bool off);
    void NoteDistance(float inches);
    // A round was completed.
    void CountRound();
    // Adds a finished round's counts (every hole, drive, putt and winning of it) to these
    // lifetime totals; the pending hole is left alone.
    void BookRound(const PlayerStats& round);
    // The counts as stored in a golfer's file, and back; false (nothing changed) for bytes of
    // another size or with a count out of range.
    std::string SaveCounts() const;
    bool LoadCounts(const std::string& bytes);
    // Clears every count.
    void Clear();

protected:
    // Closes the pending hole with its strokes and par.
    void CloseHole(int strokes, int par, bool holed);

    DWORD m_Word1 = 0;
    DWORD m_Word2 = 0;
    CPlayer* m_Player = nullptr;
    BYTE m_Byte1 = 0;
    BYTE m_Byte2 = 0;
    DWORD m_Word3 = 0;
};

// One shot of a hole, as a hole's statistics keep it.
struct HoleShotRecord {
    std::int32_t Club = -1;
    DWORD FromLie = 0;
    DWORD ToLie = 0;
    float Distance = 0.0f; // inches
    BYTE Putt = 0;
};

class HoleStats : public PlayerStats {
public:
    explicit HoleStats(CPlayer* player = nullptr, int hole = 0) : PlayerStats(player), m_Hole(hole) {}
    HoleStats(const HoleStats&) = default;
    HoleStats& operator=(const HoleStats&) = default;
    ~HoleStats() override = default;

    // Also clears the hole when the golfer starts it again, and keeps the shot.
    void AfterStrokeStats(bool putt) override;
    void InHoleStats(bool holed) override;

    int GetHole() const { return static_cast<int>(m_Hole); }
    const std::vector<HoleShotRecord>& GetShots() const { return m_Shots; }
    // Engine side: the details of the last stroke.
    void NoteShot(const HoleShotRecord& shot);
    // The hole starts again (a new round or a replayed hole): counts and shots cleared.
    void Restart();

private:
    DWORD m_Hole = 0;
    DWORD m_Closed = 0; // 1 once the hole was counted
    std::vector<HoleShotRecord> m_Shots;
};

// A course's statistics record. The words of CourseStatsData hold, in this order: rounds,
// best round (0: none), holes, strokes, par of the course, yards of the course, drives,
// fairway drives, greens in regulation, putts, holes in one, double eagles, eagles, birdies,
// pars, bogeys, double bogeys, other.
class CourseStats : public CommonStats {
public:
    enum Word : int {
        Word_Rounds = 0,
        Word_BestRound,
        Word_Holes,
        Word_Strokes,
        Word_Par,
        Word_Yards,
        Word_Drives,
        Word_FairwayDrives,
        Word_RegulationGreens,
        Word_Putts,
        Word_HolesInOne,
        Word_DoubleEagles,
        Word_Eagles,
        Word_Birdies,
        Word_Pars,
        Word_Bogeys,
        Word_DoubleBogeys,
        Word_Other,
        Word_Count,
    };

    explicit CourseStats(CourseStatsData* data);
    CourseStats(const CourseStats&) = default;
    CourseStats& operator=(const CourseStats&) = default;
    ~CourseStats() = default;

    int NumHoles() const override;
    int NumStrokes() const override;
    int NumDrives() const override;
    int NumFairwayDrives() const override;
    int NumPutts() const override;
    int NumRegulationGreens() const override;
    int NumRounds() const override;
    int NumHolesInOne() const override;
    int NumBirdies() const override;
    int NumPars() const override;
    int NumEagles() const override;
    int NumDoubleEagles() const override;
    int NumberBogeys() const override;
    int NumberDoubleBogeys() const override;
    int NumberOther() const override;
    // Strokes per round counted (0 without rounds).
    float AverageScore() const override;

    // The record all zero.
    void Clear();
    // Reads a course statistics file into the record; false (record cleared) when it is
    // missing or damaged.
    bool Load(const char* path);
    // Writes the record to a course statistics file (atomically); false on failure.
    bool Save(const char* path) const;
    int BestRound() const;
    int TotalPar() const;
    int TotalYards() const;
    float TotalAverageScore() const;
    int TotalBirdies() const;
    int TotalBogeys() const;
    int TotalDoubleBogeys() const;
    int TotalDoubleEagles() const;
    int TotalEagles() const;
    int TotalPars() const;
    int TotalOther() const;
    int TotalNumHolesInOne() const;
    float TotalDriveAccuracy() const;
    float TotalGreensInReg() const;
    float TotalPuttsPerHole() const;

    // Engine side: a completed round on the course (the course's par and yards, and the
    // round's own counts).
    void AddRound(const PlayerStats& round, int coursePar, int courseYards);

private:
    int Value(Word word) const;

    CourseStatsData* m_Data;
};

// Reads a computer golfer's ability numbers.
class AIStatsInterp {
public:
    AIStatsInterp() = default;
    AIStatsInterp(const AIStatsInterp&) = default;
    AIStatsInterp& operator=(const AIStatsInterp&) = default;

    // The golfer's average drive in yards and average score (0 without numbers).
    float AverageDistance() const;
    float AverageScore() const;

protected:
    void SetStats(AIStats* stats) { m_Stats = stats; }

    AIStats* m_Stats = nullptr;
};

// The engine's statistics manager (the kernel's StatsManager): it counts finished rounds into
// the statistics file of their course.
class CStatsManager {
public:
    CStatsManager() = default;
    CStatsManager(const CStatsManager&) = delete;
    CStatsManager& operator=(const CStatsManager&) = delete;

    ~CStatsManager();

    // Adds a completed round to the course's statistics (read from its file the first time).
    // The files are written by SaveRecorded, once for all the games of a round. False when the
    // course has no GUID.
    bool RecordRound(const GUID& course, const PlayerStats& round, int coursePar, int courseYards);
    // Writes each statistics file that rounds were added to since the last save, atomically and
    // once (the end of a round, and the kernel's end); false when one could not be written (it
    // stays to be written by the next save).
    bool SaveRecorded();
    // Rounds counted since the kernel started.
    int GetRoundsRecorded() const { return m_RoundsRecorded; }
    // Statistics files written since the kernel started.
    int GetFilesWritten() const { return m_FilesWritten; }

private:
    int m_RoundsRecorded = 0;
    int m_FilesWritten = 0;
    // The statistics of the courses with rounds not yet written, by file path.
    std::map<std::string, CourseStatsData> m_Pending;
};
