#pragma once
// The kinds of golfer: HumanPlayer (played at this machine), CareerPlayer (the human golfer of
// career mode), AIGolfer (a computer golfer) and AIGroup (computer golfers entered as one). Each
// holds a single CPlayer part as a virtual base.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "interfaces/AIAbility.h"
#include "interfaces/CareerTypes.h"
#include "interfaces/FlagHandler.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Position.h"
#include "platform/WinTypes.h"

// 32-bit engine enumerations of the career; their values are defined where the engine gives them.
enum LESSONTYPE : int;

// The trophy value that means none.
constexpr int TrophyNone = 18;
// Trophy balls 0 to 18, one per achievement (CareerPlayer::AchievementOfTrophyBall); ball 14 is the
// final ball, earned by holding all the others.
constexpr int NumTrophyBalls = 19;
constexpr int FinalTrophyBall = 14;
// Assets (clothes, equipment) a career golfer can own or have locked: 0 to 255.
constexpr int NumCareerAssets = 256;

// Achievements of a career golfer (bits of CareerRecord::Achievements).
enum CareerAchievement : int {
    Achievement_FirstWin = 0,
    Achievement_NoBogeyRound,
    Achievement_Sub60Round,
    Achievement_SubPar,
    Achievement_FinalBall,
    Achievement_12BirdiesInRound,
    Achievement_2EaglesInRow,
    Achievement_4EaglesInRound,
    Achievement_6BirdiesInRow,
    Achievement_Drive300,
    Achievement_Drive350,
    Achievement_FirstAce,
    Achievement_FirstAlbatross,
    Achievement_FirstBirdie,
    Achievement_FirstEagle,
    Achievement_FirstPar,
    Achievement_Par4Green,
    Achievement_Putt20,
    Achievement_Putt50,
    Achievement_Count,
};

#pragma pack(push, 1)
struct ClubStats {
    BYTE Data[120] = {};
};

// The human golfer's record; its last 120 bytes are the club statistics.
struct HumanPlayerRecord {
    BYTE Engine[202] = {};
    ClubStats Clubs;
};

// The career golfer's record.
struct CareerRecord {
    DWORD ShotTypes = 0;        // lesson shot types the golfer has, one bit per type
    DWORD Status = 0;           // TourStatus
    DWORD Level = 0;            // CareerLevel
    LONG Purse = 0;             // money to spend; below zero only through debts the engine books
    DWORD TotalWinnings = 0;    // every prize ever won
    DWORD ExpPoints = 0;        // experience left to spend
    DWORD TrophyBallExp = 0;    // experience from trophy balls won this round
    BYTE Attributes[NumAttributeTypes] = {};
    BYTE JustAdvanced = 0;      // the tour status rose and the new level was not started yet
    BYTE DateDay = 0;
    BYTE DateMonth = 0;
    WORD DateYear = 0;
    GUID HomeCourse = {};
    DWORD Trophies = 0;         // one bit per trophy won
    DWORD Achievements = 0;     // one bit per CareerAchievement
    DWORD TrophyBalls = 0;      // one bit per trophy ball held
    DWORD Reserved70 = 0;
    // What each achievement was earned with (yards, feet, a count or the round's strokes), by
    // CareerAchievement; 0 for none kept.
    WORD AchievementFigures[Achievement_Count] = {};
    BYTE Engine108[12] = {};
    SHORT Sponsor = 0;
    BYTE Byte122 = 0;
    BYTE CreatedPro = 0;
    BYTE Engine124[4] = {};
    SHORT BestZORRank = 0;
    SHORT BestCupRank = 0;
    BYTE AssetsOwned[NumCareerAssets / 8] = {};
    BYTE AssetsLocked[NumCareerAssets / 8] = {};
    BYTE Engine196[25] = {};
};
#pragma pack(pop)
static_assert(sizeof(ClubStats) == 120);
static_assert(sizeof(HumanPlayerRecord) == 322 && offsetof(HumanPlayerRecord, Clubs) == 322 - 120);
static_assert(sizeof(CareerRecord) == 221);
static_assert(offsetof(CareerRecord, Sponsor) == 120 && offsetof(CareerRecord, CreatedPro) == 123);
static_assert(offsetof(CareerRecord, BestZORRank) == 128 && offsetof(CareerRecord, BestCupRank) == 130);
static_assert(offsetof(CareerRecord, AchievementFigures) == 70 && offsetof(CareerRecord, Engine108) == 108);
static_assert(offsetof(CareerRecord, Engine196) == 196);

class HumanPlayer : public virtual CPlayer {
public:
    HumanPlayer();
    ~HumanPlayer() override;

    BYTE GetPlayerType() const override { return PlayerType_Human; }
    bool IsLocalHuman() const override { return true; }
    virtual void PrimeBlingBlingForPinchHitter() {}

    float GetMagnetSwingPower() const { return m_MagnetSwingPower; }
    ClubStats* GetClubStats() { return &m_HumanRecord.Clubs; }
    int GetViolations() const { return m_Violations; }
    void SetViolations(int violations) { m_Violations = static_cast<WORD>(violations); }

    // Fields in order; the engine's golfer files read and write them.
    DWORD m_HumanWord1 = 0;
    DWORD m_HumanWord2 = 0;
    Position m_HumanPosition;
    HumanPlayerRecord m_HumanRecord;
    float m_MagnetSwingPower = 0.0f;
};

class CareerPlayer : public HumanPlayer {
public:
    CareerPlayer();
    ~CareerPlayer() override;

    BYTE GetPlayerType() const override { return PlayerType_Career; }
    bool IsLocalHuman() const override { return true; }
    bool IsCareerPlayer() const override { return true; }
    bool AllowDribbleShot() override { return true; }
    bool AllowMouseFiltering() override { return true; }
    bool IsPinchHitter() override;
    virtual TourStatus GetTourStatus();
    virtual void SetTourStatus(TourStatus status);
    virtual CareerLevel GetLevel();
    virtual void SetLevel(CareerLevel level);

    // True when the golfer has the lesson shot type; the second form with true grants it first.
    bool HasShotType(LESSONTYPE type) const;
    bool HasShotType(LESSONTYPE type, bool grant);

    DifficultyLevel GetDifficultyLevel(bool) override;
    void Initialize() override;
    // From the attributes: 0.75 with every attribute at 0, 1.25 with every one at 100.
    float GetAbilityFactor() override;
    // From the power attribute: 220 yards at 0, 320 at 100 (in inches).
    float GetAverageDistance() override;
    float GetPowerAttrPcnt() override;
    float GetAccuracyAttrPcnt() override;
    float GetRecoveryAttrPcnt() override;
    float GetDistControlAttrPcnt() override;
    float GetPuttingAttrPcnt() override;
    virtual float GetAttrPcnt(AttributeType type);

    // Money. Amounts below 1 are refused (nothing changes); sums stop at the limits of their
    // fields instead of wrapping.
    // The purse as the engine keeps it; a purse in debt reads as a large value (callers compare
    // it as a signed int).
    unsigned GetCurrentPurse() const;
    void WithdrawMoney(int amount);
    // A prize: into the purse and the career winnings.
    void AddToWinnings(int amount);
    unsigned GetTotalCareerWinnings() const;
    // On the professional tour (tour status 4 or more) with a purse below ZORMinimumPurse.
    bool IsBankruptZOR() const;
    static constexpr int ZORMinimumPurse = 1000;

    // Experience. Points added are spent by UseExpPoints, never below zero; AddExpPoints with
    // a negative amount takes points away the same way.
    unsigned GetExpPoints() const;
    void AddExpPoints(int points);
    void UseExpPoints(unsigned points);

    // Progress through the career, 0 to 100 (the tour status out of 8).
    int GetGameProgress() const;
    // The tour status rose; NewLevelStarted acknowledges it.
    bool JustAdvancedLevel() const { return m_CareerRecord.JustAdvanced != 0; }
    void NewLevelStarted() { m_CareerRecord.JustAdvanced = 0; }
    // Moves the golfer to the next tour status (up to 8) and marks the level just advanced.
    void AdvanceLevel();

    // The career date (month 1 to 12, day, year). A day past the end of its month rolls over
    // into the next month; a month or year out of range leaves the date as it was.
    void GetCurrentDate(int& month, int& day, int& year) const;
    void SetCurrentDate(int month, int day, int year);

    // Attributes 0 to 4, each 0 to 100; another attribute reads 0 and is never changed.
    int GetAttributeVal(AttributeType type) const;
    void SetAttributeVal(AttributeType type, int value);
    void AddAttribute(AttributeType type, int amount);

    // Assets 0 to 255; others are never owned or locked.
    bool IsAssetOwned(int asset) const;
    void SetAssetOwned(int asset, bool owned);
    bool IsAssetLocked(int asset) const;
    void SetAssetLocked(int asset, bool locked);

    GUID GetHomeCourseGuid() const { return m_CareerRecord.HomeCourse; }
    void SetHomeCourseGuid(GUID course) { m_CareerRecord.HomeCourse = course; }
    // The home course and every course unlocked on the way.
    bool HasUnlockedCourse(const GUID* course) const;
    void UnlockCourse(const GUID& course);

    // The golfer's career folder "<user data>\Career\Players\<name>\" (with the separator).
    void GetRootPlayerDirectory(std::string& path) const;
    // The golfer's career files, named for LoadFromFile of the career commands (relative to
    // the user data's "Career" folder): the tour of a status, and the team tour.
    void GetCareerTourneyFilePath(std::string& path, TourStatus status) const;
    void GetCareerTeamTourFilePath(std::string& path) const;
    // Makes the golfer a created professional: tour status 4, every attribute at
    // CreatedProAttribute, every lesson shot type, and a purse of at least CreatedProPurse: the
    // three events of a custom career's year with their travel ($4,000 and at most $3,000) and
    // the tour's $1,000 minimum, so that he can enter every event of his first year before he
    // wins a dollar (he earns no experience and takes no lessons; prizes are his only income).
    void InitCreatedPro();
    static constexpr int CreatedProAttribute = 75;
    static constexpr int CreatedProPurse = 8000;

    // Trophies 0 to 17 the golfer has won; AwardTrophy also makes it the trophy just won.
    bool WonTrophy(TROPHIES trophy) const;
    void AwardTrophy(TROPHIES trophy);
    // Trophy balls won in the current round.
    TROPHYBALLS GetTrophyBallJustWon(int index) const;
    int GetTrophyBallExpThisRound() const { return static_cast<int>(m_CareerRecord.TrophyBallExp); }
    // A ball is held once its achievement is earned, or once it was given on its own.
    bool HasTrophyBall(TROPHYBALLS ball) const;
    // Gives a trophy ball not held yet, with its experience; false when held or out of range.
    bool AwardTrophyBall(TROPHYBALLS ball, int experience);
    // Earns an achievement not earned yet with its figure and gives its ball as just won; false
    // when it was earned already.
    bool EarnTrophyBall(CareerAchievement achievement, int figure);
    // The final ball once every other ball is held.
    void CheckForFinalTrophyBall();
    // A new round: no trophy balls just won.
    void ClearTrophyBallsJustWon();
    // The achievement of each trophy ball and back; Achievement_Count and -1 out of range.
    static CareerAchievement AchievementOfTrophyBall(int ball);
    static int TrophyBallOfAchievement(CareerAchievement achievement);

    // Achievements: 0 when not earned, else the figure it was earned with (1 when none was kept).
    int EarnedFirstWin() const { return Earned(Achievement_FirstWin); }
    int EarnedNoBogeyRound() const { return Earned(Achievement_NoBogeyRound); }
    int EarnedSub60Round() const { return Earned(Achievement_Sub60Round); }
    int EarnedSubPar() const { return Earned(Achievement_SubPar); }
    int EarnedFinalBall() const { return Earned(Achievement_FinalBall); }
    int Earned12BirdiesInRound() const { return Earned(Achievement_12BirdiesInRound); }
    int Earned2EaglesInRow() const { return Earned(Achievement_2EaglesInRow); }
    int Earned4EaglesInRound() const { return Earned(Achievement_4EaglesInRound); }
    int Earned6BirdiesInRow() const { return Earned(Achievement_6BirdiesInRow); }
    int EarnedDrive300() const { return Earned(Achievement_Drive300); }
    int EarnedDrive350() const { return Earned(Achievement_Drive350); }
    int EarnedFirstAce() const { return Earned(Achievement_FirstAce); }
    int EarnedFirstAlbatross() const { return Earned(Achievement_FirstAlbatross); }
    int EarnedFirstBirdie() const { return Earned(Achievement_FirstBirdie); }
    int EarnedFirstEagle() const { return Earned(Achievement_FirstEagle); }
    int EarnedFirstPar() const { return Earned(Achievement_FirstPar); }
    int EarnedPar4Green() const { return Earned(Achievement_Par4Green); }
    int EarnedPutt20() const { return Earned(Achievement_Putt20); }
    int EarnedPutt50() const { return Earned(Achievement_Putt50); }
    // The round achievements booked at a round's or event's end keep the round's strokes.
    void EarnedFirstWin(bool on) { SetEarnedWithRound(Achievement_FirstWin, on); }
    void EarnedNoBogeyRound(bool on) { SetEarnedWithRound(Achievement_NoBogeyRound, on); }
    void EarnedSub60Round(bool on) { SetEarnedWithRound(Achievement_Sub60Round, on); }
    void EarnedSubPar(bool on) { SetEarnedWithRound(Achievement_SubPar, on); }
    int Earned(CareerAchievement achievement) const;
    // Marks an achievement earned (keeping a figure already kept) or not (forgetting it).
    void SetEarned(CareerAchievement achievement, bool on);
    // Marks it earned with its figure, held between 1 and 65535.
    void KeepEarned(CareerAchievement achievement, int figure);
    void SetEarnedWithRound(CareerAchievement achievement, bool on);

    short Sponsor() const { return m_CareerRecord.Sponsor; }
    void Sponsor(short sponsor) { m_CareerRecord.Sponsor = sponsor; }
    bool IsCreatedPro() const { return m_CareerRecord.CreatedPro != 0; }
    void IsCreatedPro(bool createdPro) { m_CareerRecord.CreatedPro = createdPro ? 1 : 0; }
    int BestZORRank() const { return m_CareerRecord.BestZORRank; }
    void SetBestZORRank(int rank) { m_CareerRecord.BestZORRank = static_cast<SHORT>(rank); }
    int BestCupRank() const { return m_CareerRecord.BestCupRank; }
    void SetBestCupRank(int rank) { m_CareerRecord.BestCupRank = static_cast<SHORT>(rank); }
    int NumTrophyBallsJustWon() const { return static_cast<int>(m_TrophyBallsJustWon.size()); }
    TROPHIES GetTrophyJustWon() const { return m_TrophyJustWon; }
    void SetTrophyJustWon(TROPHIES trophy) { m_TrophyJustWon = trophy; }

    // Lesson notices: set by the flag, or already known when the golfer has the shot type.
    bool InformedAboutBump() const { return InformedAbout(0x100000, 4); }
    void InformedAboutBump(bool on) { m_LessonFlags.SetFlag(0x100000, on); }
    bool InformedAboutFlop() const { return InformedAbout(0x200000, 7); }
    void InformedAboutFlop(bool on) { m_LessonFlags.SetFlag(0x200000, on); }
    bool InformedAboutSpin() const { return InformedAbout(0x400000, 6); }
    void InformedAboutSpin(bool on) { m_LessonFlags.SetFlag(0x400000, on); }
    bool InformedAboutPowerTee() const { return InformedAbout(0x800000, 9); }
    void InformedAboutPowerTee(bool on) { m_LessonFlags.SetFlag(0x800000, on); }

    // Progress flags.
#define VX_CAREER_FLAG(name, bit)                                           \
    bool name() const { return m_ProgressFlags.GetFlag(bit); }            \
    void name(bool on) { m_ProgressFlags.SetFlag(bit, on); }
    VX_CAREER_FLAG(CompletedRivalryMode, 0x1)
    VX_CAREER_FLAG(DefeatedTourneys, 0x2)
    VX_CAREER_FLAG(StartedRivalry, 0x4)
    VX_CAREER_FLAG(StartedTournaments, 0x8)
    VX_CAREER_FLAG(StartedZORTour, 0x10)
    VX_CAREER_FLAG(ViewedTTWelcome, 0x20)
    VX_CAREER_FLAG(ViewedTTMap, 0x40)
    VX_CAREER_FLAG(ViewedTTBackEvent, 0x80)
    VX_CAREER_FLAG(ViewedTTOutOfMoney, 0x100)
    VX_CAREER_FLAG(ViewedAttrWarning, 0x200)
    VX_CAREER_FLAG(ViewedTTInvite, 0x400)
    VX_CAREER_FLAG(ViewedTTTeamFace, 0x800)
    VX_CAREER_FLAG(TTWonFirstEvent, 0x1000)
    VX_CAREER_FLAG(TTLostFirstEvent, 0x2000)
    VX_CAREER_FLAG(TTCrackedTop20, 0x4000)
    VX_CAREER_FLAG(TTCrackedTop10, 0x8000)
    VX_CAREER_FLAG(TTReplacedPlayer, 0x10000)
    VX_CAREER_FLAG(TTAddedFirstPro, 0x20000)
    VX_CAREER_FLAG(TTLostAPlayer, 0x40000)
    VX_CAREER_FLAG(TTTopCupChallenge, 0x80000)
#undef VX_CAREER_FLAG

    // Fields in order; the engine's golfer files read and write them.
    CareerRecord m_CareerRecord;
    FlagHandler m_LessonFlags;
    FlagHandler m_CareerFlags2;
    FlagHandler m_ProgressFlags;
    std::vector<TROPHYBALLS> m_TrophyBallsJustWon;
    TROPHIES m_TrophyJustWon = static_cast<TROPHIES>(TrophyNone);
    std::vector<DWORD> m_CareerList7;
    std::vector<std::string> m_CareerTexts8;
    DWORD m_CareerWord9 = 0;
    std::vector<std::array<BYTE, 16>> m_CareerList10;

private:
    float AttrPcnt(int type) const;
    bool InformedAbout(DWORD bit, int lessonType) const {
        return m_LessonFlags.GetFlag(bit) || HasShotType(static_cast<LESSONTYPE>(lessonType));
    }
};

class AIGolfer : public virtual CPlayer {
public:
    AIGolfer();
    ~AIGolfer() override;

    BYTE GetPlayerType() const override { return PlayerType_AI; }
    bool IsAIGolfer() const override { return true; }
    virtual float GetAverageDistance() const { return m_Ability.m_Values.Ability.AverageDistance; }
    // The same value through the CPlayer slot.
    float GetAverageDistance() override { return m_Ability.m_Values.Ability.AverageDistance; }
    // From the average distance: 1.0 at 250 yards.
    float GetAbilityFactor() override;
    // Also clears the ability statistics.
    void ClearStats() override;
    // A computer golfer of a group lives in the install's "Players\<group>\<name>.plr";
    // one without a group in the user data like any golfer.
    const char* MakeFileName(std::string& path) override;
    // Ends the hole at once: the ball in the hole, the turn finished, the hole's strokes
    // recorded; with the stroke flag one more stroke (the holing putt) is counted first.
    void ForceHoleOut(bool addStroke);

    const char* GetGroup() const { return m_Group; }
    // Group names longer than 32 bytes are cut at a whole character.
    void SetGroup(const char* group);
    bool IsLearning() const { return m_Ability.m_Values.Ability.Learning != 0; }
    AICalcAbility* GetAIAbility() { return &m_Ability; }
    bool MustDropNextSwing() const { return m_MustDropNextSwing; }
    void MustDropNextSwing(bool on) { m_MustDropNextSwing = on; }

protected:
    // A computer golfer has a professional's caddie.
    ClubCaddie* CreateCaddie() override;

public:

    // Fields in order; the engine's golfer files read and write the ability values and group.
    AICalcAbility m_Ability;
    char m_Group[33] = {};
    DWORD m_AIWord3 = 0;
    DWORD m_AIWord4 = 0;
    BYTE m_AIByte5 = 0;
    BYTE m_AIByte6 = 0;
    bool m_MustDropNextSwing = false;
};

class AIGroup : public virtual CPlayer {
public:
    explicit AIGroup(bool remote = false);
    // Deletes the handles of its list.
    ~AIGroup() override;

    BYTE GetPlayerType() const override { return m_Remote ? PlayerType_RemoteAIGroup : PlayerType_AIGroup; }
    bool IsAIGroup() const override { return !m_Remote; }
    bool IsRemote() const override { return m_Remote; }
    bool IsRemoteAIGroup() const override { return m_Remote; }

    // The group's golfers; the group owns the handles.
    PlayerReferenceArray& GetGroupList() { return m_GroupList; }
    // Fills an empty list with the computer golfers of the group's folder, the install's
    // "Players\<name>" (files that do not load as computer golfers are skipped), in name
    // order, each with the group set. False when the list was not empty or nothing loaded.
    bool LoadPlayers();

    PlayerReferenceArray m_GroupList;
    bool m_Remote = false;
};
