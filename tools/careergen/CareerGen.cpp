// The career data generator: reads the text description (CareerData.txt) and writes the tour
// schedules, the team tour template, the computer golfer groups, the licensed professionals,
// the team tour golfers and the AI challenge groups into an install folder.
//   verdanix-careergen <description> <install folder>
// Deterministic: the description's seed drives every choice.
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

#include "interfaces/GUIDUtils.h"
#include "interfaces/GolferKinds.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/PlayerFile.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

int Int(const std::string& text) {
    return std::atoi(text.c_str());
}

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
            if (const auto hash = line.find('#'); hash != std::string::npos)
                line.erase(hash);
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

    std::string NewName() {
        for (int tries = 0; tries < 10000; ++tries) {
            const std::string name = m_First[m_Random() % m_First.size()] + " " + m_Last[m_Random() % m_Last.size()];
            if (m_Used.insert({name, true}).second)
                return name;
        }
        return "Golfer " + std::to_string(m_Used.size());
    }

    std::vector<Golfer> MakeGolfers(int count, int licensed, float best, float worst) {
        std::vector<Golfer> golfers;
        for (int i = 0; i < count; ++i) {
            Golfer golfer;
            golfer.Name = NewName();
            golfer.Nationality = i % 2;
            golfer.Scoring = count > 1 ? best + (worst - best) * static_cast<float>(i) / static_cast<float>(count - 1) : best;
            golfer.Licensed = i / 2 < licensed;
            golfers.push_back(golfer);
        }
        return golfers;
    }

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
        ability.Scoring = golfer.Scoring;
        // Better golfers hit it further: 230 yards at scoring 96 up to 300 at 64.
        ability.AverageDistance = 36.0f * (230.0f + (96.0f - golfer.Scoring) * 70.0f / 32.0f);
        return WriteBytes(*ai, path);
    }

    bool WriteBytes(const CPlayer& player, const fs::path& path) {
        std::vector<BYTE> bytes;
        if (!EncodePlayerFile(player, bytes))
            return false;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }

    bool WriteGroup(const Group& group, bool licensedFolder) {
        const fs::path folder = m_Install / "Players" / group.Name;
        std::error_code ec;
        fs::remove_all(folder, ec);
        for (const Golfer& golfer : group.Golfers) {
            if (!WriteGolfer(golfer, group.Name, folder / (golfer.Name + ".plr")))
                return false;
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

    bool Line(const std::string& word, const std::string& rest) {
        const std::vector<std::string> f = Split(rest, '|');
        if (word == "seed") {
            m_Random.seed(static_cast<unsigned>(Int(rest)));
            return true;
        }
        if (word == "first" || word == "last") {
            for (const std::string& name : Split(rest, ' '))
                if (!name.empty())
                    (word == "first" ? m_First : m_Last).push_back(name);
            return true;
        }
        if (word == "course" && f.size() == 3) {
            GUID guid{};
            if (CGUIDUtils::GUIDFromString(f[1].c_str(), &guid) != S_OK)
                return false;
            m_Courses[f[0]] = {guid, f[2]};
            return true;
        }
        if (word == "group" && f.size() == 5) {
            Group group;
            group.Name = f[0];
            group.Golfers = MakeGolfers(Int(f[1]), Int(f[2]), static_cast<float>(Int(f[3])), static_cast<float>(Int(f[4])));
            m_Groups.push_back(group);
            return true;
        }
        if (word == "challenge" && f.size() == 4) {
            Group group;
            group.Name = f[0];
            group.Golfers = MakeGolfers(Int(f[1]), 0, static_cast<float>(Int(f[2])), static_cast<float>(Int(f[3])));
            m_Challenges.push_back(group);
            return true;
        }
        if (word == "schedule" && f.size() == 3) {
            StartCareer(f[0], Int(f[1]));
            for (const std::string& name : Split(f[2], ','))
                for (const Group& group : m_Groups)
                    if (group.Name == name)
                        for (const Golfer& golfer : group.Golfers) {
                            engine::CareerGolfer entry;
                            entry.Name = golfer.Name;
                            entry.Nationality = golfer.Nationality;
                            entry.Attributes = static_cast<std::uint32_t>((95.0f - golfer.Scoring) * 4.0f);
                            m_Career.Players.push_back(entry);
                        }
            return true;
        }
        if (word == "event" && f.size() == 11)
            return AddEvent(f);
        if (word == "teamtour" && f.size() == 2) {
            StartCareer(f[0], Int(f[1]));
            return true;
        }
        if (word == "team" && f.size() == 12)
            return AddTeam(f);
        return false;
    }

    void StartCareer(const std::string& name, int year) {
        FlushCareer();
        m_Career = engine::CareerData();
        m_Career.Name = name;
        m_Career.Valid = true;
        m_CareerName = name;
        m_Year = year;
    }

    bool AddRounds(engine::CareerEvent& event, const std::string& spec) {
        for (const std::string& text : Split(spec, ',')) {
            const std::vector<std::string> r = Split(text, ':');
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
        event.Description = "Played at " + f[0] + ".";
        event.Type = Int(f[1]);
        event.Format = Int(f[2]);
        event.Month = Int(f[3]);
        event.Day = Int(f[4]);
        event.Year = m_Year;
        event.EntranceFee = Int(f[5]);
        event.Purse = Int(f[6]);
        event.Opponents[0] = f[7];
        event.NumOpponents = Int(f[8]);
        event.Major = f[9].find("major") != std::string::npos;
        event.EOLTourney = f[9].find("eol") != std::string::npos;
        event.Playoff = f[9].find("playoff") != std::string::npos;
        if (!AddRounds(event, f[10]))
            return false;
        m_Career.Events.push_back(event);
        return true;
    }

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
            entry.Cost = cost - static_cast<int>(i) * cost / 10;
            entry.HomeTeam = static_cast<int>(m_Career.Teams.size());
            entry.PicPath = "Players\\TeamTour\\" + golfer.Name + ".dds";
            team.Players.push_back(static_cast<int>(m_Career.Players.size()));
            m_Career.Players.push_back(entry);
            m_TeamGolfers.push_back(golfer);
        }
        engine::CareerEvent event;
        event.Name = team.Name + " Challenge";
        event.Description = "A match against the " + team.Name + ".";
        event.Type = 1;
        const int rounds = Int(f[11]);
        event.Format = rounds > 1 ? 2 : 1;
        event.Month = 1 + static_cast<int>(m_Career.Teams.size()) % 12;
        event.Day = 1;
        event.Year = m_Year;
        event.Purse = team.Purse / 10;
        // Entry costs a tenth of what the event pays.
        event.EntranceFee = event.Purse / 10;
        event.NumOpponents = Int(f[10]);
        event.TeamOpponent = static_cast<int>(m_Career.Teams.size());
        std::string spec;
        for (int r = 0; r < rounds; ++r)
            spec += (r ? "," : "") + f[8] + ":" + f[9] + ":3:8192:0:0";
        if (!AddRounds(event, spec))
            return false;
        team.AssociatedEvent = static_cast<int>(m_Career.Events.size());
        m_Career.Events.push_back(event);
        m_Career.Ladder.push_back(static_cast<int>(m_Career.Teams.size()));
        m_Career.Teams.push_back(team);
        return true;
    }

    void FlushCareer() {
        if (m_CareerName.empty())
            return;
        m_Careers.emplace_back(m_CareerName, m_Career);
        m_CareerName.clear();
    }

    bool Finish() {
        FlushCareer();
        const fs::path gcfs = m_Install / "Default Files" / "Career" / "gcfs";
        std::error_code ec;
        fs::create_directories(gcfs, ec);
        for (const auto& [name, career] : m_Careers)
            if (!engine::SaveCareerFile(gcfs / (name + ".gcf"), career)) {
                std::fprintf(stderr, "careergen: cannot write %s.gcf\n", name.c_str());
                return false;
            }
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

    static bool PlayerReferenceIsPro(const std::string& group) {
        return group.rfind("ZOR", 0) == 0;
    }

    fs::path m_Install;
    std::unique_ptr<CPlayer> m_Template;
    std::mt19937 m_Random{59};
    std::vector<std::string> m_First, m_Last;
    std::map<std::string, bool> m_Used;
    std::map<std::string, std::pair<GUID, std::string>> m_Courses;
    std::vector<Group> m_Groups, m_Challenges;
    std::vector<Golfer> m_TeamGolfers;
    engine::CareerData m_Career;
    std::string m_CareerName;
    int m_Year = 2000;
    std::vector<std::pair<std::string, engine::CareerData>> m_Careers;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: verdanix-careergen <description> <install folder>\n");
        return 2;
    }
    Generator generator{fs::path(argv[2])};
    return generator.Run(argv[1]) ? 0 : 1;
}
