// Holes finished and scored: cards, totals, match, skins and team sides.
#include "libs/engine/GolfGameShared.h"
#include "libs/engine/ShotAchievements.h"

using namespace engine;
using namespace engine::golfgame;

void CGolfGame::FinishGolferHole(CGameGolfer& golfer, bool holed) {
    if (golfer.State == CGameGolfer::Hole_Done)
        return;
    golfer.State = CGameGolfer::Hole_Done;
    golfer.Holed = holed;
    golfer.FlightPending = false;
    golfer.DropBegun = golfer.BallLifted = false;
    golfer.Player->SetMustDrop(false);
    if (!golfer.Player->GetBallPosition()->InTheHole()) {
        Position ball = *golfer.Player->GetBallPosition();
        ball.SetAttribute(Lie_InTheHole);
        SetBallPosition(golfer, ball);
    }
    golfer.Player->SetFinishedTurn(true);
    RecordHole(golfer);
}

int CGolfGame::EntryHole() const {
    CGameSettings* settings = Settings();
    const int round = settings ? std::clamp(settings->Holes72(), 1, 4) : 1;
    return m_Hole <= 18 ? m_Hole + 18 * (round - 1) : m_Hole;
}

void CGolfGame::RecordHole(CGameGolfer& golfer) {
    if (golfer.Recorded)
        return;
    golfer.Recorded = true;
    CPlayer* player = golfer.Player;
    // A quitter's hole that he did not hole out is not on his card: the strokes he had played on
    // it would count as the hole's score and put him ahead of those who played it out.
    if ((player->GoneFromGame() || player->IsQuitter()) && !golfer.Holed) {
        UpdateTotals();
        return;
    }
    int strokes = std::min(player->GetStrokesThisHole(), MaxHoleStrokes);
    player->SetStrokesThisHole(strokes);
    // Sudden-death holes decide the game; the card keeps the round's own holes.
    if (!IsPlayoffHole())
        player->SetStrokesEntry(EntryHole(), strokes);
    if (PlayerStats* round = player->GetRoundStats())
        round->InHoleStats(golfer.Holed);
    if (HoleStats* hole = HoleStatsOf(player, m_Hole))
        hole->InHoleStats(golfer.Holed);
    UpdateTotals();
    if (!IsPlayoffHole() && Settings() && player->IsCareerPlayer())
        engine::KeepRoundAchievements(*player, RoundScoresToPar(*player), *Settings());
}

std::vector<int> CGolfGame::RoundScoresToPar(const CPlayer& player) const {
    std::vector<int> scores;
    CCourse* course = Course();
    if (!course || m_Hole < 1 || m_Hole > 18)
        return scores;
    // Back from the current hole through the holes played before it, round the card from 1 to
    // 18 for a round started on the back nine, up to the first hole not played.
    const int first = EntryHole() - m_Hole;
    for (int step = 0, hole = m_Hole; step < 18; ++step, hole = hole == 1 ? 18 : hole - 1) {
        const int strokes = static_cast<int>(player.GetStrokesEntry(first + hole));
        const CCourseHole* layout = course->GetHoleLayout(hole);
        if (strokes <= 0 || !layout)
            break;
        scores.push_back(strokes - layout->Par);
    }
    std::reverse(scores.begin(), scores.end());
    return scores;
}

void CGolfGame::UpdateTotals() {
    CGameSettings* settings = Settings();
    CCourse* course = Course();
    if (!settings || !course)
        return;
    const int play = settings->TypeOfPlay();
    if (settings->MatchBasedRound() || play == TypeOfPlay_Skins)
        return; // scored hole by hole in ScoreHole
    const int round = std::clamp(settings->Holes72(), 1, 4);
    // A points game (the higher total wins) scores each hole by how it went against par: two
    // points for a par, one more for each stroke under it, one less for each over, none below
    // nothing. Other games total the strokes to par.
    const bool points = !settings->ScoreLowToHigh();
    for (CGameGolfer& golfer : m_Golfers) {
        int total = 0;
        for (int hole = 1; hole <= 18; ++hole) {
            const int strokes = static_cast<int>(golfer.Player->GetStrokesEntry(hole + 18 * (round - 1)));
            const CCourseHole* layout = course->GetHoleLayout(hole);
            if (strokes > 0 && layout)
                total += points ? std::max(0, 2 - (strokes - layout->Par)) : strokes - layout->Par;
        }
        golfer.Player->SetTotalScore(total);
    }
}

std::vector<CGolfGame::Side> CGolfGame::Sides() const {
    std::vector<Side> sides;
    for (int i = 0; i < GetNumPlayers(); ++i) {
        CTeam* team = m_Golfers[static_cast<std::size_t>(i)].Player->GetTeam();
        auto found = team ? std::find_if(sides.begin(), sides.end(), [team](const Side& s) { return s.Team == team; })
                          : sides.end();
        if (found == sides.end()) {
            Side side;
            side.Team = team;
            side.Golfers.push_back(i);
            sides.push_back(side);
        } else {
            found->Golfers.push_back(i);
        }
    }
    return sides;
}

int CGolfGame::SideStrokes(const Side& side) const {
    int best = INT_MAX;
    for (int i : side.Golfers) {
        const CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(i)];
        if (golfer.Player->GoneFromGame() || golfer.ConcededHole)
            continue;
        best = std::min(best, golfer.Player->GetStrokesThisHole());
    }
    return best;
}

void CGolfGame::ScoreHole() {
    CGameSettings* settings = Settings();
    const int play = settings->TypeOfPlay();
    const std::vector<Side> sides = Sides();
    // The side with the unique fewest strokes wins the hole.
    int winner = -1, best = INT_MAX;
    bool tie = false;
    for (std::size_t s = 0; s < sides.size(); ++s) {
        const int strokes = SideStrokes(sides[s]);
        if (strokes < best) {
            best = strokes;
            winner = static_cast<int>(s);
            tie = false;
        } else if (strokes == best) {
            tie = true;
        }
    }
    const bool decided = winner >= 0 && !tie && best != INT_MAX;
    if (m_Extended)
        m_LastHoleDecided = decided;

    if (play == TypeOfPlay_Skins) {
        const int pot = GetSkinsThisHole();
        if (decided && sides[static_cast<std::size_t>(winner)].Golfers.size() == 1) {
            CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(sides[static_cast<std::size_t>(winner)].Golfers.front())];
            golfer.SkinsWon += pot;
            golfer.SkinsMoney = AddMoney(golfer.SkinsMoney, GetSkinsValueThisHole());
            golfer.Player->SetWinnings(AddMoney(golfer.Player->GetWinnings(), GetSkinsValueThisHole()));
            m_SkinsCarry = 0;
        } else if (!IsPlayoffHole()) {
            ++m_SkinsCarry; // a tied play-off hole leaves the carried skins as they are
        }
        m_LastHoleSkinsCarried = IsLastHole() && m_SkinsCarry > 0;
        if (m_Extended)
            m_LastHoleDecided = m_SkinsCarry == 0;
        for (CGameGolfer& golfer : m_Golfers)
            golfer.Player->SetTotalScore(golfer.SkinsWon);
        return;
    }
    if (decided)
        for (int i : sides[static_cast<std::size_t>(winner)].Golfers) {
            ++m_Golfers[static_cast<std::size_t>(i)].MatchWins;
            if (IsPlayoffHole())
                ++m_Golfers[static_cast<std::size_t>(i)].ExtraWins;
        }
    if (settings->MatchBasedRound()) {
        // Holes up on the best other side.
        for (const Side& side : sides) {
            const int own = side.Golfers.empty() ? 0 : m_Golfers[static_cast<std::size_t>(side.Golfers.front())].MatchWins;
            int other = 0;
            for (const Side& rival : sides)
                if (&rival != &side && !rival.Golfers.empty())
                    other = std::max(other, m_Golfers[static_cast<std::size_t>(rival.Golfers.front())].MatchWins);
            for (int i : side.Golfers)
                m_Golfers[static_cast<std::size_t>(i)].Player->SetTotalScore(own - other);
        }
    }
}

bool CGolfGame::IsMatchFormat() const {
    CGameSettings* settings = Settings();
    if (!settings)
        return false;
    const int play = settings->TypeOfPlay();
    return play != TypeOfPlay_Skins && (settings->MatchBasedRound() || play == TypeOfPlay_10 || play == TypeOfPlay_11 ||
                                        play == TypeOfPlay_12 || play == TypeOfPlay_17);
}

namespace {
// A golfer's standing in his game, larger is better: skins won, holes won in a match, points,
// or strokes (doubled, so that a sudden-death hole won breaks a tie and nothing more).
int Standing(const CGameGolfer& golfer, bool skins, bool match, bool points) {
    if (skins)
        return golfer.SkinsWon;
    if (match)
        return golfer.MatchWins;
    return (points ? 2 : -2) * golfer.Player->TotalScore() + golfer.ExtraWins;
}
} // namespace

int CGolfGame::GetMatchWinnerScore() {
    CGameSettings* settings = Settings();
    const std::vector<Side> sides = Sides();
    if (!settings || sides.size() < 2)
        return 0;
    const bool skins = settings->TypeOfPlay() == TypeOfPlay_Skins;
    const bool match = IsMatchFormat();
    const bool points = !settings->ScoreLowToHigh();
    std::vector<int> standing;
    for (const Side& side : sides) {
        int value = INT_MIN;
        for (int i : side.Golfers)
            value = std::max(value, Standing(m_Golfers[static_cast<std::size_t>(i)], skins, match, points));
        standing.push_back(value);
    }
    std::vector<int> sorted = standing;
    std::sort(sorted.rbegin(), sorted.rend());
    int lead = sorted[0] - sorted[1];
    if (!skins && !match)
        lead /= 2;
    if (lead == 0 && m_Extended && m_LastHoleDecided)
        lead = 1; // the sudden-death hole decided it
    return std::max(lead, 0);
}

std::string CGolfGame::GetMatchWinnerName() {
    CGameSettings* settings = Settings();
    const std::vector<Side> sides = Sides();
    if (!settings || sides.empty() || GetMatchWinnerScore() == 0)
        return std::string();
    const bool skins = settings->TypeOfPlay() == TypeOfPlay_Skins;
    const bool match = IsMatchFormat();
    const bool points = !settings->ScoreLowToHigh();
    const Side* leader = nullptr;
    int best = INT_MIN;
    for (const Side& side : sides) {
        for (int i : side.Golfers) {
            const int value = Standing(m_Golfers[static_cast<std::size_t>(i)], skins, match, points);
            if (value > best) {
                best = value;
                leader = &side;
            }
        }
    }
    std::string name;
    if (leader)
        for (int i : leader->Golfers) {
            if (!name.empty())
                name += " & ";
            name += m_Golfers[static_cast<std::size_t>(i)].Player->GetAlias();
        }
    return name;
}

bool CGolfGame::IsMatchWinnerTeamHuman() {
    const std::string name = GetMatchWinnerName();
    if (name.empty())
        return false;
    for (const CGameGolfer& golfer : m_Golfers)
        if (golfer.Player->IsLocalHuman() && name.find(golfer.Player->GetAlias()) != std::string::npos)
            return true;
    return false;
}

bool CGolfGame::IsMatchOutcomeDetermined(int hole) {
    const int remaining = LastHole() - std::clamp(hole, 0, 18);
    return GetMatchWinnerScore() > std::max(remaining, 0);
}

int CGolfGame::GetMatchScore(const CPlayer* player) {
    const int index = IndexOf(player);
    return index >= 0 ? m_Golfers[static_cast<std::size_t>(index)].Player->TotalScore() : 0;
}

int CGolfGame::GetSkinsScore(const CPlayer* player) {
    const int index = IndexOf(player);
    return index >= 0 ? m_Golfers[static_cast<std::size_t>(index)].SkinsWon : 0;
}

int CGolfGame::GetSkinsMoney(const CPlayer* player) {
    const int index = IndexOf(player);
    return index >= 0 ? m_Golfers[static_cast<std::size_t>(index)].SkinsMoney : 0;
}

int CGolfGame::GetMatchMargin(const CPlayer* player) {
    CGameSettings* settings = Settings();
    const int index = IndexOf(player);
    if (!settings || index < 0)
        return 0;
    if (settings->MatchBasedRound())
        return player->TotalScore();
    const std::vector<Side> sides = Sides();
    int own = 0, other = 0;
    for (const Side& side : sides) {
        if (side.Golfers.empty())
            continue;
        const int won = m_Golfers[static_cast<std::size_t>(side.Golfers.front())].MatchWins;
        if (std::find(side.Golfers.begin(), side.Golfers.end(), index) != side.Golfers.end())
            own = won;
        else
            other = std::max(other, won);
    }
    return own - other;
}

int CGolfGame::GetMatchSidesAgainst(const CPlayer* player) const {
    return IndexOf(player) >= 0 ? std::max(0, static_cast<int>(Sides().size()) - 1) : 0;
}

int CGolfGame::GetSkinsValueThisHole() const {
    CGameSettings* settings = Settings();
    if (!settings)
        return 0;
    int value = 0;
    // This hole's value and the values carried from the holes before it; a play-off hole is
    // worth the carried holes alone.
    for (int back = 0; back < GetSkinsThisHole() && m_Hole - back >= 1; ++back)
        value = AddMoney(value, settings->SkinValue(m_Hole - back));
    return value;
}

void CGolfGame::SetGameExtended(bool on) {
    // Extending a match decided early plays the remaining holes, not a sudden death.
    if (on && m_DecidedAt == m_Hole && m_Hole < LastHole()) {
        m_PlayOn = true;
        return;
    }
    m_Extended = on;
    m_ExtraHoles = 0;
    m_LastHoleDecided = false;
}

void CGolfGame::SetSuddenDeath(bool on) {
    m_SuddenDeath = on;
    for (CGameGolfer& golfer : m_Golfers)
        golfer.Player->SetSuddenDeath(on);
}

CTeam* CGolfGame::GetTeamWithHonors() {
    for (int i = 0; i < GetNumPlayers(); ++i)
        if (IsTeamChoiceOpen(i))
            return m_Golfers[static_cast<std::size_t>(i)].Player->GetTeam();
    CPlayer* player = GetPlayer(HonourGolfer());
    return player ? player->GetTeam() : nullptr;
}

bool CGolfGame::IsOverallLeader(int index) {
    CPlayer* player = GetPlayer(index);
    CGameSettings* settings = Settings();
    if (!player || !settings)
        return false;
    // Holes up, skins and points lead from the top; strokes from the bottom.
    const bool higherBetter = settings->MatchBasedRound() || !settings->ScoreLowToHigh();
    for (const CGameGolfer& golfer : m_Golfers) {
        if (golfer.Player->GoneFromGame())
            continue;
        const int other = golfer.Player->TotalScore(), own = player->TotalScore();
        if (higherBetter ? other > own : other < own)
            return false;
    }
    return true;
}
