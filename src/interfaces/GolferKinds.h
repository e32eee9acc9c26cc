#pragma once
// The kinds of golfer: HumanPlayer (played at this machine), CareerPlayer (the human golfer of
// career mode), AIGolfer (a computer golfer) and AIGroup (computer golfers entered as one). Each
// holds a single CPlayer part as a virtual base.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "interfaces/AIAbility.h"
#include "interfaces/FlagHandler.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Position.h"
#include "platform/WinTypes.h"

// 32-bit engine enumerations of the career; their values are defined where the engine gives them.
enum LESSONTYPE : int;
enum TROPHIES : int;
enum TROPHYBALLS : int;
enum TourStatus : int;
enum CareerLevel : int;

// The trophy value that means none.
constexpr int TrophyNone = 18;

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
    BYTE Engine[108] = {};
    SHORT Sponsor = 0;
    BYTE Byte122 = 0;
    BYTE CreatedPro = 0;
    BYTE Engine124[4] = {};
    SHORT BestZORRank = 0;
    SHORT BestCupRank = 0;
    BYTE Engine132[89] = {};
};
#pragma pack(pop)
static_assert(sizeof(ClubStats) == 120);
static_assert(sizeof(HumanPlayerRecord) == 322 && offsetof(HumanPlayerRecord, Clubs) == 322 - 120);
static_assert(sizeof(CareerRecord) == 221);
static_assert(offsetof(CareerRecord, Sponsor) == 120 && offsetof(CareerRecord, CreatedPro) == 123);
static_assert(offsetof(CareerRecord, BestZORRank) == 128 && offsetof(CareerRecord, BestCupRank) == 130);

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

    const char* GetGroup() const { return m_Group; }
    // Group names longer than 32 bytes are cut at a whole character.
    void SetGroup(const char* group);
    bool IsLearning() const { return m_Ability.m_Values.Ability.Learning != 0; }
    AICalcAbility* GetAIAbility() { return &m_Ability; }
    bool MustDropNextSwing() const { return m_MustDropNextSwing; }
    void MustDropNextSwing(bool on) { m_MustDropNextSwing = on; }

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

    PlayerReferenceArray m_GroupList;
    bool m_Remote = false;
};
