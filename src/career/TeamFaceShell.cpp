/*
 * Shows the player's team in four columns with pictures, check boxes, attribute bars, purse and
 * cohesion, and carries out what the page's mode allows: setting the line-up and starting the
 * event, or taking a won golfer into the team. Enter settles the mode first, then loads the roster
 * and builds the page from it; Process turns control numbers into changes, and OnAccept saves and
 * leaves. The methods share m_Command, whose selected event, team and player move with each
 * lookup, so code that needs the player's own team selects it again first. Column numbers, roster
 * indexes and team positions are meant to match.
 */
#include "career/TeamFaceShell.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/NewspaperStories.h"
#include "app/ScreenIds.h"
#include "career/CupLeaderBoardShell.h"
#include "career/TeamTourGameSetup.h"
#include "career/TeamTourNewbieShell.h"
#include "frontend/PageDrawables.h"
#include "interfaces/AIAbility.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Animation.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "resources/ResourceFolder.h"
#include "results/boards/MatchLeaderBoardShell.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/AnimatedControlShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/PushButtonShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace teamface {

constexpr unsigned FaceTitle = 24000;
constexpr DWORD FaceWhite = RGB(255, 255, 255);
// The two control types written for a golfer by the second check box of a column: FacePerson when
// it is ticked, FaceComputer when not.
constexpr int FacePerson = 10;
constexpr int FaceComputer = 11;
constexpr int Cmd_Text = 31200;
constexpr int ColumnStep = 246;
// The attributes in order: power, accuracy, shot mastery, recovery, putting.
constexpr unsigned BarLabels[5] = {31816, 31815, 31814, 31817, 31818};
// Over the page's panel (35) and the cohesion frame (36), which would hide them.
constexpr int BarSort = 36;
constexpr int CohesionSort = 37;
// A disabled check box (the golfer's own column) keeps a label that reads on the dark page.
constexpr DWORD FaceDisabledGrey = RGB(0xB8, 0xB8, 0xB8);

// A null golfer reads as a tip not yet shown, so callers test the golfer as well before they show
// one.
bool FaceTip(CareerPlayer* golfer, DWORD bit) {
    return golfer && golfer->m_ProgressFlags.GetFlag(bit);
}
void SetFaceTip(CareerPlayer* golfer, DWORD bit) {
    if (golfer)
        golfer->m_ProgressFlags.SetFlag(bit, true);
}

// The name is pasted into file paths, so it has to be a single file name: empty names, "." and
// "..", names over 64 bytes and those with separators, colons, wildcards or the other listed
// characters are turned down.
bool PlainGolferName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.size() <= 64 &&
           name.find_first_of("/\\:*?\"<>|") == std::string::npos;
}

// The error code overload does not throw; a path that cannot be converted or examined simply
// counts as no file.
bool FileThere(const std::string& path) {
    std::string native;
    std::error_code error;
    return !path.empty() && platform::ToNativePath(path.c_str(), native) && std::filesystem::is_regular_file(native, error);
}

// A golfer of the team tour from its file, as a career golfer; null when it does not load.
PlayerReference* LoadTeamMember(const char* name) {
    const std::string plain = name ? name : "";
    if (!PlainGolferName(plain))
        return nullptr;
    // The caller owns the returned reference; one whose file fails to load is deleted here.
    auto* ref = new PlayerReference();
    if (!ref->LoadFile(("Players\\TeamTour\\" + plain + ".plr").c_str())) {
        delete ref;
        return nullptr;
    }
    ref->ChangeToCareer();
    return ref;
}

} // namespace teamface

using namespace teamface;

std::string CTeamFaceShell::TeamPicture(const std::string& path) {
    // The install's file first, then the one the build drew under the same plain name; the
    // file name alone is taken from the tour file's path.
    const std::string art = GetArtFolder();
    // Tries the path as given, then its last part under the art folder. With art folder "A",
    // "Players\TeamTour\x.dds" is looked for next as "A\Players\TeamTour\x.dds". An empty result
    // means neither was found.
    const auto found = [&](const std::string& candidate) -> std::string {
        if (FileThere(candidate))
            return candidate;
        const std::size_t slash = candidate.find_last_of('\\');
        const std::string name = slash == std::string::npos ? candidate : candidate.substr(slash + 1);
        if (!art.empty() && PlainGolferName(name) && FileThere(art + "\\Players\\TeamTour\\" + name))
            return art + "\\Players\\TeamTour\\" + name;
        return {};
    };
    std::string picture = found(path);
    if (picture.empty())
        picture = found("Players\\TeamTour\\default.dds");
    // The default path is returned even when no such file was found, so callers get a non-empty
    // path in every case.
    return picture.empty() ? std::string("Players\\TeamTour\\default.dds") : picture;
}

// Returns 0 when the counts agree, otherwise the message id, with the size of the gap in
// difference. Three golfers where two are wanted give 29243 and 1; one where two are wanted gives
// 29242 and 1.
unsigned CTeamFaceShell::LineUpText(int count, int wanted, int& difference) {
    difference = 0;
    if (count > wanted) {
        difference = count - wanted;
        return 29243;
    }
    if (count < wanted) {
        difference = wanted - count;
        return 29242;
    }
    return 0;
}

// Only gaps of 2 and 3 raise the result. Own position 7 against 4 is a gap of 3 and gives 2, a gap
// of 2 gives 1; a gap of 1, zero or below gives 0, and so does 4 or more.
int CTeamFaceShell::DifficultyForGap(int ownPosition, int opponentPosition) {
    const int gap = ownPosition - opponentPosition;
    return gap < 4 ? std::max(0, gap - 1) : 0;
}

// A negative purse fails even at a cost of 0, which is why LaunchTeamEvent skips this test when
// nothing is charged.
bool CTeamFaceShell::PurseCovers(int purse, int cost) {
    return purse >= 0 && purse >= cost;
}

CTeamFaceShell::CTeamFaceShell(CShell* owner, int mode, bool charge)
    : CFwdBkScreen(owner, 5104, 32645, CRect(0, 0, 1024, 768), true, true), m_Mode(mode), m_Charge(charge) {
    // Stays null without a career golfer; the other methods test for that before they use it.
    m_Golfer = PlayerCommand().GetCareerPlayer();
    m_Command.Select(0);
    if (m_Golfer)
        m_Command.SelectTeamWithPlayer(m_Golfer->GetName());
}

CTeamFaceShell::~CTeamFaceShell() {
    // Column 0 is usually the kernel's own reference and must not be deleted here; it is the
    // page's only when LoadRoster loaded it from a file. The later columns are always the page's,
    // and an empty one is a harmless null.
    for (std::size_t i = 0; i < m_Roster.size(); ++i)
        if (i > 0 || m_OwnsFirst)
            delete m_Roster[i];
    m_Roster.clear();
    for (ProgressBar* bar : m_Bars) {
        if (bar)
            bar->Show(false);
        delete bar;
    }
    if (m_CohesionBar)
        m_CohesionBar->Show(false);
    delete m_CohesionBar;
    // Takes a drawable off the screen's animations before deleting it, so that the screen keeps no
    // pointer to freed memory. Null entries, such as those left when Enter returned early, are
    // skipped.
    auto drop = [this](Animate* drawable) {
        if (drawable) {
            RemoveAnimation(drawable);
            delete drawable;
        }
    };
    for (int i = 0; i < 4; ++i) {
        drop(m_Names[i]);
        drop(m_AbilityNames[i]);
        drop(m_AbilityLabels[i]);
    }
    for (AnimatedText* label : m_BarLabels)
        drop(label);
    for (AnimatedText* value : m_BarValues)
        drop(value);
    drop(m_PagePicture);
    drop(m_Background);
    drop(m_Caption);
    drop(m_PanelPictures[0]);
    drop(m_PanelPictures[1]);
    drop(m_PanelTitle);
    drop(m_PurseLine);
    drop(m_CostLine);
    // Controls taken off the screen are no children any more: they are the page's to delete.
    for (CShell* control : m_Detached)
        delete control;
    m_Detached.clear();
    // Cleared only while it still names this page's golfer, so an instance set by someone else
    // meanwhile is left alone.
    if (m_Golfer && CareerCommand::GetCareerPlayerInstance() == m_Golfer)
        CareerCommand::SetCareerPlayerInstance(nullptr);
}

// Takes a control off the screen while keeping the object for the destructor to delete. A null
// pointer fails the cast and is ignored, so callers may pass empty slots. A control already in the
// list is ignored too; listing it twice would delete it twice.
void CTeamFaceShell::Detach(CShell* control) {
    auto* shown = dynamic_cast<CAnimatedControlShell*>(control);
    if (!shown || std::find(m_Detached.begin(), m_Detached.end(), control) != m_Detached.end())
        return;
    RemoveControl(shown, false);
    m_Detached.push_back(control);
}

// Null for a column out of range and for a golfer whose file did not load.
CPlayer* CTeamFaceShell::GetRosterGolfer(int column) const {
    if (column < 0 || column >= static_cast<int>(m_Roster.size()) || !m_Roster[static_cast<std::size_t>(column)])
        return nullptr;
    return m_Roster[static_cast<std::size_t>(column)]->GetPlayer();
}

// Uses a command of its own, so the selection in m_Command does not move. The won golfer is the
// one at position 0 of the opponent team of the last completed event.
int CTeamFaceShell::GetWonPlayerId() {
    TeamTourCommand won(0);
    won.SelectLastCompletedEvent();
    won.SelectTeam(won.EventGetTeamOpponent());
    return won.TeamGetPlayerId(0);
}

void CTeamFaceShell::Enter() {
    CareerCommand::SetCareerPlayerInstance(m_Golfer);
    if (m_Mode == TeamFace_Won) {
        // Read before the opponent team is selected below, because the count follows the selected
        // team.
        const bool full = m_Command.TeamGetNumPlayers() >= 4;
        m_Command.SelectLastCompletedEvent();
        m_Command.SelectTeam(m_Command.EventGetTeamOpponent());
        // Nothing is to be taken from such a team: the page accepts itself at once, before
        // anything is built, and leaves m_Built unset.
        if (m_Command.TeamHasScrubPlayer()) {
            OnAccept();
            return;
        }
        if (!full) {
            // With room in the team nobody has to be replaced, so the page turns into the joined
            // one. The mode changes before the base Enter because the page's buttons and exits are
            // looked up from it.
            m_Mode = TeamFace_Joined;
            CFwdBkScreen::Enter();
            const int won = GetWonPlayerId();
            m_Command.SelectPlayer(won);
            const char* wonName = m_Command.PlayerName();
            const std::string name = wonName ? wonName : "";
            std::string text;
            FormatTextId(text, 31636, name, name);
            CErrorCommand().Show(text.c_str(), FaceTitle, 0);
            // The opponent team is still selected; the player's team has to be selected again
            // before it is given the golfer.
            if (m_Golfer)
                m_Command.SelectTeamWithPlayer(m_Golfer->GetName());
            m_Command.EventTeamWinTeammate(won);
        } else {
            CFwdBkScreen::Enter();
        }
    } else {
        CFwdBkScreen::Enter();
    }
    m_Built = true;
    // Runs after the mode is settled and any joining golfer has been added, since both decide what
    // the columns hold.
    LoadRoster();
    m_Background = pagedraw::MakePicture(*this, 5120, 0, 0, 32);
    ShowAnimation(m_Background);
    for (int i = 0; i < 4; ++i) {
        const int dx = ColumnStep * i;
        // The name ends 10 units inside its band's right edge rather than on it.
        m_Names[i] = pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 0, "", CRect(35 + dx, 97, 236 + dx, 120), 12, 38, 0), 36);
        m_AbilityLabels[i] =
            pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 0, "", CRect(38 + dx, 292, 252 + dx, 302), 12, 37, FaceWhite), 37);
        m_AbilityNames[i] = pagedraw::MakeText(
            *this, pagedraw::MakeTextInfo(*this, 0, "", CRect(38 + dx, 308, 252 + dx, 318), 12, 37, 0x64B964), 37);
        ShowAnimation(m_Names[i]);
        ShowAnimation(m_AbilityLabels[i]);
        ShowAnimation(m_AbilityNames[i]);
    }
    // This button is a second way to accept: Process answers its command with OnAccept.
    if (m_Mode == TeamFace_Joined || m_Mode == TeamFace_Team) {
        m_TextButton = CreateTextButton(this, 1, GetBmpInstance(), 31200, Cmd_Text, 68, 335, 1.0f, 1.0f);
        if (m_TextButton)
            AddControl(m_TextButton);
    }
    // Needs the name texts made above, which it fills in.
    CreateMemberColumns();
    m_PagePicture = pagedraw::MakePicture(*this, 5123, 1, 381, 35);
    ShowAnimation(m_PagePicture);
    m_Caption = pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 31773, nullptr, CRect(650, 434, 971, 457), 12, 38, 0), 35);
    ShowAnimation(m_Caption);

    // The bars start with the career golfer's values, or 0 without one, and ShowAttributes changes
    // them when a picture is pressed. Rows are 41 units apart: the last bar, k = 4, starts at 471
    // + 164 = 635.
    for (int k = 0; k < 5; ++k) {
        const int value = m_Golfer ? m_Golfer->GetAttributeVal(static_cast<AttributeType>(k)) : 0;
        m_Bars[k] = new ProgressBar(5124, ScaleX(499), ScaleY(471 + 41 * k), ScaleX(1011), ScaleY(503 + 41 * k), 0, 100, value);
        m_Bars[k]->SetSortOrder(static_cast<SortOrder>(BarSort));
        m_Bars[k]->Show(true);
        m_BarValues[k] = pagedraw::MakeText(
            *this, pagedraw::MakeTextInfo(*this, 0, std::to_string(value).c_str(), CRect(440, 469 + 41 * k, 492, 495 + 41 * k), 10, 38, FaceWhite),
            36);
        ShowAnimation(m_BarValues[k]);
        m_BarLabels[k] = pagedraw::MakeText(
            *this, pagedraw::MakeTextInfo(*this, BarLabels[k], nullptr, CRect(375, 469 + 41 * k, 484, 495 + 41 * k), 10, 36, FaceWhite),
            36);
        ShowAnimation(m_BarLabels[k]);
    }
    for (int i = 0; i < 4; ++i) {
        // The check boxes belong to the line-up alone. They are made in each mode and taken off
        // here in the others, with Detach keeping them for the destructor.
        if (m_Mode != TeamFace_LineUp) {
            for (CShell* box : {static_cast<CShell*>(m_ActiveBoxes[i]), static_cast<CShell*>(m_ControlBoxes[i])})
                Detach(box);
        } else {
            Detach(m_PickButtons[i]);
        }
    }
    if (m_Mode == TeamFace_Won) {
        m_Command.SelectPlayer(GetWonPlayerId());
        const char* wonName = m_Command.PlayerName();
        const std::string name = wonName ? wonName : "";
        std::string text;
        FormatTextId(text, 31635, name, name, name);
        CErrorCommand().Show(text.c_str(), FaceTitle, 0);
    }
    ShowSpecialAbilities();
    CreateTeamPanel();
    // The flag is set and the golfer saved right away, so this introduction appears once per
    // golfer and not once per session.
    if (m_Golfer && !FaceTip(m_Golfer, 0x800)) {
        SetFaceTip(m_Golfer, 0x800);
        AddChild(new TeamTourNewbieShell(this, 6));
        PlayerReference::SavePlayer(m_Golfer);
    }
    if ((m_Mode == TeamFace_Joined || m_Mode == TeamFace_Team) && m_Golfer && !FaceTip(m_Golfer, 0x200)) {
        int sum = 0;
        for (int k = 0; k < 5; ++k)
            sum += m_Golfer->GetAttributeVal(static_cast<AttributeType>(k));
        CareerCommand stats(0);
        stats.SelectPlayer(m_Golfer->GetName());
        // The hint is for a golfer whose five attributes total under 8 after at least three
        // events. The flag is set only when the hint is really shown, so until then each visit
        // checks again.
        if (sum < 8 && stats.PlayerStatsEvents(true, 0) >= 3) {
            CErrorCommand().Show(34012, FaceTitle, 0);
            SetFaceTip(m_Golfer, 0x200);
            PlayerReference::SavePlayer(m_Golfer);
        }
    }
}

// Can run again, as it first frees what the page owned. Index 0 is filled by itself, with the won
// golfer from its file or the kernel's first golfer, and m_OwnsFirst records which for the next
// release.
void CTeamFaceShell::LoadRoster() {
    for (std::size_t i = 0; i < m_Roster.size(); ++i)
        if (i > 0 || m_OwnsFirst)
            delete m_Roster[i];
    m_Roster.clear();
    if (m_Mode == TeamFace_Won) {
        m_Command.SelectPlayer(GetWonPlayerId());
        m_Roster.push_back(LoadTeamMember(m_Command.PlayerName()));
        m_OwnsFirst = true;
    } else {
        m_Roster.push_back(PlayerCommand().GetPlayerRefFromKernel(0));
        m_OwnsFirst = false;
    }
    // Looking up the won golfer moved the selection, and the count and ids below must come from
    // the player's team.
    if (m_Golfer)
        m_Command.SelectTeamWithPlayer(m_Golfer->GetName());
    const int count = m_Command.TeamGetNumPlayers();
    // Position 0 is already filled above, so the team's list is read from 1 and roster index j
    // stays team position j.
    for (int j = 1; j < count; ++j) {
        m_Command.SelectPlayer(m_Command.TeamGetPlayerId(j));
        // A member whose file does not load keeps its column, empty.
        m_Roster.push_back(LoadTeamMember(m_Command.PlayerName()));
    }
}

// Takes a rectangle in design units and scales it to the screen. The command becomes the state
// Process sees, and checked only sets the starting state; it writes nothing back to the team.
CheckBoxShell* CTeamFaceShell::MakeBox(int command, const CRect& rect, unsigned label, bool checked) {
    const CRect place(ScaleX(rect.left), ScaleY(rect.top), ScaleX(rect.right), ScaleY(rect.bottom));
    auto* info = new TextInfo(label, place, 12, 32, FaceWhite, 0xFFFFFFFF, false, 0.0f);
    info->SetFont(12, pagedraw::PageFace, false, true, -1);
    info->SetTextColorOn(FaceWhite, 0xFFFFFFFF);
    info->SetTextColorOff(FaceWhite, 0xFFFFFFFF);
    auto* box = new CheckBoxShell(this, static_cast<WORD>(command), place, checked ? ButtonState_Down : ButtonState_Up,
                                  nullptr, info, 1033, 1032, 1.0f, 1.0f);
    if (AnimatedText* text = box->GetLabelText())
        text->GetTextInfo()->DisabledColor(FaceDisabledGrey);
    box->SetSortOrder(static_cast<SortOrder>(36));
    AddControl(box);
    return box;
}

// Fills columns 1 to 3 from the team and leaves column 0 to CreateFirstColumn. Control numbers
// carry the column: 1000 for the active box, 2000 for the picture, 3000 for the control box and
// 4000 for the pick button, so 3002 is the control box of column 2.
void CTeamFaceShell::CreateMemberColumns() {
    if (m_Command.SelectCurrentEvent())
        m_Command.SelectEvent(m_Command.GetEventId());
    if (m_Golfer)
        m_Command.SelectTeamWithPlayer(m_Golfer->GetName());
    // Without a team the other columns stay empty and no pick buttons are made.
    if (m_Command.GetTeamId() >= 0) {
        for (AnimatedText* name : m_Names)
            name->SetText("");
        // The page has four slots in each array, so a longer team is cut to four.
        const int count = std::min(4, m_Command.TeamGetNumPlayers());
        for (int j = 1; j < count; ++j) {
            const int x = 35 + ColumnStep * j;
            m_Command.SelectPlayer(m_Command.TeamGetPlayerId(j));
            std::string picture;
            m_Command.PlayerGetPicPath(picture);
            auto* info = new ButtonInfo(GetBmpInstance(), 2000 + j, CPoint(ScaleX(x), ScaleY(87)),
                                        CRect(0, 0, ScaleX(220), ScaleY(230)), 5122, 5121, 0, ButtonState_Up);
            auto* button = new CCharPictureButtonShell(this, TeamPicture(picture).c_str(), info, &m_PictureGroup, nullptr,
                                                       false, 1.0f, 1.0f);
            AddControl(button);
            // The pictures share one group, m_PictureGroup, with the first column's picture, which
            // starts pressed.
            m_Pictures[j] = button;
            const char* name = m_Command.PlayerName();
            m_Names[j]->SetText(name ? name : "");
            m_ActiveBoxes[j] = MakeBox(1000 + j, CRect(x + 10, 330, x + 112, 355), 31634,
                                       m_Command.PlayerGetActiveStatus() == 1);
            m_ControlBoxes[j] = MakeBox(3000 + j, CRect(160 + ColumnStep * j, 330, 235 + ColumnStep * j, 355), 29269,
                                        m_Command.PlayerGetControlType() == FacePerson);
        }
        if (m_Mode == TeamFace_Won) {
            for (int i = 0; i < 4; ++i) {
                m_PickButtons[i] = CreateTextButton(this, 1, GetBmpInstance(), 31534, 4000 + i, 68 + ColumnStep * i, 335, 1.0f, 1.0f);
                if (m_PickButtons[i])
                    AddControl(m_PickButtons[i]);
            }
            // Column 0 shows the won golfer, who cannot be replaced by himself, so its button is
            // taken off again.
            Detach(m_PickButtons[0]);
        }
    }
    // Comes last because its closing loop locks the boxes of all columns, which must exist by
    // then.
    CreateFirstColumn();
}

void CTeamFaceShell::CreateFirstColumn() {
    std::string picture;
    std::string name;
    if (m_Mode == TeamFace_Won) {
        TeamTourCommand won(0);
        won.SelectPlayer(GetWonPlayerId());
        name = won.PlayerName() ? won.PlayerName() : "";
        // A name that cannot serve as a file name gives an empty path, and TeamPicture then falls
        // back to the default picture.
        picture = TeamPicture(PlainGolferName(name) ? "Players\\TeamTour\\" + name + ".dds" : std::string());
    } else if (m_Golfer) {
        // The player's own photo lies in the golfer's own directory and is used as it is, without
        // the search TeamPicture does for team members.
        m_Golfer->GetRootPlayerDirectory(picture);
        picture += "\\photo.tga";
        name = m_Golfer->GetName();
    }
    auto* info = new ButtonInfo(GetBmpInstance(), 2000, CPoint(ScaleX(25), ScaleY(87)), CRect(0, 0, ScaleX(220), ScaleY(230)),
                                5122, 5121, 0, ButtonState_Up);
    auto* button = new CCharPictureButtonShell(this, picture.c_str(), info, &m_PictureGroup, nullptr, false, 1.0f, 1.0f);
    AddControl(button);
    button->SetButtonState(ButtonState_Down);
    m_Pictures[0] = button;
    m_Names[0]->SetText(name.c_str());
    m_ActiveBoxes[0] = MakeBox(1000, CRect(35, 330, 235, 355), 31634, true);
    // Ticked and disabled in that state: the first column's golfer always plays and is always
    // played by a person.
    m_ActiveBoxes[0]->DisableInState(ButtonState_Down);
    m_ControlBoxes[0] = MakeBox(3000, CRect(150, 330, 225, 355), 29269, true);
    m_ControlBoxes[0]->DisableInState(ButtonState_Down);
    TeamTourCommand event(0);
    event.SelectCurrentEvent();
    // Once the event has begun the line-up is fixed, so each box is disabled in the state it shows
    // now. Columns without a golfer have no boxes and are skipped.
    if (event.IsEventInProgress()) {
        const int count = std::min(4, m_Command.TeamGetNumPlayers());
        for (int i = 0; i < count; ++i) {
            for (CheckBoxShell* box : {m_ActiveBoxes[i], m_ControlBoxes[i]})
                if (box)
                    box->DisableInState(box->IsSelected() ? ButtonState_Down : ButtonState_Up);
        }
    }
}

// Builds the purse, cost and cohesion part, with the player's team selected again so that its
// figures are the ones shown.
void CTeamFaceShell::CreateTeamPanel() {
    m_PanelPictures[0] = pagedraw::MakePicture(*this, 5139, 41, 419, 36);
    m_PanelPictures[1] = pagedraw::MakePicture(*this, 5140, 68, 471, 36);
    ShowAnimation(m_PanelPictures[0]);
    ShowAnimation(m_PanelPictures[1]);
    m_PanelTitle = pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 31653, nullptr, CRect(109, 431, 215, 461), 10, 37, FaceWhite), 36);
    ShowAnimation(m_PanelTitle);
    if (m_Golfer)
        m_Command.SelectTeamWithPlayer(m_Golfer->GetName());
    std::string money;
    const std::string purse = TextOfId(31627) + PrintAmericanMoney(money, m_Command.TeamGetPurseBalance());
    m_PurseLine = pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 0, purse.c_str(), CRect(61, 571, 300, 581), 10, 36, FaceWhite), 36);
    ShowAnimation(m_PurseLine);
    std::string cost;
    // Only a won golfer has a price to show; in the other modes the line is created empty.
    if (m_Mode == TeamFace_Won) {
        TeamTourCommand won(0);
        won.SelectPlayer(GetWonPlayerId());
        std::string amount;
        FormatTextId(cost, 31654, PrintAmericanMoney(amount, won.PlayerGetCost()));
    }
    m_CostLine = pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 0, cost.c_str(), CRect(61, 601, 300, 611), 10, 36, FaceWhite), 36);
    ShowAnimation(m_CostLine);
    // Held at 1 or more because it is the divisor below. A cohesion of 30 out of 120 fills the bar
    // to 0.25; this bar runs from 0 to 1, unlike the attribute bars from 0 to 100.
    const int maximum = std::max(1, m_Command.TeamMaxCohesion());
    m_CohesionBar = new ProgressBar(5150, ScaleX(70), ScaleY(473), ScaleX(326), ScaleY(505), 0.0f, 1.0f,
                                    static_cast<float>(m_Command.TeamGetCohesion()) / static_cast<float>(maximum));
    m_CohesionBar->SetSortOrder(static_cast<SortOrder>(CohesionSort));
    m_CohesionBar->Show(true);
}

// Clears all four columns before writing, so a column without a golfer or without a special
// ability stays blank, its label included.
void CTeamFaceShell::ShowSpecialAbilities() {
    for (int i = 0; i < 4; ++i) {
        m_AbilityNames[i]->SetText("");
        m_AbilityLabels[i]->SetText("");
    }
    for (int i = 0; i < 4 && i < static_cast<int>(m_Roster.size()); ++i) {
        CPlayer* golfer = GetRosterGolfer(i);
        if (!golfer)
            continue;
        const int text = SpecialAbilityTextId(golfer->GetSpecialAbility());
        if (text) {
            m_AbilityNames[i]->SetText(static_cast<DWORD>(text));
            m_AbilityLabels[i]->SetText((TextOfId(25991) + ":").c_str());
        }
    }
}

void CTeamFaceShell::ShowAttributes(int column) {
    // An empty column, or a golfer that is no CareerPlayer, leaves the bars showing what they
    // showed before.
    auto* golfer = dynamic_cast<CareerPlayer*>(GetRosterGolfer(column));
    if (!golfer)
        return;
    for (int k = 0; k < 5; ++k) {
        const int value = golfer->GetAttributeVal(static_cast<AttributeType>(k));
        if (m_Bars[k])
            m_Bars[k]->Update(value);
        if (m_BarValues[k])
            m_BarValues[k]->SetText(std::to_string(value).c_str());
    }
}

// Swaps the golfer in the given column for the won one after a question. The won golfer's id and
// name are taken first, while the opponent team is selected, because the rest works on the
// player's team.
void CTeamFaceShell::PickMember(int column) {
    m_Command.SelectLastCompletedEvent();
    m_Command.SelectTeam(m_Command.EventGetTeamOpponent());
    const int won = m_Command.TeamGetPlayerId(0);
    m_Command.SelectPlayer(won);
    const std::string wonName = m_Command.PlayerName() ? m_Command.PlayerName() : "";
    std::string question;
    FormatTextId(question, 31656, wonName);
    // Any answer other than 6 leaves the team as it was and the page open.
    if (CErrorCommand().Show(question.c_str(), FaceTitle, 4) != 6)
        return;
    if (m_Golfer)
        m_Command.SelectTeamWithPlayer(m_Golfer->GetName());
    if (m_Command.GetTeamId() >= 0) {
        // The order matters: the golfer in the column is selected, sent back to his home team and
        // removed, and only then does the won one join, since this mode is reached with a full
        // team.
        m_Command.SelectPlayer(m_Command.TeamGetPlayerId(column));
        m_Command.PlayerReturnToHomeTeam();
        m_Command.TeamRemovePlayer();
        m_Command.EventTeamWinTeammate(won);
        // Each swap costs cohesion, and the bar is redrawn from the value read back from the team.
        m_Command.TeamSetCohesion(m_Command.TeamGetCohesion() - m_Command.GetTeamChangeCohesion());
        if (m_CohesionBar)
            m_CohesionBar->Update(static_cast<float>(m_Command.TeamGetCohesion()) /
                                  static_cast<float>(std::max(1, m_Command.TeamMaxCohesion())));
        OnAccept();
    }
    const std::string own = m_Golfer ? m_Golfer->GetName() : "";
    std::string first, second;
    // The story for a first swap is told once per golfer, guarded by its own flag.
    if (m_Golfer && !FaceTip(m_Golfer, 0x10000)) {
        SetFaceTip(m_Golfer, 0x10000);
        FormatTextId(first, 29855, own);
        FormatTextId(second, 29895, own);
    }
    // A won licensed pro has a separate story with its own flag. When both are due, this one
    // overwrites the first, and both flags are used up.
    if (m_Golfer && PlayerReference::IsLicensedProName(wonName.c_str()) && !FaceTip(m_Golfer, 0x20000)) {
        SetFaceTip(m_Golfer, 0x20000);
        FormatTextId(first, 29856, own, wonName, wonName, own);
        FormatTextId(second, 29896, own);
    }
    // With neither story due, the pending story is left untouched.
    if (!first.empty()) {
        PendingTeamStory.Story = first;
        PendingTeamStory.Headline = second;
        PendingTeamStory.Layout = NewspaperStoryLayout;
        PendingTeamStory.NextScreen = Screen_TeamMode1;
        PendingTeamStory.Picture = 0;
    }
}

// Sorts the state by number range; the last digit is the column. The base Process runs in every
// case, also after a change made here.
unsigned CTeamFaceShell::Process() {
    const int state = GetState();
    if (state == Cmd_Text) {
        OnAccept();
    } else if (state >= 2000 && state < 2004) {
        ShowAttributes(state - 2000);
    } else if (state >= 1000 && state < 1004) {
        const int i = state - 1000;
        // The box is the source: its state is written to the golfer at the same team position, and
        // only if that golfer could be selected. The control box below works the same way.
        if (m_Command.SelectPlayer(m_Command.TeamGetPlayerId(i)) && m_ActiveBoxes[i])
            m_Command.PlayerSetActiveStatus(m_ActiveBoxes[i]->IsSelected() ? 1 : 0);
    } else if (state >= 3000 && state < 3004) {
        const int i = state - 3000;
        if (m_Command.SelectPlayer(m_Command.TeamGetPlayerId(i)) && m_ControlBoxes[i])
            m_Command.PlayerSetControlType(m_ControlBoxes[i]->IsSelected() ? FacePerson : FaceComputer);
    } else if (state >= 4000 && state < 4004 && m_Mode == TeamFace_Won) {
        PickMember(state - 4000);
    }
    return CFwdBkScreen::Process();
}

// One table for where each mode goes on accept and back and which buttons it gets. A button kind
// of 0 means none: the joined and team pages have no forward button, and the won page has no back
// button.
CTeamFaceShell::ModeRoad CTeamFaceShell::RoadOfMode(int mode) {
    switch (mode) {
    case TeamFace_LineUp:
        return {Screen_Pairings, Screen_TeamTourMap, 2, 1};
    case TeamFace_Joined:
        return {Screen_CreatePlayer2, Screen_TeamTourNewspaper, 0, 4};
    case TeamFace_Won:
        return {Screen_TeamTourNewspaper, Screen_TeamTourNewspaper, 1, 0};
    case TeamFace_Team:
        return {Screen_CreatePlayer2, Screen_TeamTourNewspaper, 0, 3};
    default:
        return {Screen_TeamTourNewspaper, Screen_TeamTourNewspaper, 0, 0};
    }
}

bool CTeamFaceShell::OnAccept() {
    // In the line-up, accepting means starting the event. A refused start keeps the page open,
    // with nothing saved and no exit code set.
    if (m_Mode == TeamFace_LineUp && !LaunchTeamEvent())
        return false;
    m_Command.SaveToFile();
    SetExitCode(RoadOfMode(m_Mode).Accept);
    return CFwdBkScreen::OnAccept();
}

bool CTeamFaceShell::OnBack() {
    SetExitCode(RoadOfMode(m_Mode).Back);
    m_Command.SaveToFile();
    return CFwdBkScreen::OnBack();
}

// Kind 2 gets a page button of its own, kind 1 the base screen's, and 0 adds nothing. The argument
// is ignored.
void CTeamFaceShell::AddForwardButton(int) {
    const int kind = RoadOfMode(m_Mode).Forward;
    if (kind == 2)
        CreatePageButton(5, 0, 2, 1);
    else if (kind == 1)
        CFwdBkScreen::AddForwardButton(0);
}

void CTeamFaceShell::AddBackButton(int) {
    const int kind = RoadOfMode(m_Mode).BackButton;
    // Kinds above 1 are passed on as the button's type, so 3 and 4 give the team and joined pages
    // different buttons.
    if (kind == 1)
        CFwdBkScreen::AddBackButton(0);
    else if (kind > 1)
        CreatePageButton(kind, 0, 3, 1);
}

// Expects the event and the player's team to be selected. Empty positions have a negative id and
// do not count. A wrong number is reported to the player with the size of the difference.
bool CTeamFaceShell::CheckActivePlayers() {
    int count = 0;
    for (int position = 0; position < 4; ++position) {
        const int id = m_Command.TeamGetPlayerId(position);
        if (id >= 0 && m_Command.SelectPlayer(id) && m_Command.PlayerGetActiveStatus() != 0)
            ++count;
    }
    int difference = 0;
    const unsigned text = LineUpText(count, m_Command.EventNumOpponents(), difference);
    if (!text)
        return true;
    std::string message;
    FormatTextId(message, text, difference);
    CErrorCommand().Show(message.c_str(), FaceTitle, 0);
    return false;
}

// Checks the line-up and the purse, sets up the game, books the cost and opens the board, in that
// order, so a refusal comes before any money is booked. False means the page stays open.
bool CTeamFaceShell::LaunchTeamEvent() {
    // A second accept after a successful start must not set up the game or charge the team again.
    if (m_Launched)
        return false;
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    m_Command.SelectCurrentEvent();
    if (!golfer || !m_Command.IsValidEvent()) {
        CErrorCommand().Show(31471, FaceTitle, 0);
        return false;
    }
    // Kept because the selection moves several times below; the reset, the new selection and the
    // match board all use this id.
    const int eventId = m_Command.GetEventId();
    // Everything that can refuse the start is asked before the event or the game is touched.
    const bool completed = m_Command.IsEventCompleted();
    m_Command.SelectTeamWithPlayer(golfer->GetName());
    const int ownTeam = m_Command.GetTeamId();
    // Read while the player's team is selected; DifficultyForGap needs it at the end.
    const int ownPosition = m_Command.TeamGetLadderPos();
    if (ownTeam >= 0 && !CheckActivePlayers())
        return false;
    // Without a team the golfer plays alone and counts as one.
    int ownCount = 1;
    if (ownTeam >= 0) {
        ownCount = 0;
        for (int position = 0; position < 4; ++position) {
            const int id = m_Command.TeamGetPlayerId(position);
            if (id >= 0 && m_Command.SelectPlayer(id) && m_Command.PlayerGetActiveStatus() != 0)
                ++ownCount;
        }
    }
    m_Command.SelectTeam(m_Command.EventGetTeamOpponent());
    // The opponents' active golfers are set before they are counted below.
    m_Command.EventTeamSetActivePlayers();
    const int opponentPosition = m_Command.TeamGetLadderPos();
    const int opponentCount = m_Command.TeamGetNumActivePlayers();
    m_Command.SelectTeamWithPlayer(golfer->GetName());
    // The groups pair the two sides golfer by golfer: they must be of one size.
    int difference = 0;
    if (const unsigned text = LineUpText(ownCount, opponentCount, difference)) {
        TypedDebugStrings::GetInstance()->Log(30, "CTeamFaceShell::LaunchTeamEvent: %d golfers against %d\n", ownCount,
                                              opponentCount);
        std::string message;
        FormatTextId(message, text, difference);
        CErrorCommand().Show(message.c_str(), FaceTitle, 0);
        return false;
    }
    const bool inProgress = m_Command.IsEventInProgress();
    int cost = 0;
    // The cost is worked out only for a fresh start with a team; resuming an event under way is
    // free.
    if (!inProgress && ownTeam >= 0) {
        m_Command.SelectRound(0);
        GUID home = golfer->GetHomeCourseGuid();
        // The cost is the entrance fee plus travel from the golfer's home course to the selected
        // round's course. With a fee of 500 and travel of 200, a purse of 700 is enough and 699 is
        // refused.
        cost = m_Command.EventEntranceFee() + m_Command.GetTravelCost(&home, m_Command.RoundCourseGUID(), static_cast<TourStatus>(0));
        if (!m_Charge)
            cost = 0;
        // A launch that charges nothing (the challenge offered to a bankrupt team) needs no
        // purse: refused on a negative one, the offered challenge could never be played.
        if (m_Charge && !PurseCovers(m_Command.TeamGetPurseBalance(), cost)) {
            // The first refusal for lack of money opens the longer explanation and notes that on
            // the golfer; later ones show a short message.
            if (!golfer->ViewedTTOutOfMoney()) {
                golfer->ViewedTTOutOfMoney(true);
                AddChild(new TeamTourNewbieShell(this, 3));
            } else {
                CErrorCommand().Show(31486, FaceTitle, 0);
            }
            return false;
        }
    }
    // A completed event is cleared so it can be played again, which waits until the checks above
    // have passed.
    if (completed)
        m_Command.EventReset(eventId);
    m_Command.SelectEvent(eventId);

    // The round's field is the two teams alone.
    if (CGameSettings* settings = CSystemCommand().GetGameSettings())
        settings->FlushSelectedPlayers();
    TeamTourGameSetup setup;
    // A set-up that fails ends here, before the fee is booked and before m_Launched is set, so the
    // player can try again.
    if (!setup.LaunchCareerEvent(false, &m_Command, golfer, static_cast<USERMODE>(7), true))
        return false;
    // The set-up leaves the opponent selected: the fee is the player's team's.
    m_Command.SelectTeamWithPlayer(golfer->GetName());
    // Uses inProgress as read before the set-up, so the choice matches the one made when the cost
    // was worked out. The cost is booked as a negative amount.
    if (!inProgress && ownTeam >= 0) {
        std::string entry;
        FormatTextId(entry, 31529, m_Command.EventName() ? m_Command.EventName() : "");
        m_Command.TeamFinanceAddEntry(entry.c_str(), -cost);
    }
    m_Launched = true;
    // The event's format picks the board; an event of neither kind opens none.
    if (m_Command.EventIsMatchChampFormat())
        AddChild(new CMatchLeaderBoardShell(eventId));
    else if (m_Command.EventIsCupPlayFormat())
        AddChild(new CCupLeaderBoardShell());

    const int difficulty = DifficultyForGap(ownPosition, opponentPosition);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (settings) {
        // Each golfer of the field gets the career golfer's control method, computer golfers
        // included.
        const DWORD method = golfer->GetControlMethod(true);
        for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
            CPlayer* player = ref ? ref->GetPlayer() : nullptr;
            if (!player)
                continue;
            player->SetControlMethod(method);
            if (auto* computer = dynamic_cast<AIGolfer*>(player)) {
                // A separate command finds the golfer's team, leaving m_Command on the player's.
                // Only computer golfers of other teams get the new difficulty; the player's
                // computer teammates keep theirs.
                TeamTourCommand team(0);
                team.SelectTeamWithPlayer(player->GetName());
                if (team.GetTeamId() != ownTeam)
                    computer->GetAIAbility()->SetDifficulty(static_cast<AIDIFFICULTY>(difficulty));
            }
        }
    }
    return true;
}
