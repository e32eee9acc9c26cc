#pragma once
// The engine's record of the current game: kind and mode, type of play, course and
// conditions, rules, side games and bets, purses, tournament progress, replay and save state
// and the online-game parameters. CBaseGameSettings, its leading plain part, is also the
// payload of the host's game-settings packet.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "interfaces/EngineTypes.h"
#include "interfaces/FlagHandler.h"

// Game kinds (one byte in the record).
enum PLAYGOLFTYPE : int {
    PlayGolf_None = 0,
    PlayGolf_Local = 1,
    PlayGolf_Practice = 2,
    PlayGolf_Internet = 9,
    PlayGolf_LAN = 10,
    PlayGolf_LANClient = 11,
    PlayGolf_ShotLesson = 13,
    PlayGolf_DirectIP = 14,
    PlayGolf_ColorMap = 15,
};

enum USERMODE : int {
    UserMode_Normal = 0,
    UserMode_Career = 4,
    UserMode_TeamTour = 7,
};

// Types of play; 1 to 14 are the rows of game set-up.
enum TYPEOFPLAY : int {
    TypeOfPlay_1 = 1,
    TypeOfPlay_2 = 2,
    TypeOfPlay_3 = 3,
    TypeOfPlay_4 = 4,
    TypeOfPlay_5 = 5,
    TypeOfPlay_6 = 6,
    TypeOfPlay_Skins = 7,
    TypeOfPlay_8 = 8,
    TypeOfPlay_9 = 9,
    TypeOfPlay_10 = 10,
    TypeOfPlay_11 = 11,
    TypeOfPlay_12 = 12,
    TypeOfPlay_Shootout = 13,
    TypeOfPlay_SkillsCompetition = 14,
    TypeOfPlay_ShotLesson = 16,
    TypeOfPlay_17 = 17,
};

enum PRACTICEHOLE : int { PracticeHole_None = 0 };
enum ROUGHLENGTH : int { RoughLength_Short = 1, RoughLength_Medium = 2, RoughLength_Long = 3 };
enum WINDSPEED : int { WindSpeed_Calm = 0 };
enum GREENCOND : int { GreenCond_Normal = 0 };
enum SKYTYPE : int { SkyType_Clear = 0 };
enum WEATHERTYPE : int { Weather_Clear = 0 };
enum TIMEOFDAY : int { TimeOfDay_Morning = 0 };

// Skills of the skills competition (0 to 8); -2 plays them all.
enum SKILLTYPE : int {
    SkillType_All = -2,
    SkillType_None = -1,
    SkillType_First = 0,
    SkillType_Last = 8,
};

// Bet types of the side games; 13 slots. The amount array is indexed by the type; the on/off
// bit of a type in the side-game flags does not follow from it (SideGameFlagOf pairs them).
enum BET_TYPES : int {
    BetType_Front9 = 0,
    BetType_Back9,
    BetType_FullRound,
    BetType_Ace,
    BetType_LowBall,
    BetType_Greenies,
    BetType_Sandies,
    BetType_Birdies,
    BetType_LowPutt,
    BetType_UpAndDowns,
    BetType_Splashies,
    BetType_LongDrive,
    BetType_ChipIns,
    BetType_NumTypes,
};

// The side-game flag bit of a bet type; 0 outside the 13 slots.
constexpr DWORD SideGameFlagOf(BET_TYPES type) {
    constexpr DWORD bits[BetType_NumTypes] = {0x400, 0x800, 0x1000, 0x4,  0x1,   0x8,  0x40,
                                          0x10,  0x2,   0x20,   0x80, 0x100, 0x200};
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < BetType_NumTypes ? bits[static_cast<int>(type)] : 0;
}

// Tees 0 to 3 (4 only on courses that are not in-house).
enum TeeType : int { Tee_0 = 0, Tee_1 = 1, Tee_2 = 2, Tee_3 = 3, Tee_4 = 4 };

// Golfer difficulty 0 to 3; -1 in the game settings means the game forces none.
enum DifficultyLevel : int { Difficulty_NotForced = -1, Difficulty_0 = 0, Difficulty_3 = 3 };

// Career shot lessons 1 to 24; 0 none.
enum LESSONTYPE : int { Lesson_None = 0, Lesson_First = 1, Lesson_Last = 24 };

// Which holes a round plays.
enum NUMBEROFHOLES : int {
    NumHoles_Front9 = 1,
    NumHoles_Back9 = 2,
    NumHoles_18 = 3,
    NumHoles_72 = 4,
};

enum SKINSDISTRIBTYPE : int { SkinsDistrib_Even = 0 };
enum PinType : int { Pin_Easy = 0, Pin_Hard = 1 };
enum EventPins : int { EventPins_Default = 0 };
enum COURSE_CONDITIONS : int { CourseCondition_First = 0, CourseCondition_Count = 32 };

#pragma pack(push, 1)
// The leading plain part of the game settings and the game-settings packet payload. The
// program interprets only the named fields; the engine spans go unchanged to peers.
class CBaseGameSettings {
public:
    CBaseGameSettings() { std::memset(static_cast<void*>(this), 0, sizeof(CBaseGameSettings)); }
    CBaseGameSettings(const CBaseGameSettings&) = default;
    CBaseGameSettings& operator=(const CBaseGameSettings&) = default;

    PLAYGOLFTYPE GameType() const { return static_cast<PLAYGOLFTYPE>(m_GameType); }
    int GimmieDistance() const { return m_GimmieDistance; }
    void GimmieDistance(int value) { m_GimmieDistance = static_cast<BYTE>(value); }
    int MulligansAllowed() const { return m_MulligansAllowed; }
    void MulligansAllowed(int value) { m_MulligansAllowed = static_cast<BYTE>(value); }
    PRACTICEHOLE PracticeHole() const { return static_cast<PRACTICEHOLE>(m_PracticeHole); }
    void PracticeHole(PRACTICEHOLE value) { m_PracticeHole = static_cast<BYTE>(value); }
    ROUGHLENGTH RoughLength() const { return static_cast<ROUGHLENGTH>(m_RoughLength); }
    void RoughLength(ROUGHLENGTH value) { m_RoughLength = static_cast<BYTE>(value); }
    WINDSPEED WindSpeed() const { return static_cast<WINDSPEED>(m_WindSpeed); }
    void WindSpeed(WINDSPEED value) { m_WindSpeed = static_cast<BYTE>(value); }
    GREENCOND GreenCond() const { return static_cast<GREENCOND>(m_GreenCond); }
    void GreenCond(GREENCOND value) { m_GreenCond = static_cast<BYTE>(value); }
    SKYTYPE SkyType() const { return static_cast<SKYTYPE>(m_SkyType); }
    void SkyType(SKYTYPE value) { m_SkyType = static_cast<BYTE>(value); }
    USERMODE UserMode() const { return static_cast<USERMODE>(m_UserMode); }
    void UserMode(USERMODE value) { m_UserMode = static_cast<BYTE>(value); }
    TYPEOFPLAY TypeOfPlay() const { return static_cast<TYPEOFPLAY>(m_TypeOfPlay); }
    void TypeOfPlay(TYPEOFPLAY value) { m_TypeOfPlay = static_cast<BYTE>(value); }

    int GetTotalSkinPurse() const { return m_TotalSkinPurse; }
    void SetTotalSkinPurse(int value) { m_TotalSkinPurse = value; }
    int GetTotalSkillsPurse() const { return m_TotalSkillsPurse; }
    void SetTotalSkillsPurse(int value) { m_TotalSkillsPurse = value; }

    _GUID* GameGUID() { return &m_GameGUID; }
    void GameGUID(_GUID* guid) {
        if (guid)
            std::memcpy(&m_GameGUID, guid, sizeof(m_GameGUID));
    }
    const _GUID& CourseGuid() const { return m_CourseGUID; }
    void CourseGuid(const _GUID& guid) { std::memcpy(&m_CourseGUID, &guid, sizeof(m_CourseGUID)); }
    DWORD LibraryCRC() const { return m_LibraryCRC; }
    void LibraryCRC(DWORD value) { m_LibraryCRC = value; }
    DWORD CourseCRC() const { return m_CourseCRC; }
    void CourseCRC(DWORD value) { m_CourseCRC = value; }

    char* TourName() { return m_TourName; }
    // Keeps at most 63 characters.
    void TourName(const char* text) {
        std::strncpy(m_TourName, text ? text : "", sizeof(m_TourName));
        m_TourName[sizeof(m_TourName) - 1] = '\0';
    }
    int TournamentEvent() const { return m_TournamentEvent; }
    void TournamentEvent(int value) { m_TournamentEvent = value; }

    // A bet type outside the 13 slots reads as 0 and is never written.
    int ActualBetAmount(BET_TYPES type) const {
        return IsBetSlot(type) ? m_BetAmounts[static_cast<int>(type)] : 0;
    }
    // The slot keeps the amount's low 16 bits, zero-extended: the wire record's width.
    void BetAmount(BET_TYPES type, int amount) {
        if (IsBetSlot(type))
            m_BetAmounts[static_cast<int>(type)] = static_cast<std::int32_t>(static_cast<WORD>(amount));
    }

    int WatchGroup() const { return m_WatchGroup; }
    void WatchGroup(int value) { m_WatchGroup = static_cast<std::int16_t>(static_cast<WORD>(value)); }
    int ShotClockTime() const { return m_ShotClockTime; }
    void ShotClockTime(int value) { m_ShotClockTime = static_cast<std::int16_t>(static_cast<WORD>(value)); }
    float GetBestShotVal() const { return m_BestShotVal; }
    void SetBestShotVal(float value) { m_BestShotVal = value; }
    float GetBestPuttVal() const { return m_BestPuttVal; }
    void SetBestPuttVal(float value) { m_BestPuttVal = value; }
    WEATHERTYPE WeatherSelection() const { return static_cast<WEATHERTYPE>(m_WeatherSelection); }
    void WeatherSelection(WEATHERTYPE value) { m_WeatherSelection = static_cast<BYTE>(value); }
    TIMEOFDAY TimeOfDay() const { return static_cast<TIMEOFDAY>(m_TimeOfDay); }
    void TimeOfDay(TIMEOFDAY value) { m_TimeOfDay = static_cast<BYTE>(value); }
    void SetHoleNumber(int hole) { m_HoleNumber = hole; }
    // The hole a saved game was saved on (-1: none recorded).
    int GetHoleNumber() const { return m_HoleNumber; }
    int GetReplayPlayerID() const { return m_ReplayPlayerID; }
    void SetReplayPlayerID(int id) { m_ReplayPlayerID = id; }
    bool IsShotClockRunning() const { return m_ShotClockRunning != 0; }
    void SetShotClockRunning(bool on) { m_ShotClockRunning = on ? 1 : 0; }
    bool AllowSideBets() const { return m_AllowSideBets != 0; }
    void AllowSideBets(bool on) { m_AllowSideBets = on ? 1 : 0; }
    SKILLTYPE SingleSkillType() const { return static_cast<SKILLTYPE>(m_SingleSkillType); }
    void SingleSkillType(SKILLTYPE value) { m_SingleSkillType = static_cast<std::int32_t>(value); }
    int NumSkillAttempts() const { return m_NumSkillAttempts; }
    void NumSkillAttempts(int value) { m_NumSkillAttempts = static_cast<BYTE>(value); }
    TeeType Tee() const { return static_cast<TeeType>(m_Tee); }
    void Tee(TeeType value) { m_Tee = static_cast<DWORD>(value); }
    DWORD ControlMethod() const { return m_ControlMethod; }
    void ControlMethod(DWORD value) { m_ControlMethod = value; }
    DifficultyLevel DifficultySetting() const { return static_cast<DifficultyLevel>(m_Difficulty); }
    void DifficultySetting(DifficultyLevel value) { m_Difficulty = static_cast<DWORD>(value); }

    static bool IsBetSlot(BET_TYPES type) {
        return static_cast<int>(type) >= 0 && static_cast<int>(type) < BetType_NumTypes;
    }

protected:
    friend struct GameSettingsLayout;

    BYTE m_Engine0[8];             // 0x000
    BYTE m_GameType;               // 0x008
    BYTE m_GimmieDistance;         // 0x009
    BYTE m_MulligansAllowed;       // 0x00A
    BYTE m_Engine1[2];             // 0x00B
    BYTE m_PracticeHole;           // 0x00D
    BYTE m_RoughLength;            // 0x00E
    BYTE m_WindSpeed;              // 0x00F
    BYTE m_GreenCond;              // 0x010
    BYTE m_SkyType;                // 0x011
    BYTE m_UserMode;               // 0x012
    BYTE m_TypeOfPlay;             // 0x013
    BYTE m_Engine2[21];            // 0x014
    std::int32_t m_TotalSkinPurse;   // 0x029
    std::int32_t m_TotalSkillsPurse; // 0x02D
    // 0x031: 72 engine bytes: the holes played, pins, skins distribution, sudden death, conditions.
    BYTE m_FirstHole;              // 0x031
    BYTE m_LastHole;               // 0x032
    BYTE m_NumHolesType;           // 0x033
    BYTE m_PinDifficulty;          // 0x034
    BYTE m_SkinsDistribution;      // 0x035
    BYTE m_SuddenDeathHole;        // 0x036
    DWORD m_CustomConditions;      // 0x037
    BYTE m_Engine3[62];            // 0x03B
    _GUID m_GameGUID;              // 0x079
    _GUID m_CourseGUID;            // 0x089
    DWORD m_LibraryCRC;            // 0x099
    DWORD m_CourseCRC;             // 0x09D
    char m_TourName[64];           // 0x0A1
    std::int32_t m_TournamentEvent;  // 0x0E1
    std::int32_t m_BetAmounts[13];   // 0x0E5
    std::int16_t m_WatchGroup;       // 0x119
    std::int16_t m_ShotClockTime;    // 0x11B
    float m_BestShotVal;           // 0x11D
    float m_BestPuttVal;           // 0x121
    BYTE m_WeatherSelection;       // 0x125
    BYTE m_TimeOfDay;              // 0x126
    std::int32_t m_HoleNumber;       // 0x127
    std::int32_t m_ReplayPlayerID;   // 0x12B
    BYTE m_Engine4[4];             // 0x12F
    BYTE m_ShotClockRunning;       // 0x133 (bool byte)
    BYTE m_AllowSideBets;          // 0x134 (bool byte)
    std::int32_t m_SingleSkillType;  // 0x135
    BYTE m_NumSkillAttempts;       // 0x139
    BYTE m_Engine5[33];            // 0x13A
    DWORD m_Tee;                   // 0x15B
    DWORD m_ControlMethod;         // 0x15F
    DWORD m_Difficulty;            // 0x163
    BYTE m_Engine6[5];             // 0x167
};
#pragma pack(pop)

// The record's offsets, checked where the members are reachable.
struct GameSettingsLayout {
    static constexpr std::size_t Size = 364;
    static_assert(sizeof(CBaseGameSettings) == Size);
    static_assert(offsetof(CBaseGameSettings, m_GameType) == 0x008);
    static_assert(offsetof(CBaseGameSettings, m_GimmieDistance) == 0x009);
    static_assert(offsetof(CBaseGameSettings, m_MulligansAllowed) == 0x00A);
    static_assert(offsetof(CBaseGameSettings, m_PracticeHole) == 0x00D);
    static_assert(offsetof(CBaseGameSettings, m_RoughLength) == 0x00E);
    static_assert(offsetof(CBaseGameSettings, m_WindSpeed) == 0x00F);
    static_assert(offsetof(CBaseGameSettings, m_GreenCond) == 0x010);
    static_assert(offsetof(CBaseGameSettings, m_SkyType) == 0x011);
    static_assert(offsetof(CBaseGameSettings, m_UserMode) == 0x012);
    static_assert(offsetof(CBaseGameSettings, m_TypeOfPlay) == 0x013);
    static_assert(offsetof(CBaseGameSettings, m_TotalSkinPurse) == 0x029);
    static_assert(offsetof(CBaseGameSettings, m_TotalSkillsPurse) == 0x02D);
    static_assert(offsetof(CBaseGameSettings, m_GameGUID) == 0x079);
    static_assert(offsetof(CBaseGameSettings, m_CourseGUID) == 0x089);
    static_assert(offsetof(CBaseGameSettings, m_LibraryCRC) == 0x099);
    static_assert(offsetof(CBaseGameSettings, m_CourseCRC) == 0x09D);
    static_assert(offsetof(CBaseGameSettings, m_TourName) == 0x0A1);
    static_assert(offsetof(CBaseGameSettings, m_TournamentEvent) == 0x0E1);
    static_assert(offsetof(CBaseGameSettings, m_BetAmounts) == 0x0E5);
    static_assert(offsetof(CBaseGameSettings, m_WatchGroup) == 0x119);
    static_assert(offsetof(CBaseGameSettings, m_ShotClockTime) == 0x11B);
    static_assert(offsetof(CBaseGameSettings, m_BestShotVal) == 0x11D);
    static_assert(offsetof(CBaseGameSettings, m_BestPuttVal) == 0x121);
    static_assert(offsetof(CBaseGameSettings, m_WeatherSelection) == 0x125);
    static_assert(offsetof(CBaseGameSettings, m_TimeOfDay) == 0x126);
    static_assert(offsetof(CBaseGameSettings, m_HoleNumber) == 0x127);
    static_assert(offsetof(CBaseGameSettings, m_ReplayPlayerID) == 0x12B);
    static_assert(offsetof(CBaseGameSettings, m_ShotClockRunning) == 0x133);
    static_assert(offsetof(CBaseGameSettings, m_AllowSideBets) == 0x134);
    static_assert(offsetof(CBaseGameSettings, m_SingleSkillType) == 0x135);
    static_assert(offsetof(CBaseGameSettings, m_NumSkillAttempts) == 0x139);
    static_assert(offsetof(CBaseGameSettings, m_Tee) == 0x15B);
    static_assert(offsetof(CBaseGameSettings, m_ControlMethod) == 0x15F);
    static_assert(offsetof(CBaseGameSettings, m_Difficulty) == 0x163);
    static_assert(offsetof(CBaseGameSettings, m_Engine6) == 0x167);
    static_assert(offsetof(CBaseGameSettings, m_Engine3) == 0x03B);
};

// The current game's settings (one instance owned by the engine), or a stand-alone copy that
// a screen builds to read a saved game's settings.
class CGameSettings : public CBaseGameSettings {
public:
    CGameSettings();
    // The golfer lists hold references the engine owns; settings are never copied whole.
    CGameSettings(const CGameSettings&) = delete;
    CGameSettings& operator=(const CGameSettings&) = delete;
    virtual ~CGameSettings();

    using CBaseGameSettings::GameType;
    // Stores the game kind (low 8 bits).
    void GameType(PLAYGOLFTYPE type);

    CBaseGameSettings* GetBase() { return this; }
    const CBaseGameSettings* GetBase() const { return this; }

    // Rule options; most read false in a practice-type game.
    bool UseHandicap() const { return GameOptionFlags.GetFlag(0x1) && !IsPracticeTypeGame(); }
    void UseHandicap(bool on) { GameOptionFlags.SetFlag(0x1, on); }
    bool AllAdvanced() const { return GameOptionFlags.GetFlag(0x4); }
    void AllAdvanced(bool on) { GameOptionFlags.SetFlag(0x4, on); }
    bool SuddenDeath() const {
        return GameOptionFlags.GetFlag(0x8) && !IsPracticeTypeGame() && TypeOfPlay() != TypeOfPlay_Skins &&
               !IsRemoteGame();
    }
    void SuddenDeath(bool on);
    bool AllowPickup() const { return GameOptionFlags.GetFlag(0x20) && !IsPracticeTypeGame(); }
    void AllowPickup(bool on) { GameOptionFlags.SetFlag(0x20, on); }
    bool CountMiss() const { return GameOptionFlags.GetFlag(0x80) && !IsPracticeTypeGame(); }
    void CountMiss(bool on) { GameOptionFlags.SetFlag(0x80, on); }
    bool NewGame() const { return GameOptionFlags.GetFlag(0x100); }
    void NewGame(bool on) { GameOptionFlags.SetFlag(0x100, on); }
    bool GameOver() const { return GameOptionFlags.GetFlag(0x200); }
    void GameOver(bool on) { GameOptionFlags.SetFlag(0x200, on); }
    bool InSuddenDeath() const { return GameOptionFlags.GetFlag(0x400) && !IsPracticeTypeGame(); }
    void InSuddenDeath(bool on) { GameOptionFlags.SetFlag(0x400, on); }
    bool FourRounds() const { return GameOptionFlags.GetFlag(0x800) && !IsPracticeTypeGame(); }
    void FourRounds(bool on) { GameOptionFlags.SetFlag(0x800, on); }
    bool CutPlayers() const { return GameOptionFlags.GetFlag(0x1000) && !IsPracticeTypeGame(); }
    void CutPlayers(bool on) { GameOptionFlags.SetFlag(0x1000, on); }
    bool Tournament() const { return GameOptionFlags.GetFlag(0x2000) && !IsPracticeTypeGame(); }
    void Tournament(bool on) { GameOptionFlags.SetFlag(0x2000, on); }
    bool TournamentAmbience() const { return GameOptionFlags.GetFlag(0x8000) && !IsPracticeTypeGame(); }
    void TournamentAmbience(bool on) { GameOptionFlags.SetFlag(0x8000, on); }
    bool UseResumePosition() const { return GameOptionFlags.GetFlag(0x20000); }
    void UseResumePosition(bool on) { GameOptionFlags.SetFlag(0x20000, on); }
    bool TournamentAudio() const { return GameOptionFlags.GetFlag(0x40000) && !IsPracticeTypeGame(); }
    void TournamentAudio(bool on) { GameOptionFlags.SetFlag(0x40000, on); }

    // Side games.
    bool UseLowBall() const { return SideGameFlags.GetFlag(0x1); }
    void UseLowBall(bool on) { SideGameFlags.SetFlag(0x1, on); }
    bool UseLowPutt() const { return SideGameFlags.GetFlag(0x2); }
    void UseLowPutt(bool on) { SideGameFlags.SetFlag(0x2, on); }
    bool UseAce() const { return SideGameFlags.GetFlag(0x4); }
    void UseAce(bool on) { SideGameFlags.SetFlag(0x4, on); }
    bool UseGreenies() const { return SideGameFlags.GetFlag(0x8); }
    void UseGreenies(bool on) { SideGameFlags.SetFlag(0x8, on); }
    bool UseBirdies() const { return SideGameFlags.GetFlag(0x10); }
    void UseBirdies(bool on) { SideGameFlags.SetFlag(0x10, on); }
    bool UseUpAndDowns() const { return SideGameFlags.GetFlag(0x20); }
    void UseUpAndDowns(bool on) { SideGameFlags.SetFlag(0x20, on); }
    bool UseSandies() const { return SideGameFlags.GetFlag(0x40); }
    void UseSandies(bool on) { SideGameFlags.SetFlag(0x40, on); }
    bool UseSplashies() const { return SideGameFlags.GetFlag(0x80); }
    void UseSplashies(bool on) { SideGameFlags.SetFlag(0x80, on); }
    bool UseLongDrive() const { return SideGameFlags.GetFlag(0x100); }
    void UseLongDrive(bool on) { SideGameFlags.SetFlag(0x100, on); }
    bool UseChipIns() const { return SideGameFlags.GetFlag(0x200); }
    void UseChipIns(bool on) { SideGameFlags.SetFlag(0x200, on); }
    bool UseFront9() const { return SideGameFlags.GetFlag(0x400); }
    void UseFront9(bool on) { SideGameFlags.SetFlag(0x400, on); }
    bool UseBack9() const { return SideGameFlags.GetFlag(0x800); }
    void UseBack9(bool on) { SideGameFlags.SetFlag(0x800, on); }
    bool UseFullRound() const { return SideGameFlags.GetFlag(0x1000); }
    void UseFullRound(bool on) { SideGameFlags.SetFlag(0x1000, on); }

    int TournamentRound() const { return m_TournamentRound; }
    void TournamentRound(int round) { m_TournamentRound = round; }
    void Login(std::string text) { m_Login = std::move(text); }
    const char* Login() const { return m_Login.c_str(); }
    // Kept in memory only: never written to a file.
    void Password(std::string text) { m_Password = std::move(text); }
    const char* Password() const { return m_Password.c_str(); }

    bool IsLoadedReplay() const { return m_LoadedReplay; }
    void SetIsLoadedReplay(bool on) { m_LoadedReplay = on; }
    bool IsReplayRunning() const { return m_ReplayRunning; }
    void SetReplayRunning(bool on) { m_ReplayRunning = on; }
    bool IsGameJustLoaded() const { return m_GameJustLoaded; }
    void SetGameJustLoaded(bool on) { m_GameJustLoaded = on; }
    bool IsLoadedGame() const { return m_LoadedGame; }
    void SetLoadedGame(bool on) { m_LoadedGame = on; }
    bool IsReplayStarted() const { return m_ReplayStarted; }
    void SetReplayStarted(bool on) { m_ReplayStarted = on; }
    bool InEndHoleDelay() const { return m_EndHoleDelay; }
    void SetEndHoleDelay(bool on) { m_EndHoleDelay = on; }
    bool IsEndHoleStopped() const { return m_EndHoleStopped; }
    void SetEndHoleStopped(bool on) { m_EndHoleStopped = on; }
    bool IsInSaveShot() const { return m_InSaveShot; }
    void SetInSaveShot(bool on) { m_InSaveShot = on; }
    int GetReplayCamera() const { return m_ReplayCamera; }
    void SetReplayCamera(int camera) { m_ReplayCamera = camera; }
    LESSONTYPE CareerLessonType() const { return static_cast<LESSONTYPE>(m_CareerLessonType); }
    void CareerLessonType(LESSONTYPE type) { m_CareerLessonType = static_cast<DWORD>(type); }
    bool SuddenDeathWasSimulated() const { return m_SuddenDeathWasSimulated; }
    void SuddenDeathWasSimulated(bool on) { m_SuddenDeathWasSimulated = on; }
    int CareerChallengePurse() const { return m_CareerChallengePurse; }
    void CareerChallengePurse(int purse) { m_CareerChallengePurse = purse; }
    void QVNTResumeState(const char* text) { m_ResumeState = text ? text : ""; }
    const char* QVNTResumeState() const { return m_ResumeState.c_str(); }
    int QVNTPinDifficulty() const { return m_QVNTPinDifficulty; }
    void QVNTPinDifficulty(int value) { m_QVNTPinDifficulty = value; }
    int QVNTClockTimePerStroke() const { return m_QVNTClockTimePerStroke; }
    void QVNTClockTimePerStroke(int value) { m_QVNTClockTimePerStroke = value; }
    int QVNTClockMaxViolations() const { return m_QVNTClockMaxViolations; }
    void QVNTClockMaxViolations(int value) { m_QVNTClockMaxViolations = value; }
    int QVNTSwingMinMouseX() const { return m_QVNTSwingMinMouseX; }
    void QVNTSwingMinMouseX(int value) { m_QVNTSwingMinMouseX = value; }
    int QVNTSwingNumEdgesAllowed() const { return m_QVNTSwingNumEdgesAllowed; }
    void QVNTSwingNumEdgesAllowed(int value) { m_QVNTSwingNumEdgesAllowed = value; }
    int QVNTSwingEdgePercent() const { return m_QVNTSwingEdgePercent; }
    void QVNTSwingEdgePercent(int value) { m_QVNTSwingEdgePercent = value; }
    bool DoingBenchmark() const { return m_DoingBenchmark; }
    char* getBenchmarkName() { return m_BenchmarkName; }

    // Golfer lists. Each list owns its handles: code that puts a golfer of one list into the
    // other adds a copy (copies share the golfer), and the flushes delete the handles.
    PlayerReferenceArray* GetSelectedPlayers() { return &m_SelectedPlayers; }
    PlayerReferenceArray* GetAvailablePlayers() { return &m_AvailablePlayers; }
    // Replaces the available list with every golfer saved in the user data folder.
    void LoadAvailablePlayers();
    void FlushSelectedPlayers();
    void FlushAvailablePlayers();
    void ExpandGroupReferences();
    bool SetOnlinePlayer(const char* name);
    void AddCareerOpponentList(const char* list);

    // Kind of game.
    bool IsRemoteGame() const;
    bool IsPracticeTypeGame() const;
    bool IsPracticeGame() const;
    bool IsShotLessonsGame() const;
    bool IsCareerGameType() const;
    bool IsInternetGame() const;
    bool IsSeasonGame() const;
    bool MatchBasedRound() const;
    bool SideBets() const;
    bool ScoreLowToHigh() const;
    bool SharedStatRound() const;
    int Holes72() const;
    bool IsAutoReplayAllowed() const;
    bool WarnCalculatingHandicap() const;
    bool GenerateColorMap() const;

    // Type of play and rules.
    int TypeOfPlayTeamSize() const;
    int TypeOfPlayMaxGroupSize() const;
    int TypeOfPlayMinGroupSize() const;
    void NumHolesType(NUMBEROFHOLES type);
    void SetSkinsDistribution(SKINSDISTRIBTYPE type);
    void SkinValue(int hole, int amount);
    // The skins value of a hole (1 to 18); 0 outside.
    int SkinValue(int hole) const;
    // The most a hole's skins may be worth in a settings file or saved game: eighteen of them
    // add up within an int.
    static constexpr int MaxSkinValue = 100000000;
    int BetAmountRequired() const;
    void SetSuddenDeathStartingHole();
    void SetSuddenDeathNextHole();
    void GetScoreText(std::string& text, int score, bool total) const;

    // Holes played, counted from 1.
    int FirstHoleNumber() const;
    void FirstHoleNumber(int hole);
    int LastHoleNumber() const;
    void LastHoleNumber(int hole);
    DWORD GetHoleString() const;

    // Course and conditions.
    CourseInfoC* GetCourseInfo();
    void SetPinPlacementDifficulty(PinType type);
    PinType GetPinPlacementDifficulty() const;
    PinType GetDifficultyFromType(EventPins pins) const;
    void RandomizePinPlacements();
    void SetAllPins(unsigned char pin);
    void UseNoCustomConditions();
    void UseAllCustomConditions();
    void UseCustomCondition(COURSE_CONDITIONS condition, bool on);
    bool IsCustomConditionUsed(COURSE_CONDITIONS condition) const;
    void RandomizeTheDefaults();

    // Persistence: the defaults of the next set-up, saved games, the round's resume backup.
    bool SaveDefaultSettings();
    bool LoadDefaultSettings();
    bool LoadDefaultGameSettings();
    // Stores the save-file name when name is not null (empty clears it); returns the current name.
    const char* SaveFile(const char* name);
    bool SaveToFile(const char* path, bool overwrite);
    bool LoadFromFile(const char* path, bool settingsOnly);
    bool LoadBenchmarkFromFile(const char* path);
    bool SaveBackUp();
    bool BackUpExists();
    bool LoadBackUp();
    void RemoveBackup();
    bool GenerateGameGUID();

    // Applies the host's base record as received in a packet payload. Accepted only when the
    // payload is exactly one record and, where the sender is known, comes from the host.
    void CopyBase(const CBaseGameSettings& base);
    bool CopyBase(const void* payload, std::size_t size, int sender = -1, int host = -1);

    // Resets every field to the engine's defaults (the state of a fresh object).
    void ResetToDefaults();

protected:
    friend struct GameSettingsFile;

    // Engine-private data.
    std::string m_SaveFile;
    PlayerReferenceArray m_SelectedPlayers;
    PlayerReferenceArray m_AvailablePlayers;

public:
    FlagHandler GameOptionFlags; // rule options
    FlagHandler SideGameFlags;   // side games, one bit per bet type

protected:
    // Engine-private: the seed of pin and default randomisation, the skins value of each hole.
    DWORD m_RandomSeed = 0;
    std::int32_t m_SkinValues[18] = {};
    std::int32_t m_TournamentRound = 0;
    std::string m_Login;
    std::string m_Password;
    bool m_LoadedReplay = false;
    bool m_ReplayRunning = false;
    bool m_GameJustLoaded = false;
    bool m_LoadedGame = false;
    bool m_ReplayStarted = false;
    bool m_EndHoleDelay = false;
    bool m_EndHoleStopped = false;
    bool m_InSaveShot = false;
    std::int32_t m_ReplayCamera = 0;
    DWORD m_CareerLessonType = 0;
    bool m_SuddenDeathWasSimulated = false;
    std::int32_t m_CareerChallengePurse = 0;
    std::string m_ResumeState;
    std::int32_t m_QVNTPinDifficulty = 0;
    std::int32_t m_QVNTClockTimePerStroke = 0;
    std::int32_t m_QVNTClockMaxViolations = 0;
    std::int32_t m_QVNTSwingMinMouseX = 0;
    std::int32_t m_QVNTSwingNumEdgesAllowed = 0;
    std::int32_t m_QVNTSwingEdgePercent = 0;
    bool m_DoingBenchmark = false;
    char m_BenchmarkName[256] = {};

public:
    // The selected golfers came from a saved game, backup or benchmark with their round state:
    // the round's games go on from it instead of starting afresh.
    bool GolfersRestored() const { return m_GolfersRestored; }
    void GolfersRestored(bool on) { m_GolfersRestored = on; }

protected:
    bool m_GolfersRestored = false;
};

// The multiplayer part after the game settings.
#pragma pack(push, 1)
struct BaseMultiplayerSettings {
    DWORD Observers = 0;
};
#pragma pack(pop)

class MultiplayerGameSettings : public CGameSettings {
public:
    MultiplayerGameSettings() = default;
    BaseMultiplayerSettings* GetMultiplayerBase() { return &m_Multiplayer; }
    DWORD Observers() const { return m_Multiplayer.Observers; }
    void Observers(DWORD observers) { m_Multiplayer.Observers = observers; }

private:
    BaseMultiplayerSettings m_Multiplayer;
};
