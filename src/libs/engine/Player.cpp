/*
 * Keeps a golfer's state through a tournament: strokes, concessions, positions, swings, statistics
 * and the profile file. Strokes are stored by a hole number that runs on over four rounds, while
 * concessions are one bit for each of holes 1 to 18, and the running hole ties the two to the play
 * in progress. SetCurrentInformation and GetCurrentInformation carry this state in and out as a
 * record, with the incoming one checked field by field. File paths are built only from names that
 * pass IsPlainFileName.
 */
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>

#include "interfaces/Body.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/Caddy.h"
#include "interfaces/Hole.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "interfaces/UtilFunctions.h"
#include "interfaces/DebugStrings.h"
#include "libs/engine/PlayerAccess.h"
#include "libs/engine/PlayerFile.h"
#include "platform/Files.h"

namespace {
// Keeps an owned copy of a swing record in slot; null clears it.
void StoreSwing(SWINGINFO_MSG*& slot, const SWINGINFO_MSG* swing) {
    if (!swing) {
        delete slot;
        slot = nullptr;
    } else if (slot) {
        // A caller may hand back the very record the slot holds, which then needs no copy.
        // Otherwise the copy goes into the existing allocation, so pointers to the record stay
        // valid until it is cleared.
        if (slot != swing)
            *slot = *swing;
    } else {
        slot = new SWINGINFO_MSG(*swing);
    }
}

constexpr int NumStrokeEntries = 73; // entry h for hole h, 1 to 72
constexpr int LastHole = 19;         // the running hole after the last hole
constexpr int MaxRecordStrokes = 255; // strokes of one hole a golfer's record may carry
constexpr float AverageAttribute = 0.5f;
constexpr float AverageDrive = 250.0f * 36.0f;

bool ValidHole(int hole) {
    return hole >= 1 && hole < NumStrokeEntries;
}
} // namespace

namespace engine {

// Accepts 1 to 32 bytes that form one path component, so a golfer's name cannot lead out of the
// folder it is joined to. The names "." and ".." are refused because they mean folders.
bool IsPlainFileName(const char* name) {
    if (!name || !*name)
        return false;
    std::size_t length = std::strlen(name);
    if (length > 32 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    for (const char* p = name; *p; ++p) {
        // As a signed char, a byte from 0x80 up would be negative and fail the test for control
        // characters, which would refuse accented names.
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c))
            return false;
    }
    return true;
}

std::string PlayersFolder() {
    char user[MAX_PATH] = {};
    GetUserDataPath(user);
    return std::string(user) + "\\Career\\Players";
}

// An unusable name gives an empty string, which callers must treat as having no file.
std::string UserPlayerFile(const char* name) {
    if (!IsPlainFileName(name))
        return {};
    return PlayersFolder() + "\\" + name + ".plr";
}

bool IsInUserData(const std::string& path) {
    std::string native;
    if (!platform::ToNativePath(path.c_str(), native))
        return false;
    // Normalising resolves ".." by the text alone, without touching the disk, so a path that
    // climbs out of the folder is compared by where it ends up.
    std::filesystem::path user = std::filesystem::path(platform::UserDataFolder()).lexically_normal();
    std::filesystem::path target = std::filesystem::path(native).lexically_normal();
    // The comparison goes by whole components. For a user folder /data, the path /data/a.plr is
    // inside, while /data2/a.plr is not, and neither is /data itself, since something must follow
    // the folder.
    auto mismatch = std::mismatch(user.begin(), user.end(), target.begin(), target.end());
    return mismatch.first == user.end() && mismatch.second != target.end();
}

} // namespace engine

CPlayer::CPlayer() : PlayerTraitsInterp(nullptr) {
    // The golfer is its own traits record. The base is built with null and pointed at that part
    // here, so m_Traits must never be deleted on its own.
    m_Traits = static_cast<PlayerTraits*>(this);
    // The golfer's lifetime statistics, booked at the end of its rounds and saved with it.
    m_Stats = new PlayerStats(this);
}

CPlayer::~CPlayer() {
    // The team lets go of the golfer first, while all its members are still whole.
    if (m_Team)
        m_Team->RemovePlayer(this);
    // m_Body can also point at a body the golfer does not own. Only the pointer to its own is
    // cleared, as that body is deleted below.
    if (m_Body == m_OwnBody)
        m_Body = nullptr;
    // The look registered for the body goes before the body does, so no entry is left for a
    // deleted object.
    RegisterLookBody(m_OwnBody, nullptr);
    DropGolferLookData(this);
    delete m_OwnBody;
    delete m_Caddie;
    delete m_Swing;
    delete m_LastSwing;
    // The statistics views are the golfer's own.
    delete m_Stats;
    delete m_RoundStats;
    for (PlayerStats* hole : m_HoleStats)
        delete hole;
    // The golfer this one replaced goes with it unless a handle still holds it.
    if (m_Replaced && --m_Replaced->m_References <= 0)
        delete m_Replaced;
}

void CPlayer::ResetMMState() {
    m_FoundMM = false;
    m_MMPower = 0.0f;
    m_MMAngle = 0.0f;
    m_FoundRG = false;
    m_RGPower = 0.0f;
    m_RGAngle = 0.0f;
    m_MMTriggered = false;
    m_Primed = false;
    m_MMWentInCup = false;
}

bool CPlayer::IsMale() {
    return m_BodyTable.IsMale();
}

bool CPlayer::AllowDribbleShot() {
    return false;
}

bool CPlayer::AllowMouseFiltering() {
    return false;
}

void CPlayer::SetLastClub(char club) {
    m_LastClub = static_cast<BYTE>(club);
}

int CPlayer::GetHandicap() const {
    return static_cast<int>(m_LocalHandicap);
}

// Puts the golfer back to the first hole with no strokes, concessions or turn flags. A caddie that
// already exists is kept, so calling this again does not leak one.
void CPlayer::Initialize() {
    ClearStats();
    ResetMMState();
    m_BaseFlags.Set(0);
    m_RunningHole = 1;
    m_GaveUpThisHole = false;
    m_UsedMulliganThisHole = false;
    if (!m_Caddie)
        m_Caddie = CreateCaddie();
}

bool CPlayer::EndTurn() {
    SetFinishedTurn(true);
    return true;
}

void CPlayer::ClearStats() {
    ResetStrokes();
    m_TotalScore = 0;
    m_PuttsThisHole = 0;
    m_ConcededValues = 0;
    m_HolesWonWithConcession = 0;
}

float CPlayer::GetAbilityFactor() {
    return 1.0f;
}

float CPlayer::GetAverageDistance() {
    return AverageDrive;
}

float CPlayer::GetMagnetEffect() {
    return 0.0f;
}

bool CPlayer::AllowPowerShot() {
    return true;
}

bool CPlayer::AllowHighSpin() {
    return true;
}

bool CPlayer::AllowShotTarget() {
    return true;
}

bool CPlayer::DoDisplayGrid() {
    return true;
}

// The returned pointer belongs to the caller's string and lasts only while path is alive and
// unchanged. It points to an empty string when the name cannot serve as a file name.
const char* CPlayer::MakeFileName(std::string& path) {
    if (IsAIGroup() || IsRemoteAIGroup()) {
        // A group's file lies beside the folder of its golfers in the install.
        path = engine::IsPlainFileName(m_Name) ? std::string("Players\\") + m_Name + ".grp" : std::string();
    } else {
        path = engine::UserPlayerFile(m_Name);
    }
    return path.c_str();
}

bool CPlayer::LoadProfileFromDisk(bool) {
    std::string path;
    MakeFileName(path);
    std::string bytes;
    // The order matters: no read is tried without a path, the read is limited to
    // MaxPlayerFileSize, and the bytes are parsed only once they have been read.
    if (path.empty() || !platform::ReadWholeFile(path, bytes, MaxPlayerFileSize) ||
        ReloadPlayerFile(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), *this) != PlayerFileResult::Ok) {
        TypedDebugStrings::GetInstance()->Log(30, "CPlayer::LoadProfileFromDisk(%s): kept in memory\n", m_Name);
        return false;
    }
    return true;
}

bool CPlayer::AfterStrokeStats() {
    return true;
}

bool CPlayer::InHoleStats() {
    return true;
}

// Sets and reads in one: a number from 1 to 19 becomes the running hole, and anything else, such
// as 0, only returns the present one.
int CPlayer::RunningHoleNumber(int hole) {
    if (hole >= 1 && hole <= LastHole)
        m_RunningHole = hole;
    return m_RunningHole;
}

int CPlayer::CurrentHoleNumber() {
    return m_RunningHole;
}

CHole* CPlayer::GetCurrentHole() {
    return m_CurrentHole;
}

ClubCaddie* CPlayer::CreateCaddie() {
    return new ClubCaddie(this);
}

float CPlayer::GetPowerAttrPcnt() {
    return AverageAttribute;
}

float CPlayer::GetAccuracyAttrPcnt() {
    return AverageAttribute;
}

float CPlayer::GetRecoveryAttrPcnt() {
    return AverageAttribute;
}

float CPlayer::GetDistControlAttrPcnt() {
    return AverageAttribute;
}

float CPlayer::GetPuttingAttrPcnt() {
    return AverageAttribute;
}

void CPlayer::ConcedesHole() {
    int hole = CurrentHoleNumber();
    // Hole 1 sets bit 0 and hole 18 sets bit 17. The running hole can be 19 after the last one,
    // and that concedes nothing.
    if (hole >= 1 && hole <= 18)
        m_ConcededValues |= 1 << (hole - 1);
}

bool CPlayer::WasHoleConceded(int hole) {
    return hole >= 1 && hole <= 18 && (m_ConcededValues & (1 << (hole - 1))) != 0;
}

bool CPlayer::WasCurrentHoleConceded() {
    return WasHoleConceded(CurrentHoleNumber());
}

bool CPlayer::ConcededHoleInRound() {
    // The mask is the low 18 bits, one for each hole that ConcedesHole can set.
    return (m_ConcededValues & 0x3FFFF) != 0;
}

const char* CPlayer::GetAlias() const {
    return m_Alias[0] ? m_Alias : m_Name;
}

int CPlayer::TotalScore() const {
    return m_TotalScore;
}

int CPlayer::GetStrokesThisHole() const {
    return m_StrokesThisHole;
}

int CPlayer::GetLastClub() const {
    return static_cast<int>(m_LastClub);
}

int CPlayer::Pairing() const {
    return static_cast<int>(m_Pairing);
}

void CPlayer::Pairing(int pairing) {
    m_Pairing = static_cast<DWORD>(pairing);
}

int CPlayer::GetLocalHandicap() const {
    return static_cast<int>(m_LocalHandicap);
}

void CPlayer::SetLocalHandicap(int handicap) {
    m_LocalHandicap = static_cast<DWORD>(handicap);
}

void CPlayer::SetMulligansLeft(int mulligans) {
    m_MulligansLeft = static_cast<BYTE>(mulligans);
}

float CPlayer::AimAngle() const {
    return m_AimAngle;
}

// This and the three getters below point into the golfer itself, so what they show changes with
// later updates and ends with the golfer.
const Position* CPlayer::GetPosition() const {
    return &m_Position;
}

const Position* CPlayer::GetBallPosition() const {
    return &m_BallPosition;
}

const Position* CPlayer::GetBodyPosition() const {
    return &m_BodyPosition;
}

const Position* CPlayer::GetWaitPosition() const {
    return &m_WaitPosition;
}

void CPlayer::SetSwing(const SWINGINFO_MSG* swing) {
    StoreSwing(m_Swing, swing);
}

void CPlayer::SetLastSwing(const SWINGINFO_MSG* swing) {
    StoreSwing(m_LastSwing, swing);
}

bool CPlayer::IsShippedPlayer() const {
    return (m_TraitFlags & PlayerTrait_Shipped) != 0;
}

bool CPlayer::IsLefty() const {
    return (m_TraitFlags & PlayerTrait_Lefty) != 0;
}

// Counts the first round only; the entries of later rounds begin at 19.
int CPlayer::OutScore() const {
    int sum = 0;
    for (int hole = 1; hole <= 9; ++hole)
        sum += m_StrokesEntries[hole];
    return sum;
}

int CPlayer::InScore() const {
    int sum = 0;
    for (int hole = 10; hole <= 18; ++hole)
        sum += m_StrokesEntries[hole];
    return sum;
}

int CPlayer::GetTeamNumber() const {
    return m_Team ? static_cast<int>(m_Team->GetTeamNumber()) : 0;
}

bool CPlayer::IsConcededHoleOut(DWORD hole) const {
    return hole >= 1 && hole <= 18 && (m_ConcededValues & (1 << (hole - 1))) != 0;
}

int CPlayer::GetAdjustedRoundTotal(int round) const {
    if (round < 1 || round > 4)
        return 0;
    int sum = 0;
    // Round 1 covers entries 1 to 18, round 2 covers 19 to 36, and round 4 ends at 72, the last
    // entry there is.
    for (int hole = 18 * round - 17; hole <= 18 * round; ++hole)
        sum += m_StrokesEntries[hole];
    return sum;
}

DWORD CPlayer::GetAdjustedStrokes(int hole, bool current) const {
    if (!ValidHole(hole))
        return 0;
    DWORD strokes = m_StrokesEntries[hole];
    // A booked entry always wins. With hole 5 running, 3 strokes played and no entry yet, the
    // answer is 3 when current is set and 0 when it is not.
    if (strokes == 0 && current && hole == m_RunningHole && m_StrokesThisHole > 0)
        strokes = static_cast<DWORD>(m_StrokesThisHole);
    return strokes;
}

void CPlayer::SetStrokesEntry(int hole, int strokes) {
    // Entries are WORDs, so the count is narrowed here. A hole outside 1 to 72 is ignored, which
    // keeps the write inside the array.
    if (ValidHole(hole))
        m_StrokesEntries[hole] = static_cast<WORD>(strokes);
}

void CPlayer::ResetStrokes() {
    std::memset(m_StrokesEntries, 0, sizeof(m_StrokesEntries));
    m_StrokesThisHole = 0;
}

void CPlayer::UpdatePosition(const Position* position) {
    if (position)
        m_Position = *position;
}

void CPlayer::UpdateBallPosition(const Position* position) {
    if (position)
        m_BallPosition = *position;
}

void CPlayer::UpdateWaitPosition(const Position* position) {
    if (position)
        m_WaitPosition = *position;
}

// The mask names the fields to take, and those not named keep their values.
void CPlayer::SetCurrentInformation(const PlayerInformation* information, WORD mask) {
    if (!information)
        return;
    // Another machine speaks only for the golfers it plays: a local golfer's turn flags are
    // driven here and never taken from a record.
    if ((mask & PlayerInfo_BaseFlags) && IsRemote())
        m_BaseFlags.Set(information->BaseFlags);
    // A hole or a stroke count no round has is not taken (the record may come from a peer).
    if ((mask & PlayerInfo_Strokes) && information->HoleNumber >= 1 && information->HoleNumber <= LastHole &&
        information->Strokes >= 0 && information->Strokes <= MaxRecordStrokes) {
        // Strokes and hole are taken together or not at all, so a count never lands on the wrong
        // hole.
        m_StrokesThisHole = information->Strokes;
        RunningHoleNumber(information->HoleNumber);
    }
    if (mask & PlayerInfo_EngineWords) {
        m_BaseWord07 = information->Engine08;
        m_BaseWord10 = information->Engine10;
        m_Word19 = information->Engine12;
        m_Word20 = information->Engine16;
    }
    if (mask & PlayerInfo_Position)
        m_Position = information->PlayerPosition;
    if (mask & PlayerInfo_BodyPosition)
        m_BodyPosition = information->BodyPosition;
    if (mask & PlayerInfo_WaitPosition)
        m_WaitPosition = information->WaitPosition;
    // The record's FourthPosition carries the ball's position, here and in GetCurrentInformation;
    // the two must stay in step.
    if (mask & PlayerInfo_BallPosition)
        m_BallPosition = information->FourthPosition;
}

// Fills in every field that SetCurrentInformation can read, without a mask; the choice of fields
// is left to the receiving side.
void CPlayer::GetCurrentInformation(PlayerInformation* information) const {
    if (!information)
        return;
    information->BaseFlags = m_BaseFlags.GetMask(0xFFFFFFFFu);
    information->Engine08 = m_BaseWord07;
    information->HoleNumber = static_cast<SHORT>(m_RunningHole);
    information->Strokes = m_StrokesThisHole;
    information->Engine10 = m_BaseWord10;
    information->Engine12 = m_Word19;
    information->Engine16 = m_Word20;
    information->PlayerPosition = m_Position;
    information->BodyPosition = m_BodyPosition;
    information->WaitPosition = m_WaitPosition;
    information->FourthPosition = m_BallPosition;
}
