// Career results and money: the standings of an event, each golfer's results, the purse and
// experience booked when an event or round finishes, sponsor bonuses, travel costs and tourneys.
#include "interfaces/CareerCommand.h"

#include "interfaces/Language.h"
#include "libs/engine/CareerBooking.h"
#include "libs/engine/CareerCommandShared.h"
#include "libs/engine/GolfGame.h"

using engine::CareerData;
using engine::CareerEvent;
using engine::CareerGolfer;
using engine::CareerResult;
using engine::CareerRound;
using namespace engine::careercmd;

namespace engine::careercmd {
// The finishers of an event in place order (places from 1; ties keep their array order).
std::vector<const CareerResult*> Standings(const CareerEvent* e) {
    std::vector<const CareerResult*> order;
    if (!e)
        return order;
    for (const CareerResult& result : e->Results) {
        if (result.Position > 0)
            order.push_back(&result);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const CareerResult* a, const CareerResult* b) { return a->Position < b->Position; });
    return order;
}

// The score of the event's kind (its first round's, stroke play without one); a shootout's
// places are scored in strokes. An event booked with strokes only keeps them.
CAREERSCORE ScoreTypeOf(const CareerEvent& event) {
    if (event.StrokeScores)
        return CareerScore_Strokes;
    switch (KindOfPlay(event, event.Rounds.empty() ? CarTypeOfPlay_StrokePlay : event.Rounds.front().TypeOfPlay)) {
    case RoundKind::Match:
        return CareerScore_Match;
    case RoundKind::Points:
        return CareerScore_Points;
    case RoundKind::Skins:
        return CareerScore_Skins;
    case RoundKind::Skill:
        return CareerScore_Skill;
    default:
        return CareerScore_Strokes;
    }
}
} // namespace engine::careercmd

CAREERSCORE CareerCommand::EventScoreType() {
    const CareerEvent* e = SelectedEvent();
    return e ? ScoreTypeOf(*e) : CareerScore_Strokes;
}

void CareerCommand::EventScoreText(std::string& text, int score) {
    const CareerEvent* e = SelectedEvent();
    switch (e ? ScoreTypeOf(*e) : CareerScore_Strokes) {
    case CareerScore_Points:
        PrintStablefordScore(text, score);
        break;
    case CareerScore_Skins:
        PrintSkinsScore(text, score);
        break;
    case CareerScore_Match:
        PrintMatchScore(text, score);
        break;
    case CareerScore_Skill: {
        const CareerSkillMeasure measure = CareerPlayTypeOf(e->Rounds.front().TypeOfPlay).Measure;
        if (score < 0)
            text = "-";
        else if (measure == CareerSkillMeasure::Drive)
            PrintLongDistance(text, static_cast<float>(score), true);
        else if (measure == CareerSkillMeasure::ToPin)
            PrintShortDistance(text, static_cast<float>(score), false);
        else
            text = std::to_string(score);
        break;
    }
    default:
        PrintStrokeScore(text, score);
        break;
    }
}

int CareerCommand::EventNumFinishers() {
    return static_cast<int>(Standings(SelectedEvent()).size());
}

const char* CareerCommand::EventPlacePlayerName(int place) {
    CareerData* c = SelectedCareer();
    std::vector<const CareerResult*> order = Standings(engine::careerrec::EventAt(c, m_EventId));
    if (place < 1 || static_cast<std::size_t>(place) > order.size())
        return "";
    CareerGolfer* golfer = engine::careerrec::GolferAt(c, order[static_cast<std::size_t>(place - 1)]->Player);
    return golfer ? golfer->Name.c_str() : "";
}

int CareerCommand::EventPlaceScore(int place) {
    std::vector<const CareerResult*> order = Standings(SelectedEvent());
    if (place < 1 || static_cast<std::size_t>(place) > order.size())
        return 0;
    return Sum(order[static_cast<std::size_t>(place - 1)]->Scores);
}


// ---- golfers and results ------------------------------------------------------------------------

const char* CareerCommand::PlayerName() {
    CareerGolfer* g = SelectedGolfer();
    return Text(g ? &g->Name : nullptr);
}

NATIONALITY CareerCommand::PlayerNationality() {
    CareerGolfer* g = SelectedGolfer();
    return static_cast<NATIONALITY>(g ? g->Nationality : 0);
}

void CareerCommand::PlayerRemove() {
    if (CareerGolfer* g = SelectedGolfer())
        g->Removed = true;
}

void CareerCommand::PlayerSetMatchSeed(char* name, NATIONALITY nationality, int seed) {
    CareerData* c = SelectedCareer();
    int id = engine::careerrec::AddGolfer(c, name);
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    if (id < 0)
        return;
    c->Players[static_cast<std::size_t>(id)].Nationality = static_cast<int>(nationality);
    if (e)
        AddResult(*e, id).Seed = seed;
}

int CareerCommand::ResultsPosition() {
    CareerResult* result = engine::careerrec::ResultOf(SelectedEvent(), m_PlayerId);
    return result ? result->Position : 0;
}

int CareerCommand::PlayerResultsPosition() {
    return ResultsPosition();
}

int CareerCommand::PlayerResultsScore() {
    CareerResult* result = engine::careerrec::ResultOf(SelectedEvent(), m_PlayerId);
    return result ? Sum(result->Scores) : 0;
}

int CareerCommand::PlayerResultsMoney() {
    CareerResult* result = engine::careerrec::ResultOf(SelectedEvent(), m_PlayerId);
    return result ? result->Money : 0;
}

int CareerCommand::PlayerResultsSeed() {
    CareerResult* result = engine::careerrec::ResultOf(SelectedEvent(), m_PlayerId);
    return result ? result->Seed : 0;
}

bool CareerCommand::PlayerResultsTie() {
    CareerResult* result = engine::careerrec::ResultOf(SelectedEvent(), m_PlayerId);
    return result && result->Tie;
}

int CareerCommand::PlayerResultsStrokes(int round) {
    CareerResult* result = engine::careerrec::ResultOf(SelectedEvent(), m_PlayerId);
    return result && round >= 1 && static_cast<std::size_t>(round) <= result->Strokes.size()
               ? result->Strokes[static_cast<std::size_t>(round - 1)]
               : 0;
}

int CareerCommand::PlayerResultsRoundScore(int round) {
    CareerResult* result = engine::careerrec::ResultOf(SelectedEvent(), m_PlayerId);
    return result && round >= 1 && static_cast<std::size_t>(round) <= result->Scores.size()
               ? result->Scores[static_cast<std::size_t>(round - 1)]
               : 0;
}

int CareerCommand::PlayerResultsTotalStrokes() {
    CareerResult* result = engine::careerrec::ResultOf(SelectedEvent(), m_PlayerId);
    return result ? Sum(result->Strokes) : 0;
}

bool CareerCommand::PlayerResultsFinishedRound(int round) {
    return PlayerResultsStrokes(round) > 0;
}

bool CareerCommand::PlayerResultsParticipated() {
    return engine::careerrec::ResultOf(SelectedEvent(), m_PlayerId) != nullptr;
}


void CareerCommand::GetRecord(CAR_RECORDS record, char* name, float& value) {
    CareerData* c = SelectedCareer();
    int index = static_cast<int>(record);
    if (!c || index < 0 || index >= NumCareerRecords)
        return;
    const engine::CareerRecordEntry& entry = c->Records[static_cast<std::size_t>(index)];
    if (name)
        CopyToBuffer(name, 33, entry.Holder);
    value = entry.Value;
}

void CareerCommand::SetRecord(CAR_RECORDS record, char* name, float value) {
    CareerData* c = SelectedCareer();
    int index = static_cast<int>(record);
    if (!c || index < 0 || index >= NumCareerRecords)
        return;
    char holder[33] = {};
    CopyNameToField(holder, sizeof(holder), name);
    c->Records[static_cast<std::size_t>(index)] = {holder, value};
}

int CareerCommand::GetSponsorBonus(int itemsUsed) {
    // The career golfer's sponsor pays on the prize money of a placed finish: 10%, 5% more for
    // each of its items the golfer uses (up to 4), twice that at an event it sponsors itself.
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    const CareerGolfer* golfer = engine::careerrec::GolferAt(c, m_PlayerId);
    const CareerResult* result = engine::careerrec::ResultOf(e, m_PlayerId);
    CareerPlayer* player = GetCareerPlayerInstance();
    if (!e || !golfer || !result || !player || !SameName(golfer->Name, player->GetName()) ||
        result->Position < 1 || result->Money <= 0)
        return 0;
    const int sponsor = player->Sponsor();
    if (sponsor < 0 || sponsor > MaxSponsorId || sponsor == NoSponsor)
        return 0;
    long long percent = 10 + 5 * std::clamp(itemsUsed, 0, 4);
    if (e->Sponsor == sponsor)
        percent *= 2;
    return static_cast<int>(std::min<long long>(static_cast<long long>(result->Money) * percent / 100, INT_MAX));
}

CareerPlayer* CareerCommand::FindCareerPlayerInGame() {
    CGameSettings* settings = GameSettings(m_Kernel);
    if (!settings)
        return nullptr;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        if (auto* career = ref ? dynamic_cast<CareerPlayer*>(ref->GetPlayer()) : nullptr)
            return career;
    }
    return nullptr;
}


// ---- the virtual operations -----------------------------------------------------------------------

void CareerCommand::SelectLastCompletedEvent() {
    CareerData* c = SelectedCareer();
    if (c)
        SelectEvent(c->LastCompletedEvent);
}

int CareerCommand::GetExpPointsWon() {
    CareerEvent* e = SelectedEvent();
    return e ? e->ExpWon : 0;
}

int CareerCommand::EventBegin() {
    if (!BeginSelectedEvent())
        return 0;
    // Kept at once: a round left before it books anything leaves its event in progress (entered
    // and paid for), not as if it had never been entered.
    SaveToFile();
    return 1;
}

bool CareerCommand::BeginSelectedEvent() {
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    if (!c || !e || e->Status == TournamentStatus_Completed)
        return false;
    if (e->Status == TournamentStatus_NotStarted) {
        e->CurrentRound = 1;
        e->Results.clear();
        e->StrokeScores = false;
        for (CareerRound& round : e->Rounds)
            round.Completed = false;
    }
    e->Status = TournamentStatus_InProgress;
    c->CurrentEvent = m_EventId;
    m_RoundId = e->CurrentRound - 1;
    return true;
}

namespace engine::careercmd {
// A golfer's round as his game played it: his card on the round's holes (strokes against the
// par of the holes he played), and what the game's contest gave him.
RoundBooking PlayedBooking(const CareerEvent& e, const CareerRound& r, CPlayer& player, CGolfGame* game) {
    RoundBooking booking;
    std::vector<int> strokes, pars;
    bool parsKnown = true;
    for (int hole = 1; hole <= 72; ++hole) {
        const int played = static_cast<int>(player.GetStrokesEntry(hole));
        if (played <= 0)
            continue;
        const CCourseHole* layout = game ? game->GetLayout((hole - 1) % 18 + 1) : nullptr;
        strokes.push_back(played);
        pars.push_back(layout ? layout->Par : 0);
        parsKnown = parsKnown && layout;
    }
    booking.Strokes = Sum(strokes);
    const int par = parsKnown ? Sum(pars) : ParOfRound(r);
    booking.Par = par;
    const int index = game ? game->IndexOf(&player) : -1;
    switch (KindOfRound(e, r)) {
    case RoundKind::Points:
        booking.Score = parsKnown ? PointsOfCard(strokes, pars) : player.TotalScore();
        break;
    // A golfer whose game is gone counts the total it left him: his skins, or his holes up in
    // his match.
    case RoundKind::Skins:
        booking.Score = game ? game->GetSkinsScore(&player) : player.TotalScore();
        booking.Winnings = game ? game->GetSkinsMoney(&player) : 0;
        break;
    case RoundKind::Match:
        booking.Score = game ? game->GetMatchMargin(&player) : player.TotalScore();
        booking.Order = game ? game->GetMatchSidesAgainst(&player) : 1;
        break;
    case RoundKind::Shootout: {
        booking.Score = booking.Strokes - par;
        // The golfers out before him; the last one left outlasted every other.
        const int out = game ? game->GetShootoutOutOrder(&player) : 0;
        int gone = 0;
        for (int i = 0; game && i < game->GetNumPlayers(); ++i)
            gone += game->GetShootoutOutOrder(game->GetPlayer(i)) > 0;
        booking.Order = out > 0 ? out - 1 : gone;
        break;
    }
    case RoundKind::Skill: {
        const int skill = SkillOfRound(r);
        const SkillStat* stat = game ? game->GetSkillStat(static_cast<SKILLTYPE>(skill), index) : nullptr;
        const RoundBooking measure = SkillBooking(skill, stat ? stat->Dist : 0.0f, stat && stat->Measured);
        booking.Score = measure.Score;
        booking.Order = measure.Order;
        break;
    }
    default:
        booking.Score = booking.Strokes - par;
        break;
    }
    return booking;
}

// What places a golfer, lower first: by the event's format, the total strokes, the most points,
// skins or holes up, the latest out of a shootout, the best measure of a skill; in a match-play
// championship the matches won in a row from the first (the champion won them all; the others
// went out in the round after their last win); in a two-sided event (a cup, a team match) the
// points of the golfer's side. An event booked with strokes only places by them.
long long PlaceKey(const CareerEvent& e, const CareerResult& result, const std::array<float, 2>& sidePoints,
                   int side) {
    if (e.Format == CarFormat_MatchChampionship) {
        long long won = 0;
        while (static_cast<std::size_t>(won) < result.Scores.size() && result.Scores[static_cast<std::size_t>(won)] > 0)
            ++won;
        return -won;
    }
    if (e.StrokeScores)
        return Sum(result.Strokes);
    if (IsTwoSidedEvent(e))
        return -static_cast<long long>(sidePoints[static_cast<std::size_t>(side)] * 2.0f);
    switch (KindOfEvent(e)) {
    case RoundKind::Points:
    case RoundKind::Skins:
    case RoundKind::Match:
        return -static_cast<long long>(Sum(result.Scores));
    case RoundKind::Shootout:
    case RoundKind::Skill:
        return -static_cast<long long>(Sum(result.Order));
    default:
        return Sum(result.Strokes);
    }
}

// The side of a two-sided event a golfer plays for: a team match's opponent team is side 1; a
// cup's sides are the golfers of nationality 0 and the others.
int SideOf(const CareerData& c, const CareerEvent& e, int player) {
    const CareerGolfer* golfer = engine::careerrec::GolferAt(const_cast<CareerData*>(&c), player);
    if (e.TeamOpponent >= 0) {
        if (e.TeamOpponent < static_cast<int>(c.Teams.size())) {
            const std::vector<std::int32_t>& members = c.Teams[static_cast<std::size_t>(e.TeamOpponent)].Players;
            if (std::find(members.begin(), members.end(), player) != members.end())
                return 1;
        }
        return 0;
    }
    return golfer && golfer->Nationality == 0 ? 0 : 1;
}

// The match points each side of a two-sided event won: a match won is a point, a halved one a
// half, each match counted once however many golfers a side it plays; a match over several
// rounds is decided by its holes over all of them.
std::array<float, 2> SidePoints(const CareerData& c, const CareerEvent& e) {
    std::array<float, 2> points{};
    if (!IsTwoSidedEvent(e) || e.Rounds.empty())
        return points;
    const bool perEvent = MatchHolesAddUpOverRounds(e);
    for (const CareerResult& result : e.Results) {
        const int side = SideOf(c, e, result.Player);
        if (perEvent) {
            if (RoundsPlayed(result) > 0)
                points[static_cast<std::size_t>(side)] += MatchPoint(Sum(result.Scores), Sum(result.Order)) /
                                                          static_cast<float>(SideSizeOfRound(e.Rounds.front()));
            continue;
        }
        for (std::size_t r = 0; r < e.Rounds.size() && r < result.Strokes.size() && r < result.Scores.size(); ++r)
            if (result.Strokes[r] > 0)
                points[static_cast<std::size_t>(side)] +=
                    MatchPoint(result.Scores[r], r < result.Order.size() ? result.Order[r] : 0) /
                    static_cast<float>(SideSizeOfRound(e.Rounds[r]));
    }
    return points;
}
} // namespace engine::careercmd

int CareerCommand::EventFinish() {
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    if (!c || !e || e->Status == TournamentStatus_Completed)
        return 0;
    // Places by the format of the golfers who played every round; the others finish unplaced.
    // A match-play championship places every golfer of its bracket by the round he reached, a
    // two-sided event every golfer who played for a side.
    const bool knockOut = e->Format == CarFormat_MatchChampionship;
    const bool twoSided = IsTwoSidedEvent(*e) && !e->StrokeScores;
    const std::array<float, 2> sidePoints = twoSided ? SidePoints(*c, *e) : std::array<float, 2>{};
    std::vector<CareerResult*> field;
    std::map<const CareerResult*, long long> keys;
    for (CareerResult& result : e->Results) {
        result.Position = 0;
        result.Tie = false;
        result.Money = 0;
        if (!e->Rounds.empty() && (knockOut || twoSided ? RoundsPlayed(result) > 0
                                                        : RoundsPlayed(result) == static_cast<int>(e->Rounds.size()))) {
            field.push_back(&result);
            keys[&result] = PlaceKey(*e, result, sidePoints, twoSided ? SideOf(*c, *e, result.Player) : 0);
        }
    }
    std::stable_sort(field.begin(), field.end(),
                     [&keys](const CareerResult* a, const CareerResult* b) { return keys[a] < keys[b]; });
    // Skins pay what the skins won were worth; the other formats share the purse by place.
    const bool skins = !e->StrokeScores && KindOfEvent(*e) == RoundKind::Skins;
    // A two-sided event whose sides won as much has no winner: both share the place after it.
    const bool halved = twoSided && sidePoints[0] == sidePoints[1];
    // Only stroke and points play play off a tie for the lead.
    const RoundKind kind = e->StrokeScores ? RoundKind::Strokes : KindOfEvent(*e);
    const bool playOff = e->Format == CarFormat_StrokePlay && (kind == RoundKind::Strokes || kind == RoundKind::Points);
    for (std::size_t i = 0; i < field.size();) {
        std::size_t j = i;
        while (j < field.size() && keys[field[j]] == keys[field[i]])
            ++j;
        // Tied golfers share the place and split the prizes of the places they fill.
        const std::size_t place = halved ? 2 : i + 1;
        long long share = 0;
        for (std::size_t k = place; k < place + (j - i); ++k)
            share += PurseShare(static_cast<int>(k));
        long long money = static_cast<long long>(e->Purse) * share / 1000 / static_cast<long long>(j - i);
        for (std::size_t k = i; k < j; ++k) {
            field[k]->Position = static_cast<int>(place);
            field[k]->Tie = j - i > 1;
            field[k]->Money = static_cast<int>(std::clamp<long long>(skins ? Sum(field[k]->Winnings) : money, 0, INT_MAX));
        }
        if (i == 0 && j - i > 1 && playOff)
            e->SuddenDeath = true;
        i = j;
    }
    e->Status = TournamentStatus_Completed;
    e->CurrentRound = static_cast<int>(e->Rounds.size()) + 1;
    // It stays the current event until another begins: the end-of-round screens read it.
    c->LastCompletedEvent = m_EventId;
    if (CareerPlayer* player = GetCareerPlayerInstance()) {
        int id = engine::careerrec::FindGolfer(c, player->GetName());
        if (CareerResult* result = engine::careerrec::ResultOf(e, id))
            BookResultForCareerPlayer(*c, *e, *result, ExpForFinish(BookedPlace(*e, result->Position)));
    }
    return 1;
}

int CareerCommand::RoundFinish() {
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    CareerRound* r = engine::careerrec::RoundAt(e, m_RoundId);
    CGameSettings* settings = GameSettings(m_Kernel);
    if (!c || !e || !r || !settings)
        return 0;
    // A sudden-death play-off after a tied event: its holes decide the tie among the golfers
    // still in it and are no strokes of the round, which was booked before it.
    if (settings->InSuddenDeath()) {
        CPlayer* best = nullptr;
        bool shared = false;
        for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
            CPlayer* player = ref ? ref->GetPlayer() : nullptr;
            if (!player || player->IsQuitter())
                continue;
            const int diff = best ? player->TotalScore() - best->TotalScore() : 0;
            if (!best || (settings->ScoreLowToHigh() ? diff < 0 : diff > 0)) {
                best = player;
                shared = false;
            } else if (diff == 0) {
                shared = true;
            }
        }
        if (e->SuddenDeath && best && !shared) {
            const int id = engine::careerrec::FindGolfer(c, best->GetName());
            std::vector<CareerResult*> tied;
            std::size_t winner = 0;
            for (CareerResult& result : e->Results)
                if (result.Position == 1) {
                    if (result.Player == id)
                        winner = tied.size();
                    tied.push_back(&result);
                }
            if (tied.size() > 1 && winner < tied.size() && tied[winner]->Player == id)
                SettleSuddenDeath(*c, *e, tied, winner, dynamic_cast<TourneyCommand*>(this) != nullptr);
        }
        return 1;
    }
    // Each golfer's round as his game played it. A golfer who left the round books nothing,
    // but one knocked out of a shootout played his part of it.
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* player = ref ? ref->GetPlayer() : nullptr;
        if (!player)
            continue;
        int index = -1;
        CGolfGame* game = engine::FindGameOf(player, index);
        if (player->IsQuitter() && !(game && game->IsShootout() && game->GetShootoutOutOrder(player) > 0))
            continue;
        const RoundBooking booking = PlayedBooking(*e, *r, *player, game);
        if (booking.Strokes <= 0)
            continue;
        int id = engine::careerrec::AddGolfer(c, player->GetName());
        if (id >= 0)
            BookRound(*e, AddResult(*e, id), m_RoundId, booking);
    }
    r->Completed = true;
    e->Status = std::max(e->Status, static_cast<std::int32_t>(TournamentStatus_InProgress));
    e->CurrentRound = std::max(e->CurrentRound, m_RoundId + 2);
    c->Quitting = false;
    return 1;
}

bool CareerCommand::IsModeCompleted() {
    CareerData* c = SelectedCareer();
    return c && !c->Events.empty() &&
           std::all_of(c->Events.begin(), c->Events.end(),
                       [](const CareerEvent& e) { return e.Status == TournamentStatus_Completed; });
}

bool CareerCommand::IsRoundCompleted() {
    CareerEvent* e = SelectedEvent();
    CareerRound* r = engine::careerrec::RoundAt(e, m_RoundId);
    if (!r)
        return false;
    if (r->Completed)
        return true;
    // The event's round under way is complete once every game of it has reached its end.
    if (e->Status != TournamentStatus_InProgress || m_RoundId != e->CurrentRound - 1)
        return false;
    CGameCommand games;
    const int count = games.GetNumTotalGames();
    if (count <= 0)
        return false;
    for (int g = 0; g < count; ++g)
        if (!CGameCommand(g).IsEndOfRound())
            return false;
    return true;
}

bool CareerCommand::IsRoundInProgress() {
    CareerEvent* e = SelectedEvent();
    CareerRound* r = engine::careerrec::RoundAt(e, m_RoundId);
    return e && r && e->Status == TournamentStatus_InProgress && !r->Completed && m_RoundId == e->CurrentRound - 1;
}

bool CareerCommand::IsEventCompleted() {
    CareerEvent* e = SelectedEvent();
    if (!e)
        return false;
    // Finished, or every round played: the round that ends it finishes it.
    return e->Status == TournamentStatus_Completed ||
           (!e->Rounds.empty() && std::all_of(e->Rounds.begin(), e->Rounds.end(),
                                              [](const CareerRound& r) { return r.Completed; }));
}

bool CareerCommand::IsEventDateValid(int month, int day, int year) const {
    if (month < 1 || month > 12 || day < 0 || day > 31)
        return false;
    CareerPlayer* player = GetCareerPlayerInstance();
    if (!player)
        return true;
    int m = 0, d = 0, y = 0;
    player->GetCurrentDate(m, d, y);
    return DateKey(month, day, year) >= DateKey(m, d, y);
}

int CareerCommand::GetTravelCost(_GUID* from, _GUID* to, TourStatus status) {
    if (!from || !to || std::memcmp(from, to, sizeof(GUID)) == 0)
        return 0;
    CareerData* c = SelectedCareer();
    auto home = [&](const GUID* g) {
        return c && std::any_of(c->HomeCourses.begin(), c->HomeCourses.end(),
                                [&](const GUID& h) { return std::memcmp(&h, g, sizeof(GUID)) == 0; });
    };
    if (home(from) && home(to))
        return 0;
    int level = std::clamp(static_cast<int>(status), 0, 8);
    return level < 2 ? 0 : 250 * level;
}

// ---- tourneys --------------------------------------------------------------------------------------

TourneyCommand::TourneyCommand() {}
TourneyCommand::TourneyCommand(int career) : CareerCommand(career) {}
TourneyCommand::~TourneyCommand() {}

int TourneyCommand::GetExpPointsWon() {
    return CareerCommand::GetExpPointsWon();
}

int TourneyCommand::EventFinish() {
    if (!CareerCommand::EventFinish())
        return 0;
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    CareerPlayer* player = GetCareerPlayerInstance();
    if (!player || !c || !e)
        return 1;
    const int bonus = TourneyBonus(*e, BookedPlace(*e, CareerPlayerResultPosition(*c, *e)));
    AwardExperience(*player, *e, bonus);
    return 1;
}
