/*
 * Runs three team screens over one shared list panel: Enter builds the panel and lets the virtual
 * FillList add the rows, and Process then acts on the current state. A row is not a member index:
 * it is clamped to the list, read back as the team position stored in the row, and only then
 * turned into a golfer or a game player index. The choosing and waiting screens send that game
 * player index, while the team-mate screen sends the team position itself. The choosing team is
 * found once, in the constructor, and reached through one of its golfers from then on.
 */
#include "ingame/ShotShells.h"

#include <cstdint>
#include <string>

#include "app/AppShell.h"
#include "ingame/PopupDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/BallAnimate.h"
#include "interfaces/Camera.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/Hole.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/ProgramCursor.h"

namespace {

constexpr int TeamShotOrder = 36;
// The limit binds every member but the one at team position 0. With 2 attempts made a golfer is
// listed with 1 use left and may still be picked; with 3 he is refused.
constexpr int MaxTeamMateUses = 3;
// Our panel picture is 400 wide, while the headings, the list and its scroll bar reach 426:
// across, the picture is stretched to hold them.
constexpr float TeamPanelStretch = 440.0f / 400.0f;

// Accepts a null golfer and one without a ball, so callers need only test the result.
BallAnimate* TeamBallOf(CPlayer* golfer) {
    CGolfBall* ball = golfer ? golfer->GetGolfBall() : nullptr;
    return ball ? ball->GetBallAnimate() : nullptr;
}

// The members of a team in array order (the array ends at its first null entry).
int TeamMemberCount(CTeam* team) {
    if (!team)
        return 0;
    CPlayer** members = team->GetPlayerArray();
    int count = 0;
    // The size test stands first, so a full array without a null entry is not read past its end.
    while (count < team->GetSize() && members[count])
        ++count;
    return count;
}

// Any position outside the team gives null, including the -1 that RowMember returns for an empty
// list; a null team counts as having no members.
CPlayer* TeamMember(CTeam* team, int position) {
    return position >= 0 && position < TeamMemberCount(team) ? team->GetPlayerArray()[position] : nullptr;
}

// The team-mate uses count within the round: the round's statistics, else the golfer's own.
int ShotAttempts(CPlayer* golfer) {
    PlayerStats* stats = golfer ? (golfer->GetRoundStats() ? golfer->GetRoundStats() : golfer->GetStats()) : nullptr;
    // A golfer without any statistics counts as having made no attempts, which leaves him all his
    // uses.
    return stats ? static_cast<int>(stats->GetNumShotAttempts()) : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The choosing screen

ShotShell::ShotShell(int game) : CGameScreen(GetRootShell(), FullScreenRect()) {
    m_Game.Select(game);
    const CGameSettings* settings = m_Game.GetSettings();
    m_NotType12 = !settings || settings->TypeOfPlay() != TypeOfPlay_12;
    m_OriginY = static_cast<int>(170.0f * GetScaleY());
    CTeam* team = m_Game.GetTeamWithHonors();
    // The first golfer in game order who belongs to the team stands for it. If no team has the
    // honours, the index stays -1 and HonourTeam returns null for as long as the screen exists, so
    // the list stays empty.
    for (int i = 0; team && i < m_Game.GetNumPlayers(); ++i)
        if (CPlayer* golfer = m_Game.GetPlayer(i); golfer && golfer->GetTeam() == team) {
            m_TeamGolfer = i;
            break;
        }
}

CTeam* ShotShell::HonourTeam() {
    CPlayer* member = m_TeamGolfer >= 0 ? m_Game.GetPlayer(m_TeamGolfer) : nullptr;
    return member ? member->GetTeam() : nullptr;
}

// The order matters: FillList appends to m_List, so the list must exist first, and a row can be
// selected only after the rows are in. This runs from Enter rather than the constructor, so the
// call to FillList reaches the derived screen's version.
void ShotShell::BuildPanel(unsigned heading2, unsigned heading3) {
    const float sx = GetScaleX(), sy = GetScaleY();
    auto at = [&](int l, int t, int r, int b) {
        return CRect(static_cast<int>(static_cast<float>(m_OriginX + l) * sx),
                     static_cast<int>(static_cast<float>(m_OriginY + t) * sy),
                     static_cast<int>(static_cast<float>(m_OriginX + r) * sx),
                     static_cast<int>(static_cast<float>(m_OriginY + b) * sy));
    };
    m_Panel = popups::ShowPicture(this, 11144, at(0, 0, 0, 0).TopLeft(), sx * TeamPanelStretch, sy, TeamShotOrder);
    const int size = ScaleY(10);
    m_Headings[0] = popups::ShowText(this, 24231u, at(36, 55, 189, 68), size, 4, 0xFFFFFF, TeamShotOrder);
    m_Headings[1] = popups::ShowText(this, heading2, at(188, 55, 319, 68), size, 4, 0xFFFFFF, TeamShotOrder);
    m_Headings[2] = popups::ShowText(this, heading3, at(318, 55, 425, 68), size, 4, 0xFFFFFF, TeamShotOrder);

    auto* list = new ListBoxInfo("", at(36, 72, 406, 156), size, 0, 0xFFFFFF, 0xFFFFFFFF, false);
    list->SetLineOffset(ScaleY(18));
    list->SetTextColorOn(0x0A0ADC, 0xFFFFFFFF);
    list->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    // The stops equal the distances between the left edges of the headings, 188 - 36 = 152 and 318
    // - 188 = 130. A heading that moves needs its stop changed too, or the column no longer lines
    // up with it.
    list->AddTabStop(static_cast<unsigned>(ScaleX(152)));
    list->AddTabStop(static_cast<unsigned>(ScaleX(130)));
    m_List = new CListBoxShell(this, list, Cmd_List, 1052, nullptr, sx, sy, 0, 1.0f);
    m_List->SetSortOrder(static_cast<SortOrder>(TeamShotOrder));
    FillList();
    CTeam* team = HonourTeam();
    // The team keeps its choice as a team position, which differs from the row once a member is
    // left out: with position 1 skipped, position 2 is shown in row 1.
    const int row = team ? MemberRow(team->PeekShotSelection()) : -1;
    // Before the team has a choice the first line is the one shown (as the preview and OK take
    // it), so it is the one highlighted.
    if (row >= 0)
        m_List->SetSelection(row, true);
    else if (m_List->GetNumLines() > 0)
        m_List->SetSelection(0, true);
    AddControl(m_List);
    // Raises the list state by hand, so that Process treats the row highlighted at the start like
    // a pick: it previews the ball, or sets the OK button on the team-mate screen.
    AddState(Cmd_List);
}

void ShotShell::BuildTitle(unsigned titleId) {
    const float sx = GetScaleX(), sy = GetScaleY();
    const CRect box(static_cast<int>(static_cast<float>(m_OriginX + 20) * sx),
                    static_cast<int>(static_cast<float>(m_OriginY + 24) * sy),
                    static_cast<int>(static_cast<float>(m_OriginX + 395) * sx),
                    static_cast<int>(static_cast<float>(m_OriginY + 48) * sy));
    m_Title = popups::ShowText(this, titleId, box, ScaleY(12), 38, 0, TeamShotOrder);
}

void ShotShell::Enter() {
    InitScreen(true, 0);
    BuildPanel(24232, 24233);
    BuildTitle(m_NotType12 ? 24224u : 24225u);
    const float sx = GetScaleX(), sy = GetScaleY();
    const CRect at(static_cast<int>(static_cast<float>(m_OriginX + 190) * sx),
                   static_cast<int>(static_cast<float>(m_OriginY + 163) * sy),
                   static_cast<int>(static_cast<float>(m_OriginX + 345) * sx),
                   static_cast<int>(static_cast<float>(m_OriginY + 183) * sy));
    m_OkButton = popups::AddButton(this, Cmd_Ok, 24220, at, CRect(0, 0, at.Width(), at.Height()), 1433, 1432,
                                   ScaleY(10), 0, 0xFFFFFF, TeamShotOrder);
    ShowCursorFully();
    PlayAnimations();
    MessageInput close;
    close.Code = GM_CLOSESCOREBOARD;
    if (CShell* root = GetRootShell())
        root->OnMessage(&close);
}

// Each pointer is cleared after its delete, so a second Exit finds only nulls, which delete
// ignores.
int ShotShell::Exit() {
    delete m_Panel;
    m_Panel = nullptr;
    for (AnimatedText*& heading : m_Headings) {
        delete heading;
        heading = nullptr;
    }
    delete m_Title;
    m_Title = nullptr;
    return CDialogScreen::Exit();
}

unsigned ShotShell::Process() {
    m_Camera.LetterBox(0.0f, 0.0f, CameraStart_Now);
    switch (GetState()) {
    case Cmd_Ok: SendShotSelection(m_List ? m_List->GetSelection(0) : -1); break;
    case Cmd_List: PreviewTeamBall(m_List ? m_List->GetSelection(0) : -1); break;
    default: KeepPreviewInView(); break;
    }
    return CDialogScreen::Process();
}

// Does nothing until a preview has placed a ball. After that it compares the golfer the camera
// follows with the one previewed and, when they differ, runs the whole preview again for the
// highlighted row.
void ShotShell::KeepPreviewInView() {
    if (!m_Previewed)
        return;
    for (int i = 0; i < m_Game.GetNumPlayers(); ++i)
        if (m_Game.GetPlayer(i) == m_Previewed) {
            if (m_Camera.GetFollowingPlayerId() != i)
                PreviewTeamBall(m_List ? m_List->GetSelection(0) : -1);
            return;
        }
}

int ShotShell::QueryAtPoint(POINT, int) { return 0; }

bool ShotShell::OnAccept() {
    SendShotSelection(m_List ? m_List->GetSelection(0) : -1);
    return true;
}

bool ShotShell::OnCancel() { return CDialogScreen::OnCancel(); }

// A negative row means the first line, not no line, so a list without a selection still yields a
// member. With 3 lines, -1 becomes 0 and 5 becomes 2; only a missing or empty list gives -1.
int ShotShell::ClampRow(int row) {
    const int lines = m_List ? m_List->GetNumLines() : 0;
    if (lines <= 0)
        return -1;
    if (row < 0)
        return 0;
    return row >= lines ? lines - 1 : row;
}

int ShotShell::RowMember(int row) {
    const int clamped = ClampRow(row);
    return clamped < 0 || !m_List ? -1 : m_List->GetItemValue(clamped);
}

// The reverse of RowMember, by a search through the item values. It also gives -1 for a member who
// is in the team but was not listed, such as one who quit.
int ShotShell::MemberRow(int position) {
    if (!m_List || position < 0)
        return -1;
    const int lines = m_List->GetNumLines();
    for (int row = 0; row < lines; ++row)
        if (m_List->GetItemValue(row) == position)
            return row;
    return -1;
}

int ShotShell::MemberPlayerIndex(int position) {
    CPlayer* member = TeamMember(HonourTeam(), position);
    if (!member)
        return -1;
    for (int i = 0; i < m_Game.GetNumPlayers(); ++i)
        if (m_Game.GetPlayer(i) == member)
            return i;
    return -1;
}

// The meaning of the value depends on the caller: SendMemberChoice passes a game player index,
// PlayerSelectShell a team position. The receiving side has to tell the two apart.
void ShotShell::SendPacket(int value) {
    // The fixed-width copy keeps the payload at 4 bytes whatever the size of int.
    const std::int32_t payload = value;
    auto* packet = new NetworkPacket(PKT_PLAYER, PacketFlags_None, sizeof payload,
                                     reinterpret_cast<const unsigned char*>(&payload));
    packet->SetSubType(SUB_SHOT_SELECTION);
    packet->SetGameID(static_cast<DWORD>(m_Game.GetGameID()));
    packet->SetPlayerID(static_cast<DWORD>(value));
    m_LastSent = value;
    // The packet is handed over to the application shell; it is deleted here only when there is no
    // shell to take it.
    if (CAppShell* app = GetAppShell())
        app->SendSessionMessage(GM_SENDPACKET, packet, true);
    else
        delete packet;
}

// A position that matches no player suppresses only the packet. For an empty list the position is
// -1, nothing is sent, and the clock reset and the closing still happen.
void ShotShell::SendMemberChoice(int position) {
    const int player = MemberPlayerIndex(position);
    if (player >= 0)
        SendPacket(player);
    MessageInput reset;
    reset.Code = GM_HOLECLOCKRESET;
    if (CShell* root = GetRootShell())
        root->OnMessage(&reset);
    // The base version is named on purpose. A virtual call would lead ShotShell::OnAccept back
    // into SendShotSelection without end, and on the waiting screen it would reach an override
    // that only returns false.
    CDialogScreen::OnAccept();
}

void ShotShell::SendShotSelection(int row) { SendMemberChoice(RowMember(row)); }

void ShotShell::FillList() {
    CTeam* team = HonourTeam();
    if (!m_List || !team)
        return;
    const bool metric = InMetric();
    const int members = TeamMemberCount(team);
    for (int p = 0; p < members; ++p) {
        CPlayer* golfer = team->GetPlayerArray()[p];
        BallAnimate* ball = TeamBallOf(golfer);
        // Members skipped here leave a gap between row numbers and team positions, which is why
        // each row carries its position.
        if (!ball || golfer->IsQuitter())
            continue;
        ball->MarkBall(true);
        // The distance stays 0 when the hole, its pin or the ball position is missing; the member
        // is listed all the same.
        float distance = 0.0f;
        CHole* hole = golfer->GetCurrentHole();
        const Position* at = golfer->GetBallPosition();
        if (hole && hole->PinPosition() && at)
            distance = at->GetLocation().DistanceFrom(hole->PinPosition());
        const std::string line = std::string(golfer->GetAlias()) + "\t" + ConvertDistance(distance, metric, false) +
                                 " " + GetLongUnits(distance, metric) + "\t" + ball->CurrentBallPosition().GetLieText();
        m_List->AddString(line.c_str());
        // The line just added is taken to be the last one. RowMember and MemberRow both depend on
        // this value, so a row added without it would name the wrong member.
        m_List->SetItemValue(m_List->GetNumLines() - 1, p);
    }
}

// Picks up the ball of every team member who has one and puts down only the chosen member's, so no
// other team ball is left in view. Without a chosen member all of them stay picked up and
// m_Previewed keeps its former value.
void ShotShell::PreviewTeamBall(int row) {
    CTeam* team = HonourTeam();
    CPlayer* chosen = TeamMember(team, RowMember(row));
    if (!team)
        return;
    for (int i = 0; i < m_Game.GetNumPlayers(); ++i) {
        CPlayer* golfer = m_Game.GetPlayer(i);
        BallAnimate* ball = TeamBallOf(golfer);
        // A member without a ball has nothing to show or hide.
        if (!golfer || golfer->GetTeam() != team || !ball)
            continue;
        ball->PickupBall();
        if (golfer != chosen)
            continue;
        ball->PlaceBall();
        m_Previewed = golfer;
        // Game and player are selected before the camera is attached and aimed, so that the ball
        // objects named below are those of this golfer.
        m_Camera.Select(0);
        m_Camera.SelectGame(m_Game.GetGameID());
        m_Camera.SelectPlayer(i);
        m_Camera.Attach(CameraObject_BallAddress, 0.0f, APosition(0.0f, 50.0f, -280.0f), CameraPath_Straight,
                        CameraStart_Now, 1);
        m_Camera.Target(CameraObject_Ball, 0.0f, CameraPath_Straight, CameraStart_Now);
        m_Camera.Pitch(0.13962635f, 0.0f, CameraStart_Now);
    }
}

// ---------------------------------------------------------------------------------------
// The waiting screen

ShotWaitShell::ShotWaitShell(int game) : ShotShell(game) {}

void ShotWaitShell::Enter() {
    InitScreen(true);
    BuildPanel(24232, 24233);
    BuildTitle(m_NotType12 ? 24228u : 24227u);
    PlayAnimations();
}

unsigned ShotWaitShell::Process() {
    m_Camera.LetterBox(0.0f, 0.0f, CameraStart_Now);
    switch (GetState()) {
    // This screen has no OK button; the state is raised when a choice arrives, and it keeps that
    // choice on show until stamp 0 is 2000 old.
    case Cmd_Ok:
        if (m_Clock.LastStamp(0) >= 2000) {
            AddState(-1);
        } else {
            // Raised again so that the next pass returns to this wait instead of the default
            // branch.
            AddState(Cmd_Ok);
            KeepPreviewInView();
        }
        break;
    case Cmd_List: PreviewTeamBall(m_List ? m_List->GetSelection(0) : -1); break;
    default: {
        // The engine (or a machine that went silent) may decide for the team.
        CTeam* team = HonourTeam();
        // Covers a choice that the team already holds although no packet came. Unlike an arriving
        // packet it skips the wait: the choice is sent from here and the screen closes at once.
        // Once m_Arrived is set, this path is shut.
        if (!m_Arrived && team && team->IsShotChoiceMade())
            SendMemberChoice(team->PeekShotSelection());
        else
            KeepPreviewInView();
        break;
    }
    }
    return CDialogScreen::Process();
}

// The parameter is read as a packet only under the PKT_PLAYER code. A repeated choice is ignored
// once one has arrived, so it cannot restart the wait; every message still goes on to the base
// class.
bool ShotWaitShell::OnMessage(MessageInput* input) {
    auto* packet = input && input->Code == PKT_PLAYER ? reinterpret_cast<NetworkPacket*>(input->Param) : nullptr;
    // Only a choice of this screen's game: another game's choice is not this team's.
    if (packet && packet->GetHeader() && packet->GetSubType() == SUB_SHOT_SELECTION &&
        static_cast<int>(packet->GetGameID()) == m_Game.GetGameID() && !m_Arrived)
        OnShotSelectionPacket();
    return CDialogScreen::OnMessage(input);
}

// The packet's own value is not read. The row comes from the team, so the team must already hold
// the new choice when this runs; otherwise the highlight stays where it was.
void ShotWaitShell::OnShotSelectionPacket() {
    CTeam* team = HonourTeam();
    const int row = team ? MemberRow(team->PeekShotSelection()) : -1;
    if (m_List) {
        if (row >= 0)
            m_List->SetSelection(row, true);
        // Locks the list so that the highlight stays on the choice that was made.
        m_List->Disable();
    }
    m_Arrived = true;
    // The stamp has to be set before Process meets Cmd_Ok, since the wait is measured from it.
    m_Clock.Stamp(0);
    AddState(Cmd_Ok);
}

// Accept and cancel are both refused, so the player who waits can neither decide for the team nor
// leave early.
bool ShotWaitShell::OnAccept() { return false; }

bool ShotWaitShell::OnCancel() { return false; }

// ---------------------------------------------------------------------------------------
// The team-mate screen

PlayerSelectShell::PlayerSelectShell(int game) : ShotShell(game) {}

void PlayerSelectShell::Enter() {
    InitScreen(true);
    BuildPanel(25991, 25992);
    BuildTitle(25990);
    const float sx = GetScaleX(), sy = GetScaleY();
    auto at = [&](int l, int t, int r, int b) {
        return CRect(static_cast<int>(static_cast<float>(m_OriginX + l) * sx),
                     static_cast<int>(static_cast<float>(m_OriginY + t) * sy),
                     static_cast<int>(static_cast<float>(m_OriginX + r) * sx),
                     static_cast<int>(static_cast<float>(m_OriginY + b) * sy));
    };
    const CRect ok = at(207, 163, 362, 183), close = at(40, 163, 195, 183);
    m_OkButton = popups::AddButton(this, Cmd_Ok, 24237, ok, CRect(0, 0, ok.Width(), ok.Height()), 1433, 1432,
                                   ScaleY(10), 0, 0xFFFFFF, TeamShotOrder);
    // Cmd_Close serves both as the command and as the text id of the caption, so changing its
    // number changes the caption as well.
    m_CloseButton = popups::AddButton(this, Cmd_Close, Cmd_Close, close, CRect(0, 0, close.Width(), close.Height()),
                                      1433, 1432, ScaleY(10), 0, 0xFFFFFF, TeamShotOrder);
    PlayAnimations();
}

unsigned PlayerSelectShell::Process() {
    switch (GetState()) {
    case Cmd_Ok: SendShotSelection(m_List ? m_List->GetSelection(0) : -1); break;
    // BuildPanel raised this state before the OK button existed; it is handled only here, after
    // Enter has finished, so the button is set correctly for the first row too.
    case Cmd_List: UpdateOkButton(); break;
    case Cmd_Close:
        CDialogScreen::OnCancel();
        return CDialogScreen::Process();
    default: break;
    }
    return CDialogScreen::Process();
}

bool PlayerSelectShell::OnAccept() {
    SendShotSelection(m_List ? m_List->GetSelection(0) : -1);
    return true;
}

bool PlayerSelectShell::MayTakeShot(int position) {
    CPlayer* member = TeamMember(HonourTeam(), position);
    if (!member)
        return false;
    // The member at position 0 may always be picked; for the others the attempts are compared with
    // the limit.
    return position == 0 || ShotAttempts(member) < MaxTeamMateUses;
}

// Unlike the base version, a refused choice does not close the screen. The check is repeated here
// because OnAccept arrives without passing through the OK button and its disabled state.
void PlayerSelectShell::SendShotSelection(int row) {
    const int position = RowMember(row);
    // No member to hand the shot to (or one out of uses): the screen stays for another choice.
    if (position < 0 || !MayTakeShot(position))
        return;
    // Sends the team position as it is, without converting it to a game player index, and does not
    // reset the hole clock.
    SendPacket(position);
    CDialogScreen::OnAccept();
}

void PlayerSelectShell::FillList() {
    CTeam* team = HonourTeam();
    if (!m_List || !team)
        return;
    CPlayer* current = m_Game.GetPlayer();
    const int members = TeamMemberCount(team);
    for (int p = 0; p < members; ++p) {
        CPlayer* golfer = team->GetPlayerArray()[p];
        // The current golfer cannot hand the shot to himself. Leaving him out shifts the rows: if
        // he is at position 1, row 1 shows position 2.
        if (golfer == current)
            continue;
        const int abilityId = SpecialAbilityTextId(golfer->GetSpecialAbility());
        // Without an ability the column is empty but keeps its tab, so the uses still land in the
        // third column.
        const std::string ability = abilityId != 0 ? TextOfId(static_cast<DWORD>(abilityId)) : std::string();
        std::string line = std::string(golfer->GetAlias()) + "\t" + ability + "\t";
        // Position 0 has no limit and shows a dash; another member with 1 attempt shows 3 - 1 = 2.
        line += p == 0 ? std::string("-") : std::to_string(MaxTeamMateUses - ShotAttempts(golfer));
        m_List->AddString(line.c_str());
        m_List->SetItemValue(m_List->GetNumLines() - 1, p);
    }
}

// Uses the same rule as SendShotSelection, so the button agrees with what a press would do. An
// empty list gives position -1, which names no member, and the button is disabled.
void PlayerSelectShell::UpdateOkButton() {
    if (!m_OkButton)
        return;
    if (MayTakeShot(RowMember(m_List ? m_List->GetSelection(0) : -1)))
        m_OkButton->EnableInState(ButtonState_Up);
    else
        m_OkButton->DisableInState(ButtonState_Up);
}
