// Career events and rounds finished by simulation: the holes a simulated round plays, the
// strokes of each golfer, and play-offs settled without play.
#include "interfaces/CareerCommand.h"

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

// Strokes of a simulated round: the golfer plays the round's holes with the shot model, as a
// game nobody watches would, with dice seeded from what is simulated so that the same career
// always simulates the same way. A golfer of the game plays as its profile; a golfer of the
// career's field by its strength.
int SimulatedStrokes(CGolfKernel* kernel, const CareerData& career, int event, int round, const CareerGolfer& golfer,
                     const CareerRound& info, CPlayer* player = nullptr) {
    std::uint32_t h = Mix(Mix(Mix(HashText(career.Name), static_cast<std::uint32_t>(event)),
                              static_cast<std::uint32_t>(round)),
                          HashText(golfer.Name));
    const engine::GolferProfile profile =
        player ? engine::ProfileOf(player)
               : engine::ProfileForScoring(engine::ScoringForStrength(static_cast<float>(std::min<std::uint32_t>(golfer.Attributes, 100))));
    const engine::PlayConditions conditions =
        engine::MakeConditions(info.Wind, info.GreenSpeed, info.RoughLength, info.PinDifficulty);
    engine::CShotDice dice(h);
    const engine::SimulatedCard card =
        engine::SimulateRound(SimulatedHoles(kernel, career.Events[static_cast<std::size_t>(event)], info),
                              engine::CalibrationTee, profile, conditions, dice);
    return std::max(1, card.Total);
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
        for (CareerResult& result : e->Results) {
            bool played = r < result.Strokes.size() && result.Strokes[r] > 0;
            if (played)
                continue;
            int strokes = SimulatedStrokes(m_Kernel, *c, m_EventId, static_cast<int>(r),
                                           c->Players[static_cast<std::size_t>(result.Player)], e->Rounds[r]);
            SetRoundResult(result, e->Rounds.size(), static_cast<int>(r), strokes, strokes - ParOfRound(e->Rounds[r]));
        }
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
    // Each selected golfer's strokes, in selection order (a nameless golfer plays nothing).
    struct Played {
        int Id = -1;
        int Strokes = 0;
        bool Quitter = false;
    };
    std::vector<Played> field;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* player = ref ? ref->GetPlayer() : nullptr;
        int id = player ? engine::careerrec::AddGolfer(c, player->GetName()) : -1;
        field.push_back(Played{id, 0, player && player->IsQuitter()});
        if (id < 0)
            continue;
        int strokes = SimulatedStrokes(m_Kernel, *c, m_EventId, m_RoundId, c->Players[static_cast<std::size_t>(id)], *r, player);
        field.back().Strokes = strokes;
        SetRoundResult(AddResult(*e, id), e->Rounds.size(), m_RoundId, strokes, strokes - ParOfRound(*r));
    }
    // A round of a match-play championship is a match between each two golfers selected side by
    // side: the winner scores 1, the loser -1. A golfer who gives his match away loses it, the
    // fewer strokes win, and a halved match goes to the better seed; a golfer whose opponent
    // plays nothing wins.
    if (e->Format == CarFormat_MatchChampionship) {
        const auto seedOf = [&](const Played& p) {
            const CareerResult* result = engine::careerrec::ResultOf(e, p.Id);
            return result && result->Seed > 0 ? result->Seed : 17;
        };
        for (std::size_t i = 0; i + 1 < field.size(); i += 2) {
            const Played& a = field[i];
            const Played& b = field[i + 1];
            if (a.Id < 0 && b.Id < 0)
                continue;
            bool aWins;
            if (a.Id < 0 || b.Id < 0)
                aWins = b.Id < 0;
            else if (a.Quitter != b.Quitter)
                aWins = b.Quitter;
            else if (a.Strokes != b.Strokes)
                aWins = a.Strokes < b.Strokes;
            else
                aWins = seedOf(a) <= seedOf(b);
            for (const Played* p : {&a, &b})
                if (p->Id >= 0)
                    SetRoundResult(AddResult(*e, p->Id), e->Rounds.size(), m_RoundId, p->Strokes,
                                   (p == &a) == aWins ? 1 : -1);
        }
    }
    r->Completed = true;
    e->Status = std::max(e->Status, static_cast<std::int32_t>(TournamentStatus_InProgress));
    e->CurrentRound = std::max(e->CurrentRound, m_RoundId + 2);
}
