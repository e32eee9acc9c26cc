/*
 * Lets a player type one line and sends it to everybody, to his team or to one remote golfer.
 * Enter builds the list and the field, and FillRecipients pairs each list row with a value in
 * m_Rows: a network id, or a negative marker for everybody or team. The chosen mode and row live
 * in file statics, so they outlast the box. SendChatText reads the mode to pick its targets, then
 * echoes the line locally through the session. List and m_Rows must stay in the same order, since
 * a row number indexes both.
 */
#include "ingame/ChatShell.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "app/AppShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/Display.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/EditTextShell.h"

namespace {

int s_ChatRecipientMode = ChatShell::Mode_Everybody;
int s_ChatRecipientRow = 0;

CRect ChatScreenRect() { return gpDisplay ? gpDisplay->FullScreenRect() : CRect(0, 0, 1024, 768); }

bool ChatIsComputer(const CPlayer* golfer) {
    return golfer->IsAIGolfer() || golfer->IsRemoteAIGolfer() || golfer->IsAIGroup() || golfer->IsRemoteAIGroup();
}

} // namespace

ChatShell::ChatShell(CShell* owner, int game) : CGameScreen(owner, ChatScreenRect()), m_Game(game) {
    m_BoxOrigin = CPoint(ScaleX(10), ScaleY(690));
}

ChatShell::~ChatShell() {
    DetachAnimation(m_Background);
    delete m_Background;
}

// Everybody and team have fixed rows equal to their mode numbers, 0 and 1. One-player mode names
// no row, so the remembered one stays.
void ChatShell::SetDefaultRecipient(int mode) {
    s_ChatRecipientMode = mode;
    if (mode == Mode_Everybody || mode == Mode_Team)
        s_ChatRecipientRow = mode;
}

int ChatShell::GetRecipientMode() { return s_ChatRecipientMode; }
int ChatShell::GetRecipientRow() { return s_ChatRecipientRow; }

void ChatShell::ResetRecipient() {
    s_ChatRecipientMode = Mode_Everybody;
    s_ChatRecipientRow = 0;
}

void ChatShell::Enter() {
    InitScreen(true, 0);
    const float sx = GetScaleX(), sy = GetScaleY();
    m_Recipients = CreateComboBox(this, 2, 0, RecipientListCommand, 10, 690, sx, sy, true, false);
    if (m_Recipients)
        AddControl(m_Recipients);

    const int left = ScaleX(225);
    m_Background = new ShowAnimate(
        new SurfaceFrame(BackgroundPicture, CPoint(left, m_BoxOrigin.y + ScaleY(2)), sx, sy, GetBmpInstance(), nullptr),
        static_cast<SortOrder>(35), 1, 0);
    // The destructor deletes this picture, so the animation system must not.
    m_Background->AutoDelete(false);
    AddAnimation(m_Background);

    const int top = m_BoxOrigin.y + ScaleY(2);
    auto* info = new TextInfo("", CRect(left + ScaleX(11), top, left + ScaleX(500), top + ScaleY(30)), ScaleY(12), 36,
                              0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    info->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    info->SetMaxLength(MaxChatLength);
    m_TextField = new CEditTextShell(this, info);
    m_TextField->SetSortOrder(static_cast<SortOrder>(36));
    AddControl(m_TextField);
    m_TextField->SetEditing(true);
    m_TextField->SelectAll(false);

    // Needs the combo box made above; without one, only m_Rows is filled.
    FillRecipients();
    PlayAnimations();
}

std::vector<ChatShell::Recipient> ChatShell::RecipientRows(int game) {
    std::vector<Recipient> rows;
    std::string text;
    GetString(EverybodyText, text);
    rows.push_back({text, EverybodyValue});
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    // The team row, when there is one, directly follows everybody and is therefore row 1, which
    // SetDefaultRecipient and FillRecipients count on.
    if (settings && settings->TypeOfPlayTeamSize() > 1) {
        GetString(TeamText, text);
        rows.push_back({text, TeamValue});
    }
    CGameCommand command(game);
    const int golfers = command.GetNumPlayers();
    for (int i = 0; i < golfers; ++i) {
        CPlayer* golfer = command.GetPlayer(i);
        // Leaves out empty places, golfers of this machine, remote computer golfers and those who
        // have left.
        if (!golfer || !golfer->IsRemote() || golfer->IsRemoteAIGolfer() || golfer->GoneFromGame())
            continue;
        const char* alias = golfer->GetAlias();
        rows.push_back({alias ? alias : "", golfer->GetRemoteID()});
    }
    return rows;
}

void ChatShell::FillRecipients() {
    m_Rows = RecipientRows(m_Game);
    if (!m_Recipients)
        return;
    m_Recipients->SetText("");
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        m_Recipients->AnimatedList::AddString(m_Rows[i].Text.c_str());
        m_Recipients->SetItemValue(static_cast<int>(i), m_Rows[i].Value);
    }
    const int count = static_cast<int>(m_Rows.size());
    // Falls back step by step: row 0, then the team row in team mode, then the remembered row if
    // it still exists. With row 4 remembered and three rows listed, one-player mode ends on row 0.
    int row = 0;
    if (s_ChatRecipientMode == Mode_Team && count > 1 && m_Rows[1].Value == TeamValue)
        row = 1;
    // The remembered row only where this list has it.
    if (s_ChatRecipientRow >= 0 && s_ChatRecipientRow < count)
        row = s_ChatRecipientRow;
    m_Recipients->SetSelection(row, true);
}

int ChatShell::GetSelectedRow() const {
    return m_Recipients ? m_Recipients->GetSelection(0) : -1;
}

// Counts as everybody when nothing valid is selected.
int ChatShell::SelectedValue() const {
    const int row = GetSelectedRow();
    return row >= 0 && row < static_cast<int>(m_Rows.size()) ? m_Rows[static_cast<std::size_t>(row)].Value
                                                             : EverybodyValue;
}

// Wraps at both ends: with five rows, -1 becomes 4 and 5 becomes 0. The choice is stored in the
// statics as well, the mode being worked out from the row's value and number.
void ChatShell::SelectRecipient(int row) {
    const int count = static_cast<int>(m_Rows.size());
    if (count == 0 || !m_Recipients)
        return;
    if (row < 0)
        row = count - 1;
    else if (row >= count)
        row = 0;
    m_Recipients->SetSelection(row, true);
    s_ChatRecipientRow = row;
    if (m_Rows[static_cast<std::size_t>(row)].Value == TeamValue)
        s_ChatRecipientMode = Mode_Team;
    else
        s_ChatRecipientMode = row != 0 ? Mode_Player : Mode_Everybody;
}

std::vector<int> ChatShell::CollectTeamTargets() {
    std::vector<int> targets;
    // The everybody and team markers are negative, so only a real network id takes this short way;
    // anything else goes on to the team search.
    if (s_ChatRecipientMode == Mode_Player && SelectedValue() >= 0) {
        targets.push_back(SelectedValue());
        return targets;
    }
    CGameCommand command(m_Game);
    const int golfers = command.GetNumPlayers();
    int self = -1;
    // Stops at the first local human, who stands for this machine.
    for (int i = 0; i < golfers && self < 0; ++i)
        if (CPlayer* golfer = command.GetPlayer(i); golfer && golfer->IsLocalHuman())
            self = i;
    int team = 0;
    if (self >= 0)
        team = command.GetPlayer(self)->GetTeamNumber();
    else
        self = 0; // nobody plays here: the first golfer and team 0 stand for this machine
    for (int i = 0; i < golfers; ++i) {
        CPlayer* golfer = command.GetPlayer(i);
        // A computer golfer's network id names nobody to send to.
        if (i == self || !golfer || ChatIsComputer(golfer) || golfer->GetTeamNumber() != team)
            continue;
        const int id = golfer->GetRemoteID();
        // Golfers who share a network id get the line once, not once per golfer.
        if (std::find(targets.begin(), targets.end(), id) == targets.end())
            targets.push_back(id);
    }
    return targets;
}

void ChatShell::SendChatText() {
    if (!m_TextField)
        return;
    std::string text;
    // The checks run on the whole text: all_of is also true for an empty one, so that case needs
    // no test of its own.
    m_TextField->GetText(text);
    // An empty or blank line says nothing: nothing goes out.
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }))
        return;
    if (text.size() > static_cast<std::size_t>(MaxChatLength))
        text.resize(static_cast<std::size_t>(MaxChatLength));
    // The engine takes a writable line; the text is only ever its argument.
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    NetworkCommand network;
    // One-player mode can still rest on row 0 when the remembered row is gone from the list; the
    // second test sends such a line to everybody instead of to the team.
    const bool everybody =
        s_ChatRecipientMode == Mode_Everybody || (s_ChatRecipientMode == Mode_Player && SelectedValue() == EverybodyValue);
    bool sent = false;
    if (everybody) {
        sent = network.SendChat(EverybodyValue, line.data()) != 0;
    } else {
        for (int id : CollectTeamTargets())
            sent = network.SendChat(id, line.data()) != 0 || sent;
    }
    if (sent)
        ShowOwnLine(network.GetClientId(-1), text);
}

void ChatShell::ShowOwnLine(int self, const std::string& text) {
    // The hub gives a line to the others only: the sender's session shows it here the way the
    // others see it (his name before it), once however many received it.
    std::vector<unsigned char> payload(ChatEchoTextOffset, 0);
    payload.insert(payload.end(), text.begin(), text.end());
    payload.push_back(0);
    NetworkPacket packet(GM_NET_TEXTMESSAGE, 0, static_cast<DWORD>(payload.size()), payload.data());
    packet.SetSender(self);
    // Packet and payload are locals, so the receiver has to be done with them when this call
    // returns.
    if (CAppShell* app = GetAppShell())
        app->DeliverSessionMessage(GM_NET_TEXTMESSAGE, reinterpret_cast<std::intptr_t>(&packet));
}

bool ChatShell::OnAccept() {
    // Sent first, while the field and the selection are still there to be read.
    SendChatText();
    return CGameScreen::OnAccept();
}

bool ChatShell::OnKey(KeyboardInput* input) {
    if (input && input->Message == WM_KEYDOWN) {
        switch (input->Key) {
        case VK_RETURN: OnAccept(); return true;
        case VK_ESCAPE: OnCancel(); return true;
        // With nothing selected the row is -1, so Up asks for -2 and lands on the last row, while
        // Down lands on row 0. Both keys still go on to the base class.
        case VK_UP: SelectRecipient(GetSelectedRow() - 1); break;
        case VK_DOWN: SelectRecipient(GetSelectedRow() + 1); break;
        default: break;
        }
    }
    return CGameScreen::OnKey(input);
}

unsigned ChatShell::Process() {
    // A pick in the combo box arrives as this state. It is stored like a key step, and typing then
    // goes back to the text field.
    if (GetState() == RecipientListCommand) {
        SelectRecipient(GetSelectedRow());
        if (m_TextField) {
            m_TextField->SetFocused(true);
            m_TextField->SetEditing(true);
        }
    }
    return CGameScreen::Process();
}
