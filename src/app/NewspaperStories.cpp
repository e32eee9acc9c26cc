/*
 * Turns the result of a career or team-tour event into a newspaper story and decides which page,
 * movie or screen comes next. The pick functions map plain facts to text ids; the entry points
 * load a tour file, select event, player and round, gather those facts and, when there is a story,
 * fill the shared NewspaperStory record before the page opens. An entry point either returns what
 * the screen factory made or queues a screen id on the root and returns null. Best ranks and flags
 * saved with the golfer keep ranking and team-tour milestones from being told twice.
 */
#include "app/NewspaperStories.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/UtilFunctions.h"
#include "shell/TextIdLookup.h"

// One record serves every story, so a new story overwrites the one before. It has to be complete
// before the page or a movie leading to the page is made.
NewspaperStoryRecord NewspaperStory;
NewspaperStoryRecord PendingTeamStory;

namespace {

constexpr int StoryMusic_TeamTour = 33;
// The status, event and stat numbers are plain ints cast to TourStatus, EVENTTYPE and STATTYPE
// where they are used, so the compiler does not notice if those enums are renumbered.
constexpr int TourStatus_Ranking = 9;
constexpr int StoryEvent_Any = 6;
constexpr int StoryEvent_Major = 2;
constexpr int StoryStat_Drive = 1;
constexpr int StoryStat_Five = 5;
constexpr int StoryStat_Money = 7;
constexpr int Text_PlaceMargin = 29840;
constexpr int Text_PlaceTie = 29841;

void LogStories(const char* what, const std::string& detail) {
    TypedDebugStrings::GetInstance()->Log(0, "Stories: %s %s\n", what, detail.c_str());
}

// Sets every field of the shared record, because the previous story may have left another layout,
// picture or next screen behind; OpenPendingTeamStory, for one, copies in a whole record made
// elsewhere.
void WriteStory(const std::string& story, const std::string& headline, int next) {
    NewspaperStory.Story = story;
    NewspaperStory.Headline = headline;
    NewspaperStory.Layout = NewspaperStoryLayout;
    NewspaperStory.NextScreen = next;
    NewspaperStory.Picture = 0;
}

CShell* OpenNewspaper(CAppShell& root) {
    return GetScreenFactory().MakeScreen(root, Screen_Newspaper);
}

// The text of a story id for the golfer (the male text sits 30 further on), filled through the
// checked formatting: a text whose conversions do not match is left plain.
template <typename... Args>
std::string StoryText(int femaleId, bool male, const Args&... args) {
    std::string out;
    // With male set, 29770 becomes 29800. The offset is applied here only, so callers pass and
    // compare the female id throughout.
    const DWORD id = static_cast<DWORD>(femaleId + (male ? MaleStoryOffset : 0));
    if (!FormatTextId(out, id, args...))
        LogStories("story text left plain:", std::to_string(id));
    return out;
}

// Works like StoryText without the male offset: a headline id has a single text for both sexes.
// The two place texts are filled through here for the same reason.
template <typename... Args>
std::string HeadlineText(int id, const Args&... args) {
    std::string out;
    if (!FormatTextId(out, static_cast<DWORD>(id), args...))
        LogStories("headline left plain:", std::to_string(id));
    return out;
}

// Cuts at the first blank: "Ann Lee" gives "Ann". A name without a blank is returned whole, and
// one that starts with a blank gives an empty string.
std::string FirstName(const std::string& name) {
    const std::string::size_type blank = name.find(' ');
    return blank == std::string::npos ? name : name.substr(0, blank);
}

std::string Money(int amount) {
    std::string out;
    return PrintAmericanMoney(out, amount);
}

std::string NationalityText(NATIONALITY nationality) {
    return TextOfId(static_cast<DWORD>(NationalityTextId(nationality)));
}

// Any missing link on the way (kernel, course manager or course) ends in an empty name, so the
// story is still written, with nothing in the course's place.
std::string HomeCourseName(const CareerPlayer& golfer) {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
    const GUID home = golfer.GetHomeCourseGuid();
    CourseInfoC* info = courses ? courses->GetCourseInfo(home) : nullptr;
    return info ? info->GetName() : std::string();
}

// The golfer a career story may be about: a career golfer of the player's own making.
bool StoryGolfer(CareerPlayer* golfer) {
    return golfer && !golfer->IsShippedPlayer() && !golfer->IsCreatedPro();
}

// Selects the last completed event, the golfer and the event's last round.
void SelectLastResult(CareerCommand& tour, const char* name) {
    // The event comes first because the round reference below is worked out from the selected
    // event's number of rounds. The position, score and money read afterwards depend on all three
    // selections.
    tour.SelectLastCompletedEvent();
    tour.SelectPlayer(name);
    tour.SelectRound(tour.EventRoundReference(tour.EventNumRounds()));
}

// Loads a team-tour file into the command; false (logged) when it does not load, and the file
// on disk is then never written from this command.
bool LoadTeamTour(TeamTourCommand& tour, CareerPlayer& golfer) {
    std::string path;
    golfer.GetCareerTeamTourFilePath(path);
    // Empties the command before loading, so that nothing from an earlier load mixes with this
    // file. Only a result of 1 counts as loaded; after false the caller must not save the command,
    // since it does not hold the golfer's tour.
    tour.RemoveAll();
    if (tour.LoadFromFile(path.c_str()) != 1) {
        LogStories("team tour did not load, left as it is:", path);
        return false;
    }
    return true;
}

// Compares without regard to case and needs both names to end together: "ann" matches "Ann" but
// not "Anna". A null on either side, or on both, is no match.
bool StoriesSameName(const char* a, const char* b) {
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which accented letters have where char is signed.
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

void SaveGolfer(CareerPlayer& golfer) {
    if (!PlayerReference::SavePlayer(&golfer))
        LogStories("golfer not saved:", golfer.GetName());
}

} // namespace

// Looks the status up as a direct index, so the row order is the status order and the range check
// must follow the table's size. Status 5, for example, gives story 29775, headline 29825 and movie
// 1298.
StoryPick LevelStory(int status) {
    struct Row {
        int Story, Headline, Movie;
    };
    static const Row rows[] = {
        {StoryLiteral, 0, 0}, {29770, 29820, 0}, {29771, 29821, 0},    {29773, 29823, 0},    {29774, 29824, 0},
        {29775, 29825, 1298}, {29780, 29830, 0}, {29776, 29826, 1296}, {29779, 29829, 1292},
    };
    if (status < 0 || status > 8)
        return {};
    return {rows[status].Story, rows[status].Headline, rows[status].Movie};
}

// The order of the tests is the priority. A first win at status 2 beats everything else, and a
// major never falls through to the match or cup stories: a major that is neither the second ever
// nor the third of the year with trophy 5 gives no story.
StoryPick WinStory(const CareerWinFacts& facts) {
    if (facts.Status == 2 && facts.Wins == 1)
        return {29772, 29822, 0};
    if (facts.Major) {
        if (facts.MajorsEver == 2)
            return {29777, 29827, 0};
        if (facts.MajorsThisYear == 3 && facts.Trophy == 5)
            return {29778, 29828, 0};
        return {};
    }
    if (facts.MatchChampionship && facts.Status > 3)
        return {29781, 29831, 0};
    if (facts.CupPlay)
        return {29784, 29834, 0};
    return {};
}

// The sign follows the scoring: strokes of 70 against 73 give 73 - 70 = 3, points of 30 against 24
// give 30 - 24 = 6. A match ignores secondScore. A result of 0 makes the caller use the tie text.
int FinishMargin(int scoreType, int score, int secondScore) {
    switch (scoreType) {
    case CareerScore_Points:
    case CareerScore_Skins: return score - secondScore;
    case CareerScore_Match: return score; // the holes up on the other side of the match
    default: return secondScore - score;
    }
}

StoryPick RankingStory(int rank, int& bestRank, int cupRank, int& bestCupRank) {
    // A story is due only when a threshold is crossed, so the old best decides as much as the new
    // rank. Going from best 9 to rank 4 gives 29785 and best 4; rank 3 afterwards only lowers the
    // best. Either story returns at once, leaving the cup ranking and its best for a later call.
    if (rank == 1 && bestRank != 1) {
        bestRank = 1;
        return {29786, 29836, 0};
    }
    if (rank <= 5 && bestRank > 5) {
        bestRank = rank;
        return {29785, 29835, 0};
    }
    if (rank < bestRank)
        bestRank = rank;
    // Not ranked becomes the worst possible place; left at 0 it would pass as better than first,
    // give a cup story and spoil the stored best.
    const int cup = cupRank == 0 ? INT_MAX : cupRank;
    // Both limits are strict and the harder one is tried first. From best 14, a cup place of 11
    // gives 29782 and best 11; a later place of 8 then gives 29783, as 11 is still above 10.
    if (bestCupRank > 10 && cup < 10) {
        bestCupRank = cup;
        return {29783, 29833, 0};
    }
    if (bestCupRank > 12 && cup < 12) {
        bestCupRank = cup;
        return {29782, 29832, 0};
    }
    if (cup < bestCupRank)
        bestCupRank = cup;
    return {};
}

StoryPick TeamTourStory(int position, bool eventInProgress, int ladder, int teamPlayers, bool shouldRemovePlayer,
                        TeamTourFlags& flags, bool& saveGolfer) {
    StoryPick pick;
    saveGolfer = false;
    // A win gives at most one story, in the order first win, top 20, top 10, cup challenge. A team
    // that wins again at ladder place 2 gets the top 20 story now, the top 10 story on the next
    // win and the cup story on the one after, if it stays there. A negative ladder place gives no
    // ladder story.
    if (position == 1) {
        if (!flags.WonFirstEvent) {
            flags.WonFirstEvent = true;
            pick = {29851, 29891, 0};
        } else if (ladder >= 0 && ladder <= 19 && !flags.CrackedTop20) {
            flags.CrackedTop20 = true;
            pick = {29853, 29893, 0};
        } else if (ladder >= 0 && ladder <= 9 && !flags.CrackedTop10) {
            flags.CrackedTop10 = true;
            pick = {29854, 29894, 0};
        } else if (ladder >= 0 && ladder <= 3 && !flags.TopCupChallenge) {
            flags.TopCupChallenge = true;
            pick = {29858, 29898, 0};
        }
        // Set for each win, even one without a story, so the golfer is then written with unchanged
        // flags.
        saveGolfer = true;
        return pick;
    }
    if (eventInProgress)
        return pick;
    if (teamPlayers > 1 && !flags.LostFirstEvent) {
        flags.LostFirstEvent = true;
        pick = {29852, 29892, 0};
        saveGolfer = true;
    }
    // Comes after the first-loss test and replaces its pick. When a team of four loses its first
    // event and must drop a player, both flags are set but only 29857 is shown, and the first-loss
    // story does not come up again.
    if (shouldRemovePlayer && teamPlayers == 4) {
        // Kept with the golfer like the other flags.
        flags.LostAPlayer = true;
        pick = {29857, 29897, 0};
        saveGolfer = true;
    }
    return pick;
}

// A completed mode outranks all else and is the only case with a movie. A finished event saves the
// tour either way, but only a win stores the position, because the win goes to Screen_TeamFace2
// before the newspaper. An event still running saves nothing here.
TeamTourNext TeamTourNextScreen(bool modeCompleted, bool eventInProgress, int position) {
    if (modeCompleted)
        return {Screen_RoundFinished, 1290, false, false};
    if (!eventInProgress) {
        if (position == 1)
            return {Screen_TeamFace2, 0, true, true};
        return {Screen_TeamTourNewspaper, 0, false, true};
    }
    return {Screen_TeamMode1, 0, false, false};
}

CShell* CareerRankingStory(CAppShell& root) {
    PlayerCommand players;
    CareerPlayer* golfer = players.GetCareerPlayer();
    if (StoryGolfer(golfer) && static_cast<int>(golfer->GetTourStatus()) > 3) {
        std::string path;
        golfer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(TourStatus_Ranking));
        TourneyCommand tour;
        tour.RemoveAll();
        // A failed load is only logged. The command was emptied just before, and the ranking is
        // still worked out from what it holds.
        if (tour.LoadFromFile(path.c_str()) != 1)
            LogStories("ranking tour did not load:", path);
        char name[64] = {};
        // The buffer starts zeroed and one byte is held back, so the name stays terminated even
        // when it is cut at 63 characters.
        std::strncpy(name, golfer->GetName(), sizeof name - 1);
        SelectLastResult(tour, name);
        const std::string fn = FirstName(name);
        const int year = tour.EventDateYear();
        // The third argument narrows the count to one year, and 0 counts wins of all years, as for
        // wins below.
        const int winsYear = tour.GetNumTopXFinishes(name, 1, year, static_cast<EVENTTYPE>(StoryEvent_Any));
        const int wins = tour.GetNumTopXFinishes(name, 1, 0, static_cast<EVENTTYPE>(StoryEvent_Any));
        const std::string yearMoney = Money(static_cast<int>(tour.PlayerStats(static_cast<STATTYPE>(StoryStat_Money), year)));
        const std::string home = HomeCourseName(*golfer);
        const NATIONALITY nationality = golfer->GetNationality();
        const std::string nat = NationalityText(nationality);
        // The cup text names two sides: nationality 0 is set against 1, and every other
        // nationality against 0.
        const std::string otherNat =
            NationalityText(static_cast<NATIONALITY>(static_cast<int>(nationality) == 0 ? 1 : 0));
        int month = 0, day = 0, dateYear = 0;
        golfer->GetCurrentDate(month, day, dateYear);
        WGRList list;
        tour.ComputeWGRList(list, month, day, dateYear);
        // The rank is the place in the list plus one. A golfer who is not on it keeps INT_MAX,
        // which meets none of the world ranking tests in RankingStory and cannot lower the stored
        // best.
        int rank = INT_MAX;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (StoriesSameName(list[i].GetPlayerName(), name)) {
                rank = static_cast<int>(i) + 1;
                break;
            }
        }
        const int cup = tour.PlayerStatsCupRank(name, month, day, dateYear);
        int best = golfer->BestZORRank();
        int bestCup = golfer->BestCupRank();
        const StoryPick pick = RankingStory(rank, best, cup, bestCup);
        // The bests are stored and saved whether or not there is a story, because RankingStory
        // also lowers them without one. If they were kept only along with a story, the next call
        // would compare against an outdated best.
        golfer->SetBestZORRank(best);
        golfer->SetBestCupRank(bestCup);
        SaveGolfer(*golfer);
        if (pick.Story != 0) {
            const bool male = golfer->IsMale();
            std::string story, headline;
            // Each case passes the values its own text asks for, in the text's order, so a name
            // used twice is passed twice. If a text and its arguments drift apart, StoryText logs
            // the id and leaves the text plain. The default case serves 29782.
            switch (pick.Story) {
            case 29786:
                story = StoryText(pick.Story, male, name, fn, fn, winsYear, yearMoney, home);
                headline = HeadlineText(pick.Headline);
                break;
            case 29785:
                story = StoryText(pick.Story, male, name, winsYear, fn, fn, fn,
                                  list.empty() ? std::string() : std::string(list[0].GetPlayerName()));
                headline = HeadlineText(pick.Headline);
                break;
            case 29783:
                story = StoryText(pick.Story, male, name, nat, wins, fn, otherNat, fn);
                headline = HeadlineText(pick.Headline, nat);
                break;
            default:
                story = StoryText(pick.Story, male, winsYear, yearMoney, year, name, nat, fn, nat, fn, otherNat, fn);
                headline = HeadlineText(pick.Headline);
                break;
            }
            WriteStory(story, headline, Screen_CareerNewspaper);
            return OpenNewspaper(root);
        }
    }
    // Reached when there is no story or no golfer to tell one about: the menu music starts and the
    // tour screen is queued on the root instead of being returned.
    CSoundCommand sound;
    sound.StopMusic();
    sound.StartMusic(MusicState_Menu);
    root.AddState(Screen_ZORTour);
    return nullptr;
}

CShell* CareerEventResult(CAppShell& root) {
    PlayerCommand players;
    CareerPlayer* golfer = players.GetCareerPlayer();
    StoryPick pick;
    std::string story, headline;
    if (golfer) {
        const bool advanced = golfer->JustAdvancedLevel();
        const int status = static_cast<int>(golfer->GetTourStatus());
        std::string path;
        // After an advance the golfer already carries the new status, while the event was played
        // on the tour below. A golfer who has just reached status 5 therefore has the results read
        // from the file of status 4.
        golfer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(advanced ? status - 1 : status));
        TourneyCommand tour;
        tour.RemoveAll();
        if (tour.LoadFromFile(path.c_str()) != 1)
            LogStories("career tour did not load:", path);
        tour.SelectCurrentEvent();
        // An event that still has rounds to play gives no story. The pick then stays empty and
        // control ends in CareerRankingStory.
        if (StoryGolfer(golfer) && !tour.IsEventInProgress()) {
            char name[64] = {};
            std::strncpy(name, golfer->GetName(), sizeof name - 1);
            SelectLastResult(tour, name);
            const std::string fn = FirstName(name);
            const int pos = tour.PlayerResultsPosition();
            const int score = tour.PlayerResultsScore();
            const int strokes = tour.PlayerResultsTotalStrokes();
            const int margin = FinishMargin(static_cast<int>(tour.EventScoreType()), score, tour.EventPlaceScore(2));
            const std::string second = tour.EventPlacePlayerName(2);
            const int year = tour.EventDateYear();
            const int wins = tour.GetNumTopXFinishes(name, 1, 0, static_cast<EVENTTYPE>(StoryEvent_Any));
            const int winsYear = tour.GetNumTopXFinishes(name, 1, year, static_cast<EVENTTYPE>(StoryEvent_Any));
            std::string place = margin != 0 ? HeadlineText(Text_PlaceMargin, fn, margin, second)
                                            : HeadlineText(Text_PlaceTie, fn, second);
            const std::string money = Money(tour.PlayerResultsMoney());
            const std::string yearMoney =
                Money(static_cast<int>(tour.PlayerStats(static_cast<STATTYPE>(StoryStat_Money), year)));
            std::string drive;
            PrintLongDistance(drive, tour.PlayerStats(static_cast<STATTYPE>(StoryStat_Drive), year) * 36.0f, false);
            const float stat5 = tour.PlayerStats(static_cast<STATTYPE>(StoryStat_Five), year);
            const std::string home = HomeCourseName(*golfer);
            // The null check matters because building a std::string from a null pointer is
            // undefined.
            const std::string event = tour.EventName() ? tour.EventName() : "";
            const std::string course = tour.RoundCourseName() ? tour.RoundCourseName() : "";
            const std::string nat = NationalityText(golfer->GetNationality());
            // For the texts that take the score without its sign: -12 is passed as 12. Status 5
            // passes the signed score instead.
            const int absScore = score < 0 ? -score : score;
            const bool male = golfer->IsMale();
            // Reaching a level takes precedence over the win that may have brought it, so the two
            // never compete for the page.
            if (advanced) {
                pick = LevelStory(status);
                switch (status) {
                case 0: story = "Huh?"; headline = "What the?"; break;
                case 1: story = StoryText(pick.Story, male, name, place, fn, drive, fn); break;
                case 2: story = StoryText(pick.Story, male, name, place, fn, fn, fn); break;
                case 3: story = StoryText(pick.Story, male, name, home, wins, fn); break;
                case 4: story = StoryText(pick.Story, male, name, strokes, pos, fn); break;
                case 5: story = StoryText(pick.Story, male, name, fn, event, score, place, fn, fn); break;
                case 6:
                    story = StoryText(pick.Story, male, name, stat5, winsYear, yearMoney, year, drive, fn);
                    break;
                case 7:
                    story = StoryText(pick.Story, male, name, absScore, course, second, second, name, fn, money);
                    break;
                case 8: story = StoryText(pick.Story, male, course, name, absScore, year, fn); break;
                default: break;
                }
                // The level 0 row has headline 0, which keeps the literal headline set above.
                if (pick.Headline != 0)
                    headline = HeadlineText(pick.Headline);
            } else if (pos == 1) {
                // The counts come from the tour with this event already completed, and WinStory
                // looks for exact values: 1 win, 2 majors ever, 3 majors in the year.
                CareerWinFacts facts;
                facts.Status = status;
                facts.Wins = wins;
                facts.Major = tour.IsEventMajor();
                facts.MajorsEver = tour.GetNumTopXFinishes(name, 1, 0, static_cast<EVENTTYPE>(StoryEvent_Major));
                facts.MajorsThisYear =
                    tour.GetNumTopXFinishes(name, 1, year, static_cast<EVENTTYPE>(StoryEvent_Major));
                facts.Trophy = static_cast<int>(tour.EventTrophy());
                facts.MatchChampionship = tour.EventIsMatchChampFormat();
                facts.CupPlay = tour.EventIsCupPlayFormat();
                pick = WinStory(facts);
                switch (pick.Story) {
                case 29772:
                    story = StoryText(pick.Story, male, name, event, place, money, fn);
                    headline = HeadlineText(pick.Headline);
                    break;
                case 29777:
                    story = StoryText(pick.Story, male, name, place, fn);
                    headline = HeadlineText(pick.Headline);
                    break;
                case 29778:
                    story = StoryText(pick.Story, male, course, name, year, absScore, place, fn, fn);
                    headline = HeadlineText(pick.Headline);
                    break;
                // The braces give matchScore a scope of its own; without them the jump to the
                // later cases would cross its initialization, which C++ does not allow.
                case 29781: {
                    std::string matchScore;
                    PrintMatchScore(matchScore, score);
                    story = StoryText(pick.Story, male, name, course, fn, matchScore, second, money, fn, fn);
                    headline = HeadlineText(pick.Headline);
                    break;
                }
                case 29784:
                    story = StoryText(pick.Story, male, event, nat, name, nat);
                    headline = HeadlineText(pick.Headline, nat);
                    break;
                default: break;
                }
            }
        }
    }
    if (pick.Story != 0)
        WriteStory(story, headline, Screen_CareerNewspaper);
    // The record is written before this point because the movie leads on to Screen_Newspaper,
    // which shows whatever the record then holds. The level 0 story counts here too, its Story
    // being -1 and not 0.
    if (pick.Movie != 0) {
        return GetScreenFactory().MakeMovie(root, Screen_CareerEventResult, pick.Movie,
                                            pick.Story != 0 ? Screen_Newspaper : Screen_CareerNewspaper, 1);
    }
    if (pick.Story != 0)
        return OpenNewspaper(root);
    return CareerRankingStory(root);
}

CShell* TeamTourEventResult(CAppShell& root) {
    PlayerCommand players;
    CareerPlayer* golfer = players.GetCareerPlayer();
    TeamTourCommand tour(0);
    // The default stands when there is no golfer or the tour did not load: on to Screen_TeamMode1,
    // with nothing stored or saved.
    TeamTourNext next{Screen_TeamMode1, 0, false, false};
    if (golfer && LoadTeamTour(tour, *golfer)) {
        tour.SelectTeamWithCareerPlayer();
        tour.SelectCurrentEvent();
        tour.SelectPlayer(golfer->GetName());
        tour.SelectRound(tour.EventRoundReference(tour.EventNumRounds()));
        const bool completed = tour.IsModeCompleted();
        const bool inProgress = tour.IsEventInProgress();
        // The results position is asked for only once the event is over; otherwise 0 is passed,
        // which TeamTourNextScreen does not take for a win.
        next = TeamTourNextScreen(completed, inProgress, completed || inProgress ? 0 : tour.PlayerResultsPosition());
        // Storing has to come before saving: TeamTourNewspaperStory loads the file afresh and
        // looks for the stored position there.
        if (next.StorePosition)
            tour.StorePlayerResultsPosition();
        if (next.SaveTour && tour.SaveToFile() == 0)
            LogStories("team tour not saved:", golfer->GetName());
        tour.LadderFixedRandomization();
    }
    // A tour that did not load is never saved over; the player goes on.
    CSoundCommand sound;
    CShell* made = nullptr;
    if (next.Movie != 0) {
        made = GetScreenFactory().MakeMovie(root, Screen_TeamTourEventMovie, next.Movie, next.Next, 1);
    } else {
        sound.StopMusic();
        root.AddState(next.Next);
    }
    sound.StartMusic(static_cast<MusicState>(StoryMusic_TeamTour));
    return made;
}

namespace {
// Set while the event's story is on the page and the team page's story follows it.
bool TeamStoryFollows = false;

// Takes the waiting story over whole, with its own next screen and picture, then clears the record
// and the flag so that the next visit does not show it again.
CShell* OpenPendingTeamStory(CAppShell& root) {
    NewspaperStory = PendingTeamStory;
    PendingTeamStory = NewspaperStoryRecord{};
    TeamStoryFollows = false;
    return OpenNewspaper(root);
}
} // namespace

CShell* TeamTourNewspaperStory(CAppShell& root) {
    // The second visit of a pair. The first one showed the event's story and named this screen as
    // the next, so the event must not be judged again here.
    if (TeamStoryFollows && !PendingTeamStory.Story.empty())
        return OpenPendingTeamStory(root);
    TeamStoryFollows = false;
    PlayerCommand players;
    CareerPlayer* golfer = players.GetCareerPlayer();
    TeamTourCommand tour(0);
    if (!golfer || !LoadTeamTour(tour, *golfer)) {
        // A waiting story is dropped on the early ways out, or it would turn up after some later
        // event.
        PendingTeamStory = NewspaperStoryRecord{};
        root.AddState(Screen_TeamMode1);
        return nullptr;
    }
    tour.SelectTeamWithCareerPlayer();
    tour.SelectCurrentEvent();
    if (tour.IsEventInProgress() || tour.IsModeCompleted()) {
        PendingTeamStory = NewspaperStoryRecord{};
        root.AddState(Screen_TeamMode1);
        return nullptr;
    }
    const std::string name = golfer->GetName();
    // The current event served only for the check above; the result belongs to the last completed
    // one. Team, player and round are selected again after the change of event.
    tour.SelectLastCompletedEvent();
    tour.SelectTeamWithPlayer(name.c_str());
    tour.SelectPlayer(name.c_str());
    tour.SelectRound(tour.EventRoundReference(tour.EventNumRounds()));
    int pos = tour.PlayerResultsPosition();
    const int stored = tour.RetrieveStoredPlayerResultsPosition();
    // A stored position, put there by TeamTourEventResult on a win, takes precedence over the one
    // just read; -1 means none was stored.
    if (stored != -1)
        pos = stored;
    tour.ClearStoredPlayerResultsPosition();
    TeamTourFlags flags;
    flags.WonFirstEvent = golfer->TTWonFirstEvent();
    flags.LostFirstEvent = golfer->TTLostFirstEvent();
    flags.CrackedTop20 = golfer->TTCrackedTop20();
    flags.CrackedTop10 = golfer->TTCrackedTop10();
    flags.LostAPlayer = golfer->TTLostAPlayer();
    flags.TopCupChallenge = golfer->TTTopCupChallenge();
    bool save = false;
    const StoryPick pick = TeamTourStory(pos, tour.IsEventInProgress(), tour.TeamGetLadderPos(),
                                         tour.TeamGetNumPlayers(), pos != 1 && tour.ShouldRemovePlayer(), flags, save);
    // Written back in every case, yet saved only on request. Nothing is lost by that, since
    // TeamTourStory asks for a save on each path that sets a flag.
    golfer->TTWonFirstEvent(flags.WonFirstEvent);
    golfer->TTLostFirstEvent(flags.LostFirstEvent);
    golfer->TTCrackedTop20(flags.CrackedTop20);
    golfer->TTCrackedTop10(flags.CrackedTop10);
    golfer->TTLostAPlayer(flags.LostAPlayer);
    golfer->TTTopCupChallenge(flags.TopCupChallenge);
    if (save)
        SaveGolfer(*golfer);
    // Without a story of its own, the event gives the page straight to the waiting one; with
    // neither, the team tour goes on.
    if (pick.Story == 0) {
        if (!PendingTeamStory.Story.empty())
            return OpenPendingTeamStory(root);
        root.AddState(Screen_TeamMode0);
        return nullptr;
    }
    const bool male = golfer->IsMale();
    std::string story, headline;
    if (pick.Story == 29851) {
        story = StoryText(pick.Story, male, name, name, name);
        headline = HeadlineText(pick.Headline);
    } else if (pick.Story == 29852) {
        story = StoryText(pick.Story, male, name);
        headline = HeadlineText(pick.Headline);
    } else {
        story = StoryText(pick.Story, male, name);
        headline = HeadlineText(pick.Headline, name);
    }
    // The team page's story (a trade) comes back here once this one is read.
    TeamStoryFollows = !PendingTeamStory.Story.empty();
    WriteStory(story, headline, TeamStoryFollows ? Screen_TeamTourNewspaper : Screen_TeamMode1);
    return OpenNewspaper(root);
}
