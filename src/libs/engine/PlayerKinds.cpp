/*
 * Implements the golfer kinds: the career golfer's progress, money, attributes, assets and
 * trophies, the computer golfer's files and hole-out, and the group that loads computer golfers
 * from a folder. Nearly all career state sits in the packed m_CareerRecord, which is saved as one
 * block, so the methods work on its fields directly and keep values in range by clamping or by
 * ignoring bad input. Trophy balls and achievements are tied together by one table, and a ball
 * counts as held through either of them. CreatePlayerOfType at the end makes an object for a type
 * byte.
 */
#include "libs/engine/PlayerKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/Caddy.h"
#include "interfaces/Hole.h"
#include "interfaces/Stats.h"
#include "libs/engine/PlayerAccess.h"
#include "libs/engine/SwingModel.h"
#include "platform/Files.h"
#include "platform/Strings.h"

namespace {

// Gives the bit of a lesson in ShotTypes. Values outside 0 to 31 are refused, since shifting a
// 32-bit value that far is undefined.
bool LessonBit(LESSONTYPE type, DWORD& bit) {
    int value = static_cast<int>(type);
    if (value < 0 || value >= 32)
        return false;
    bit = 1u << value;
    return true;
}

bool ValidAttribute(AttributeType type) {
    int value = static_cast<int>(type);
    return value >= 0 && value < NumAttributeTypes;
}

bool ValidAsset(int asset) {
    return asset >= 0 && asset < NumCareerAssets;
}

// Eight flags to a byte, lowest bit first: index 10 is bit 2 of byte 1. The index is not checked
// here; callers go through ValidAsset.
bool GetBit(const BYTE* bits, int index) {
    return (bits[index / 8] & (1u << (index % 8))) != 0;
}

void SetBit(BYTE* bits, int index, bool on) {
    BYTE mask = static_cast<BYTE>(1u << (index % 8));
    bits[index / 8] = static_cast<BYTE>(on ? (bits[index / 8] | mask) : (bits[index / 8] & ~mask));
}

// The schedule (and the golfer's tour file) of a tour status.
const char* TourFileName(int status) {
    if (status == 1)
        return "Amateur";
    if (status == 2 || status == 3)
        return "Quorvane";
    if (status >= 4 && status <= 8)
        return "ZOR";
    // Status 0 and every value outside 1 to 8 end up here.
    return "Hack";
}

constexpr int MaxTourStatus = 8;
// Not a status a golfer can advance to: GetCareerTourneyFilePath takes it as a request for the
// golfer's current status.
constexpr int WholeCareerStatus = 9;

} // namespace

HumanPlayer::HumanPlayer() = default;
HumanPlayer::~HumanPlayer() = default;

CareerPlayer::CareerPlayer() = default;
CareerPlayer::~CareerPlayer() = default;

bool CareerPlayer::IsPinchHitter() {
    return m_PinchHitter;
}

TourStatus CareerPlayer::GetTourStatus() {
    return static_cast<TourStatus>(m_CareerRecord.Status);
}

void CareerPlayer::SetTourStatus(TourStatus status) {
    m_CareerRecord.Status = static_cast<DWORD>(status);
}

CareerLevel CareerPlayer::GetLevel() {
    return static_cast<CareerLevel>(m_CareerRecord.Level);
}

void CareerPlayer::SetLevel(CareerLevel level) {
    m_CareerRecord.Level = static_cast<DWORD>(level);
}

bool CareerPlayer::HasShotType(LESSONTYPE type) const {
    DWORD bit = 0;
    return LessonBit(type, bit) && (m_CareerRecord.ShotTypes & bit) != 0;
}

// With grant false this only asks, like the const overload; with grant true the bit is set and the
// answer is true for any valid lesson. It does not take a shot type away.
bool CareerPlayer::HasShotType(LESSONTYPE type, bool grant) {
    DWORD bit = 0;
    if (!LessonBit(type, bit))
        return false;
    if (grant)
        m_CareerRecord.ShotTypes |= bit;
    return (m_CareerRecord.ShotTypes & bit) != 0;
}

DifficultyLevel CareerPlayer::GetDifficultyLevel(bool forced) {
    return PlayerTraitsInterp::GetDifficultyLevel(forced);
}

// The list of trophy balls just won and their experience belong to the play in progress, so they
// start empty.
void CareerPlayer::Initialize() {
    CPlayer::Initialize();
    ClearTrophyBallsJustWon();
}

// Does not check the index: callers pass a constant, a loop index below NumAttributeTypes or a
// type that ValidAttribute accepted.
float CareerPlayer::AttrPcnt(int type) const {
    return static_cast<float>(m_CareerRecord.Attributes[type]) / static_cast<float>(MaxAttributeValue);
}

float CareerPlayer::GetAttrPcnt(AttributeType type) {
    return ValidAttribute(type) ? AttrPcnt(static_cast<int>(type)) : 0.0f;
}

float CareerPlayer::GetAbilityFactor() {
    float sum = 0.0f;
    for (int i = 0; i < NumAttributeTypes; ++i)
        sum += AttrPcnt(i);
    // Runs from 0.75 with all attributes at zero to 1.25 with all at MaxAttributeValue; an average
    // of one half gives 1.0.
    return 0.75f + 0.5f * sum / NumAttributeTypes;
}

float CareerPlayer::GetAverageDistance() {
    // Depends on power alone: at zero 220 * 36 = 7920, at half 270 * 36 = 9720, at full 320 * 36 =
    // 11520.
    return (220.0f + 100.0f * AttrPcnt(0)) * 36.0f;
}

// Attributes: 0 power, 1 accuracy, 2 distance control (shot mastery), 3 recovery, 4 putting.
float CareerPlayer::GetPowerAttrPcnt() {
    return AttrPcnt(0);
}

float CareerPlayer::GetAccuracyAttrPcnt() {
    return AttrPcnt(1);
}

float CareerPlayer::GetDistControlAttrPcnt() {
    return AttrPcnt(2);
}

float CareerPlayer::GetRecoveryAttrPcnt() {
    return AttrPcnt(3);
}

float CareerPlayer::GetPuttingAttrPcnt() {
    return AttrPcnt(4);
}

unsigned CareerPlayer::GetCurrentPurse() const {
    return static_cast<unsigned>(m_CareerRecord.Purse);
}

void CareerPlayer::WithdrawMoney(int amount) {
    if (amount <= 0)
        return;
    LONG purse = m_CareerRecord.Purse; // the record is packed: no references into it
    // The purse may go below zero but stops at INT_MIN. The limit is compared before subtracting,
    // so nothing overflows: for a purse of -2 and an amount of INT_MAX, INT_MIN + amount is -1,
    // and the purse becomes INT_MIN.
    m_CareerRecord.Purse = purse < INT_MIN + amount ? INT_MIN : purse - amount;
}

void CareerPlayer::AddToWinnings(int amount) {
    if (amount <= 0)
        return;
    LONG purse = m_CareerRecord.Purse;
    // Purse and total are capped separately, at INT_MAX and UINT_MAX. WithdrawMoney lowers only
    // the purse, so the total keeps growing whatever is spent.
    m_CareerRecord.Purse = purse > INT_MAX - amount ? INT_MAX : purse + amount;
    DWORD total = m_CareerRecord.TotalWinnings;
    m_CareerRecord.TotalWinnings = total > UINT_MAX - static_cast<DWORD>(amount) ? UINT_MAX : total + static_cast<DWORD>(amount);
}

unsigned CareerPlayer::GetTotalCareerWinnings() const {
    return m_CareerRecord.TotalWinnings;
}

// Applies to statuses 4 to 8 only; below them a low purse does not count as bankruptcy.
bool CareerPlayer::IsBankruptZOR() const {
    return m_CareerRecord.Status >= 4 && m_CareerRecord.Status <= MaxTourStatus &&
           m_CareerRecord.Purse < ZORMinimumPurse;
}

unsigned CareerPlayer::GetExpPoints() const {
    return m_CareerRecord.ExpPoints;
}

void CareerPlayer::AddExpPoints(int points) {
    DWORD exp = m_CareerRecord.ExpPoints;
    if (points >= 0) {
        DWORD add = static_cast<DWORD>(points);
        m_CareerRecord.ExpPoints = exp > UINT_MAX - add ? UINT_MAX : exp + add;
    } else {
        // Widened before the sign is turned, because -INT_MIN does not fit an int. A negative
        // award thus becomes a deduction that stops at zero.
        UseExpPoints(static_cast<unsigned>(-(static_cast<long long>(points))));
    }
}

void CareerPlayer::UseExpPoints(unsigned points) {
    DWORD exp = m_CareerRecord.ExpPoints;
    m_CareerRecord.ExpPoints = points >= exp ? 0 : exp - points;
}

// The status as a whole percentage of the highest one, rounded down: status 3 gives 300 / 8 = 37.
// A stored status above 8 counts as 8, so the result stays within 100.
int CareerPlayer::GetGameProgress() const {
    int status = static_cast<int>(std::min<DWORD>(m_CareerRecord.Status, MaxTourStatus));
    return status * 100 / MaxTourStatus;
}

// At the highest status nothing changes, and JustAdvanced is not set either.
void CareerPlayer::AdvanceLevel() {
    if (m_CareerRecord.Status >= MaxTourStatus)
        return;
    ++m_CareerRecord.Status;
    m_CareerRecord.JustAdvanced = 1;
}

void CareerPlayer::GetCurrentDate(int& month, int& day, int& year) const {
    month = m_CareerRecord.DateMonth;
    day = m_CareerRecord.DateDay;
    year = m_CareerRecord.DateYear;
}

// Accepts a day beyond the end of the month and carries it forward: month 1, day 45 becomes month
// 2, day 14. The limit of 366 keeps the loop short. The record is written only at the end, so a
// refused date, or one running past year 9999, leaves the old date in place.
void CareerPlayer::SetCurrentDate(int month, int day, int year) {
    if (month < 1 || month > 12 || year < 1 || year > 9999 || day < 0 || day > 366)
        return;
    while (day > DaysInMonth(month, year)) {
        day -= DaysInMonth(month, year);
        if (++month > 12) {
            month = 1;
            if (++year > 9999)
                return;
        }
    }
    m_CareerRecord.DateMonth = static_cast<BYTE>(month);
    m_CareerRecord.DateDay = static_cast<BYTE>(day);
    m_CareerRecord.DateYear = static_cast<WORD>(year);
}

int CareerPlayer::GetAttributeVal(AttributeType type) const {
    return ValidAttribute(type) ? m_CareerRecord.Attributes[static_cast<int>(type)] : 0;
}

void CareerPlayer::SetAttributeVal(AttributeType type, int value) {
    // Clamped before the cast to BYTE; a bare cast would wrap 256 to 0.
    if (ValidAttribute(type))
        m_CareerRecord.Attributes[static_cast<int>(type)] = static_cast<BYTE>(std::clamp(value, 0, MaxAttributeValue));
}

void CareerPlayer::AddAttribute(AttributeType type, int amount) {
    if (!ValidAttribute(type))
        return;
    // Added in 64 bits, so a very large amount cannot overflow before the clamp.
    long long value = static_cast<long long>(GetAttributeVal(type)) + amount;
    SetAttributeVal(type, static_cast<int>(std::clamp<long long>(value, 0, MaxAttributeValue)));
}

bool CareerPlayer::IsAssetOwned(int asset) const {
    return ValidAsset(asset) && GetBit(m_CareerRecord.AssetsOwned, asset);
}

void CareerPlayer::SetAssetOwned(int asset, bool owned) {
    if (ValidAsset(asset))
        SetBit(m_CareerRecord.AssetsOwned, asset, owned);
}

bool CareerPlayer::IsAssetLocked(int asset) const {
    return ValidAsset(asset) && GetBit(m_CareerRecord.AssetsLocked, asset);
}

void CareerPlayer::SetAssetLocked(int asset, bool locked) {
    if (ValidAsset(asset))
        SetBit(m_CareerRecord.AssetsLocked, asset, locked);
}

// The home course counts as unlocked without being in m_CareerList10. Courses are compared by
// their 16 raw bytes.
bool CareerPlayer::HasUnlockedCourse(const GUID* course) const {
    if (!course)
        return false;
    if (std::memcmp(course, &m_CareerRecord.HomeCourse, sizeof(GUID)) == 0)
        return true;
    for (const auto& entry : m_CareerList10) {
        if (std::memcmp(entry.data(), course, sizeof(GUID)) == 0)
            return true;
    }
    return false;
}

// Courses that already count as unlocked are left out, so the list gets no duplicates from here
// and never the current home course.
void CareerPlayer::UnlockCourse(const GUID& course) {
    if (HasUnlockedCourse(&course))
        return;
    std::array<BYTE, 16> entry{};
    std::memcpy(entry.data(), &course, sizeof(GUID));
    m_CareerList10.push_back(entry);
}

// Unlike the two tour paths below, this one starts at engine::PlayersFolder() and ends in a
// backslash. A name that is no plain file name gives an empty path, which callers have to expect.
void CareerPlayer::GetRootPlayerDirectory(std::string& path) const {
    path = engine::IsPlainFileName(m_Name) ? engine::PlayersFolder() + "\\" + m_Name + "\\" : std::string();
}

// Gives a relative path without an extension: for the name "Sam" and status 1 it is
// "Players\Sam\Amateur".
void CareerPlayer::GetCareerTourneyFilePath(std::string& path, TourStatus status) const {
    int value = static_cast<int>(status);
    if (value == WholeCareerStatus)
        value = static_cast<int>(m_CareerRecord.Status);
    path = engine::IsPlainFileName(m_Name) ? std::string("Players\\") + m_Name + "\\" + TourFileName(value)
                                           : std::string();
}

void CareerPlayer::GetCareerTeamTourFilePath(std::string& path) const {
    path = engine::IsPlainFileName(m_Name) ? std::string("Players\\") + m_Name + "\\TeamTour" : std::string();
}

void CareerPlayer::InitCreatedPro() {
    IsCreatedPro(true);
    m_CareerRecord.Status = 4;
    m_CareerRecord.JustAdvanced = 0;
    for (BYTE& attribute : m_CareerRecord.Attributes)
        attribute = CreatedProAttribute;
    // Sets bits 1 to 24 and leaves the others alone, so shot types granted earlier stay.
    for (int lesson = 1; lesson <= 24; ++lesson)
        m_CareerRecord.ShotTypes |= 1u << lesson;
    // He starts on the tour with what its first events cost; it is no winnings of his.
    if (m_CareerRecord.Purse < CreatedProPurse)
        m_CareerRecord.Purse = CreatedProPurse;
}

bool CareerPlayer::WonTrophy(TROPHIES trophy) const {
    int value = static_cast<int>(trophy);
    return value >= 0 && value < TrophyNone && (m_CareerRecord.Trophies & (1u << value)) != 0;
}

// A value out of range changes nothing, so the trophy remembered as just won stays too. Winning a
// trophy again sets the same bit but still marks it as just won.
void CareerPlayer::AwardTrophy(TROPHIES trophy) {
    int value = static_cast<int>(trophy);
    if (value < 0 || value >= TrophyNone)
        return;
    m_CareerRecord.Trophies |= 1u << value;
    m_TrophyJustWon = trophy;
}

// Gives -1 past the end, so a caller can step through the list until it gets -1.
TROPHYBALLS CareerPlayer::GetTrophyBallJustWon(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_TrophyBallsJustWon.size())
        return static_cast<TROPHYBALLS>(-1);
    return m_TrophyBallsJustWon[static_cast<std::size_t>(index)];
}

namespace {

// The achievement of each trophy ball, in the order of the balls.
constexpr CareerAchievement TrophyBallAchievements[NumTrophyBalls] = {
    Achievement_12BirdiesInRound, Achievement_2EaglesInRow, Achievement_4EaglesInRound, Achievement_6BirdiesInRow,
    Achievement_Drive300,         Achievement_Drive350,     Achievement_FirstAce,       Achievement_FirstAlbatross,
    Achievement_FirstBirdie,      Achievement_FirstEagle,   Achievement_FirstPar,       Achievement_FirstWin,
    Achievement_NoBogeyRound,     Achievement_Par4Green,    Achievement_FinalBall,      Achievement_Putt20,
    Achievement_Putt50,           Achievement_Sub60Round,   Achievement_SubPar,
};

// The largest number a WORD holds, the type KeepEarned stores a figure in.
constexpr int MaxAchievementFigure = 65535;

} // namespace

CareerAchievement CareerPlayer::AchievementOfTrophyBall(int ball) {
    // Achievement_Count serves as "none": Earned, SetEarned and KeepEarned all treat it as out of
    // range.
    return ball >= 0 && ball < NumTrophyBalls ? TrophyBallAchievements[ball] : Achievement_Count;
}

int CareerPlayer::TrophyBallOfAchievement(CareerAchievement achievement) {
    for (int ball = 0; ball < NumTrophyBalls; ++ball)
        if (TrophyBallAchievements[ball] == achievement)
            return ball;
    return -1;
}

// A ball is held when its own bit is set or when its achievement is earned, so both ways of
// recording it count.
bool CareerPlayer::HasTrophyBall(TROPHYBALLS ball) const {
    int value = static_cast<int>(ball);
    if (value < 0 || value >= NumTrophyBalls)
        return false;
    return (m_CareerRecord.TrophyBalls & (1u << value)) != 0 || Earned(AchievementOfTrophyBall(value)) != 0;
}

// A ball already held gives false and no experience, so repeated calls do not pay twice.
// TrophyBallExp adds up what the balls just won brought, apart from the golfer's overall points,
// until ClearTrophyBallsJustWon resets it.
bool CareerPlayer::AwardTrophyBall(TROPHYBALLS ball, int experience) {
    int value = static_cast<int>(ball);
    if (value < 0 || value >= NumTrophyBalls || HasTrophyBall(ball))
        return false;
    m_CareerRecord.TrophyBalls |= 1u << value;
    m_TrophyBallsJustWon.push_back(ball);
    if (experience > 0) {
        AddExpPoints(experience);
        DWORD exp = m_CareerRecord.TrophyBallExp;
        m_CareerRecord.TrophyBallExp =
            exp > UINT_MAX - static_cast<DWORD>(experience) ? UINT_MAX : exp + static_cast<DWORD>(experience);
    }
    return true;
}

// Returns true only when the achievement is newly earned. If the ball's bit was set before,
// AwardTrophyBall does nothing, but the achievement and its figure are still recorded.
bool CareerPlayer::EarnTrophyBall(CareerAchievement achievement, int figure) {
    const int ball = TrophyBallOfAchievement(achievement);
    if (ball < 0 || Earned(achievement))
        return false;
    // The ball first: once the achievement is earned the ball counts as held.
    AwardTrophyBall(static_cast<TROPHYBALLS>(ball), 0);
    KeepEarned(achievement, figure);
    return true;
}

// The final ball is awarded once all the others are held. It is left out of the count, as it would
// otherwise wait for itself, and the first ball not held ends the check. The number of other balls
// becomes the achievement's figure.
void CareerPlayer::CheckForFinalTrophyBall() {
    if (EarnedFinalBall())
        return;
    int held = 0;
    for (int ball = 0; ball < NumTrophyBalls; ++ball) {
        if (ball == FinalTrophyBall)
            continue;
        if (!HasTrophyBall(static_cast<TROPHYBALLS>(ball)))
            return;
        ++held;
    }
    AwardTrophyBall(static_cast<TROPHYBALLS>(FinalTrophyBall), 0);
    KeepEarned(Achievement_FinalBall, held);
}

void CareerPlayer::ClearTrophyBallsJustWon() {
    m_TrophyBallsJustWon.clear();
    m_CareerRecord.TrophyBallExp = 0;
}

// Returns the figure kept with the achievement, or 0 when it is not earned. An achievement set
// without a figure gives 1, so a nonzero result always means earned.
int CareerPlayer::Earned(CareerAchievement achievement) const {
    int value = static_cast<int>(achievement);
    if (value < 0 || value >= Achievement_Count || !(m_CareerRecord.Achievements & (1u << value)))
        return 0;
    const int figure = m_CareerRecord.AchievementFigures[value];
    return figure > 0 ? figure : 1;
}

// Switching on leaves a figure already stored as it is; switching off clears it, so a later award
// does not bring back an old number.
void CareerPlayer::SetEarned(CareerAchievement achievement, bool on) {
    int value = static_cast<int>(achievement);
    if (value < 0 || value >= Achievement_Count)
        return;
    if (on) {
        m_CareerRecord.Achievements |= 1u << value;
    } else {
        m_CareerRecord.Achievements &= ~(1u << value);
        m_CareerRecord.AchievementFigures[value] = 0;
    }
}

void CareerPlayer::KeepEarned(CareerAchievement achievement, int figure) {
    int value = static_cast<int>(achievement);
    if (value < 0 || value >= Achievement_Count)
        return;
    m_CareerRecord.Achievements |= 1u << value;
    // At least 1, so a figure of zero or less does not look like an achievement without one.
    m_CareerRecord.AchievementFigures[value] = static_cast<WORD>(std::clamp(figure, 1, MaxAchievementFigure));
}

// Keeps the round's stroke count as the figure when there is one: a round of 58 strokes stores 58.
// Without a round, or with no strokes in it, only the flag is set; switching off does not look at
// the round.
void CareerPlayer::SetEarnedWithRound(CareerAchievement achievement, bool on) {
    const PlayerStats* round = on ? GetRoundStats() : nullptr;
    const int strokes = round ? round->NumStrokes() : 0;
    if (strokes > 0)
        KeepEarned(achievement, strokes);
    else
        SetEarned(achievement, on);
}

AIGolfer::AIGolfer() = default;
AIGolfer::~AIGolfer() = default;

void AIGolfer::SetGroup(const char* group) {
    CopyNameToField(m_Group, sizeof(m_Group), group);
}

float AIGolfer::GetAbilityFactor() {
    // The carries of the shot model's golfer of this ability.
    return engine::ProfileOf(this).CarryFactor;
}

// The ability keeps statistics of its own, which the base class call does not name, so both are
// cleared.
void AIGolfer::ClearStats() {
    CPlayer::ClearStats();
    m_Ability.ClearStats();
}

// For the group "Open\East" and the name "Sam" the path is "Players\Open\Sam.plr"; a group without
// a backslash is used whole. The result points into the caller's string and is valid only while
// that string is unchanged.
const char* AIGolfer::MakeFileName(std::string& path) {
    if (m_Group[0] == '\0')
        return CPlayer::MakeFileName(path);
    // The group's folder: the group text up to its first backslash.
    std::string group(m_Group);
    group = group.substr(0, group.find('\\'));
    path = engine::IsPlainFileName(group.c_str()) && engine::IsPlainFileName(m_Name)
               ? "Players\\" + group + "\\" + m_Name + ".plr"
               : std::string();
    return path.c_str();
}

// The extra stroke is added before the hole's score is entered, so the score includes it. With no
// strokes on the hole no score is entered, but the ball is holed and the turn finished all the
// same.
void AIGolfer::ForceHoleOut(bool addStroke) {
    if (addStroke)
        m_StrokesThisHole = static_cast<SHORT>(m_StrokesThisHole + 1);
    m_BallPosition.SetAttribute(Lie_InTheHole);
    if (m_StrokesThisHole > 0)
        SetStrokesEntry(CurrentHoleNumber(), m_StrokesThisHole);
    SetFinishedTurn(true);
}

ClubCaddie* AIGolfer::CreateCaddie() {
    return new ProCaddie(this);
}

AIGroup::AIGroup(bool remote) : m_Remote(remote) {}

// The group owns the handles in m_GroupList, which LoadPlayers released to it.
AIGroup::~AIGroup() {
    for (PlayerReference* member : m_GroupList)
        delete member;
}

// Fills the group once: with members already present it returns false and adds nothing. A false
// result also covers a folder without usable golfers.
bool AIGroup::LoadPlayers() {
    if (!m_GroupList.empty() || !engine::IsPlainFileName(m_Name))
        return false;
    std::string folder = std::string("Players\\") + m_Name;
    std::vector<std::string> files;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile((folder + "\\*.plr").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                files.emplace_back(data.cFileName);
        } while (FindNextFile(find, &data));
        FindClose(find);
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    for (const std::string& file : files) {
        auto member = std::make_unique<PlayerReference>();
        if (!member->LoadFile((folder + "\\" + file).c_str()))
            continue;
        auto* golfer = dynamic_cast<AIGolfer*>(member->GetPlayer());
        // Files holding another kind of golfer, or a remote one, are passed over, and the
        // unique_ptr frees their handle.
        if (!golfer || golfer->IsRemote())
            continue;
        // Replaces the group stored in the file, so MakeFileName leads back to the folder the
        // golfer was loaded from.
        golfer->SetGroup(m_Name);
        m_GroupList.push_back(member.release());
    }
    return !m_GroupList.empty();
}

// The caller owns the new object; an unknown type gives null. Remote kinds are made here too,
// although DecodePlayerFile refuses them before it calls this. Both group kinds share one class
// and differ in the remote flag.
CPlayer* CreatePlayerOfType(BYTE type) {
    switch (type) {
    case PlayerType_Human:
        return new HumanPlayer();
    case PlayerType_AI:
        return new AIGolfer();
    case PlayerType_AIGroup:
        return new AIGroup(false);
    case PlayerType_Career:
        return new CareerPlayer();
    case PlayerType_RemoteHuman:
        return new RemoteHumanPlayer();
    case PlayerType_RemoteAI:
        return new RemoteAIGolfer();
    case PlayerType_RemoteAIGroup:
        return new AIGroup(true);
    default:
        return nullptr;
    }
}
