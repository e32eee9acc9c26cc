// The career tour screen's tabs in the whole program, by clicks from the main menu: a tour
// member with a season of results on several courses sees his statistics (after the arrows'
// reveal), his goals, the world ranking, cup and playoff points with his own line below the
// top, and his tour card with a photograph rendered when it is missing; an amateur gets three
// tabs and goals that follow his counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "career/ZORCardTab.h"
#include "career/ZORGoalsTab.h"
#include "career/ZORRankTab.h"
#include "career/ZORStatsTab.h"
#include "career/ZORTourShell.h"
#include "frontend/FrontendScreens.h"
#include "frontend/NewbieShell.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/CareerKernel.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/Backend.h"
#endif

#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif

namespace vxtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* TabGolfer = "Casey Vance";
constexpr int FieldSize = 36;
constexpr int OwnIndex = 32; // places 33rd in every event: 10,000 of a 330,000 purse

class CareerTabsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
    }
    void TearDown() override {
        ClipCursor(nullptr);
        if (CGameSettings* settings = CSystemCommand().GetGameSettings())
            settings->FlushSelectedPlayers();
        ScreenTest::TearDown();
        NewbieShell::EndGuide();
    }

    fs::path GolferDir() const { return Home / "Career" / "Players" / TabGolfer; }

    // The profile's career golfer at a tour status, past his walk-throughs, on 1 March 2010.
    void MakeGolfer(int tourStatus) {
        PlayerReference golfer(static_cast<BYTE>(PlayerType_Career));
        ASSERT_NE(golfer.GetPlayer(), nullptr);
        golfer->SetName(TabGolfer);
        auto* career = dynamic_cast<CareerPlayer*>(golfer.GetPlayer());
        career->SetTourStatus(static_cast<TourStatus>(tourStatus));
        career->StartedTournaments(true);
        career->StartedZORTour(true);
        career->SetCurrentDate(3, 1, 2010);
        ASSERT_TRUE(golfer.SaveFile());
        ASSERT_TRUE(PlayerReference::CopyCareerFiles(TabGolfer));
        SetCurrentProfile(TabGolfer);
        CSystemCommand().GetGameSettings()->FlushSelectedPlayers();
        CSystemCommand().GetGameSettings()->LoadAvailablePlayers();
        PlayerCommand().InitFEGolfer();
    }
    static std::string Name(int i) { return i == OwnIndex ? TabGolfer : "Golfer " + std::to_string(i + 1); }

    // Five completed events on five courses (three in 2009, two in 2010): golfer i places
    // i + 1, except that golfer 12 wins the last one. Even golfers share the career golfer's nation.
    void WriteSeason(const char* file, int nation) {
        engine::CareerData tour;
        tour.Name = file;
        tour.Valid = true;
        tour.Started = true;
        for (int i = 0; i < FieldSize; ++i) {
            engine::CareerGolfer golfer;
            golfer.Name = Name(i);
            golfer.Nationality = i % 2 == 0 ? nation : 1 - nation;
            tour.Players.push_back(golfer);
        }
        const char* courses[5] = {"{439FAB7F-8287-46C7-BFFA-8760E32E6666}", "{00490633-A798-436C-9585-FEE03ECB4046}",
                                  "{A746265B-35FE-4B3A-B382-4D9A5E129EE0}", "{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}",
                                  "{044CF33F-844E-484A-A2FF-035824E7EFB2}"};
        const int dates[5][3] = {{4, 12, 2009}, {6, 14, 2009}, {9, 20, 2009}, {1, 17, 2010}, {2, 14, 2010}};
        for (int e = 0; e < 5; ++e) {
            engine::CareerEvent event;
            event.Name = "Season Event " + std::to_string(e + 1);
            event.Month = dates[e][0];
            event.Day = dates[e][1];
            event.Year = dates[e][2];
            event.Status = 2;
            event.CurrentRound = 2;
            event.Opponents[0] = "Hacks";
            event.NumOpponents = 1;
            engine::CareerRound round;
            CGUIDUtils::GUIDFromString(courses[e], &round.Course);
            round.TypeOfPlay = 1;
            round.NumHoles = 3;
            round.Completed = true;
            event.Rounds.push_back(round);
            for (int i = 0; i < FieldSize; ++i) {
                int place = i + 1;
                if (e == 4 && i <= 11)
                    place = i == 11 ? 1 : i + 2;
                engine::CareerResult result;
                result.Player = i;
                result.Position = place;
                result.Money = 330000 / place;
                result.Strokes = {68 + place / 4};
                result.Scores = {place / 4 - 4};
                event.Results.push_back(result);
            }
            tour.Events.push_back(event);
        }
        // One more on the calendar, not played yet.
        engine::CareerEvent next = tour.Events.back();
        next.Name = "Spring Open";
        next.Month = 3;
        next.Day = 20;
        next.Status = 0;
        next.CurrentRound = 1;
        next.Results.clear();
        next.Rounds[0].Completed = false;
        tour.Events.push_back(next);
        tour.LastCompletedEvent = 4;
        ASSERT_TRUE(engine::SaveCareerFile(GolferDir() / (std::string(file) + ".gcf"), tour));
    }

    ZORTourShell* Tour() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* tour = dynamic_cast<ZORTourShell*>(Root()->GetChildAt(i)))
                return tour;
        return nullptr;
    }
    bool Settle(ZORTourShell* tour) {
        return tour && RunFrames(3) && RunUntil([&] { return !tour->IsTransitionBusy(); }, 600) && RunFrames(2);
    }
    // Clicks a page button and waits for the tab; the statistics tab also for its reveal.
    TabShell* OpenTab(ZORTourShell* tour, int command, int entry) {
        // The rank picture lies partly under the playoff picture: it is clicked on its own part.
        if (command == 2935)
            Click(POINT{tour->ScaleX(570), tour->ScaleY(400)});
        else if (!ClickButton(static_cast<DWORD>(command)))
            return nullptr;
        if (!Settle(tour))
            return nullptr;
        auto* tab = dynamic_cast<ZORTourTab*>(tour->GetOpenTab());
        if (!tab || tab != tour->GetTab(entry))
            return nullptr;
        RunUntil([&] { return tab->RevealFinished(); }, 200);
        return tab;
    }
    bool Back(ZORTourShell* tour) { return ClickButton(29000) && Settle(tour); }
    static std::string TextOf(AnimatedText* text) {
        std::string out;
        return text ? text->GetText(out) : "";
    }
    static std::vector<std::string> Lines(ZORStandingsTab* tab) {
        return tab->GetList()->GetListInfo()->Lines();
    }
    void Shoot(const char* name) {
#ifdef VERDANIX_HAVE_SDL
        const fs::path png = Scratch / name;
        EXPECT_TRUE(platform::SaveScreenshot(png.string()));
        if (const char* keep = std::getenv("VERDANIX_KEEP_SHOTS")) {
            fs::copy_file(png, fs::path(keep) / name, fs::copy_options::overwrite_existing);
            if (fs::exists(GolferDir() / "photo.tga"))
                fs::copy_file(GolferDir() / "photo.tga", fs::path(keep) / "photo.tga",
                              fs::copy_options::overwrite_existing);
        }
#else
        (void)name;
#endif
    }
};

// Each goal with a box has it drawn left of its line's text and level with it; a line without a
// goal shows no box.
void ExpectBoxesBesideTheirLines(ZORGoalsTab* goals, int withGoal) {
    const auto drawn = [](Animate* animation) -> std::optional<animator::Drawable> {
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == animation && d.Visible)
                return d;
        return std::nullopt;
    };
    for (int n = 0; n < ZORGoalsTab::Goals; ++n) {
        SCOPED_TRACE(n);
        const std::optional<animator::Drawable> box = drawn(goals->GetCheckBox(n));
        const std::optional<animator::Drawable> line = drawn(goals->GetGoalLine(n));
        ASSERT_TRUE(line.has_value());
        if (n >= withGoal) {
            EXPECT_FALSE(box.has_value());
            continue;
        }
        ASSERT_TRUE(box.has_value());
        EXPECT_LE(box->Rect.right, line->Rect.left);
        const int middle = (box->Rect.top + box->Rect.bottom) / 2;
        EXPECT_GE(middle, line->Rect.top);
        EXPECT_LE(middle, line->Rect.top + 20);
    }
}

TEST_F(CareerTabsTest, ATourMemberPagesThroughHisTabs) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer(4);
    const int nation = static_cast<int>(PlayerCommand().GetCareerPlayer()->GetNationality());
    WriteSeason("ZOR", nation);
    fs::remove(GolferDir() / "photo.tga");
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    int buttons = 0;
    for (int entry = 0; entry < 7; ++entry)
        buttons += tour->GetPageButton(entry) != nullptr;
    EXPECT_EQ(buttons, 7);

    // Statistics: clicks during the reveal do nothing; then the arrows page 0, 3, 6, 9.
    auto* stats = dynamic_cast<ZORStatsTab*>(tour->GetTab(ZORTab_Stats));
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(ClickButton(2931));
    ASSERT_TRUE(RunFrames(5));
    ASSERT_EQ(tour->GetOpenTab(), stats);
    EXPECT_FALSE(stats->RevealFinished());
    ASSERT_TRUE(ClickButton(StatsCmd_Down));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(stats->GetFirstLine(), 0);
    ASSERT_TRUE(RunUntil([&] { return stats->RevealFinished(); }, 200));
    EXPECT_EQ(TextOf(stats->GetLineTextDrawable(0)), ZORStatsTab::LineText(0, 68.0f + 33 / 4));
    Shoot("career-stats.png");
#ifdef VERDANIX_HAVE_SDL
    {
        // Every text of the page reads against what it is drawn on.
        const platform::DrawList& list = platform::GetDrawList();
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768}))
            EXPECT_GE(c.Ratio, 4.5) << "\"" << list.Items[c.Item].Text << "\" at (" << list.Items[c.Item].Rect.left
                                    << ", " << list.Items[c.Item].Rect.top << ")";
    }
#endif
    for (int first : {3, 6, 9}) {
        ASSERT_TRUE(ClickButton(StatsCmd_Down));
        ASSERT_TRUE(RunFrames(3));
        EXPECT_EQ(stats->GetFirstLine(), first);
        if (first == 6) {
            EXPECT_EQ(TextOf(stats->GetLineTextDrawable(1)), ZORStatsTab::LineText(7, 50000.0f));
            EXPECT_EQ(TextOf(stats->GetLineTextDrawable(2)), ZORStatsTab::LineText(8, 5.0f));
        }
    }
    EXPECT_EQ(TextOf(stats->GetLineTextDrawable(0)), ZORStatsTab::LineText(9, 33.0f)); // the money list
    EXPECT_EQ(TextOf(stats->GetLineTextDrawable(1)), " ");
    EXPECT_EQ(TextOf(stats->GetLineTextDrawable(2)), " ");
    ASSERT_TRUE(ClickButton(StatsCmd_Down));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(stats->GetFirstLine(), 9);
    ASSERT_TRUE(Back(tour));

    // Goals of level 4: one open goal, the other boxes empty.
    auto* goals = dynamic_cast<ZORGoalsTab*>(OpenTab(tour, 2933, ZORTab_Goals));
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(TextOf(goals->GetLevelName()), TextOfId(26770));
    EXPECT_EQ(TextOf(goals->GetGoalLine(0)), TextOfId(26771));
    EXPECT_EQ(goals->GetCheckPicture(0), 2958);
    for (int goal = 1; goal < 4; ++goal)
        EXPECT_EQ(goals->GetCheckPicture(goal), 2961);
    ExpectBoxesBesideTheirLines(goals, 1);
    Shoot("career-goals.png");
    ASSERT_TRUE(Back(tour));

    // The world ranking: the top ten, the golfer's own line after the marker, the headline.
    auto* rank = dynamic_cast<ZORRankTab*>(OpenTab(tour, 2935, ZORTab_Rank));
    ASSERT_NE(rank, nullptr);
    std::vector<std::string> lines = Lines(rank);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].substr(0, 4), "1\t1\t");
    EXPECT_NE(lines[0].find("Golfer 1\t"), std::string::npos);
    EXPECT_NE(lines[5].find("\t12\tGolfer 12\t"), std::string::npos) << lines[5]; // climbed from 12th
    std::string tie;
    FormatTextId(tie, 24059, 31); // the golfers without points share place 31
    EXPECT_EQ(lines[10], tie + "\t31\t" + TabGolfer + "\t5\t0.00\t0.00");
    EXPECT_TRUE(rank->GetGapFlag());
    EXPECT_TRUE(rank->GetGapMarker()->IsShown());
    std::string headline;
    FormatTextId(headline, 26705, std::string("Golfer 12"));
    EXPECT_EQ(TextOf(rank->GetHeadline()), headline);
    const int fills = rank->GetFillCount();
    Shoot("career-rank.png");
    ASSERT_TRUE(Back(tour));
    ASSERT_NE(OpenTab(tour, 2935, ZORTab_Rank), nullptr);
    EXPECT_EQ(rank->GetFillCount(), fills);
    ASSERT_TRUE(Back(tour));

    // Cup points of the golfer's nation and the playoff points: 10 and 30 lines and his own.
    auto* cup = dynamic_cast<ZORCupPointsTab*>(OpenTab(tour, 2937, ZORTab_CupPoints));
    ASSERT_NE(cup, nullptr);
    lines = Lines(cup);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_NE(lines[0].find("\tGolfer 1\t"), std::string::npos);
    EXPECT_NE(lines[1].find("\tGolfer 3\t"), std::string::npos); // the other nation is not listed
    EXPECT_EQ(lines[10], std::string("17\t17\t") + TabGolfer + "\t20"); // the two events of 2010
    EXPECT_TRUE(cup->GetGapMarker()->IsShown());
    Shoot("career-cup.png");
    ASSERT_TRUE(Back(tour));
    auto* playoff = dynamic_cast<ZORPlayoffPointsTab*>(OpenTab(tour, 5101, ZORTab_PlayoffPoints));
    ASSERT_NE(playoff, nullptr);
    lines = Lines(playoff);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[30], std::string("33\t33\t") + TabGolfer + "\t20"); // the two events of 2010
    Shoot("career-playoff.png");
    ASSERT_TRUE(Back(tour));

    // The card: the photograph rendered when missing, shown in its quad, the year and the name.
    auto* card = dynamic_cast<ZORCardTab*>(OpenTab(tour, 2968, ZORTab_Card));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->RenderedPhoto());
    EXPECT_TRUE(fs::exists(GolferDir() / "photo.tga"));
    EXPECT_TRUE(card->HasPhotoTexture());
    EXPECT_TRUE(card->GetPhoto()->IsShown());
    EXPECT_EQ(TextOf(card->GetYear()), "2010");
    EXPECT_EQ(TextOf(card->GetName()), TabGolfer);
    EXPECT_EQ(TextOf(card->GetLabel()), "Member");
    // The photograph is drawn as its quad: the picture's pixels over the card's frame.
    const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
    const auto photo = std::find_if(items.begin(), items.end(), [&](const platform::DrawItem& item) {
        return item.Kind == platform::DrawItemKind::Image && item.Pixels && item.PixelWidth == 256;
    });
    ASSERT_NE(photo, items.end());
    EXPECT_NEAR(photo->Rect.left, tour->ScaleX(634), 2);
    EXPECT_NEAR(photo->Rect.top, tour->ScaleY(186), 2);
    EXPECT_NEAR(photo->Rect.right, tour->ScaleX(823), 2);
    EXPECT_NEAR(photo->Rect.bottom, tour->ScaleY(413), 2);
    EXPECT_NEAR(photo->SourceLeft, 0.5f - 0.82421875f / 2, 0.01f);
    Shoot("career-card.png");
    ASSERT_TRUE(Back(tour));

    // A moved career date fills the ranking anew.
    PlayerCommand().GetCareerPlayer()->SetCurrentDate(3, 2, 2010);
    ASSERT_NE(OpenTab(tour, 2935, ZORTab_Rank), nullptr);
    EXPECT_EQ(rank->GetFillCount(), fills + 1);
    ASSERT_TRUE(Back(tour));

    // Back to the menu; without the photograph the next card renders it again.
    ASSERT_TRUE(ClickButton(29000));
    ASSERT_TRUE(RunUntil([&] { return Tour() == nullptr; }, 600));
    ASSERT_TRUE(fs::remove(GolferDir() / "photo.tga"));
    tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    card = dynamic_cast<ZORCardTab*>(OpenTab(tour, 2968, ZORTab_Card));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->RenderedPhoto());
    EXPECT_TRUE(card->HasPhotoTexture());
    EXPECT_TRUE(fs::exists(GolferDir() / "photo.tga"));
}

// Below the tour: three tabs; the goals of levels 0 to 2 follow the golfer's counts; a
// damaged photograph never gets that far.
TEST_F(CareerTabsTest, AnAmateurHasThreeTabsAndGoalsOfHisCounts) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer(1);
    WriteSeason("Amateur", 0);
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    int buttons = 0;
    for (int entry = 0; entry < 8; ++entry)
        buttons += tour->GetPageButton(entry) != nullptr;
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(tour->GetTab(ZORTab_Rank), nullptr);
    auto* goals = dynamic_cast<ZORGoalsTab*>(OpenTab(tour, 2933, ZORTab_Goals));
    ASSERT_NE(goals, nullptr);
    std::string line;
    FormatTextId(line, 26741, 6, 5, 1); // five events played
    EXPECT_EQ(TextOf(goals->GetGoalLine(0)), line);
    EXPECT_EQ(goals->GetCheckPicture(0), 2960);
    FormatTextId(line, 26742, 2, 0, 2);
    EXPECT_EQ(TextOf(goals->GetGoalLine(1)), line);
    FormatTextId(line, 26743, 78, std::string("76.00")); // 68 + 33 / 4
    EXPECT_EQ(TextOf(goals->GetGoalLine(2)), line);
    EXPECT_EQ(goals->GetCheckPicture(2), 2959);
    ExpectBoxesBesideTheirLines(goals, 4);
    // This season has no end-of-level tourney: the line says so.
    FormatTextId(line, 26744, TextOfId(26734));
    EXPECT_EQ(TextOf(goals->GetGoalLine(3)), line);
    // The calendar's level change rewrites the texts for another level, keeping the look.
    tour->RefreshGoals(0);
    FormatTextId(line, 26731, 4, 4, 0);
    EXPECT_EQ(TextOf(goals->GetGoalLine(0)), line);
    EXPECT_EQ(TextOf(goals->GetGoalLine(3)), " ");
    EXPECT_FALSE(goals->IsTourLook());
    EXPECT_EQ(goals->GetCheckPicture(0), 2960);
    Shoot("career-goals-amateur.png");
}

} // namespace
} // namespace vxtest
