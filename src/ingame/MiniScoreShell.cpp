/*
 * Lists the golfers of the selected game with one kind of figure at a time, beside a picture, hole
 * and par of the current golfer and a strip with a shot's length. FillList asks the engine for the
 * figures of m_Mode, which the two arrows step, and UpdateForGolfer refreshes the golfer's own
 * parts. SlideIn and SlideOut move everything by the panel's height and keep m_Open.
 * ShowShotDistance only prepares the strip's text and sets m_DistancePending; SlideIn or Process
 * then shows it, and Process times it out with the stamps of m_Clock.
 */
#include "ingame/MiniScoreShell.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animation.h"
#include "interfaces/Course.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Hole.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "interfaces/TextInfo.h"
#include "interfaces/MugShots.h"
#include "platform/Files.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/controls/ListBoxShell.h"

namespace {
constexpr DWORD MiniBmp_PreviousLit = 1790;
constexpr DWORD MiniBmp_Previous = 1791;
constexpr DWORD MiniBmp_NextLit = 1792;
constexpr DWORD MiniBmp_Next = 1793;
constexpr DWORD MiniBmp_Background = 12002;
constexpr DWORD MiniBmp_Strip = 12036;
constexpr DWORD MiniText_Par = 24047;
constexpr DWORD MiniText_Hole = 24048;
constexpr DWORD MiniText_NoShot = 24037;
constexpr DWORD MiniText_ZeroDistance = 24049;
constexpr DWORD MiniText_DistanceToPin = 24107;
constexpr DWORD MiniText_ShotLength = 24108;
constexpr DWORD MiniText_Quit = 25312;
constexpr DWORD MiniText_SkillsScores = 25313;
// Indexed by m_Mode, so the order must follow the mode values and each mode needs an entry.
// FillList replaces the first title in a skills competition.
constexpr DWORD MiniTitles[] = {25302, 25303, 25304, 25305, 25306, 25307, 25308, 25309, 25311};
constexpr char MiniGenericPicture[] = "data\\players\\generic_qv_pic.dds";

// Element e has its x at entry 2e and its y at entry 2e + 1 of the offsets below. MiniPicture is
// 6, so it uses entries 12 and 13, which are 16 and 17. A new element needs its pair in the same
// place.
enum MiniElement { MiniList, MiniTitle, MiniPrevious, MiniNext, MiniPar, MiniHole, MiniPicture, MiniStrip, MiniDistance };
// Design offsets from the panel's top-left, in the order of MiniElement.
constexpr int MiniDesignOffsets[18] = {171, 25, 208, 97, 162, 99, 184, 99, 210, 121, 158, 121, 16, 17, 90, 171, 140, 193};

// Null while there is no kernel, so each caller tests the result before using it.
CGameSettings* MiniGameSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

bool MiniSkills(CGameSettings* settings) {
    return settings && settings->TypeOfPlay() == TypeOfPlay_SkillsCompetition;
}

AnimatedText* MiniMakeText(const char* placeholder, int width, int height, int size, float sx, float sy,
                           unsigned format, DWORD color) {
    const CRect box(0, 0, static_cast<int>(width * sx), static_cast<int>(height * sy));
    auto* info = new TextInfo(placeholder, box, static_cast<int>(size * sy), format, color, 0xFFFFFFFF, false, 0.0f);
    info->SetFormat(format);
    // The font follows the vertical scale but never drops under 8: a size of 9 at a scale of 0.8
    // gives 7 and is raised to 8.
    info->SetFont(std::max(8, static_cast<int>(size * sy)), "QVX Sans", false, true, -1);
    auto* text = new AnimatedText(info);
    // Without automatic deletion the drawable stays the panel's own; the destructor deletes it.
    text->AutoDelete(false);
    text->SetSortOrder(static_cast<SortOrder>(35));
    return text;
}

ShowAnimate* MiniMakePicture(DWORD id, float sx, float sy, int sortOrder) {
    auto* picture = new ShowAnimate(new SurfaceFrame(id, CPoint(0, 0), sx, sy, GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(sortOrder), 1, 0);
    picture->AutoDelete(false);
    return picture;
}

// A putt's length in feet and inches, any other shot's in yards.
std::string MiniLengthText(float inches, bool putt = false) {
    std::string out;
    if (putt)
        PrintDistance(out, inches, false);
    else
        PrintLongDistance(out, inches, false);
    return out;
}
} // namespace

// Steps round the ring of modes: next from side bets wraps to the scores, and previous from the
// scores wraps to side bets. A mode outside the range restarts at the scores.
int MiniScoreShell::StepMode(int mode, bool next, bool skills) {
    if (mode < Mode_Scores || mode > Mode_SideBets)
        return Mode_Scores;
    // A skills competition has just two views, scores and money, so either arrow swaps them. Any
    // other mode met here takes the ordinary step below.
    if (skills) {
        if (mode == Mode_Scores)
            return Mode_Money;
        if (mode == Mode_Money)
            return Mode_Scores;
    }
    if (next)
        return mode == Mode_SideBets ? Mode_Scores : mode + 1;
    return mode == Mode_Scores ? Mode_SideBets : mode - 1;
}

// Holes above 18 get dashes in place of a number; ParText names holes 19 to 21 in the par field.
std::string MiniScoreShell::HoleText(int hole) {
    const std::string label = TextOfId(MiniText_Hole);
    return hole <= 18 ? label + " " + std::to_string(hole) : label + " --";
}

std::string MiniScoreShell::ParText(int par, int hole, bool skills) {
    // Tested first, so these holes keep their own text whatever the par and even in skills play.
    // Hole 20, for example, takes text 29631.
    if (hole >= 19 && hole <= 21)
        return TextOfId(static_cast<DWORD>(29630 + hole - 19));
    // Also covers the par of 0 that UpdateForGolfer passes when the golfer has no current hole.
    if (par < 3 || skills)
        return "-";
    return TextOfId(MiniText_Par) + " " + std::to_string(par);
}

std::string MiniScoreShell::MugShotPath(const char* mugShot) {
    // A remote golfer's traits come from another machine: only a plain file name is looked up.
    if (!mugShot || !*mugShot)
        return {};
    const std::string name(mugShot);
    if (name == "." || name == ".." || name.size() > 64)
        return {};
    // Slashes and the colon are refused so that the result stays directly inside the players
    // folder. The unsigned type matters: as signed chars, bytes from 0x80 up would be negative and
    // fail the first test, which would reject accented names.
    for (unsigned char c : name)
        if (c < 0x20 || c == '\\' || c == '/' || c == ':' || c == 0x7F)
            return {};
    return "data\\players\\" + name;
}

// A skills competition shows the panel whatever the machine setting says; in other play the
// setting decides. Without a kernel or machine settings the answer is off.
bool MiniScoreShell::IsSwitchedOn() {
    CSystemCommand system;
    if (!system.Kernel())
        return false;
    if (MiniSkills(system.GetGameSettings()))
        return true;
    CMachineSettings* machine = system.GetMachineSettings();
    return machine && machine->ShowMiniScore();
}

MiniScoreShell::MiniScoreShell(CAnimatedDisplayShell* owner, CPoint topLeft)
    : IndicatorShell(owner, topLeft, IndicatorId_MiniScore) {
    SetIndicatorHidden(false);
    const float sx = m_ScaleX, sy = m_ScaleY;
    m_PreviousArrow = MiniMakePicture(MiniBmp_Previous, sx, sy, 34);
    m_NextArrow = MiniMakePicture(MiniBmp_Next, sx, sy, 34);
    m_Background = MiniMakePicture(MiniBmp_Background, sx, sy, 34);
    m_Strip = MiniMakePicture(MiniBmp_Strip, sx, sy, 34);
    m_Title = MiniMakeText("TITLE", 295, 19, 9, sx, sy, 0x24, 0xFFFFFF);
    m_HoleText = MiniMakeText("HOLE", 78, 19, 12, sx, sy, 0x24, 0x000000);
    m_ParText = MiniMakeText("PAR", 66, 19, 12, sx, sy, 0x26, 0x000000);
    {
        const CRect box(63, 0, static_cast<int>(268 * sx), static_cast<int>(19 * sy));
        auto* info = new TextInfo("", box, static_cast<int>(12 * sy), 0x24, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        info->SetFormat(0x24);
        info->SetFont(std::max(8, static_cast<int>(12 * sy)), "QVX Sans", false, true, -1);
        m_DistanceText = new AnimatedText(info);
        m_DistanceText->AutoDelete(false);
        m_DistanceText->SetSortOrder(static_cast<SortOrder>(35));
    }
    auto* list = new ListBoxInfo("", CRect(0, 10, static_cast<int>(236 * sx), static_cast<int>(70 * sy)),
                                 std::max(8, static_cast<int>(9 * sy)), 0x24, 0xFFFFFF, 0xFFFFFFFF, false);
    list->SetFormat(0x24);
    list->SetTextColorOn(0x0A0ADC, 0xFFFFFFFF);
    list->SetLineOffset(static_cast<int>(14 * sy));
    // Two stops serve rows of up to three cells: alias, strokes and score in the scores mode,
    // alias and one figure in the others.
    list->AddTabStop(static_cast<unsigned>(150 * sx));
    list->AddTabStop(static_cast<unsigned>(50 * sx));
    // The list is built for the owner but not yet added to it. Show does that and records it in
    // m_ListAdded, which later decides who deletes the list.
    m_List = new CListBoxShell(owner, list, 0, 1052, nullptr, sx, sy, 50, 0.5f);
    m_List->SetSortOrder(static_cast<SortOrder>(35));
    m_List->EnableSelection(false);

    SetPicture(MiniGenericPicture);
    m_Width = ScaleX(454);
    m_Height = ScaleY(168);
    // Even entries are x offsets and take the horizontal scale, odd ones are y offsets and take
    // the vertical scale.
    for (int i = 0; i < 18; ++i)
        m_Offsets[i] = i % 2 == 0 ? ScaleX(MiniDesignOffsets[i]) : ScaleY(MiniDesignOffsets[i]);
    m_Mode = Mode_Scores;
    KeepOnScreen();
}

MiniScoreShell::~MiniScoreShell() {
    for (Animate* drawable : std::initializer_list<Animate*>{m_PreviousArrow, m_NextArrow, m_Background, m_Strip,
                                                             m_Title, m_HoleText, m_ParText, m_DistanceText,
                                                             m_Picture}) {
        // Each drawable is taken off the owner before it is deleted, so the owner is not left with
        // a dead pointer. The null test is needed for the picture, which is missing when no image
        // could be loaded.
        if (drawable && m_PanelOwner)
            m_PanelOwner->RemoveAnimation(drawable);
        delete drawable;
    }
    // The owner deletes a list it holds; one it never took is ours.
    if (m_ListAdded && m_PanelOwner)
        m_PanelOwner->RemoveControl(m_List, true);
    else
        delete m_List;
}

CPoint MiniScoreShell::At(int element) const {
    return CPoint(m_Point.x + m_Offsets[2 * element], m_Point.y + m_Offsets[2 * element + 1]);
}

// Pairs each drawable with its resting place in the open panel. The strip and the distance text
// are left out because they come and go on their own; callers that need them add them separately.
std::vector<std::pair<Animate*, CPoint>> MiniScoreShell::Body() const {
    std::vector<std::pair<Animate*, CPoint>> body{{m_Background, m_Point},          {m_Title, At(MiniTitle)},
                                                  {m_ParText, At(MiniPar)},         {m_HoleText, At(MiniHole)},
                                                  {m_PreviousArrow, At(MiniPrevious)}, {m_NextArrow, At(MiniNext)},
                                                  {m_List, m_ListPlace}};
    if (m_Picture)
        body.emplace_back(m_Picture, At(MiniPicture));
    return body;
}

// Adds the drawables first, then places them, then closes the panel with zero-length fades and
// slides so that no movement is seen. The rows are filled last, ready for the first SlideIn.
void MiniScoreShell::Enter() {
    IndicatorShell::Enter();
    if (IsSwitchedOn())
        Show();
    SetPosition(m_Point);
    m_DistanceText->FadeOut(0);
    SlideOut(0);
    m_Strip->FadeOut(0);
    RebuildList();
}

// The size passed in is ignored: the panel keeps the one set in the constructor. The arrows' click
// areas are worked out again here, so the panel must be moved through this method for them to
// follow.
void MiniScoreShell::SetPosition(POINT topLeft, SIZE) {
    IndicatorShell::SetPosition(topLeft, SIZE{m_Width, m_Height});
    m_Point = CPoint(topLeft.x, topLeft.y);
    const CPoint previous = At(MiniPrevious), next = At(MiniNext);
    m_PreviousRect = CRect(previous.x, previous.y, previous.x + 15, previous.y + 15);
    m_NextRect = CRect(next.x, next.y, next.x + 15, next.y + 15);
    hud::MoveTo(m_Background, m_Point);
    hud::MoveTo(m_Picture, At(MiniPicture));
    hud::MoveTo(m_Title, At(MiniTitle));
    hud::MoveTo(m_PreviousArrow, previous);
    hud::MoveTo(m_NextArrow, next);
    hud::MoveTo(m_HoleText, At(MiniHole));
    hud::MoveTo(m_ParText, At(MiniPar));
    hud::MoveTo(m_Strip, At(MiniStrip));
    hud::MoveTo(m_DistanceText, At(MiniDistance));
    const CPoint list = At(MiniList);
    const CRect rect(*m_List->GetRect());
    m_List->SetPosition(POINT{list.x, list.y}, SIZE{rect.Width(), rect.Height()});
    // The list's place is read back after the move, and the slides use this value for the list
    // instead of the computed offset.
    const APosition listAt = m_List->CPos();
    m_ListPlace = CPoint(static_cast<int>(listAt.x), static_cast<int>(listAt.y));
}

bool MiniScoreShell::HitTest(POINT point) { return IsShown() && CShell::HitTest(point); }

void MiniScoreShell::EndDrag() { CMoveShell::EndDrag(); }

bool MiniScoreShell::Show() {
    if (!IndicatorShell::Show())
        return false;
    if (!IsSwitchedOn()) {
        // Switched off: the shown flag goes back so that a later switch-on can show the panel.
        m_Shown = false;
        return false;
    }
    if (!m_PanelOwner)
        return true;
    // All drawables are handed to the owner even while the panel is closed; whether they can be
    // seen is then up to the fades of SlideIn and SlideOut.
    m_PanelOwner->AddAnimation(m_Background);
    m_PanelOwner->AddAnimation(m_Strip);
    for (Animate* drawable : std::initializer_list<Animate*>{m_DistanceText, m_Picture, m_Title, m_ParText, m_HoleText,
                                                             m_PreviousArrow, m_NextArrow})
        if (drawable)
            m_PanelOwner->RestartAnimation(drawable, 0);
    // The flag keeps a list the owner already holds from being added a second time.
    if (!m_ListAdded)
        m_PanelOwner->AddControl(m_List, true);
    m_ListAdded = true;
    return true;
}

bool MiniScoreShell::Hide() {
    if (!IndicatorShell::Hide())
        return false;
    if (!m_PanelOwner)
        return true;
    for (Animate* drawable : std::initializer_list<Animate*>{m_Background, m_Strip, m_DistanceText, m_Picture, m_Title,
                                                             m_ParText, m_HoleText, m_PreviousArrow, m_NextArrow})
        if (drawable)
            m_PanelOwner->RemoveAnimation(drawable);
    // False takes the list off the owner without deleting it, so that a later Show can add the
    // same list again. The destructor passes true.
    if (m_ListAdded)
        m_PanelOwner->RemoveControl(m_List, false);
    m_ListAdded = false;
    return true;
}

// Only records the choice. The rows, picture and hole change on the next RebuildList or
// UpdateForGolfer.
void MiniScoreShell::SelectPlayer(int player) {
    m_PlayerCommand.Select(m_GameCommand.GetGameID(), player);
    m_SelectedGolfer = player;
}

bool MiniScoreShell::IsListed(CPlayer* golfer) {
    if (!golfer)
        return false;
    // A golfer who left the game stays listed, marked as quit, as on his card.
    if (!golfer->IsQuitter() || golfer->GoneFromGame())
        return true;
    // A quitter still in the game is listed only in a shootout, where FillList marks him as quit.
    // SelectGolferRow uses this same test to find rows, so the two must stay in step.
    CGameSettings* settings = MiniGameSettings();
    return settings && settings->TypeOfPlay() == TypeOfPlay_Shootout;
}

// Returns the cells after the alias: strokes, a tab and the score text. With 3 strokes on the hole
// the result is "3", a tab and the round's score.
std::string MiniScoreShell::ScoreCell(CPlayer* golfer) {
    CGameSettings* settings = MiniGameSettings();
    std::string score;
    if (MiniSkills(settings)) {
        // The team's best distance has two special values: below zero shows the no-shot text and
        // exactly zero the zero-distance text. The tab at the end leaves the last column empty.
        const float best = m_GameCommand.GetBestSkillsShotDistance(golfer->GetTeam());
        if (best < 0.0f)
            score = TextOfId(MiniText_NoShot);
        else if (best == 0.0f)
            score = TextOfId(MiniText_ZeroDistance);
        else
            PrintLongDistanceFloat(score, best, false);
        return score + "\t";
    }
    const bool skins = settings && settings->TypeOfPlay() == TypeOfPlay_Skins;
    if (settings)
        settings->GetScoreText(score, golfer->TotalScore(), !skins);
    // A negative stroke count is shown as 0.
    return std::to_string(std::max(0, golfer->GetStrokesThisHole())) + "\t" + score;
}

void MiniScoreShell::FillList() {
    CGameSettings* settings = MiniGameSettings();
    if (m_Mode == Mode_SideBets && !(settings && settings->SideBets())) {
        // Side bets off: the mode is passed over in the direction of the last step.
        m_Mode = StepMode(m_Mode, m_Forward, MiniSkills(settings));
    }
    m_List->SetText("");
    const bool shootout = settings && settings->TypeOfPlay() == TypeOfPlay_Shootout;
    const int count = m_GameCommand.GetNumPlayers();
    // Rows are added in game order with unlisted golfers skipped, so a row number can be lower
    // than the golfer's index. SelectGolferRow makes up for the difference.
    for (int i = 0; i < count; ++i) {
        CPlayer* golfer = m_GameCommand.GetPlayer(i);
        if (!IsListed(golfer))
            continue;
        const std::string alias = golfer->GetAlias() ? golfer->GetAlias() : "";
        std::string cell;
        switch (m_Mode) {
        case Mode_Scores:
            // The quit text replaces the score for a golfer who has left the game and, in a
            // shootout, for any quitter.
            cell = (shootout && golfer->IsQuitter()) || golfer->GoneFromGame() ? TextOfId(MiniText_Quit) : ScoreCell(golfer);
            break;
        case Mode_LongestDrive:
        case Mode_HoleDrive: {
            int yards = 0;
            CHole* hole = golfer->GetCurrentHole();
            // The longest drive is the highest yardage from the round's first hole up to the
            // golfer's current one; the other drive mode reads a single hole.
            if (m_Mode == Mode_LongestDrive) {
                const int first = settings ? settings->FirstHoleNumber() : 1;
                const int last = hole ? hole->GetHoleNumber() : golfer->CurrentHoleNumber();
                for (int n = first; n <= last; ++n) {
                    PlayerStats* stats = golfer->GetHoleStats(n);
                    // A conceded hole with just one stroke on it does not count as a drive. Holes
                    // without statistics are passed over too.
                    if (!stats || (golfer->IsConcededHoleOut(static_cast<DWORD>(n)) && stats->NumStrokes() == 1))
                        continue;
                    yards = std::max(yards, stats->NumYards());
                }
            } else {
                PlayerStats* stats = golfer->GetHoleStats(golfer->RunningHoleNumber(-1));
                if (stats && !(golfer->WasCurrentHoleConceded() && stats->NumStrokes() == 1))
                    yards = stats->NumYards();
            }
            // The length printer takes inches, hence the factor of 36: 250 yards become 9000. With
            // no drive to show the cell is a plain 0.
            cell = yards <= 0 ? "0" : MiniLengthText(static_cast<float>(yards) * 36.0f);
            break;
        }
        case Mode_Birdies:
        case Mode_Pars:
        case Mode_Bogeys:
        case Mode_DoubleBogeys: {
            // Picks the counter that belongs to the mode, so that the hole-by-hole sum and the
            // round total below share one piece of code. Only the four modes of this case reach
            // it, which leaves double bogeys for the default.
            auto count = [this](const CommonStats* stats) {
                switch (m_Mode) {
                case Mode_Birdies:
                    return stats->NumBirdies();
                case Mode_Pars:
                    return stats->NumPars();
                case Mode_Bogeys:
                    return stats->NumberBogeys();
                default:
                    return stats->NumberDoubleBogeys();
                }
            };
            int total = 0;
            CCourse* course = golfer->CurrentCourse();
            // The round's total cannot leave out single holes. After a concession, or on a course
            // that reports shared statistics, the count is therefore summed hole by hole without
            // the conceded ones.
            if (golfer->ConcededHoleInRound() || (course && course->IsStatShared())) {
                const int first = settings ? settings->FirstHoleNumber() : 1;
                const int last = settings ? settings->LastHoleNumber() : 18;
                for (int n = first; n <= last; ++n)
                    if (PlayerStats* stats = golfer->GetHoleStats(n))
                        if (!golfer->IsConcededHoleOut(static_cast<DWORD>(n)))
                            total += count(stats);
            } else if (PlayerStats* stats = golfer->GetRoundStats()) {
                total = count(stats);
            }
            cell = std::to_string(std::max(0, total));
            break;
        }
        case Mode_Money: {
            PlayerStats* round = golfer->GetRoundStats();
            // Adds skins and skills winnings of the round to the golfer's own winnings; missing
            // round statistics count as 0.
            const int amount = (round ? round->SkinsWinnings() + round->SkillsWinnings() : 0) + golfer->GetWinnings();
            PrintAmericanMoney(cell, amount);
            break;
        }
        default:
            // Side bets are the one mode left for the default: the figure is the team's winnings,
            // or 0 without a team.
            cell = std::to_string(golfer->GetTeam() ? golfer->GetTeam()->GetWinnings() : 0);
            break;
        }
        if (m_Mode == Mode_Scores && golfer->IsQuitter() && !golfer->GoneFromGame() && !shootout)
            continue;
        m_List->AddString((alias + "\t" + cell).c_str());
    }
    // Set at the end because the start of this method may have changed m_Mode; the title must
    // match the rows just built.
    const DWORD title = m_Mode == Mode_Scores && MiniSkills(settings) ? MiniText_SkillsScores : MiniTitles[m_Mode];
    m_Title->SetText(title);
}

// The golfer's part comes second because refilling replaces the rows, and UpdateForGolfer then
// selects his row again.
void MiniScoreShell::RebuildList() {
    FillList();
    if (CPlayer* golfer = m_PlayerCommand.GetPlayer())
        UpdateForGolfer(golfer);
}

void MiniScoreShell::ChangeMode(bool next) {
    CGameSettings* settings = MiniGameSettings();
    if (settings && static_cast<int>(settings->GameType()) == 2)
        return;
    // Stored before the rebuild, since FillList uses it to decide which way to pass over side bets
    // when they are off.
    m_Forward = next;
    m_Mode = StepMode(m_Mode, next, MiniSkills(settings));
    RebuildList();
}

void MiniScoreShell::NextMode() { ChangeMode(true); }

void MiniScoreShell::PreviousMode() { ChangeMode(false); }

void MiniScoreShell::SelectGolferRow() {
    if (m_SelectedGolfer < 0)
        return;
    // Starts from the golfer's index and goes up one row for each unlisted golfer before him.
    // Golfer 3 with golfer 1 unlisted is on row 2.
    int line = m_SelectedGolfer;
    for (int i = 0; i < m_SelectedGolfer; ++i)
        if (!IsListed(m_GameCommand.GetPlayer(i)))
            --line;
    // The qualified name calls the AnimatedList version directly, past any override in the list
    // box, whose selection the constructor turned off.
    m_List->AnimatedList::SetSelection(line, true);
    m_List->ScrollToSelection();
}

void MiniScoreShell::UpdateForGolfer(CPlayer* golfer) {
    if (!golfer)
        return;
    const std::string path = MugShotPath(golfer->GetMugShot());
    SetPicture(path.empty() ? std::string(MiniGenericPicture) : path);
    SelectGolferRow();
    const int hole = golfer->CurrentHoleNumber();
    m_HoleText->SetText(HoleText(hole).c_str());
    CHole* current = golfer->GetCurrentHole();
    const int par = current ? static_cast<int>(current->Par()) : 0;
    m_ParText->SetText(ParText(par, hole, MiniSkills(MiniGameSettings())).c_str());
}

void MiniScoreShell::SetPicture(const std::string& path) {
    // An unchanged path returns early, so the frequent refreshes do not reload the texture. The
    // path is remembered even when loading fails, and a missing picture is not tried again until
    // the path changes.
    if (path == m_PicturePath)
        return;
    if (m_Picture) {
        if (m_PanelOwner)
            m_PanelOwner->RemoveAnimation(m_Picture);
        // The old picture goes before the texture is released below, because its frame draws from
        // m_Texture.
        delete m_Picture;
        m_Picture = nullptr;
    }
    m_PicturePath = path;
    // The install folder's picture, else the one the build drew of that name, else the generic one.
    std::string file;
    if (!path.empty() && PathFileExists(path.c_str()))
        file = path;
    else if (path.size() > std::strlen(MugShotFolder))
        file = MugShotFile(path.substr(std::strlen(MugShotFolder)));
    if (file.empty() && PathFileExists(MiniGenericPicture))
        file = MiniGenericPicture;
    m_PictureFile = file;
    if (file.empty() || !m_Texture)
        return;
    m_Texture->Release();
    if (FAILED(m_Texture->Load(7, file, static_cast<TextureLoadStyle>(1))))
        return;
    // Uses the picture's design offset directly instead of At, because the constructor calls this
    // method before it fills m_Offsets.
    const CPoint at(m_Point.x + static_cast<int>(16 * m_ScaleX), m_Point.y + static_cast<int>(17 * m_ScaleY));
    m_Picture = new ShowAnimate(new PassedSurfaceFrame(&m_Texture, at, 1.07f * m_ScaleX, 1.07f * m_ScaleY, nullptr,
                                                       false),
                                static_cast<SortOrder>(35), 1, 0);
    m_Picture->AutoDelete(false);
    // While the panel is hidden the picture is only kept; Show hands it to the owner later.
    if (m_PanelOwner && m_Shown)
        m_PanelOwner->RestartAnimation(m_Picture, 0);
    // A picture made while the panel is closed has to fade out, or it would stay visible alone
    // until the next SlideIn.
    if (!m_Open)
        m_Picture->FadeOut(600);
}

// Measures the shot and prepares the strip's text without showing it. The early returns leave the
// old text and the pending flag as they were.
void MiniScoreShell::ShowShotDistance(CPlayer* golfer) {
    CGameSettings* settings = MiniGameSettings();
    // Without a watched game there is nothing to measure against.
    if (!golfer || !settings || settings->WatchGroup() < 0)
        return;
    CGameCommand game;
    game.Select(settings->WatchGroup());
    const Position* ball = golfer->GetBallPosition();
    if (!ball)
        return;
    const bool inHole = ball->InTheHole();
    float distance = 0.0f;
    bool putt = false;
    DWORD format = MiniText_ShotLength;
    // Skills play measures from the game's own measuring position, a chip-off in a shootout from
    // the ball to the pin, and all other play from the golfer's position to the ball. Only that
    // last case can be a putt, when the golfer stands on the green.
    if (settings->TypeOfPlay() == TypeOfPlay_SkillsCompetition) {
        distance = game.DistFromSkillsMeasurePos(ball->GetLocation());
        format = game.GetSkillType() != 0 ? MiniText_DistanceToPin : MiniText_ShotLength;
    } else if (settings->TypeOfPlay() == TypeOfPlay_Shootout && game.IsChipOffInProgress()) {
        CHole* hole = golfer->GetCurrentHole();
        const APosition* pin = hole ? hole->PinPosition() : nullptr;
        const APosition location = ball->GetLocation();
        distance = pin ? location.DistanceFrom(pin) : 0.0f;
        format = MiniText_DistanceToPin;
    } else if (const Position* from = golfer->GetPosition()) {
        const APosition location = ball->GetLocation();
        distance = from->GetLocation().DistanceFrom(&location);
        putt = from->OnGreen();
    }
    // A zero distance means nothing was measured, unless the ball is in the hole, which gets its
    // own text below.
    if (distance == 0.0f && !inHole)
        return;
    std::string text;
    if (inHole) {
        text = TextOfId(MiniText_ZeroDistance);
    } else if (!FormatTextId(text, format, MiniLengthText(distance, putt))) {
        text = MiniLengthText(distance, putt);
    }
    // Only ASCII letters are raised; bytes from 0x80 up stay as they are, so characters outside
    // ASCII are not damaged.
    if (!inHole)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(c < 0x80 ? std::toupper(c) : c); });
    m_DistanceText->SetText(text.c_str());
    m_DistancePending = true;
}

void MiniScoreShell::SlideIn(DWORD milliseconds) {
    // A panel that is already open is left alone, so repeated calls do not restart the movement.
    if (!IsSwitchedOn() || m_Open)
        return;
    const int rise = m_Height;
    // A waiting distance slides in with the panel. Clearing the clock and stamping it once starts
    // the display time that Process watches.
    if (m_DistancePending) {
        const CPoint text = At(MiniDistance), strip = At(MiniStrip);
        m_DistanceText->MoveAnim(text.x, text.y, 0, milliseconds, CPoint(strip.x + 5, strip.y + 4 - rise), boost::function<void()>());
        m_DistanceText->FadeIn(milliseconds);
        m_Strip->MoveAnim(strip.x, strip.y, 0, milliseconds, CPoint(strip.x, strip.y - rise), boost::function<void()>());
        m_Strip->FadeIn(milliseconds);
        m_Clock.ClearStamps(0);
        m_Clock.Stamp(0);
        m_DistancePending = false;
    }
    for (const auto& [drawable, place] : Body()) {
        // The last point is where the movement starts, one panel height above the resting place.
        // With a height of 168, an element that rests at y 200 starts at y 32.
        drawable->MoveAnim(place.x, place.y, 0, milliseconds, CPoint(place.x, place.y - rise), boost::function<void()>());
        drawable->FadeIn(milliseconds);
    }
    m_Open = true;
}

void MiniScoreShell::SlideOut(DWORD milliseconds) {
    if (!IsSwitchedOn() || !m_Open)
        return;
    const int rise = m_Height;
    auto all = Body();
    // The strip leaves with the body whether or not a distance is on it.
    all.emplace_back(m_Strip, At(MiniStrip));
    for (const auto& [drawable, place] : all) {
        drawable->FadeOut(milliseconds);
        drawable->MoveAnim(place.x, place.y - rise, 0, milliseconds, place, boost::function<void()>());
    }
    const CPoint strip = At(MiniStrip), text = At(MiniDistance);
    m_DistanceText->FadeOut(milliseconds);
    m_DistanceText->MoveAnim(text.x, text.y - rise, 0, milliseconds, CPoint(strip.x + 5, strip.y + 4), boost::function<void()>());
    m_Open = false;
    m_DistanceText->SetText("");
    // With no stamps left, Process does not go on timing a strip that has already gone.
    m_Clock.ClearStamps(0);
}

// Changes only the fade level and leaves m_Open alone, so a faded panel still counts as open or
// closed as before.
void MiniScoreShell::FadeTo(float level) {
    for (const auto& entry : Body())
        entry.first->Fade(level);
    m_Strip->Fade(level);
    m_DistanceText->Fade(level);
}

// Run when a hole starts: it also drops a distance still waiting, which would otherwise appear on
// the new hole.
void MiniScoreShell::ClearDistance() {
    m_Strip->FadeOut(0);
    m_DistanceText->SetText("");
    m_Clock.ClearStamps(0);
    m_DistancePending = false;
}

// The number of stamps is the strip's state: none is idle, one is on show and two is fading out.
// The first stamp comes when the strip appears, the second when its display time is over, and
// clearing them returns it to idle.
unsigned MiniScoreShell::Process() {
    // A distance that arrives while the panel is open fades in at its resting place, since there
    // is no slide for it to join.
    if (m_DistancePending && m_Open) {
        hud::MoveTo(m_DistanceText, At(MiniDistance));
        m_DistanceText->FadeIn(StripFadeMilliseconds);
        hud::MoveTo(m_Strip, At(MiniStrip));
        m_Strip->FadeIn(StripFadeMilliseconds);
        m_Clock.ClearStamps(0);
        m_Clock.Stamp(0);
        m_DistancePending = false;
    } else if (m_Clock.NumStamps(0) == 1 && m_Clock.LastStamp(0) > ShowMilliseconds) {
        m_Strip->FadeOut(StripFadeMilliseconds);
        m_Clock.Stamp(0);
    } else if (m_Clock.NumStamps(0) == 2 && m_Clock.LastStamp(0) > StripFadeMilliseconds) {
        // The text is emptied only after the strip's fade has had its full time.
        m_DistanceText->SetText("");
        m_Clock.ClearStamps(0);
    }
    return IndicatorShell::Process();
}

bool MiniScoreShell::OnMessage(MessageInput* input) {
    switch (input->Code) {
    case GM_NET_PLAYERLEAVING:
    case GM_REFRESHINDICATORS:
        RebuildList();
        break;
    case GM_MINISCORE1113:
        // Acts only when the panel and the setting disagree, so a repeated message changes
        // nothing.
        if (IsShown() && !IsSwitchedOn())
            Hide();
        else if (!IsShown() && IsSwitchedOn())
            Show();
        break;
    case GM_HOLESTARTED:
        ClearDistance();
        break;
    default:
        break;
    }
    CShell::OnMessage(input);
    return false;
}

bool MiniScoreShell::OnMouse(MouseInput* input) {
    if (IsDisabled())
        return false;
    CGameSettings* settings = MiniGameSettings();
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    // During a replay or a ball's flight the arrows neither light up nor change the mode; the base
    // class still gets the event.
    if ((settings && (settings->IsLoadedReplay() || settings->IsReplayRunning())) ||
        (golfer && golfer->GetGolfBall() && m_PlayerCommand.IsBallInFlight()))
        return IndicatorShell::OnMouse(input);
    const POINT point{input->Point.x, input->Point.y};
    switch (input->Message) {
    case WM_MOUSEMOVE:
        m_PreviousArrow->SwapAnim(m_PreviousRect.PtInRect(point) ? MiniBmp_PreviousLit : MiniBmp_Previous);
        m_NextArrow->SwapAnim(m_NextRect.PtInRect(point) ? MiniBmp_NextLit : MiniBmp_Next);
        return IndicatorShell::OnMouse(input);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (m_PreviousRect.PtInRect(point))
            PreviousMode();
        else if (m_NextRect.PtInRect(point))
            NextMode();
        // A click anywhere on the panel is taken, even beside the arrows, so the base class does
        // not see the button go down. The release is taken to match.
        return true;
    case WM_LBUTTONUP:
        return true;
    default:
        return IndicatorShell::OnMouse(input);
    }
}
