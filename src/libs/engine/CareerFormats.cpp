// How each format of a career event is won: the kind of a round, the points of a card, the skins
// and matches of a group of cards, a skill's measure, and the booking of a round's result.
#include "interfaces/CareerCommand.h"

#include <cmath>
#include <cstdlib>

#include "libs/engine/CareerCommandShared.h"

namespace engine::careercmd {

int DrawSlotOfSeed(int seed) {
    // The draw from its top: seeds 1 and 16 meet first, the winner meets the winner of 8 and 9.
    static constexpr int Draw[16] = {1, 16, 8, 9, 4, 13, 5, 12, 6, 11, 3, 14, 7, 10, 2, 15};
    const int* found = std::find(std::begin(Draw), std::end(Draw), seed);
    return static_cast<int>(found - std::begin(Draw));
}

bool IsTwoSidedEvent(const CareerEvent& event) {
    return event.Format == CarFormat_CupEvenYears || event.Format == CarFormat_CupOddYears || event.TeamOpponent >= 0;
}

bool MatchHolesAddUpOverRounds(const CareerEvent& event) {
    if (event.Format == CarFormat_MatchPlay || event.Format == CarFormat_MultiRoundMatch)
        return true;
    // A championship's rounds and a two-sided event's rounds are matches of their own.
    return event.Format != CarFormat_MatchChampionship && !IsTwoSidedEvent(event);
}

int SkillOfRound(const CareerRound& round) {
    return CareerPlayTypeOf(round.TypeOfPlay).Skill;
}

bool SkillLongestWins(int skill) {
    return skill >= 0 && CareerPlayTypeOf(CarTypeOfPlay_FirstSkill + skill).Measure == CareerSkillMeasure::Drive;
}

RoundKind KindOfPlay(const CareerEvent& event, int typeOfPlay) {
    if (event.Format == CarFormat_MatchPlay || event.Format == CarFormat_MultiRoundMatch ||
        event.Format == CarFormat_MatchChampionship || IsTwoSidedEvent(event))
        return RoundKind::Match;
    return CareerPlayTypeOf(typeOfPlay).Kind;
}

RoundKind KindOfRound(const CareerEvent& event, const CareerRound& round) {
    return KindOfPlay(event, round.TypeOfPlay);
}

RoundKind KindOfEvent(const CareerEvent& event) {
    return event.Rounds.empty() ? RoundKind::Strokes : KindOfRound(event, event.Rounds.front());
}

int SideSizeOfRound(const CareerRound& round) {
    return CareerPlayTypeOf(round.TypeOfPlay).SideSize;
}

int PointsOfCard(const std::vector<int>& strokes, const std::vector<int>& pars) {
    int points = 0;
    for (std::size_t h = 0; h < strokes.size() && h < pars.size(); ++h)
        if (strokes[h] > 0)
            points += std::max(0, 2 - (strokes[h] - pars[h]));
    return points;
}

float MatchPoint(int holesUp, int sidesAgainst) {
    if (sidesAgainst <= 0)
        return 0.0f;
    return holesUp > 0 ? 1.0f : holesUp == 0 ? 0.5f : 0.0f;
}

void BookRound(const CareerEvent& event, CareerResult& result, int round, const RoundBooking& booking) {
    const std::size_t rounds = event.Rounds.size();
    const bool strokesOnly = event.StrokeScores;
    SetRoundResult(result, rounds, round, booking.Strokes, strokesOnly ? booking.Strokes - booking.Par : booking.Score);
    result.Order.resize(std::max(result.Order.size(), rounds), 0);
    result.Winnings.resize(std::max(result.Winnings.size(), rounds), 0);
    if (round >= 0 && static_cast<std::size_t>(round) < rounds) {
        result.Order[static_cast<std::size_t>(round)] = strokesOnly ? 0 : booking.Order;
        result.Winnings[static_cast<std::size_t>(round)] = strokesOnly ? 0 : booking.Winnings;
    }
}

RoundBooking SkillBooking(int skill, float measure, bool measured) {
    RoundBooking booking;
    // What nothing was measured for (or a ball lost on the way to the pin) ranks last.
    constexpr int Last = -1000000000;
    if (!measured || (!SkillLongestWins(skill) && measure >= LostShotToPin)) {
        booking.Score = -1;
        booking.Order = Last;
        return booking;
    }
    booking.Score = static_cast<int>(std::lround(std::clamp(measure, 0.0f, 1.0e8f)));
    booking.Order = SkillLongestWins(skill) ? booking.Score : -booking.Score;
    return booking;
}

namespace {
// The golfer alone with the fewest strokes on hole h of the cards; -1 when the fewest are shared
// or nobody played it.
int HoleWinner(const std::vector<std::vector<int>>& cards, std::size_t h) {
    int winner = -1, best = INT_MAX;
    bool shared = false;
    for (std::size_t g = 0; g < cards.size(); ++g) {
        if (h >= cards[g].size() || cards[g][h] <= 0)
            continue;
        if (cards[g][h] < best) {
            best = cards[g][h];
            winner = static_cast<int>(g);
            shared = false;
        } else if (cards[g][h] == best) {
            shared = true;
        }
    }
    return shared ? -1 : winner;
}
} // namespace

void ScoreSkins(const std::vector<std::vector<int>>& cards, int holeValue,
                const std::vector<std::vector<int>>& extra, std::vector<int>& skins, std::vector<int>& money) {
    skins.assign(cards.size(), 0);
    money.assign(cards.size(), 0);
    std::size_t holes = 0;
    for (const std::vector<int>& card : cards)
        holes = std::max(holes, card.size());
    int pot = 0;
    long long potMoney = 0;
    const auto award = [&](int winner) {
        skins[static_cast<std::size_t>(winner)] += pot;
        const long long total = money[static_cast<std::size_t>(winner)] + potMoney;
        money[static_cast<std::size_t>(winner)] = static_cast<int>(std::min<long long>(total, INT_MAX));
        pot = 0;
        potMoney = 0;
    };
    for (std::size_t h = 0; h < holes; ++h) {
        ++pot;
        potMoney += holeValue;
        const int winner = HoleWinner(cards, h);
        if (winner >= 0)
            award(winner);
    }
    // The extra holes decide what is still carried; they add no skin of their own.
    for (std::size_t k = 0; k < extra.size() && pot > 0; ++k) {
        std::vector<std::vector<int>> hole(extra[k].size());
        for (std::size_t g = 0; g < extra[k].size(); ++g)
            hole[g].push_back(extra[k][g]);
        const int winner = HoleWinner(hole, 0);
        if (winner >= 0 && static_cast<std::size_t>(winner) < cards.size())
            award(winner);
    }
}

std::vector<int> MatchMargins(const std::vector<std::vector<int>>& cards, int side, bool endsWhenDecided) {
    const std::size_t size = static_cast<std::size_t>(std::max(side, 1));
    const std::size_t sides = (cards.size() + size - 1) / size;
    std::vector<std::vector<int>> sideCards(sides);
    std::size_t holes = 0;
    for (const std::vector<int>& card : cards)
        holes = std::max(holes, card.size());
    for (std::size_t s = 0; s < sides; ++s) {
        sideCards[s].assign(holes, 0);
        for (std::size_t h = 0; h < holes; ++h) {
            int best = 0;
            for (std::size_t g = s * size; g < std::min(cards.size(), (s + 1) * size); ++g)
                if (h < cards[g].size() && cards[g][h] > 0 && (best == 0 || cards[g][h] < best))
                    best = cards[g][h];
            sideCards[s][h] = best;
        }
    }
    std::vector<int> won(sides, 0);
    for (std::size_t h = 0; h < holes; ++h) {
        const int winner = HoleWinner(sideCards, h);
        if (winner >= 0)
            ++won[static_cast<std::size_t>(winner)];
        // Two sides: a lead greater than the holes left ends the match there.
        if (endsWhenDecided && sides == 2 && static_cast<std::size_t>(std::abs(won[0] - won[1])) > holes - h - 1)
            break;
    }
    std::vector<int> margins(cards.size(), 0);
    for (std::size_t g = 0; g < cards.size(); ++g) {
        const std::size_t own = g / size;
        int other = 0;
        for (std::size_t s = 0; s < sides; ++s)
            if (s != own)
                other = std::max(other, won[s]);
        margins[g] = won[own] - other;
    }
    return margins;
}

} // namespace engine::careercmd
