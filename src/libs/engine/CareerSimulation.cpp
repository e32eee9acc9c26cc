// Career events and rounds finished by simulation: the holes a simulated round plays, the
// strokes of each golfer, and play-offs settled without play.
#include "interfaces/CareerCommand.h"

#include <cmath>
#include <memory>

#include "libs/engine/CareerBooking.h"
#include "libs/engine/CareerCommandShared.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/GolfGameShared.h"

using engine::CareerData;
using engine::CareerEvent;
using engine::CareerGolfer;
using engine::CareerResult;
using engine::CareerRound;
using namespace engine::careercmd;

namespace engine::careercmd {

// The holes a simulated round plays: those of the round's course (the loaded one when it is
// that course, else read from its file once), else of the first course we install, else a
// plain par-72 course; the holes the round plays (from the first of a fixed range, the course
// four times over for 72 holes; as many holes as the round's par asks from a random start).
std::vector<const CCourseHole*> SimulatedHoles(CGolfKernel* kernel, const CareerEvent& event, const CareerRound& info) {
    static std::map<std::string, CCourseLayout> s_CareerLayouts; // by course file
    const std::vector<CCourseHole>* holes = nullptr;
    std::vector<const CCourseHole*> course;
    CCourseManager* manager = kernel ? kernel->CourseManager() : nullptr;
    if (manager) {
        CCourse* loaded = manager->GetCourse(-1);
        if (loaded && loaded->GetGuid() == info.Course) {
            for (int hole = 1; hole <= 18; ++hole)
                if (const CCourseHole* layout = loaded->GetHoleLayout(hole))
                    course.push_back(layout);
        }
        CourseInfoC* wanted = manager->GetCourseInfo(info.Course);
        std::vector<CourseInfoC*> candidates;
        if (wanted && !wanted->IsCompositeCourse())
            candidates.push_back(wanted);
        for (CourseInfoC* other : manager->GetCourseInfoList())
            if (other && !other->IsCompositeCourse())
                candidates.push_back(other);
        for (CourseInfoC* candidate : candidates) {
            if (course.size() == 18 || holes)
                break;
            const std::string file = candidate->GetFileName();
            auto found = s_CareerLayouts.find(file);
            if (found == s_CareerLayouts.end()) {
                CCourseLayout layout;
                if (layout.Read(file) != CourseLoad_Ok || layout.Holes.size() != 18)
                    continue;
                found = s_CareerLayouts.emplace(file, std::move(layout)).first;
            }
            holes = &found->second.Holes;
        }
    }
    if (course.size() != 18) {
        course.clear();
        if (!holes)
            holes = &engine::PlainCourseHoles();
        for (const CCourseHole& hole : *holes)
            course.push_back(&hole);
    }
    std::size_t first = 0, count = 18;
    switch (info.NumHoles) {
    case 1:
        count = 9;
        break;
    case 2:
        first = 9;
        count = 9;
        break;
    case 5:
    case 6:
    case 7:
        count = static_cast<std::size_t>(ParOfRound(info) / 4);
        break;
    case 8:
        first = static_cast<std::size_t>(FirstHoleOfRound(event, info) - 1);
        count = static_cast<std::size_t>(HolesOfRound(event, info));
        break;
    default:
        break;
    }
    std::vector<const CCourseHole*> played;
    const int laps = info.NumHoles == NumHoles_72 ? 4 : 1;
    for (int lap = 0; lap < laps; ++lap)
        for (std::size_t i = first; i < first + count && i < course.size(); ++i)
            played.push_back(course[i]);
    return played;
}

namespace {

// A golfer of a simulated round: he plays the round's holes with the shot model, as a game
// nobody watches would, with dice seeded from what is simulated so that the same career always
// simulates the same way. A golfer of the game plays as its profile; a golfer of the career's
// field by its strength. The round's wind is drawn first, then the holes are played in order.
struct SimulatedGolfer {
    SimulatedGolfer(const CareerData& career, int event, int round, const CareerGolfer& golfer, const CareerRound& info,
                    CPlayer* player)
        : Dice(Mix(Mix(Mix(HashText(career.Name), static_cast<std::uint32_t>(event)), static_cast<std::uint32_t>(round)),
                   HashText(golfer.Name))),
          Profile(player ? engine::ProfileOf(player)
                         : engine::ProfileForScoring(engine::ScoringForStrength(
                               static_cast<float>(std::min<std::uint32_t>(golfer.Attributes, 100))))),
          Conditions(engine::MakeConditions(info.Wind, info.GreenSpeed, info.RoughLength, info.PinDifficulty)),
          Carries(engine::CarriesFor(Profile.CarryFactor)) {
        WindSpeed = engine::WindSpeedForBand(Conditions.WindBand, Dice);
        WindDirection = WindSpeed > 0.0f ? 6.2831853f * Dice.Uniform() : 0.0f;
    }

    // The hole played (added to the card); 0 for a hole that cannot be played.
    int Play(const CCourseHole* hole) {
        if (!hole || hole->Tees.empty() || hole->Pins.empty())
            return 0;
        return engine::SimulateHole(*hole, hole->GetPin(0), engine::CalibrationTee, Carries, Profile, WindDirection,
                                    WindSpeed, Conditions, Dice, Card);
    }
    // A hole played off the card (an extra hole, a chip-off's hole).
    int PlayExtra(const CCourseHole* hole) {
        engine::SimulatedCard extra;
        std::swap(extra, Card);
        const int strokes = Play(hole);
        std::swap(extra, Card);
        return strokes;
    }
    // A chip of a shootout's chip-off: its distance from the pin, the better golfer nearer.
    float Chip() { return std::fabs(Dice.Gaussian(6.0f * engine::InchesPerYard * (1.5f - Profile.Skill))); }

    engine::CShotDice Dice;
    engine::GolferProfile Profile;
    engine::PlayConditions Conditions;
    engine::ClubCarries Carries;
    float WindSpeed = 0.0f;
    float WindDirection = 0.0f;
    engine::SimulatedCard Card;
    std::vector<int> Pars; // of the holes on the card
};

// Golfers in one game of a simulated round: the two sides of a match event's match, four for
// the hole-by-hole contests of an open event; each golfer alone in the others.
std::size_t SimulatedGroupSize(const CareerEvent& e, const CareerRound& info, RoundKind kind) {
    switch (kind) {
    case RoundKind::Match:
        if (e.Format != CarFormat_StrokePlay || IsTwoSidedEvent(e))
            return 2 * static_cast<std::size_t>(SideSizeOfRound(info));
        return 4;
    case RoundKind::Skins:
    case RoundKind::Shootout:
        return 4;
    default:
        return 1;
    }
}

// One game of a simulated round: the golfers First to Last (not included) of the field, each
// booked in Bookings; a golfer without an id has no SimulatedGolfer.
struct SimulatedGame {
    const CareerEvent& Event;
    const CareerRound& Info;
    int Round;
    const std::vector<Entrant>& Field;
    const std::vector<std::unique_ptr<SimulatedGolfer>>& Golfers;
    const std::vector<const CCourseHole*>& Holes;
    std::vector<RoundBooking>& Bookings;
    std::size_t First;
    std::size_t Last;

    // The game's golfers play the round's holes; their cards in the game's order (empty for a
    // golfer who plays nothing).
    std::vector<std::vector<int>> PlayCards() const {
        std::vector<std::vector<int>> cards;
        for (std::size_t g = First; g < Last; ++g) {
            SimulatedGolfer* golfer = Golfers[g].get();
            if (golfer)
                for (const CCourseHole* hole : Holes)
                    if (golfer->Play(hole) > 0)
                        golfer->Pars.push_back(hole->Par);
            cards.push_back(golfer ? golfer->Card.Strokes : std::vector<int>());
            if (golfer)
                Bookings[g].Strokes = golfer->Card.Total;
        }
        return cards;
    }
};

// After each hole the most strokes go out; a tie is settled by a chip, the farthest from the pin
// out (the last listed of an equal chip). The last one left wins; one without an id goes out
// first.
void SimulateShootout(const SimulatedGame& game) {
    std::vector<std::size_t> in;
    int out = 0;
    for (std::size_t g = game.First; g < game.Last; ++g) {
        if (game.Golfers[g])
            in.push_back(g);
        else
            game.Bookings[g].Order = out++;
    }
    const std::vector<const CCourseHole*>& holes = game.Holes;
    for (std::size_t k = 0; in.size() > 1 && !holes.empty() && k < 4 * holes.size(); ++k) {
        const CCourseHole* hole = holes[k % holes.size()];
        int most = -1;
        std::vector<std::size_t> tied;
        for (std::size_t g : in) {
            const int strokes = game.Golfers[g]->Play(hole);
            game.Golfers[g]->Pars.push_back(hole->Par);
            if (strokes > most) {
                most = strokes;
                tied.assign(1, g);
            } else if (strokes == most) {
                tied.push_back(g);
            }
        }
        std::size_t gone = tied.back();
        float farthest = -1.0f;
        for (std::size_t g : tied) {
            const float chip = tied.size() > 1 ? game.Golfers[g]->Chip() : 0.0f;
            if (chip >= farthest) {
                farthest = chip;
                gone = g;
            }
        }
        game.Bookings[gone].Order = out++;
        in.erase(std::find(in.begin(), in.end(), gone));
    }
    for (std::size_t g : in)
        game.Bookings[g].Order = out;
    for (std::size_t g = game.First; g < game.Last; ++g)
        if (game.Golfers[g]) {
            game.Bookings[g].Strokes = game.Golfers[g]->Card.Total;
            game.Bookings[g].Score = game.Golfers[g]->Card.Total - Sum(game.Golfers[g]->Pars);
        }
}

// Strokes against the par of the holes played.
void SimulateStrokes(const SimulatedGame& game) {
    game.PlayCards();
    for (std::size_t g = game.First; g < game.Last; ++g)
        if (game.Golfers[g])
            game.Bookings[g].Score = game.Golfers[g]->Card.Total - Sum(game.Golfers[g]->Pars);
}

void SimulatePoints(const SimulatedGame& game) {
    game.PlayCards();
    for (std::size_t g = game.First; g < game.Last; ++g)
        if (game.Golfers[g])
            game.Bookings[g].Score = PointsOfCard(game.Golfers[g]->Card.Strokes, game.Golfers[g]->Pars);
}

// Each hole is worth its share of the purse; a skin carried past the last hole is played for on
// the round's holes again, as a game extends.
void SimulateSkins(const SimulatedGame& game) {
    const std::vector<std::vector<int>> cards = game.PlayCards();
    const std::vector<const CCourseHole*>& holes = game.Holes;
    const int value = holes.empty() ? 0 : game.Event.Purse / static_cast<int>(holes.size());
    std::vector<std::vector<int>> extra;
    std::vector<int> skins, money;
    ScoreSkins(cards, value, extra, skins, money);
    const int carried = std::accumulate(skins.begin(), skins.end(), 0);
    if (carried < static_cast<int>(holes.size()))
        for (std::size_t k = 0; k < engine::golfgame::MaxExtraHoles && !holes.empty(); ++k) {
            extra.emplace_back();
            for (std::size_t g = game.First; g < game.Last; ++g)
                extra.back().push_back(game.Golfers[g] ? game.Golfers[g]->PlayExtra(holes[k % holes.size()]) : 0);
            ScoreSkins(cards, value, extra, skins, money);
            if (std::accumulate(skins.begin(), skins.end(), 0) == static_cast<int>(holes.size()))
                break;
        }
    for (std::size_t g = game.First; g < game.Last; ++g) {
        game.Bookings[g].Score = skins[g - game.First];
        game.Bookings[g].Winnings = money[g - game.First];
    }
}

// The holes up of each golfer's side. Side 0 against side 1: a side that gives its match away
// loses it; a halved match of a match-play championship goes to the better seed, of the team
// tour by the toss of a coin (as an unwatched game decides it). Against a golfer without an id
// the match is won.
void SimulateMatch(const SimulatedGame& game) {
    const CareerEvent& e = game.Event;
    const std::vector<std::vector<int>> cards = game.PlayCards();
    const int side = SideSizeOfRound(game.Info);
    std::vector<int> margins = MatchMargins(cards, side, e.Rounds.size() <= 1 || !MatchHolesAddUpOverRounds(e));
    const std::size_t sides = (cards.size() + static_cast<std::size_t>(side) - 1) / static_cast<std::size_t>(side);
    const std::size_t first = game.First, last = game.Last;
    if (sides == 2) {
        const auto sideOf = [&](std::size_t g) { return (g - first) / static_cast<std::size_t>(side); };
        bool quit[2] = {false, false};
        int seed[2] = {17, 17};
        for (std::size_t g = first; g < last; ++g) {
            quit[sideOf(g)] = quit[sideOf(g)] || game.Field[g].Quitter;
            const CareerResult* result = engine::careerrec::ResultOf(&e, game.Field[g].Id);
            if (result && result->Seed > 0)
                seed[sideOf(g)] = std::min(seed[sideOf(g)], result->Seed);
        }
        int lead = margins.front(); // side 0's holes up
        if (quit[0] != quit[1])
            lead = quit[0] ? std::min(lead, -1) : std::max(lead, 1);
        else if (lead == 0 && e.Format == CarFormat_MatchChampionship)
            lead = seed[0] <= seed[1] ? 1 : -1;
        else if (lead == 0 && e.TeamOpponent >= 0)
            lead = Mix(Mix(HashText(e.Name), static_cast<std::uint32_t>(game.Round)), static_cast<std::uint32_t>(first)) % 2
                       ? 1
                       : -1;
        for (std::size_t g = first; g < last; ++g)
            margins[g - first] = sideOf(g) == 0 ? lead : -lead;
    }
    for (std::size_t g = first; g < last; ++g) {
        game.Bookings[g].Score = margins[g - first];
        game.Bookings[g].Order = static_cast<int>(sides) - 1;
    }
}

// The skill's measure on the round's one hole.
void SimulateSkill(const SimulatedGame& game) {
    game.PlayCards();
    const int skill = SkillOfRound(game.Info);
    const CareerSkillMeasure kind = CareerPlayTypeOf(game.Info.TypeOfPlay).Measure;
    for (std::size_t g = game.First; g < game.Last; ++g) {
        const engine::SimulatedCard* card = game.Golfers[g] ? &game.Golfers[g]->Card : nullptr;
        const bool measured = card && !card->HolePutts.empty();
        const float measure = !measured                                 ? 0.0f
                              : kind == CareerSkillMeasure::Drive       ? card->FirstShotInches.front()
                              : kind == CareerSkillMeasure::ToPin       ? card->FirstShotToPin.front()
                                                                        : static_cast<float>(card->HolePutts.front());
        const RoundBooking booking = SkillBooking(skill, measure, measured);
        game.Bookings[g].Score = booking.Score;
        game.Bookings[g].Order = booking.Order;
    }
}

} // namespace

// A simulated round of the event for the field in playing order (each game of the round its
// next golfers), booked by the round's format. Golfers without an id play nothing: a match
// against one is won, and one out of a shootout goes out first.
void SimulateFormatRound(CGolfKernel* kernel, CareerData& c, int eventId, int round, const std::vector<Entrant>& field) {
    CareerEvent& e = c.Events[static_cast<std::size_t>(eventId)];
    const CareerRound& info = e.Rounds[static_cast<std::size_t>(round)];
    const RoundKind kind = KindOfRound(e, info);
    std::vector<const CCourseHole*> holes = SimulatedHoles(kernel, e, info);
    // A skill is measured on the round's first hole, which ends the contest.
    if (kind == RoundKind::Skill && holes.size() > 1)
        holes.erase(holes.begin() + 1, holes.end());
    std::vector<std::unique_ptr<SimulatedGolfer>> golfers;
    for (const Entrant& entrant : field) {
        const CareerGolfer* golfer = engine::careerrec::GolferAt(&c, entrant.Id);
        golfers.push_back(golfer ? std::make_unique<SimulatedGolfer>(c, eventId, round, *golfer, info, entrant.Player)
                                 : nullptr);
    }
    std::vector<RoundBooking> bookings(field.size());
    const std::size_t group = SimulatedGroupSize(e, info, kind);
    for (std::size_t first = 0; first < field.size(); first += group) {
        const SimulatedGame game{e, info, round, field, golfers, holes, bookings, first, std::min(field.size(), first + group)};
        switch (kind) {
        case RoundKind::Shootout: SimulateShootout(game); break;
        case RoundKind::Points: SimulatePoints(game); break;
        case RoundKind::Skins: SimulateSkins(game); break;
        case RoundKind::Match: SimulateMatch(game); break;
        case RoundKind::Skill: SimulateSkill(game); break;
        case RoundKind::Strokes: SimulateStrokes(game); break;
        }
    }
    for (std::size_t g = 0; g < field.size(); ++g)
        if (golfers[g])
            bookings[g].Par = Sum(golfers[g]->Pars);
    for (std::size_t g = 0; g < field.size(); ++g)
        if (field[g].Id >= 0 && golfers[g])
            BookRound(e, AddResult(e, field[g].Id), round, bookings[g]);
}

} // namespace engine::careercmd

int CareerCommand::EventSetPlayerScores() {
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    CGameSettings* settings = GameSettings(m_Kernel);
    if (!c || !e || !settings)
        return 0;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (!golfer)
            continue;
        // A round taken up from a backup or a saved game keeps the total its golfers had.
        int index = -1;
        if (const CGolfGame* game = engine::FindGameOf(golfer, index); game && game->TookUpSavedRound())
            continue;
        CareerResult* result = engine::careerrec::ResultOf(e, engine::careerrec::FindGolfer(c, golfer->GetName()));
        golfer->SetTotalScore(result ? Sum(result->Scores) : 0);
    }
    return EventIsCupPlayFormat() ? 1 : 0;
}

int CareerCommand::EventSimulateInProgress() {
    CareerData* c = SelectedCareer();
    if (!c || !engine::careerrec::EventAt(c, c->CurrentEvent))
        return 0;
    CareerEvent& e = c->Events[static_cast<std::size_t>(c->CurrentEvent)];
    if (e.Status != TournamentStatus_InProgress)
        return 0;
    SelectEvent(c->CurrentEvent);
    return EventFinishSimulated();
}

int CareerCommand::EventFinishSimulated() {
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    if (!c || !e || e->Status == TournamentStatus_Completed)
        return 0;
    // A field that never played gets the career's golfers; then every round still open is
    // played out for everybody in the field.
    if (e->Results.empty()) {
        for (std::size_t i = 0; i < c->Players.size(); ++i) {
            if (!c->Players[i].Removed)
                AddResult(*e, static_cast<int>(i));
        }
    }
    for (std::size_t r = 0; r < e->Rounds.size(); ++r) {
        // Who plays the round, in the order its games are made: the field in its order; in a
        // match-play championship the winners of the round before, in the order of the draw.
        std::vector<const CareerResult*> entrants;
        for (const CareerResult& result : e->Results) {
            const bool played = r < result.Strokes.size() && result.Strokes[r] > 0;
            const bool goesOn = e->Format != CarFormat_MatchChampionship || r == 0 ||
                                (r - 1 < result.Scores.size() && result.Scores[r - 1] > 0);
            if (!played && goesOn)
                entrants.push_back(&result);
        }
        if (e->Format == CarFormat_MatchChampionship)
            std::stable_sort(entrants.begin(), entrants.end(), [](const CareerResult* a, const CareerResult* b) {
                return DrawSlotOfSeed(a->Seed) < DrawSlotOfSeed(b->Seed);
            });
        if (e->Format == CarFormat_CupEvenYears || e->Format == CarFormat_CupOddYears) {
            // A cup's sides by nationality take turns, a team of the round's size at a time, as
            // its set-up lays a round out; the longer side's rest plays nobody.
            std::vector<const CareerResult*> sides[2];
            for (const CareerResult* result : entrants) {
                const CareerGolfer* golfer = engine::careerrec::GolferAt(c, result->Player);
                sides[golfer && golfer->Nationality == 0 ? 0 : 1].push_back(result);
            }
            const std::size_t team = static_cast<std::size_t>(SideSizeOfRound(e->Rounds[r]));
            entrants.clear();
            for (std::size_t first = 0; first < sides[0].size() || first < sides[1].size(); first += team)
                for (const auto& side : sides)
                    for (std::size_t k = first; k < first + team && k < side.size(); ++k)
                        entrants.push_back(side[k]);
        }
        std::vector<Entrant> field;
        for (const CareerResult* result : entrants)
            field.push_back(Entrant{result->Player, nullptr, false});
        if (!field.empty())
            SimulateFormatRound(m_Kernel, *c, m_EventId, static_cast<int>(r), field);
        e->Rounds[r].Completed = true;
    }
    e->CurrentRound = static_cast<int>(e->Rounds.size()) + 1;
    const SimulatedFinish simulated;
    return EventFinish();
}

namespace engine::careercmd {

// The tie for the lead decided: the winner first, the others second (shared by more than one).
// A win the tied booking held back for the play-off goes to the winner now: the event's trophy,
// its advance and the experience of first place over second (with an end-of-level tourney's
// bonus).
void SettleSuddenDeath(CareerData& c, CareerEvent& e, const std::vector<CareerResult*>& tied, std::size_t winner,
                       bool tourney) {
    const bool heldBack = PlayOffPending(e);
    for (std::size_t i = 0; i < tied.size(); ++i) {
        tied[i]->Position = i == winner ? 1 : 2;
        tied[i]->Tie = i != winner && tied.size() > 2;
    }
    e.SuddenDeath = false;
    if (heldBack && winner < tied.size())
        if (CareerPlayer* player = CareerPlayerOf(c, *tied[winner])) {
            GrantWin(*player, e);
            const int exp = ExpForFinish(1) - ExpForFinish(2) + (tourney ? TourneyBonus(e, 1) - TourneyBonus(e, 2) : 0);
            AwardExperience(*player, e, exp);
        }
}

} // namespace engine::careercmd

int CareerCommand::EventSimulateSuddenDeath(CTeam* team) {
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    if (!c || !e)
        return 0;
    std::vector<CareerResult*> tied;
    for (CareerResult& result : e->Results) {
        if (result.Position == 1)
            tied.push_back(&result);
    }
    if (tied.size() < 2) {
        e->SuddenDeath = false;
        return tied.size() == 1 ? 1 : 0;
    }
    // The team's golfer wins when exactly one of the tied golfers plays for it; otherwise the
    // career's generator decides.
    std::size_t winner = tied.size();
    if (team) {
        for (std::size_t i = 0; i < tied.size(); ++i) {
            for (int m = 0; m < team->GetSize(); ++m) {
                CPlayer* member = team->GetPlayerArray()[m];
                CareerGolfer* golfer = engine::careerrec::GolferAt(c, tied[i]->Player);
                if (member && golfer && SameName(golfer->Name, member->GetName()))
                    winner = winner == tied.size() ? i : tied.size() + 1;
            }
        }
    }
    if (winner >= tied.size())
        winner = Mix(HashText(e->Name), static_cast<std::uint32_t>(m_EventId)) % tied.size();
    SettleSuddenDeath(*c, *e, tied, winner, dynamic_cast<TourneyCommand*>(this) != nullptr);
    return 1;
}


void CareerCommand::RoundSimulateUnviewed() {
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    CareerRound* r = engine::careerrec::RoundAt(e, m_RoundId);
    CGameSettings* settings = GameSettings(m_Kernel);
    if (!c || !e || !r || !settings)
        return;
    // Each selected golfer in selection order, his game's golfers beside him (a nameless golfer
    // plays nothing); a match-play championship's golfers side by side are a match.
    std::vector<Entrant> field;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* player = ref ? ref->GetPlayer() : nullptr;
        const int id = player ? engine::careerrec::AddGolfer(c, player->GetName()) : -1;
        field.push_back(Entrant{id, player, player && player->IsQuitter()});
    }
    SimulateFormatRound(m_Kernel, *c, m_EventId, m_RoundId, field);
    r->Completed = true;
    e->Status = std::max(e->Status, static_cast<std::int32_t>(TournamentStatus_InProgress));
    e->CurrentRound = std::max(e->CurrentRound, m_RoundId + 2);
}
