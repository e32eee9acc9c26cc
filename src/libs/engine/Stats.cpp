/*
 * Gathers golf statistics hole by hole, derives averages and percentages from them, and keeps them
 * on disk per course. During a hole the strokes and notes collect in pending fields of the record;
 * CloseHole turns them into totals and clears them. HoleStats adds protection against closing a
 * hole twice and starts over when it is replayed. A finished round is merged into a golfer's
 * totals by BookRound and into a course's by CStatsManager, which holds the course data in memory
 * until it is saved. Totals added through the clamping helpers stop at their limits.
 */
#include "interfaces/Stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "interfaces/AIAbility.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Hole.h"
#include "interfaces/PlayerRecords.h"
#include "platform/Files.h"

namespace {

// An empty whole gives 0 instead of a division by zero; 7 of 14 gives 50.
float Percent(int part, int whole) {
    return whole > 0 ? 100.0f * static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

float Ratio(float part, int whole) {
    return whole > 0 ? part / static_cast<float>(whole) : 0.0f;
}

// Sums stop at the limits of their fields instead of wrapping.
std::int32_t AddClamped(std::int32_t value, long long amount) {
    // The sum is formed in long long, so it cannot wrap before it is clamped: INT32_MAX plus 5
    // stays INT32_MAX.
    return static_cast<std::int32_t>(std::clamp<long long>(value + amount, INT32_MIN, INT32_MAX));
}

} // namespace

// ---------------------------------------------------------------------------------------
// CommonStats

CommonStats::CommonStats() : m_Record(new StatsRecord) {}

// Each object owns its record, so the copy gets one of its own; a null record stays null.
CommonStats::CommonStats(const CommonStats& other)
    : m_Record(other.m_Record ? new StatsRecord(*other.m_Record) : nullptr) {}

CommonStats& CommonStats::operator=(const CommonStats& other) {
    if (this != &other) {
        // The copy is made before the old record is deleted, so a failed allocation leaves this
        // object as it was.
        StatsRecord* copy = other.m_Record ? new StatsRecord(*other.m_Record) : nullptr;
        delete m_Record;
        m_Record = copy;
    }
    return *this;
}

CommonStats::~CommonStats() {
    delete m_Record;
}

// Generates the plain count getters. A missing record reads as 0, which lets the percentages below
// work without testing for null.
#define VX_COUNT(name, field) \
    int CommonStats::name() const { return m_Record ? m_Record->field : 0; }
VX_COUNT(NumHoles, Holes)
VX_COUNT(NumStrokes, Strokes)
VX_COUNT(NumDrives, Drives)
VX_COUNT(NumFairwayDrives, FairwayDrives)
VX_COUNT(NumPutts, Putts)
VX_COUNT(NumRegPutts, RegPutts)
VX_COUNT(NumRegulationGreens, RegulationGreens)
VX_COUNT(NumRounds, Rounds)
VX_COUNT(NumHolesInOne, HolesInOne)
VX_COUNT(NumBirdies, Birdies)
VX_COUNT(NumPars, Pars)
VX_COUNT(NumEagles, Eagles)
VX_COUNT(NumDoubleEagles, DoubleEagles)
VX_COUNT(NumberBogeys, Bogeys)
VX_COUNT(NumberDoubleBogeys, DoubleBogeys)
VX_COUNT(NumberOther, Other)
#undef VX_COUNT

float CommonStats::ParBreakers() const {
    // The share of holes finished under par. A hole in one is counted apart from the other
    // results, so it has to be added here.
    return Percent(NumHolesInOne() + NumDoubleEagles() + NumEagles() + NumBirdies(), NumHoles());
}
// Double eagles are included in this percentage.
float CommonStats::Eagles() const { return Percent(NumEagles() + NumDoubleEagles(), NumHoles()); }
float CommonStats::Birdies() const { return Percent(NumBirdies(), NumHoles()); }
float CommonStats::Pars() const { return Percent(NumPars(), NumHoles()); }
float CommonStats::Bogeys() const { return Percent(NumberBogeys(), NumHoles()); }
// Joins double bogeys with anything worse, so this is wider than the count NumberOther returns.
float CommonStats::Other() const { return Percent(NumberDoubleBogeys() + NumberOther(), NumHoles()); }
float CommonStats::DriveAccuracy() const { return Percent(NumFairwayDrives(), NumDrives()); }
float CommonStats::GreensInReg() const { return Percent(NumRegulationGreens(), NumHoles()); }
float CommonStats::PuttsPerHole() const { return Ratio(static_cast<float>(NumPutts()), NumHoles()); }
// Scales to 18 holes whatever number was played: 40 strokes over 9 holes give 80.
float CommonStats::AverageScore() const { return Ratio(18.0f * static_cast<float>(NumStrokes()), NumHoles()); }

// ---------------------------------------------------------------------------------------
// PlayerStats

float PlayerStats::Birdies() const {
    // Here the result is birdies per round, not the percentage of holes that CommonStats gives.
    // Before the first round is counted, the divisor is 1, so the birdies so far are returned.
    const int rounds = std::max(1, NumRounds());
    return NumHoles() > 0 ? static_cast<float>(NumBirdies()) / static_cast<float>(rounds) : 0.0f;
}

float PlayerStats::DriveAccuracy() const { return Percent(NumFairwayDrives(), NumDrives()); }
float PlayerStats::GreensInReg() const { return Percent(NumRegulationGreens(), NumHoles()); }
float PlayerStats::PuttsPerHole() const { return Ratio(static_cast<float>(NumPutts()), NumHoles()); }

float PlayerStats::AverageScore() const {
    // Without a counted round this returns the running stroke total. Otherwise it divides by
    // rounds: 290 strokes in 4 rounds give 72.5.
    if (NumRounds() > 0)
        return static_cast<float>(NumStrokes()) / static_cast<float>(NumRounds());
    return static_cast<float>(NumStrokes());
}

// Clears only the pending fields of the hole in play; the totals stay. CloseHole ends with this
// call, so the next hole starts empty.
void PlayerStats::BeginHole() {
    if (!m_Record)
        return;
    m_Record->PendingStrokes = m_Record->PendingPutts = 0;
    m_Record->PendingDrive = m_Record->PendingFairway = false;
    m_Record->PendingDriveDistance = 0.0f;
    m_Record->PendingGreenInRegulation = m_Record->PendingSandShot = m_Record->PendingOffGreenFinish = false;
}

// Counts into the pending fields, which reach the totals only through CloseHole. A putt raises
// both the stroke and the putt count.
void PlayerStats::AfterStrokeStats(bool putt) {
    if (!m_Record)
        return;
    ++m_Record->PendingStrokes;
    if (putt)
        ++m_Record->PendingPutts;
}

void PlayerStats::InHoleStats(bool holed) {
    if (!m_Player)
        return;
    CHole* hole = m_Player->GetCurrentHole();
    // A missing hole passes par 0, which makes CloseHole discard the pending values without
    // counting the hole.
    CloseHole(m_Player->GetStrokesThisHole(), hole ? static_cast<int>(hole->Par()) : 0, holed);
}

// Moves the pending notes of one hole into the totals. The notes for the hole must have been made
// before this call. The strokes come from the argument, the putts from the pending count.
void PlayerStats::CloseHole(int strokes, int par, bool holed) {
    StatsRecord* r = m_Record;
    if (!r)
        return;
    // A hole without strokes or without a par counts for nothing, but its pending notes are still
    // cleared at the end.
    if (strokes > 0 && par > 0) {
        ++r->Holes;
        r->Strokes = AddClamped(r->Strokes, strokes);
        r->Putts = AddClamped(r->Putts, r->PendingPutts);
        r->ParTotal = AddClamped(r->ParTotal, par);
        // The arrays have three entries, for pars 3, 4 and 5, so par 4 uses index 1. Other pars
        // count in the overall totals only.
        if (par >= 3 && par <= 5) {
            ++r->ParHoles[par - 3];
            r->ParStrokes[par - 3] = AddClamped(r->ParStrokes[par - 3], strokes);
        }
        if (r->PendingDrive) {
            ++r->Drives;
            if (r->PendingFairway)
                ++r->FairwayDrives;
            r->DriveDistance += r->PendingDriveDistance;
        }
        // Each counted hole is either a green in regulation or a scramble chance, never both. A
        // scramble succeeds at par or better: 4 strokes on a par 4 after missing the green count,
        // 5 do not.
        if (r->PendingGreenInRegulation) {
            ++r->RegulationGreens;
            r->RegPutts = AddClamped(r->RegPutts, r->PendingPutts);
        } else {
            ++r->ScrambleChances;
            if (strokes <= par)
                ++r->Scrambles;
        }
        // Tested apart from the scramble above, so one par after a missed green and a sand shot
        // can raise both counts.
        if (r->PendingSandShot) {
            ++r->SandChances;
            if (strokes <= par)
                ++r->SandSaves;
        }
        // Needs the ball to be holed, so a hole closed without that cannot add a chip-in.
        if (holed && r->PendingOffGreenFinish)
            ++r->ChipIns;
        // Exactly one result is counted per hole. The single stroke is tested first, otherwise an
        // ace on a par 3, with a difference of -2, would be booked as an eagle. A 7 on a par 4
        // differs by 3 and falls to Other.
        const int diff = strokes - par;
        if (strokes == 1)
            ++r->HolesInOne;
        else if (diff <= -3)
            ++r->DoubleEagles;
        else if (diff == -2)
            ++r->Eagles;
        else if (diff == -1)
            ++r->Birdies;
        else if (diff == 0)
            ++r->Pars;
        else if (diff == 1)
            ++r->Bogeys;
        else if (diff == 2)
            ++r->DoubleBogeys;
        else
            ++r->Other;
    }
    BeginHole();
}

// Repeated calls on one hole replace each other, so at most one drive is counted per hole.
void PlayerStats::NoteDrive(bool fairway, float inches) {
    if (!m_Record)
        return;
    m_Record->PendingDrive = true;
    m_Record->PendingFairway = fairway;
    // A NaN or infinite distance is stored as 0, because adding it would spoil the running sum for
    // good.
    m_Record->PendingDriveDistance = std::isfinite(inches) ? inches : 0.0f;
}

void PlayerStats::NoteGreenInRegulation() {
    if (m_Record)
        m_Record->PendingGreenInRegulation = true;
}

void PlayerStats::NoteSandShot() {
    if (m_Record)
        m_Record->PendingSandShot = true;
}

// The latest call decides, so a later shot can withdraw the note.
void PlayerStats::NoteFinishFromOffGreen(bool off) {
    if (m_Record)
        m_Record->PendingOffGreenFinish = off;
}

// Adds straight to the total instead of a pending field, so the distance counts even if the hole
// is never closed. Zero, negative and non-finite values are ignored.
void PlayerStats::NoteDistance(float inches) {
    if (m_Record && std::isfinite(inches) && inches > 0.0f)
        m_Record->Distance += inches;
}

// Closing holes does not count rounds, so the caller has to do this once for each round.
void PlayerStats::CountRound() {
    if (m_Record)
        ++m_Record->Rounds;
}

namespace {

// The counts of a statistics record as a golfer's file keeps them, in this order. Winnings and
// side points may be negative (bets lost); every other count is never below 0.
struct StatsCountField {
    // Points at a member of StatsRecord, so that merging, saving and loading can share one table.
    std::int32_t StatsRecord::*Member;
    bool Signed;
};
// The order here is the byte order of the saved data. Moving an entry would make stored values
// load into the wrong fields, and adding one changes the length LoadCounts requires.
constexpr StatsCountField StatsCountFields[] = {
    {&StatsRecord::Holes, false},         {&StatsRecord::Strokes, false},
    {&StatsRecord::Drives, false},        {&StatsRecord::FairwayDrives, false},
    {&StatsRecord::Putts, false},         {&StatsRecord::RegPutts, false},
    {&StatsRecord::RegulationGreens, false}, {&StatsRecord::Rounds, false},
    {&StatsRecord::HolesInOne, false},    {&StatsRecord::DoubleEagles, false},
    {&StatsRecord::Eagles, false},        {&StatsRecord::Birdies, false},
    {&StatsRecord::Pars, false},          {&StatsRecord::Bogeys, false},
    {&StatsRecord::DoubleBogeys, false},  {&StatsRecord::Other, false},
    {&StatsRecord::ParTotal, false},      {&StatsRecord::SandChances, false},
    {&StatsRecord::SandSaves, false},     {&StatsRecord::ScrambleChances, false},
    {&StatsRecord::Scrambles, false},     {&StatsRecord::ChipIns, false},
    {&StatsRecord::Winnings, true},       {&StatsRecord::SkinsWinnings, true},
    {&StatsRecord::SkillsWinnings, true}, {&StatsRecord::SidePoints, true},
    {&StatsRecord::SkinsGamesPlayed, false}, {&StatsRecord::SkinsEventsWon, false},
    {&StatsRecord::SkinsWon, false},      {&StatsRecord::MatchWins, false},
    {&StatsRecord::MatchLosses, false},   {&StatsRecord::MatchHalves, false},
    {&StatsRecord::SkillsGamesPlayed, false}, {&StatsRecord::SkillsEventsWon, false},
};
// Adds 6 words for the holes and strokes on pars 3, 4 and 5, and 2 for the distances. The 34 table
// entries make 42 words in all.
constexpr std::size_t StatsCountWords = sizeof(StatsCountFields) / sizeof(StatsCountFields[0]) + 6 + 2;
// The last three values have 2 bytes each, so the total is 42 x 4 + 6 = 174 bytes.
constexpr std::size_t StatsCountBytes = StatsCountWords * 4 + 3 * 2;

} // namespace

// Adds another record's totals to this one. The pending fields, experience points, shot attempts
// and restarts are not carried over, so those need their own calls. Calling it twice with the same
// round counts that round twice.
void PlayerStats::BookRound(const PlayerStats& round) {
    const StatsRecord* from = round.m_Record;
    StatsRecord* r = m_Record;
    // Booking a record into itself would double it, so that is refused.
    if (!r || !from || from == r)
        return;
    for (const StatsCountField& field : StatsCountFields)
        r->*field.Member = AddClamped(r->*field.Member, from->*field.Member);
    for (int i = 0; i < 3; ++i) {
        r->ParHoles[i] = AddClamped(r->ParHoles[i], from->ParHoles[i]);
        r->ParStrokes[i] = AddClamped(r->ParStrokes[i], from->ParStrokes[i]);
    }
    // Only positive finite distances are added, so one bad round cannot ruin the total.
    if (std::isfinite(from->DriveDistance) && from->DriveDistance > 0.0f)
        r->DriveDistance += from->DriveDistance;
    if (std::isfinite(from->Distance) && from->Distance > 0.0f)
        r->Distance += from->Distance;
}

// Writes the values as raw bytes in the machine's own order, first the table, then the par arrays,
// distances and short counts. LoadCounts reads the same sequence, so the two must change together.
// Without a record the result is empty.
std::string PlayerStats::SaveCounts() const {
    std::string out;
    if (!m_Record)
        return out;
    const StatsRecord& r = *m_Record;
    auto put = [&out](const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); };
    for (const StatsCountField& field : StatsCountFields)
        put(&(r.*field.Member), 4);
    for (int i = 0; i < 3; ++i) {
        put(&r.ParHoles[i], 4);
        put(&r.ParStrokes[i], 4);
    }
    put(&r.DriveDistance, 4);
    put(&r.Distance, 4);
    put(&r.ExpPointsWon, 2);
    put(&r.ShotAttempts, 2);
    put(&r.Restarts, 2);
    return out;
}

// Reads into a local record and assigns it only after the checks pass, so a refusal leaves the
// current statistics untouched. On success the whole record is replaced, and the pending fields
// return to their defaults.
bool PlayerStats::LoadCounts(const std::string& bytes) {
    if (!m_Record || bytes.size() != StatsCountBytes)
        return false;
    StatsRecord loaded;
    std::size_t at = 0;
    auto get = [&bytes, &at](void* p, std::size_t n) {
        std::memcpy(p, bytes.data() + at, n);
        at += n;
    };
    for (const StatsCountField& field : StatsCountFields) {
        get(&(loaded.*field.Member), 4);
        // Only the fields marked signed, such as winnings, may be below zero.
        if (!field.Signed && loaded.*field.Member < 0)
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        get(&loaded.ParHoles[i], 4);
        get(&loaded.ParStrokes[i], 4);
        if (loaded.ParHoles[i] < 0 || loaded.ParStrokes[i] < 0)
            return false;
    }
    get(&loaded.DriveDistance, 4);
    get(&loaded.Distance, 4);
    // Refuses distances that later sums and averages could not use: NaN, infinite or negative.
    if (!std::isfinite(loaded.DriveDistance) || loaded.DriveDistance < 0.0f || !std::isfinite(loaded.Distance) ||
        loaded.Distance < 0.0f)
        return false;
    get(&loaded.ExpPointsWon, 2);
    get(&loaded.ShotAttempts, 2);
    get(&loaded.Restarts, 2);
    *m_Record = loaded;
    return true;
}

// Resets the pending fields as well as the totals.
void PlayerStats::Clear() {
    if (m_Record)
        *m_Record = StatsRecord();
}

// The Save methods from here on add to the stored value and stop at the integer limits; a negative
// amount lowers it. Winnings of 100 followed by -30 give 70.
void PlayerStats::SaveWinnings(int amount) {
    if (m_Record)
        m_Record->Winnings = AddClamped(m_Record->Winnings, amount);
}
void PlayerStats::SaveSkinsWinnings(int amount) {
    if (m_Record)
        m_Record->SkinsWinnings = AddClamped(m_Record->SkinsWinnings, amount);
}
void PlayerStats::SaveSkillsWinnings(int amount) {
    if (m_Record)
        m_Record->SkillsWinnings = AddClamped(m_Record->SkillsWinnings, amount);
}
void PlayerStats::SaveNumSkinsGamesPlayed(int count) {
    if (m_Record)
        m_Record->SkinsGamesPlayed = AddClamped(m_Record->SkinsGamesPlayed, count);
}
void PlayerStats::SaveNumSkinsEventsWon(int count) {
    if (m_Record)
        m_Record->SkinsEventsWon = AddClamped(m_Record->SkinsEventsWon, count);
}
void PlayerStats::SaveNumTotalSkinsWon(int count) {
    if (m_Record)
        m_Record->SkinsWon = AddClamped(m_Record->SkinsWon, count);
}
void PlayerStats::SaveMatchWins(int count) {
    if (m_Record)
        m_Record->MatchWins = AddClamped(m_Record->MatchWins, count);
}
void PlayerStats::SaveMatchLosses(int count) {
    if (m_Record)
        m_Record->MatchLosses = AddClamped(m_Record->MatchLosses, count);
}
void PlayerStats::SaveMatchHalves(int count) {
    if (m_Record)
        m_Record->MatchHalves = AddClamped(m_Record->MatchHalves, count);
}
void PlayerStats::SaveSkillsGamesPlayed(int count) {
    if (m_Record)
        m_Record->SkillsGamesPlayed = AddClamped(m_Record->SkillsGamesPlayed, count);
}
void PlayerStats::SaveSkillsEventsWon(int count) {
    if (m_Record)
        m_Record->SkillsEventsWon = AddClamped(m_Record->SkillsEventsWon, count);
}
// The Set methods replace the stored value, so a caller that wants a sum has to form it first.
void PlayerStats::SetTotalSidePoints(int points) {
    if (m_Record)
        m_Record->SidePoints = points;
}
void PlayerStats::SetWinnings(int amount) {
    if (m_Record)
        m_Record->Winnings = amount;
}
void PlayerStats::SetNumExpPointsWon(unsigned short points) {
    if (m_Record)
        m_Record->ExpPointsWon = points;
}
unsigned short PlayerStats::GetNumExpPointsWon() { return m_Record ? m_Record->ExpPointsWon : 0; }
void PlayerStats::SetNumShotAttempts(unsigned short attempts) {
    if (m_Record)
        m_Record->ShotAttempts = attempts;
}
unsigned short PlayerStats::GetNumShotAttempts() { return m_Record ? m_Record->ShotAttempts : 0; }
void PlayerStats::SetNumRestarts(unsigned short restarts) {
    if (m_Record)
        m_Record->Restarts = restarts;
}
unsigned short PlayerStats::GetNumRestarts() { return m_Record ? m_Record->Restarts : 0; }

// Distances are kept in inches, and 36 inches make a yard: 3600 gives 100. The result is rounded
// to the nearest yard.
int PlayerStats::NumYards() const {
    return m_Record ? static_cast<int>(std::lround(m_Record->Distance / 36.0f)) : 0;
}
int PlayerStats::Winnings() const { return m_Record ? m_Record->Winnings : 0; }
int PlayerStats::SkinsWinnings() const { return m_Record ? m_Record->SkinsWinnings : 0; }
int PlayerStats::SkillsWinnings() const { return m_Record ? m_Record->SkillsWinnings : 0; }
int PlayerStats::NumSidePoints() const { return m_Record ? m_Record->SidePoints : 0; }
int PlayerStats::NumChipIns() const { return m_Record ? m_Record->ChipIns : 0; }

// Returns 0 until nine holes are recorded, as fewer say too little about a golfer.
int PlayerStats::CalHandicap() const {
    if (!m_Record || m_Record->Holes < 9)
        return 0;
    // Strokes over par are scaled to 18 holes. With 90 strokes on 18 holes of par 72 this is 18.
    const float over = static_cast<float>(m_Record->Strokes - m_Record->ParTotal) * 18.0f / static_cast<float>(m_Record->Holes);
    // Takes 96 percent, rounds, and keeps the result within 0 to 36. For 18 over par this is
    // 17.28, so 17; a golfer under par gets 0.
    return std::clamp(static_cast<int>(std::lround(over * 0.96f)), 0, 36);
}

// The average drive in yards, over the holes where a drive was noted. 18000 inches in 2 drives
// give 250.
float PlayerStats::AverageDistance() const {
    return m_Record && m_Record->Drives > 0 ? m_Record->DriveDistance / 36.0f / static_cast<float>(m_Record->Drives) : 0.0f;
}

// Average strokes on par 3 holes; index 0 holds par 3, as set up in CloseHole.
float PlayerStats::Par3() const {
    return m_Record ? Ratio(static_cast<float>(m_Record->ParStrokes[0]), m_Record->ParHoles[0]) : 0.0f;
}
float PlayerStats::Par4() const {
    return m_Record ? Ratio(static_cast<float>(m_Record->ParStrokes[1]), m_Record->ParHoles[1]) : 0.0f;
}
float PlayerStats::Par5() const {
    return m_Record ? Ratio(static_cast<float>(m_Record->ParStrokes[2]), m_Record->ParHoles[2]) : 0.0f;
}
// The divisor is the number of holes with a sand shot, not all holes played.
float PlayerStats::SandSaves() const { return m_Record ? Percent(m_Record->SandSaves, m_Record->SandChances) : 0.0f; }
float PlayerStats::Scramble() const {
    return m_Record ? Percent(m_Record->Scrambles, m_Record->ScrambleChances) : 0.0f;
}

// ---------------------------------------------------------------------------------------
// HoleStats

void HoleStats::AfterStrokeStats(bool putt) {
    // Must come before the stroke is counted, since Restart would wipe it. On a replayed hole the
    // first stroke therefore has to be counted before its notes are made, or they are lost.
    if (m_Closed) {
        // The hole is played again (a mulligan after holing, a practice shot): start over.
        Restart();
    }
    PlayerStats::AfterStrokeStats(putt);
}

// Further calls on a closed hole do nothing, so its result is counted once. The next stroke opens
// it again.
void HoleStats::InHoleStats(bool holed) {
    if (m_Closed)
        return;
    PlayerStats::InHoleStats(holed);
    m_Closed = 1;
}

void HoleStats::NoteShot(const HoleShotRecord& shot) {
    m_Shots.push_back(shot);
}

// Drops the totals, the pending notes and the shot list together, so that nothing of the earlier
// play mixes with the new one.
void HoleStats::Restart() {
    Clear();
    m_Shots.clear();
    m_Closed = 0;
}

// ---------------------------------------------------------------------------------------
// CourseStats

namespace {

constexpr char StatsMagic[4] = {'V', 'X', 'C', 'S'};
// Load refuses any other number, so a change to the layout of the words needs a new version here.
constexpr DWORD StatsVersion = 1;
// Four bytes of tag and four of version, followed by the data words.
constexpr std::size_t StatsFileSize = 8 + CourseStatsData::NumWords * 4;

} // namespace

// The base class gets no record: the counts come from the data block instead. The block belongs to
// the caller and must outlive this object; it may be null, and then the counts read 0.
CourseStats::CourseStats(CourseStatsData* data) : CommonStats(nullptr), m_Data(data) {}

int CourseStats::Value(Word word) const {
    if (!m_Data || word < 0 || word >= CourseStatsData::NumWords)
        return 0;
    // The words are unsigned, so large ones are capped here to avoid turning negative as an int.
    return static_cast<int>(std::min<DWORD>(m_Data->Words[word], INT32_MAX));
}

int CourseStats::NumHoles() const { return Value(Word_Holes); }
int CourseStats::NumStrokes() const { return Value(Word_Strokes); }
int CourseStats::NumDrives() const { return Value(Word_Drives); }
int CourseStats::NumFairwayDrives() const { return Value(Word_FairwayDrives); }
int CourseStats::NumPutts() const { return Value(Word_Putts); }
int CourseStats::NumRegulationGreens() const { return Value(Word_RegulationGreens); }
int CourseStats::NumRounds() const { return Value(Word_Rounds); }
int CourseStats::NumHolesInOne() const { return Value(Word_HolesInOne); }
int CourseStats::NumBirdies() const { return Value(Word_Birdies); }
int CourseStats::NumPars() const { return Value(Word_Pars); }
int CourseStats::NumEagles() const { return Value(Word_Eagles); }
int CourseStats::NumDoubleEagles() const { return Value(Word_DoubleEagles); }
int CourseStats::NumberBogeys() const { return Value(Word_Bogeys); }
int CourseStats::NumberDoubleBogeys() const { return Value(Word_DoubleBogeys); }
int CourseStats::NumberOther() const { return Value(Word_Other); }

// Strokes per recorded round, without scaling to 18 holes.
float CourseStats::AverageScore() const {
    return Ratio(static_cast<float>(NumStrokes()), NumRounds());
}

void CourseStats::Clear() {
    if (m_Data)
        *m_Data = CourseStatsData();
}

// Clears the data first, so after a failure the statistics are empty instead of keeping old
// values. The result is the same for a missing and a damaged file; RecordRound tells them apart
// itself.
bool CourseStats::Load(const char* path) {
    Clear();
    std::string native;
    std::string bytes;
    // The read limit is one byte above the valid size; the check that follows accepts only the
    // exact length.
    if (!m_Data || !path || !*path || !platform::ToNativePath(path, native) ||
        !platform::ReadWholeFile(native, bytes, StatsFileSize + 1))
        return false;
    DWORD version = 0;
    if (bytes.size() != StatsFileSize || std::memcmp(bytes.data(), StatsMagic, 4) != 0)
        return false;
    std::memcpy(&version, bytes.data() + 4, 4);
    if (version != StatsVersion)
        return false;
    std::memcpy(m_Data->Words, bytes.data() + 8, CourseStatsData::NumWords * 4);
    return true;
}

// Writes the layout Load expects, in the machine's own byte order. Returns false without data, a
// usable path or a successful write.
bool CourseStats::Save(const char* path) const {
    std::string native;
    if (!m_Data || !path || !*path || !platform::ToNativePath(path, native))
        return false;
    std::string bytes(StatsFileSize, '\0');
    std::memcpy(bytes.data(), StatsMagic, 4);
    std::memcpy(bytes.data() + 4, &StatsVersion, 4);
    std::memcpy(bytes.data() + 8, m_Data->Words, CourseStatsData::NumWords * 4);
    return platform::WriteNativeFileAtomic(native, bytes);
}

int CourseStats::BestRound() const { return Value(Word_BestRound); }
int CourseStats::TotalPar() const { return Value(Word_Par); }
int CourseStats::TotalYards() const { return Value(Word_Yards); }
float CourseStats::TotalAverageScore() const { return AverageScore(); }
int CourseStats::TotalBirdies() const { return NumBirdies(); }
int CourseStats::TotalBogeys() const { return NumberBogeys(); }
int CourseStats::TotalDoubleBogeys() const { return NumberDoubleBogeys(); }
int CourseStats::TotalDoubleEagles() const { return NumDoubleEagles(); }
int CourseStats::TotalEagles() const { return NumEagles(); }
int CourseStats::TotalPars() const { return NumPars(); }
int CourseStats::TotalOther() const { return NumberOther(); }
int CourseStats::TotalNumHolesInOne() const { return NumHolesInOne(); }
float CourseStats::TotalDriveAccuracy() const { return DriveAccuracy(); }
float CourseStats::TotalGreensInReg() const { return GreensInReg(); }
float CourseStats::TotalPuttsPerHole() const { return PuttsPerHole(); }

// Adds one round to the course totals, counting it as a round however many holes were played.
void CourseStats::AddRound(const PlayerStats& round, int coursePar, int courseYards) {
    if (!m_Data)
        return;
    DWORD* w = m_Data->Words;
    auto add = [w](Word word, long long amount) {
        // Works in long long and stays within 0 to INT32_MAX, so a total neither wraps nor exceeds
        // what Value can return.
        w[word] = static_cast<DWORD>(std::clamp<long long>(static_cast<long long>(w[word]) + amount, 0, INT32_MAX));
    };
    const int strokes = round.NumStrokes();
    add(Word_Rounds, 1);
    // Zero means no best round yet, so the first round with strokes sets it, and afterwards only a
    // lower total does: 75 then 72 gives 72, and 74 changes nothing.
    if (strokes > 0 && (w[Word_BestRound] == 0 || static_cast<DWORD>(strokes) < w[Word_BestRound]))
        w[Word_BestRound] = static_cast<DWORD>(strokes);
    add(Word_Holes, round.NumHoles());
    add(Word_Strokes, strokes);
    // Par and yards describe the course, so they are replaced by the latest values and not summed;
    // negative values become 0.
    w[Word_Par] = static_cast<DWORD>(std::max(coursePar, 0));
    w[Word_Yards] = static_cast<DWORD>(std::max(courseYards, 0));
    add(Word_Drives, round.NumDrives());
    add(Word_FairwayDrives, round.NumFairwayDrives());
    add(Word_RegulationGreens, round.NumRegulationGreens());
    add(Word_Putts, round.NumPutts());
    add(Word_HolesInOne, round.NumHolesInOne());
    add(Word_DoubleEagles, round.NumDoubleEagles());
    add(Word_Eagles, round.NumEagles());
    add(Word_Birdies, round.NumBirdies());
    add(Word_Pars, round.NumPars());
    add(Word_Bogeys, round.NumberBogeys());
    add(Word_DoubleBogeys, round.NumberDoubleBogeys());
    add(Word_Other, round.NumberOther());
}

// Writes out rounds still waiting, as those in m_Pending exist only in memory.
CStatsManager::~CStatsManager() { SaveRecorded(); }

// Adds the round to the course's statistics in memory; the disk file is written by SaveRecorded.
// Returns false if there is no statistics path or a damaged file could not be moved aside.
bool CStatsManager::RecordRound(const GUID& course, const PlayerStats& round, int coursePar, int courseYards) {
    char path[MAX_PATH] = {};
    CourseInfoC::GetStatsFile(path, &course);
    if (course == GUID{} || !path[0])
        return false;
    // The file is loaded only when the course is new to m_Pending. Loading it again for a second
    // round would discard the first, which is not saved yet.
    auto [at, added] = m_Pending.try_emplace(path);
    CourseStats stats(&at->second);
    std::string native;
    // A missing file starts from nothing; a damaged one is kept aside, never written over.
    if (added && !stats.Load(path) && platform::ToNativePath(path, native)) {
        std::error_code missing;
        // Load fails for a missing file too, so only one that exists is treated as damaged.
        if (std::filesystem::exists(native, missing)) {
            std::error_code failed;
            std::filesystem::rename(native, native + ".damaged", failed);
            TypedDebugStrings::GetInstance()->Log(0, "Course statistics: \"%s\" did not read and was kept aside\n", path);
            if (failed) {
                // With the damaged file still in place, a later save would overwrite it, so the
                // entry is removed and the round refused. The stats object refers to that entry
                // and must not be used after this.
                m_Pending.erase(at);
                return false;
            }
        }
    }
    stats.AddRound(round, coursePar, courseYards);
    ++m_RoundsRecorded;
    return true;
}

// Writes each pending course and returns true only if none failed. With nothing pending it returns
// true.
bool CStatsManager::SaveRecorded() {
    bool saved = true;
    for (auto it = m_Pending.begin(); it != m_Pending.end();) {
        // The folder of the statistics files may not exist yet.
        std::string native;
        if (platform::ToNativePath(it->first.c_str(), native)) {
            const std::size_t slash = native.find_last_of('/');
            if (slash != std::string::npos) {
                // An error here is ignored because the save below then fails and reports it.
                std::error_code ignored;
                std::filesystem::create_directories(native.substr(0, slash), ignored);
            }
        }
        if (!CourseStats(&it->second).Save(it->first.c_str())) {
            saved = false;
            // A course that could not be written stays pending, so the next call tries it again.
            ++it;
            continue;
        }
        ++m_FilesWritten;
        // Once written, the entry is dropped, and the next round on that course starts from the
        // file. Erase returns the following entry, which is why the loop header does not advance.
        it = m_Pending.erase(it);
    }
    return saved;
}

// ---------------------------------------------------------------------------------------
// AIStatsInterp

float AIStatsInterp::AverageDistance() const {
    // Divides by 36 as PlayerStats does, to give yards from inches; without a golfer's data the
    // result is 0.
    return m_Stats ? m_Stats->Ability.AverageDistance / 36.0f : 0.0f;
}

float AIStatsInterp::AverageScore() const {
    // Taken directly from the golfer's ability data, not worked out from strokes played.
    return m_Stats ? m_Stats->Ability.Scoring : 0.0f;
}
