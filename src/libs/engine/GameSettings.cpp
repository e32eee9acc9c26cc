#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/PlayerAccess.h"
#include "libs/engine/PlayerKernel.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <random>

#include "interfaces/CourseManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "libs/engine/EngineFiles.h"
#include "libs/engine/SavedGolfers.h"
#include "platform/Clock.h"

namespace {

constexpr std::uint32_t GameSettingsMagic = engine::MakeMagic('V', 'X', 'G', 'S');
constexpr std::uint32_t GameSettingsVersion = 1;
// Saved games, backups and benchmarks that keep their golfers.
constexpr std::uint32_t GolfersVersion = 2;
// ... and each golfer's last stroke of the hole (where it was played from, the drop due).
constexpr std::uint32_t SavedGameVersion = 3;
constexpr std::size_t MaxLoginLength = 256;
constexpr std::size_t MaxResumeStateLength = 64 * 1024;

// Text ids of the hole ranges GetHoleString gives (the lines of the set-up's holes list).
constexpr DWORD HolesText_Front9 = 29178;
constexpr DWORD HolesText_Back9 = 29179;
constexpr DWORD HolesText_Other = 29181;
constexpr DWORD HolesText_18 = 29180;
constexpr DWORD HolesText_OneHole = 29182;
constexpr DWORD HolesText_ThreeHoles = 29183;

std::filesystem::path DefaultsFile() { return engine::SettingsFolder() / "GameSettings.dat"; }
std::filesystem::path BackupFile() { return engine::SettingsFolder() / "GameBackup.dat"; }

} // namespace

// What the settings files keep: the base record and the settings a player chooses. The state of
// a running round (replay, loading, end-hole flags) and the password are never written.
struct GameSettingsFile {
    static std::vector<std::uint8_t> Write(const CGameSettings& s) {
        engine::ByteWriter w;
        w.Bytes(static_cast<const CBaseGameSettings*>(&s), sizeof(CBaseGameSettings));
        w.U32(s.GameOptionFlags.GetMask(0xFFFFFFFFu));
        w.U32(s.SideGameFlags.GetMask(0xFFFFFFFFu));
        w.I32(s.m_TournamentRound);
        w.U32(s.m_CareerLessonType);
        w.I32(s.m_CareerChallengePurse);
        w.I32(s.m_QVNTPinDifficulty);
        w.I32(s.m_QVNTClockTimePerStroke);
        w.I32(s.m_QVNTClockMaxViolations);
        w.I32(s.m_QVNTSwingMinMouseX);
        w.I32(s.m_QVNTSwingNumEdgesAllowed);
        w.I32(s.m_QVNTSwingEdgePercent);
        for (std::int32_t v : s.m_SkinValues)
            w.I32(v);
        w.Text(s.m_Login);
        w.Text(s.m_ResumeState);
        return w.Data();
    }

    // All or nothing: the settings (and, from a file that keeps them, the golfers and the
    // round's shots) change only when the whole payload reads back. The first version kept
    // the settings alone; its files still read and leave the golfers as they are. The second
    // kept no golfer's last stroke: its golfers go on without a re-hit of it.
    static bool Read(CGameSettings& s, const std::vector<std::uint8_t>& bytes, std::uint32_t version) {
        engine::ByteReader r(bytes.data(), bytes.size());
        CBaseGameSettings base;
        std::uint32_t options = 0, sides = 0, lesson = 0;
        std::int32_t round = 0, purse = 0, qvnt[6] = {}, skins[18] = {};
        std::string login, resume;
        r.Bytes(&base, sizeof(base));
        r.U32(options);
        r.U32(sides);
        r.I32(round);
        r.U32(lesson);
        r.I32(purse);
        for (std::int32_t& v : qvnt)
            r.I32(v);
        for (std::int32_t& v : skins)
            r.I32(v);
        r.Text(login, MaxLoginLength);
        r.Text(resume, MaxResumeStateLength);
        std::vector<engine::SavedGolfer> golfers;
        std::vector<engine::RoundShot> shots;
        if (version >= GolfersVersion && !engine::ReadSavedGolfers(r, golfers, shots, version >= SavedGameVersion))
            return false;
        if (!r.AtEnd())
            return false;
        // A hole's skins are worth nothing up to the most the settings allow; other values are
        // not the game's, and the file is refused.
        for (std::int32_t v : skins)
            if (v < 0 || v > CGameSettings::MaxSkinValue)
                return false;
        static_cast<CBaseGameSettings&>(s) = base;
        s.m_TourName[sizeof(s.m_TourName) - 1] = '\0';
        s.GameOptionFlags.Set(options);
        s.SideGameFlags.Set(sides);
        // A tournament has four rounds; anything else read from a file is brought into range.
        s.m_TournamentRound = std::clamp(round, 0, 4);
        s.m_CareerLessonType = lesson;
        s.m_CareerChallengePurse = purse;
        s.m_QVNTPinDifficulty = qvnt[0];
        s.m_QVNTClockTimePerStroke = qvnt[1];
        s.m_QVNTClockMaxViolations = qvnt[2];
        s.m_QVNTSwingMinMouseX = qvnt[3];
        s.m_QVNTSwingNumEdgesAllowed = qvnt[4];
        s.m_QVNTSwingEdgePercent = qvnt[5];
        std::copy(std::begin(skins), std::end(skins), s.m_SkinValues);
        s.m_Login = login;
        s.m_ResumeState = resume;
        s.m_GolfersRestored = false;
        if (!golfers.empty()) {
            s.FlushSelectedPlayers();
            for (engine::SavedGolfer& golfer : golfers) {
                s.m_SelectedPlayers.push_back(new PlayerReference(golfer.Ref));
                s.m_GolfersRestored = s.m_GolfersRestored || golfer.InRound;
            }
            engine::RoundShots() = std::move(shots);
        }
        return true;
    }

    // The defaults of the next set-up keep the settings alone; saved games, backups and
    // benchmarks keep the golfers too.
    static bool Save(const CGameSettings& s, const std::filesystem::path& path, bool golfers = false) {
        if (!golfers)
            return engine::WriteRecordFile(path, GameSettingsMagic, GameSettingsVersion, Write(s));
        engine::ByteWriter w;
        const std::vector<std::uint8_t> settings = Write(s);
        w.Bytes(settings.data(), settings.size());
        // Golfers read in a round and not yet taken up by a game keep it: a backup written as a
        // resumed or restored round loads holds that round, not a fresh one.
        engine::WriteSavedGolfers(w, s.m_SelectedPlayers, engine::RoundShots(), s.m_GolfersRestored);
        return engine::WriteRecordFile(path, GameSettingsMagic, SavedGameVersion, w.Data());
    }
    static bool Load(CGameSettings& s, const std::filesystem::path& path) {
        std::vector<std::uint8_t> payload;
        for (std::uint32_t version : {SavedGameVersion, GolfersVersion, GameSettingsVersion})
            if (engine::ReadRecordFile(path, GameSettingsMagic, version, payload))
                return Read(s, payload, version);
        return false;
    }
    static bool Readable(const std::filesystem::path& path) {
        std::vector<std::uint8_t> payload;
        for (std::uint32_t version : {SavedGameVersion, GolfersVersion, GameSettingsVersion})
            if (engine::ReadRecordFile(path, GameSettingsMagic, version, payload))
                return true;
        return false;
    }
};

CGameSettings::CGameSettings() { ResetToDefaults(); }

CGameSettings::~CGameSettings() {
    FlushSelectedPlayers();
    FlushAvailablePlayers();
}

void CGameSettings::ResetToDefaults() {
    static_cast<CBaseGameSettings&>(*this) = CBaseGameSettings();
    m_GameType = PlayGolf_Local;
    m_TypeOfPlay = TypeOfPlay_1;
    m_RoughLength = RoughLength_Medium;
    m_FirstHole = 1;
    m_LastHole = 18;
    m_NumHolesType = NumHoles_18;
    m_Tee = Tee_1;
    m_Difficulty = static_cast<DWORD>(Difficulty_NotForced);
    m_WatchGroup = -1;
    m_ReplayPlayerID = -1;
    m_SingleSkillType = SkillType_None;
    GameOptionFlags.Set(0);
    SideGameFlags.Set(0);
    m_SaveFile.clear();
    // The lists own their golfer handles.
    FlushSelectedPlayers();
    FlushAvailablePlayers();
    std::fill(std::begin(m_SkinValues), std::end(m_SkinValues), 0);
    m_TournamentRound = 0;
    m_Login.clear();
    m_Password.clear();
    m_LoadedReplay = m_ReplayRunning = m_GameJustLoaded = m_LoadedGame = false;
    m_GolfersRestored = false;
    m_ReplayStarted = m_EndHoleDelay = m_EndHoleStopped = m_InSaveShot = false;
    m_ReplayCamera = 0;
    m_CareerLessonType = Lesson_None;
    m_SuddenDeathWasSimulated = false;
    m_CareerChallengePurse = 0;
    m_ResumeState.clear();
    m_QVNTPinDifficulty = m_QVNTClockTimePerStroke = m_QVNTClockMaxViolations = 0;
    m_QVNTSwingMinMouseX = m_QVNTSwingNumEdgesAllowed = m_QVNTSwingEdgePercent = 0;
    m_DoingBenchmark = false;
    m_BenchmarkName[0] = '\0';
}

void CGameSettings::GameType(PLAYGOLFTYPE type) { m_GameType = static_cast<BYTE>(type); }
void CGameSettings::SuddenDeath(bool on) { GameOptionFlags.SetFlag(0x8, on); }

// Golfer lists: the player family fills them; until then they stay empty.
namespace {
void DeleteHandles(PlayerReferenceArray& list) {
    for (PlayerReference* ref : list)
        delete ref;
    list.clear();
}
} // namespace

void CGameSettings::LoadAvailablePlayers() {
    FlushAvailablePlayers();
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        if (PlayerKernel* players = kernel->PlayerManager())
            players->LoadAll(m_AvailablePlayers);
}
void CGameSettings::FlushSelectedPlayers() { DeleteHandles(m_SelectedPlayers); }
void CGameSettings::FlushAvailablePlayers() { DeleteHandles(m_AvailablePlayers); }
// Each computer group among the selected golfers gives way to its golfers, loaded from the
// group's folder when the group holds none yet.
void CGameSettings::ExpandGroupReferences() {
    for (PlayerReference* entry : m_SelectedPlayers) {
        auto* group = entry ? dynamic_cast<AIGroup*>(entry->GetPlayer()) : nullptr;
        if (group && !group->IsRemote() && group->GetGroupList().empty())
            group->LoadPlayers();
    }
    PlayerReference::OpenGroupReferences(&m_SelectedPlayers);
}
bool CGameSettings::SetOnlinePlayer(const char*) { return false; }
// Every golfer of the computer group "Players\<list>" joins the selection, in the group's order;
// a name that is no plain folder name, or a group without golfers, adds nobody.
void CGameSettings::AddCareerOpponentList(const char* list) {
    if (!list || !engine::IsPlainFileName(list))
        return;
    auto* handle = new PlayerReference(static_cast<BYTE>(PlayerType_AIGroup));
    auto* group = dynamic_cast<AIGroup*>(handle->GetPlayer());
    if (group)
        group->SetName(list);
    if (!group || !group->LoadPlayers()) {
        delete handle;
        return;
    }
    PlayerReferenceArray opened{handle};
    PlayerReference::OpenGroupReferences(&opened);
    m_SelectedPlayers.insert(m_SelectedPlayers.end(), opened.begin(), opened.end());
}

// Kinds of game.
bool CGameSettings::IsRemoteGame() const {
    const int kind = GameType();
    return kind == PlayGolf_Internet || kind == PlayGolf_LAN || kind == PlayGolf_LANClient || kind == PlayGolf_DirectIP;
}
bool CGameSettings::IsInternetGame() const { return GameType() == PlayGolf_Internet; }
bool CGameSettings::IsPracticeGame() const { return GameType() == PlayGolf_Practice; }
bool CGameSettings::IsShotLessonsGame() const {
    return GameType() == PlayGolf_ShotLesson || TypeOfPlay() == TypeOfPlay_ShotLesson;
}
// Practice rounds, lessons and the colour map play no rules that count.
bool CGameSettings::IsPracticeTypeGame() const {
    return IsPracticeGame() || IsShotLessonsGame() || GameType() == PlayGolf_ColorMap;
}
bool CGameSettings::IsCareerGameType() const {
    return UserMode() == UserMode_Career || UserMode() == UserMode_TeamTour;
}
bool CGameSettings::IsSeasonGame() const { return UserMode() == UserMode_Career && Tournament(); }
// Hole-by-hole formats: match play and skins.
bool CGameSettings::MatchBasedRound() const {
    const int play = TypeOfPlay();
    return play == TypeOfPlay_2 || play == TypeOfPlay_5 || play == TypeOfPlay_Skins;
}
bool CGameSettings::SideBets() const { return AllowSideBets() && SideGameFlags.GetMask(0x1FFF) != 0; }
// Formats scored by points put the highest score first.
bool CGameSettings::ScoreLowToHigh() const {
    const int play = TypeOfPlay();
    return play != TypeOfPlay_3 && play != TypeOfPlay_6;
}
bool CGameSettings::SharedStatRound() const { return false; }
int CGameSettings::Holes72() const { return FourRounds() ? m_TournamentRound : 0; }
bool CGameSettings::IsAutoReplayAllowed() const { return !IsRemoteGame(); }
bool CGameSettings::WarnCalculatingHandicap() const { return UseHandicap(); }
bool CGameSettings::GenerateColorMap() const { return GameType() == PlayGolf_ColorMap; }

// Types of play.
int CGameSettings::TypeOfPlayTeamSize() const {
    const int play = TypeOfPlay();
    return play == TypeOfPlay_10 || play == TypeOfPlay_11 || play == TypeOfPlay_12 || play == TypeOfPlay_17 ? 2 : 1;
}
int CGameSettings::TypeOfPlayMaxGroupSize() const { return 4; }
int CGameSettings::TypeOfPlayMinGroupSize() const { return 1; }

void CGameSettings::NumHolesType(NUMBEROFHOLES type) {
    int first = 1, last = 18;
    switch (type) {
    case NumHoles_Front9: last = 9; break;
    case NumHoles_Back9: first = 10; break;
    default: break;
    }
    m_NumHolesType = static_cast<BYTE>(type);
    m_FirstHole = static_cast<BYTE>(first);
    m_LastHole = static_cast<BYTE>(last);
    FourRounds(type == NumHoles_72);
}

void CGameSettings::SetSkinsDistribution(SKINSDISTRIBTYPE type) { m_SkinsDistribution = static_cast<BYTE>(type); }

void CGameSettings::SkinValue(int hole, int amount) {
    if (hole >= 1 && hole <= 18)
        m_SkinValues[hole - 1] = amount;
}

int CGameSettings::SkinValue(int hole) const { return hole >= 1 && hole <= 18 ? m_SkinValues[hole - 1] : 0; }

// The stake of the side games that are on.
int CGameSettings::BetAmountRequired() const {
    if (!AllowSideBets())
        return 0;
    long long total = 0;
    for (int bet = 0; bet < BetType_NumTypes; ++bet)
        if (SideGameFlags.GetFlag(SideGameFlagOf(static_cast<BET_TYPES>(bet))))
            total += ActualBetAmount(static_cast<BET_TYPES>(bet));
    return static_cast<int>(std::min<long long>(total, 0x7FFFFFFF));
}

// A playoff starts on the 18th and goes round the course from there, one hole at a time.
void CGameSettings::SetSuddenDeathStartingHole() {
    m_SuddenDeathHole = 18;
    m_FirstHole = m_LastHole = m_SuddenDeathHole;
    InSuddenDeath(true);
}

void CGameSettings::SetSuddenDeathNextHole() {
    m_SuddenDeathHole = static_cast<BYTE>(m_SuddenDeathHole >= 1 && m_SuddenDeathHole < 18 ? m_SuddenDeathHole + 1 : 1);
    m_FirstHole = m_LastHole = m_SuddenDeathHole;
    InSuddenDeath(true);
}

void CGameSettings::GetScoreText(std::string& text, int score, bool) const {
    const int play = TypeOfPlay();
    if (play == TypeOfPlay_Skins)
        PrintSkinsScore(text, score);
    else if (MatchBasedRound())
        PrintMatchScore(text, score);
    else if (!ScoreLowToHigh())
        PrintStablefordScore(text, score);
    else
        PrintStrokeScore(text, score);
}

int CGameSettings::FirstHoleNumber() const { return m_FirstHole; }
// Holes of a later round of a 72-hole event (19 to 72) are that round's holes 1 to 18: the round
// itself is the tournament round.
static int HoleOfRound(int hole) { return hole > 18 && hole <= 72 ? (hole - 1) % 18 + 1 : std::clamp(hole, 1, 18); }
void CGameSettings::FirstHoleNumber(int hole) { m_FirstHole = static_cast<BYTE>(HoleOfRound(hole)); }
int CGameSettings::LastHoleNumber() const { return m_LastHole; }
void CGameSettings::LastHoleNumber(int hole) { m_LastHole = static_cast<BYTE>(HoleOfRound(hole)); }

DWORD CGameSettings::GetHoleString() const {
    // Four rounds are no range of one round's holes.
    if (FourRounds())
        return HolesText_Other;
    if (m_FirstHole == 1 && m_LastHole == 18)
        return HolesText_18;
    if (m_FirstHole == 1 && m_LastHole == 9)
        return HolesText_Front9;
    if (m_FirstHole == 10 && m_LastHole == 18)
        return HolesText_Back9;
    if (m_FirstHole == m_LastHole)
        return HolesText_OneHole;
    if (m_LastHole == m_FirstHole + 2)
        return HolesText_ThreeHoles;
    return HolesText_Other;
}

// The catalogue entry of the settings' course in the kernel's course manager.
CourseInfoC* CGameSettings::GetCourseInfo() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* manager = kernel ? kernel->CourseManager() : nullptr;
    return manager ? manager->GetCourseInfo(CourseGuid()) : nullptr;
}

void CGameSettings::SetPinPlacementDifficulty(PinType type) { m_PinDifficulty = static_cast<BYTE>(type); }
PinType CGameSettings::GetPinPlacementDifficulty() const { return static_cast<PinType>(m_PinDifficulty); }
PinType CGameSettings::GetDifficultyFromType(EventPins pins) const {
    return static_cast<int>(pins) >= 8 ? Pin_Hard : Pin_Easy;
}
void CGameSettings::RandomizePinPlacements() { m_RandomSeed = m_RandomSeed * 1664525u + 1013904223u; }
void CGameSettings::SetAllPins(unsigned char) {}
void CGameSettings::UseNoCustomConditions() { m_CustomConditions = 0; }
void CGameSettings::UseAllCustomConditions() { m_CustomConditions = 0xFFFFFFFFu; }
void CGameSettings::UseCustomCondition(COURSE_CONDITIONS condition, bool on) {
    const int bit = static_cast<int>(condition);
    if (bit < 0 || bit >= CourseCondition_Count)
        return;
    if (on)
        m_CustomConditions |= 1u << bit;
    else
        m_CustomConditions &= ~(1u << bit);
}
bool CGameSettings::IsCustomConditionUsed(COURSE_CONDITIONS condition) const {
    const int bit = static_cast<int>(condition);
    return bit >= 0 && bit < CourseCondition_Count && (m_CustomConditions & (1u << bit)) != 0;
}

// Fresh conditions for a quick game, from the settings' own seeded generator.
void CGameSettings::RandomizeTheDefaults() {
    std::mt19937 random(m_RandomSeed);
    m_WindSpeed = static_cast<BYTE>(random() % 4);
    m_GreenCond = static_cast<BYTE>(random() % 3);
    m_RoughLength = static_cast<BYTE>(1 + random() % 3);
    m_TimeOfDay = static_cast<BYTE>(random() % 3);
    m_WeatherSelection = static_cast<BYTE>(random() % 3);
    m_RandomSeed = random();
}

bool CGameSettings::SaveDefaultSettings() { return GameSettingsFile::Save(*this, DefaultsFile()); }

bool CGameSettings::LoadDefaultSettings() {
    if (GameSettingsFile::Load(*this, DefaultsFile()))
        return true;
    ResetToDefaults();
    return false;
}

// The saved options of the next set-up (the built-in ones when there are none or the file is
// damaged); the golfer lists stay as they are.
bool CGameSettings::LoadDefaultGameSettings() {
    PlayerReferenceArray selected, available;
    selected.swap(m_SelectedPlayers);
    available.swap(m_AvailablePlayers);
    const bool loaded = LoadDefaultSettings();
    // A game set up from the defaults is a new game, not a saved one going on.
    NewGame(true);
    m_SelectedPlayers.swap(selected);
    m_AvailablePlayers.swap(available);
    return loaded;
}

const char* CGameSettings::SaveFile(const char* name) {
    if (name)
        m_SaveFile = name;
    return m_SaveFile.c_str();
}

bool CGameSettings::SaveToFile(const char* path, bool overwrite) {
    const char* name = path ? path : m_SaveFile.c_str();
    if (!*name)
        return false;
    const std::filesystem::path file = engine::NativePath(name);
    std::error_code ec;
    if (!overwrite && std::filesystem::exists(file, ec))
        return false;
    return GameSettingsFile::Save(*this, file, true);
}

// A saved game that cannot be read leaves the settings as they were.
bool CGameSettings::LoadFromFile(const char* path, bool) {
    const char* name = path ? path : m_SaveFile.c_str();
    if (!*name)
        return false;
    const std::filesystem::path file = engine::NativePath(name);
    if (!GameSettingsFile::Load(*this, file))
        return false;
    SetLoadedGame(true);
    SetGameJustLoaded(true);
    // A replay file is shown as a replay of its shot, never played on from where it ended.
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    SetIsLoadedReplay(extension == ".rpl");
    return true;
}

bool CGameSettings::LoadBenchmarkFromFile(const char* path) {
    if (!path || !*path || !GameSettingsFile::Load(*this, engine::NativePath(path)))
        return false;
    m_DoingBenchmark = true;
    const std::string name = engine::NativePath(path).stem().string();
    std::strncpy(m_BenchmarkName, name.c_str(), sizeof(m_BenchmarkName) - 1);
    m_BenchmarkName[sizeof(m_BenchmarkName) - 1] = '\0';
    return true;
}

bool CGameSettings::SaveBackUp() {
    // A replay being watched is no round in play: a crash during it leaves nothing to go on with
    // (the file does not keep that it was a replay, so it would come back as a round).
    if (IsLoadedReplay()) {
        RemoveBackup();
        return false;
    }
    return GameSettingsFile::Save(*this, BackupFile(), true);
}

bool CGameSettings::BackUpExists() { return GameSettingsFile::Readable(BackupFile()); }

bool CGameSettings::LoadBackUp() { return GameSettingsFile::Load(*this, BackupFile()); }

void CGameSettings::RemoveBackup() {
    std::error_code ec;
    std::filesystem::remove(BackupFile(), ec);
}

bool CGameSettings::GenerateGameGUID() {
    static std::uint64_t counter = 0;
    std::mt19937_64 random(platform::ClockMicros() ^ (++counter * 0x9E3779B97F4A7C15ull));
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; i += 8) {
        const std::uint64_t v = random();
        std::memcpy(bytes + i, &v, 8);
    }
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40); // a random (version 4) GUID
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::memcpy(&m_GameGUID, bytes, sizeof(bytes));
    return true;
}

void CGameSettings::CopyBase(const CBaseGameSettings& base) {
    static_cast<CBaseGameSettings&>(*this) = base;
    m_TourName[sizeof(m_TourName) - 1] = '\0';
}

bool CGameSettings::CopyBase(const void* payload, std::size_t size, int sender, int host) {
    if (!payload || size != sizeof(CBaseGameSettings))
        return false;
    if (sender >= 0 && host >= 0 && sender != host)
        return false;
    CBaseGameSettings base;
    std::memcpy(static_cast<void*>(&base), payload, sizeof(base));
    CopyBase(base);
    return true;
}
