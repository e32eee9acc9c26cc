// The career command: selection, the career's files and life, mid-round saving, and the
// queries of its events and rounds. Careers are kept by the kernel's career manager. Every
// operation on something not selected (or a command without a kernel) answers neutrally:
// empty texts, 0, false, nothing changed.
#include "interfaces/CareerCommand.h"

#include "libs/engine/CareerCommandShared.h"
#include "libs/engine/PlayerAccess.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"

using engine::CareerData;
using engine::CareerEvent;
using engine::CareerGolfer;
using engine::CareerResult;
using engine::CareerRound;
using namespace engine::careercmd;

// The records of a career, shared with the team tour's commands (CareerRecords.h).
namespace engine::careerrec {

// An id is a plain index into the career's vector. The pointer is good until events are added or
// the career is replaced. A null career gives null, so lookups can be chained without checks
// between them.
CareerEvent* EventAt(CareerData* c, int id) {
    return c && id >= 0 && static_cast<std::size_t>(id) < c->Events.size() ? &c->Events[static_cast<std::size_t>(id)]
                                                                           : nullptr;
}

// Rounds are indexed from 0 here, while an event's CurrentRound counts from 1.
CareerRound* RoundAt(CareerEvent* event, int id) {
    return event && id >= 0 && static_cast<std::size_t>(id) < event->Rounds.size()
               ? &event->Rounds[static_cast<std::size_t>(id)]
               : nullptr;
}

// A removed golfer is still returned, since his entry keeps its index; callers that care must test
// Removed themselves.
CareerGolfer* GolferAt(CareerData* c, int id) {
    return c && id >= 0 && static_cast<std::size_t>(id) < c->Players.size() ? &c->Players[static_cast<std::size_t>(id)]
                                                                            : nullptr;
}

// Removed golfers are passed over, so a name that was removed counts as missing and AddGolfer
// gives it a new entry with a new id.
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
    // One test covers both early ends: the id of a golfer already there, or the -1 from the search
    // when there is no career or no name to add.
    if (id >= 0 || !c || !name || !*name)
        return id;
    CareerGolfer golfer;
    char field[33];
    CopyNameToField(field, sizeof(field), name);
    golfer.Name = field;
    c->Players.push_back(golfer);
    return static_cast<int>(c->Players.size() - 1);
}

// The const overload does the search. Casting const away is sound because the event came in as
// non-const.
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


// ---- construction and selection -------------------------------------------------------------

CareerCommand::CareerCommand() {}
CareerCommand::CareerCommand(int career) : m_CareerId(career) {}
CareerCommand::~CareerCommand() {}

// The career is looked up by id on each call and no pointer to it is kept here. The event, round
// and golfer selections build on this one, so a null here makes them null too.
CareerData* CareerCommand::SelectedCareer() const {
    return m_Kernel && m_Kernel->CareerManager() ? m_Kernel->CareerManager()->Career(m_CareerId) : nullptr;
}

CareerEvent* CareerCommand::SelectedEvent() const {
    return engine::careerrec::EventAt(SelectedCareer(), m_EventId);
}

CareerRound* CareerCommand::SelectedRound() const {
    return engine::careerrec::RoundAt(SelectedEvent(), m_RoundId);
}

CareerGolfer* CareerCommand::SelectedGolfer() const {
    return engine::careerrec::GolferAt(SelectedCareer(), m_PlayerId);
}



// Century years need to divide by 400: 2000 is a leap year and 1900 is not, while 2024 passes on
// the first two tests.
bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int month, int year) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 gets 30 days instead of an index outside the table.
    if (month < 1 || month > 12)
        return 30;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

namespace {
// One pointer for the whole process, null until set. The accessor hands out a reference so that
// the setter and getter below share it; neither of them deletes the golfer.
CareerPlayer*& CareerPlayerInstance() {
    static CareerPlayer* player = nullptr;
    return player;
}
} // namespace

void CareerCommand::SetCareerPlayerInstance(CareerPlayer* player) { CareerPlayerInstance() = player; }
CareerPlayer* CareerCommand::GetCareerPlayerInstance() { return CareerPlayerInstance(); }

bool CareerCommand::Select(int career) {
    // The id is stored even when no career answers to it, so a failed call still drops the former
    // selection. An event id chosen earlier is kept and then indexes the new career.
    m_CareerId = career;
    CareerData* c = SelectedCareer();
    // A career taken up works on its current event until another is selected.
    if (c && m_EventId < 0 && engine::careerrec::EventAt(c, c->CurrentEvent))
        SelectEvent(c->CurrentEvent);
    return c != nullptr;
}

bool CareerCommand::SelectPlayer(int index) {
    // Stored before the check: after a false answer for a removed golfer, SelectedGolfer still
    // returns him.
    m_PlayerId = index;
    CareerGolfer* golfer = SelectedGolfer();
    return golfer && !golfer->Removed;
}

bool CareerCommand::SelectPlayer(const char* name) {
    // An unknown name stores -1, which leaves no golfer selected.
    m_PlayerId = engine::careerrec::FindGolfer(SelectedCareer(), name);
    return m_PlayerId >= 0;
}

bool CareerCommand::SelectEvent(int event) {
    m_EventId = event;
    CareerEvent* e = SelectedEvent();
    if (!e)
        return false;
    // Turns the round number into an index and keeps it inside the list. With 4 rounds,
    // CurrentRound 3 gives index 2 and CurrentRound 5 gives 3. With no rounds it gives 0, for
    // which SelectedRound is null.
    m_RoundId = std::clamp(e->CurrentRound - 1, 0, std::max(0, static_cast<int>(e->Rounds.size()) - 1));
    return true;
}

bool CareerCommand::SelectRound(int round) {
    m_RoundId = round;
    return SelectedRound() != nullptr;
}

bool CareerCommand::SelectCurrentEvent() {
    CareerData* c = SelectedCareer();
    // Without a career this passes -1, which clears the selected event and answers false.
    return SelectEvent(c ? c->CurrentEvent : -1);
}

bool CareerCommand::SetNewCurrentEvent(int event) {
    CareerData* c = SelectedCareer();
    if (!engine::careerrec::EventAt(c, event))
        return false;
    // Changes the career's record and not this command's selection; SelectCurrentEvent has to
    // follow for this command to work on the new event.
    c->CurrentEvent = event;
    return true;
}

void CareerCommand::SetEventsToStartYear(int year) {
    CareerData* c = SelectedCareer();
    // Taken once before the loop, because moving the events changes what it would return. 0 means
    // that no event has a year.
    int first = GetYearOfFirstEvent();
    if (!c || first == 0 || year <= 0)
        return;
    for (CareerEvent& event : c->Events) {
        // All dated events move by the same distance, so gaps stay: with events in 2001 and 2003,
        // starting in 2010 gives 2010 and 2012. Events of year 0 have no date and keep none.
        if (event.Year != 0)
            event.Year += year - first;
    }
}

// ---- career files and life --------------------------------------------------------------------

int CareerCommand::LoadFromFile(const char* path) {
    CareerData* c = SelectedCareer();
    std::string file = engine::CareerFilePath(path);
    std::string native;
    if (!c || file.empty() || !platform::ToNativePath(file.c_str(), native))
        return 0;
    // Read into a separate record first, so a failed load leaves the events and golfers of the
    // selected career as they were.
    CareerData loaded;
    if (!engine::LoadCareerFile(native, loaded)) {
        // A career with no file yet takes the missing file as its own, so that SaveToFile
        // creates it; a file that is there but damaged is never taken (nor overwritten).
        std::error_code ec;
        // The exists call also answers false when it fails, so the error code must be clear before
        // the file counts as missing.
        if (c->File.empty() && !std::filesystem::exists(native, ec) && !ec)
            c->File = file;
        return 0;
    }
    // Set before the move, which replaces the whole record, path included; SaveToFile needs it to
    // know where to write.
    loaded.File = file;
    *c = std::move(loaded);
    // The event is selected again because the old round index was worked out from the replaced
    // content.
    if (engine::careerrec::EventAt(c, c->CurrentEvent))
        SelectEvent(c->CurrentEvent);
    return 1;
}

// Writes to the path kept in the career, which LoadFromFile or a rename sets. Without one nothing
// is written and the answer is 0.
int CareerCommand::SaveToFile() {
    CareerData* c = SelectedCareer();
    std::string native;
    if (!c || c->File.empty() || !platform::ToNativePath(c->File.c_str(), native))
        return 0;
    return engine::SaveCareerFile(native, *c) ? 1 : 0;
}

namespace {
// The cheapest event of the year open to every golfer and not yet played, from the date on, as
// it costs the career golfer: its entry fee and the travel from his home course to its first
// round, as the calendar charges them. Cups and the playoff are played by qualification and an
// end-of-level tourney by meeting the level's requirements: they do not count. Without
// unplayedOnly every such event of the year counts, played or not. -1 when the year has none.
int CheapestOpenEventFrom(CareerCommand& command, const CareerData& c, CareerPlayer& golfer, int month, int day,
                          int year, bool unplayedOnly, int& cost) {
    GUID home = golfer.GetHomeCourseGuid();
    int cheapest = -1;
    cost = 0;
    for (std::size_t i = 0; i < c.Events.size(); ++i) {
        const CareerEvent& event = c.Events[i];
        if (event.Year != year || event.Rounds.empty() || event.EOLTourney || event.Playoff ||
            event.Format == CarFormat_CupEvenYears || event.Format == CarFormat_CupOddYears)
            continue;
        // Searching from 10 May, an event of 5 May is out, but one in May with day 0 has no fixed
        // day and still counts.
        if (unplayedOnly && (event.Status == TournamentStatus_Completed || event.Month < month ||
                             (event.Month == month && event.Day != 0 && event.Day < day)))
            continue;
        GUID course = event.Rounds.front().Course;
        // Negative amounts count as 0. The sum is made in 64 bits so that fee plus travel cannot
        // overflow before it is capped to an int.
        const long long total = static_cast<long long>(std::max(event.EntranceFee, 0)) +
                                std::max(command.GetTravelCost(&home, &course, golfer.GetTourStatus()), 0);
        const int capped = static_cast<int>(std::min<long long>(total, INT_MAX));
        // The strict comparison keeps the earliest entry in the list when two events cost the
        // same.
        if (cheapest < 0 || capped < cost) {
            cheapest = static_cast<int>(i);
            cost = capped;
        }
    }
    return cheapest;
}

// A career golfer is never left unable to enter an event of his year: as the schedule of his own
// year comes, a purse below the year's minimum, what its cheapest open event costs him, is raised
// to it (no winnings of his), and he is saved with it.
void KeepYearEnterable(CareerCommand& command, const CareerData& c, int year) {
    CareerPlayer* golfer = CareerCommand::GetCareerPlayerInstance();
    if (!golfer)
        return;
    int month = 0, day = 0, own = 0;
    golfer->GetCurrentDate(month, day, own);
    // The golfer's own year decides: adding the schedule of a year he is not in leaves his purse
    // alone.
    if (own != year)
        return;
    int minimum = 0;
    // Asked from 1 January with played events included, so the minimum belongs to the whole year
    // and not to what is left of it. If the cheapest event costs 500 to enter and 300 to reach, a
    // purse of 650 becomes 800 and one of 900 stays.
    if (CheapestOpenEventFrom(command, c, *golfer, 1, 1, year, false, minimum) < 0 || minimum <= 0 ||
        golfer->m_CareerRecord.Purse >= minimum)
        return;
    golfer->m_CareerRecord.Purse = minimum;
    PlayerReference::SavePlayer(golfer);
}
} // namespace

int CareerCommand::AddEventsFromFile(const char* name, bool tourneys, int year) {
    CareerData* c = SelectedCareer();
    if (!c || !name || !*name)
        return 0;
    std::string schedule(name);
    // A bare name is looked up in the gcfs folder; a name that holds a slash of either kind is
    // taken as a path already.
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
        // Results name golfers by their index in the source file. Those indices mean nothing in
        // this career, so results cannot be carried over; the other resets make the event
        // unplayed.
        copy.Results.clear();
        copy.SuddenDeath = false;
        copy.ExpWon = 0;
        copy.TrophyShown = false;
        copy.TeamOpponent = -1;
        for (CareerRound& round : copy.Rounds)
            round.Completed = false;
        // This may move the whole vector, so event and round pointers taken before the call must
        // not be used after it.
        c->Events.push_back(std::move(copy));
        ++added;
    }
    for (const CareerGolfer& golfer : source.Players) {
        // Each golfer added is seen by the next search, so a name that stands twice in the file is
        // added once. His index here can differ from the one in the file.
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
        // Runs after the events are in, since the minimum purse is worked out from them.
        KeepYearEnterable(*this, *c, year);
    }
    return added;
}

int CareerCommand::CheapestOpenEvent(int month, int day, int year, int& cost) {
    cost = 0;
    CareerData* c = SelectedCareer();
    CareerPlayer* golfer = GetCareerPlayerInstance();
    // The answer is an event index with its cost, or -1 and a cost of 0 when there is no career,
    // no career golfer or no such event.
    return c && golfer ? CheapestOpenEventFrom(*this, *c, *golfer, month, day, year, true, cost) : -1;
}

int CareerCommand::RemoveAll() {
    CareerData* c = SelectedCareer();
    if (!c)
        return 0;
    *c = CareerData();
    // The events, rounds and golfers these ids pointed at are gone. A negative event id also lets
    // the next Select take up the current event again.
    m_EventId = -1;
    m_RoundId = -1;
    m_PlayerId = -1;
    return 1;
}

namespace {
// The starting purse of the schedule the install ships under the career file's name; 0 when it
// ships none. A career copied from a template of an earlier version has no purse of its own.
std::int32_t ShippedStartingPurse(const std::string& careerFile) {
    // Cuts the folder off: "careers\Tour.gcf" gives "Tour.gcf", which is then sought among the
    // installed schedules.
    const std::size_t slash = careerFile.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? careerFile : careerFile.substr(slash + 1);
    if (!engine::IsPlainFileName(name.c_str()))
        return 0;
    char install[MAX_PATH] = {};
    GetInstallDir(install);
    std::string native;
    const std::string shipped = std::string(install) + "\\Default Files\\Career\\gcfs\\" + name;
    CareerData schedule;
    if (!platform::ToNativePath(shipped.c_str(), native) || !engine::LoadCareerFile(native, schedule))
        return 0;
    return schedule.StartingPurse;
}
} // namespace

// Calling this again pays nothing more, because both the purse lookup and the payment need Started
// to be false.
int CareerCommand::StartCareer() {
    CareerData* c = SelectedCareer();
    if (!c)
        return 0;
    // The separate flag tells a starting purse of 0 that was read from one that was never read, so
    // the shipped schedule is asked just for the latter.
    if (!c->Started && !c->StartingPurseRead) {
        c->StartingPurse = ShippedStartingPurse(c->File);
        c->StartingPurseRead = true;
    }
    // The golfer whose career this is gets its starting purse once, as the career begins.
    CareerPlayer* player = GetCareerPlayerInstance();
    if (!c->Started && player && c->StartingPurse > 0) {
        const LONG purse = player->m_CareerRecord.Purse; // packed: no references into it
        // Compared by subtraction so that the sum is never formed when it would overflow. With 500
        // to add, a purse of INT_MAX - 100 ends at INT_MAX.
        player->m_CareerRecord.Purse = purse > INT_MAX - c->StartingPurse ? INT_MAX : purse + c->StartingPurse;
    }
    c->Started = true;
    c->Valid = true;
    return 1;
}

bool CareerCommand::CareerStarted() {
    CareerData* c = SelectedCareer();
    return c && c->Started;
}

bool CareerCommand::IsValidCareer() {
    CareerData* c = SelectedCareer();
    return c && c->Valid;
}

bool CareerCommand::IsCustomCareer() {
    CareerData* c = SelectedCareer();
    return c && c->Custom;
}

void CareerCommand::IsCustomCareer(bool custom) {
    if (CareerData* c = SelectedCareer())
        c->Custom = custom;
}

const char* CareerCommand::Name() {
    CareerData* c = SelectedCareer();
    return Text(c ? &c->Name : nullptr);
}

void CareerCommand::Name(const char* name) {
    CareerData* c = SelectedCareer();
    if (!c || !name)
        return;
    // Keeps at most 255 bytes, cut by bytes and not by characters.
    c->Name.assign(name, strnlen(name, 255));
    c->Valid = true;
    // Renaming the career also redirects its file within the same folder: "careers\Old.gcf" named
    // "New" becomes "careers\New.gcf". Just the stored path changes here; the next SaveToFile
    // writes there. A name unfit for a file leaves the path as it was.
    if (!c->File.empty() && engine::IsPlainFileName(c->Name.c_str())) {
        const std::size_t slash = c->File.find_last_of("\\/");
        c->File = (slash == std::string::npos ? std::string() : c->File.substr(0, slash + 1)) + c->Name + ".gcf";
    }
}

void CareerCommand::SetHomeCourseGUIDS(_GUID* course) {
    CareerData* c = SelectedCareer();
    if (!c || !course)
        return;
    // Course ids are compared byte by byte, and one already in the list is not added again.
    for (const GUID& known : c->HomeCourses) {
        if (std::memcmp(&known, course, sizeof(GUID)) == 0)
            return;
    }
    c->HomeCourses.push_back(*course);
}

std::list<int> CareerCommand::GetTourYearList() {
    // The set sorts the years and drops repeats: 2002, 2001, 2002 gives 2001, 2002. The first and
    // last year below rely on that order.
    std::set<int> years;
    if (CareerData* c = SelectedCareer()) {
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
    // Both ends count and so do years without events between them: 2001 to 2004 is 4.
    return first == 0 ? 0 : GetYearOfLastEvent() - first + 1;
}

int CareerCommand::NumEvents() {
    CareerData* c = SelectedCareer();
    return c ? static_cast<int>(c->Events.size()) : 0;
}

int CareerCommand::NumPlayers() {
    CareerData* c = SelectedCareer();
    // Removed golfers are counted too, so this is the upper bound for SelectPlayer's index and not
    // the number still active.
    return c ? static_cast<int>(c->Players.size()) : 0;
}

void CareerCommand::UserIsQuitting() {
    if (CareerData* c = SelectedCareer())
        c->Quitting = true;
}

bool CareerCommand::IsUserQuitting() {
    CareerData* c = SelectedCareer();
    return c && c->Quitting;
}

// ---- mid-round saving ----------------------------------------------------------------------------

bool CareerCommand::IsSavedMidRound() {
    CareerData* c = SelectedCareer();
    return c && c->SavedMidRound;
}

int CareerCommand::MidRoundSaveRequest(bool save, bool quitting) {
    CareerData* c = SelectedCareer();
    if (!c)
        return 0;
    // The quitting mark is set whether or not a save is wanted. Without a save the answer is 1 and
    // nothing is written.
    c->Quitting = quitting;
    return save ? SaveMidRound() : 1;
}

int CareerCommand::SaveMidRound() {
    CareerData* c = SelectedCareer();
    if (!c || !engine::careerrec::EventAt(c, c->CurrentEvent))
        return 0;
    // The marks go into the career before SaveToFile is handed it. They stay set in memory if that
    // write fails.
    c->SavedMidRound = true;
    c->MidRoundEvent = c->CurrentEvent;
    c->MidRoundRound = c->Events[static_cast<std::size_t>(c->CurrentEvent)].CurrentRound - 1;
    return SaveToFile();
}

int CareerCommand::LoadMidRound() {
    CareerData* c = SelectedCareer();
    // Works from the career in memory and reads no file, so after a restart LoadFromFile has to
    // come first.
    if (!c || !c->SavedMidRound || !engine::careerrec::EventAt(c, c->MidRoundEvent))
        return 0;
    SelectEvent(c->MidRoundEvent);
    // Must follow SelectEvent, which picks a round of its own and would overwrite this one.
    SelectRound(c->MidRoundRound);
    // The mark is used up, so a second call answers 0 unless SaveMidRound has run again.
    c->SavedMidRound = false;
    return 1;
}

// ---- events ---------------------------------------------------------------------------------------

const char* CareerCommand::EventName() {
    CareerEvent* e = SelectedEvent();
    return Text(e ? &e->Name : nullptr);
}

const char* CareerCommand::EventDescription() {
    CareerEvent* e = SelectedEvent();
    return Text(e ? &e->Description : nullptr);
}

void CareerCommand::EventSummary(std::string& summary) {
    CareerEvent* e = SelectedEvent();
    summary = e ? e->Summary : std::string();
}

EVENTTYPE CareerCommand::EventType() {
    CareerEvent* e = SelectedEvent();
    return static_cast<EVENTTYPE>(e ? e->Type : 0);
}

CARTOURNAMENTFORMAT CareerCommand::EventFormat() {
    CareerEvent* e = SelectedEvent();
    return static_cast<CARTOURNAMENTFORMAT>(e ? e->Format : 0);
}

TOURNAMENTSTATUS CareerCommand::EventStatus() {
    CareerEvent* e = SelectedEvent();
    return static_cast<TOURNAMENTSTATUS>(e ? e->Status : 0);
}

TROPHIES CareerCommand::EventTrophy() {
    CareerEvent* e = SelectedEvent();
    // 0 is a real trophy, as booking awards any value from 0 up to NoTrophy, so an event that is
    // not there must answer NoTrophy.
    return static_cast<TROPHIES>(e ? e->Trophy : engine::careerrec::NoTrophy);
}

short CareerCommand::EventSponsor() {
    CareerEvent* e = SelectedEvent();
    return static_cast<short>(e ? e->Sponsor : 0);
}

int CareerCommand::EventDateYear() {
    CareerEvent* e = SelectedEvent();
    return e ? e->Year : 0;
}

int CareerCommand::EventDateMonth() {
    CareerEvent* e = SelectedEvent();
    return e ? e->Month : 0;
}

int CareerCommand::EventDateDay() {
    CareerEvent* e = SelectedEvent();
    return e ? e->Day : 0;
}

void CareerCommand::EventDateDay(int day) {
    // Day 0 is accepted and stands for no fixed day. The upper limit is 31 for any month; other
    // values change nothing.
    if (CareerEvent* e = SelectedEvent(); e && day >= 0 && day <= 31)
        e->Day = day;
}

int CareerCommand::EventNumRounds() {
    CareerEvent* e = SelectedEvent();
    return e ? static_cast<int>(e->Rounds.size()) : 0;
}

int CareerCommand::EventCurrentRound() {
    CareerEvent* e = SelectedEvent();
    return e ? e->CurrentRound : 0;
}

int CareerCommand::EventRoundReference(int round) {
    CareerEvent* e = SelectedEvent();
    // Turns a round number into the index SelectRound takes: 1 gives 0, and a number outside the
    // event gives -1.
    return e && round >= 1 && round <= static_cast<int>(e->Rounds.size()) ? round - 1 : -1;
}

int CareerCommand::EventEntranceFee() {
    CareerEvent* e = SelectedEvent();
    return e ? e->EntranceFee : 0;
}

int CareerCommand::EventPrizesPurse() {
    CareerEvent* e = SelectedEvent();
    return e ? e->Purse : 0;
}

int CareerCommand::EventNumOpponents() {
    CareerEvent* e = SelectedEvent();
    return e ? e->NumOpponents : 0;
}

const char* CareerCommand::EventOpponents(int slot) {
    CareerEvent* e = SelectedEvent();
    // The text belongs to the event, so it must be copied if it is to outlast a change of the
    // opponent or of the event list.
    return e && slot >= 0 && slot < 3 ? e->Opponents[static_cast<std::size_t>(slot)].c_str() : "";
}

void CareerCommand::EventOpponents(const char* name, int slot) {
    CareerEvent* e = SelectedEvent();
    if (e && name && slot >= 0 && slot < 3)
        e->Opponents[static_cast<std::size_t>(slot)].assign(name, strnlen(name, MAX_PATH));
}


bool CareerCommand::EventGetUnlockInfo(int slot, int& asset, int& kind, bool won) {
    CareerEvent* e = SelectedEvent();
    if (!e || slot < 0 || slot >= 3)
        return false;
    const auto& unlock = e->Unlock[static_cast<std::size_t>(slot)];
    // A negative first value marks an empty slot. A third value other than 0 ties the unlock to a
    // win, so it is refused unless won is true. On false, asset and kind keep what the caller had
    // in them.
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
    // A match championship counts as a multi-round match as well, so callers that tell them apart
    // must ask EventIsMatchChampFormat too.
    return format == CarFormat_MultiRoundMatch || format == CarFormat_MatchChampionship;
}

bool CareerCommand::EventMatchRunsOverRounds() {
    CareerEvent* e = SelectedEvent();
    // An event with one round answers false whatever its format, as there is nothing to carry
    // over.
    return e && e->Rounds.size() > 1 && MatchHolesAddUpOverRounds(*e);
}

bool CareerCommand::EventIsPlayoff() {
    CareerEvent* e = SelectedEvent();
    return e && e->Playoff;
}

bool CareerCommand::IsEventMajor() {
    CareerEvent* e = SelectedEvent();
    return e && e->Major;
}

bool CareerCommand::IsEventEOLTourney() {
    CareerEvent* e = SelectedEvent();
    return e && e->EOLTourney;
}

bool CareerCommand::IsEventInProgress() {
    CareerEvent* e = SelectedEvent();
    return e && e->Status == TournamentStatus_InProgress;
}

bool CareerCommand::IsValidEvent() {
    return SelectedEvent() != nullptr;
}

bool CareerCommand::IsTournamentInSuddenDeath() {
    CareerEvent* e = SelectedEvent();
    return e && e->SuddenDeath;
}


// ---- rounds ---------------------------------------------------------------------------------------

_GUID* CareerCommand::RoundCourseGUID() {
    CareerRound* r = SelectedRound();
    // Points into the round itself, so writing through it changes the career, and adding events
    // can leave it dangling.
    return r ? &r->Course : nullptr;
}

const char* CareerCommand::RoundCourseName() {
    CareerRound* r = SelectedRound();
    return Text(r ? &r->CourseName : nullptr);
}

CARTYPEOFPLAY CareerCommand::RoundRulesTypeOfPlay() {
    CareerRound* r = SelectedRound();
    return static_cast<CARTYPEOFPLAY>(r ? r->TypeOfPlay : 0);
}

TYPEOFPLAY CareerCommand::ConvertCareerPlayType(CARTYPEOFPLAY type) {
    return CareerPlayTypeOf(static_cast<int>(type)).Game;
}

NUMBEROFHOLES CareerCommand::RoundRulesNumHoles() {
    CareerRound* r = SelectedRound();
    return static_cast<NUMBEROFHOLES>(r ? r->NumHoles : 0);
}

DWORD CareerCommand::RoundRulesOfPlay() {
    CareerRound* r = SelectedRound();
    return r ? r->Rules : 0;
}

BYTE CareerCommand::RoundRulesGimmieDistance() {
    CareerRound* r = SelectedRound();
    return r ? r->Gimmie : 0;
}

bool CareerCommand::RoundRulesSideGames() {
    CareerRound* r = SelectedRound();
    return r && r->SideGames;
}

int CareerCommand::RoundConditionsGreenSpeed() {
    CareerRound* r = SelectedRound();
    return r ? r->GreenSpeed : 0;
}

int CareerCommand::RoundConditionsPinDifficulty() {
    CareerRound* r = SelectedRound();
    return r ? r->PinDifficulty : 0;
}

int CareerCommand::RoundConditionsRoughLength() {
    CareerRound* r = SelectedRound();
    return r ? r->RoughLength : 0;
}

int CareerCommand::RoundConditionsTimeOfDay() {
    CareerRound* r = SelectedRound();
    // Time of day and weather answer -1 without a round, where the other conditions answer 0.
    return r ? r->TimeOfDay : -1;
}

int CareerCommand::RoundConditionsWeatherType() {
    CareerRound* r = SelectedRound();
    return r ? r->Weather : -1;
}

int CareerCommand::RoundConditionsWindFactor() {
    CareerRound* r = SelectedRound();
    return r ? r->Wind : 0;
}

bool CareerCommand::RoundShouldPlayHole(int hole) {
    CareerRound* r = SelectedRound();
    // Bit 0 is hole 1 and bit 17 is hole 18. With a mask of 0x1FF, hole 9 tests 0x100 and is
    // played, while hole 10 tests 0x200 and is not. The range test comes first to keep the shift
    // valid.
    return r && hole >= 1 && hole <= 18 && (r->HolesToPlay & (1u << (hole - 1))) != 0;
}


EventCut CareerCommand::RoundUICutSelection() {
    CareerRound* r = SelectedRound();
    return static_cast<EventCut>(r ? r->Cut : 0);
}

EventEligibility CareerCommand::RoundUIEligibilitySelection() {
    CareerRound* r = SelectedRound();
    return static_cast<EventEligibility>(r ? r->Eligibility : 0);
}

bool CareerCommand::IsValidRound() {
    // Tells a real round from the neutral answers above, since a 0 from them can also be a stored
    // value.
    return SelectedRound() != nullptr;
}
