/*
 * Works out side bets, match points and skins from the golfers' cards and hole stats, and pays the
 * bets into their winnings. The scores are replayed from the card on each call rather than stored,
 * so they follow the card if it changes. A hole counts only once every golfer has strokes for it,
 * and contests for a best value go through UniqueBest, which names nobody when that value is
 * shared. SettleSideBets sums a golfer's bets and books only the difference from what was settled
 * before, so it can be run repeatedly during a round.
 */
#include "libs/engine/SideGames.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"

namespace engine {

namespace {

// A golfer and his side, neither pointer owned. Team may be null; match scoring then treats him as
// a side of his own.
struct CardGolfer {
    CPlayer* Player = nullptr;
    CTeam* Team = nullptr;
};

std::vector<CardGolfer> CardGolfers(CGameCommand& game) {
    std::vector<CardGolfer> golfers;
    for (int i = 0; i < game.GetNumPlayers(); ++i)
        if (CPlayer* player = game.GetPlayer(i))
            golfers.push_back(CardGolfer{player, player->GetTeam()});
    return golfers;
}

int RoundOffset(CGameCommand& game) {
    const CGameSettings* settings = game.GetSettings();
    // The card runs on over four rounds of 18 entries: in round 3 the offset is 36, so hole 5 is
    // entry 41. Without settings the first round is taken.
    const int round = settings ? std::clamp(settings->Holes72(), 1, 4) : 1;
    return 18 * (round - 1);
}

// An entry of 0 stands for a hole without strokes yet, which is how HoleSettled reads it.
int CardStrokes(const CPlayer* player, int entry) { return static_cast<int>(player->GetStrokesEntry(entry)); }

int HolePar(int hole) {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourse* course = kernel && kernel->CourseManager() ? kernel->CourseManager()->GetCourse(-1) : nullptr;
    const CCourseHole* layout = course ? course->GetHoleLayout(hole) : nullptr;
    // A par of 0 means it is not known; the bets that depend on par then have no winner.
    return layout ? layout->Par : 0;
}

// Every golfer has an entry for the card hole.
bool HoleSettled(const std::vector<CardGolfer>& golfers, int entry) {
    // With no golfers the loop below would find nothing missing and call the hole settled.
    if (golfers.empty())
        return false;
    for (const CardGolfer& g : golfers)
        if (CardStrokes(g.Player, entry) == 0)
            return false;
    return true;
}

// The index of the one golfer with the smallest value (-1 on a tie or when none counts).
int UniqueBest(const std::vector<int>& values, bool largest) {
    // Values 4, 3, 3 make index 1 the best and then tied, so the answer is -1; a 2 after them is
    // strictly better, clears the tie and wins as index 3.
    int best = -1;
    bool tie = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // INT_MIN marks a golfer who does not take part. It has to be skipped, since it would beat
        // every real value when the smallest wins.
        if (values[i] == INT_MIN)
            continue;
        if (best < 0 || (largest ? values[i] > values[static_cast<std::size_t>(best)]
                                 : values[i] < values[static_cast<std::size_t>(best)])) {
            best = static_cast<int>(i);
            tie = false;
        } else if (values[i] == values[static_cast<std::size_t>(best)]) {
            tie = true;
        }
    }
    return tie ? -1 : best;
}

// The winners of a per-hole bet on hole (1 to 18) of the round.
std::vector<int> HoleWinners(const std::vector<CardGolfer>& golfers, int hole, int entry, BET_TYPES bet) {
    std::vector<int> winners;
    // The hole, 1 to 18, picks the par and the hole stats, while the entry is the place on the
    // card with the round's offset added.
    const int par = HolePar(hole);
    // Low ball, low putt and long drive fill these values and are decided by comparison after the
    // loop, with one winner at most. The other bets set wins directly, so several golfers can win
    // the same hole.
    std::vector<int> values(golfers.size(), INT_MIN);
    for (std::size_t i = 0; i < golfers.size(); ++i) {
        CPlayer* player = golfers[i].Player;
        const int strokes = CardStrokes(player, entry);
        const PlayerStats* stats = player->GetHoleStats(hole);
        const bool parOrBetter = par > 0 && strokes <= par;
        const bool green = stats && stats->NumRegulationGreens() > 0;
        bool wins = false;
        switch (bet) {
        case BetType_LowBall: values[i] = strokes; break;
        case BetType_LowPutt: values[i] = stats ? stats->NumPutts() : INT_MIN; break;
        case BetType_Ace: wins = strokes == 1; break;
        case BetType_Greenies: wins = par == 3 && green && parOrBetter; break;
        case BetType_Birdies: wins = par > 0 && strokes < par; break;
        case BetType_UpAndDowns: wins = stats && !green && parOrBetter; break;
        case BetType_Sandies: wins = stats && stats->SandSaves() > 0.0f; break;
        case BetType_Splashies:
            wins = stats && stats->NumDrives() > 0 && stats->NumFairwayDrives() == 0 && parOrBetter;
            break;
        case BetType_LongDrive:
            values[i] = par >= 4 && stats && stats->NumDrives() > 0 ? stats->NumYards() : INT_MIN;
            break;
        case BetType_ChipIns: wins = stats && stats->NumChipIns() > 0; break;
        default: break;
        }
        if (wins)
            winners.push_back(static_cast<int>(i));
    }
    if (bet == BetType_LowBall || bet == BetType_LowPutt || bet == BetType_LongDrive) {
        const int best = UniqueBest(values, bet == BetType_LongDrive);
        if (best >= 0)
            winners.push_back(best);
    }
    return winners;
}

// The golfer's match standing (holes won by its side less the most any other side won) after
// the card hole, replayed from the strokes.
int MatchStandingAfter(const std::vector<CardGolfer>& golfers, const CPlayer* golfer, int lastEntry) {
    // The two lists run in parallel: the same index means the same side in both, and in won below.
    std::vector<CTeam*> sides;
    std::vector<std::vector<const CPlayer*>> members;
    for (const CardGolfer& g : golfers) {
        // A null team is not looked up, or all golfers without a team would be joined into one
        // side.
        auto found = g.Team ? std::find(sides.begin(), sides.end(), g.Team) : sides.end();
        if (found == sides.end()) {
            sides.push_back(g.Team);
            members.push_back({g.Player});
        } else {
            members[static_cast<std::size_t>(found - sides.begin())].push_back(g.Player);
        }
    }
    std::vector<int> won(sides.size(), 0);
    for (int entry = 1; entry <= lastEntry; ++entry) {
        if (!HoleSettled(golfers, entry))
            continue;
        // A side scores its best ball: 4 and 6 against 5 and 5 counts as 4 to 5 and wins the hole.
        // A shared best gives the hole to nobody.
        std::vector<int> best(sides.size(), INT_MIN);
        for (std::size_t s = 0; s < sides.size(); ++s) {
            int fewest = INT_MAX;
            for (const CPlayer* p : members[s])
                fewest = std::min(fewest, CardStrokes(p, entry));
            best[s] = fewest;
        }
        const int winner = UniqueBest(best, false);
        if (winner >= 0)
            ++won[static_cast<std::size_t>(winner)];
    }
    for (std::size_t s = 0; s < sides.size(); ++s) {
        if (std::find(members[s].begin(), members[s].end(), golfer) == members[s].end())
            continue;
        // Three sides with 3, 2 and 1 holes won stand at 1, -1 and -2.
        int other = 0;
        for (std::size_t r = 0; r < sides.size(); ++r)
            if (r != s)
                other = std::max(other, won[r]);
        return won[s] - other;
    }
    return 0;
}

} // namespace

int SideBetAmount(CGameCommand& game, int golfer, BET_TYPES bet) {
    const CGameSettings* settings = game.GetSettings();
    const std::vector<CardGolfer> golfers = CardGolfers(game);
    const int count = static_cast<int>(golfers.size());
    // A bet that is not in play gives 0, which lets SideBetTotal ask for every type in turn.
    // IsBetSlot comes before the bet is used to find its flag.
    if (!settings || !settings->SideBets() || count < 2 || golfer < 0 || golfer >= count ||
        !CBaseGameSettings::IsBetSlot(bet) || !settings->SideGameFlags.GetFlag(SideGameFlagOf(bet)))
        return 0;
    const int stake = settings->ActualBetAmount(bet);
    const int offset = RoundOffset(game);
    int amount = 0;
    // Each winner collects the stake from every other golfer. With 4 golfers and a stake of 5, a
    // single winner gets 15 and the others lose 5 each; with two winners each ends at 15 - 5 = 10
    // and the other two at -10, so the amounts sum to zero.
    auto pay = [&](const std::vector<int>& winners) {
        for (int w : winners)
            amount += w == golfer ? stake * (count - 1) : -stake;
    };
    // These three are decided once, on the total strokes of their holes: nothing is paid until the
    // whole stretch is settled, and a tied total pays nobody.
    if (bet == BetType_Front9 || bet == BetType_Back9 || bet == BetType_FullRound) {
        const int first = bet == BetType_Back9 ? 10 : 1;
        const int last = bet == BetType_Front9 ? 9 : 18;
        std::vector<int> totals(golfers.size(), 0);
        for (int hole = first; hole <= last; ++hole) {
            if (!HoleSettled(golfers, hole + offset))
                return 0;
            for (std::size_t i = 0; i < golfers.size(); ++i)
                totals[i] += CardStrokes(golfers[i].Player, hole + offset);
        }
        const int best = UniqueBest(totals, false);
        if (best >= 0)
            pay({best});
        return amount;
    }
    // An unsettled hole is passed over instead of ending the count, so the holes may be played in
    // any order.
    for (int hole = 1; hole <= 18; ++hole)
        if (HoleSettled(golfers, hole + offset))
            pay(HoleWinners(golfers, hole, hole + offset, bet));
    return amount;
}

int SideBetTotal(CGameCommand& game, int golfer) {
    int total = 0;
    for (int bet = 0; bet < BetType_NumTypes; ++bet)
        total += SideBetAmount(game, golfer, static_cast<BET_TYPES>(bet));
    return total;
}

int CardMatchScore(CGameCommand& game, CPlayer* golfer, int hole) {
    const std::vector<CardGolfer> golfers = CardGolfers(game);
    // The hole is a card entry from 1 to 72 here, while CardSkinsScore takes a hole of the current
    // round.
    if (!golfer || hole < 1 || hole > 72 || !HoleSettled(golfers, hole))
        return 0;
    // The score is the change in standing: a win that moves the golfer from 1 up to 2 up gives 1,
    // a halved hole 0. With three sides it can also be 0 when another side won the hole but was
    // not in front. For entry 1 the second call replays nothing and gives 0.
    return MatchStandingAfter(golfers, golfer, hole) - MatchStandingAfter(golfers, golfer, hole - 1);
}

int CardSkinsScore(CGameCommand& game, CPlayer* golfer, int hole) {
    const std::vector<CardGolfer> golfers = CardGolfers(game);
    if (!golfer || hole < 1 || hole > 18)
        return 0;
    const int offset = RoundOffset(game);
    // Holes are played in their order; one nobody played (before a back nine, between random
    // holes) neither takes nor carries a skin.
    if (!HoleSettled(golfers, hole + offset))
        return 0;
    int carry = 0;
    int wonBefore = 0; // the golfer's skins on the holes before this one
    for (int h = 1; h <= hole; ++h) {
        if (!HoleSettled(golfers, h + offset))
            continue;
        std::vector<int> strokes;
        for (const CardGolfer& g : golfers)
            strokes.push_back(CardStrokes(g.Player, h + offset));
        const int winner = UniqueBest(strokes, false);
        // Ties on holes 1 and 2 leave a carry of 2, so a single winner on hole 3 takes a pot of 3.
        const int pot = 1 + carry;
        const bool won = winner >= 0 && golfers[static_cast<std::size_t>(winner)].Player == golfer;
        // The hole asked for ends the loop: a single winner settles the answer here, and only a
        // tie goes on to the play-off below.
        if (h == hole) {
            if (winner >= 0)
                return won ? pot : 0;
            break;
        }
        carry = winner < 0 ? pot : 0;
        if (won)
            wonBefore += pot;
    }
    // The last hole carried its skins into a play-off: the play-off's holes stay off the card,
    // so what the game gave the golfer beyond the holes before is the last hole's pot he won.
    if (!game.IsGameExtended())
        return 0;
    // If a later hole is settled, this tie carried into that hole and not into the play-off.
    for (int later = hole + 1; later <= 18; ++later)
        if (HoleSettled(golfers, later + offset))
            return 0;
    // A golfer with 5 skins in the game and 3 from the holes before won a pot of 2 in the
    // play-off; one who did not win it has 3 and 3, which gives 0.
    return std::max(0, game.GetSkinsScore(golfer, 0) - wonBefore);
}

void SettleSideBets(CGameCommand& game) {
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
        CPlayer* player = game.GetPlayer(i);
        PlayerStats* round = player ? player->GetRoundStats() : nullptr;
        if (!round)
            continue;
        const int total = SideBetTotal(game, i);
        const int settled = round->NumSidePoints();
        if (total == settled)
            continue;
        // With 10 settled and a total of 30 now, 20 is added, and a second call finds 30 on both
        // sides and skips. Winnings and side points have to change together, or the next call
        // would book the same difference again.
        player->SetWinnings(player->GetWinnings() + total - settled);
        round->SetTotalSidePoints(total);
    }
}

} // namespace engine
