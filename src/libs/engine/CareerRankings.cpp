// Career statistics and rankings: a golfer's statistics by year, the world ranking, cup and
// playoff points, the cut and eligibility, and the cup teams' scores.
#include "interfaces/CareerCommand.h"

#include <bit>

#include "libs/engine/CareerCommandShared.h"

using engine::CareerData;
using engine::CareerEvent;
using engine::CareerGolfer;
using engine::CareerResult;
using engine::CareerRound;
using namespace engine::careercmd;

namespace engine::careercmd {

// Ranking points of a finish: 50 for a win, falling with the place, doubled in a major.
float RankingPoints(int place, bool major) {
    if (place < 1 || place > 30)
        return 0.0f;
    return (major ? 2.0f : 1.0f) * 100.0f / static_cast<float>(place + 1);
}

// A golfer's statistics over the completed events of a year (0 for all years). The scoring
// average is per 18 holes: a shorter round's strokes are scaled up to 18 holes.
struct YearStats {
    int Events = 0;
    int Wins = 0;
    int TopTens = 0;
    int CutsMade = 0;
    long long Money = 0;
    double Strokes18 = 0.0;
    int ScoredRounds = 0; // the rounds of the scoring average
    int Rounds = 0;
};

// The holes a career round plays and the first of them, as the event's set-up gives the round
// its range: nine holes from a random start for a shootout, else by the round's length; the
// custom holes run from the lowest to the highest the round names (by the event's type).
int FirstHoleOfRound(const CareerEvent& event, const CareerRound& round) {
    if (CareerPlayTypeOf(round.TypeOfPlay).Kind == CareerRoundKind::Shootout)
        return 1;
    switch (round.NumHoles) {
    case NumHoles_Back9:
        return 10;
    case 8: {
        const bool named = (event.Type >= 1 && event.Type <= 12) || event.Type == 14 || event.Type == 18;
        const std::uint32_t holes = round.HolesToPlay & 0x3FFFFu;
        return named && holes != 0 ? std::countr_zero(holes) + 1 : 1;
    }
    default:
        return 1;
    }
}

int HolesOfRound(const CareerEvent& event, const CareerRound& round) {
    if (CareerPlayTypeOf(round.TypeOfPlay).Kind == CareerRoundKind::Shootout)
        return 9;
    switch (round.NumHoles) {
    case NumHoles_Front9:
    case NumHoles_Back9:
        return 9;
    case NumHoles_72:
        return 72;
    case 5:
        return 3;
    case 6:
        return 1;
    case 7:
        return 6;
    case 8: {
        const std::uint32_t holes = round.HolesToPlay & 0x3FFFFu;
        if (event.Type == 13)
            return 5;
        const int first = FirstHoleOfRound(event, round);
        if (event.Type >= 1 && event.Type <= 12 && holes != 0)
            return 18 - std::countl_zero(holes << 14) - first + 1;
        return 18 - first + 1;
    }
    default:
        return 18;
    }
}

YearStats StatsOf(const CareerData& c, int player, int year) {
    YearStats s;
    for (const CareerEvent& event : c.Events) {
        if (event.Status != TournamentStatus_Completed || !InYear(event, year))
            continue;
        for (const CareerResult& result : event.Results) {
            if (result.Player != player)
                continue;
            ++s.Events;
            s.Wins += result.Position == 1;
            s.TopTens += result.Position >= 1 && result.Position <= 10;
            s.CutsMade += RoundsPlayed(result) == static_cast<int>(event.Rounds.size());
            s.Money += result.Money;
            // The scoring average counts the rounds played out over their holes: a shootout's
            // golfers go out on the way, a skill is measured on one hole, a match ends where it
            // is decided.
            for (std::size_t r = 0; r < result.Strokes.size() && r < event.Rounds.size(); ++r) {
                const RoundKind kind = KindOfRound(event, event.Rounds[r]);
                if (result.Strokes[r] <= 0 || kind == RoundKind::Shootout || kind == RoundKind::Skill ||
                    kind == RoundKind::Match)
                    continue;
                s.Strokes18 += result.Strokes[r] * 18.0 / HolesOfRound(event, event.Rounds[r]);
                ++s.ScoredRounds;
            }
            s.Rounds += RoundsPlayed(result);
        }
    }
    return s;
}

// Ranks the golfers by their ranking points up to the date (the world ranking).
WGRList WorldRanking(const CareerData& c, int month, int day, int year) {
    std::map<int, std::pair<float, int>> points; // player: points, events
    for (const CareerEvent& event : c.Events) {
        if (!CountsUpTo(event, month, day, year) || event.Year < year - 1)
            continue; // the two last years count
        for (const CareerResult& result : event.Results) {
            auto& entry = points[result.Player];
            entry.first += RankingPoints(result.Position, event.Major);
            entry.second += 1;
        }
    }
    WGRList list;
    for (const auto& [player, entry] : points)
        list.emplace_back(c.Players[static_cast<std::size_t>(player)].Name.c_str(), entry.first, entry.second);
    std::stable_sort(list.begin(), list.end(), [](const WGRListMember& a, const WGRListMember& b) {
        if (a.GetPoints() != b.GetPoints())
            return a.GetPoints() > b.GetPoints();
        return CompareNoCase(a.GetPlayerName(), b.GetPlayerName()) < 0;
    });
    return list;
}

// Points of the year up to the date: one point per thousand won, only from events that are
// not playoffs; golfers of the nationality only when it is 0 or more.
CupPointList PointsList(const CareerData& c, int month, int day, int year, int nationality, bool cupEvents) {
    std::map<int, std::pair<float, int>> points;
    for (const CareerEvent& event : c.Events) {
        if (!CountsUpTo(event, month, day, year) || event.Year != year || event.Playoff)
            continue;
        bool cup = event.Format == CarFormat_CupEvenYears || event.Format == CarFormat_CupOddYears;
        if (cup && !cupEvents)
            continue;
        for (const CareerResult& result : event.Results) {
            const CareerGolfer& golfer = c.Players[static_cast<std::size_t>(result.Player)];
            if (nationality >= 0 && golfer.Nationality != nationality)
                continue;
            auto& entry = points[result.Player];
            entry.first += static_cast<float>(result.Money) / 1000.0f;
            entry.second += 1;
        }
    }
    CupPointList list;
    for (const auto& [player, entry] : points)
        list.emplace_back(c.Players[static_cast<std::size_t>(player)].Name.c_str(), entry.first, entry.second);
    std::stable_sort(list.begin(), list.end(), [](const CupListMember& a, const CupListMember& b) {
        if (a.GetPoints() != b.GetPoints())
            return a.GetPoints() > b.GetPoints();
        return CompareNoCase(a.GetPlayerName(), b.GetPlayerName()) < 0;
    });
    return list;
}

template <class List>
int RankIn(const List& list, const char* name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (name && CompareNoCase(list[i].GetPlayerName(), name) == 0)
            return static_cast<int>(i + 1);
    }
    return 0;
}

float StatValue(const CareerData& c, int player, STATTYPE type, int year) {
    YearStats s = StatsOf(c, player, year);
    switch (type) {
    case Stat_Events:
        return static_cast<float>(s.Events);
    case Stat_Wins:
        return static_cast<float>(s.Wins);
    case Stat_TopTens:
        return static_cast<float>(s.TopTens);
    case Stat_CutsMade:
        return static_cast<float>(s.CutsMade);
    case Stat_Money:
        return static_cast<float>(s.Money);
    case Stat_ScoringAverage:
        return s.ScoredRounds ? static_cast<float>(s.Strokes18 / s.ScoredRounds) : 0.0f;
    case Stat_RoundsPlayed:
        return static_cast<float>(s.Rounds);
    case Stat_MoneyWon:
        return static_cast<float>(s.Money);
    case Stat_CutsMadeShare:
        return s.Events ? static_cast<float>(s.CutsMade) / static_cast<float>(s.Events) : 0.0f;
    case Stat_EventsPlayed:
        return static_cast<float>(s.Events);
    default:
        return 0.0f;
    }
}

} // namespace engine::careercmd

float CareerCommand::PlayerStats(STATTYPE type, int year) {
    CareerData* c = SelectedCareer();
    return engine::careerrec::GolferAt(c, m_PlayerId) ? StatValue(*c, m_PlayerId, type, year) : 0.0f;
}

int CareerCommand::PlayerStatsRanking(STATTYPE type, int year) {
    CareerData* c = SelectedCareer();
    if (!engine::careerrec::GolferAt(c, m_PlayerId))
        return 0;
    // Golfers with events in the year, best first; a lower scoring average is better.
    float own = StatValue(*c, m_PlayerId, type, year);
    if (StatsOf(*c, m_PlayerId, year).Events == 0)
        return 0;
    int better = 0;
    for (std::size_t i = 0; i < c->Players.size(); ++i) {
        if (static_cast<int>(i) == m_PlayerId || StatsOf(*c, static_cast<int>(i), year).Events == 0)
            continue;
        float other = StatValue(*c, static_cast<int>(i), type, year);
        better += type == Stat_ScoringAverage ? other < own : other > own;
    }
    return better + 1;
}

int CareerCommand::PlayerStatsEvents(bool completed, int year) {
    CareerData* c = SelectedCareer();
    if (!engine::careerrec::GolferAt(c, m_PlayerId))
        return 0;
    int count = 0;
    for (CareerEvent& event : c->Events) {
        if (!InYear(event, year) || (completed && event.Status != TournamentStatus_Completed))
            continue;
        count += engine::careerrec::ResultOf(&event, m_PlayerId) != nullptr;
    }
    return count;
}

int CareerCommand::PlayerStatsMoneyEarnings(int year) {
    CareerData* c = SelectedCareer();
    if (!engine::careerrec::GolferAt(c, m_PlayerId))
        return 0;
    return static_cast<int>(std::clamp<long long>(StatsOf(*c, m_PlayerId, year).Money, INT_MIN, INT_MAX));
}

int CareerCommand::PlayerStatsCupRank(const char* name, int month, int day, int year) {
    CareerData* c = SelectedCareer();
    int id = engine::careerrec::FindGolfer(c, name);
    if (id < 0)
        return 0;
    return RankIn(PointsList(*c, month, day, year, c->Players[static_cast<std::size_t>(id)].Nationality, false), name);
}

int CareerCommand::PlayerStatsPlayoffQualifierRank(const char* name, int month, int day, int year) {
    CareerData* c = SelectedCareer();
    return c ? RankIn(PointsList(*c, month, day, year, -1, true), name) : 0;
}

int CareerCommand::PlayerStatsPlayoffParticipantRank(const char* name) {
    CareerData* c = SelectedCareer();
    if (!c)
        return 0;
    // Money won in playoff events decides among their participants.
    std::map<int, long long> money;
    for (const CareerEvent& event : c->Events) {
        if (!event.Playoff || event.Status != TournamentStatus_Completed)
            continue;
        for (const CareerResult& result : event.Results)
            money[result.Player] += result.Money;
    }
    int id = engine::careerrec::FindGolfer(c, name);
    auto own = money.find(id);
    if (own == money.end())
        return 0;
    int better = 0;
    for (const auto& [player, amount] : money)
        better += amount > own->second;
    return better + 1;
}

int CareerCommand::GetNumTopXFinishes(char* name, int top, int year, EVENTTYPE type) {
    CareerData* c = SelectedCareer();
    int id = engine::careerrec::FindGolfer(c, name);
    if (id < 0)
        return 0;
    int count = 0;
    for (CareerEvent& event : c->Events) {
        if (event.Status != TournamentStatus_Completed || !InYear(event, year))
            continue;
        int t = static_cast<int>(type);
        bool matches = t == 0 || t == EventType_Any || (t == EventType_Major ? event.Major : event.Type == t);
        CareerResult* result = engine::careerrec::ResultOf(&event, id);
        if (matches && result && result->Position >= 1 && result->Position <= top)
            ++count;
    }
    return count;
}

namespace engine::careercmd {
// A golfer of the field placed below the cut of a round already played: its standing up to that
// round by the event's format (strokes, or the most points, skins or holes up) against that of
// every golfer who played all of them (ties make the cut together).
bool MissedCut(const CareerEvent& event, int player) {
    const CareerResult* own = engine::careerrec::ResultOf(&event, player);
    if (!own)
        return false;
    // A cut after a round that was played and is not the last one.
    const int played = std::min<int>(event.CurrentRound - 1, static_cast<int>(event.Rounds.size()) - 1);
    for (int round = 0; round < played; ++round) {
        const int cut = event.Rounds[static_cast<std::size_t>(round)].Cut;
        if (cut <= 0)
            continue;
        const RoundKind kind = event.StrokeScores ? RoundKind::Strokes : KindOfEvent(event);
        auto through = [round, kind](const CareerResult& result, long long& key) {
            key = 0;
            for (std::size_t r = 0; r <= static_cast<std::size_t>(round); ++r) {
                if (r >= result.Strokes.size() || result.Strokes[r] <= 0)
                    return false;
                const auto at = [r](const std::vector<std::int32_t>& values) {
                    return r < values.size() ? values[r] : 0;
                };
                switch (kind) {
                case RoundKind::Points:
                case RoundKind::Skins:
                case RoundKind::Match:
                    key -= at(result.Scores);
                    break;
                case RoundKind::Shootout:
                case RoundKind::Skill:
                    key -= at(result.Order);
                    break;
                default:
                    key += result.Strokes[r];
                    break;
                }
            }
            return true;
        };
        long long mine = 0;
        if (!through(*own, mine))
            continue; // not placed by this cut
        int better = 0;
        for (const CareerResult& other : event.Results) {
            long long theirs = 0;
            if (through(other, theirs) && theirs < mine)
                ++better;
        }
        if (better + 1 > cut)
            return true;
    }
    return false;
}
// A golfer of a match-play championship who lost one of the matches played so far (a round
// score of 0 or less, or no score for it) is out of the later rounds.
bool KnockedOut(const CareerEvent& event, int player) {
    if (event.Format != CarFormat_MatchChampionship)
        return false;
    const CareerResult* own = engine::careerrec::ResultOf(&event, player);
    if (!own)
        return false;
    const int played = std::min<int>(event.CurrentRound - 1, static_cast<int>(event.Rounds.size()));
    for (int round = 0; round < played; ++round)
        if (static_cast<std::size_t>(round) >= own->Scores.size() || own->Scores[static_cast<std::size_t>(round)] <= 0)
            return true;
    return false;
}
} // namespace engine::careercmd

ELIGIBILITY CareerCommand::GetPlayerEligibility(const char* name, bool currentRound) {
    CareerData* c = SelectedCareer();
    if (!c || !name || !*name)
        return Eligibility_NotInCareer;
    int id = engine::careerrec::FindGolfer(c, name);
    CareerPlayer* player = GetCareerPlayerInstance();
    // A career that lists nobody is open to everybody.
    bool listed = id >= 0 || c->Players.empty() || (player && CompareNoCase(player->GetName(), name) == 0);
    if (!listed)
        return Eligibility_NotInCareer;
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    if (currentRound && e && e->CurrentRound > 1 && !e->Results.empty() && !engine::careerrec::ResultOf(e, id))
        return Eligibility_NotInCareer; // not in the field after the first round
    if (e && (MissedCut(*e, id) || KnockedOut(*e, id)))
        return Eligibility_MissedCut;
    return Eligibility_Eligible;
}


// ---- rankings -------------------------------------------------------------------------------------

void CareerCommand::ComputeWGRList(WGRList& list, int month, int day, int year) {
    CareerData* c = SelectedCareer();
    list = c ? WorldRanking(*c, month, day, year) : WGRList();
}

void CareerCommand::ComputeCupPointList(CupPointList& list, int month, int day, int year, NATIONALITY nationality) {
    CareerData* c = SelectedCareer();
    list = c ? PointsList(*c, month, day, year, static_cast<int>(nationality), false) : CupPointList();
}

void CareerCommand::ComputePlayoffQualifierPointList(CupPointList& list, int month, int day, int year) {
    CareerData* c = SelectedCareer();
    list = c ? PointsList(*c, month, day, year, -1, true) : CupPointList();
}

namespace engine::careercmd {

// The points of one round of a cup event, the golfers of nationality 0 against the rest: each
// match won is a point to its side, each halved one a half to both (a pair's golfers share their
// match). An event booked with strokes only: team j of one side, in booking order and of the
// round's size, played team j of the other with its best strokes. False when nobody played the
// round.
bool CupRoundPoints(CareerData& c, const CareerEvent& event, std::size_t round, float& home, float& away) {
    std::vector<int> sides[2];
    bool played = false;
    const float team = static_cast<float>(SideSizeOfRound(event.Rounds[round]));
    for (const CareerResult& result : event.Results) {
        const CareerGolfer* golfer = engine::careerrec::GolferAt(&c, result.Player);
        if (!golfer || round >= result.Strokes.size() || result.Strokes[round] <= 0)
            continue;
        played = true;
        const bool homeSide = golfer->Nationality == 0;
        if (!event.StrokeScores) {
            const float point = round < result.Scores.size() && round < result.Order.size()
                                    ? MatchPoint(result.Scores[round], result.Order[round]) / team
                                    : 0.0f;
            (homeSide ? home : away) += point;
            continue;
        }
        sides[homeSide ? 0 : 1].push_back(result.Strokes[round]);
    }
    if (!played)
        return false;
    const std::size_t size = static_cast<std::size_t>(team);
    auto best = [size](const std::vector<int>& side, std::size_t match) {
        const auto first = side.begin() + static_cast<std::ptrdiff_t>(match * size);
        return *std::min_element(first, first + static_cast<std::ptrdiff_t>(size));
    };
    const std::size_t matches = std::min(sides[0].size(), sides[1].size()) / size;
    for (std::size_t m = 0; m < matches; ++m) {
        const int a = best(sides[0], m), b = best(sides[1], m);
        if (a == b) {
            home += 0.5f;
            away += 0.5f;
        } else {
            (a < b ? home : away) += 1.0f;
        }
    }
    return true;
}

} // namespace engine::careercmd

void CareerCommand::ComputeCupTeamScores(float& home, float& away, int round) {
    // Round 0: the event's completed rounds together, never negative. Round r: that round
    // alone, -1 for both sides when it was not played.
    home = away = round == 0 ? 0.0f : -1.0f;
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    if (!c || !e || (e->Format != CarFormat_CupEvenYears && e->Format != CarFormat_CupOddYears) || round < 0 ||
        static_cast<std::size_t>(round) > e->Rounds.size())
        return;
    if (round > 0) {
        float a = 0.0f, b = 0.0f;
        if (CupRoundPoints(*c, *e, static_cast<std::size_t>(round - 1), a, b)) {
            home = a;
            away = b;
        }
        return;
    }
    for (std::size_t r = 0; r < e->Rounds.size(); ++r)
        if (e->Rounds[r].Completed)
            CupRoundPoints(*c, *e, r, home, away);
}

bool CareerCommand::IsPlayoffQualifierRanking(int rank) {
    return rank >= 1 && rank <= PlayoffQualifiers;
}
