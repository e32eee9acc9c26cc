#include "interfaces/CareerCommand.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>

#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Team.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/CareerRecords.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/RoundSimulation.h"
#include "platform/Files.h"
#include "platform/Strings.h"

// Careers are kept by the kernel's career manager. Every operation on something not selected
// (or a command without a kernel) answers neutrally: empty texts, 0, false, nothing changed.

using engine::CareerData;
using engine::CareerEvent;
using engine::CareerGolfer;
using engine::CareerResult;
using engine::CareerRound;

namespace {

CareerPlayer* s_CareerPlayer = nullptr;
// Set while an event is finished by simulation: no play-off follows it.
bool s_FinishingSimulated = false;

constexpr int NoSponsor = 11;
constexpr int MaxSponsorId = 23;
constexpr int DefaultPar = 72;

// Shares of the purse by finishing place (in tenths of a percent); places past the table
// win nothing.
constexpr int PurseShares[] = {180, 108, 68, 48, 40, 36, 33, 31, 29, 27, 25, 23, 21, 19, 18,
                               17,  16,  15, 14, 13, 12, 11, 10, 10, 9,  9,  8,  8,  7,  7};

int PurseShare(int place) {
    return place >= 1 && place <= static_cast<int>(std::size(PurseShares)) ? PurseShares[place - 1] : 0;
}

// Ranking points of a finish: 50 for a win, falling with the place, doubled in a major.
float RankingPoints(int place, bool major) {
    if (place < 1 || place > 30)
        return 0.0f;
    return (major ? 2.0f : 1.0f) * 100.0f / static_cast<float>(place + 1);
}

int ParOfRound(const CareerRound& round) {
    switch (round.NumHoles) {
    case 1:
    case 2:
        return 36;
    case 5:
        return 12;
    case 6:
        return 4;
    case 7:
        return 24;
    default:
        return DefaultPar;
    }
}

// A date as one comparable number.
int DateKey(int month, int day, int year) {
    return year * 10000 + month * 100 + day;
}

int EventKey(const CareerEvent& event) {
    return DateKey(event.Month, event.Day, event.Year);
}

const char* Text(const std::string* text) {
    return text ? text->c_str() : "";
}

bool SameName(const std::string& a, const char* b) {
    return b && CompareNoCase(a, b) == 0;
}

// A small generator for simulated scores, seeded from what is simulated so that the same
// career always simulates the same way.
std::uint32_t Mix(std::uint32_t h, std::uint32_t v) {
    h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
    return h;
}

std::uint32_t HashText(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ static_cast<std::uint32_t>(std::tolower(c))) * 16777619u;
    return h;
}

// The holes a simulated round plays: those of the round's course (the loaded one when it is
// that course, else read from its file once), else of the first course we install, else a
// plain par-72 course; the front or back nine, or as many holes as the round's par asks.
std::vector<const CCourseHole*> SimulatedHoles(CGolfKernel* kernel, const CareerRound& info) {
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
    default:
        break;
    }
    std::vector<const CCourseHole*> played;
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
        engine::SimulateRound(SimulatedHoles(kernel, info), engine::CalibrationTee, profile, conditions, dice);
    return std::max(1, card.Total);
}

} // namespace

// The records of a career, shared with the team tour's commands (CareerRecords.h).
namespace engine::careerrec {

CareerEvent* EventAt(CareerData* c, int id) {
    return c && id >= 0 && static_cast<std::size_t>(id) < c->Events.size() ? &c->Events[static_cast<std::size_t>(id)]
                                                                           : nullptr;
}

CareerGolfer* GolferAt(CareerData* c, int id) {
    return c && id >= 0 && static_cast<std::size_t>(id) < c->Players.size() ? &c->Players[static_cast<std::size_t>(id)]
                                                                            : nullptr;
}

int FindGolfer(const CareerData* c, const char* name) {
    if (!c || !name)
        return -1;
    for (std::size_t i = 0; i < c->Players.size(); ++i) {
        if (!c->Players[i].Removed && SameName(c->Players[i].Name, name))
            return static_cast<int>(i);
    }
    return -1;
}

// The golfer of the name, added to the career when missing (the name cut to 32 bytes).
int AddGolfer(CareerData* c, const char* name) {
    int id = FindGolfer(c, name);
    if (id >= 0 || !c || !name || !*name)
        return id;
    CareerGolfer golfer;
    char field[33];
    CopyNameToField(field, sizeof(field), name);
    golfer.Name = field;
    c->Players.push_back(golfer);
    return static_cast<int>(c->Players.size() - 1);
}

CareerResult* ResultOf(CareerEvent* event, int player) {
    return const_cast<CareerResult*>(ResultOf(static_cast<const CareerEvent*>(event), player));
}

const CareerResult* ResultOf(const CareerEvent* event, int player) {
    if (!event)
        return nullptr;
    for (const CareerResult& result : event->Results) {
        if (result.Player == player)
            return &result;
    }
    return nullptr;
}

} // namespace engine::careerrec

namespace {

CareerResult& AddResult(CareerEvent& event, int player) {
    if (CareerResult* result = engine::careerrec::ResultOf(&event, player))
        return *result;
    CareerResult result;
    result.Player = player;
    event.Results.push_back(result);
    return event.Results.back();
}

void SetRoundResult(CareerResult& result, std::size_t rounds, int round, int strokes, int score) {
    if (result.Strokes.size() < rounds)
        result.Strokes.resize(rounds, 0);
    if (result.Scores.size() < rounds)
        result.Scores.resize(rounds, 0);
    if (round >= 0 && static_cast<std::size_t>(round) < rounds) {
        result.Strokes[static_cast<std::size_t>(round)] = strokes;
        result.Scores[static_cast<std::size_t>(round)] = score;
    }
}

int Sum(const std::vector<std::int32_t>& values) {
    long long sum = std::accumulate(values.begin(), values.end(), 0LL);
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int RoundsPlayed(const CareerResult& result) {
    return static_cast<int>(std::count_if(result.Strokes.begin(), result.Strokes.end(), [](int s) { return s > 0; }));
}

CGameSettings* GameSettings(CGolfKernel* kernel) {
    engine::EngineState* state = EngineAccess::State(kernel);
    return state ? &state->GameSettings : nullptr;
}

bool InYear(const CareerEvent& event, int year) {
    return year == 0 || event.Year == year;
}

// Completed events up to the date (inclusive), in the window of days before it (0 for all).
bool CountsUpTo(const CareerEvent& event, int month, int day, int year) {
    return event.Status == TournamentStatus_Completed && EventKey(event) <= DateKey(month, day, year);
}

// The career golfer, when the result is his.
CareerPlayer* CareerPlayerOf(CareerData& c, const CareerResult& result) {
    CareerPlayer* player = s_CareerPlayer;
    const CareerGolfer* golfer = engine::careerrec::GolferAt(&c, result.Player);
    return player && golfer && SameName(golfer->Name, player->GetName()) ? player : nullptr;
}

// The event's trophy and an end-of-level tourney's advance go to its winner. (The first-win
// trophy ball is the round's bookkeeping to grant, with its pop-up.)
void GrantWin(CareerPlayer& player, const CareerEvent& event) {
    if (event.Trophy >= 0 && event.Trophy < engine::careerrec::NoTrophy)
        player.AwardTrophy(static_cast<TROPHIES>(event.Trophy));
    if (event.EOLTourney)
        player.AdvanceLevel();
}

// A tie for the lead that the last round plays off: the play-off names the winner later.
bool PlayOffPending(const CareerEvent& event) {
    return event.SuddenDeath && !s_FinishingSimulated && !event.Rounds.empty() && (event.Rounds.back().Rules & 0x8) != 0;
}

void BookResultForCareerPlayer(CareerData& c, CareerEvent& event, const CareerResult& result, int expWon) {
    CareerPlayer* player = CareerPlayerOf(c, result);
    if (!player)
        return;
    player->AddToWinnings(result.Money);
    if (result.Position == 1 && !PlayOffPending(event))
        GrantWin(*player, event);
    event.ExpWon = expWon;
    player->AddExpPoints(expWon);
}

// Experience for a finish: 100 for taking part, 20 more per place above 11th.
int ExpForFinish(int position) {
    return 100 + (position >= 1 && position <= 10 ? (11 - position) * 20 : 0);
}

// A tourney's bonus: 400 for the winner, 200 for second, 100 for third.
int TourneyBonus(int position) {
    return position == 1 ? 400 : position == 2 ? 200 : position == 3 ? 100 : 0;
}

// The place a result is booked by: a share of the lead that a play-off is still to decide
// counts as second, the place the golfer holds whatever the play-off gives.
int BookedPlace(const CareerEvent& event, int position) {
    return position == 1 && PlayOffPending(event) ? 2 : position;
}

int CareerPlayerResultPosition(CareerData& c, CareerEvent& event) {
    if (!s_CareerPlayer)
        return 0;
    int id = engine::careerrec::FindGolfer(&c, s_CareerPlayer->GetName());
    CareerResult* result = engine::careerrec::ResultOf(&event, id);
    return result ? result->Position : 0;
}

} // namespace

// ---- construction and selection -------------------------------------------------------------

CareerCommand::CareerCommand() {}
CareerCommand::CareerCommand(int career) : m_CareerId(career) {}
CareerCommand::~CareerCommand() {}


namespace {
CareerRound* RoundAt(CareerEvent* event, int id) {
    return event && id >= 0 && static_cast<std::size_t>(id) < event->Rounds.size()
               ? &event->Rounds[static_cast<std::size_t>(id)]
               : nullptr;
}
} // namespace

#define VX_ROUND (RoundAt(VX_EVENT, m_RoundId))

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int month, int year) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 30;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

void CareerCommand::SetCareerPlayerInstance(CareerPlayer* player) { s_CareerPlayer = player; }
CareerPlayer* CareerCommand::GetCareerPlayerInstance() { return s_CareerPlayer; }

bool CareerCommand::Select(int career) {
    m_CareerId = career;
    CareerData* c = VX_CAREER;
    // A career taken up works on its current event until another is selected.
    if (c && m_EventId < 0 && engine::careerrec::EventAt(c, c->CurrentEvent))
        SelectEvent(c->CurrentEvent);
    return c != nullptr;
}

bool CareerCommand::SelectPlayer(int index) {
    m_PlayerId = index;
    CareerGolfer* golfer = VX_GOLFER;
    return golfer && !golfer->Removed;
}

bool CareerCommand::SelectPlayer(const char* name) {
    m_PlayerId = engine::careerrec::FindGolfer(VX_CAREER, name);
    return m_PlayerId >= 0;
}

bool CareerCommand::SelectEvent(int event) {
    m_EventId = event;
    CareerEvent* e = VX_EVENT;
    if (!e)
        return false;
    m_RoundId = std::clamp(e->CurrentRound - 1, 0, std::max(0, static_cast<int>(e->Rounds.size()) - 1));
    return true;
}

bool CareerCommand::SelectRound(int round) {
    m_RoundId = round;
    return VX_ROUND != nullptr;
}

bool CareerCommand::SelectCurrentEvent() {
    CareerData* c = VX_CAREER;
    return SelectEvent(c ? c->CurrentEvent : -1);
}

bool CareerCommand::SetNewCurrentEvent(int event) {
    CareerData* c = VX_CAREER;
    if (!engine::careerrec::EventAt(c, event))
        return false;
    c->CurrentEvent = event;
    return true;
}

void CareerCommand::SetEventsToStartYear(int year) {
    CareerData* c = VX_CAREER;
    int first = GetYearOfFirstEvent();
    if (!c || first == 0 || year <= 0)
        return;
    for (CareerEvent& event : c->Events) {
        if (event.Year != 0)
            event.Year += year - first;
    }
}

// ---- career files and life --------------------------------------------------------------------

int CareerCommand::LoadFromFile(const char* path) {
    CareerData* c = VX_CAREER;
    std::string file = engine::CareerFilePath(path);
    std::string native;
    if (!c || file.empty() || !platform::ToNativePath(file.c_str(), native))
        return 0;
    CareerData loaded;
    if (!engine::LoadCareerFile(native, loaded)) {
        // A career with no file yet takes the missing file as its own, so that SaveToFile
        // creates it; a file that is there but damaged is never taken (nor overwritten).
        std::error_code ec;
        if (c->File.empty() && !std::filesystem::exists(native, ec) && !ec)
            c->File = file;
        return 0;
    }
    loaded.File = file;
    *c = std::move(loaded);
    if (engine::careerrec::EventAt(c, c->CurrentEvent))
        SelectEvent(c->CurrentEvent);
    return 1;
}

int CareerCommand::SaveToFile() {
    CareerData* c = VX_CAREER;
    std::string native;
    if (!c || c->File.empty() || !platform::ToNativePath(c->File.c_str(), native))
        return 0;
    return engine::SaveCareerFile(native, *c) ? 1 : 0;
}

int CareerCommand::AddEventsFromFile(const char* name, bool tourneys, int year) {
    CareerData* c = VX_CAREER;
    if (!c || !name || !*name)
        return 0;
    std::string schedule(name);
    if (schedule.find_first_of("\\/") == std::string::npos)
        schedule = "gcfs\\" + schedule;
    std::string file = engine::CareerFilePath(schedule.c_str());
    std::string native;
    CareerData source;
    if (file.empty() || !platform::ToNativePath(file.c_str(), native) || !engine::LoadCareerFile(native, source))
        return 0;
    int added = 0;
    for (const CareerEvent& event : source.Events) {
        if (event.EOLTourney && !tourneys)
            continue;
        CareerEvent copy = event;
        copy.Year = year;
        copy.Status = TournamentStatus_NotStarted;
        copy.CurrentRound = 1;
        copy.Results.clear();
        copy.SuddenDeath = false;
        copy.ExpWon = 0;
        copy.TrophyShown = false;
        copy.TeamOpponent = -1;
        for (CareerRound& round : copy.Rounds)
            round.Completed = false;
        c->Events.push_back(std::move(copy));
        ++added;
    }
    for (const CareerGolfer& golfer : source.Players) {
        if (golfer.Removed || engine::careerrec::FindGolfer(c, golfer.Name.c_str()) >= 0)
            continue;
        CareerGolfer copy = golfer;
        copy.HomeTeam = -1;
        copy.LastTeam = -1;
        c->Players.push_back(copy);
    }
    if (added > 0) {
        c->Valid = true;
        if (c->Name.empty())
            c->Name = source.Name;
    }
    return added;
}

int CareerCommand::RemoveAll() {
    CareerData* c = VX_CAREER;
    if (!c)
        return 0;
    *c = CareerData();
    m_EventId = -1;
    m_RoundId = -1;
    m_PlayerId = -1;
    return 1;
}

int CareerCommand::StartCareer() {
    CareerData* c = VX_CAREER;
    if (!c)
        return 0;
    c->Started = true;
    c->Valid = true;
    return 1;
}

bool CareerCommand::CareerStarted() {
    CareerData* c = VX_CAREER;
    return c && c->Started;
}

bool CareerCommand::IsValidCareer() {
    CareerData* c = VX_CAREER;
    return c && c->Valid;
}

bool CareerCommand::IsCustomCareer() {
    CareerData* c = VX_CAREER;
    return c && c->Custom;
}

void CareerCommand::IsCustomCareer(bool custom) {
    if (CareerData* c = VX_CAREER)
        c->Custom = custom;
}

const char* CareerCommand::Name() {
    CareerData* c = VX_CAREER;
    return Text(c ? &c->Name : nullptr);
}

void CareerCommand::Name(const char* name) {
    CareerData* c = VX_CAREER;
    if (!c || !name)
        return;
    c->Name.assign(name, strnlen(name, 255));
    c->Valid = true;
}

void CareerCommand::SetHomeCourseGUIDS(_GUID* course) {
    CareerData* c = VX_CAREER;
    if (!c || !course)
        return;
    for (const GUID& known : c->HomeCourses) {
        if (std::memcmp(&known, course, sizeof(GUID)) == 0)
            return;
    }
    c->HomeCourses.push_back(*course);
}

std::list<int> CareerCommand::GetTourYearList() {
    std::set<int> years;
    if (CareerData* c = VX_CAREER) {
        for (const CareerEvent& event : c->Events) {
            if (event.Year != 0)
                years.insert(event.Year);
        }
    }
    return std::list<int>(years.begin(), years.end());
}

int CareerCommand::GetYearOfFirstEvent() {
    std::list<int> years = GetTourYearList();
    return years.empty() ? 0 : years.front();
}

int CareerCommand::GetYearOfLastEvent() {
    std::list<int> years = GetTourYearList();
    return years.empty() ? 0 : years.back();
}

int CareerCommand::NumYearsOnTour() {
    int first = GetYearOfFirstEvent();
    return first == 0 ? 0 : GetYearOfLastEvent() - first + 1;
}

int CareerCommand::NumEvents() {
    CareerData* c = VX_CAREER;
    return c ? static_cast<int>(c->Events.size()) : 0;
}

int CareerCommand::NumPlayers() {
    CareerData* c = VX_CAREER;
    return c ? static_cast<int>(c->Players.size()) : 0;
}

void CareerCommand::UserIsQuitting() {
    if (CareerData* c = VX_CAREER)
        c->Quitting = true;
}

bool CareerCommand::IsUserQuitting() {
    CareerData* c = VX_CAREER;
    return c && c->Quitting;
}

// ---- mid-round saving ----------------------------------------------------------------------------

bool CareerCommand::IsSavedMidRound() {
    CareerData* c = VX_CAREER;
    return c && c->SavedMidRound;
}

int CareerCommand::MidRoundSaveRequest(bool save, bool quitting) {
    CareerData* c = VX_CAREER;
    if (!c)
        return 0;
    c->Quitting = quitting;
    return save ? SaveMidRound() : 1;
}

int CareerCommand::SaveMidRound() {
    CareerData* c = VX_CAREER;
    if (!c || !engine::careerrec::EventAt(c, c->CurrentEvent))
        return 0;
    c->SavedMidRound = true;
    c->MidRoundEvent = c->CurrentEvent;
    c->MidRoundRound = c->Events[static_cast<std::size_t>(c->CurrentEvent)].CurrentRound - 1;
    return SaveToFile();
}

int CareerCommand::LoadMidRound() {
    CareerData* c = VX_CAREER;
    if (!c || !c->SavedMidRound || !engine::careerrec::EventAt(c, c->MidRoundEvent))
        return 0;
    SelectEvent(c->MidRoundEvent);
    SelectRound(c->MidRoundRound);
    c->SavedMidRound = false;
    return 1;
}

// ---- events ---------------------------------------------------------------------------------------

const char* CareerCommand::EventName() {
    CareerEvent* e = VX_EVENT;
    return Text(e ? &e->Name : nullptr);
}

const char* CareerCommand::EventDescription() {
    CareerEvent* e = VX_EVENT;
    return Text(e ? &e->Description : nullptr);
}

void CareerCommand::EventSummary(std::string& summary) {
    CareerEvent* e = VX_EVENT;
    summary = e ? e->Summary : std::string();
}

EVENTTYPE CareerCommand::EventType() {
    CareerEvent* e = VX_EVENT;
    return static_cast<EVENTTYPE>(e ? e->Type : 0);
}

CARTOURNAMENTFORMAT CareerCommand::EventFormat() {
    CareerEvent* e = VX_EVENT;
    return static_cast<CARTOURNAMENTFORMAT>(e ? e->Format : 0);
}

TOURNAMENTSTATUS CareerCommand::EventStatus() {
    CareerEvent* e = VX_EVENT;
    return static_cast<TOURNAMENTSTATUS>(e ? e->Status : 0);
}

TROPHIES CareerCommand::EventTrophy() {
    CareerEvent* e = VX_EVENT;
    return static_cast<TROPHIES>(e ? e->Trophy : engine::careerrec::NoTrophy);
}

short CareerCommand::EventSponsor() {
    CareerEvent* e = VX_EVENT;
    return static_cast<short>(e ? e->Sponsor : 0);
}

int CareerCommand::EventDateYear() {
    CareerEvent* e = VX_EVENT;
    return e ? e->Year : 0;
}

int CareerCommand::EventDateMonth() {
    CareerEvent* e = VX_EVENT;
    return e ? e->Month : 0;
}

int CareerCommand::EventDateDay() {
    CareerEvent* e = VX_EVENT;
    return e ? e->Day : 0;
}

void CareerCommand::EventDateDay(int day) {
    if (CareerEvent* e = VX_EVENT; e && day >= 0 && day <= 31)
        e->Day = day;
}

int CareerCommand::EventNumRounds() {
    CareerEvent* e = VX_EVENT;
    return e ? static_cast<int>(e->Rounds.size()) : 0;
}

int CareerCommand::EventCurrentRound() {
    CareerEvent* e = VX_EVENT;
    return e ? e->CurrentRound : 0;
}

int CareerCommand::EventRoundReference(int round) {
    CareerEvent* e = VX_EVENT;
    return e && round >= 1 && round <= static_cast<int>(e->Rounds.size()) ? round - 1 : -1;
}

int CareerCommand::EventEntranceFee() {
    CareerEvent* e = VX_EVENT;
    return e ? e->EntranceFee : 0;
}

int CareerCommand::EventPrizesPurse() {
    CareerEvent* e = VX_EVENT;
    return e ? e->Purse : 0;
}

int CareerCommand::EventNumOpponents() {
    CareerEvent* e = VX_EVENT;
    return e ? e->NumOpponents : 0;
}

const char* CareerCommand::EventOpponents(int slot) {
    CareerEvent* e = VX_EVENT;
    return e && slot >= 0 && slot < 3 ? e->Opponents[static_cast<std::size_t>(slot)].c_str() : "";
}

void CareerCommand::EventOpponents(const char* name, int slot) {
    CareerEvent* e = VX_EVENT;
    if (e && name && slot >= 0 && slot < 3)
        e->Opponents[static_cast<std::size_t>(slot)].assign(name, strnlen(name, MAX_PATH));
}

namespace {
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
} // namespace

int CareerCommand::EventNumFinishers() {
    return static_cast<int>(Standings(VX_EVENT).size());
}

const char* CareerCommand::EventPlacePlayerName(int place) {
    CareerData* c = VX_CAREER;
    std::vector<const CareerResult*> order = Standings(VX_EVENT);
    if (place < 1 || static_cast<std::size_t>(place) > order.size())
        return "";
    CareerGolfer* golfer = engine::careerrec::GolferAt(c, order[static_cast<std::size_t>(place - 1)]->Player);
    return golfer ? golfer->Name.c_str() : "";
}

int CareerCommand::EventPlaceScore(int place) {
    std::vector<const CareerResult*> order = Standings(VX_EVENT);
    if (place < 1 || static_cast<std::size_t>(place) > order.size())
        return 0;
    return Sum(order[static_cast<std::size_t>(place - 1)]->Scores);
}

int CareerCommand::EventSetPlayerScores() {
    CareerData* c = VX_CAREER;
    CareerEvent* e = VX_EVENT;
    CGameSettings* settings = GameSettings(m_Kernel);
    if (!c || !e || !settings)
        return 0;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (!golfer)
            continue;
        CareerResult* result = engine::careerrec::ResultOf(e, engine::careerrec::FindGolfer(c, golfer->GetName()));
        golfer->SetTotalScore(result ? Sum(result->Scores) : 0);
    }
    return EventIsCupPlayFormat() ? 1 : 0;
}

int CareerCommand::EventSimulateInProgress() {
    CareerData* c = VX_CAREER;
    if (!c || !engine::careerrec::EventAt(c, c->CurrentEvent))
        return 0;
    CareerEvent& e = c->Events[static_cast<std::size_t>(c->CurrentEvent)];
    if (e.Status != TournamentStatus_InProgress)
        return 0;
    SelectEvent(c->CurrentEvent);
    return EventFinishSimulated();
}

int CareerCommand::EventFinishSimulated() {
    CareerData* c = VX_CAREER;
    CareerEvent* e = VX_EVENT;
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
    s_FinishingSimulated = true;
    const int finished = EventFinish();
    s_FinishingSimulated = false;
    return finished;
}

namespace {

// The tie for the lead decided: the winner first, the others second (shared by more than one).
// A win the tied booking held back for the play-off goes to the winner now: the event's trophy,
// its advance and the experience of first place over second (with a tourney's bonus).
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
            const int exp = ExpForFinish(1) - ExpForFinish(2) + (tourney ? TourneyBonus(1) - TourneyBonus(2) : 0);
            e.ExpWon += exp;
            player->AddExpPoints(exp);
        }
}

} // namespace

int CareerCommand::EventSimulateSuddenDeath(CTeam* team) {
    CareerData* c = VX_CAREER;
    CareerEvent* e = VX_EVENT;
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

bool CareerCommand::EventGetUnlockInfo(int slot, int& asset, int& kind, bool won) {
    CareerEvent* e = VX_EVENT;
    if (!e || slot < 0 || slot >= 3)
        return false;
    const auto& unlock = e->Unlock[static_cast<std::size_t>(slot)];
    if (unlock[0] < 0 || (unlock[2] != 0 && !won))
        return false;
    asset = unlock[0];
    kind = unlock[1];
    return true;
}

bool CareerCommand::EventIsCupPlayFormat() {
    int format = EventFormat();
    return format == CarFormat_CupEvenYears || format == CarFormat_CupOddYears;
}

bool CareerCommand::EventIsMatchChampFormat() {
    return EventFormat() == CarFormat_MatchChampionship;
}

bool CareerCommand::EventIsMultiRoundMatchFormat() {
    int format = EventFormat();
    return format == CarFormat_MultiRoundMatch || format == CarFormat_MatchChampionship;
}

bool CareerCommand::EventIsPlayoff() {
    CareerEvent* e = VX_EVENT;
    return e && e->Playoff;
}

bool CareerCommand::IsEventMajor() {
    CareerEvent* e = VX_EVENT;
    return e && e->Major;
}

bool CareerCommand::IsEventEOLTourney() {
    CareerEvent* e = VX_EVENT;
    return e && e->EOLTourney;
}

bool CareerCommand::IsEventInProgress() {
    CareerEvent* e = VX_EVENT;
    return e && e->Status == TournamentStatus_InProgress;
}

bool CareerCommand::IsValidEvent() {
    return VX_EVENT != nullptr;
}

bool CareerCommand::IsTournamentInSuddenDeath() {
    CareerEvent* e = VX_EVENT;
    return e && e->SuddenDeath;
}

// ---- rounds ---------------------------------------------------------------------------------------

_GUID* CareerCommand::RoundCourseGUID() {
    CareerRound* r = VX_ROUND;
    return r ? &r->Course : nullptr;
}

const char* CareerCommand::RoundCourseName() {
    CareerRound* r = VX_ROUND;
    return Text(r ? &r->CourseName : nullptr);
}

CARTYPEOFPLAY CareerCommand::RoundRulesTypeOfPlay() {
    CareerRound* r = VX_ROUND;
    return static_cast<CARTYPEOFPLAY>(r ? r->TypeOfPlay : 0);
}

TYPEOFPLAY CareerCommand::ConvertCareerPlayType(CARTYPEOFPLAY type) {
    int value = static_cast<int>(type);
    if (value >= 1 && value <= 13)
        return static_cast<TYPEOFPLAY>(value);
    if (value >= 19 && value <= 27)
        return TypeOfPlay_SkillsCompetition;
    return TypeOfPlay_1; // the challenges and anything unknown are played as stroke play
}

NUMBEROFHOLES CareerCommand::RoundRulesNumHoles() {
    CareerRound* r = VX_ROUND;
    return static_cast<NUMBEROFHOLES>(r ? r->NumHoles : 0);
}

DWORD CareerCommand::RoundRulesOfPlay() {
    CareerRound* r = VX_ROUND;
    return r ? r->Rules : 0;
}

BYTE CareerCommand::RoundRulesGimmieDistance() {
    CareerRound* r = VX_ROUND;
    return r ? r->Gimmie : 0;
}

bool CareerCommand::RoundRulesSideGames() {
    CareerRound* r = VX_ROUND;
    return r && r->SideGames;
}

int CareerCommand::RoundConditionsGreenSpeed() {
    CareerRound* r = VX_ROUND;
    return r ? r->GreenSpeed : 0;
}

int CareerCommand::RoundConditionsPinDifficulty() {
    CareerRound* r = VX_ROUND;
    return r ? r->PinDifficulty : 0;
}

int CareerCommand::RoundConditionsRoughLength() {
    CareerRound* r = VX_ROUND;
    return r ? r->RoughLength : 0;
}

int CareerCommand::RoundConditionsTimeOfDay() {
    CareerRound* r = VX_ROUND;
    return r ? r->TimeOfDay : -1;
}

int CareerCommand::RoundConditionsWeatherType() {
    CareerRound* r = VX_ROUND;
    return r ? r->Weather : -1;
}

int CareerCommand::RoundConditionsWindFactor() {
    CareerRound* r = VX_ROUND;
    return r ? r->Wind : 0;
}

bool CareerCommand::RoundShouldPlayHole(int hole) {
    CareerRound* r = VX_ROUND;
    return r && hole >= 1 && hole <= 18 && (r->HolesToPlay & (1u << (hole - 1))) != 0;
}

void CareerCommand::RoundSimulateUnviewed() {
    CareerData* c = VX_CAREER;
    CareerEvent* e = VX_EVENT;
    CareerRound* r = VX_ROUND;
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

EventCut CareerCommand::RoundUICutSelection() {
    CareerRound* r = VX_ROUND;
    return static_cast<EventCut>(r ? r->Cut : 0);
}

EventEligibility CareerCommand::RoundUIEligibilitySelection() {
    CareerRound* r = VX_ROUND;
    return static_cast<EventEligibility>(r ? r->Eligibility : 0);
}

bool CareerCommand::IsValidRound() {
    return VX_ROUND != nullptr;
}

// ---- golfers and results ------------------------------------------------------------------------

const char* CareerCommand::PlayerName() {
    CareerGolfer* g = VX_GOLFER;
    return Text(g ? &g->Name : nullptr);
}

NATIONALITY CareerCommand::PlayerNationality() {
    CareerGolfer* g = VX_GOLFER;
    return static_cast<NATIONALITY>(g ? g->Nationality : 0);
}

void CareerCommand::PlayerRemove() {
    if (CareerGolfer* g = VX_GOLFER)
        g->Removed = true;
}

void CareerCommand::PlayerSetMatchSeed(char* name, NATIONALITY nationality, int seed) {
    CareerData* c = VX_CAREER;
    int id = engine::careerrec::AddGolfer(c, name);
    CareerEvent* e = VX_EVENT;
    if (id < 0)
        return;
    c->Players[static_cast<std::size_t>(id)].Nationality = static_cast<int>(nationality);
    if (e)
        AddResult(*e, id).Seed = seed;
}

int CareerCommand::ResultsPosition() {
    CareerResult* result = engine::careerrec::ResultOf(VX_EVENT, m_PlayerId);
    return result ? result->Position : 0;
}

int CareerCommand::PlayerResultsPosition() {
    return ResultsPosition();
}

int CareerCommand::PlayerResultsScore() {
    CareerResult* result = engine::careerrec::ResultOf(VX_EVENT, m_PlayerId);
    return result ? Sum(result->Scores) : 0;
}

int CareerCommand::PlayerResultsMoney() {
    CareerResult* result = engine::careerrec::ResultOf(VX_EVENT, m_PlayerId);
    return result ? result->Money : 0;
}

int CareerCommand::PlayerResultsSeed() {
    CareerResult* result = engine::careerrec::ResultOf(VX_EVENT, m_PlayerId);
    return result ? result->Seed : 0;
}

bool CareerCommand::PlayerResultsTie() {
    CareerResult* result = engine::careerrec::ResultOf(VX_EVENT, m_PlayerId);
    return result && result->Tie;
}

int CareerCommand::PlayerResultsStrokes(int round) {
    CareerResult* result = engine::careerrec::ResultOf(VX_EVENT, m_PlayerId);
    return result && round >= 1 && static_cast<std::size_t>(round) <= result->Strokes.size()
               ? result->Strokes[static_cast<std::size_t>(round - 1)]
               : 0;
}

int CareerCommand::PlayerResultsRoundScore(int round) {
    CareerResult* result = engine::careerrec::ResultOf(VX_EVENT, m_PlayerId);
    return result && round >= 1 && static_cast<std::size_t>(round) <= result->Scores.size()
               ? result->Scores[static_cast<std::size_t>(round - 1)]
               : 0;
}

int CareerCommand::PlayerResultsTotalStrokes() {
    CareerResult* result = engine::careerrec::ResultOf(VX_EVENT, m_PlayerId);
    return result ? Sum(result->Strokes) : 0;
}

bool CareerCommand::PlayerResultsFinishedRound(int round) {
    return PlayerResultsStrokes(round) > 0;
}

bool CareerCommand::PlayerResultsParticipated() {
    return engine::careerrec::ResultOf(VX_EVENT, m_PlayerId) != nullptr;
}

namespace {

// A golfer's statistics over the completed events of a year (0 for all years).
struct YearStats {
    int Events = 0;
    int Wins = 0;
    int TopTens = 0;
    int CutsMade = 0;
    long long Money = 0;
    long long Strokes = 0;
    int Rounds = 0;
};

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
            s.Strokes += Sum(result.Strokes);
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
        return s.Rounds ? static_cast<float>(s.Strokes) / static_cast<float>(s.Rounds) : 0.0f;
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

} // namespace

float CareerCommand::PlayerStats(STATTYPE type, int year) {
    CareerData* c = VX_CAREER;
    return VX_GOLFER ? StatValue(*c, m_PlayerId, type, year) : 0.0f;
}

int CareerCommand::PlayerStatsRanking(STATTYPE type, int year) {
    CareerData* c = VX_CAREER;
    if (!VX_GOLFER)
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
    CareerData* c = VX_CAREER;
    if (!VX_GOLFER)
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
    CareerData* c = VX_CAREER;
    if (!VX_GOLFER)
        return 0;
    return static_cast<int>(std::clamp<long long>(StatsOf(*c, m_PlayerId, year).Money, INT_MIN, INT_MAX));
}

int CareerCommand::PlayerStatsCupRank(const char* name, int month, int day, int year) {
    CareerData* c = VX_CAREER;
    int id = engine::careerrec::FindGolfer(c, name);
    if (id < 0)
        return 0;
    return RankIn(PointsList(*c, month, day, year, c->Players[static_cast<std::size_t>(id)].Nationality, false), name);
}

int CareerCommand::PlayerStatsPlayoffQualifierRank(const char* name, int month, int day, int year) {
    CareerData* c = VX_CAREER;
    return c ? RankIn(PointsList(*c, month, day, year, -1, true), name) : 0;
}

int CareerCommand::PlayerStatsPlayoffParticipantRank(const char* name) {
    CareerData* c = VX_CAREER;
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
    CareerData* c = VX_CAREER;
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

namespace {
// A golfer of the field placed below the cut of a round already played: its strokes up to that
// round against those of every golfer who played all of them (ties make the cut together).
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
        auto through = [round](const CareerResult& result, long long& strokes) {
            strokes = 0;
            for (std::size_t r = 0; r <= static_cast<std::size_t>(round); ++r) {
                if (r >= result.Strokes.size() || result.Strokes[r] <= 0)
                    return false;
                strokes += result.Strokes[r];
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
} // namespace

ELIGIBILITY CareerCommand::GetPlayerEligibility(const char* name, bool currentRound) {
    CareerData* c = VX_CAREER;
    if (!c || !name || !*name)
        return Eligibility_NotInCareer;
    int id = engine::careerrec::FindGolfer(c, name);
    // A career that lists nobody is open to everybody.
    bool listed = id >= 0 || c->Players.empty() ||
                  (s_CareerPlayer && CompareNoCase(s_CareerPlayer->GetName(), name) == 0);
    if (!listed)
        return Eligibility_NotInCareer;
    CareerEvent* e = VX_EVENT;
    if (currentRound && e && e->CurrentRound > 1 && !e->Results.empty() && !engine::careerrec::ResultOf(e, id))
        return Eligibility_NotInCareer; // not in the field after the first round
    if (e && (MissedCut(*e, id) || KnockedOut(*e, id)))
        return Eligibility_MissedCut;
    return Eligibility_Eligible;
}

void CareerCommand::GetRecord(CAR_RECORDS record, char* name, float& value) {
    CareerData* c = VX_CAREER;
    int index = static_cast<int>(record);
    if (!c || index < 0 || index >= NumCareerRecords)
        return;
    const engine::CareerRecordEntry& entry = c->Records[static_cast<std::size_t>(index)];
    if (name)
        CopyToBuffer(name, 33, entry.Holder);
    value = entry.Value;
}

void CareerCommand::SetRecord(CAR_RECORDS record, char* name, float value) {
    CareerData* c = VX_CAREER;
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
    CareerEvent* e = VX_EVENT;
    const CareerGolfer* golfer = VX_GOLFER;
    const CareerResult* result = engine::careerrec::ResultOf(e, m_PlayerId);
    if (!e || !golfer || !result || !s_CareerPlayer || !SameName(golfer->Name, s_CareerPlayer->GetName()) ||
        result->Position < 1 || result->Money <= 0)
        return 0;
    const int sponsor = s_CareerPlayer->Sponsor();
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

// ---- rankings -------------------------------------------------------------------------------------

void CareerCommand::ComputeWGRList(WGRList& list, int month, int day, int year) {
    CareerData* c = VX_CAREER;
    list = c ? WorldRanking(*c, month, day, year) : WGRList();
}

void CareerCommand::ComputeCupPointList(CupPointList& list, int month, int day, int year, NATIONALITY nationality) {
    CareerData* c = VX_CAREER;
    list = c ? PointsList(*c, month, day, year, static_cast<int>(nationality), false) : CupPointList();
}

void CareerCommand::ComputePlayoffQualifierPointList(CupPointList& list, int month, int day, int year) {
    CareerData* c = VX_CAREER;
    list = c ? PointsList(*c, month, day, year, -1, true) : CupPointList();
}

namespace {

// The points of one round of a cup event: the golfers of nationality 0 against the rest, each
// side in its booking order, taken in teams of the round's size; team j of one side plays team
// j of the other with its best strokes: the fewer strokes win a point, equal strokes halve it.
// False when nobody played the round.
bool CupRoundPoints(CareerData& c, const CareerEvent& event, std::size_t round, float& home, float& away) {
    std::vector<int> sides[2];
    for (const CareerResult& result : event.Results) {
        const CareerGolfer* golfer = engine::careerrec::GolferAt(&c, result.Player);
        if (!golfer || round >= result.Strokes.size() || result.Strokes[round] <= 0)
            continue;
        sides[golfer->Nationality == 0 ? 0 : 1].push_back(result.Strokes[round]);
    }
    if (sides[0].empty() && sides[1].empty())
        return false;
    const int play = event.Rounds[round].TypeOfPlay;
    const std::size_t team = play == TypeOfPlay_10 || play == TypeOfPlay_11 || play == TypeOfPlay_12 ? 2 : 1;
    auto best = [team](const std::vector<int>& side, std::size_t match) {
        const auto first = side.begin() + static_cast<std::ptrdiff_t>(match * team);
        return *std::min_element(first, first + static_cast<std::ptrdiff_t>(team));
    };
    const std::size_t matches = std::min(sides[0].size(), sides[1].size()) / team;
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

} // namespace

void CareerCommand::ComputeCupTeamScores(float& home, float& away, int round) {
    // Round 0: the event's completed rounds together, never negative. Round r: that round
    // alone, -1 for both sides when it was not played.
    home = away = round == 0 ? 0.0f : -1.0f;
    CareerData* c = VX_CAREER;
    CareerEvent* e = VX_EVENT;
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

// ---- the virtual operations -----------------------------------------------------------------------

void CareerCommand::SelectLastCompletedEvent() {
    CareerData* c = VX_CAREER;
    if (c)
        SelectEvent(c->LastCompletedEvent);
}

int CareerCommand::GetExpPointsWon() {
    CareerEvent* e = VX_EVENT;
    return e ? e->ExpWon : 0;
}

int CareerCommand::EventBegin() {
    CareerData* c = VX_CAREER;
    CareerEvent* e = VX_EVENT;
    if (!c || !e || e->Status == TournamentStatus_Completed)
        return 0;
    if (e->Status == TournamentStatus_NotStarted) {
        e->CurrentRound = 1;
        e->Results.clear();
        for (CareerRound& round : e->Rounds)
            round.Completed = false;
    }
    e->Status = TournamentStatus_InProgress;
    c->CurrentEvent = m_EventId;
    m_RoundId = e->CurrentRound - 1;
    return 1;
}

namespace {
// What places a golfer, lower first: the total strokes, or in a match-play championship the
// matches won in a row from the first (the champion won them all; the others went out in the
// round after their last win).
long long PlaceKey(const CareerEvent& e, const CareerResult& result) {
    if (e.Format != CarFormat_MatchChampionship)
        return Sum(result.Strokes);
    long long won = 0;
    while (static_cast<std::size_t>(won) < result.Scores.size() && result.Scores[static_cast<std::size_t>(won)] > 0)
        ++won;
    return -won;
}
} // namespace

int CareerCommand::EventFinish() {
    CareerData* c = VX_CAREER;
    CareerEvent* e = VX_EVENT;
    if (!c || !e || e->Status == TournamentStatus_Completed)
        return 0;
    // Places by total strokes of the golfers who played every round; the others finish unplaced.
    // A match-play championship places every golfer of its bracket by the round he reached.
    const bool knockOut = e->Format == CarFormat_MatchChampionship;
    std::vector<CareerResult*> field;
    for (CareerResult& result : e->Results) {
        result.Position = 0;
        result.Tie = false;
        result.Money = 0;
        if (!e->Rounds.empty() && (knockOut ? RoundsPlayed(result) > 0
                                            : RoundsPlayed(result) == static_cast<int>(e->Rounds.size())))
            field.push_back(&result);
    }
    std::stable_sort(field.begin(), field.end(),
                     [e](const CareerResult* a, const CareerResult* b) { return PlaceKey(*e, *a) < PlaceKey(*e, *b); });
    for (std::size_t i = 0; i < field.size();) {
        std::size_t j = i;
        while (j < field.size() && PlaceKey(*e, *field[j]) == PlaceKey(*e, *field[i]))
            ++j;
        // Tied golfers share the place and split the prizes of the places they fill.
        long long share = 0;
        for (std::size_t k = i; k < j; ++k)
            share += PurseShare(static_cast<int>(k + 1));
        long long money = static_cast<long long>(e->Purse) * share / 1000 / static_cast<long long>(j - i);
        for (std::size_t k = i; k < j; ++k) {
            field[k]->Position = static_cast<int>(i + 1);
            field[k]->Tie = j - i > 1;
            field[k]->Money = static_cast<int>(std::clamp<long long>(money, 0, INT_MAX));
        }
        if (i == 0 && j - i > 1 && e->Format == CarFormat_StrokePlay)
            e->SuddenDeath = true;
        i = j;
    }
    e->Status = TournamentStatus_Completed;
    e->CurrentRound = static_cast<int>(e->Rounds.size()) + 1;
    // It stays the current event until another begins: the end-of-round screens read it.
    c->LastCompletedEvent = m_EventId;
    if (s_CareerPlayer) {
        int id = engine::careerrec::FindGolfer(c, s_CareerPlayer->GetName());
        if (CareerResult* result = engine::careerrec::ResultOf(e, id))
            BookResultForCareerPlayer(*c, *e, *result, ExpForFinish(BookedPlace(*e, result->Position)));
    }
    return 1;
}

int CareerCommand::RoundFinish() {
    CareerData* c = VX_CAREER;
    CareerEvent* e = VX_EVENT;
    CareerRound* r = VX_ROUND;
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
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* player = ref ? ref->GetPlayer() : nullptr;
        if (!player || player->IsQuitter())
            continue;
        int strokes = 0;
        for (int hole = 1; hole <= 72; ++hole)
            strokes += static_cast<int>(player->GetStrokesEntry(hole));
        if (strokes <= 0)
            continue;
        int id = engine::careerrec::AddGolfer(c, player->GetName());
        if (id >= 0)
            SetRoundResult(AddResult(*e, id), e->Rounds.size(), m_RoundId, strokes, strokes - ParOfRound(*r));
    }
    r->Completed = true;
    e->Status = std::max(e->Status, static_cast<std::int32_t>(TournamentStatus_InProgress));
    e->CurrentRound = std::max(e->CurrentRound, m_RoundId + 2);
    c->Quitting = false;
    return 1;
}

bool CareerCommand::IsModeCompleted() {
    CareerData* c = VX_CAREER;
    return c && !c->Events.empty() &&
           std::all_of(c->Events.begin(), c->Events.end(),
                       [](const CareerEvent& e) { return e.Status == TournamentStatus_Completed; });
}

bool CareerCommand::IsRoundCompleted() {
    CareerEvent* e = VX_EVENT;
    CareerRound* r = VX_ROUND;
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
    CareerEvent* e = VX_EVENT;
    CareerRound* r = VX_ROUND;
    return e && r && e->Status == TournamentStatus_InProgress && !r->Completed && m_RoundId == e->CurrentRound - 1;
}

bool CareerCommand::IsEventCompleted() {
    CareerEvent* e = VX_EVENT;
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
    if (!s_CareerPlayer)
        return true;
    int m = 0, d = 0, y = 0;
    s_CareerPlayer->GetCurrentDate(m, d, y);
    return DateKey(month, day, year) >= DateKey(m, d, y);
}

int CareerCommand::GetTravelCost(_GUID* from, _GUID* to, TourStatus status) {
    if (!from || !to || std::memcmp(from, to, sizeof(GUID)) == 0)
        return 0;
    CareerData* c = VX_CAREER;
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
    CareerData* c = VX_CAREER;
    CareerEvent* e = VX_EVENT;
    if (!s_CareerPlayer || !c || !e)
        return 1;
    const int bonus = TourneyBonus(BookedPlace(*e, CareerPlayerResultPosition(*c, *e)));
    if (bonus > 0) {
        e->ExpWon += bonus;
        s_CareerPlayer->AddExpPoints(bonus);
    }
    return 1;
}
