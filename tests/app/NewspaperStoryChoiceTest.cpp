// Which story (and movie, and next screen) follows a career or team-tour event: the levels
// reached, the wins, the ranking bests and the team-tour flags, each as a table of cases.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/NewspaperStories.h"
#include "app/ScreenIds.h"
#include "interfaces/CareerTypes.h"
#include "interfaces/Language.h"

namespace {

// Tables of events go through the functions that pick a newspaper story, its headline, its movie
// and the next screen, and every returned field is compared. LevelStory, FinishMargin, WinStory
// and TeamTourNextScreen answer through their return value alone. RankingStory and TeamTourStory
// also change arguments passed by reference, so a second call with the same event can tell another
// story or none. The last test fills the texts behind the ids with arguments of the kinds listed
// here, so a changed text or argument list shows up. A pick of 0 means no story.
TEST(NewspaperStoryChoice, LevelReachedPicksStoryHeadlineAndMovie) {
    struct Case {
        int Status, Story, Headline, Movie;
    };
    // Status 0 yields StoryLiteral with no headline, while 9 and -1, on either side of the known
    // statuses, yield nothing at all. From 1 to 8 the headline id is the story id plus 50, as in
    // 29775 and 29825; only 5, 7 and 8 bring a movie.
    const Case cases[] = {
        {0, StoryLiteral, 0, 0}, {1, 29770, 29820, 0}, {2, 29771, 29821, 0},    {3, 29773, 29823, 0},
        {4, 29774, 29824, 0},    {5, 29775, 29825, 1298}, {6, 29780, 29830, 0}, {7, 29776, 29826, 1296},
        {8, 29779, 29829, 1292}, {9, 0, 0, 0},           {-1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const StoryPick pick = LevelStory(c.Status);
        EXPECT_EQ(pick.Story, c.Story) << "status " << c.Status;
        EXPECT_EQ(pick.Headline, c.Headline) << "status " << c.Status;
        EXPECT_EQ(pick.Movie, c.Movie) << "status " << c.Status;
    }
}

// The margin a story tells is the format's: fewer strokes, more points or skins, holes up.
TEST(NewspaperStoryChoice, TheMarginFollowsTheEventsScores) {
    struct Case {
        int Type, Score, Second, Margin;
    };
    // The sign turns with the format: strokes of -4 against -1 give -1 - (-4) = 3, while points of
    // 38 against 36 give 38 - 36 = 2. Match play does not subtract the scores: 2 against -2 gives
    // 2, the winner's own score, and not 4.
    const Case cases[] = {
        {CareerScore_Strokes, -4, -1, 3}, {CareerScore_Strokes, 2, 2, 0},  {CareerScore_Points, 38, 36, 2},
        {CareerScore_Points, 10, 10, 0},  {CareerScore_Skins, 5, 2, 3},    {CareerScore_Match, 2, -2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinishMargin(c.Type, c.Score, c.Second), c.Margin) << c.Type << " " << c.Score << " " << c.Second;
}

// The order of the checks matters as much as their conditions. A first win at status 2 gives 29772
// even when it is also the second major. A major that fits neither major row ends the search, so
// the row with both match flags set gives 0 instead of 29781 or 29784. Without a major, the match
// championship needs a status above 3; at status 3 the win falls through to the cup row and gives
// 29784.
TEST(NewspaperStoryChoice, WinPicksTheFirstMatchingRowAndAMajorStopsThere) {
    struct Case {
        const char* What;
        CareerWinFacts Facts;
        int Story, Headline;
    };
    // Status, wins, major, majors ever, majors this year, trophy, match championship, cup play.
    const Case cases[] = {
        {"first win on tour 2", {2, 1, false, 0, 0, 0, false, false}, 29772, 29822},
        {"first win beats a major row", {2, 1, true, 2, 0, 0, false, false}, 29772, 29822},
        {"second win on tour 2", {2, 2, false, 0, 0, 0, false, false}, 0, 0},
        {"first win on another tour", {5, 1, false, 0, 0, 0, false, false}, 0, 0},
        {"second major", {6, 4, true, 2, 1, 0, false, false}, 29777, 29827},
        {"second major in a year of three", {6, 4, true, 2, 3, 5, false, false}, 29777, 29827},
        {"third major with trophy 5", {6, 4, true, 3, 3, 5, false, false}, 29778, 29828},
        {"third major, other trophy", {6, 4, true, 3, 3, 4, false, false}, 0, 0},
        {"major matching neither row, even in match play", {6, 4, true, 1, 1, 0, true, true}, 0, 0},
        {"match championship above status 3", {4, 3, false, 0, 0, 0, true, false}, 29781, 29831},
        {"match championship at status 3", {3, 3, false, 0, 0, 0, true, true}, 29784, 29834},
        {"cup play", {3, 3, false, 0, 0, 0, false, true}, 29784, 29834},
        {"ordinary win", {5, 3, false, 0, 0, 0, false, false}, 0, 0},
    };
    for (const Case& c : cases) {
        const StoryPick pick = WinStory(c.Facts);
        EXPECT_EQ(pick.Story, c.Story) << c.What;
        EXPECT_EQ(pick.Headline, c.Headline) << c.What;
        EXPECT_EQ(pick.Movie, 0) << c.What;
    }
}

// The story depends on the step from the old best to the new rank, and both bests are in-out
// arguments that only ever improve, which means get smaller.
TEST(NewspaperStoryChoice, RankingStoriesRaiseTheBestsSoASecondVisitHasNone) {
    struct Case {
        const char* What;
        int Rank, Best, Cup, BestCup;
        int Story, NewBest, NewBestCup;
    };
    // Going from 9 to 4 enters the top five and gives 29785, but 5 to 3 was inside already and
    // gives 0 while the best still becomes 3. World rank 7 against 9 improves silently and leaves
    // the story to the cup rank, 8 against 11. A cup rank of 0 means not on the list, so it must
    // not be stored as a best even though it is less than 20.
    const Case cases[] = {
        {"world number one", 1, 3, 5, 4, 29786, 1, 4},
        {"into the top five", 4, 9, 5, 4, 29785, 4, 4},
        {"top five from top five", 3, 5, 20, 20, 0, 3, 20},
        {"better world rank, no story; cup top ten", 7, 9, 8, 11, 29783, 7, 8},
        {"cup top twelve", 50, 40, 11, 20, 29782, 40, 11},
        {"cup rank 10 is not the top-ten story", 50, 40, 10, 11, 0, 40, 10},
        {"not on the cup list", INT_MAX, INT_MAX, 0, 20, 0, INT_MAX, 20},
        {"no change", 30, 20, 30, 20, 0, 20, 20},
    };
    for (const Case& c : cases) {
        // Copies take the updates, because the second call below must start from the bests the
        // first one left.
        int best = c.Best, bestCup = c.BestCup;
        EXPECT_EQ(RankingStory(c.Rank, best, c.Cup, bestCup).Story, c.Story) << c.What;
        EXPECT_EQ(best, c.NewBest) << c.What;
        EXPECT_EQ(bestCup, c.NewBestCup) << c.What;
        // Coming back with the bests kept finds no new story.
        EXPECT_EQ(RankingStory(c.Rank, best, c.Cup, bestCup).Story, 0) << c.What << " (second visit)";
    }
}

TEST(NewspaperStoryChoice, TeamTourStoriesFollowTheirPrecedenceAndKeepTheFlags) {
    // A team that has cracked neither the top 20 nor the top 10 wins at ladder place 2 three
    // times: top 20, then top 10, then the cup challenge, then nothing more.
    TeamTourFlags flags;
    // With the first win already recorded, story 29851 cannot come before the ladder stories.
    flags.WonFirstEvent = true;
    bool save = false;
    // The arguments stay the same in all four calls; only the flags carried from one to the next
    // move the result along this list.
    const int wins[] = {29853, 29854, 29858, 0};
    for (int expected : wins) {
        EXPECT_EQ(TeamTourStory(1, false, 2, 4, false, flags, save).Story, expected);
        // The fourth win has no story and still asks for a save.
        EXPECT_TRUE(save);
    }
    EXPECT_TRUE(flags.CrackedTop20 && flags.CrackedTop10 && flags.TopCupChallenge);

    struct Case {
        const char* What;
        int Position;
        bool InProgress;
        int Ladder, Players;
        bool Remove;
        TeamTourFlags Before;
        int Story, Headline;
        bool Save;
        TeamTourFlags After;
    };
    const TeamTourFlags none;
    TeamTourFlags won;
    won.WonFirstEvent = true;
    TeamTourFlags lost;
    lost.LostFirstEvent = true;
    TeamTourFlags lostAndRemoved = lost;
    lostAndRemoved.LostAPlayer = true;
    // A first loss is told with two players, but alone in the team it changes no flag and asks for
    // no save. A removal is told with four players and not with three. An event in progress leaves
    // everything as it was, even with the removal set.
    const Case cases[] = {
        {"first win ever, at the top", 1, false, 0, 4, false, none, 29851, 29891, true, won},
        {"win low on the ladder", 1, false, 25, 4, false, won, 0, 0, true, won},
        {"first loss", 3, false, 5, 2, false, none, 29852, 29892, true, lost},
        {"first loss alone in the team", 3, false, 5, 1, false, none, 0, 0, false, none},
        {"lost a player replaces the first loss", 3, false, 5, 4, true, none, 29857, 29897, true,
         TeamTourFlags{false, true, false, false, true, false}},
        {"lost a player after earlier losses", 3, false, 5, 4, true, lost, 29857, 29897, true, lostAndRemoved},
        {"removal with three players", 3, false, 5, 3, true, lost, 0, 0, false, lost},
        {"event still in progress", 3, true, 5, 4, true, none, 0, 0, false, none},
    };
    for (const Case& c : cases) {
        // The function writes to its flags, so each row works on a copy.
        TeamTourFlags f = c.Before;
        const StoryPick pick = TeamTourStory(c.Position, c.InProgress, c.Ladder, c.Players, c.Remove, f, save);
        EXPECT_EQ(pick.Story, c.Story) << c.What;
        EXPECT_EQ(pick.Headline, c.Headline) << c.What;
        // One variable serves all rows, so a row expecting false after one that gave true proves
        // that the function clears it too.
        EXPECT_EQ(save, c.Save) << c.What;
        EXPECT_EQ(f.WonFirstEvent, c.After.WonFirstEvent) << c.What;
        EXPECT_EQ(f.LostFirstEvent, c.After.LostFirstEvent) << c.What;
        EXPECT_EQ(f.LostAPlayer, c.After.LostAPlayer) << c.What;
    }
}

TEST(NewspaperStoryChoice, TeamTourNextScreens) {
    struct Case {
        bool Completed, InProgress;
        int Position;
        TeamTourNext Next;
    };
    // Completion is decided first: the second row is also in progress and still goes to
    // Screen_RoundFinished with the movie. After that an event in progress returns to
    // Screen_TeamMode1 without saving, and only a finished first place stores its position.
    const Case cases[] = {
        {true, false, 1, {Screen_RoundFinished, 1290, false, false}},
        {true, true, 0, {Screen_RoundFinished, 1290, false, false}},
        {false, false, 1, {Screen_TeamFace2, 0, true, true}},
        {false, false, 2, {Screen_TeamTourNewspaper, 0, false, true}},
        {false, true, 0, {Screen_TeamMode1, 0, false, false}},
    };
    for (const Case& c : cases) {
        const TeamTourNext next = TeamTourNextScreen(c.Completed, c.InProgress, c.Position);
        EXPECT_EQ(next.Next, c.Next.Next);
        EXPECT_EQ(next.Movie, c.Next.Movie);
        EXPECT_EQ(next.StorePosition, c.Next.StorePosition);
        EXPECT_EQ(next.SaveTour, c.Next.SaveTour);
    }
}

// Every story and headline of these screens fills through the checked formatting with the
// kinds of arguments the screens pass: strings (s), integers (d) and the one float (f).
TEST(NewspaperStoryChoice, StoryTextsTakeTheirArgumentsAsPassed) {
    struct Case {
        int Id;
        const char* Kinds;
    };
    // One letter stands for one argument, in the order the text uses them; an empty string means a
    // text without arguments.
    const Case cases[] = {
        {29770, "sssss"},      {29771, "sssss"},     {29773, "ssds"},       {29774, "sdds"},
        {29775, "sssdsss"},    {29780, "sfdsdss"},   {29776, "sdssssss"},   {29779, "ssdds"},
        {29772, "sssss"},      {29777, "sss"},       {29778, "ssddsss"},    {29781, "ssssssss"},
        {29784, "ssss"},       {29786, "sssdss"},    {29785, "sdssss"},     {29783, "ssdsss"},
        {29782, "dsdsssssss"}, {29851, "sss"},       {29852, "s"},          {29853, "s"},
        {29854, "s"},          {29857, "s"},         {29858, "s"},
    };
    const Case headlines[] = {
        {29822, ""}, {29833, "s"}, {29834, "s"}, {29840, "sds"}, {29841, "ss"},
        {29891, ""}, {29892, ""},  {29893, "s"}, {29894, "s"},   {29897, "s"}, {29898, "s"},
    };
    // Builds dummy arguments from the letters and reports whether the text both exists and accepts
    // them. The offset reaches the second wording of the same story.
    const auto fills = [](const Case& c, int offset) {
        std::vector<TextArg> args;
        for (const char* k = c.Kinds; *k; ++k) {
            if (*k == 's')
                args.emplace_back("x");
            else if (*k == 'd')
                args.emplace_back(3);
            else
                args.emplace_back(1.5);
        }
        std::string format, out;
        const DWORD id = static_cast<DWORD>(c.Id + offset);
        // A missing text fails here before any formatting is tried.
        return GetString(id, format) && FormatTextArgs(out, format, args);
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(fills(c, 0)) << c.Id;
        EXPECT_TRUE(fills(c, MaleStoryOffset)) << c.Id + MaleStoryOffset;
        // The second wording must take the same arguments and yet differ, so a plain copy under
        // the other id fails.
        EXPECT_NE(TextOfId(static_cast<DWORD>(c.Id)), TextOfId(static_cast<DWORD>(c.Id + MaleStoryOffset))) << c.Id;
    }
    for (const Case& c : headlines)
        EXPECT_TRUE(fills(c, 0)) << c.Id;
    // A text whose conversions do not match is shown plain.
    std::string out;
    // Text 29774 takes s, d, d, s. The call passes four arguments too, but a string comes second
    // where an integer belongs, so it is the kind and not the number that is refused.
    EXPECT_FALSE(FormatTextId(out, 29774, std::string("a"), std::string("b"), 3, std::string("c")));
    EXPECT_EQ(out, TextOfId(29774));
}

} // namespace
