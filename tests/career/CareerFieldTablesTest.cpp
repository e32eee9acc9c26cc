// The career set-up against a career held by the engine: the match-play bracket from a ranking
// and a pool, the other cup side cut with its licensed professionals, the settings a launch
// writes, and the course history's filter and columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "career/CareerGameSetup.h"
#include "career/HistoryPopup.h"
#include "career/ZORCalendarTab.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/CareerKernel.h"
#include "platform/Files.h"
#include "setup/PairingShell.h"
#include "shell/EngineRoundFixture.h"

namespace {

using shelltest::EngineRoundFixture;

constexpr const char* Heath = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";
constexpr const char* Pines = "{00490633-A798-436C-9585-FEE03ECB4046}";
// Licensed professionals of the install folder ("Players\Licensed").
const char* const Licensed[] = {"Aldo Carrick",   "Ansel Pendry",   "Ansel Thorley", "Bree Brackwater",
                                "Bree Elstree",   "Bree Jolliffe",  "Cael Gorse",    "Cael Redfern",
                                "Cael Varrow",    "Delphine Orpen", "Dorrit Stainby", "Edda Carrick",
                                "Edda Zouch",     "Garo Whitlock",  "Gideon Redfern", "Gideon Zouch"};

std::string Numbered(const char* stem, int i) {
    return stem + std::string(i < 10 ? "0" : "") + std::to_string(i);
}

// A career golfer, a career of one event to set up (event 1, after a finished opener on 2
// January that makes the standings) and a pool of computer golfers by name.
class CareerFieldFixture : public EngineRoundFixture {
protected:
    static constexpr const char* Own = "Tess Navarro";

    void SetUp() override {
        EngineRoundFixture::SetUp();
        player = std::make_unique<PlayerReference>(PlayerType_Career);
        player->GetPlayer()->SetName(Own);
        player->GetPlayer()->SetNationality(static_cast<NATIONALITY>(0));
        CareerCommand::SetCareerPlayerInstance(Golfer());
        settings->FlushSelectedPlayers();
    }
    void TearDown() override {
        settings->FlushSelectedPlayers();
        DeletePool();
        command.reset();
        CareerCommand::SetCareerPlayerInstance(nullptr);
        player.reset();
        EngineRoundFixture::TearDown();
    }
    CareerPlayer* Golfer() { return dynamic_cast<CareerPlayer*>(player->GetPlayer()); }
    engine::CareerData& Data() { return *kernel->CareerManager()->Career(0); }

    // The career: the opener's results rank the golfers given (best first, with nationality),
    // then the event to set up.
    void MakeCareer(const std::vector<std::pair<std::string, int>>& ranked, const engine::CareerEvent& event) {
        engine::CareerData& data = Data();
        data = engine::CareerData();
        data.Name = "Field Tour";
        data.Valid = true;
        data.Started = true;
        engine::CareerEvent opener;
        opener.Name = "Opener";
        opener.Year = 2010;
        opener.Month = 1;
        opener.Day = 2;
        opener.Status = TournamentStatus_Completed;
        opener.CurrentRound = 2;
        opener.Rounds.resize(1);
        opener.Rounds[0].Completed = true;
        for (const auto& [name, nationality] : ranked) {
            engine::CareerGolfer g;
            g.Name = name;
            g.Nationality = nationality;
            data.Players.push_back(g);
            engine::CareerResult r;
            r.Player = static_cast<int>(data.Players.size()) - 1;
            r.Position = r.Player + 1;
            r.Money = 500000 - r.Player * 1000;
            r.Strokes = {70};
            r.Scores = {-2};
            opener.Results.push_back(r);
        }
        data.Events.push_back(opener);
        data.Events.push_back(event);
        command = std::make_unique<CareerCommand>(0);
        ASSERT_TRUE(command->SelectEvent(1));
        ASSERT_TRUE(command->SelectRound(command->EventRoundReference(command->EventCurrentRound())));
        setup = std::make_unique<CareerGameSetup>();
        setup->SetEvent(command.get());
        setup->SetGolfer(Golfer());
    }
    static engine::CareerEvent Event(const char* group, int format = 0) {
        engine::CareerEvent event;
        event.Name = "Set-up Event";
        event.Year = 2010;
        event.Month = 1;
        event.Day = 20;
        event.Format = format;
        event.Opponents[0] = group;
        event.Rounds.resize(1);
        CGUIDUtils::GUIDFromString(Heath, &event.Rounds[0].Course);
        return event;
    }
    void AddToPool(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
            ref->GetPlayer()->SetName(name.c_str());
            pool.push_back(ref);
        }
    }
    void DeletePool() {
        for (PlayerReferenceArray* list : {&pool, &licensed, &others}) {
            for (PlayerReference* ref : *list)
                delete ref;
            list->clear();
        }
    }
    static std::vector<std::string> Names(const PlayerReferenceArray& list) {
        std::vector<std::string> out;
        for (PlayerReference* ref : list)
            out.push_back(ref->GetPlayer()->GetName());
        return out;
    }
    static WGRList Ranking(const std::vector<std::string>& names) {
        WGRList list;
        for (std::size_t i = 0; i < names.size(); ++i)
            list.emplace_back(names[i].c_str(), 100.0f - static_cast<float>(i), 10);
        return list;
    }
    // The 16 slots of a bracket given by seed (seed 1 first; "" empty).
    static std::vector<std::string> BySeed(const std::vector<std::string>& seeds) {
        std::vector<std::string> slots(16);
        for (std::size_t s = 0; s < seeds.size() && s < 16; ++s)
            slots[static_cast<std::size_t>(CareerGameSetup::GetIndexFromSeed(static_cast<int>(s) + 1))] = seeds[s];
        return slots;
    }
    static std::vector<std::string> Slots(const MatchBracket& bracket) {
        std::vector<std::string> out;
        for (const auto& name : bracket.Names)
            out.emplace_back(name);
        return out;
    }

    std::unique_ptr<PlayerReference> player;
    std::unique_ptr<CareerCommand> command;
    std::unique_ptr<CareerGameSetup> setup;
    PlayerReferenceArray pool, licensed, others;
};

// ---- the bracket ---------------------------------------------------------------------------------

using CareerBracketTest = CareerFieldFixture;

// Seeding by the ranking: golfers of the pool (licensed professionals only in a professional
// group) take the seeds in ranking order; the career golfer takes his place unless a simulated
// round leaves him out; a played round puts him at seed 16 when he is ranked too low, where he
// meets seed 1 and the golfer who would have been seed 16 is left out.
TEST_F(CareerBracketTest, ViewableSeedsByTheRanking) {
    std::vector<std::string> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty.push_back(Numbered("G", i));
    const auto first = [&](int n) { return std::vector<std::string>(twenty.begin(), twenty.begin() + n); };
    const auto with = [](std::vector<std::string> names, std::size_t at, const std::string& name) {
        names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), name);
        return names;
    };
    std::vector<std::string> mixed; // licensed and others in turn
    for (int i = 0; i < 6; ++i) {
        mixed.push_back(Licensed[i]);
        mixed.push_back(Numbered("U", i));
    }
    struct Case {
        const char* What;
        const char* Group;
        bool Simulate, Exclude;
        std::vector<std::string> Ranking, Pool;
        std::vector<std::string> Slots;
        int PlayerSeed;
    };
    const Case cases[] = {
        {"ranked 21st: seed 16 against seed 1", "Hacks", false, true, with(twenty, 20, Own), twenty,
         BySeed(with(first(15), 15, Own)), 16},
        {"not in the ranking at all", "Hacks", false, true, twenty, twenty, BySeed(with(first(15), 15, Own)), 16},
        {"ranked 5th: slot 6 against seed 12", "Hacks", false, true, with(twenty, 4, Own), twenty,
         BySeed(with(first(15), 4, Own)), 5},
        {"simulated without him: sixteen others", "Hacks", true, true, with(twenty, 4, Own), twenty,
         BySeed(first(16)), 0},
        {"simulated with him: his seed, nobody moved", "Hacks", true, false, with(twenty, 4, Own), first(6),
         BySeed(with(first(6), 4, Own)), 5},
        {"ranked golfers outside the pool are passed over", "Hacks", true, true, twenty,
         {"G03", "G07", "G11"}, BySeed({"G03", "G07", "G11"}), 0},
        {"a professional group seeds licensed professionals only", "ZOR Tour", true, true, mixed, mixed,
         BySeed(std::vector<std::string>(Licensed, Licensed + 6)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MakeCareer({}, Event(c.Group, CarFormat_MatchChampionship));
        setup->SetExcludePlayer(c.Exclude);
        AddToPool(c.Pool);
        MatchBracket bracket;
        EXPECT_EQ(setup->AddViewableMatchPlayers(bracket, Ranking(c.Ranking), &pool, c.Simulate), c.PlayerSeed);
        EXPECT_EQ(Slots(bracket), c.Slots);
        EXPECT_EQ(pool.size(), c.Pool.size()) << "seeding takes nobody out of the pool";
        DeletePool();
    }
}

// The seeds left: each from the ranking just below the nearest better seed, else from its
// last entry up; an entry already drawn, outside the pool or the career golfer is passed. A
// downward search turns at the end and goes on up to the top; when nobody is left the seed
// stays empty and the search ends.
TEST_F(CareerBracketTest, UnviewableSeedsAndShortFields) {
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(Numbered("R", i));
    struct Case {
        const char* What;
        std::vector<std::string> Given; // by seed, "" empty
        std::vector<std::string> Pool;
        std::vector<std::string> Seeds; // afterwards, by seed
    };
    const Case cases[] = {
        {"down the ranking after the anchor, then nobody left", {"R00", "R01", "R02"}, ten, ten},
        {"the search turns at the end and finds a golfer above the anchor",
         {"R00", "R02", "R03"}, {"R00", "R01", "R02", "R03"}, {"R00", "R02", "R03", "R01"}},
        {"an anchor outside the ranking: from the last entry up",
         {"Ghost"}, {"R00", "R01", "R02", "R03", "R04", "Ghost"}, {"Ghost", "R04", "R03", "R02", "R01", "R00"}},
        {"no anchor: seed 1 from the last entry", {}, {"R08", "R09"}, {"R09", "R08"}},
        {"the career golfer is never drawn", {"R00"}, {"R00", Own, "R09"}, {"R00", "R09"}},
        {"nobody in the pool", {"R05"}, {}, {"R05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MakeCareer({}, Event("Hacks", CarFormat_MatchChampionship));
        AddToPool(c.Pool);
        MatchBracket bracket;
        for (std::size_t s = 0; s < c.Given.size(); ++s)
            bracket.Set(CareerGameSetup::GetIndexFromSeed(static_cast<int>(s) + 1), c.Given[s].c_str());
        std::vector<std::string> ranking = ten;
        ranking.insert(ranking.begin() + 4, Own);
        setup->AddUnviewableMatchPlayers(bracket, Ranking(ranking), &pool);
        EXPECT_EQ(Slots(bracket), BySeed(c.Seeds));
        DeletePool();
    }
}

// A short draw: the slots nobody filled become placeholders that give their matches away; the
// golfers drawn keep their seeds, and no nameless golfer joins the career.
TEST_F(CareerBracketTest, EmptySlotsBecomePlaceholders) {
    MakeCareer({}, Event("Hacks", CarFormat_MatchChampionship));
    setup->SetExcludePlayer(true);
    AddToPool({"R00", "R01", "R02"});
    const std::size_t golfers = Data().Players.size();
    MatchBracket bracket;
    setup->AddViewableMatchPlayers(bracket, Ranking({"R00", "R01", "R02"}), &pool, true);
    setup->AddUnviewableMatchPlayers(bracket, Ranking({"R00", "R01", "R02"}), &pool);
    setup->AddMatchPlayersToSelList(bracket, 16, true, &pool, true);
    const PlayerReferenceArray& selection = *settings->GetSelectedPlayers();
    ASSERT_EQ(selection.size(), 16u);
    std::vector<std::string> names;
    for (int slot = 0; slot < 16; ++slot) {
        CPlayer* golfer = selection[static_cast<std::size_t>(slot)]->GetPlayer();
        names.emplace_back(golfer->GetName());
        const bool drawn = !names.back().empty();
        EXPECT_EQ(golfer->IsQuitter(), !drawn) << slot;
    }
    EXPECT_EQ(names, BySeed({"R00", "R01", "R02"}));
    EXPECT_TRUE(pool.empty());
    EXPECT_EQ(Data().Players.size(), golfers + 3);
    for (const engine::CareerGolfer& g : Data().Players)
        EXPECT_FALSE(g.Name.empty());
    for (const engine::CareerResult& r : Data().Events[1].Results)
        EXPECT_EQ(r.Seed, 1 + (Data().Players[static_cast<std::size_t>(r.Player)].Name.back() - '0'));
}

// A championship simulated round by round: each match of the bracket has one winner (his holes
// up above 0, his opponent's the same below; a halved match goes to the better seed), who alone
// goes on to the next round, until one golfer is left.
TEST_F(CareerBracketTest, ASimulatedChampionshipAdvancesOneWinnerOfEachMatch) {
    std::vector<std::pair<std::string, int>> ranked;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(platform::InstallFolder()) /
                                                                  "Players" / "Hacks"))
        if (entry.path().extension() == ".plr")
            ranked.emplace_back(entry.path().stem().string(), 0);
    std::sort(ranked.begin(), ranked.end());
    ASSERT_EQ(ranked.size(), 16u);
    engine::CareerEvent event = Event("Hacks", CarFormat_MatchChampionship);
    event.Rounds.resize(4, event.Rounds[0]);
    for (engine::CareerRound& round : event.Rounds)
        round.TypeOfPlay = 2;
    MakeCareer(ranked, event);
    std::vector<int> inPlay; // golfers still in, by career index
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(command->SelectEvent(1));
        ASSERT_EQ(command->EventCurrentRound(), round);
        ASSERT_TRUE(command->SelectRound(command->EventRoundReference(round)));
        settings->FlushSelectedPlayers();
        ASSERT_TRUE(setup->LaunchCareerEvent(true, command.get(), Golfer(), UserMode_Career, true));
        settings->LoadDefaultGameSettings();
        std::vector<int> won, lost;
        for (const engine::CareerResult& r : Data().Events[1].Results) {
            const std::size_t at = static_cast<std::size_t>(round - 1);
            if (at >= r.Strokes.size() || r.Strokes[at] <= 0)
                continue;
            ASSERT_NE(r.Scores[at], 0);
            (r.Scores[at] > 0 ? won : lost).push_back(r.Player);
        }
        EXPECT_EQ(won.size(), static_cast<std::size_t>(8 >> (round - 1)));
        EXPECT_EQ(lost.size(), won.size());
        for (int player : won)
            if (round > 1) {
                EXPECT_NE(std::find(inPlay.begin(), inPlay.end(), player), inPlay.end()) << player;
            }
        inPlay = won;
    }
    // Finished, the bracket is placed by the round each golfer reached, the final's winner first,
    // whatever the strokes: 1, 2, two third, four fifth, eight ninth.
    ASSERT_EQ(inPlay.size(), 1u);
    ASSERT_EQ(command->EventFinishSimulated(), 1);
    std::map<int, int> places;
    for (const engine::CareerResult& r : Data().Events[1].Results) {
        ++places[r.Position];
        EXPECT_EQ(r.Tie, r.Position > 2) << r.Position;
        if (r.Player == inPlay[0]) {
            EXPECT_EQ(r.Position, 1);
        }
    }
    EXPECT_EQ(places, (std::map<int, int>{{1, 1}, {2, 1}, {3, 2}, {5, 4}, {9, 8}}));
}

// ---- the other cup side --------------------------------------------------------------------------

// The other side by its standings, licensed professionals apart: the walk ends at the end of the
// standings or once six of each were taken and fifty entries looked at; then the lowest of the
// others go until twelve are left, never a licensed professional.
TEST_F(CareerFieldFixture, TheOtherCupSideIsTrimmedOfItsLowestOthers) {
    struct Case {
        const char* What;
        int Licensed, Others; // standings: the licensed professionals first
        bool Alternate;       // or licensed and others in turn
        int KeptLicensed, KeptOthers, LeftInPool;
    };
    const Case cases[] = {
        {"12 in all: nothing trimmed", 5, 7, true, 5, 7, 0},
        {"10 licensed and 8 others: the 6 lowest others go", 10, 8, true, 10, 2, 0},
        {"14 licensed: every other goes, the licensed stay", 14, 3, false, 14, 0, 0},
        {"6 licensed and 60 others: the walk ends after 50", 6, 60, false, 6, 6, 16},
        {"5 licensed: the walk goes on to the end", 5, 60, false, 5, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::pair<std::string, int>> ranked{{Own, 0}, {"Home Golfer", 0}};
        std::vector<std::string> lic, oth;
        for (int i = 0; i < c.Licensed; ++i)
            lic.push_back(Licensed[i]);
        for (int i = 0; i < c.Others; ++i)
            oth.push_back(Numbered("Other ", i));
        std::vector<std::string> order;
        if (c.Alternate) {
            for (std::size_t i = 0; i < std::max(lic.size(), oth.size()); ++i) {
                if (i < lic.size())
                    order.push_back(lic[i]);
                if (i < oth.size())
                    order.push_back(oth[i]);
            }
        } else {
            order = lic;
            order.insert(order.end(), oth.begin(), oth.end());
        }
        for (const std::string& name : order)
            ranked.emplace_back(name, 1);
        MakeCareer(ranked, Event("ZOR Tour", CarFormat_CupOddYears));
        AddToPool(order);
        AddToPool({Own, "Home Golfer"});
        setup->GetCupOpponents(licensed, others, pool);
        EXPECT_EQ(Names(licensed), std::vector<std::string>(lic.begin(), lic.begin() + c.KeptLicensed));
        EXPECT_EQ(Names(others), std::vector<std::string>(oth.begin(), oth.begin() + c.KeptOthers));
        EXPECT_EQ(static_cast<int>(pool.size()), c.LeftInPool + 2) << "the home side stays in the pool";
        DeletePool();
    }
}

// ---- the pairings of a cup round -----------------------------------------------------------------

// The pairings page makes each match of a cup round one game, in the order the cup set-up laid the
// field out (the golfer's team and its first opponents, then teams of each side in turn): one
// golfer a side in singles, two a side in the pairs formats; the golfer's match is the watched
// game. A stroke-play round keeps the golfer and his drawn opponents together.
TEST_F(CareerFieldFixture, TheCupRoundIsPairedMatchByMatch) {
    struct Case {
        const char* What;
        int Format, TypeOfPlay, Golfers;
        int Games, PerGame; // every game of PerGame golfers, half of each side
    };
    const Case cases[] = {
        {"singles cup: eight matches of one a side", CarFormat_CupEvenYears, 2, 16, 8, 2},
        {"pairs cup: four matches of two a side", CarFormat_CupOddYears, 11, 16, 4, 4},
        {"pairs cup, last round: six matches", CarFormat_CupOddYears, 10, 24, 6, 4},
        {"stroke play: the golfer and his three opponents", CarFormat_StrokePlay, 1, 4, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The field as the cup set-up lays it out: the golfer (side 0) and t - 1 team-mates, t of
        // the other side, then teams of t from each side in turn.
        const int t = c.PerGame / 2;
        std::vector<std::pair<std::string, int>> field;
        for (int i = 0; i < c.Golfers; ++i) {
            const int side = i / t % 2;
            field.emplace_back(i == 0 ? std::string(Own) : Numbered(side == 0 ? "Home " : "Away ", i), side);
        }
        engine::CareerEvent event = Event("ZOR Tour", c.Format);
        event.Rounds[0].TypeOfPlay = c.TypeOfPlay;
        event.CurrentRound = 1;
        event.Status = TournamentStatus_InProgress;
        MakeCareer(field, event);
        Data().CurrentEvent = 1;
        settings->UserMode(UserMode_Career);
        settings->TypeOfPlay(static_cast<TYPEOFPLAY>(c.TypeOfPlay));
        settings->NewGame(true);
        settings->WatchGroup(-1);
        PlayerReferenceArray& selected = *settings->GetSelectedPlayers();
        for (const auto& [name, side] : field) {
            auto* ref = new PlayerReference(static_cast<BYTE>(name == Own ? PlayerType_Career : PlayerType_AI));
            ref->GetPlayer()->SetName(name.c_str());
            ref->GetPlayer()->SetNationality(static_cast<NATIONALITY>(side));
            selected.push_back(ref);
        }

        auto* pairings = new CPairingShell(root);
        root->AddChild(pairings); // entered: it pairs the field and accepts itself

        ASSERT_EQ(static_cast<int>(selected.size()), c.Golfers) << "nobody dropped";
        std::map<int, std::vector<std::pair<std::string, int>>> games;
        for (PlayerReference* ref : selected)
            games[ref->GetPlayer()->Pairing()].emplace_back(ref->GetPlayer()->GetName(),
                                                            static_cast<int>(ref->GetPlayer()->GetNationality()));
        ASSERT_EQ(static_cast<int>(games.size()), c.Games);
        for (const auto& [game, golfers] : games) {
            SCOPED_TRACE(game);
            ASSERT_EQ(static_cast<int>(golfers.size()), c.PerGame);
            for (std::size_t i = 0; i < golfers.size() && c.Format != CarFormat_StrokePlay; ++i)
                EXPECT_EQ(golfers[i].second, static_cast<int>(i) < t ? 0 : 1) << golfers[i].first;
        }
        const auto& watched = games[settings->WatchGroup()];
        EXPECT_NE(std::find(watched.begin(), watched.end(), std::make_pair(std::string(Own), 0)), watched.end())
            << "the golfer's match is watched";
        root->RemoveChild(pairings);
        settings->FlushSelectedPlayers();
    }
}

// ---- the launch ----------------------------------------------------------------------------------

// What a played launch writes by tour status and round: the tee and the two tournament flags,
// the holes, the skins of each hole, the side games (never in a skins round; at least 2 each, at
// most what the slot holds), the opponents drawn, and the two amateur groups' slots turned to
// "Hacks" as soon as an opponent is drawn from them.
TEST_F(CareerFieldFixture, ThePlayedLaunchByStatusAndRound) {
    struct Case {
        const char* What;
        int Status;
        bool EndOfLevel;
        int TypeOfPlay, Holes, Purse;
        bool SideGames;
        int Opponents;
        const char* Slot0;
        int Tee;
        bool Audio, Ambience;
        int First, Last, Skin;
        int Drawn;
        const char* Slot0After;
        int Bets[13]; // by bet type 0..12, all 0 without side games
    };
    const Case cases[] = {
        {"status 0, front nine, Quorvane slot", 0, false, 1, 1, 1000, true, 2, "Quorvane Tour", 1, false, false, 1, 9,
         0, 2, "Hacks", {200, 200, 200, 200, 50, 30, 20, 80, 10, 20, 20, 50, 100}},
        {"status 1, back nine, Amateur slot", 1, true, 1, 2, 10, true, 1, "Amateur Tour", 1, false, false, 10, 18, 0,
         1, "Hacks", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        // 72 holes are four rounds of 18: the settings keep the holes of one round.
        {"status 2, 72 holes", 2, false, 1, 4, 0, false, 1, "Hacks", 2, true, false, 1, 18, 0, 1, "Hacks", {}},
        {"status 3, an end-of-level tourney", 3, true, 1, 3, 0, false, 3, "Hacks", 2, true, true, 1, 18, 0, 3,
         "Hacks", {}},
        {"status 4", 4, false, 1, 3, 0, false, 1, "Hacks", 3, true, true, 1, 18, 0, 1, "Hacks", {}},
        {"status 8", 8, false, 1, 3, 0, false, 1, "Hacks", 3, true, true, 1, 18, 0, 1, "Hacks", {}},
        {"skins over nine holes, side games refused", 0, false, 7, 1, 100, true, 2, "Hacks", 1, false, false, 1, 9,
         11, 2, "Hacks", {}},
        {"skins over 72 holes", 4, false, 7, 4, 1000, false, 2, "Hacks", 3, true, true, 1, 18, 13, 2, "Hacks", {}},
        {"a purse beyond the slots", 5, false, 1, 3, 2000000, true, 1, "Hacks", 3, true, true, 1, 18, 0, 1, "Hacks",
         {65535, 65535, 65535, 65535, 65535, 60000, 40000, 65535, 20000, 40000, 40000, 65535, 65535}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Golfer()->SetTourStatus(static_cast<TourStatus>(c.Status));
        engine::CareerEvent event = Event(c.Slot0);
        event.EOLTourney = c.EndOfLevel;
        event.Purse = c.Purse;
        event.NumOpponents = c.Opponents;
        event.Rounds[0].TypeOfPlay = c.TypeOfPlay;
        event.Rounds[0].NumHoles = c.Holes;
        event.Rounds[0].SideGames = c.SideGames;
        MakeCareer({}, event);
        settings->ResetToDefaults();
        settings->FlushSelectedPlayers();
        ASSERT_TRUE(setup->LaunchCareerEvent(false, command.get(), Golfer(), UserMode_Career, true)) << Boxes.size();
        EXPECT_EQ(static_cast<int>(settings->Tee()), c.Tee);
        EXPECT_EQ(settings->TournamentAudio(), c.Audio);
        EXPECT_EQ(settings->TournamentAmbience(), c.Ambience);
        EXPECT_EQ(settings->FirstHoleNumber(), c.First);
        EXPECT_EQ(settings->LastHoleNumber(), c.Last);
        if (c.Skin) {
            for (int hole = c.First; hole <= c.Last; ++hole)
                EXPECT_EQ(settings->SkinValue(hole), c.Skin) << hole;
        }
        EXPECT_EQ(settings->AllowSideBets(), c.Bets[0] != 0);
        for (int bet = 0; bet < 13 && c.Bets[0] != 0; ++bet)
            EXPECT_EQ(settings->ActualBetAmount(static_cast<BET_TYPES>(bet)), c.Bets[bet]) << "bet " << bet;
        EXPECT_EQ(static_cast<int>(settings->GetSelectedPlayers()->size()), c.Drawn);
        // The k-th opponent comes from slot k, the empty slots holding the status's group; a
        // slot drawn from never names an amateur group any more.
        const engine::CareerEvent& after = Data().Events[1];
        EXPECT_EQ(after.Opponents[0], c.Slot0After);
        for (std::size_t k = 0; k < settings->GetSelectedPlayers()->size(); ++k) {
            auto* golfer = dynamic_cast<AIGolfer*>((*settings->GetSelectedPlayers())[k]->GetPlayer());
            ASSERT_NE(golfer, nullptr);
            EXPECT_EQ(golfer->GetGroup(), after.Opponents[std::min<std::size_t>(k, 2)]) << k;
            EXPECT_NE(after.Opponents[std::min<std::size_t>(k, 2)], "Quorvane Tour") << k;
            EXPECT_NE(after.Opponents[std::min<std::size_t>(k, 2)], "Amateur Tour") << k;
        }
        settings->FlushSelectedPlayers();
        settings->ResetToDefaults();
    }
}

// A simulated launch plays the round out unseen with one opponent more in place of the golfer,
// or the whole group where the type of play takes it, and leaves the selection empty: its own
// golfers freed, the group's lent back to the set-up's cache.
TEST_F(CareerFieldFixture, ASimulatedLaunchDrawsOneMoreOrTheWholeGroup) {
    struct Case {
        const char* What;
        int TypeOfPlay, Opponents;
        int Results;   // golfers who played the round
        bool Borrowed; // from the group cache
    };
    const Case cases[] = {
        {"stroke play of two: three", 1, 2, 3, false},
        {"skins of two: three", 7, 2, 3, false},
        {"four-ball: the whole group", 4, 0, 16, true},
        {"nine: the whole group", 9, 0, 16, true},
        {"a skills event: nobody", 14, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        engine::CareerEvent event = Event("Hacks");
        event.NumOpponents = c.Opponents;
        event.Rounds[0].TypeOfPlay = c.TypeOfPlay;
        MakeCareer({}, event);
        settings->ResetToDefaults();
        settings->FlushSelectedPlayers();
        ASSERT_TRUE(setup->LaunchCareerEvent(true, command.get(), Golfer(), UserMode_Career, true));
        EXPECT_TRUE(settings->GetSelectedPlayers()->empty());
        EXPECT_EQ(setup->IsSelectionOwned(), !c.Borrowed);
        EXPECT_EQ(setup->GetGroupCache().size(), c.Borrowed ? 1u : 0u);
        const engine::CareerEvent& played = Data().Events[1];
        EXPECT_EQ(static_cast<int>(played.Results.size()), c.Results);
        for (const engine::CareerResult& r : played.Results)
            EXPECT_NE(Data().Players[static_cast<std::size_t>(r.Player)].Name, Own);
        EXPECT_TRUE(played.Rounds[0].Completed);
        settings->ResetToDefaults();
    }
}

// ---- the course history --------------------------------------------------------------------------

// The events listed for a course: the golfer took part, the event is not running and not a
// multi-round match, and one of its rounds is on the course; the place, the six round columns
// (empty beyond the rounds played), the score as the event's format prints it and the money.
TEST_F(CareerFieldFixture, TheHistoryListsFinishedEventsPlayedOnTheCourse) {
    using Printer = std::string& (*)(std::string&, int);
    struct Case {
        const char* Name;
        int Status, Format, TypeOfPlay;
        std::vector<const char*> Courses;
        bool Participated;
        int Position;
        bool Tie;
        std::vector<int> Strokes, Scores;
        int Money;
        bool Listed;
        Printer Print;
        bool StrokeScores = false; // booked before the formats were scored
    };
    const Case cases[] = {
        {"Heath Medal", 2, 0, 1, {Heath}, true, 5, true, {71}, {-1}, 1500, true, PrintStrokeScore},
        {"Watched Open", 2, 0, 1, {Heath}, false, 0, false, {}, {}, 0, false, PrintStrokeScore},
        {"Running Open", 1, 0, 1, {Heath, Heath}, true, 0, false, {70}, {-2}, 0, false, PrintStrokeScore},
        {"Match Cup", 2, CarFormat_MultiRoundMatch, 2, {Heath, Heath}, true, 1, false, {70, 71}, {2, 1}, 900, false,
         PrintMatchScore},
        {"Pines Classic", 2, 0, 1, {Pines, Pines}, true, 3, false, {70, 70}, {-2, -2}, 800, false, PrintStrokeScore},
        {"Two Courses Classic", 2, 0, 1, {Pines, Pines, Heath, Pines}, true, 12, false, {70, 72, 69, 71},
         {-2, 0, -3, -1}, 300, true, PrintStrokeScore},
        {"Stableford Day", 2, 0, 3, {Heath}, true, 1, false, {74}, {36}, 2000, true, PrintStablefordScore},
        {"Skins Day", 2, 0, 7, {Heath}, true, 2, true, {73}, {4}, 700, true, PrintSkinsScore},
        {"Match Day", 2, 0, 2, {Heath}, true, 1, false, {72}, {3}, 600, true, PrintMatchScore},
        // Foursomes and a one-round match event are matches too: holes up, not strokes.
        {"Foursomes Day", 2, 0, 5, {Heath}, true, 1, true, {75}, {2}, 650, true, PrintMatchScore},
        {"Cove Match Day", 2, CarFormat_MatchPlay, 2, {Heath}, true, 2, false, {70}, {-1}, 300, true, PrintMatchScore},
        {"Unplaced Medal", 2, 0, 1, {Heath}, true, 0, false, {80}, {8}, 0, true, PrintStrokeScore},
        // An older booking keeps its strokes against par, whatever the type of play.
        {"Old Skins Day", 2, 0, 7, {Heath}, true, 3, false, {75}, {3}, 100, true, PrintStrokeScore, true},
    };
    engine::CareerData& data = Data();
    data = engine::CareerData();
    data.Name = "History Tour";
    data.Valid = true;
    data.Started = true;
    data.Players.resize(2);
    data.Players[0].Name = "Aldo Ashby";
    data.Players[1].Name = Own;
    std::vector<std::string> expected, lines; // the lines listed on the heath; every event's line
    for (const Case& c : cases) {
        engine::CareerEvent event;
        event.Name = c.Name;
        event.Year = 2010;
        event.Month = 1;
        event.Day = 2;
        event.Status = c.Status;
        event.Format = c.Format;
        event.CurrentRound = static_cast<int>(c.Courses.size()) + (c.Status == 2 ? 1 : 0);
        event.StrokeScores = c.StrokeScores;
        for (const char* course : c.Courses) {
            engine::CareerRound round;
            CGUIDUtils::GUIDFromString(course, &round.Course);
            round.TypeOfPlay = c.TypeOfPlay;
            round.Completed = c.Status == 2;
            event.Rounds.push_back(round);
        }
        engine::CareerResult other;
        other.Player = 0;
        other.Position = 1;
        other.Strokes = {68};
        other.Scores = {-4};
        event.Results.push_back(other);
        if (c.Participated) {
            engine::CareerResult own;
            own.Player = 1;
            own.Position = c.Position;
            own.Tie = c.Tie;
            own.Strokes = c.Strokes;
            own.Scores = c.Scores;
            own.Money = c.Money;
            event.Results.push_back(own);
        }
        data.Events.push_back(event);
        std::string line = std::string(c.Name) + "\t" + HistoryPopup::PositionText(c.Position, c.Tie) + "\t";
        int total = 0;
        for (std::size_t r = 0; r < 6; ++r) {
            if (r < c.Strokes.size())
                line += std::to_string(c.Strokes[r]);
            line += "\t";
        }
        for (int score : c.Scores)
            total += score;
        std::string money;
        std::string score;
        lines.push_back(line + c.Print(score, total) + "\t" + PrintAmericanMoney(money, c.Money));
        if (c.Listed)
            expected.push_back(lines.back());
    }
    // The printers the columns use differ by type of play.
    std::string a, b;
    EXPECT_NE(PrintStablefordScore(a, 36), PrintStrokeScore(b, 36));
    EXPECT_NE(PrintMatchScore(a, 3), PrintStrokeScore(b, 3));

    const auto history = [&](const char* course) {
        GUID guid{};
        CGUIDUtils::GUIDFromString(course, &guid);
        auto* popup = new HistoryPopup(root, guid, Own);
        std::vector<std::string> listed;
        // The pop-up runs its own loop from Enter: the shell beside it reads the list and closes it.
        auto* closer = Probe("closer");
        bool closed = false;
        closer->OnProcess = [&](shelltest::CProbeShell&) {
            if (closed)
                return;
            closed = true;
            listed = popup->GetLines();
            EXPECT_TRUE(popup->OnCancel());
            EXPECT_FALSE(popup->OnCancel()) << "a second close does nothing";
        };
        root->AddChild(closer);
        root->AddChild(popup);
        Frame();
        Frame();
        EXPECT_EQ(root->GetChildCount(), 1);
        root->RemoveChild(closer);
        return listed;
    };
    EXPECT_EQ(history(Heath), expected);
    // On the pines: the classic held there and the event with three rounds there.
    EXPECT_EQ(history(Pines), (std::vector<std::string>{lines[4], lines[5]}));
    EXPECT_TRUE(history("{0BADC0DE-0000-4000-8000-000000000001}").empty());
}

// ---- the calendar's result boxes --------------------------------------------------------------

// A finished match names its winner, its loser and the winner's holes up, whoever took fewer
// strokes; two a side names both pairs; a halved match says so. A skins event lists each placed
// golfer's skins by place, the blow-up hole's golfer with his three skins first.
TEST_F(CareerFieldFixture, TheCalendarResultBoxesReadTheFormatsScores) {
    struct Golfer {
        const char* Name;
        int Position, Strokes, Score;
    };
    struct Case {
        const char* What;
        int Format, TypeOfPlay;
        std::vector<Golfer> Golfers;
        std::string Match, Scores; // the texts expected of each box, empty when not asked
    };
    std::string up2, up1;
    PrintMatchScore(up2, 2);
    PrintMatchScore(up1, 1);
    const auto text = [](DWORD id, auto... args) {
        std::string out;
        FormatTextId(out, id, args...);
        return out;
    };
    const Case cases[] = {
        {"one match", CarFormat_MatchPlay, 2, {{"Aldo Ashby", 2, 72, -2}, {"Rhosyn Oakhurst", 1, 91, 2}},
         text(32805, std::string("Rhosyn Oakhurst"), std::string("Aldo Ashby"), up2), ""},
        {"two a side", 0, 5,
         {{"Aldo Ashby", 1, 80, 1}, {"Brin Colley", 3, 74, -1}, {"Cael Dunmore", 1, 78, 1}, {"Edda Farrow", 3, 75, -1}},
         text(32806, std::string("Aldo Ashby"), std::string("Cael Dunmore"), std::string("Brin Colley"),
              std::string("Edda Farrow"), up1),
         ""},
        {"halved", CarFormat_MatchPlay, 2, {{"Aldo Ashby", 1, 72, 0}, {"Brin Colley", 1, 73, 0}}, TextOfId(31669), ""},
        // A group of four, each golfer against the rest: one winner over three.
        {"one over three", CarFormat_MatchPlay, 2,
         {{"Aldo Ashby", 2, 71, -2}, {"Brin Colley", 1, 76, 2}, {"Cael Dunmore", 2, 74, -2}, {"Edda Farrow", 4, 70, -3}},
         text(32805, std::string("Brin Colley"), "Aldo Ashby, Cael Dunmore " + TextOfId(24256) + " Edda Farrow", up2),
         ""},
        // Skins by place, the most skins first, whatever the field's order.
        {"skins", 0, 7, {{"Aldo Ashby", 2, 70, 1}, {"Brin Colley", 1, 79, 3}, {"Cael Dunmore", 0, 0, 0}},
         "", TextOfId(32807) + text(32808, std::string("Brin Colley"), 3) + text(32808, std::string("Aldo Ashby"), 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        engine::CareerData& data = Data();
        data = engine::CareerData();
        data.Name = "Box Tour";
        data.Valid = true;
        data.Started = true;
        engine::CareerEvent event;
        event.Name = "Box Event";
        event.Year = 2010;
        event.Month = 1;
        event.Day = 2;
        event.Status = TournamentStatus_Completed;
        event.Format = c.Format;
        event.Rounds.resize(1);
        event.Rounds[0].TypeOfPlay = c.TypeOfPlay;
        event.Rounds[0].Completed = true;
        event.CurrentRound = 2;
        for (const Golfer& g : c.Golfers) {
            engine::CareerGolfer golfer;
            golfer.Name = g.Name;
            data.Players.push_back(golfer);
            engine::CareerResult result;
            result.Player = static_cast<int>(data.Players.size()) - 1;
            result.Position = g.Position;
            result.Strokes = {g.Strokes};
            result.Scores = {g.Score};
            event.Results.push_back(result);
        }
        data.Events.push_back(event);
        CareerCommand box(0);
        ASSERT_TRUE(box.SelectEvent(0));
        if (!c.Match.empty()) {
            EXPECT_EQ(ZORCalendarTab::MatchResultText(box), c.Match);
        }
        if (!c.Scores.empty()) {
            EXPECT_EQ(ZORCalendarTab::ScoresResultText(box), c.Scores);
        }
    }
}

// ---- the schedules -------------------------------------------------------------------------------

// Each tour's schedule starts with a scoring record held by another golfer, at an average a good
// year on that tour beats: a record of 0 would never be beaten, and never announced.
TEST(CareerSchedules, EachStartsWithAScoringRecordToBeat) {
    struct Case {
        const char* Schedule;
        float Best, Worst; // the averages of the tour's golfers (best first)
    };
    const Case cases[] = {{"Hack", 70.0f, 96.0f}, {"Amateur", 70.0f, 88.0f}, {"Quorvane", 66.0f, 82.0f},
                          {"ZOR", 60.0f, 76.0f},  {"ZORUser", 60.0f, 76.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Schedule);
        engine::CareerData schedule;
        ASSERT_TRUE(engine::LoadCareerFile(std::filesystem::path(platform::InstallFolder()) / "Default Files" /
                                               "Career" / "gcfs" / (std::string(c.Schedule) + ".gcf"),
                                           schedule));
        const engine::CareerRecordEntry& record = schedule.Records[1];
        EXPECT_FALSE(record.Holder.empty());
        EXPECT_GT(record.Value, c.Best);
        EXPECT_LT(record.Value, c.Worst);
    }
}

// An event's details end by naming where it is played: the course of its first round, never the
// event's own name.
TEST(CareerSchedules, EachEventSaysWhichCourseItIsPlayedAt) {
    for (const char* name : {"Hack", "Amateur", "Quorvane", "ZOR", "ZORUser"}) {
        SCOPED_TRACE(name);
        engine::CareerData schedule;
        ASSERT_TRUE(engine::LoadCareerFile(std::filesystem::path(platform::InstallFolder()) / "Default Files" /
                                               "Career" / "gcfs" / (std::string(name) + ".gcf"),
                                           schedule));
        ASSERT_FALSE(schedule.Events.empty());
        for (const engine::CareerEvent& event : schedule.Events) {
            SCOPED_TRACE(event.Name);
            ASSERT_FALSE(event.Rounds.empty());
            EXPECT_EQ(event.Description, "Played at " + event.Rounds.front().CourseName + ".");
        }
    }
}

} // namespace
