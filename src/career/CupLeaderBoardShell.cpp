/*
 * Draws the match standings of a cup or team tour event: one side's golfers on the left, the
 * other's on the right, each match's state between them with a flag for the leader, and the points
 * at the foot. Enter builds the drawables and then FillStandings picks the source: the selected
 * field in the front end, the running games on the course. FillMatches adds to the shared point
 * totals, so its callers zero them first, and SetScoreText shows them. The button, the timer and
 * the messages all close the board through Process and OnCancel.
 */
#include "career/CupLeaderBoardShell.h"

#include <algorithm>
#include <string>

#include "app/AppShell.h"
#include "platform/Strings.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/GameCommand.h"
#include "interfaces/Image.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "results/ResultsDrawables.h"
#include "results/ResultsLevel.h"
#include "shell/GameScreen.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"

namespace cupboard {

// Shared sort depth of the pictures, the texts and the close button.
constexpr int Depth = 36;
constexpr int RowHeight = 35;
// The state that asks for closing: the button carries it, GM_CLOSESCOREBOARD queues it, and
// Process acts on it.
constexpr int Cmd_Close = 24057;
constexpr DWORD WhiteCup = RGB(255, 255, 255);
constexpr DWORD Green = RGB(100, 185, 100);

CGameSettings* BoardSettings() {
    return CSystemCommand().GetGameSettings();
}

// Halved matches give half a point to each side, so a total can be 3.5 as well as 3.
std::string Points(float value) {
    std::string out;
    PrintIntOrFloat(out, "%.1f", value);
    return out;
}

// A match's colour in either state of its text: the rows are never turned on, so a colour set
// for the on state alone would never show.
void SetMatchColour(AnimatedText* text, DWORD colour) {
    text->GetTextInfo()->SetTextColorOn(colour, 0xFFFFFFFF);
    text->GetTextInfo()->SetTextColorOff(colour, 0xFFFFFFFF);
}

} // namespace cupboard

using namespace cupboard;

// On the course the event comes from the game settings. When the root is not a CAppShell,
// m_FrontEnd keeps its initial value.
CCupLeaderBoardShell::CCupLeaderBoardShell() : CPopUpScreen(GetRootShell(), FullScreenRect()) {
    if (auto* root = dynamic_cast<CAppShell*>(GetRootShell()))
        m_FrontEnd = root->IsInFrontEnd();
    m_Event.Select(0);
    if (!m_FrontEnd)
        if (CGameSettings* settings = BoardSettings())
            m_Event.SelectEvent(settings->TournamentEvent());
}

// The board owns its pictures and texts. Enter can give up before making them, so the deletes rely
// on the pointers still being null in that case.
CCupLeaderBoardShell::~CCupLeaderBoardShell() {
    // The close button is a child: the shell tree removes and deletes it (on Exit, or in the
    // base destructor), so it is not touched here.
    for (ShowAnimate* picture : {m_Background, m_Bar, m_Corner, m_Feet[0], m_Feet[1]})
        delete picture;
    for (int row = 0; row < Rows; ++row) {
        delete m_Left[row];
        delete m_Middle[row];
        delete m_Right[row];
        delete m_LeftFlags[row];
        delete m_RightFlags[row];
    }
    for (AnimatedText* text : {m_Score, m_EventName, m_GameType, m_LeftTeam, m_RightTeam})
        delete text;
}

// Scales a design coordinate to the screen, rounding to the nearest pixel for values from 0 up:
// 127 at a scale of 1.28 is 162.56, plus 0.5 and cut gives 163.
int CCupLeaderBoardShell::SX(int x) const {
    return static_cast<int>(static_cast<float>(x) * GetScaleX() + 0.5f);
}

int CCupLeaderBoardShell::SY(int y) const {
    return static_cast<int>(static_cast<float>(y) * GetScaleY() + 0.5f);
}

// Makes a text from a design rectangle. The offset is added before scaling, so it is in design
// units too; the event's name is the one text here that goes without it. The font size follows the
// vertical scale and is cut, not rounded: 14 at 1.28 gives 17.
AnimatedText* CCupLeaderBoardShell::CreateRowText(const CRect& design, int size, unsigned format, DWORD color,
                                                  bool offset) {
    const int ox = offset ? m_OffsetX : 0;
    const int oy = offset ? m_OffsetY : 0;
    auto* info = new TextInfo("", CRect(SX(design.left + ox), SY(design.top + oy), SX(design.right + ox),
                                        SY(design.bottom + oy)),
                              static_cast<int>(static_cast<float>(size) * GetScaleY()), format, color, 0xFFFFFFFF,
                              false, 0.0f);
    // Both states get the same colour, so the text looks alike whether on or off.
    info->SetTextColorOn(color, 0xFFFFFFFF);
    info->SetTextColorOff(color, 0xFFFFFFFF);
    return results::ShowText(this, info, Depth);
}

// A match decided early is stated by its lead and the holes not needed: score 3 with 2 holes left
// passes 3 and 2. The sign is dropped there because the flags show who won. Only a match that went
// to the last hole can reach the level text or the plain score.
std::string CCupLeaderBoardShell::FinishedMatchText(int score, int holesLeft) {
    std::string printed, text;
    PrintMatchScore(printed, score);
    if (holesLeft > 0)
        FormatTextId(text, 24519, std::abs(score), holesLeft);
    else if (score == 0)
        text = TextOfId(24532);
    else
        text = printed;
    return text;
}

// The hole is the last one counted as played; 0 or less means the match has not begun and gets its
// own text.
std::string CCupLeaderBoardShell::RunningMatchText(int score, int hole) {
    if (hole <= 0)
        return TextOfId(24520);
    std::string printed, text;
    PrintMatchScore(printed, score);
    FormatTextId(text, 24518, printed, hole);
    return text;
}

// Builds the board in a fixed order: mode flags, drawables, standings, clock, then slide or modal
// run. The fills write straight into the row texts and flags, so each of those must exist first.
void CCupLeaderBoardShell::Enter() {
    CGameSettings* settings = BoardSettings();
    // On the course the board needs settings and a watched group. Leaving here keeps m_Built
    // false, so OnCancel closes at once instead of sliding drawables that were never made.
    if (!m_FrontEnd && (!settings || settings->WatchGroup() == -1)) {
        OnCancel();
        return;
    }
    InitDialog(0, m_AutoCloseMs < 0);
    // Set before anything is drawn: it chooses the background and bar, the height of the middle
    // column, and whether a match takes one row or two.
    m_Singles = settings && settings->TypeOfPlay() == TypeOfPlay_2;
    if (!m_FrontEnd) {
        MessageInput fade;
        fade.Code = GM_FADEOUT;
        fade.Param = 600;
        if (CShell* root = GetRootShell())
            root->OnMessage(&fade);
    }
    const bool team = settings && settings->UserMode() == UserMode_TeamTour;
    const auto picture = [this](unsigned id, int x, int y) { return results::ShowPicture(this, id, x, y, Depth); };
    m_Background = picture(m_Singles ? 12111 : 12110, 128, 107);
    m_Corner = picture(12134, 74, 63);
    m_Bar = picture(m_Singles ? 12116 : 12117, 127, 152);
    m_EventName = CreateRowText(CRect(600, 90, 1024, 106), 14, 34, 0, false);
    m_EventName->SetText(m_Event.EventName() ? m_Event.EventName() : "");
    m_GameType = CreateRowText(CRect(193, 30, 593, 50), 14, 37, WhiteCup);
    if (settings)
        m_GameType->SetText(static_cast<DWORD>(GameTypeTextId(settings->TypeOfPlay())));
    // Outside singles a match spans two rows, so its score and flags drop by 17, about half of the
    // 35 row height, to stand between the partners.
    const int lower = m_Singles ? 0 : 17;
    for (int row = 0; row < Rows; ++row) {
        // Row 2, for example, is 70 lower than row 0, which puts its names at 139.
        const int dy = RowHeight * row;
        m_Left[row] = CreateRowText(CRect(20, 69 + dy, 140, 89 + dy), 12, 36, WhiteCup);
        m_Middle[row] = CreateRowText(CRect(293, 69 + dy + lower, 493, 89 + dy + lower), 12, 37, WhiteCup);
        m_Right[row] = CreateRowText(CRect(592, 69 + dy, 780, 89 + dy), 12, 36, WhiteCup);
        m_LeftFlags[row] = picture(team ? 12118 : 12114, 257 + m_OffsetX, 64 + dy + lower + m_OffsetY);
        m_RightFlags[row] = picture(team ? 12119 : 12115, 485 + m_OffsetX, 64 + dy + lower + m_OffsetY);
    }
    m_Feet[0] = picture(12112, 220 + m_OffsetX, 490 + m_OffsetY);
    m_Feet[1] = picture(12113, 482 + m_OffsetX, 490 + m_OffsetY);
    m_Score = CreateRowText(CRect(313, 495, 473, 525), 18, 37, 0);
    m_LeftTeam = CreateRowText(CRect(113, 495, 304, 525), 14, 38, 0);
    m_RightTeam = CreateRowText(CRect(482, 495, 673, 525), 14, 36, 0);
    // These stay hidden unless the team tour's fill finds a name for them.
    m_LeftTeam->Hide();
    m_RightTeam->Hide();
    // Escape works as the button's key on the course only; in the front end no key is given and
    // the caption differs.
    m_Close = CreateTextButton(this, 0, GetBmpInstance(), m_FrontEnd ? 24521u : 24057u, Cmd_Close,
                               625 + m_OffsetX, 570 + m_OffsetY, GetScaleX(), GetScaleY(), m_FrontEnd ? 0 : VK_ESCAPE);
    m_Close->SetSortOrder(static_cast<SortOrder>(Depth));
    AddControl(m_Close);
    // A board that closes on a timer offers no button. A negative m_AutoCloseMs means no timer.
    if (m_AutoCloseMs >= 0)
        HideControl(m_Close);
    m_Built = true;
    FillStandings();
    PlayAnimations();
    // Stamped after the board is filled, so the time spent building does not count against the
    // auto-close time.
    m_Clock.Stamp(0);
    if (!m_FrontEnd && !m_NoSlide) {
        // The slide moves the pictures and texts as one group; the close button is not part of it.
        // OnCancel runs the same move with its two points exchanged.
        m_Slide.SetPoint(CPoint(100, 100));
        for (Animate* drawable : {static_cast<Animate*>(m_Background), static_cast<Animate*>(m_Corner),
                                  static_cast<Animate*>(m_Bar), static_cast<Animate*>(m_Score),
                                  static_cast<Animate*>(m_EventName), static_cast<Animate*>(m_GameType),
                                  static_cast<Animate*>(m_Feet[0]), static_cast<Animate*>(m_Feet[1]),
                                  static_cast<Animate*>(m_LeftTeam), static_cast<Animate*>(m_RightTeam)})
            m_Slide.AddAnimation(drawable);
        for (int row = 0; row < Rows; ++row)
            for (Animate* drawable : {static_cast<Animate*>(m_Left[row]), static_cast<Animate*>(m_Middle[row]),
                                      static_cast<Animate*>(m_Right[row]), static_cast<Animate*>(m_LeftFlags[row]),
                                      static_cast<Animate*>(m_RightFlags[row])})
                m_Slide.AddAnimation(drawable);
        m_Slide.MoveAnim(100, 100, 0, 500, CPoint(1024, 768), {}, false);
    }
    if (m_FrontEnd)
        RunModal();
}

// Stores the totals as well as printing them, so the members match what is shown. A negative total
// counts as 0.
void CCupLeaderBoardShell::SetScoreText(float left, float right) {
    m_LeftPoints = std::max(0.0f, left);
    m_RightPoints = std::max(0.0f, right);
    std::string text;
    FormatTextId(text, 24531, Points(m_LeftPoints), Points(m_RightPoints));
    m_Score->SetText(text.c_str());
}

// The on-course branches use the settings unchecked, which holds because Enter has already left
// when there are none. The player's row is not marked for separate singles, where
// FillTeamTourSingles hides the bar and marking could bring it back.
void CCupLeaderBoardShell::FillStandings() {
    if (m_FrontEnd)
        FillFromSelection();
    else if (BoardSettings()->UserMode() == UserMode_TeamTour)
        FillTeamTourMatches();
    else
        FillCupMatches();
    if (!m_SeparateSingles)
        MarkPlayerRow();
}

// Lists the chosen field before play: names on both sides, a fixed text for each match, no flags,
// and the event's points so far. It needs settings and a selection to be present.
void CCupLeaderBoardShell::FillFromSelection() {
    CGameSettings* settings = BoardSettings();
    PlayerReferenceArray* selection = settings->GetSelectedPlayers();
    // A team tour field is split by team (the player's on the left), a cup's by nationality.
    const bool teamTour = settings->UserMode() == UserMode_TeamTour;
    // Stays -1 when no team holds the current profile; homeSide is then false for each golfer and
    // the whole field lands on the right.
    int own = -1;
    if (teamTour) {
        TeamTourCommand tour(0);
        char profile[33] = {};
        GetCurrentProfile(profile, sizeof(profile));
        if (tour.SelectTeamWithPlayer(profile))
            own = tour.GetTeamId();
    }
    const auto homeSide = [&](CPlayer* player) {
        if (!teamTour)
            return static_cast<int>(player->GetNationality()) == 0;
        TeamTourCommand lookup(0);
        return own >= 0 && lookup.SelectTeamWithPlayer(player->GetName()) && lookup.GetTeamId() == own;
    };
    int left = 0, right = 0;
    for (PlayerReference* ref : *selection) {
        CPlayer* player = ref ? ref->GetPlayer() : nullptr;
        if (!player)
            continue;
        const bool home = homeSide(player);
        // The chosen side's counter goes on past the last row, so surplus golfers are counted but
        // not drawn.
        int& row = home ? left : right;
        if (row < Rows)
            (home ? m_Left : m_Right)[row]->SetText(player->GetName());
        ++row;
    }
    // At least 1, as it divides below. Eight golfers in teams of two make 8 / (2 * 2) = 2 matches.
    const int team = std::max(1, settings->TypeOfPlayTeamSize());
    const int matches = static_cast<int>(selection->size()) / (2 * team);
    for (int row = 0; row < Rows; ++row) {
        // Singles put a match on each row. Otherwise it starts on each even row, so two matches
        // get their text on rows 0 and 2.
        const bool match = m_Singles ? row < matches : (row % 2 == 0 && row < 2 * matches);
        m_Middle[row]->SetText(match ? TextOfId(24530).c_str() : "");
        m_LeftFlags[row]->Hide();
        m_RightFlags[row]->Hide();
    }
    float a = 0.0f, b = 0.0f;
    m_Event.ComputeCupTeamScores(a, b, 0);
    SetScoreText(a, b);
}

// Walks the running games, listing names by side and stating each match once. sideOf gives 0 for
// left, 1 for right, or a negative number to stop the whole fill with false, leaving what was
// already written and added. rows and middle are advanced in place, so a caller can go on listing
// below the matches.
template <typename SideOf>
bool CCupLeaderBoardShell::FillMatches(SideOf sideOf, int (&rows)[2], int& middle) {
    CGameCommand first;
    const int games = first.GetNumTotalGames();
    CGameSettings* settings = BoardSettings();
    for (int g = 0; g < games; ++g) {
        CGameCommand game(g);
        const int players = game.GetNumPlayers();
        const int team = std::max(1, game.GetTeamSize());
        // One golfer speaks for the match: the first of a team whose total is not negative. With
        // totals -2 and 2 the first is passed over and the second states 2; in a level match the
        // first golfer does it.
        bool stated = false;
        for (int i = 0; i < players; ++i) {
            CPlayer* player = game.GetPlayer(i);
            if (!player)
                continue;
            const int side = sideOf(player);
            if (side < 0)
                return false;
            if (rows[side] < Rows)
                (side == 0 ? m_Left : m_Right)[rows[side]]->SetText(player->GetName());
            ++rows[side];
            if (stated || i % team != 0 || player->TotalScore() < 0 || middle >= Rows)
                continue;
            stated = true;
            // The match score as the leading side's golfer has it; the other side leads when negative.
            const int score = player->TotalScore();
            // Turned to the left side's view: positive means left leads, negative means right
            // leads, 0 is level. Points and flags both go by this value.
            const int signedScore = side == 0 ? score : -score;
            AnimatedText* text = m_Middle[middle];
            if (game.IsEndOfRound()) {
                // Holes that were not needed: a match over on hole 16 of a round ending at 18
                // leaves 2.
                const int left = settings->LastHoleNumber() - game.GetHoleNumber();
                SetMatchColour(text, WhiteCup);
                text->SetText(FinishedMatchText(score, left).c_str());
                // Only finished matches earn points: a half each when level, otherwise one for the
                // winner.
                if (signedScore == 0) {
                    m_LeftPoints += 0.5f;
                    m_RightPoints += 0.5f;
                } else {
                    (signedScore > 0 ? m_LeftPoints : m_RightPoints) += 1.0f;
                }
            } else {
                SetMatchColour(text, Green);
                int hole = game.GetHoleNumber();
                // A hole without strokes by this golfer is not counted yet: standing on 7 before
                // the first stroke reads as 6, and on 1 as 0, which gives the not-started text.
                if (player->GetStrokesEntry(hole) == 0)
                    --hole;
                text->SetText(RunningMatchText(score, hole).c_str());
            }
            if (signedScore == 0) {
                m_LeftFlags[middle]->Hide();
                m_RightFlags[middle]->Hide();
            } else {
                (signedScore > 0 ? m_LeftFlags : m_RightFlags)[middle]->Show();
                (signedScore > 0 ? m_RightFlags : m_LeftFlags)[middle]->Hide();
            }
        }
        // Advances even when no golfer stated the match, so later scores stay level with their
        // names. The step matches the rows a match takes.
        middle += m_Singles ? 1 : 2;
    }
    return true;
}

void CCupLeaderBoardShell::FillCupMatches() {
    // There may be fewer matches than rows, and FillMatches sets flags only on the rows it states.
    for (int row = 0; row < Rows; ++row) {
        m_LeftFlags[row]->Hide();
        m_RightFlags[row]->Hide();
    }
    m_LeftPoints = m_RightPoints = 0.0f;
    // This split gives 0 or 1 and never a negative side, so the fill cannot stop early and its
    // result needs no check.
    FillMatches([](CPlayer* player) { return static_cast<int>(player->GetNationality()) == 0 ? 0 : 1; });
    // Set aside as the points from the games on the course, to be joined below with the event's
    // own score.
    const float thisRound[2] = {m_LeftPoints, m_RightPoints};
    CGameSettings* settings = BoardSettings();
    m_Event.SelectRound(m_Event.EventRoundReference(settings->TournamentRound()));
    float a = 0.0f, b = 0.0f;
    m_Event.ComputeCupTeamScores(a, b, 0);
    a = std::max(0.0f, a);
    b = std::max(0.0f, b);
    // The live points are added only while the round is not completed; a completed one must not
    // count twice. With 4.5 from the event and 2 live, the board shows 6.5 during the round and
    // 4.5 once it is completed.
    if (!m_Event.IsRoundCompleted()) {
        a += thisRound[0];
        b += thisRound[1];
    }
    SetScoreText(a, b);
}

// Fills the board for a team tour round, with the player's team on the left. The total comes from
// the matches listed here, without the event's cup score that FillCupMatches adds.
void CCupLeaderBoardShell::FillTeamTourMatches() {
    for (int row = 0; row < Rows; ++row) {
        m_LeftFlags[row]->Hide();
        m_RightFlags[row]->Hide();
    }
    TeamTourCommand tour(0);
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof(profile));
    tour.SelectTeamWithPlayer(profile);
    const int own = tour.GetTeamId();
    m_LeftPoints = m_RightPoints = 0.0f;
    CGameSettings* settings = BoardSettings();
    tour.SelectEvent(settings->TournamentEvent());
    tour.SelectRound(tour.EventRoundReference(settings->TournamentRound()));
    // Separate singles need match play with more than one opponent and at least two golfers of
    // control type 10 among the team's first golfers, as many as there are opponents. A second
    // command does the counting, so tour keeps its event and round for the steps below.
    const int opponents = tour.EventNumOpponents();
    int personPlayed = 0;
    if (opponents > 1 && tour.RoundRulesTypeOfPlay() == CarTypeOfPlay_MatchPlay) {
        TeamTourCommand team(0);
        team.SelectTeam(own);
        for (int i = 0; i < opponents; ++i)
            if (team.SelectPlayer(team.TeamGetPlayerId(i)) && team.PlayerGetControlType() == 10)
                ++personPlayed;
    }
    m_SeparateSingles = personPlayed >= 2;
    if (m_SeparateSingles) {
        FillTeamTourSingles(tour, own);
    } else {
        // A golfer in no team yields -1, which ends the fill at that point.
        FillMatches([&](CPlayer* player) {
            TeamTourCommand lookup(0);
            if (!lookup.SelectTeamWithPlayer(player->GetName()) || lookup.GetTeamId() < 0)
                return -1;
            return lookup.GetTeamId() == own ? 0 : 1;
        });
    }
    SetScoreText(m_LeftPoints, m_RightPoints);
    m_EventName->SetText(static_cast<DWORD>(24533));
    m_Feet[0]->Hide();
    m_Feet[1]->Hide();
    // Names a team after its first golfer, in capitals. An unknown team returns early and its text
    // stays hidden. The unsigned char matters: toupper is undefined for negative character values,
    // which accented letters can have.
    const auto teamName = [&](int team, AnimatedText* text) {
        TeamTourCommand names(0);
        if (team < 0 || !names.SelectTeam(team))
            return;
        names.SelectPlayer(names.TeamGetPlayerId(0));
        std::string name;
        FormatTextId(name, 31629, names.PlayerName() ? names.PlayerName() : "", "");
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        text->SetText(name.c_str());
        text->Show();
    };
    teamName(tour.SelectTeamWithCareerPlayer(), m_LeftTeam);
    TeamTourCommand event(0);
    event.SelectEvent(BoardSettings()->TournamentEvent());
    teamName(event.EventGetTeamOpponent(), m_RightTeam);
}

// Looks only at names already drawn, and the case must match. The singles fill uses it to avoid
// listing a golfer twice; a null name is never listed.
bool CCupLeaderBoardShell::IsNameListed(const char* name) const {
    std::string listed;
    for (int row = 0; name && row < Rows; ++row)
        for (AnimatedText* column : {m_Left[row], m_Right[row]}) {
            column->GetText(listed);
            if (listed == name)
                return true;
        }
    return false;
}

// Lists the running matches first, then the remaining active golfers of both teams beneath them.
// The two counters in rows and middle carry on from FillMatches, so the added lines start right
// after the last match.
void CCupLeaderBoardShell::FillTeamTourSingles(TeamTourCommand& tour, int own) {
    int rows[2] = {0, 0};
    int middle = 0;
    if (!FillMatches(
            [&](CPlayer* player) {
                TeamTourCommand lookup(0);
                if (!lookup.SelectTeamWithPlayer(player->GetName()) || lookup.GetTeamId() < 0)
                    return -1;
                return lookup.GetTeamId() == own ? 0 : 1;
            },
            rows, middle))
        return;
    // Picks which round's booked result is looked up for golfers who are not on the course.
    const int round = BoardSettings()->TournamentRound();
    // The team's active golfers whose matches are not under way: their booked results.
    TeamTourCommand team(0);
    team.SelectEvent(tour.GetEventId());
    if (team.SelectTeam(own))
        for (int i = 0; i < team.TeamGetNumPlayers(); ++i) {
            if (!team.SelectPlayer(team.TeamGetPlayerId(i)) || team.PlayerGetActiveStatus() == 0)
                continue;
            const char* name = team.PlayerName();
            // Golfers already shown by a running match are passed over, as are those who no longer
            // fit.
            if (!name || IsNameListed(name) || rows[0] >= Rows)
                continue;
            m_Left[rows[0]++]->SetText(name);
            if (middle >= Rows)
                continue;
            AnimatedText* text = m_Middle[middle++];
            SetMatchColour(text, WhiteCup);
            if (team.PlayerResultsFinishedRound(round)) {
                const int score = team.PlayerResultsScore();
                std::string printed;
                PrintMatchScore(printed, score);
                text->SetText(printed.c_str());
                (score > 0 ? m_LeftPoints : m_RightPoints) += 1.0f;
            } else {
                // No finished result for this round, so a fixed text stands in place of the score
                // and no point is given.
                text->SetText(static_cast<DWORD>(24534));
            }
        }
    // The opponents' other active golfers.
    if (team.SelectTeam(tour.EventGetTeamOpponent()))
        for (int i = 0; i < team.TeamGetNumPlayers(); ++i) {
            // Opponents get names only: the middle column was already filled from the team's own
            // golfers.
            if (!team.SelectPlayer(team.TeamGetPlayerId(i)) || team.PlayerGetActiveStatus() == 0)
                continue;
            const char* name = team.PlayerName();
            if (name && !IsNameListed(name) && rows[1] < Rows)
                m_Right[rows[1]++]->SetText(name);
        }
    m_Bar->Hide();
}

// Puts the bar behind the first row that names the current profile on either side, ignoring case.
// Blank texts are ruled out first, so an empty profile cannot match an unused row. Row 3 puts the
// bar at 152 + 35 * 3 = 257 before scaling, from the same origin Enter gave it. Without a match
// the bar is hidden.
void CCupLeaderBoardShell::MarkPlayerRow() {
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof(profile));
    std::string left, right;
    for (int row = 0; row < Rows; ++row) {
        m_Left[row]->GetText(left);
        m_Right[row]->GetText(right);
        if ((!left.empty() && CompareNoCase(left, profile) == 0) ||
            (!right.empty() && CompareNoCase(right, profile) == 0)) {
            m_Bar->MoveAnim(APosition(SX(127), SY(152 + RowHeight * row)));
            m_Bar->Show();
            return;
        }
    }
    m_Bar->Hide();
}

// Both ways of closing may hold true again on later calls while the board slides out; OnCancel
// ignores the repeats.
unsigned CCupLeaderBoardShell::Process() {
    if (GetState() == Cmd_Close)
        OnCancel();
    else if (m_AutoCloseMs >= 0 && m_Clock.LastStamp(0) > static_cast<DWORD>(m_AutoCloseMs))
        OnCancel();
    return CDialogScreen::Process();
}

// Neither message closes the board here: one queues the close state, the other sets the time limit
// to 0 so that the timer check in Process has run out as soon as any time has passed since the
// stamp.
bool CCupLeaderBoardShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_CLOSESCOREBOARD)
        AddStateFront(Cmd_Close);
    else if (input && input->Code == GM_HOLESTARTED)
        m_AutoCloseMs = 0;
    return false;
}

// Runs once, guarded by m_Closing, so the HUD is restored and the slide started a single time. The
// front end closes directly. On the course the HUD comes back before the slide, unless that was
// turned off.
bool CCupLeaderBoardShell::OnCancel() {
    if (m_Closing)
        return false;
    m_Closing = true;
    ++m_CloseCount;
    if (m_FrontEnd)
        return CDialogScreen::OnCancel();
    if (!m_NoHudRestore)
        results::ShowHud();
    // Without a slide or without built drawables there is no animation to wait for.
    if (m_NoSlide || !m_Built) {
        CloseNow();
        return true;
    }
    // The dialog must outlive the slide that moves its drawables, so it closes from the callback
    // at the end.
    m_Slide.MoveAnim(1024, 768, 0, 500, CPoint(100, 100), [this] { CloseNow(); }, false);
    return true;
}

// Calls the base class directly: this class's own OnCancel would return at its m_Closing guard and
// the dialog would stay open.
void CCupLeaderBoardShell::CloseNow() {
    CDialogScreen::OnCancel();
}
