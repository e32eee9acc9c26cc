// The contests a game may be besides stroke play: the shootout, the skills competition and a
// match decided before its last hole.
#include <algorithm>
#include <climits>
#include <cmath>

#include "interfaces/CareerCommand.h"
#include "interfaces/Course.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/GameSettings.h"
#include "interfaces/Team.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/GolfGameShared.h"
#include "libs/engine/PlayerAccess.h"

using namespace engine;

namespace {

// IsChipOffRequired compares this cap with m_ChipOffs, which SetupChipOff raises by one each time.
// At the cap the answer is false even while golfers are level, so the tie is left to
// EliminateShootoutGolfer, which takes the last entry of the tied list.
constexpr int MaxChipOffs = 3;                       // then the last tied golfer is out
constexpr float ChipSpotInches = 20.0f * 36.0f;      // the chipping spot: 20 yards short of the pin
constexpr SKILLTYPE SkillOrder[] = {static_cast<SKILLTYPE>(0), static_cast<SKILLTYPE>(1), static_cast<SKILLTYPE>(2)};
constexpr int NumSkillsInOrder = 3;

// Flag 4 is the mark EliminateShootoutGolfer sets. A golfer who has left the game is not in
// either, whether or not he was ever eliminated.
bool IsStillIn(const CGameGolfer& golfer) {
    return !golfer.Player->GoneFromGame() && !golfer.Player->GetBaseFlags().GetFlag(4);
}

// Larger is better for the longest drive; smaller for the others.
bool HigherWins(SKILLTYPE skill) {
    // SkillMeasure reduces the skill by the same remainder, so the two must change together: a
    // skill of 3 is measured as a drive there and must be compared as a drive here.
    return static_cast<int>(skill) % NumSkillsInOrder == 0;
}

} // namespace

bool CGolfGame::IsHolePlayOver() const {
    for (const CGameGolfer& golfer : m_Golfers) {
        if (golfer.Player->GoneFromGame())
            continue;
        // PickedUp is tested besides the state because EndChipShot sets Hole_Done without setting
        // PickedUp; the hole stays open until the ball has been picked up as well.
        if (golfer.State == CGameGolfer::Hole_Playing || golfer.FlightPending || !golfer.PickedUp)
            return false;
    }
    return true;
}

float CGolfGame::GroundDistanceToPin(const APosition& position) const {
    return GroundDistance(position, m_Pin);
}

// ---------------------------------------------------------------------------------------
// Shootout

bool CGolfGame::IsShootout() const {
    CGameSettings* settings = Settings();
    return settings && settings->TypeOfPlay() == TypeOfPlay_Shootout;
}

int CGolfGame::NumStillIn() const {
    return static_cast<int>(std::count_if(m_Golfers.begin(), m_Golfers.end(), IsStillIn));
}

std::vector<int> CGolfGame::ShootoutTied() const {
    std::vector<int> tied;
    // Once SetupChipOff has set this flag the strokes no longer matter: only golfers marked for
    // the chip-off are compared, by distance. Both branches list indexes in rising order, which
    // callers taking the last entry depend on.
    if (m_ChipOffPlayed) {
        // The chip-off: the farthest from the pin, tied when equal.
        float farthest = -1.0f;
        for (int i = 0; i < GetNumPlayers(); ++i) {
            const CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(i)];
            if (!golfer.ChipOff || !IsStillIn(golfer))
                continue;
            // Half an inch or less counts as level, measured from the distance that opened the
            // list. With chips of 100.0, 100.4 and 100.8 inches the second joins the first, but
            // the third exceeds 100.5 and restarts the list alone.
            if (golfer.ChipDistance > farthest + 0.5f) {
                farthest = golfer.ChipDistance;
                tied.assign(1, i);
            } else if (std::fabs(golfer.ChipDistance - farthest) <= 0.5f) {
                tied.push_back(i);
            }
        }
        return tied;
    }
    // Starting at the lowest int lets the first golfer still in open the list whatever his count.
    // Strokes of 5, 7, 7 give index 0, then 1 alone, then 1 and 2. The list is empty only when
    // nobody is still in.
    int most = INT_MIN;
    for (int i = 0; i < GetNumPlayers(); ++i) {
        const CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(i)];
        if (!IsStillIn(golfer))
            continue;
        const int strokes = golfer.Player->GetStrokesThisHole();
        if (strokes > most) {
            most = strokes;
            tied.assign(1, i);
        } else if (strokes == most) {
            tied.push_back(i);
        }
    }
    return tied;
}

bool CGolfGame::IsChipOffRequired() {
    if (!IsShootout() || !m_HoleStarted || m_HoleFinished || NumStillIn() < 2)
        return false;
    // Only once every golfer has finished the hole (or his chip) and picked up his ball.
    if (!IsHolePlayOver())
        return false;
    return ShootoutTied().size() > 1 && m_ChipOffs < MaxChipOffs;
}

bool CGolfGame::SetupChipOff() {
    if (!IsShootout())
        return false;
    // The tie is read before anything is reset, because after an earlier chip-off it is worked out
    // from the ChipOff marks and ChipDistance values overwritten below.
    const std::vector<int> tied = ShootoutTied();
    const CCourseHole* layout = GetLayout(m_Hole);
    if (tied.size() < 2 || !layout)
        return false;
    // One spot off the green on the line from the tee to the pin.
    const APosition tee = layout->GetTee(0).Position;
    float dx = tee.x - m_Pin.x, dz = tee.z - m_Pin.z;
    // The floor of one inch avoids a division by zero should tee and pin coincide. With the tee
    // 3600 inches from the pin along x, dx becomes 1 and the spot lies 720 inches from the pin
    // towards the tee.
    const float length = std::max(1.0f, std::sqrt(dx * dx + dz * dz));
    dx /= length;
    dz /= length;
    const Position spot = PlaceOnHole(*layout, Course(), m_Pin.x + dx * ChipSpotInches, m_Pin.z + dz * ChipSpotInches);
    // Clearing every mark first narrows a repeated chip-off to those still level; a golfer who
    // chipped closer last time drops out of the comparison.
    for (CGameGolfer& golfer : m_Golfers)
        golfer.ChipOff = false;
    for (int i : tied) {
        CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(i)];
        golfer.ChipOff = true;
        // A negative distance means the chip is still to come. Without this reset EndChipShot
        // would refuse the chips of a second chip-off, as it accepts a golfer only while his
        // distance is negative.
        golfer.ChipDistance = -1.0f;
        // EndChipShot puts this count back, so the chip leaves the hole's score as it was.
        golfer.StrokesBeforeChip = golfer.Player->GetStrokesThisHole();
        golfer.State = CGameGolfer::Hole_Playing;
        golfer.Holed = false;
        golfer.PickedUp = false;
        golfer.Recorded = true; // the hole's strokes are booked already
        golfer.FlightPending = false;
        golfer.TeedOff = true;
        golfer.Player->SetFinishedTurn(false);
        SetBallPosition(golfer, spot);
        golfer.Player->UpdatePosition(&spot);
    }
    // Two flags with different lives: m_ChipOff is cleared when the last chip has been measured,
    // while m_ChipOffPlayed stays set there so that ShootoutTied goes on judging by distance.
    m_ChipOff = true;
    m_ChipOffPlayed = true;
    ++m_ChipOffs;
    return true;
}

bool CGolfGame::EndChipShot(CGameGolfer& golfer, const Position& rest) {
    // False means the shot was not an outstanding chip and nothing was changed. A golfer already
    // measured is refused too, so each chip-off takes one distance from him.
    if (!m_ChipOff || !golfer.ChipOff || golfer.ChipDistance >= 0.0f)
        return false;
    golfer.ChipDistance = rest.InTheHole() ? 0.0f : GroundDistanceToPin(rest.GetLocation());
    // The chip counts for the contest only.
    golfer.Player->SetStrokesThisHole(golfer.StrokesBeforeChip);
    // No drop follows a chip, wherever it ended; the distance just taken from its resting place
    // stands.
    golfer.Player->SetMustDrop(false);
    golfer.State = CGameGolfer::Hole_Done;
    golfer.Player->SetFinishedTurn(true);
    // The ball is marked as in the hole whatever the chip's result. The change is made on a copy
    // after measuring, since marking first would give every golfer a distance of 0.
    Position done = rest;
    done.SetAttribute(Lie_InTheHole);
    SetBallPosition(golfer, done);
    if (std::none_of(m_Golfers.begin(), m_Golfers.end(),
                     [](const CGameGolfer& g) { return g.ChipOff && g.ChipDistance < 0.0f; }))
        m_ChipOff = false;
    return true;
}

int CGolfGame::GetShootoutOutOrder(const CPlayer* player) const {
    const int index = IndexOf(player);
    return index >= 0 ? m_Golfers[static_cast<std::size_t>(index)].OutOrder : 0;
}

std::string CGolfGame::GetEliminatedPlayerName() const {
    // While the finished play of a hole awaits booking, the code below names the golfer
    // EliminateShootoutGolfer would pick, the last of the tied list. Otherwise the stored name is
    // returned.
    if (!IsShootout() || !m_HoleStarted || m_HoleFinished || NumStillIn() < 2)
        return m_Eliminated;
    if (!IsHolePlayOver())
        return m_Eliminated;
    const std::vector<int> tied = ShootoutTied();
    return tied.empty() ? m_Eliminated : std::string(m_Golfers[static_cast<std::size_t>(tied.back())].Player->GetAlias());
}

void CGolfGame::EliminateShootoutGolfer() {
    // Cleared before the early returns, so a call that puts nobody out leaves no earlier name
    // behind.
    m_Eliminated.clear();
    if (NumStillIn() < 2)
        return;
    const std::vector<int> tied = ShootoutTied();
    if (tied.empty())
        return;
    // After the last chip-off allowed, the last of the tied golfers goes.
    CGameGolfer& out = m_Golfers[static_cast<std::size_t>(tied.back())];
    // Counted while his own order is still 0: with two golfers already out he becomes number 3.
    out.OutOrder = 1 + static_cast<int>(std::count_if(m_Golfers.begin(), m_Golfers.end(),
                                                      [](const CGameGolfer& g) { return g.OutOrder > 0; }));
    // From here IsStillIn excludes him, so the tied list has to be read before this flag is set.
    out.Player->GetBaseFlags().SetFlag(4, true);
    m_Eliminated = out.Player->GetAlias();
    m_ChipOff = false;
}

// ---------------------------------------------------------------------------------------
// Skills competition

bool CGolfGame::IsSkillsCompetition() const {
    CGameSettings* settings = Settings();
    return settings && settings->TypeOfPlay() == TypeOfPlay_SkillsCompetition;
}

bool CGolfGame::PlayOneSkillOnly() const {
    CGameSettings* settings = Settings();
    // IsSkillsCompetition is false without settings, which keeps the pointer from being used when
    // null. A single skill outside the range means the rotation is played.
    return IsSkillsCompetition() && settings->SingleSkillType() >= SkillType_First &&
           settings->SingleSkillType() <= SkillType_Last;
}

SKILLTYPE CGolfGame::GetSkillType() const {
    if (!IsSkillsCompetition())
        return SkillType_None;
    if (PlayOneSkillOnly())
        return Settings()->SingleSkillType();
    // The skill of the hole being played; after it is scored, still that one until the next.
    std::size_t played = m_SkillsPlayed.size();
    // After the first skill is scored the list holds one entry, so a finished hole still gives
    // entry 0 of the order; once the next hole clears m_HoleFinished it gives entry 1. The fourth
    // skill wraps to entry 0.
    if (m_HoleFinished && played > 0)
        --played;
    return SkillOrder[played % NumSkillsInOrder];
}

SKILLTYPE CGolfGame::GetSkillPlayedOrder(int index) const {
    if (index < 0 || index >= static_cast<int>(m_SkillsPlayed.size()))
        return SkillType_None;
    return m_SkillsPlayed[static_cast<std::size_t>(index)];
}

bool CGolfGame::IsSkillFinished(SKILLTYPE skill) const {
    const int index = static_cast<int>(skill);
    return index >= 0 && index < NumSkills && m_SkillFinished[static_cast<std::size_t>(index)];
}

void CGolfGame::SetSkillsFinishedAll() {
    m_SkillFinished.fill(true);
}

const SkillStat* CGolfGame::GetSkillStat(SKILLTYPE skill, int player) const {
    const int index = static_cast<int>(skill);
    if (index < 0 || index >= NumSkills || player < 0)
        return nullptr;
    const std::vector<SkillStat>& stats = m_SkillStats[static_cast<std::size_t>(index)];
    // Null also covers a skill that has not been scored, whose list is still empty.
    return player < static_cast<int>(stats.size()) ? &stats[static_cast<std::size_t>(player)] : nullptr;
}

void CGolfGame::NoteFirstShot(CGameGolfer& golfer, const Position& rest) {
    // Only the hole's first stroke is noted, and only once: a distance of 0 or more shows that it
    // is already recorded.
    if (golfer.StrokesBeforeShot != 0 || golfer.FirstShotToPin >= 0.0f)
        return;
    const bool lost = rest.InWater() || rest.OutOfBounds();
    golfer.FirstShotDistance = lost ? 0.0f : golfer.DistanceHit;
    golfer.FirstShotToPin = rest.InTheHole() ? 0.0f : GroundDistanceToPin(rest.GetLocation());
    // A lost ball must lose both contests: 0 for the drive, and for closeness a million inches,
    // about 15.8 miles, replacing the distance just measured.
    if (lost)
        golfer.FirstShotToPin = 1.0e6f;
}

float CGolfGame::SkillMeasure(const CGameGolfer& golfer, SKILLTYPE skill) const {
    switch (static_cast<int>(skill) % NumSkillsInOrder) {
    case 0:
        return golfer.FirstShotDistance;
    case 1:
        // The unplayed mark of -1 would win as the smallest distance, so it is turned into a very
        // large one.
        return golfer.FirstShotToPin < 0.0f ? 1.0e6f : golfer.FirstShotToPin;
    default:
        return static_cast<float>(golfer.Putts);
    }
}

void CGolfGame::ScoreSkill() {
    // This must run before m_HoleFinished is set: in the rotation, GetSkillType would otherwise
    // step back and return the skill scored before this one.
    const SKILLTYPE skill = GetSkillType();
    const int index = static_cast<int>(skill);
    if (index < 0 || index >= NumSkills)
        return;
    std::vector<SkillStat>& stats = m_SkillStats[static_cast<std::size_t>(index)];
    // One row for each golfer by game index, so GetSkillStat can be asked with that index. Golfers
    // who have left keep a named row with Measured false.
    stats.assign(m_Golfers.size(), SkillStat());
    int winner = -1;
    bool tie = false;
    float best = 0.0f;
    for (std::size_t i = 0; i < m_Golfers.size(); ++i) {
        const CGameGolfer& golfer = m_Golfers[i];
        stats[i].Name = golfer.Player->GetName();
        if (golfer.Player->GoneFromGame())
            continue;
        stats[i].Dist = SkillMeasure(golfer, skill);
        stats[i].Measured = true;
        // The first golfer measured leads whatever his value, so the starting best of 0 is never
        // compared. Putts of 2, 2, 1 set the tie at the second golfer and clear it at the third,
        // who wins.
        const bool better = winner < 0 || (HigherWins(skill) ? stats[i].Dist > best : stats[i].Dist < best);
        if (better) {
            winner = static_cast<int>(i);
            best = stats[i].Dist;
            tie = false;
        } else if (stats[i].Dist == best) {
            tie = true;
        }
    }
    // Recorded before the tie is tested: a skill without a winner still counts as played and moves
    // the rotation on.
    m_SkillsPlayed.push_back(skill);
    m_SkillFinished[static_cast<std::size_t>(index)] = true;
    m_SkillWinner.clear();
    m_SkillWinnerHuman = false;
    if (winner < 0 || tie)
        return;
    CGameSettings* settings = Settings();
    // The purse is split by the holes of the round in whole numbers: 100000 over 18 holes pays
    // 5555 a skill and leaves 10 unpaid. The minimum of 1 guards the division.
    const int skills = PlayOneSkillOnly() ? 1 : std::max(1, LastHole() - FirstHole() + 1);
    const int money = settings ? settings->GetTotalSkillsPurse() / skills : 0;
    CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(winner)];
    stats[static_cast<std::size_t>(winner)].Money = money;
    golfer.Player->SetWinnings(golfgame::AddMoney(golfer.Player->GetWinnings(), money));
    m_SkillWinner = golfer.Player->GetName();
    m_SkillWinnerHuman = golfer.Player->IsLocalHuman();
}

float CGolfGame::GetBestSkillsShotDistance(const CTeam* team) const {
    const SKILLTYPE skill = GetSkillType();
    float best = 0.0f;
    bool any = false;
    for (const CGameGolfer& golfer : m_Golfers) {
        // FirstShotToPin serves as the sign that a golfer has played, for every skill including
        // putts. A team with nobody past his first shot gets 0.
        if (golfer.Player->GetTeam() != team || golfer.FirstShotToPin < 0.0f)
            continue;
        const float value = SkillMeasure(golfer, skill);
        // The flag is needed because 0 is a real best value where smaller wins, so it cannot stand
        // for nothing found yet.
        if (!any || (HigherWins(skill) ? value > best : value < best))
            best = value;
        any = true;
    }
    return best;
}

bool CGolfGame::OverallSkillsWinnerExists() const {
    int best = 0, count = 0;
    for (const CGameGolfer& golfer : m_Golfers) {
        int money = 0;
        for (const auto& stats : m_SkillStats)
            for (std::size_t i = 0; i < stats.size(); ++i)
                if (stats[i].Name == golfer.Player->GetName())
                    money += stats[i].Money;
        // A higher sum restarts the count, an equal one adds to it: 300, 300, 500 ends at a count
        // of 1 and a winner, 500, 500 at 2 and none. Golfers without money never count.
        if (money > best) {
            best = money;
            count = 1;
        } else if (money == best && money > 0) {
            ++count;
        }
    }
    return best > 0 && count == 1;
}

bool CGolfGame::IsOverallSkillsWinnerHuman() const {
    if (!OverallSkillsWinnerExists())
        return false;
    const CGameGolfer* leader = nullptr;
    int best = -1;
    for (const CGameGolfer& golfer : m_Golfers) {
        int money = 0;
        for (const auto& stats : m_SkillStats)
            for (const SkillStat& stat : stats)
                if (stat.Name == golfer.Player->GetName())
                    money += stat.Money;
        // The check above has established a single highest sum, so a strict comparison finds that
        // golfer in any order.
        if (money > best) {
            best = money;
            leader = &golfer;
        }
    }
    return leader && leader->Player->IsLocalHuman();
}

// ---------------------------------------------------------------------------------------
// Match decided early

void CGolfGame::NoteMatchDecided() {
    CGameSettings* settings = Settings();
    // Only the first deciding hole is kept, and the last hole never counts, since nothing is left
    // to spare there. The outcome is worked out only after the cheaper tests pass.
    if (!settings || !IsMatchFormat() || m_DecidedAt >= 0 || m_Extended || m_Hole >= LastHole() ||
        !IsMatchOutcomeDetermined(m_Hole))
        return;
    // A career match whose holes add up over several rounds is not over with one round's lead.
    if (settings->IsCareerGameType()) {
        CareerCommand career(0);
        if (career.SelectEvent(settings->TournamentEvent()) && career.EventMatchRunsOverRounds())
            return;
    }
    // The hole number is stored rather than a flag because EndsAtDecidingHole compares it with the
    // current hole.
    m_DecidedAt = m_Hole;
}
