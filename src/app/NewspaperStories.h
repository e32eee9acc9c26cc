#pragma once
// The career and team-tour result ids of the root (145, 143, 144, 253): they pick the newspaper
// story (or movie) that follows a career event, fill the program's story record and open the
// newspaper page, a movie or the next career screen. The choices are kept as plain functions of
// what happened so that they can be checked on their own.
#include <cstdint>
#include <string>

class CAppShell;
class CShell;

// The story the newspaper page shows, written in full before the page is built.
struct NewspaperStoryRecord {
    std::int32_t NextScreen = 0;
    std::int32_t Picture = 0; // 0: the player's golfer portrait
    std::string Story;
    std::string Headline;
    std::int32_t Layout = 0;
};
extern NewspaperStoryRecord NewspaperStory;
// A story the team page leaves for the team tour's newspaper (253): shown there after the
// event's own story, or alone when the event has none.
extern NewspaperStoryRecord PendingTeamStory;
constexpr int NewspaperStoryLayout = 5;

// A story id is the female text; the male one is 30 further on.
constexpr int MaleStoryOffset = 30;

// A story with its headline text and movie (0: none). Story 0 means no story; StoryLiteral
// marks the level-0 story, whose story and headline are plain literals.
struct StoryPick {
    int Story = 0;
    int Headline = 0;
    int Movie = 0;
};
constexpr int StoryLiteral = -1;

// The story of a level just reached (tour status 0 to 8); no story for any other status.
StoryPick LevelStory(int status);

// What a won event means for the story after it.
struct CareerWinFacts {
    int Status = 0;
    int Wins = 0; // wins ever
    bool Major = false;
    int MajorsEver = 0;
    int MajorsThisYear = 0;
    int Trophy = 0;
    bool MatchChampionship = false;
    bool CupPlay = false;
};
StoryPick WinStory(const CareerWinFacts& facts);

// How far the golfer finished ahead of the golfer in second place by the event's scores
// (CAREERSCORE): the strokes fewer, the points or skins more, a match's holes up.
int FinishMargin(int scoreType, int score, int secondScore);

// The ranking story (143): world ranking first, then the cup ranking; the bests are raised.
// A rank of 0 on the cup list counts as not ranked.
StoryPick RankingStory(int rank, int& bestRank, int cupRank, int& bestCupRank);

// The career golfer's team-tour flags.
struct TeamTourFlags {
    bool WonFirstEvent = false;
    bool LostFirstEvent = false;
    bool CrackedTop20 = false;
    bool CrackedTop10 = false;
    bool LostAPlayer = false;
    bool TopCupChallenge = false;
};
// The team-tour story (253) after the last completed event: POS is the golfer's result
// position, LADDER the team's ladder place from 0. Flags set on the way are set in flags;
// saveGolfer tells that the golfer's flags are to be saved.
StoryPick TeamTourStory(int position, bool eventInProgress, int ladder, int teamPlayers, bool shouldRemovePlayer,
                        TeamTourFlags& flags, bool& saveGolfer);

// Where the team tour goes after an event's round (144).
struct TeamTourNext {
    int Next = 0;
    int Movie = 0;
    bool StorePosition = false;
    bool SaveTour = false;
};
TeamTourNext TeamTourNextScreen(bool modeCompleted, bool eventInProgress, int position);

// The root's rows.
CShell* CareerEventResult(CAppShell& root);
CShell* CareerRankingStory(CAppShell& root);
CShell* TeamTourEventResult(CAppShell& root);
CShell* TeamTourNewspaperStory(CAppShell& root);
