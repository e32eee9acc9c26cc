// The career and team-tour end-of-round screens over events played and booked through the
// career command objects: the career rows and notices and the sponsor offer after Continue with
// scripted answers; the team match in progress and the finished event with its unlocks and tie
// purse, read back from the saved career.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Stats.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/CareerKernel.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/DrawList.h"
#include "platform/HeadlessBackend.h"
#include "results/ResultsFixture.h"
#include "results/endgame/CareerEndGameShell.h"
#include "results/endgame/PlayoffRoutine.h"
#include "results/endgame/TeamTourEndGameShell.h"
#include "shell/TextIdLookup.h"

namespace {

using resultstest::ResultsFixture;
using resultstest::TextOf;

constexpr int CareerPurse = 100000;

struct PlacedText {
    std::string Text;
    LONG Left, Top;
};

// The screen under the root drawn after its fade-in: each text at its top-left, then a
// screenshot of it (written to $VX_SCREENSHOT_DIR when set); the root is emptied after.
void ExpectDrawnAt(CGolfShell* root, const std::vector<PlacedText>& placed, const char* shot) {
    platform::AdvanceClock(600);
    CAnimationCommand().UpdateAnimations();
    const std::vector<platform::DrawItem> items = platform::GetDrawList().Items;
    for (const PlacedText& p : placed) {
        SCOPED_TRACE(p.Text);
        const platform::DrawItem* found = nullptr;
        for (const platform::DrawItem& item : items)
            if (!found && item.Kind == platform::DrawItemKind::Text && item.Text == p.Text)
                found = &item;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Rect.left, p.Left);
        EXPECT_EQ(found->Rect.top, p.Top);
    }
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    const std::filesystem::path png = (dir && *dir ? std::filesystem::path(dir) : vxtest::MakeTempDir("shots")) / shot;
    EXPECT_TRUE(platform::SaveScreenshot(png.string()));
    root->RemoveAllChildren();
    CAnimationManager::Get()->CleanUp();
    platform::SetBackend(nullptr);
}

std::string ShownText(AnimatedText* text) {
    std::string out;
    if (text)
        text->GetText(out);
    return out;
}

std::string Money(int amount) {
    std::string out;
    PrintAmericanMoney(out, amount);
    return out;
}

std::string SponsorOf(short id) {
    char name[64] = {};
    SponsorNameText(id, name, sizeof name);
    return name;
}

class CareerEndGameTest : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        // Each golfer name once per process: the golfers' files stay in the test's user data.
        static int serial = 0;
        name = "Casey Vance " + std::to_string(++serial);
        settings->UserMode(UserMode_Career);
        settings->Tournament(true);
        settings->TournamentEvent(0);
        SetMBHandler([this](const std::string& text, const std::string& title, DWORD style) {
            Boxes.push_back(resultstest::Box{text, style});
            Titles.push_back(title);
            if (Answers.empty())
                return 1;
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        CareerCommand::SetCareerPlayerInstance(nullptr);
        ResultsFixture::TearDown();
    }

    // The career golfer (named like the profile) and a rival; an event of one round with the
    // sponsor, played through the career command objects: the golfer wins unless told otherwise.
    // With a cut, the event has two rounds and stops after the first, the cut made after it.
    void PlayEvent(short eventSponsor, short ownSponsor, bool golferWins = true, int cut = 0) {
        CPlayer* golfer = AddGolfer(name.c_str(), golferWins ? -4 : 3, 1, 0, PlayerType_Career);
        AddGolfer("Dale Kerr", golferWins ? 2 : -1, 2, 0);
        career = dynamic_cast<CareerPlayer*>(golfer);
        ASSERT_NE(career, nullptr);
        career->Sponsor(ownSponsor);
        career->SetTourStatus(static_cast<TourStatus>(3));
        career->SetCurrentDate(1, 1, 2007);
        ASSERT_TRUE(SetCurrentProfile(name.c_str()));
        CareerCommand::SetCareerPlayerInstance(career);

        engine::CareerData& data = *kernel->CareerManager()->Career(0);
        data = engine::CareerData();
        data.Name = "Quorvane Tour";
        data.Valid = true;
        engine::CareerGolfer rival;
        rival.Name = "Dale Kerr";
        data.Players.push_back(rival);
        engine::CareerEvent event;
        event.Name = "Spring Open";
        event.Year = 2007;
        event.Month = 3;
        event.Day = 10;
        event.Purse = CareerPurse;
        event.Sponsor = eventSponsor;
        event.EOLTourney = true; // a win moves the golfer up a level
        event.Trophy = 3;
        event.Rounds.resize(cut > 0 ? 2 : 1);
        event.Rounds[0].Cut = cut;
        data.Events.push_back(event);

        TourneyCommand tour(0);
        ASSERT_TRUE(tour.SelectEvent(0));
        ASSERT_EQ(tour.EventBegin(), 1);
        ASSERT_TRUE(tour.SelectRound(tour.EventRoundReference(1)));
        for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
            CPlayer* p = ref->GetPlayer();
            const int total = 72 + p->TotalScore();
            p->ResetStrokes();
            for (int hole = 1; hole <= 18; ++hole)
                p->SetStrokesEntry(hole, hole == 18 ? total - 17 * 4 : 4);
            p->SetTotalScore(total - 72);
        }
        ASSERT_EQ(tour.RoundFinish(), 1);
        if (cut > 0)
            return;
        ASSERT_EQ(tour.EventFinish(), 1);
        ASSERT_TRUE(tour.SelectPlayer(name.c_str()));
        prize = tour.PlayerResultsMoney();
        ASSERT_EQ(tour.PlayerResultsPosition(), golferWins ? 1 : 2);
    }

    CareerEndGameShell* Open() {
        auto* screen = new CareerEndGameShell(root);
        root->AddChild(screen);
        return screen;
    }

    // Continue, and the root removes the screen (the sponsor offer runs then).
    void Continue(CareerEndGameShell* screen) {
        screen->RunState(EndGameCmd_Continue);
        Frame();
        Frame();
    }

    // The golfer as its file holds it now.
    short SponsorOnFile() {
        std::string path;
        career->MakeFileName(path);
        PlayerReference loaded(PlayerType_Career);
        if (!loaded.LoadFile(path.c_str()))
            return -100;
        auto* read = dynamic_cast<CareerPlayer*>(loaded.GetPlayer());
        return read ? read->Sponsor() : -100;
    }

    std::string name;
    CareerPlayer* career = nullptr;
    int prize = 0;
    std::deque<int> Answers;
    std::vector<std::string> Titles;
};

TEST_F(CareerEndGameTest, TheRowsShowTheEventBookedForTheCareerGolfer) {
    PlayEvent(3, 11);
    ASSERT_GT(prize, 0);
    CareerEndGameShell* screen = Open();
    const int sideBets = 0; // side bets off
    struct RowCase {
        int Text;
        std::string Expected;
    };
    const RowCase rows[] = {
        {CareerText_Header, TextOf(25482)},
        {CareerText_GolferName, [this] {
             std::string upper = name;
             for (char& c : upper)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return upper;
         }()},
        {CareerText_Row1Value, TextOf(static_cast<DWORD>(EventTypeTextId(career->GetTourStatus())))},
        {CareerText_Row2Value, SponsorOf(11)},
        {CareerText_Row3Value, Money(prize)},
        {CareerText_Row4Value, Money(0)},
        {CareerText_Row5Value, Money(sideBets)},
        {CareerText_Row6Value, Money(prize + sideBets)},
        {CareerText_Row7Label, TextOf(25489)},
        {CareerText_LevelUp, TextOf(25491)},
        {CareerText_Eligibility, TextOf(30299)},
    };
    for (const RowCase& row : rows) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(ShownText(screen->GetCareerText(row.Text)), row.Expected);
        EXPECT_TRUE(screen->GetCareerText(row.Text)->IsShown());
    }
    PlayerStats* stats = career->GetHoleStats(0);
    const int experience = (stats ? stats->GetNumExpPointsWon() : 0) + career->GetTrophyBallExpThisRound();
    EXPECT_EQ(ShownText(screen->GetCareerText(CareerText_Row7Value)), std::to_string(experience));
    EXPECT_NE(screen->GetPicture(0), nullptr);
    EXPECT_NE(screen->GetPicture(1), nullptr);
}

// A golfer with a sponsor gets its bonus on the prize; one who missed the cut is told so.
TEST_F(CareerEndGameTest, TheSponsorBonusAndAMissedCutShow) {
    PlayEvent(3, 5);
    CareerEndGameShell* screen = Open();
    EXPECT_EQ(ShownText(screen->GetCareerText(CareerText_Row4Value)), Money(prize / 10));
    EXPECT_EQ(ShownText(screen->GetCareerText(CareerText_Row6Value)), Money(prize + prize / 10));
    EXPECT_EQ(ShownText(screen->GetCareerText(CareerText_Eligibility)), TextOf(30299));
    root->RemoveAllChildren();

    settings->FlushSelectedPlayers();
    teams.clear();
    name += "c";
    PlayEvent(3, 5, false, 1); // second after the first round, with a cut of one
    screen = Open();
    EXPECT_EQ(ShownText(screen->GetCareerText(CareerText_Eligibility)), TextOf(24335));
    EXPECT_EQ(ShownText(screen->GetCareerText(CareerText_Row4Value)), Money(0)) << "no prize yet";
}

// A shipped golfer or a created pro: no experience row and no level-up notice.
TEST_F(CareerEndGameTest, ACreatedProShowsNoExperienceAndNoLevelUp) {
    PlayEvent(3, 11);
    career->IsCreatedPro(true);
    ASSERT_TRUE(career->JustAdvancedLevel()) << "the win of the tour moved the golfer up a level";
    CareerEndGameShell* screen = Open();
    EXPECT_EQ(ShownText(screen->GetCareerText(CareerText_Row7Label)), "");
    EXPECT_EQ(ShownText(screen->GetCareerText(CareerText_Row7Value)), "");
    EXPECT_EQ(ShownText(screen->GetCareerText(CareerText_LevelUp)), TextOf(30299));
}

TEST_F(CareerEndGameTest, TheSponsorOfferAfterContinueFollowsTheScriptedAnswers) {
    struct OfferCase {
        const char* Name;
        short EventSponsor;
        short OwnSponsor;
        bool Wins;
        std::deque<int> Answers;
        std::size_t Questions;
        short SponsorAfter; // in memory and on file (-100: no file written)
    };
    const OfferCase cases[] = {
        {"no sponsor yet, Yes", 3, 11, true, {6}, 1, 3},
        {"no sponsor yet, No", 3, 11, true, {7}, 1, -100},
        {"another sponsor, Yes twice", 3, 5, true, {6, 6}, 2, 3},
        {"another sponsor, Yes then No", 3, 5, true, {6, 7}, 2, -100},
        {"an unsponsored event", 11, 5, true, {}, 0, -100},
        {"already with the event's sponsor", 3, 3, true, {}, 0, -100},
        {"not the winner", 3, 11, false, {}, 0, -100},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->FlushSelectedPlayers();
        teams.clear();
        Boxes.clear();
        Titles.clear();
        name += "x"; // a golfer file of its own
        PlayEvent(c.EventSponsor, c.OwnSponsor, c.Wins);
        Answers = c.Answers;
        CareerEndGameShell* screen = Open();
        Continue(screen);
        EXPECT_EQ(root->GetChildCount(), 0);
        ASSERT_EQ(Boxes.size(), c.Questions);
        if (c.Questions >= 1) {
            std::string text, title;
            FormatTextId(text, 24396, SponsorOf(c.EventSponsor).c_str());
            FormatTextId(title, 24392, name.c_str());
            EXPECT_EQ(Boxes[0].Text, text);
            EXPECT_EQ(Titles[0], title);
            EXPECT_EQ(Boxes[0].Style, 4u);
        }
        if (c.Questions == 2) {
            std::string text;
            FormatTextId(text, 24397, SponsorOf(c.OwnSponsor).c_str(), SponsorOf(c.EventSponsor).c_str(),
                         SponsorOf(c.OwnSponsor).c_str());
            EXPECT_EQ(Boxes[1].Text, text);
            EXPECT_EQ(Titles[1], TextOf(24400));
        }
        EXPECT_EQ(career->Sponsor(), c.SponsorAfter == -100 ? c.OwnSponsor : c.SponsorAfter);
        EXPECT_EQ(SponsorOnFile(), c.SponsorAfter);
    }
}

// On the way to a play-off hole the result is not final: no offer is made.
TEST_F(CareerEndGameTest, NoSponsorOfferOnTheWayToAPlayoffHole) {
    PlayEvent(3, 11);
    settings->SuddenDeath(true);
    // The rival shares the lead in the watched group: the play-off follows (exit 136).
    (*settings->GetSelectedPlayers())[1]->GetPlayer()->SetTotalScore(career->TotalScore());
    Answers = {6};
    Open();
    Frame();
    Frame();
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_TRUE(settings->InSuddenDeath()) << "the play-off hole was set up";
    for (const resultstest::Box& box : Boxes)
        EXPECT_NE(box.Style, 4u) << "no question: " << box.Text;
    EXPECT_EQ(career->Sponsor(), 11);
    EXPECT_EQ(SponsorOnFile(), -100);
}

// A save that fails after the change is reported, and the golfer keeps the sponsor on file.
TEST_F(CareerEndGameTest, AFailedSaveAfterTheSponsorChangeIsReported) {
    PlayEvent(3, 11);
    std::string path;
    career->MakeFileName(path);
    std::replace(path.begin(), path.end(), '\\', '/');
    std::filesystem::create_directories(path); // the golfer's file cannot be written
    Answers = {6};
    CareerEndGameShell* screen = Open();
    Continue(screen);
    ASSERT_EQ(Boxes.size(), 2u);
    std::string failed;
    FormatTextId(failed, 24398, name.c_str());
    EXPECT_EQ(Boxes[1].Text, failed);
    EXPECT_EQ(career->Sponsor(), 11);
}

// As drawn: the rows at their layout rectangles, and a screenshot of it (written to
// $VX_SCREENSHOT_DIR when set).
TEST_F(CareerEndGameTest, TheScreenIsDrawnAtItsLayoutRectangles) {
    platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
    PlayEvent(3, 11);
    Open();
    ExpectDrawnAt(root, {
        {TextOf(25483), 292, 243}, {TextOf(25485), 292, 343}, {TextOf(25489), 292, 443},
        {Money(prize), 536, 343},  {TextOf(25490), 387, 320},
    }, "career-end.png");
}

// The team-tour end screen over a team match booked through the career command objects: the
// user's team (the profile's golfer, Lee and Ruth) against Otto's team, one match a golfer; a
// score above par wins a golfer its match.
class TeamTourEndGameTest : public ResultsFixture {
protected:
    static constexpr int TeamPurse = 75001; // odd: half of it is rounded down

    void SetUp() override {
        ResultsFixture::SetUp();
        static int golfers = 0;
        name = "Tess Navarro " + std::to_string(++golfers);
        settings->UserMode(UserMode_TeamTour);
        settings->Tournament(true);
        settings->TournamentEvent(0);
        settings->TournamentRound(1);
        ASSERT_TRUE(SetCurrentProfile(name.c_str()));
        career = std::make_unique<PlayerReference>(PlayerType_Career);
        career->GetPlayer()->SetName(name.c_str());
        CareerCommand::SetCareerPlayerInstance(dynamic_cast<CareerPlayer*>(career->GetPlayer()));
        NewCareer();
    }

    // A fresh team tour in a file of its own, nobody selected for the round.
    void NewCareer() {
        static int files = 0;
        careerFile = "TeamTourEnd" + std::to_string(++files);
        root->RemoveAllChildren();
        settings->FlushSelectedPlayers();
        engine::CareerData& data = Data();
        data = engine::CareerData();
        data.Name = "Team Tour";
        data.Valid = true;
        for (const char* golfer : {"Otto Brandt", "Nils Varga", "Ivo Serra", name.c_str(), "Lee Park", "Ruth Ames"}) {
            engine::CareerGolfer g;
            g.Name = golfer;
            data.Players.push_back(g);
        }
        data.Players[2].Unlocked = true; // Ivo was unlocked before
        data.Teams.resize(2);
        data.Teams[0].Name = "Brandt's Team";
        data.Teams[0].Players = {0, 1, 2};
        data.Teams[1].Name = "Navarro's Team";
        data.Teams[1].Players = {3, 4, 5};
        data.Ladder = {0, 1};
        engine::CareerEvent event;
        event.Name = "Team Challenge";
        event.Purse = TeamPurse;
        event.NumOpponents = 3;
        event.TeamOpponent = 0;
        event.Rounds.resize(1);
        event.Rounds[0].TypeOfPlay = 2;
        data.Events.push_back(event);
        TeamTourCommand tour(0);
        EXPECT_EQ(tour.LoadFromFile(careerFile.c_str()), 0); // no file yet: it becomes the career's
    }
    void TearDown() override {
        CareerCommand::SetCareerPlayerInstance(nullptr);
        career.reset();
        ResultsFixture::TearDown();
    }

    engine::CareerData& Data() { return *kernel->CareerManager()->Career(0); }

    // The golfers who played the round with the holes they were up on their match's other
    // golfer (their game's total; each played par 72); the event finishes unless the match is
    // still being played.
    void PlayMatch(const std::vector<std::pair<std::string, int>>& holesUp, bool finish) {
        TeamTourCommand tour(0);
        ASSERT_TRUE(tour.SelectEvent(0));
        tour.SelectTeam(1);
        ASSERT_EQ(tour.EventBegin(), 1);
        ASSERT_TRUE(tour.SelectRound(tour.EventRoundReference(1)));
        for (const auto& [golfer, up] : holesUp) {
            CPlayer* p = AddGolfer(golfer.c_str(), up);
            for (int hole = 1; hole <= 18; ++hole)
                p->SetStrokesEntry(hole, 4);
        }
        ASSERT_EQ(tour.RoundFinish(), 1);
        if (finish) {
            ASSERT_EQ(tour.EventFinish(), 1);
        }
    }

    TeamTourEndGameShell* Open() {
        auto* screen = new TeamTourEndGameShell(root);
        root->AddChild(screen);
        return screen;
    }

    // The career as its file holds it now.
    engine::CareerData Saved() {
        engine::CareerData saved;
        const std::string path = engine::CareerFilePath(careerFile.c_str());
        std::string native;
        EXPECT_TRUE(platform::ToNativePath(path.c_str(), native));
        EXPECT_TRUE(engine::LoadCareerFile(native, saved));
        return saved;
    }

    std::string Line(TeamTourEndGameShell* screen, int line) { return ShownText(screen->GetLine(line)); }
    static std::string Format(DWORD id, const TextArg& a) {
        std::string out;
        FormatTextId(out, id, a);
        return out;
    }

    std::string name, careerFile;
    std::unique_ptr<PlayerReference> career;
};

TEST_F(TeamTourEndGameTest, TheFinishedEventWonTiedOrLost) {
    struct FinishCase {
        const char* Name;
        std::vector<std::pair<std::string, int>> HolesUp;
        bool AllUnlocked;
        DWORD Title, Second;
        std::string Third;
        int Prize;
        int PurseAfter; // the user's team's purse, as saved
        std::vector<bool> UnlockedAfter; // Otto, Nils, Ivo, as saved
    };
    const FinishCase cases[] = {
        {"won two matches to one: the team's locked golfers are unlocked and listed",
         {{"Ruth Ames", 2}, {"Lee Park", 1}, {"Otto Brandt", -2}, {"Nils Varga", -1}, {"Ivo Serra", 3}},
         false, 31648, 25531, "Otto Brandt, Nils Varga", TeamPurse, TeamPurse, {true, true, true}},
        {"won against a team with nobody left to unlock",
         {{"Ruth Ames", 1}, {"Otto Brandt", -1}},
         true, 31648, 25530, "", TeamPurse, TeamPurse, {true, true, true}},
        {"tied: one match won, one lost; half the purse, rounded down",
         {{"Lee Park", -1}, {"Ruth Ames", 2}, {"Otto Brandt", 1}},
         false, 31669, 25533, "", TeamPurse / 2, TeamPurse / 2, {false, false, true}},
        {"lost",
         {{"Lee Park", -2}, {"Ruth Ames", -1}, {"Otto Brandt", 3}},
         false, 31649, 25530, "", 0, 0, {false, false, true}},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NewCareer();
        if (c.AllUnlocked)
            for (engine::CareerGolfer& g : Data().Players)
                g.Unlocked = true;
        PlayMatch(c.HolesUp, true);
        TeamTourCommand tour(0);
        tour.SelectEvent(0);
        tour.SelectTeam(1);
        const int ladder = tour.TeamGetLadderPos() + 1;
        const int experience = tour.GetLastExpPointsWon();

        TeamTourEndGameShell* screen = Open();
        EXPECT_FALSE(screen->IsMatchInProgressView());
        EXPECT_EQ(Line(screen, TeamTourLine_Title), TextOf(c.Title));
        EXPECT_EQ(Line(screen, TeamTourLine_Second), TextOf(c.Second));
        EXPECT_EQ(Line(screen, TeamTourLine_Third), c.Third);
        EXPECT_EQ(Line(screen, TeamTourLine_Prize), Format(31650, Money(c.Prize)));
        EXPECT_EQ(Line(screen, TeamTourLine_Ladder), Format(31652, ladder));
        EXPECT_EQ(Line(screen, TeamTourLine_Experience), Format(25519, experience));
        for (int line = 0; line < TeamTourLine_Count; ++line)
            EXPECT_TRUE(screen->GetLine(line)->IsShown()) << line;
        EXPECT_EQ(screen->GetTallyText(TeamTourTally_Score), nullptr);
        ASSERT_NE(screen->GetPicture(1), nullptr);

        // The unlocks and the tie purse are in the saved career, not only in memory.
        const engine::CareerData saved = Saved();
        ASSERT_EQ(saved.Teams.size(), 2u);
        EXPECT_EQ(saved.Teams[1].Purse, c.PurseAfter);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(saved.Players[i].Unlocked, c.UnlockedAfter[i] || c.AllUnlocked) << i;
    }
}

TEST_F(TeamTourEndGameTest, AMatchInProgressShowsTheTally) {
    struct ProgressCase {
        const char* Name;
        std::vector<std::pair<std::string, int>> HolesUp; // Lee first: the watched team golfer
        DWORD Title;
        std::string Third;
        std::string Tally;
    };
    std::string level;
    FormatTextId(level, 31666, "Otto Brandt", 1);
    auto tally = [](const char* wins, const char* losses) {
        std::string out;
        FormatTextId(out, 24531, wins, losses);
        return out;
    };
    const ProgressCase cases[] = {
        {"ahead after the first match, the watched golfer's own",
         {{"Lee Park", 2}, {"Otto Brandt", -2}},
         31662, Format(31665, 2), tally("1", "0")},
        {"level with a match left",
         {{"Lee Park", 2}, {name, -1}, {"Otto Brandt", -2}},
         31662, level, tally("1", "1")},
        {"behind", {{"Lee Park", -2}}, 31663, Format(31667, 2), tally("0", "1")},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NewCareer();
        PlayMatch(c.HolesUp, false);
        LoadCourse();
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0); // the watched group's game of the selected golfers
        ASSERT_EQ(game.StartGame(), 1);

        TeamTourEndGameShell* screen = Open();
        EXPECT_TRUE(screen->IsMatchInProgressView());
        EXPECT_EQ(Line(screen, TeamTourLine_Title), TextOf(c.Title));
        EXPECT_EQ(Line(screen, TeamTourLine_Third), c.Third);
        EXPECT_EQ(ShownText(screen->GetTallyText(TeamTourTally_Score)), c.Tally);
        std::string upper = name;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(ShownText(screen->GetTallyText(TeamTourTally_User)), upper);
        EXPECT_EQ(ShownText(screen->GetTallyText(TeamTourTally_Opponent)), "OTTO BRANDT");
        for (int line : {TeamTourLine_Title, TeamTourLine_Third})
            EXPECT_TRUE(screen->GetLine(line)->IsShown()) << line;
        for (int line : {TeamTourLine_Second, TeamTourLine_Prize, TeamTourLine_Ladder, TeamTourLine_Experience})
            EXPECT_FALSE(screen->GetLine(line)->IsShown()) << line;
        // Entering saved the career: the match so far is on file.
        const engine::CareerData saved = Saved();
        ASSERT_EQ(saved.Events.size(), 1u);
        EXPECT_EQ(saved.Events[0].Results.size(), c.HolesUp.size());
    }
}

// The screen takes no shell message: neither its boards nor the dialog see them.
TEST_F(TeamTourEndGameTest, ItTakesNoShellMessage) {
    PlayMatch({{"Ruth Ames", 1}, {"Otto Brandt", -1}}, true);
    TeamTourEndGameShell* screen = Open();
    MessageInput message;
    message.Code = 1153;
    EXPECT_FALSE(screen->OnMessage(&message));
}

// As drawn: the result lines at their layout rectangles, and a screenshot of it (written to
// $VX_SCREENSHOT_DIR when set).
TEST_F(TeamTourEndGameTest, TheScreenIsDrawnAtItsLayoutRectangles) {
    platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
    PlayMatch({{"Ruth Ames", 2}, {"Lee Park", 1}, {"Otto Brandt", -2}, {"Nils Varga", -1}}, true);
    Open();
    ExpectDrawnAt(root, {
        {TextOf(31648), 225, 222},
        {"Otto Brandt, Nils Varga", 225, 292},
        {Format(31650, Money(TeamPurse)), 225, 364},
        {Format(31652, 1), 225, 399},
    }, "team-tour-end.png");
}

} // namespace
