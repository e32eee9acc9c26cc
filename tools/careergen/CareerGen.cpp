// The career data generator: reads the text description (CareerData.txt) and writes the tour
// schedules, the team tour template, the computer golfer groups, the licensed professionals,
// the team tour golfers and the AI challenge groups into an install folder.
//   verdanix-careergen <description> <install folder>
// Deterministic: the description's seed drives every choice. Run by the build in its second form,
// it draws the team tour golfers' pictures (and the tour's default picture) and the players' mug
// shots ("data/players") into the build's art folder, each golfer in colours of his own:
//   verdanix-careergen pictures <install folder> <art folder>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "interfaces/D3DTypes.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GolferKinds.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/GolferDraw.h"
#include "libs/engine/MugShots.h"
#include "libs/engine/PlayerFile.h"

namespace fs = std::filesystem;

namespace {

// An empty field in the middle is kept, but one after the last separator is not: "a||b" gives
// three parts, "a|b|" gives two and an empty text gives none. The field counts tested in Line
// depend on this.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

// Reads the leading number and ignores what follows it; text without a number gives 0. A mistyped
// number in the description therefore does not get its line rejected.
int Int(const std::string& text) {
    return std::atoi(text.c_str());
}

// A golfer as rolled from the description, before he becomes a player file or a career entry. A
// lower Scoring is a better golfer.
struct Golfer {
    std::string Name;
    int Nationality = 0;
    float Scoring = 78.0f;
    bool Licensed = false;
};

struct Group {
    std::string Name;
    std::vector<Golfer> Golfers;
};

// Reads the whole description into memory and writes only in Finish, so a bad line stops the run
// before anything in the install folder changes. Lines build on earlier ones: name parts must come
// before the golfers made from them, groups before the schedules that list them, and courses
// before the rounds played on them.
class Generator {
public:
    Generator(fs::path install) : m_Install(std::move(install)) {}

    bool Run(const fs::path& description) {
        std::ifstream in(description);
        if (!in) {
            std::fprintf(stderr, "careergen: cannot read %s\n", description.string().c_str());
            return false;
        }
        if (!LoadTemplate())
            return false;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // A # starts a comment anywhere in a line, so no name or field can hold one. It is cut
            // before the trimming below, which then also removes the spaces that stood in front of
            // it.
            if (const auto hash = line.find('#'); hash != std::string::npos)
                line.erase(hash);
            // The carriage return is dropped for files with Windows line ends. Leading spaces
            // stay: an indented line gets an empty first word, which Line refuses.
            while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
                line.pop_back();
            if (line.empty())
                continue;
            const auto space = line.find(' ');
            const std::string word = line.substr(0, space);
            const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
            if (!Line(word, rest)) {
                std::fprintf(stderr, "careergen: line %d: %s\n", number, line.c_str());
                return false;
            }
        }
        return Finish();
    }

private:
    // Loads the golfer that every written golfer is copied from. It has to be an AIGolfer, because
    // WriteGolfer casts its copies to that type without testing the result.
    bool LoadTemplate() {
        const fs::path path = m_Install / "Players" / "Fenmoor Tour" / "Cato Wexley.plr";
        std::ifstream in(path, std::ios::binary);
        std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (DecodePlayerFile(bytes.data(), bytes.size(), m_Template) != PlayerFileResult::Ok ||
            !dynamic_cast<AIGolfer*>(m_Template.get())) {
            std::fprintf(stderr, "careergen: the template golfer %s does not load\n", path.string().c_str());
            return false;
        }
        return true;
    }

    // Draws first and last names until the pair is new; m_Used is shared by groups, challenges and
    // teams, so a drawn pair is not handed out twice. Both name lists must already hold something,
    // since their sizes are the divisors. After 10000 failed tries a numbered name is used
    // instead.
    std::string NewName() {
        for (int tries = 0; tries < 10000; ++tries) {
            const std::string name = m_First[m_Random() % m_First.size()] + " " + m_Last[m_Random() % m_Last.size()];
            if (m_Used.insert({name, true}).second)
                return name;
        }
        return "Golfer " + std::to_string(m_Used.size());
    }

    // Makes the golfers in order from the best scoring to the worst, in equal steps: five golfers
    // from 70 to 78 get 70, 72, 74, 76 and 78.
    std::vector<Golfer> MakeGolfers(int count, int licensed, float best, float worst) {
        std::vector<Golfer> golfers;
        for (int i = 0; i < count; ++i) {
            Golfer golfer;
            golfer.Name = NewName();
            // Nationalities alternate 0, 1, 0, 1; AddTeam replaces them with the team's own.
            golfer.Nationality = i % 2;
            // A single golfer gets the best value, which also keeps the divisor count - 1 from
            // being zero.
            golfer.Scoring = count > 1 ? best + (worst - best) * static_cast<float>(i) / static_cast<float>(count - 1) : best;
            // The licensed number counts pairs, one golfer of each nationality: with 2, the
            // golfers at 0 to 3 are licensed, which are the four best.
            golfer.Licensed = i / 2 < licensed;
            golfers.push_back(golfer);
        }
        return golfers;
    }

    // Encodes the template and decodes it again to get a separate copy, so the changes for one
    // golfer never reach the next. What is not set here stays as in the template.
    bool WriteGolfer(const Golfer& golfer, const std::string& group, const fs::path& path) {
        std::vector<BYTE> bytes;
        EncodePlayerFile(*m_Template, bytes);
        std::unique_ptr<CPlayer> copy;
        if (DecodePlayerFile(bytes.data(), bytes.size(), copy) != PlayerFileResult::Ok)
            return false;
        auto* ai = dynamic_cast<AIGolfer*>(copy.get());
        ai->SetName(golfer.Name.c_str());
        ai->SetNationality(static_cast<NATIONALITY>(golfer.Nationality));
        ai->SetGroup(group.c_str());
        AIAbilityVal& ability = ai->GetAIAbility()->m_Values.Ability;
        // The distance below follows from this value and is not clamped: scoring 80 gives 230 + 16
        // * 70 / 32 = 265 yards, stored as 9540 at 36 units a yard.
        ability.Scoring = golfer.Scoring;
        // Better golfers hit it further: 230 yards at scoring 96 up to 300 at 64.
        ability.AverageDistance = 36.0f * (230.0f + (96.0f - golfer.Scoring) * 70.0f / 32.0f);
        return WriteBytes(*ai, path);
    }

    // Encodes before opening the file, so a player that can't be encoded leaves an existing file
    // as it was.
    bool WriteBytes(const CPlayer& player, const fs::path& path) {
        std::vector<BYTE> bytes;
        if (!EncodePlayerFile(player, bytes))
            return false;
        std::error_code ec;
        // The error code is not looked at: if the folder can't be made, the file doesn't open, the
        // write does nothing and the stream test returns false.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }

    // Replaces the group's folder as a whole. Names change with the seed and the description, so
    // golfers of an earlier run would otherwise stay beside the new ones.
    bool WriteGroup(const Group& group, bool licensedFolder) {
        const fs::path folder = m_Install / "Players" / group.Name;
        std::error_code ec;
        fs::remove_all(folder, ec);
        for (const Golfer& golfer : group.Golfers) {
            if (!WriteGolfer(golfer, group.Name, folder / (golfer.Name + ".plr")))
                return false;
            // A licensed golfer is written a second time under the shared Licensed folder, with
            // that as his group. Several groups add to that folder, so Finish clears it once
            // instead of this method.
            if (licensedFolder && golfer.Licensed &&
                !WriteGolfer(golfer, "Licensed", m_Install / "Players" / "Licensed" / (golfer.Name + ".plr")))
                return false;
        }
        // The group's own file, beside its folder and among the default career files.
        AIGroup file;
        file.SetName(group.Name.c_str());
        return WriteBytes(file, m_Install / "Players" / (group.Name + ".grp")) &&
               WriteBytes(file, m_Install / "Default Files" / "Career" / "Players" / (group.Name + ".plr"));
    }

    // Carries out one description line. The field count is part of each match, so a known word
    // with the wrong number of fields falls through to the final false, as an unknown word does,
    // and ends the run.
    bool Line(const std::string& word, const std::string& rest) {
        const std::vector<std::string> f = Split(rest, '|');
        if (word == "seed") {
            // Restarts the random sequence from here on; names drawn by earlier lines stay.
            // Without a seed line the generator's initial value is used.
            m_Random.seed(static_cast<unsigned>(Int(rest)));
            return true;
        }
        if (word == "first" || word == "last") {
            // Name parts are separated by spaces, and doubled spaces give empty parts that are
            // skipped. Repeated lines add to the list.
            for (const std::string& name : Split(rest, ' '))
                if (!name.empty())
                    (word == "first" ? m_First : m_Last).push_back(name);
            return true;
        }
        // Fields are key, GUID and display name. Rounds refer to the key, and a later line with
        // the same key replaces the course for the rounds that follow it.
        if (word == "course" && f.size() == 3) {
            GUID guid{};
            if (CGUIDUtils::GUIDFromString(f[1].c_str(), &guid) != S_OK)
                return false;
            m_Courses[f[0]] = {guid, f[2]};
            return true;
        }
        // Fields are name, number of golfers, licensed pairs, best and worst scoring.
        if (word == "group" && f.size() == 5) {
            Group group;
            group.Name = f[0];
            group.Golfers = MakeGolfers(Int(f[1]), Int(f[2]), static_cast<float>(Int(f[3])), static_cast<float>(Int(f[4])));
            m_Groups.push_back(group);
            return true;
        }
        // Like a group but without licensed golfers, and kept in its own list, so a schedule can't
        // name it.
        if (word == "challenge" && f.size() == 4) {
            Group group;
            group.Name = f[0];
            group.Golfers = MakeGolfers(Int(f[1]), 0, static_cast<float>(Int(f[2])), static_cast<float>(Int(f[3])));
            m_Challenges.push_back(group);
            return true;
        }
        // Fields are name, year, comma-separated groups and, if given, the starting purse, where a
        // negative number becomes 0. Event and record lines that follow belong to this career
        // until the next one starts.
        if (word == "schedule" && (f.size() == 3 || f.size() == 4)) {
            StartCareer(f[0], Int(f[1]));
            if (f.size() == 4)
                m_Career.StartingPurse = std::max(0, Int(f[3]));
            // Players are added in the order the groups are named here, not the order they were
            // defined. A name that matches no group so far adds nobody.
            for (const std::string& name : Split(f[2], ','))
                for (const Group& group : m_Groups)
                    if (group.Name == name)
                        for (const Golfer& golfer : group.Golfers) {
                            engine::CareerGolfer entry;
                            entry.Name = golfer.Name;
                            entry.Nationality = golfer.Nationality;
                            // Turns scoring, where lower is better, into a number where higher is
                            // better: 70 gives 100 and 78.5 gives 66. Scoring has to stay at or
                            // below 95, as a negative float has no defined value as an unsigned
                            // number.
                            entry.Attributes = static_cast<std::uint32_t>((95.0f - golfer.Scoring) * 4.0f);
                            m_Career.Players.push_back(entry);
                        }
            return true;
        }
        // Overwrites one of the record slots that a new CareerData already has; the index must
        // name an existing slot, and a career must be open.
        if (word == "record" && f.size() == 3) {
            const int index = Int(f[0]);
            if (m_CareerName.empty() || index < 0 || index >= static_cast<int>(m_Career.Records.size()))
                return false;
            m_Career.Records[static_cast<std::size_t>(index)] = {f[1], std::strtof(f[2].c_str(), nullptr)};
            return true;
        }
        if (word == "event" && f.size() == 11)
            return AddEvent(f);
        // Opens a career without players; the team lines after it add them.
        if (word == "teamtour" && f.size() == 2) {
            StartCareer(f[0], Int(f[1]));
            return true;
        }
        if (word == "team" && f.size() == 12)
            return AddTeam(f);
        return false;
    }

    // The career in progress must be stored before m_Career is reset, or it would be lost. The
    // year is kept aside because later event and team lines take it from m_Year.
    void StartCareer(const std::string& name, int year) {
        FlushCareer();
        m_Career = engine::CareerData();
        m_Career.Name = name;
        m_Career.Valid = true;
        m_CareerName = name;
        m_Year = year;
    }

    // Rounds are separated by commas, and each has six parts separated by colons: course key, type
    // of play, holes, rules, cut and eligibility. An empty list fails too, because AddEvent goes
    // on to use the first round. After a failure the event may hold some rounds, but both callers
    // drop it.
    bool AddRounds(engine::CareerEvent& event, const std::string& spec) {
        for (const std::string& text : Split(spec, ',')) {
            const std::vector<std::string> r = Split(text, ':');
            // The key is tested first because the lookups below would silently add an empty course
            // for an unknown one.
            if (r.size() != 6 || !m_Courses.count(r[0]))
                return false;
            engine::CareerRound round;
            round.Course = m_Courses[r[0]].first;
            round.CourseName = m_Courses[r[0]].second;
            round.TypeOfPlay = Int(r[1]);
            round.NumHoles = Int(r[2]);
            round.Rules = static_cast<std::uint32_t>(Int(r[3]));
            round.Cut = Int(r[4]);
            round.Eligibility = Int(r[5]);
            event.Rounds.push_back(round);
        }
        return !event.Rounds.empty();
    }

    bool AddEvent(const std::vector<std::string>& f) {
        if (m_CareerName.empty())
            return false;
        engine::CareerEvent event;
        event.Name = f[0];
        event.Type = Int(f[1]);
        event.Format = Int(f[2]);
        event.Month = Int(f[3]);
        event.Day = Int(f[4]);
        event.Year = m_Year;
        event.EntranceFee = Int(f[5]);
        event.Purse = Int(f[6]);
        event.Opponents[0] = f[7];
        event.NumOpponents = Int(f[8]);
        // The flags are searched for as text within one field, so they can stand in any order with
        // any separator, and a field with none of these words leaves all three off.
        event.Major = f[9].find("major") != std::string::npos;
        event.EOLTourney = f[9].find("eol") != std::string::npos;
        event.Playoff = f[9].find("playoff") != std::string::npos;
        // Must come before the description, which reads the first round.
        if (!AddRounds(event, f[10]))
            return false;
        // Where the event is played: its first round's course.
        event.Description = "Played at " + event.Rounds.front().CourseName + ".";
        m_Career.Events.push_back(event);
        return true;
    }

    // One line makes a team, its golfers and the match against it. They refer to each other by
    // index, and each index is the size of its list just before the item is added, so the order of
    // the push_back calls matters. A failure part way leaves players behind in m_Career, but it
    // also ends the run before anything is saved.
    bool AddTeam(const std::vector<std::string>& f) {
        if (m_CareerName.empty() || !m_Courses.count(f[8]))
            return false;
        engine::CareerTeam team;
        team.Name = f[0];
        team.Nationality = Int(f[1]);
        team.Purse = Int(f[2]);
        team.Cohesion = Int(f[3]);
        const int cost = Int(f[4]);
        const std::vector<Golfer> golfers =
            MakeGolfers(Int(f[5]), 0, static_cast<float>(Int(f[6])), static_cast<float>(Int(f[7])));
        for (std::size_t i = 0; i < golfers.size(); ++i) {
            Golfer golfer = golfers[i];
            golfer.Nationality = team.Nationality;
            engine::CareerGolfer entry;
            entry.Name = golfer.Name;
            entry.Nationality = team.Nationality;
            entry.Attributes = static_cast<std::uint32_t>((95.0f - golfer.Scoring) * 4.0f);
            // Each golfer costs a tenth of the full price less than the one before: 1000, 900, 800
            // and so on, reaching 0 at the eleventh.
            entry.Cost = cost - static_cast<int>(i) * cost / 10;
            // The team itself is added only at the end, so the current size is the index it will
            // get.
            entry.HomeTeam = static_cast<int>(m_Career.Teams.size());
            // The same folder and file name that DrawTeamPictures writes to under the art folder.
            entry.PicPath = "Players\\TeamTour\\" + golfer.Name + ".dds";
            team.Players.push_back(static_cast<int>(m_Career.Players.size()));
            m_Career.Players.push_back(entry);
            // Kept apart from the career data so that Finish can write a player file for each team
            // golfer.
            m_TeamGolfers.push_back(golfer);
        }
        engine::CareerEvent event;
        event.Name = team.Name + " Challenge";
        event.Description = "A match against the " + team.Name + ".";
        event.Type = 1;
        const int rounds = Int(f[11]);
        event.Format = rounds > 1 ? 2 : 1;
        // Spreads the matches over the year by team order: the first team gets month 1, the
        // twelfth month 12 and the thirteenth month 1 again.
        event.Month = 1 + static_cast<int>(m_Career.Teams.size()) % 12;
        event.Day = 1;
        event.Year = m_Year;
        // Integer division: a team purse of 50000 gives an event purse of 5000 and an entrance fee
        // of 500.
        event.Purse = team.Purse / 10;
        // Entry costs a tenth of what the event pays.
        event.EntranceFee = event.Purse / 10;
        event.NumOpponents = Int(f[10]);
        event.TeamOpponent = static_cast<int>(m_Career.Teams.size());
        // Builds the text that AddRounds reads, with the same round repeated. Two rounds on course
        // "oak" with play type 1 give "oak:1:3:8192:0:0,oak:1:3:8192:0:0", three holes each. No
        // rounds give an empty text, which AddRounds refuses.
        std::string spec;
        for (int r = 0; r < rounds; ++r)
            spec += (r ? "," : "") + f[8] + ":" + f[9] + ":3:8192:0:0";
        if (!AddRounds(event, spec))
            return false;
        team.AssociatedEvent = static_cast<int>(m_Career.Events.size());
        m_Career.Events.push_back(event);
        // The ladder starts in the order of the team lines.
        m_Career.Ladder.push_back(static_cast<int>(m_Career.Teams.size()));
        m_Career.Teams.push_back(team);
        return true;
    }

    // An empty m_CareerName means no career is open. Clearing it after storing keeps a second call
    // from storing the same career again.
    void FlushCareer() {
        if (m_CareerName.empty())
            return;
        m_Careers.emplace_back(m_CareerName, m_Career);
        m_CareerName.clear();
    }

    // Writes everything gathered, stopping at the first failure; files written by then stay.
    bool Finish() {
        // The last career has no following line to close it, so it is stored here.
        FlushCareer();
        const fs::path gcfs = m_Install / "Default Files" / "Career" / "gcfs";
        std::error_code ec;
        fs::create_directories(gcfs, ec);
        for (const auto& [name, career] : m_Careers)
            if (!engine::SaveCareerFile(gcfs / (name + ".gcf"), career)) {
                std::fprintf(stderr, "careergen: cannot write %s.gcf\n", name.c_str());
                return false;
            }
        // Has to happen before the groups are written, since WriteGroup adds the licensed golfers
        // to this folder.
        fs::remove_all(m_Install / "Players" / "Licensed", ec);
        for (const Group& group : m_Groups)
            if (!WriteGroup(group, PlayerReferenceIsPro(group.Name)))
                return false;
        for (const Group& group : m_Challenges)
            if (!WriteGroup(group, false))
                return false;
        fs::remove_all(m_Install / "Players" / "TeamTour", ec);
        for (const Golfer& golfer : m_TeamGolfers)
            if (!WriteGolfer(golfer, "TeamTour", m_Install / "Players" / "TeamTour" / (golfer.Name + ".plr")))
                return false;
        return true;
    }

    // True when the name begins with these three letters, case included: a search from the end
    // limited to position 0 can match only at the start. Only these groups put their licensed
    // golfers in the Licensed folder.
    static bool PlayerReferenceIsPro(const std::string& group) {
        return group.rfind("ZOR", 0) == 0;
    }

    fs::path m_Install;
    std::unique_ptr<CPlayer> m_Template;
    // The standard fixes the output of this generator, so a seed gives the same sequence of
    // numbers everywhere.
    std::mt19937 m_Random{59};
    std::vector<std::string> m_First, m_Last;
    // Used as a set: the value is always true, and only whether the insert succeeded matters.
    std::map<std::string, bool> m_Used;
    std::map<std::string, std::pair<GUID, std::string>> m_Courses;
    std::vector<Group> m_Groups, m_Challenges;
    std::vector<Golfer> m_TeamGolfers;
    // The career being built; it counts only while m_CareerName is not empty, and moves to
    // m_Careers when flushed.
    engine::CareerData m_Career;
    std::string m_CareerName;
    int m_Year = 2000;
    std::vector<std::pair<std::string, engine::CareerData>> m_Careers;
};

// The team tour golfers' pictures: a portrait per golfer file, square, as an uncompressed DDS
// file (32 bits, no alpha) of the golfer's name.
constexpr int PictureSide = 256;

// An empty encoding counts as a failure and is caught before the file is opened, so an existing
// picture is not emptied.
bool WritePicture(const fs::path& path, const std::vector<std::uint32_t>& argb) {
    const std::vector<BYTE> file = engine::golfer::EncodeSquareDds(PictureSide, argb);
    if (file.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

// The look of a team golfer: skin, hair, shirt, trousers and cap picked by his name, so each
// picture tells its golfer apart and the same golfer always looks the same.
engine::golfer::Look TeamGolferLook(const std::string& name, bool male) {
    using namespace engine::golfer;
    // The picks depend on the length and order of these tables, so adding or moving a colour
    // changes the look of existing golfers.
    static const std::uint32_t skins[] = {RGB(0xF1, 0xC2, 0x9A), RGB(0xE0, 0xB0, 0x8A), RGB(0xC6, 0x8E, 0x62),
                                          RGB(0x9A, 0x66, 0x42), RGB(0x6E, 0x46, 0x2C)};
    static const std::uint32_t hairs[] = {RGB(0x2A, 0x1E, 0x16), RGB(0x4A, 0x30, 0x1C), RGB(0x8A, 0x5A, 0x28),
                                          RGB(0xC8, 0xA0, 0x58), RGB(0x9A, 0x9A, 0x98)};
    static const std::uint32_t shirts[] = {RGB(0x2A, 0x5C, 0xC8), RGB(0xC8, 0x30, 0x30), RGB(0x30, 0x90, 0x48),
                                           RGB(0xF0, 0xE0, 0x40), RGB(0x7A, 0x3C, 0xA0), RGB(0xF2, 0xF2, 0xF2),
                                           RGB(0xE8, 0x80, 0x20), RGB(0x20, 0xA0, 0xB0)};
    static const std::uint32_t trousers[] = {RGB(0x3C, 0x3C, 0x48), RGB(0xF4, 0xF4, 0xF0), RGB(0xB8, 0xA0, 0x78),
                                             RGB(0x28, 0x34, 0x58)};
    static const std::uint32_t caps[] = {RGB(0xF2, 0xF2, 0xF2), RGB(0x20, 0x28, 0x50), RGB(0xC8, 0x30, 0x30),
                                         RGB(0x30, 0x30, 0x34)};
    // The 32-bit FNV-1a hash of the name, relying on unsigned wrap-around. Reading the characters
    // as unsigned keeps bytes above 127 from being sign-extended.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // Takes the table by reference so that sizeof still sees the whole array, then stirs the hash
    // so that the next pick differs. With a hash of 10, the first of five skins is chosen and the
    // hash becomes 1 + 130 + 1 = 132, which would choose the third of five hairs.
    const auto pick = [&hash](const auto& table) {
        const std::uint32_t value = table[hash % (sizeof(table) / sizeof(table[0]))];
        hash = hash / 7 + hash * 13 + 1;
        return value;
    };
    Look look = DefaultLook(male);
    // Each pick changes the hash for the next, so the order of these lines is part of the result.
    look.Colours[PartSkin] = pick(skins);
    look.Colours[PartHair] = pick(hairs);
    look.Colours[PartShirt] = pick(shirts);
    look.Colours[PartTrousers] = pick(trousers);
    look.Colours[PartCap] = pick(caps);
    // The remaining hash adds 0 to 0.08, so men are 0.96 to 1.04 high and women 0.90 to 0.98.
    look.Height = (male ? 0.96f : 0.9f) + static_cast<float>(hash % 9) * 0.01f;
    return look;
}

// Reads the team golfers' player files from the install folder, so the first form of the program
// must have run before. The golfer model must already be in the art folder.
int DrawTeamPictures(const fs::path& install, const fs::path& art) {
    using namespace engine::golfer;
    CGolferModel model;
    if (!model.Load((art / "Golfer.vxb").string())) {
        std::fprintf(stderr, "careergen: the golfer model %s does not load\n", (art / "Golfer.vxb").string().c_str());
        return 1;
    }
    Pose pose;
    // Evaluated once; all the portraits share this pose.
    if (!model.Evaluate(MotionIdleShift, 0, pose))
        return 1;
    const fs::path folder = art / "Players" / "TeamTour";
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::vector<std::uint32_t> argb;
    // Drawn taller than kept: the picture holds the golfer from the head to the knees.
    const auto portrait = [&](const Look& look) {
        if (!DrawPortrait(look, pose, PictureSide, PictureSide * 3 / 2, 1.5f, false, argb, std::numbers::pi_v<float>))
            return false;
        // Pixels are stored row by row, so shortening the buffer from 256 by 384 to 256 by 256
        // cuts off the last 128 rows and leaves the square that WritePicture needs.
        argb.resize(static_cast<std::size_t>(PictureSide) * PictureSide);
        return true;
    };
    // The tour's default picture: a golfer in the default colours.
    if (!portrait(DefaultLook(true)) ||
        !WritePicture(folder / "default.dds", argb))
        return 1;
    // The players' mug shots, drawn from the golfer body in a few looks.
    const fs::path mugShots = art / "data" / "players";
    fs::create_directories(mugShots, ec);
    for (const auto& [name, look] : MugShotSet()) {
        const std::vector<BYTE> file = DrawMugShot(model, look);
        std::ofstream out(mugShots / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (file.empty() || !out) {
            std::fprintf(stderr, "careergen: cannot write the mug shot %s\n", name.c_str());
            return 1;
        }
    }
    // With the error code given, a missing folder makes an empty loop instead of an exception, and
    // the run still succeeds with the pictures drawn so far.
    for (const fs::directory_entry& entry : fs::directory_iterator(install / "Players" / "TeamTour", ec)) {
        if (entry.path().extension() != ".plr")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::unique_ptr<CPlayer> golfer;
        // A file that doesn't decode still gets a picture, with the male body; the test order
        // keeps the missing golfer from being used.
        const bool male = DecodePlayerFile(bytes.data(), bytes.size(), golfer) != PlayerFileResult::Ok || golfer->IsMale();
        // The file name without its extension is the golfer's name, which both chooses his colours
        // and names the picture.
        const std::string name = entry.path().stem().string();
        if (!portrait(TeamGolferLook(name, male)) ||
            !WritePicture(folder / (name + ".dds"), argb)) {
            std::fprintf(stderr, "careergen: cannot write the picture of %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Tested first, as this form has one argument more than the other. Exit codes are 0 for
    // success, 1 for a failed run and 2 for wrong usage.
    if (argc == 4 && std::string(argv[1]) == "pictures")
        return DrawTeamPictures(fs::path(argv[2]), fs::path(argv[3]));
    if (argc != 3) {
        std::fprintf(stderr, "usage: verdanix-careergen <description> <install folder>\n"
                             "       verdanix-careergen pictures <install folder> <art folder>\n");
        return 2;
    }
    Generator generator{fs::path(argv[2])};
    return generator.Run(argv[1]) ? 0 : 1;
}
