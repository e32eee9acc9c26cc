#pragma once
// Golfer records: what a golfer is (PlayerTraits, read and written through PlayerTraitsInterp),
// the persistent golfer (BasePlayer), the golfer of a game (CPlayer) and the golfer's network
// state record (PlayerInformation). The kinds of golfer are in GolferKinds.h.
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "interfaces/FlagHandler.h"
#include "interfaces/GolferBody.h"
#include "interfaces/Position.h"
#include "platform/WinTypes.h"

class CCourse;
class CGolfBall;
class CHole;
class CTeam;
class ClubCaddie;
class FreeReliefZone;
class Golfer;
class PlayerReference;
class PlayerStats;
class ShotZone;
class SwingDataRecorderC;
class SwingMessageCallBackC;
class TriClickMeter;
struct SWINGINFO_MSG;

// 32-bit engine enumerations; their values are defined where the engine gives them.
enum NATIONALITY : int;
enum ShotTypeE : int;
enum DifficultyLevel : int;
enum TeeType : int;
static_assert(sizeof(NATIONALITY) == 4 && sizeof(ShotTypeE) == 4 && sizeof(DifficultyLevel) == 4);

// Swing control methods of a golfer.
enum ControlMethod : DWORD {
    ControlMethod256 = 256,
    ControlMethod512 = 512,
    ControlMethod1024 = 1024,
    ControlMethod2048 = 2048,
    ControlMethod4096 = 4096,
};
// The method of a golfer who has none of the above: a click on the golfer swings.
constexpr DWORD DefaultControlMethod = ControlMethod512;

// Kinds of golfer (CPlayer::GetPlayerType). A golfer played on another machine reports its
// kind plus PlayerType_RemoteOffset.
enum PlayerType : BYTE {
    PlayerType_Human = 10,
    PlayerType_AI = 11,
    PlayerType_AIGroup = 12,
    PlayerType_Career = 13,
    PlayerType_RemoteHuman = 20,
    PlayerType_RemoteAI = 21,
    PlayerType_RemoteAIGroup = 22,
};
constexpr BYTE PlayerType_RemoteOffset = 10;
constexpr bool IsRemotePlayerType(BYTE type) {
    return type >= PlayerType_RemoteHuman && type <= PlayerType_RemoteAIGroup;
}
// The kind a golfer has on its own machine.
constexpr BYTE LocalPlayerType(BYTE type) {
    return IsRemotePlayerType(type) ? static_cast<BYTE>(type - PlayerType_RemoteOffset) : type;
}

// Copies text into a fixed text field of size bytes: cut short at a whole UTF-8 character when
// it does not fit, always terminated, the rest of the field zeroed. Returns the bytes copied.
inline std::size_t CopyNameToField(char* field, std::size_t size, const char* text) {
    if (!field || size == 0)
        return 0;
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > size - 1) {
        n = size - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    if (n)
        std::memcpy(field, text, n);
    std::memset(field + n, 0, size - n);
    return n;
}

#pragma pack(push, 1)
struct EncodedShotS {
    EncodedShotS() = default;
    BYTE Data[3] = {};
};

// What a golfer is. A new record is all zero but for a model scale of 1.
struct PlayerTraits {
    PlayerTraits() = default;

    char m_Name[33] = {};
    tagGolferBody m_BodyTable;
    BYTE m_DifficultyLevel = 0;
    WORD m_TraitWord04 = 0;
    BYTE m_ChipClub = 0;
    BYTE m_TraitByte06 = 0;
    BYTE m_Tee = 0;                // the golfer's tee (a TeeType)
    BYTE m_TraitByte08 = 0;
    DWORD m_ControlMethod = 0;
    DWORD m_SpecialAbility = 0;
    BYTE m_TraitFlags = 0;         // PlayerTrait_* bits
    BYTE m_TraitBlock12[134] = {};
    EncodedShotS m_EncodedShots[8];
    char m_MugShot[260] = {};      // path of the golfer's picture
    DWORD m_Clubs[2] = {};         // the clubs the golfer carries, one bit per club
    DWORD m_TraitWord17 = 0;
    DWORD m_TraitValue18[4] = {};
    WORD m_NumStrokesToPrimedState = 0;
    float m_ModelScale = 1.0f;
    NATIONALITY m_Nationality{};
};
static_assert(sizeof(EncodedShotS) == 3);

// Bits of PlayerTraits::m_TraitFlags.
enum PlayerTraitFlags : BYTE {
    PlayerTrait_Shipped = 0x1, // a golfer that came with the game, not one the user created
    PlayerTrait_Lefty = 0x2,
};

// Per-hole part of the persistent golfer.
struct PlayerHoleRecord {
    PlayerHoleRecord() = default;
    BYTE m_Block[134] = {};
    Position m_Positions[7];
};

// The persistent golfer: its traits, then its positions and scores.
struct BasePlayer : PlayerTraits {
    BasePlayer() = default;

    char m_Alias[33] = {};
    Position m_Position;
    Position m_BallPosition;
    Position m_BodyPosition;
    Position m_WaitPosition;
    BYTE m_BaseByte06 = 0;
    DWORD m_BaseWord07 = 0;
    SHORT m_StrokesThisHole = 0;
    WORD m_PuttsThisHole = 0;
    WORD m_BaseWord10 = 0;
    WORD m_BaseWord11 = 0;
    SHORT m_TotalScore = 0;
    BYTE m_MulligansLeft = 0;
    WORD m_MulligansUsed = 0;
    WORD m_GimmiesUsed = 0;
    LONG m_Winnings = 0;
    BYTE m_BaseByte17 = 0;
    LONG m_RemoteID = 0;
    WORD m_BaseWord19 = 0;
    float m_AimAngle = 0.0f;
    WORD m_StrokesEntries[73] = {};
    BYTE m_BaseByte22 = 0;
    BYTE m_BaseBlock23[134] = {};
    PlayerHoleRecord m_HoleRecords[18];
    WORD m_Violations = 0;
};
#pragma pack(pop)
static_assert(sizeof(PlayerTraits) == 633);
static_assert(sizeof(PlayerHoleRecord) == 134 + 7 * 178);
static_assert(sizeof(BasePlayer) == 633 + 33 + 4 * 178 + 35 + 146 + 1 + 134 + 18 * 1380 + 2);
static_assert(std::is_trivially_copyable_v<BasePlayer>);

#pragma pack(push, 1)
// A golfer's turn state as sent with synchronise (PKT_SYNCHRONIZE, SUB_SYNCHRONIZE) and hole-out
// (PKT_HOLEOUT, SUB_HOLEOUT) packets, flags 0x41.
struct PlayerInformation {
    // An empty record.
    PlayerInformation() = default;
    // A copy of another record; a null pointer gives an empty record.
    explicit PlayerInformation(const PlayerInformation* other);
    PlayerInformation(const PlayerInformation&) = default;
    PlayerInformation& operator=(const PlayerInformation&) = default;

    // The record's in-the-hole test.
    bool IsInTheHole() const { return FourthPosition.IsThis(Lie_InTheHole); }

    LONG State = 0;            // the sender's player-control state
    DWORD BaseFlags = 0;       // the golfer's CPlayer base-flag word
    DWORD Engine08 = 0;
    SHORT HoleNumber = 0;
    SHORT Strokes = 0;         // strokes of the current hole
    WORD Engine10 = 0;
    DWORD Engine12 = 0;
    DWORD Engine16 = 0;
    Position PlayerPosition;
    Position BodyPosition;
    Position WaitPosition;
    Position FourthPosition;
};

// Carried for the engine; the program never uses it.
struct RemotePlayerInfo {
    RemotePlayerInfo() = default;

    BYTE m_Byte0 = 0;
    BasePlayer m_Player;
    PlayerInformation m_Information;
    DWORD m_Word3 = 0;
    BYTE m_Byte4 = 0;
    char m_Text5[33] = {};
    char m_Text6[33] = {};
    DWORD m_Word7 = 0;
};
#pragma pack(pop)
static_assert(sizeof(PlayerInformation) == 738);
static_assert(std::is_trivially_copyable_v<PlayerInformation>);
static_assert(offsetof(PlayerInformation, State) == 0x000 && offsetof(PlayerInformation, BaseFlags) == 0x004);
static_assert(offsetof(PlayerInformation, Engine08) == 0x008 && offsetof(PlayerInformation, HoleNumber) == 0x00C);
static_assert(offsetof(PlayerInformation, Strokes) == 0x00E && offsetof(PlayerInformation, Engine10) == 0x010);
static_assert(offsetof(PlayerInformation, Engine12) == 0x012 && offsetof(PlayerInformation, Engine16) == 0x016);
static_assert(offsetof(PlayerInformation, PlayerPosition) == 0x01A);
static_assert(offsetof(PlayerInformation, BodyPosition) == 0x0CC);
static_assert(offsetof(PlayerInformation, WaitPosition) == 0x17E);
static_assert(offsetof(PlayerInformation, FourthPosition) == 0x230);

// Reads and writes a traits record; a golfer's own one for a CPlayer.
class PlayerTraitsInterp {
public:
    explicit PlayerTraitsInterp(PlayerTraits* traits = nullptr) : m_Traits(traits) {}
    // A copy refers to the same traits record as its source.
    PlayerTraitsInterp(const PlayerTraitsInterp&) = default;
    PlayerTraitsInterp& operator=(const PlayerTraitsInterp&) = default;
    virtual ~PlayerTraitsInterp() = default;

    // The argument is the engine's.
    virtual DifficultyLevel GetDifficultyLevel(bool);
    virtual void ResetMMState() = 0;

    PlayerTraits* GetPlayerTraits() const { return m_Traits; }
    void SetNumStrokesToPrimedState(unsigned strokes) { m_Traits->m_NumStrokesToPrimedState = static_cast<WORD>(strokes); }
    void SetModelScale(float scale) { m_Traits->m_ModelScale = scale; }
    float GetModelScale() const { return m_Traits->m_ModelScale; }
    void SetNationality(NATIONALITY nationality) { m_Traits->m_Nationality = nationality; }
    void SetSpecialAbility(DWORD abilities) { m_Traits->m_SpecialAbility = abilities; }

    DWORD GetSpecialAbility() const;
    NATIONALITY GetNationality() const;
    tagGolferBody& GetBodyTable();
    void SetDifficultyLevel(DifficultyLevel level);
    // The swing control method (a ControlMethod value); the argument is the engine's.
    DWORD GetControlMethod(bool) const;
    void SetControlMethod(DWORD method);
    // Clubs are numbered 0 to 63; others never exist.
    bool ClubExists(int club) const;
    void MarkClubExists(int club, bool exists);
    int NumClubs() const;
    int GetChipClub() const;
    void SetChipClub(int club);
    const char* GetMugShot() const;
    void SetMugShot(const char* path);
    // Names longer than 32 bytes are cut at a whole character.
    void SetName(const char* name);
    // The golfer's tee; the argument is the engine's.
    TeeType GetTee(bool) const;
    // The tee of a golfer played on another machine, as that machine chose it.
    void SetRemoteTee(TeeType tee);

protected:
    PlayerTraits* m_Traits;
    DWORD m_Word3 = 0;
    DWORD m_Word4 = 0;
    DWORD m_Word5 = 0;
};

// Parts of a PlayerInformation that CPlayer::SetCurrentInformation applies.
enum PlayerInformationMask : WORD {
    PlayerInfo_BaseFlags = 0x1,
    PlayerInfo_Strokes = 0x2,     // strokes this hole and the running hole number
    PlayerInfo_EngineWords = 0x4,
    PlayerInfo_Position = 0x8,
    PlayerInfo_BodyPosition = 0x10,
    PlayerInfo_WaitPosition = 0x20,
    PlayerInfo_BallPosition = 0x40, // the fourth position
};

// Base-flag bits of a golfer.
enum PlayerBaseFlags : DWORD {
    PlayerFlag_EndOfRound = 0x2,
    PlayerFlag_Quitter = 0x4,
    PlayerFlag_MustDrop = 0x8,
    PlayerFlag_FinishedTurn = 0x20,
    PlayerFlag_ForceMotion = 0x40,
    PlayerFlag_MoveToBall = 0x80,
    PlayerFlag_MoveToWait = 0x100,
    PlayerFlag_Preshot = 0x200,
    PlayerFlag_MovePlayer = 0x400,
    PlayerFlag_MoveManual = 0x800,
    PlayerFlag_ShotSelection = 0x1000,
    PlayerFlag_TeamNextTurn = 0x2000,
    PlayerFlag_GoneFromGame = 0x4000,
    PlayerFlag_CutPlayer = 0x8000,
    PlayerFlag_NotEligible = 0x10000,
    PlayerFlag_TakesMulligan = 0x20000,
    PlayerFlag_DisableBling = 0x40000,
    PlayerFlag_FastForward = 0x80000,
    PlayerFlag_SuddenDeath = 0x100000,
};

// What a golfer's last swing came to (CPlayer::LastSwingResult).
enum LastSwingResultE : int {
    LastSwingResult_None = -1,
    LastSwingResult_InPlay = 0,      // at rest on the course
    LastSwingResult_Holed = 1,       // in the cup
    LastSwingResult_OutOfBounds = 2, // stroke and distance
    LastSwingResult_Penalty = 3,     // in water or unplayable: a drop with a penalty
};

// The golfer of a game. Golfers belong to the engine and are held through PlayerReference
// handles; a golfer is never copied, since it shares its statistics, caddie, body, ball and
// swing objects with nobody.
class CPlayer : public PlayerTraitsInterp, public BasePlayer {
public:
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;
    ~CPlayer() override;

    void ResetMMState() override;
    // Whether the engine has a shot for the golfer; a golfer nobody views plays his next shot
    // at each call, and the answer is true once his hole is done.
    virtual bool FindSwing();
    virtual BYTE GetPlayerType() const = 0;
    virtual bool IsLocalHuman() const { return false; }
    virtual bool IsRemote() const { return false; }
    virtual bool IsAIGolfer() const { return false; }
    virtual bool IsRemoteAIGolfer() const { return false; }
    virtual bool IsAIGroup() const { return false; }
    virtual bool IsRemoteAIGroup() const { return false; }
    virtual bool IsCyborg() const { return false; }
    virtual bool IsCareerPlayer() const { return false; }
    virtual bool IsMale();
    virtual SIZE GetPlayerGridSize() { return SIZE{50, 75}; }
    virtual int GetPlayerGridSpacing() { return 18; }
    virtual float GetTerrainVImpactReducer() { return 0.0f; }
    virtual bool AllowShotShaping() { return true; }
    virtual bool AllowDribbleShot();
    virtual bool AllowMouseFiltering();
    virtual void SetLastClub(char club);
    virtual int GetHandicap() const;
    virtual float GetCalibrationFactor() { return 1.0f; }
    virtual bool IsPinchHitter() { return false; }
    virtual int GetConcededValues() { return m_ConcededValues; }
    virtual void SetConcededValues(int values) { m_ConcededValues = values; }

    // Engine operations of every golfer; the kinds of golfer override some of them.
    // Prepares the golfer for a new round: scores, hole and turn state cleared.
    virtual void Initialize();
    // Ends the golfer's turn (the finished-turn flag); true.
    virtual bool EndTurn();
    // Clears the golfer's scores of the round (stroke entries, concessions, totals).
    virtual void ClearStats();
    // 1.0 for an average golfer; above for a stronger one.
    virtual float GetAbilityFactor();
    // The golfer's average drive, in inches.
    virtual float GetAverageDistance();
    virtual float GetMagnetEffect();
    virtual bool AllowPowerShot();
    virtual bool AllowHighSpin();
    virtual bool AllowShotTarget();
    virtual bool DoDisplayGrid();
    // The golfer's file: "<user data>\Career\Players\<name>.plr"; the kinds of computer golfer
    // keep theirs elsewhere. Sets path and returns its text.
    virtual const char* MakeFileName(std::string& path);
    // Reads the golfer again from its file (the argument is the engine's); a file that does not
    // load leaves the golfer as it is, with a log line, and gives false.
    bool LoadProfileFromDisk(bool);
    virtual bool AfterStrokeStats();
    virtual bool InHoleStats();
    // With -1 the running hole number (from 1, 19 after the last hole); with a hole from 1 to
    // 19 it becomes the running and current hole. Any other value changes nothing.
    virtual int RunningHoleNumber(int hole);
    virtual int CurrentHoleNumber();
    // The hole being played, or null outside a round.
    virtual CHole* GetCurrentHole();
    // Attributes as fractions of their best value (0 to 1).
    virtual float GetPowerAttrPcnt();
    virtual float GetAccuracyAttrPcnt();
    virtual float GetRecoveryAttrPcnt();
    virtual float GetDistControlAttrPcnt();
    virtual float GetPuttingAttrPcnt();
    // The golfer concedes the current hole (marked in the conceded values, one bit per hole).
    virtual void ConcedesHole();
    virtual bool WasHoleConceded(int hole);
    virtual bool WasCurrentHoleConceded();
    virtual bool ConcededHoleInRound();

    BasePlayer* GetBase() { return this; }
    const BasePlayer* GetBase() const { return this; }
    char* GetName() { return m_Name; }
    const char* GetName() const { return m_Name; }

    // Base flags.
    void SetBaseFlags(DWORD flags) { m_BaseFlags.Set(flags); }
    FlagHandler& GetBaseFlags() { return m_BaseFlags; }
    void SetEndOfRound(bool on) { m_BaseFlags.SetFlag(PlayerFlag_EndOfRound, on); }
    void MarkQuitter(bool on) { m_BaseFlags.SetFlag(PlayerFlag_Quitter, on); }
    bool IsQuitter() const { return m_BaseFlags.GetFlag(PlayerFlag_Quitter); }
    void SetMustDrop(bool on) { m_BaseFlags.SetFlag(PlayerFlag_MustDrop, on); }
    bool MustDrop() const { return m_BaseFlags.GetFlag(PlayerFlag_MustDrop); }
    void SetFinishedTurn(bool on) { m_BaseFlags.SetFlag(PlayerFlag_FinishedTurn, on); }
    bool FinishedTurn() const { return m_BaseFlags.GetFlag(PlayerFlag_FinishedTurn); }
    void SetForceMotionFlag(bool on) { m_BaseFlags.SetFlag(PlayerFlag_ForceMotion, on); }
    bool ForceMotion() const { return m_BaseFlags.GetFlag(PlayerFlag_ForceMotion); }
    void SetMoveToBall(bool on) { m_BaseFlags.SetFlag(PlayerFlag_MoveToBall, on); }
    bool MoveToBall() const { return m_BaseFlags.GetFlag(PlayerFlag_MoveToBall); }
    void SetMoveToWait(bool on) { m_BaseFlags.SetFlag(PlayerFlag_MoveToWait, on); }
    bool MoveToWait() const { return m_BaseFlags.GetFlag(PlayerFlag_MoveToWait); }
    void SetPreshot() { m_BaseFlags.SetFlag(PlayerFlag_Preshot, true); }
    void SetPostshot() { m_BaseFlags.SetFlag(PlayerFlag_Preshot, false); }
    bool Preshot() const { return m_BaseFlags.GetFlag(PlayerFlag_Preshot); }
    bool Postshot() const { return !m_BaseFlags.GetFlag(PlayerFlag_Preshot); }
    void SetMovePlayer(bool on) { m_BaseFlags.SetFlag(PlayerFlag_MovePlayer, on); }
    bool MovePlayer() const { return m_BaseFlags.GetFlag(PlayerFlag_MovePlayer); }
    void SetMoveManual(bool on) { m_BaseFlags.SetFlag(PlayerFlag_MoveManual, on); }
    bool MoveManual() const { return m_BaseFlags.GetFlag(PlayerFlag_MoveManual); }
    void SetShotSelection(bool on) { m_BaseFlags.SetFlag(PlayerFlag_ShotSelection, on); }
    bool ShotSelection() const { return m_BaseFlags.GetFlag(PlayerFlag_ShotSelection); }
    void SetTeamNextTurn(bool on) { m_BaseFlags.SetFlag(PlayerFlag_TeamNextTurn, on); }
    bool TeamNextTurn() const { return m_BaseFlags.GetFlag(PlayerFlag_TeamNextTurn); }
    void SetGoneFromGame(bool on) { m_BaseFlags.SetFlag(PlayerFlag_GoneFromGame, on); }
    bool GoneFromGame() const { return m_BaseFlags.GetFlag(PlayerFlag_GoneFromGame); }
    void SetCutPlayer(bool on) { m_BaseFlags.SetFlag(PlayerFlag_CutPlayer, on); }
    bool CutPlayer() const { return m_BaseFlags.GetFlag(PlayerFlag_CutPlayer); }
    void SetNotEligible(bool on) { m_BaseFlags.SetFlag(PlayerFlag_NotEligible, on); }
    bool NotEligible() const { return m_BaseFlags.GetFlag(PlayerFlag_NotEligible); }
    void SetTakesMulligan(bool on) { m_BaseFlags.SetFlag(PlayerFlag_TakesMulligan, on); }
    bool TakesMulligan() const { return m_BaseFlags.GetFlag(PlayerFlag_TakesMulligan); }
    void SetDisableBling(bool on) { m_BaseFlags.SetFlag(PlayerFlag_DisableBling, on); }
    bool DisableBling() const { return m_BaseFlags.GetFlag(PlayerFlag_DisableBling); }
    void SetFastForward(bool on) { m_BaseFlags.SetFlag(PlayerFlag_FastForward, on); }
    bool FastForward() const { return m_BaseFlags.GetFlag(PlayerFlag_FastForward); }
    void SetSuddenDeath(bool on) { m_BaseFlags.SetFlag(PlayerFlag_SuddenDeath, on); }
    bool SuddenDeath() const { return m_BaseFlags.GetFlag(PlayerFlag_SuddenDeath); }

    // Persistent fields.
    void UpdatePosition(DWORD attribute) { m_Position.SetAttribute(attribute); }
    void UpdateBallPosition(DWORD attribute) { m_BallPosition.SetAttribute(attribute); }
    void SetStrokesThisHole(int strokes) { m_StrokesThisHole = static_cast<SHORT>(strokes); }
    int GetPuttsThisHole() const { return m_PuttsThisHole; }
    void SetPuttsThisHole(int putts) { m_PuttsThisHole = static_cast<WORD>(putts); }
    void SetTotalScore(int score) { m_TotalScore = static_cast<SHORT>(score); }
    int GetMulligansLeft() const { return m_MulligansLeft; }
    int GetMulligansUsed() const { return m_MulligansUsed; }
    int GetGimmiesUsed() const { return m_GimmiesUsed; }
    int GetWinnings() const { return m_Winnings; }
    void SetWinnings(int winnings) { m_Winnings = winnings; }
    int GetRemoteID() const { return m_RemoteID; }
    void SetRemoteID(int id) { m_RemoteID = id; }
    void SetAimAngleDontRotateBody(float angle) { m_AimAngle = angle; }
    // Stroke entry i (0 to 72); 0 for any other index.
    DWORD GetStrokesEntry(int i) const {
        return i >= 0 && i < 73 ? static_cast<DWORD>(m_StrokesEntries[i]) : 0u;
    }

    // Fields of the game golfer.
    SwingDataRecorderC* GetSwingDataRecorder() const { return m_SwingDataRecorder; }
    CGolfBall* GetMMBall() const { return m_MMBall; }
    bool FoundMM() const { return m_FoundMM; }
    float GetMMPower() const { return m_MMPower; }
    float GetMMAngle() const { return m_MMAngle; }
    bool FoundRG() const { return m_FoundRG; }
    float GetRGPower() const { return m_RGPower; }
    float GetRGAngle() const { return m_RGAngle; }
    bool MMIsTriggered() const { return m_MMTriggered; }
    bool MMWentInCup() const { return m_MMWentInCup; }
    void SetPinchHitter(bool on) { m_PinchHitter = on; }
    // Primed once a memorable moment was found and either no strokes are needed to prime it or
    // it was primed.
    bool Primed() const { return m_FoundMM && (m_NumStrokesToPrimedState == 0 || m_Primed); }
    ClubCaddie* GetCaddie() const { return m_Caddie; }
    PlayerStats* GetStats() const { return m_Stats; }
    PlayerStats* GetRoundStats() const { return m_RoundStats; }
    // n = 1 to 18 gives hole n, 0 the round statistics; null for any other n.
    PlayerStats* GetHoleStats(int n) const {
        if (n == 0)
            return m_RoundStats;
        return n >= 1 && n <= 18 ? m_HoleStats[n - 1] : nullptr;
    }
    ShotTypeE GetShotType() const { return m_ShotType; }
    // Sets both the shot type and the next shot type.
    void SetShotType(ShotTypeE type) {
        m_ShotType = type;
        m_NextShotType = type;
    }
    ShotTypeE GetLastShotType() const { return m_LastShotType; }
    ShotTypeE GetNextShotType() const { return m_NextShotType; }
    TriClickMeter* ClickMeter() const { return m_ClickMeter; }
    void ClickMeter(TriClickMeter* meter) { m_ClickMeter = meter; }
    Golfer* GetBody() const { return m_Body; }
    SWINGINFO_MSG* GetSwing() const { return m_Swing; }
    SWINGINFO_MSG* GetLastSwing() const { return m_LastSwing; }
    CGolfBall* GetGolfBall() const { return m_GolfBall; }
    bool IsViewed() const { return m_ViewCount > 0; }
    void SetSwingMessageCallBack(SwingMessageCallBackC* callBack) { m_SwingMessageCallBack = callBack; }
    ShotZone* GetShotZone() const { return m_ShotZone; }
    FreeReliefZone* GetReliefZone() const { return m_ReliefZone; }
    float GetMotionThreshold() const { return m_MotionThreshold; }
    bool IsLastSwingOB() const { return m_LastSwingOB; }
    bool IsLastSwingUnplayable() const { return m_LastSwingUnplayable; }
    void SetLastSwingUnplayable(bool on) { m_LastSwingUnplayable = on; }
    float GetShotRisk() const { return m_ShotRisk; }
    void SetShotRisk(float risk) { m_ShotRisk = risk; }
    bool UsedMulliganThisHole() const { return m_UsedMulliganThisHole; }
    void GiveUpThisHole() { m_GaveUpThisHole = true; }
    bool GaveUpThisHole() const { return m_GaveUpThisHole; }
    int GetHolesWonWithConcession() const { return m_HolesWonWithConcession; }
    void SetHolesWonWithConcession(int holes) { m_HolesWonWithConcession = holes; }
    COLORREF GetBallMarkColor() const { return m_BallMarkColor; }
    void SetBallMarkColor(COLORREF color) { m_BallMarkColor = color; }

    // The name shown on lists and boards: the alias, or the name when there is none.
    const char* GetAlias() const;
    int TotalScore() const;
    int GetStrokesThisHole() const;
    int GetLastClub() const;
    int Pairing() const;
    void Pairing(int pairing);
    int GetLocalHandicap() const;
    void SetLocalHandicap(int handicap);
    void SetMulligansLeft(int mulligans);
    float AimAngle() const;
    const Position* GetPosition() const;
    const Position* GetBallPosition() const;
    const Position* GetBodyPosition() const;
    // The golfer keeps its own copies of the swing records: null clears one.
    void SetSwing(const SWINGINFO_MSG* swing);
    void SetLastSwing(const SWINGINFO_MSG* swing);

    // A golfer that came with the game (not one the user created).
    bool IsShippedPlayer() const;
    bool IsLefty() const;
    // Strokes of the front nine (holes 1 to 9) and of the back nine (10 to 18).
    int OutScore() const;
    int InScore() const;
    // The golfer's side in the game, or null; its team number, 0 without a team.
    CTeam* GetTeam() const { return m_Team; }
    int GetTeamNumber() const;
    // True when the hole (1 to 72) was ended by a concession rather than played out.
    bool IsConcededHoleOut(DWORD hole) const;
    // Strokes of round r (1 to 4: holes 18r - 17 to 18r); 0 for any other round.
    int GetAdjustedRoundTotal(int round) const;
    // Strokes recorded for the hole (1 to 72); with current, the strokes so far on the hole
    // being played when it has no entry yet. 0 for a hole out of range.
    DWORD GetAdjustedStrokes(int hole, bool current) const;
    // Records the strokes of a hole (1 to 72; others are ignored), keeping the low 16 bits.
    void SetStrokesEntry(int hole, int strokes);
    // Clears the stroke entries and the strokes of the current hole.
    void ResetStrokes();
    void UpdatePosition(const Position* position);
    void UpdateBallPosition(const Position* position);
    void UpdateWaitPosition(const Position* position);
    const Position* GetWaitPosition() const;

    // Round operations: they act through the game of the round that has the golfer (a golfer
    // in no game answers from its own records and moves only its own positions).
    // The practice swing is on for the golfer's next swing.
    bool IsPracticeSwing() const;
    bool IsBallOnTee() const;
    // The golfer may hit the ball again from where it lay (practice games).
    bool UseReHit() const;
    // A re-hit is open to the golfer: a drop is due and where the lost stroke was played is known.
    bool CanReHit() const;
    // The course loaded for the round, or null.
    CCourse* CurrentCourse() const;
    // The program may let go of the golfer's ball (null); the game still owns it.
    void SetGolfBall(CGolfBall* ball) { m_GolfBall = ball; }
    // Where the golfer stands: walking there (bounded time) or at once; the last two flags are
    // the engine's.
    void UpdateBodyPosition(const Position* position, bool walk, bool, bool);
    // Puts the ball at the position and the golfer at address beside it, at once.
    void MovePlayerAndBallToPosition(const Position* position);
    // Where the golfer stands to address a ball at the position with the current aim: beside
    // the ball, StanceDistance inches to the golfer's side of the line of the aim (a lefty's
    // the other side). The position becomes that stance (its lie: the ground's there).
    static constexpr float StanceDistance = 30.0f;
    void CalculateIdealPosition(Position* position) const;
    // Aims the golfer (radians, a heading), the body turning in the time; true when the
    // golfer can stand for that aim (a playable stance), and only then is it applied.
    bool AimAngle(float angle, int milliseconds);
    // What the last swing came to: -1 no swing yet, else a LastSwingResult_* value.
    int LastSwingResult() const;
    void SetShotZone(ShotZone* zone) { m_ShotZone = zone; }
    // Inches the last shot went (0 before the first).
    float GetDistanceHit() const;
    // Inches in the ground plane from the ball (fromBody: from where the golfer stands) to the
    // pin of the hole being played; 0 without a hole.
    float GetDistanceFromHole(bool fromBody) const;
    // Plays the motion on the golfer's body (type non-zero: looping; the frame to start at is
    // the engine's).
    void PlayMotion(int motion, int motionType, int, int frame);
    // Gives a golfer outside a round a body of its own to show (create-a-player, the front
    // end), standing at the origin; a golfer that has one keeps it. The model name is the
    // engine's (null: by the golfer's sex).
    void CreateGolferBody(const char* model);
    // Takes the body of its own away again (a body the game gave stays).
    void DropGolferBody();
    // A stance the golfer can take: a placed position that is not in water, out of bounds or
    // unplayable (on the hole being played: by the ground's lie there).
    bool IsPlayableStance(const Position& position) const;

    // Applies a golfer's turn state received from the machine that plays it. The mask picks the
    // parts (PlayerInfo_* bits). The flag word is taken only by a golfer played on another
    // machine: a local golfer's flags are its own and never change from a record.
    void SetCurrentInformation(const PlayerInformation* information, WORD mask);
    // Fills the record from the golfer (all but the state, which belongs to the caller).
    void GetCurrentInformation(PlayerInformation* information) const;

protected:
    CPlayer();
    // The golfer's own caddie, made by Initialize when it has none.
    virtual ClubCaddie* CreateCaddie();

    BYTE m_Byte01 = 0;
    DWORD m_Pairing = 0;
    DWORD m_LocalHandicap = 0;
    DWORD m_LastClub = 0;
    SwingDataRecorderC* m_SwingDataRecorder = nullptr;
    DWORD m_Word06 = 0;
    BYTE m_Byte07 = 0;
    CGolfBall* m_MMBall = nullptr;
    bool m_FoundMM = false;
    float m_MMPower = 0.0f;
    float m_MMAngle = 0.0f;
    bool m_FoundRG = false;
    float m_RGPower = 0.0f;
    float m_RGAngle = 0.0f;
    bool m_MMTriggered = false;
    bool m_Primed = false;
    bool m_MMWentInCup = false;
    bool m_PinchHitter = false;
    DWORD m_Word19 = 0;
    DWORD m_Word20 = 0;
    BYTE m_Byte21 = 0;
    FlagHandler m_BaseFlags;
    ClubCaddie* m_Caddie = nullptr;
    PlayerStats* m_Stats = nullptr;
    PlayerStats* m_RoundStats = nullptr;
    PlayerStats* m_HoleStats[18] = {}; // each a HoleStats, the per-hole kind of PlayerStats
    DWORD m_Word27 = 0;
    DWORD m_Word28 = 0;
    DWORD m_Word29 = 0;
    ShotTypeE m_ShotType{};
    ShotTypeE m_LastShotType{};
    ShotTypeE m_NextShotType{};
    TriClickMeter* m_ClickMeter = nullptr;
    Golfer* m_Body = nullptr;
    Golfer* m_OwnBody = nullptr;          // owned: the body shown outside a round, or null
    SWINGINFO_MSG* m_Swing = nullptr;     // owned
    SWINGINFO_MSG* m_LastSwing = nullptr; // owned
    CGolfBall* m_GolfBall = nullptr;
    BYTE m_Byte38 = 0;
    int m_ViewCount = 0;
    DWORD m_Word40 = 0;
    DWORD m_Word41 = 0;
    DWORD m_Word42 = 0;
    SwingMessageCallBackC* m_SwingMessageCallBack = nullptr;
    ShotZone* m_ShotZone = nullptr;
    FreeReliefZone* m_ReliefZone = nullptr;
    float m_MotionThreshold = 0.0f;
    bool m_LastSwingOB = false;
    bool m_LastSwingUnplayable = false;
    DWORD m_Word49 = 0;
    float m_ShotRisk = 0.0f;
    bool m_UsedMulliganThisHole = false;
    bool m_GaveUpThisHole = false;
    int m_ConcededValues = 0;
    int m_HolesWonWithConcession = 0;
    BYTE m_Byte55 = 0;
    COLORREF m_BallMarkColor = 0;

private:
    friend class PlayerReference;
    friend struct PlayerAccess; // the engine's reach into the golfer's game state
    // Handles that hold this golfer; the last one to let go deletes it.
    int m_References = 0;
    // The golfer of another kind that this one replaced, kept so that changing back restores it.
    CPlayer* m_Replaced = nullptr;
    CTeam* m_Team = nullptr;        // set by the team that lists the golfer
    CHole* m_CurrentHole = nullptr; // set by the game while a hole is played
    int m_RunningHole = 1;
    // The last stroke of the hole as a saved game keeps it, until the game goes on with it:
    // where it was played from (unset when the file cannot say), the drop point due after it
    // and the strokes before it.
    Position m_SavedStrokeFrom;
    Position m_SavedDropPoint;
    int m_SavedStrokesBefore = 0;
};

// The persistent part of a golfer, or null for no golfer.
inline BasePlayer* GetBase(CPlayer* player) {
    return player ? player->GetBase() : nullptr;
}
inline const BasePlayer* GetBase(const CPlayer* player) {
    return player ? player->GetBase() : nullptr;
}
