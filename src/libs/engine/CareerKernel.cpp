/*
 * Turns a whole career into a flat run of bytes and back, and works out where a career's file may
 * lie. Each writer has a reader that takes the same fields in the same order; nothing in the
 * payload names a field, so the two must change together. Encoding goes from the career down
 * through golfers, teams and events to rounds and results, then adds a closing block with what was
 * left out of the results. Decoding fills a separate career, checks its ids against one another
 * and hands it over only when everything held. The kernel's accessor at the end gives out the
 * career slots it owns.
 */
#include "libs/engine/CareerKernel.h"

#include <algorithm>
#include <cstring>

#include "interfaces/UtilFunctions.h"
#include "libs/engine/CareerCommandShared.h"
#include "libs/engine/EngineFiles.h"
#include "libs/engine/PlayerAccess.h"

namespace engine {

namespace {

// Saving and loading pass the same pair, so a change to either value must suit both. Blocks added
// at the end of the payload are recognised by where the data stops, not by the version.
constexpr std::uint32_t CareerMagic = MakeMagic('V', 'X', 'C', 'R');
constexpr std::uint32_t CareerVersion = 1;

// Limits no career of the game comes near; a file beyond them is not ours.
constexpr std::size_t MaxText = 4096;
// The readers check a count against its limit before they size a list by it, so a damaged count
// cannot ask for a huge allocation. Raising a limit keeps existing files readable; lowering one
// refuses files that hold more.
constexpr std::uint32_t MaxEvents = 4096;
constexpr std::uint32_t MaxRounds = 16;
constexpr std::uint32_t MaxResults = 1024;
constexpr std::uint32_t MaxPlayers = 8192;
constexpr std::uint32_t MaxTeams = 512;
constexpr std::uint32_t MaxFinances = 8192;
constexpr std::uint32_t MaxCourses = 256;
// With this bound the largest date key is 9999 * 10000 + 12 * 100 + 31 = 99991231, which fits an
// int with room to spare.
constexpr std::int32_t MaxYear = 9999;

// The GUID goes out as its bytes lie in memory, with no length before it, so the reader has to
// take exactly as many.
void WriteGuid(ByteWriter& w, const GUID& guid) {
    w.Bytes(&guid, sizeof(guid));
}

bool ReadGuid(ByteReader& r, GUID& guid) {
    return r.Bytes(&guid, sizeof(guid));
}

void WriteBool(ByteWriter& w, bool value) {
    w.U8(value ? 1 : 0);
}

// Any byte but 0 and 1 fails the read, which catches a reader that has slipped out of step with
// the data. The value is left as it was on failure.
bool ReadBool(ByteReader& r, bool& value) {
    std::uint8_t byte = 0;
    if (!r.U8(byte) || byte > 1)
        return false;
    value = byte != 0;
    return true;
}

// The limit itself is still allowed. On failure the count may already hold the number that was
// refused, so callers must stop there.
bool ReadCount(ByteReader& r, std::uint32_t& count, std::uint32_t limit) {
    return r.U32(count) && count <= limit;
}

void WriteInts(ByteWriter& w, const std::vector<std::int32_t>& values) {
    w.U32(static_cast<std::uint32_t>(values.size()));
    for (std::int32_t v : values)
        w.I32(v);
}

// The count comes first and sizes the list before the values are read into it. A failure halfway
// leaves the list partly filled, with zeros for the rest.
bool ReadInts(ByteReader& r, std::vector<std::int32_t>& values, std::uint32_t limit) {
    std::uint32_t count = 0;
    if (!ReadCount(r, count, limit))
        return false;
    values.assign(count, 0);
    for (std::int32_t& v : values) {
        if (!r.I32(v))
            return false;
    }
    return true;
}

void WriteRound(ByteWriter& w, const CareerRound& round) {
    WriteGuid(w, round.Course);
    w.Text(round.CourseName);
    w.I32(round.TypeOfPlay);
    w.I32(round.NumHoles);
    w.U32(round.Rules);
    w.U8(round.Gimmie);
    WriteBool(w, round.SideGames);
    w.I32(round.GreenSpeed);
    w.I32(round.PinDifficulty);
    w.I32(round.RoughLength);
    w.I32(round.TimeOfDay);
    w.I32(round.Weather);
    w.I32(round.Wind);
    w.U32(round.HolesToPlay);
    w.I32(round.Cut);
    w.I32(round.Eligibility);
    WriteBool(w, round.Completed);
}

// The && chain runs from left to right and stops at the first failure, so its order is the order
// of the fields in the file and must stay that of WriteRound.
bool ReadRound(ByteReader& r, CareerRound& round) {
    return ReadGuid(r, round.Course) && r.Text(round.CourseName, MaxText) && r.I32(round.TypeOfPlay) &&
           r.I32(round.NumHoles) && r.U32(round.Rules) && r.U8(round.Gimmie) && ReadBool(r, round.SideGames) &&
           r.I32(round.GreenSpeed) && r.I32(round.PinDifficulty) && r.I32(round.RoughLength) &&
           r.I32(round.TimeOfDay) && r.I32(round.Weather) && r.I32(round.Wind) && r.U32(round.HolesToPlay) &&
           r.I32(round.Cut) && r.I32(round.Eligibility) && ReadBool(r, round.Completed);
}

// Order and Winnings are not written here: EncodeCareer puts them after all events, so that the
// layout of a result stays readable in files that lack them.
void WriteResult(ByteWriter& w, const CareerResult& result) {
    w.I32(result.Player);
    w.I32(result.Position);
    w.I32(result.Money);
    w.I32(result.Seed);
    WriteBool(w, result.Tie);
    WriteInts(w, result.Strokes);
    WriteInts(w, result.Scores);
}

bool ReadResult(ByteReader& r, CareerResult& result) {
    return r.I32(result.Player) && r.I32(result.Position) && r.I32(result.Money) && r.I32(result.Seed) &&
           ReadBool(r, result.Tie) && ReadInts(r, result.Strokes, MaxRounds) && ReadInts(r, result.Scores, MaxRounds);
}

// StrokeScores is left out here as well and travels in the closing block. Opponents and Unlock are
// written without a count, so their lengths are part of the file's layout.
void WriteEvent(ByteWriter& w, const CareerEvent& event) {
    w.Text(event.Name);
    w.Text(event.Description);
    w.Text(event.Summary);
    for (std::int32_t v : {event.Type, event.Format, event.Status, event.Trophy, event.Sponsor, event.Year,
                           event.Month, event.Day, event.EntranceFee, event.Purse, event.NumOpponents,
                           event.CurrentRound, event.TeamOpponent, event.ExpWon})
        w.I32(v);
    for (const std::string& opponent : event.Opponents)
        w.Text(opponent);
    for (bool flag : {event.Major, event.EOLTourney, event.Playoff, event.SuddenDeath, event.TrophyShown})
        WriteBool(w, flag);
    for (const auto& slot : event.Unlock)
        for (std::int32_t v : slot)
            w.I32(v);
    w.U32(static_cast<std::uint32_t>(event.Rounds.size()));
    for (const CareerRound& round : event.Rounds)
        WriteRound(w, round);
    w.U32(static_cast<std::uint32_t>(event.Results.size()));
    for (const CareerResult& result : event.Results)
        WriteResult(w, result);
}

bool ReadEvent(ByteReader& r, CareerEvent& event) {
    if (!r.Text(event.Name, MaxText) || !r.Text(event.Description, MaxText) || !r.Text(event.Summary, MaxText))
        return false;
    // Pointers to the fields let one loop read them all; the list has to name them in the same
    // order as the one in WriteEvent.
    for (std::int32_t* v : {&event.Type, &event.Format, &event.Status, &event.Trophy, &event.Sponsor, &event.Year,
                            &event.Month, &event.Day, &event.EntranceFee, &event.Purse, &event.NumOpponents,
                            &event.CurrentRound, &event.TeamOpponent, &event.ExpWon}) {
        if (!r.I32(*v))
            return false;
    }
    for (std::string& opponent : event.Opponents) {
        if (!r.Text(opponent, MaxText))
            return false;
    }
    for (bool* flag : {&event.Major, &event.EOLTourney, &event.Playoff, &event.SuddenDeath, &event.TrophyShown}) {
        if (!ReadBool(r, *flag))
            return false;
    }
    for (auto& slot : event.Unlock)
        for (std::int32_t& v : slot)
            if (!r.I32(v))
                return false;
    std::uint32_t count = 0;
    if (!ReadCount(r, count, MaxRounds))
        return false;
    event.Rounds.assign(count, {});
    for (CareerRound& round : event.Rounds) {
        if (!ReadRound(r, round))
            return false;
    }
    // The same count variable is used again, which is fine because the rounds have already been
    // sized by it.
    if (!ReadCount(r, count, MaxResults))
        return false;
    event.Results.assign(count, {});
    for (CareerResult& result : event.Results) {
        if (!ReadResult(r, result))
            return false;
    }
    // Years are brought into range: dates are compared as year * 10000 + month * 100 + day.
    event.Year = std::clamp(event.Year, 0, MaxYear);
    // A month or day of 0 passes, and the day is not checked against the month. Unlike the year,
    // which is clamped, a value outside these ranges refuses the whole file.
    return event.Month >= 0 && event.Month <= 12 && event.Day >= 0 && event.Day <= 31;
}

void WriteGolfer(ByteWriter& w, const CareerGolfer& golfer) {
    w.Text(golfer.Name);
    w.I32(golfer.Nationality);
    WriteBool(w, golfer.Removed);
    w.I32(golfer.ControlType);
    w.I32(golfer.Active);
    w.U32(golfer.Attributes);
    w.I32(golfer.Cost);
    w.I32(golfer.HomeTeam);
    w.I32(golfer.LastTeam);
    w.Text(golfer.PicPath);
    WriteBool(w, golfer.Unlocked);
}

// The name has a much tighter limit than the picture's path and the other texts, the same 32 that
// holds for the holder of a record.
bool ReadGolfer(ByteReader& r, CareerGolfer& golfer) {
    return r.Text(golfer.Name, 32) && r.I32(golfer.Nationality) && ReadBool(r, golfer.Removed) &&
           r.I32(golfer.ControlType) && r.I32(golfer.Active) && r.U32(golfer.Attributes) && r.I32(golfer.Cost) &&
           r.I32(golfer.HomeTeam) && r.I32(golfer.LastTeam) && r.Text(golfer.PicPath, MaxText) &&
           ReadBool(r, golfer.Unlocked);
}

void WriteTeam(ByteWriter& w, const CareerTeam& team) {
    w.Text(team.Name);
    w.I32(team.Nationality);
    WriteInts(w, team.Players);
    for (std::int32_t v : {team.Purse, team.Cohesion, team.AssociatedEvent, team.ConsecutiveLosses,
                           team.EventsPlayed, team.LastExp})
        w.I32(v);
    // Finance records carry their own count. Their date is copied as raw bytes, so a change to its
    // type changes the file's layout.
    w.U32(static_cast<std::uint32_t>(team.Finances.size()));
    for (const FinanceRecord& record : team.Finances) {
        w.Text(record.Description);
        w.I32(record.Cost);
        w.Bytes(&record.Date, sizeof(record.Date));
    }
}

// The golfers' ids are only read here. Whether they name golfers of the career is settled by
// Consistent once everything is loaded.
bool ReadTeam(ByteReader& r, CareerTeam& team) {
    if (!r.Text(team.Name, MaxText) || !r.I32(team.Nationality) || !ReadInts(r, team.Players, MaxPlayers))
        return false;
    for (std::int32_t* v : {&team.Purse, &team.Cohesion, &team.AssociatedEvent, &team.ConsecutiveLosses,
                            &team.EventsPlayed, &team.LastExp}) {
        if (!r.I32(*v))
            return false;
    }
    std::uint32_t count = 0;
    if (!ReadCount(r, count, MaxFinances))
        return false;
    team.Finances.assign(count, {});
    for (FinanceRecord& record : team.Finances) {
        if (!r.Text(record.Description, MaxText) || !r.I32(record.Cost) || !r.Bytes(&record.Date, sizeof(record.Date)))
            return false;
    }
    return true;
}

// Valid ids run from 0 to size - 1, so with an empty list no id passes, not even 0.
bool InRange(std::int32_t id, std::size_t size) {
    return id >= 0 && static_cast<std::size_t>(id) < size;
}

// Every id a career holds names something it has (or is -1 where none is allowed).
bool Consistent(const CareerData& c) {
    std::size_t players = c.Players.size();
    std::size_t teams = c.Teams.size();
    for (const CareerEvent& event : c.Events) {
        // A result must belong to a real golfer; -1 is not accepted here, unlike for the team
        // opponent below.
        for (const CareerResult& result : event.Results) {
            if (!InRange(result.Player, players))
                return false;
        }
        if (event.TeamOpponent != -1 && !InRange(event.TeamOpponent, teams))
            return false;
    }
    for (const CareerGolfer& golfer : c.Players) {
        if ((golfer.HomeTeam != -1 && !InRange(golfer.HomeTeam, teams)) ||
            (golfer.LastTeam != -1 && !InRange(golfer.LastTeam, teams)))
            return false;
    }
    for (const CareerTeam& team : c.Teams) {
        for (std::int32_t id : team.Players)
            if (!InRange(id, players))
                return false;
    }
    // The ladder holds team ids in its own order. Each must exist, but the ladder need not list
    // every team.
    for (std::int32_t id : c.Ladder) {
        if (!InRange(id, teams))
            return false;
    }
    // Captures the career so that the three event ids share one rule: -1 for none, otherwise an
    // index into Events.
    auto eventOrNone = [&](std::int32_t id) { return id == -1 || InRange(id, c.Events.size()); };
    return eventOrNone(c.CurrentEvent) && eventOrNone(c.LastCompletedEvent) && eventOrNone(c.MidRoundEvent);
}

} // namespace

// The order of the writes is the file format. Valid and StartingPurseRead are not written, as
// decoding sets them anew.
std::vector<std::uint8_t> EncodeCareer(const CareerData& c) {
    ByteWriter w;
    w.Text(c.Name);
    for (bool flag : {c.Custom, c.Started, c.SavedMidRound})
        WriteBool(w, flag);
    for (std::int32_t v : {c.CurrentEvent, c.LastCompletedEvent, c.StoredPosition, c.MidRoundEvent, c.MidRoundRound})
        w.I32(v);
    w.U32(c.LadderSeed);
    w.U32(static_cast<std::uint32_t>(c.HomeCourses.size()));
    for (const GUID& course : c.HomeCourses)
        WriteGuid(w, course);
    w.U32(static_cast<std::uint32_t>(c.Players.size()));
    for (const CareerGolfer& golfer : c.Players)
        WriteGolfer(w, golfer);
    w.U32(static_cast<std::uint32_t>(c.Teams.size()));
    for (const CareerTeam& team : c.Teams)
        WriteTeam(w, team);
    WriteInts(w, c.Ladder);
    // Records go out without a count, so the number of entries in CareerData is fixed by the
    // format.
    for (const CareerRecordEntry& record : c.Records) {
        w.Text(record.Holder);
        w.F32(record.Value);
    }
    w.U32(static_cast<std::uint32_t>(c.Events.size()));
    for (const CareerEvent& event : c.Events)
        WriteEvent(w, event);
    w.I32(c.StartingPurse);
    // What the formats booked beyond the strokes and scores, event by event (a file of an
    // earlier version ends before it).
    for (const CareerEvent& event : c.Events) {
        WriteBool(w, event.StrokeScores);
        // The number of results is repeated so that the decoder can check that this block still
        // lines up with the events read before it.
        w.U32(static_cast<std::uint32_t>(event.Results.size()));
        for (const CareerResult& result : event.Results) {
            WriteInts(w, result.Order);
            WriteInts(w, result.Winnings);
        }
    }
    return w.Data();
}

bool DecodeCareer(const std::uint8_t* data, std::size_t size, CareerData& career) {
    if (!data && size)
        return false;
    ByteReader r(data, size);
    // Everything is read into a local career, so every early return leaves the caller's career
    // untouched.
    CareerData c;
    if (!r.Text(c.Name, MaxText))
        return false;
    for (bool* flag : {&c.Custom, &c.Started, &c.SavedMidRound}) {
        if (!ReadBool(r, *flag))
            return false;
    }
    for (std::int32_t* v : {&c.CurrentEvent, &c.LastCompletedEvent, &c.StoredPosition, &c.MidRoundEvent, &c.MidRoundRound}) {
        if (!r.I32(*v))
            return false;
    }
    std::uint32_t count = 0;
    if (!r.U32(c.LadderSeed) || !ReadCount(r, count, MaxCourses))
        return false;
    c.HomeCourses.assign(count, GUID{});
    for (GUID& course : c.HomeCourses) {
        if (!ReadGuid(r, course))
            return false;
    }
    if (!ReadCount(r, count, MaxPlayers))
        return false;
    c.Players.assign(count, {});
    for (CareerGolfer& golfer : c.Players) {
        if (!ReadGolfer(r, golfer))
            return false;
    }
    if (!ReadCount(r, count, MaxTeams))
        return false;
    c.Teams.assign(count, {});
    for (CareerTeam& team : c.Teams) {
        if (!ReadTeam(r, team))
            return false;
    }
    if (!ReadInts(r, c.Ladder, MaxTeams))
        return false;
    for (CareerRecordEntry& record : c.Records) {
        if (!r.Text(record.Holder, 32) || !r.F32(record.Value))
            return false;
    }
    if (!ReadCount(r, count, MaxEvents))
        return false;
    c.Events.assign(count, {});
    for (CareerEvent& event : c.Events) {
        if (!ReadEvent(r, event))
            return false;
    }
    // The oldest layout stops after the events. Such a file still loads with the default starting
    // purse, and the flag records that none was read. A negative purse is refused.
    c.StartingPurseRead = !r.AtEnd();
    if (!r.AtEnd() && (!r.I32(c.StartingPurse) || c.StartingPurse < 0))
        return false;
    // Reached both by files that stop after the events and by those that stop after the purse. A
    // career without events ends here too, and then the loop has nothing to mark. Where the flag
    // is set, BookRound goes on storing strokes minus par, so 70 strokes on a par of 72 count as
    // -2. An event without results stays unmarked and is booked by its format.
    if (r.AtEnd()) {
        // Booked before each format was scored: an event with results of another format than
        // strokes keeps them as strokes against par.
        for (CareerEvent& event : c.Events)
            event.StrokeScores = !event.Results.empty() && std::any_of(event.Rounds.begin(), event.Rounds.end(),
                                                                       [&](const CareerRound& round) {
                                                                           // The event is passed along with the round because a
                                                                           // match format makes every round a match, whatever
                                                                           // its type of play.
                                                                           return careercmd::KindOfRound(event, round) !=
                                                                                  careercmd::RoundKind::Strokes;
                                                                       });
    } else {
        for (CareerEvent& event : c.Events) {
            // A differing count means the block does not belong to these events. Going on would
            // give one golfer's values to another, so the file is refused.
            if (!ReadBool(r, event.StrokeScores) || !ReadCount(r, count, MaxResults) || count != event.Results.size())
                return false;
            for (CareerResult& result : event.Results)
                if (!ReadInts(r, result.Order, MaxRounds) || !ReadInts(r, result.Winnings, MaxRounds))
                    return false;
        }
    }
    // Leftover bytes are refused, so a block added later needs its own test for the end of the
    // data before this line. The ids are checked last because golfers refer to teams, and teams to
    // golfers, that must all have been read first.
    if (!r.AtEnd() || !Consistent(c))
        return false;
    c.Valid = true;
    career = std::move(c);
    return true;
}

bool SaveCareerFile(const std::filesystem::path& path, const CareerData& career) {
    return WriteRecordFile(path, CareerMagic, CareerVersion, EncodeCareer(career));
}

// A file that cannot be read or decoded gives false and leaves the career as it was.
bool LoadCareerFile(const std::filesystem::path& path, CareerData& career) {
    std::vector<std::uint8_t> payload;
    if (!ReadRecordFile(path, CareerMagic, CareerVersion, payload))
        return false;
    return DecodeCareer(payload.data(), payload.size(), career);
}

// Turns a career's name into the full path of its file, or into an empty string when the name is
// null, empty, too long, climbs with ".." or ends up outside the user data folder. Callers must
// test for the empty string. For example, "Tour" becomes "Career\Tour.gcf" under that folder.
std::string CareerFilePath(const char* name) {
    if (!name || !*name || std::strlen(name) >= MAX_PATH)
        return {};
    std::string path(name);
    // No component may climb: careers stay in the user data folder.
    std::string component;
    // The added separator closes the last component, so that a name ending in ".." is caught as
    // well. Only a component that is exactly ".." is refused; "..a" passes.
    for (char c : path + "\\") {
        if (c == '\\' || c == '/') {
            if (component == "..")
                return {};
            component.clear();
        } else {
            component += c;
        }
    }
    // A drive letter counts as absolute even without a slash after it, as in "C:Tour". Such paths
    // skip the prefix and have to pass the folder check at the end on their own.
    bool absolute = path[0] == '\\' || path[0] == '/' || (path.size() > 1 && path[1] == ':');
    if (!absolute) {
        char user[MAX_PATH] = {};
        GetUserDataPath(user);
        path = std::string(user) + "\\Career\\" + path;
    }
    std::size_t slash = path.find_last_of("\\/");
    std::size_t dot = path.find_last_of('.');
    // A dot counts as an extension only after the last slash: "My.Careers\Tour" gets the extension
    // added, while "Tour.sav" keeps its own.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        path += ".gcf";
    // The length is tested again because the folder and the extension have been added since the
    // first test; MAX_PATH includes the terminating zero.
    if (path.size() >= MAX_PATH || !IsInUserData(path))
        return {};
    return path;
}

} // namespace engine

// Gives a pointer to the kernel's own slot, or null for an id outside 0 to MaxCareers - 1. The
// slot is returned whether or not it holds a career, so callers must look at Valid, and they must
// not delete it.
engine::CareerData* CareerKernel::Career(int id) {
    if (id < 0 || id >= MaxCareers)
        return nullptr;
    return &m_Careers[id];
}
