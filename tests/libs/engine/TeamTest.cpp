// Teams and the golfer arrays built on them: the team sorts, computer groups opened into
// their golfers, and the group file and folder a group is loaded from.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Team.h"

namespace fs = std::filesystem;

namespace {

// Golfers with teams, in the order given, and the names an array holds.
struct Field {
    // The array holds bare pointers, so the references live on the heap, where growing a vector
    // can't move them. Members are destroyed in reverse order, so the teams go while their golfers
    // are still alive.
    std::vector<std::unique_ptr<PlayerReference>> owned;
    std::vector<std::unique_ptr<CTeam>> teams;
    PlayerReferenceArray array;

    CTeam* Team() {
        teams.push_back(std::make_unique<CTeam>());
        return teams.back().get();
    }
    // Appends one golfer to the array. A null team leaves the golfer playing alone, and score and
    // handicap are set before it joins.
    void Add(const char* name, int score, int handicap, CTeam* team) {
        owned.push_back(std::make_unique<PlayerReference>(PlayerType_Human));
        CPlayer* p = owned.back()->GetPlayer();
        p->SetName(name);
        p->SetTotalScore(score);
        p->SetLocalHandicap(handicap);
        if (team)
            team->AddPlayer(p);
        array.push_back(owned.back().get());
    }
    std::string Names() const {
        std::string names;
        for (PlayerReference* ref : array) {
            if (!names.empty())
                names += ' ';
            // The whole && test is the condition, so a null entry and a reference without a golfer
            // both print as a dash and no name is read through a null pointer.
            names += ref && ref->GetPlayer() ? ref->GetPlayer()->GetName() : "-";
        }
        return names;
    }
};

} // namespace

TEST(Teams, SortsKeepTeamMatesTogether) {
    struct Case {
        const char* name;
        void (*sort)(PlayerReferenceArray*);
        // Red and blue tie on their best score, -2 (red's sum would be -1), and blue comes first
        // with the lower average handicap, 2 against 6. Then f at -1 and c at 0. By handicap the
        // order is 2, 6, 8, 20, the same row. Mates stay in the order they were added, and empty
        // entries go last.
        const char* expected;
    };
    // Teams: red (a -2/10, d +1/2: score -2, handicap 6), blue (b +3/4, e -2/0: score -2,
    // handicap 2), green (c 0/20); f alone (-1/8); two empty entries.
    const Case cases[] = {
        {"team scores", &PlayerReference::SortByTeamScores, "b e a d f c - -"},
        {"team handicap", &PlayerReference::SortByTeamHandicap, "b e a d f c - -"},
    };
    for (const Case& c : cases) {
        Field f;
        CTeam* red = f.Team();
        CTeam* blue = f.Team();
        CTeam* green = f.Team();
        f.Add("a", -2, 10, red);
        f.Add("b", 3, 4, blue);
        PlayerReference empty;
        // An entry with a reference but no golfer, unlike the null one pushed below. It sits
        // between golfers so that the sort has to move it to the end.
        f.array.push_back(&empty);
        f.Add("c", 0, 20, green);
        f.Add("d", 1, 2, red);
        f.array.push_back(nullptr);
        f.Add("e", -2, 0, blue);
        f.Add("f", -1, 8, nullptr);
        c.sort(&f.array);
        EXPECT_EQ(f.Names(), c.expected) << c.name;
    }

    // Where score and handicap disagree, each sort follows its own key.
    Field f;
    CTeam* low = f.Team();
    CTeam* high = f.Team();
    f.Add("h1", 5, 1, high);
    f.Add("l1", -4, 30, low);
    f.Add("h2", 6, 3, high);
    f.Add("solo", 0, 12, nullptr);
    PlayerReference::SortByTeamScores(&f.array);
    // Best scores are -4 for low, 0 for solo and 5 for high. The average handicaps are 30, 12 and
    // 2, which turns the order round below.
    EXPECT_EQ(f.Names(), "l1 solo h1 h2");
    PlayerReference::SortByTeamHandicap(&f.array);
    EXPECT_EQ(f.Names(), "h1 h2 solo l1");
    // A null array must be accepted and left alone; getting past this call is the whole check.
    PlayerReference::SortByTeamScores(nullptr);
}

TEST(Teams, TeamScoresAndMembership) {
    auto team = std::make_unique<CTeam>();
    EXPECT_EQ(team->TotalScore(), 0);
    EXPECT_EQ(team->GetLowestStrokes(1, false), 0);
    PlayerReference a(PlayerType_Human), b(PlayerType_AI);
    a->SetStrokesEntry(3, 5);
    b->SetStrokesEntry(3, 4);
    a->SetWinnings(100);
    b->SetWinnings(250);
    team->AddPlayer(a.GetPlayer());
    team->AddPlayer(b.GetPlayer());
    // Adding a member again changes nothing: the size stays 2 and the winnings stay 100 + 250 =
    // 350, not 600.
    team->AddPlayer(b.GetPlayer());
    EXPECT_EQ(team->GetSize(), 2);
    EXPECT_EQ(team->GetPlayerArray()[1], b.GetPlayer());
    EXPECT_EQ(team->GetLowestStrokes(3, false), 4);
    // Nobody has strokes at entry 4, so the result is 0, as for a team without golfers.
    EXPECT_EQ(team->GetLowestStrokes(4, false), 0);
    EXPECT_EQ(team->GetWinnings(), 350);
    EXPECT_TRUE(team->HasLocalHuman());
    EXPECT_EQ(a->GetTeam(), team.get());
    EXPECT_EQ(a->GetTeamNumber(), static_cast<int>(team->GetTeamNumber()));

    // A golfer moves to its new team; a team that goes lets its golfers go.
    CTeam other;
    // Joining another team takes the golfer out of the old one. Only the computer golfer b is left
    // there, so the old team no longer has a local human.
    other.AddPlayer(a.GetPlayer());
    EXPECT_EQ(team->GetSize(), 1);
    EXPECT_FALSE(team->HasLocalHuman());
    team.reset();
    EXPECT_EQ(b->GetTeam(), nullptr);
    // 0 means no team, which is why numbering starts at 1 after a reset.
    EXPECT_EQ(b->GetTeamNumber(), 0);
    EXPECT_EQ(a->GetTeam(), &other);

    CTeam::ResetTeamNumbers();
    EXPECT_EQ(CTeam().GetTeamNumber(), 1u);
    // The sum of both counts: 3 + 4 gives 7, or 6 with the flag set, and 200 is cut to MaxGolfers.
    EXPECT_EQ(CTeam::PlayerNumbersValid(3, 4, false), 7);
    EXPECT_EQ(CTeam::PlayerNumbersValid(3, 4, true), 6);
    EXPECT_EQ(CTeam::PlayerNumbersValid(100, 100, false), CTeam::MaxGolfers);
}

TEST(Teams, GolferThatGoesLeavesItsTeam) {
    CTeam team;
    {
        // The inner block ends the golfer's life before the team's. The golfer must take itself
        // off the team, or TotalScore below would follow a dangling pointer.
        PlayerReference gone(PlayerType_Human);
        team.AddPlayer(gone.GetPlayer());
        EXPECT_EQ(team.GetSize(), 1);
    }
    EXPECT_EQ(team.GetSize(), 0);
    EXPECT_EQ(team.TotalScore(), 0);
}

TEST(Teams, GroupsOpenIntoTheirGolfers) {
    PlayerReferenceArray array;
    auto single = [&](const char* name) {
        auto* ref = new PlayerReference(PlayerType_Human);
        (*ref)->SetName(name);
        array.push_back(ref);
    };
    single("first");
    // Allocated with new and not deleted here, because opening the groups disposes of the group's
    // reference. Neither groupRef nor group may be used after that call.
    auto* groupRef = new PlayerReference(PlayerType_AIGroup);
    auto* group = dynamic_cast<AIGroup*>(groupRef->GetPlayer());
    std::vector<CPlayer*> members;
    for (const char* name : {"g1", "g2", "g3"}) {
        auto* member = new PlayerReference(PlayerType_AI);
        (*member)->SetName(name);
        // Kept to prove identity later: the opened array must hold these same golfers, not copies
        // with equal names.
        members.push_back(member->GetPlayer());
        group->GetGroupList().push_back(member);
    }
    array.push_back(groupRef);
    single("last");

    PlayerReference::OpenGroupReferences(&array);
    std::vector<std::string> names;
    for (PlayerReference* ref : array)
        names.push_back(ref->GetPlayer()->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"first", "g1", "g2", "g3", "last"}));
    // The members are the group's very golfers, alive after the group went.
    EXPECT_EQ(array[2]->GetPlayer(), members[1]);
    // After opening, the caller owns all five references in the array, including those that came
    // out of the group.
    for (PlayerReference* ref : array)
        delete ref;
    PlayerReference::OpenGroupReferences(nullptr);
}

TEST(Teams, GroupLoadsItsGolfersFromTheInstall) {
    fs::path install = vxtest::MakeTempDir("install");
    vxtest::ScopedEnv env("VERDANIX_INSTALL_DIR", install.string());
    fs::path folder = install / "Players" / "Hacks";
    fs::create_directories(folder);

    // Golfer files made through the user data folder and copied into the group's folder.
    fs::path home = vxtest::MakeTempDir("home");
    vxtest::ScopedEnv homeEnv("VERDANIX_HOME", home.string());
    auto make = [&](BYTE type, const char* name) {
        PlayerReference ref(type);
        ref->SetName(name);
        // A failed ASSERT returns from this lambda only, so the test itself would carry on with a
        // file missing.
        ASSERT_TRUE(ref.SaveFile());
        fs::copy_file(home / "Career" / "Players" / (std::string(name) + ".plr"), folder / (std::string(name) + ".plr"));
    };
    make(PlayerType_AI, "zed");
    make(PlayerType_AI, "Amy");
    make(PlayerType_Human, "human"); // not a computer golfer: skipped
    // An unreadable file is passed over without failing the load: of the four files in the folder,
    // two end up in the list.
    vxtest::WriteFile(folder / "broken.plr", "junk");

    PlayerReference groupRef(PlayerType_AIGroup);
    // The group's name selects the folder to load from, here Players/Hacks under the install
    // folder.
    groupRef->SetName("Hacks");
    std::string path;
    groupRef->MakeFileName(path);
    EXPECT_EQ(path, "Players\\Hacks.grp");
    auto* group = dynamic_cast<AIGroup*>(groupRef.GetPlayer());
    ASSERT_TRUE(group->LoadPlayers());
    ASSERT_EQ(group->GetGroupList().size(), 2u);
    auto* first = dynamic_cast<AIGolfer*>(group->GetGroupList()[0]->GetPlayer());
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "Amy");
    // Loading gives each golfer its group's name, and its file name then includes the group's
    // folder.
    EXPECT_STREQ(first->GetGroup(), "Hacks");
    first->MakeFileName(path);
    EXPECT_EQ(path, "Players\\Hacks\\Amy.plr");
    EXPECT_FALSE(group->LoadPlayers()); // the list is not empty any more

    PlayerReference missing(PlayerType_AIGroup);
    missing->SetName("Nobody");
    // A group whose folder doesn't exist reports failure.
    EXPECT_FALSE(dynamic_cast<AIGroup*>(missing.GetPlayer())->LoadPlayers());
}

TEST(Teams, ProfessionalsAndProfessionalGroups) {
    fs::path install = vxtest::MakeTempDir("install");
    vxtest::ScopedEnv env("VERDANIX_INSTALL_DIR", install.string());
    fs::create_directories(install / "Players" / "Licensed");
    // The content is no golfer file, so the answer can rest only on a file of that name being
    // there.
    vxtest::WriteFile(install / "Players" / "Licensed" / "Sam Pike.plr", "x");
    EXPECT_TRUE(PlayerReference::IsLicensedProName("Sam Pike"));
    EXPECT_TRUE(PlayerReference::IsLicensedProName("sam pike"));
    EXPECT_FALSE(PlayerReference::IsLicensedProName("Nobody"));
    // Followed as a path, this would lead back to the existing file, so a name with folder parts
    // has to be refused as such.
    EXPECT_FALSE(PlayerReference::IsLicensedProName("..\\Licensed\\Sam Pike"));
    EXPECT_FALSE(PlayerReference::IsLicensedProName(nullptr));

    // The leading letters decide, in either case and with anything after them; "ZO" is too short
    // to match.
    EXPECT_TRUE(PlayerReference::IsProGroupList("ZOR Tour"));
    EXPECT_TRUE(PlayerReference::IsProGroupList("zorsmall\\x.plr"));
    EXPECT_FALSE(PlayerReference::IsProGroupList("Hacks"));
    EXPECT_FALSE(PlayerReference::IsProGroupList("ZO"));
    EXPECT_FALSE(PlayerReference::IsProGroupList(nullptr));
}
