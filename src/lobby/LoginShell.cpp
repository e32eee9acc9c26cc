/*
 * Builds the network login form, keeps its controls in step with the ticked boxes, and on
 * acceptance stores the player's choices for the lobby to read. Enter creates the controls and
 * fills them from the registry. Process then reacts to the state number, which carries the command
 * of a box or field, and OnAccept reads the fields again, checks them and writes the results. An
 * empty HostIPAddress is how a direct-IP host is later told from a joiner.
 */
#include "lobby/LoginShell.h"

#include <cstring>

#include "app/ScreenIds.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/RegEntry.h"
#include "interfaces/TextInfo.h"
#include "lobby/LobbyRecords.h"
#include "shell/ShellStatics.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace {
constexpr const char* LoginUsersKey = "Software\\Quorvane\\Verdanix\\Users";
constexpr DWORD Text_LoginTitle = 29063;
constexpr DWORD Text_LoginBoxTitle = 32017;
constexpr DWORD Text_NoAlias = 27515;
constexpr DWORD Text_NoAddress = 27526;
constexpr DWORD Text_BadAddress = 27527;
constexpr unsigned LoginLabelFormat = 0x26;
constexpr unsigned LoginFieldFormat = 0x24;
constexpr int LoginOrder = 35;
constexpr DWORD LoginGreyed = 0xA0A0A0;

CRect LoginScaled(CDialogScreen* screen, const CRect& rect) {
    return CRect(screen->ScaleX(rect.left), screen->ScaleY(rect.top), screen->ScaleX(rect.right), screen->ScaleY(rect.bottom));
}

std::string LoginFieldText(CEditTextShell* field) {
    std::string text;
    if (field)
        field->GetText(text);
    return text;
}

// The length counts the closing zero that REG_SZ data carries: an address of 9 characters is
// written as 10 bytes, and an empty text as 1.
void LoginWriteText(const char* name, const std::string& text) {
    CreateRegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
    key.SetValue(name, text.c_str(), static_cast<DWORD>(text.size() + 1), REG_SZ);
}
} // namespace

CLoginShell::CLoginShell()
    : CFwdBkScreen(GetRootShell(), 1005, static_cast<int>(Text_LoginTitle), CRect(0, 0, 1024, 768), true, true) {}

CLoginShell::~CLoginShell() {
    for (Animate** drawable : {reinterpret_cast<Animate**>(&m_AliasLabel), reinterpret_cast<Animate**>(&m_AddressLabel),
                               reinterpret_cast<Animate**>(&m_Heading), reinterpret_cast<Animate**>(&m_Panel)}) {
        // Enter made these with AutoDelete(false), so deleting them falls to this class. They come
        // off the display first, so that it keeps no pointer to a deleted object.
        if (*drawable) {
            RemoveAnimation(*drawable);
            delete *drawable;
            *drawable = nullptr;
        }
    }
}

void CLoginShell::AddForwardButton(int) {
    if (CHighlightBtnShell* button = CreatePageButton(8, 2115, 2, 1))
        button->SetButtonState(ButtonState_Down);
}

AnimatedText* CLoginShell::Text(DWORD id, const CRect& rect, unsigned format, DWORD colour) {
    // The labels white on the dark panel (black would not show there); greyed, a lighter grey
    // that still reads.
    auto* info = new TextInfo(id, LoginScaled(this, rect), 12, format, colour, 0xFFFFFFFF, false, 0.0f);
    info->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    info->DisabledColor(LoginGreyed);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    text->SetSortOrder(static_cast<SortOrder>(LoginOrder));
    ShowAnimation(text);
    return text;
}

// The command serves twice, as the id of the control and as the id of its label's text, so a box's
// command cannot be renumbered without changing its caption.
CheckBoxShell* CLoginShell::Box(int command, const CRect& rect, bool ticked, ControlGroupCell* group, int help) {
    const CRect place = LoginScaled(this, rect);
    auto* label = new TextInfo(static_cast<DWORD>(command), place, 12, 0x24, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    label->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    auto* box = new CheckBoxShell(this, static_cast<WORD>(command), place, ticked ? ButtonState_Down : ButtonState_Up,
                                  group, label, 1031, 1030, 1.0f, 1.0f);
    // The box greys its label for the light pages; on this dark panel it stays readable.
    label->DisabledColor(LoginGreyed);
    box->SetSortOrder(static_cast<SortOrder>(LoginOrder));
    box->SetHelpTextId(help);
    // The group cell starts null; the box that begins ticked is entered there so that the group
    // has a current choice.
    if (ticked)
        *group = box;
    AddControl(box);
    return box;
}

// The order here has to match the order in which Enter fills m_Boxes. Another command, or a call
// before Enter, gives null.
CheckBoxShell* CLoginShell::GetBox(int command) const {
    const int commands[4] = {LoginCmd_LAN, LoginCmd_DirectIP, LoginCmd_Join, LoginCmd_Host};
    for (int i = 0; i < 4; ++i)
        if (commands[i] == command)
            return m_Boxes[i];
    return nullptr;
}

bool CLoginShell::IsTicked(int command) const {
    CheckBoxShell* box = GetBox(command);
    return box && box->IsSelected();
}

void CLoginShell::Enter() {
    CFwdBkScreen::Enter();
    m_Panel = new ShowAnimate(new SurfaceFrame(11132, CPoint(ScaleX(259), ScaleY(180)), 1.0f, GetTxtInstance(), nullptr),
                              static_cast<SortOrder>(LoginOrder), 1, 0);
    m_Panel->AutoDelete(false);
    ShowAnimation(m_Panel);
    m_Boxes[0] = Box(LoginCmd_LAN, CRect(400, 254, 466, 270), true, &m_ConnectionGroup, 20212);
    m_Boxes[1] = Box(LoginCmd_DirectIP, CRect(597, 254, 707, 270), false, &m_ConnectionGroup, 20219);
    m_AliasLabel = Text(32019, CRect(286, 294, 374, 306), LoginLabelFormat);
    m_Heading = Text(Text_LoginTitle, CRect(500, 213, 791, 225), LoginLabelFormat, 0);
    m_Boxes[2] = Box(LoginCmd_Join, CRect(400, 376, 521, 392), true, &m_RoleGroup, 20215);
    m_Boxes[3] = Box(LoginCmd_Host, CRect(597, 376, 723, 392), false, &m_RoleGroup, 20214);

    auto field = [&](const CRect& rect, std::size_t length, int command, int help, int order, bool dirNames) {
        auto* info = new TextInfo("", LoginScaled(this, rect), 14, LoginFieldFormat, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        info->SetMaxLength(static_cast<int>(length));
        if (dirNames)
            info->DirNamesOnly(true);
        info->SetTextColorOn(0, 0xFFFFFF);
        info->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
        info->DisabledColor(LoginGreyed);
        auto* edit = new CEditTextShell(this, info, command, 2836, -10);
        edit->SetHelpTextId(help);
        edit->SetSortOrder(static_cast<SortOrder>(order));
        AddControl(edit);
        return edit;
    };
    m_AddressField = field(CRect(400, 405, 591, 438), lobby::HostAddressLength, LoginCmd_HostAddress, 20210, LoginOrder, false);
    {
        // The last address typed; read no further than the field holds.
        RegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        // The buffer has one byte more than the longest address and the read is offered one less
        // than the buffer, so a zero remains at the end even if the stored value lacks one.
        char last[lobby::HostAddressLength + 1] = {};
        if (key.IsOpen() && key.GetValue("LastHostIPAddress", last, sizeof(last) - 1) > 0)
            m_AddressField->SetText(std::string(last, strnlen(last, lobby::HostAddressLength)).c_str());
    }
    m_AddressLabel = Text(32010, CRect(127, 416, 372, 428), LoginLabelFormat);
    m_AliasField = field(CRect(400, 284, 591, 317), lobby::AliasLength, LoginCmd_Alias, 20213, LoginOrder + 1, true);
    m_AliasField->SetEditing(true);
    m_AliasField->SelectAll(true);
    m_AliasField->SelectAll(false);
    // This uses the address field, its label and the role boxes, so it comes after they are made.
    // m_ConnectionType starts at 0, which is neither command, so the call takes full effect and
    // the direct-IP part starts disabled.
    SelectConnectionType(LoginCmd_LAN);
    LoadDefaultUser();
    if (TookSharedTexture())
        StartTransition(5, -1);
}

// Callers make sure that direct IP is the chosen type. An address is wanted from a joiner, not
// from a host. For the label, Disable(false) is the call that brings it back.
void CLoginShell::UpdateAddressState() {
    const bool join = IsTicked(LoginCmd_Join);
    if (join) {
        m_AddressField->Enable();
        m_AddressLabel->Disable(false);
    } else {
        m_AddressField->Disable();
        m_AddressLabel->Disable(true);
    }
}

void CLoginShell::SelectConnectionType(int id) {
    // Choosing the current type again changes nothing, so Process can call this repeatedly.
    if (id == m_ConnectionType)
        return;
    m_ConnectionType = id;
    if (id == LoginCmd_DirectIP) {
        m_AddressLabel->Disable(false);
        m_Boxes[2]->Enable();
        m_Boxes[3]->Enable();
        m_AddressField->Show();
        UpdateAddressState();
    } else {
        m_AddressLabel->Disable(true);
        m_AddressField->Disable();
        m_Boxes[2]->Disable();
        m_Boxes[3]->Disable();
    }
}

unsigned CLoginShell::Process() {
    if (m_AliasField)
        m_AliasField->Enable();
    if (m_AliasLabel)
        m_AliasLabel->Disable(false);
    switch (GetState()) {
    case LoginCmd_LAN:
        m_AliasField->SetHelpTextId(20218);
        SelectConnectionType(LoginCmd_LAN);
        break;
    case LoginCmd_DirectIP:
        m_AliasField->SetHelpTextId(20220);
        SelectConnectionType(LoginCmd_DirectIP);
        break;
    case LoginCmd_Join:
    case LoginCmd_Host:
        // In a LAN game the address part must remain disabled whichever role box is ticked.
        if (IsTicked(LoginCmd_DirectIP))
            UpdateAddressState();
        break;
    case LoginCmd_Alias:
        // OnBack saves m_Alias without reading the field, so this copy is what Back stores.
        m_Alias = LoginFieldText(m_AliasField);
        break;
    case LoginCmd_HostAddress:
        m_HostAddress = LoginFieldText(m_AddressField);
        break;
    default:
        break;
    }
    return CFwdBkScreen::Process();
}

int CLoginShell::QueryAtPoint(POINT, int) { return 0; }

void CLoginShell::LoadDefaultUser() {
    if (!m_AliasField)
        return;
    RegEntry key(HKEY_CURRENT_USER, LoginUsersKey);
    BYTE buffer[64] = {};
    const DWORD read = key.IsOpen() ? key.GetValue("DEFAULTUSER", buffer, sizeof(buffer)) : 0;
    // Only the 26-byte record is an alias; anything else leaves it empty.
    m_Alias = lobby::AliasFromRegistry(buffer, read);
    m_AliasField->SetText(m_Alias.c_str());
}

void CLoginShell::SaveDefaultUser() {
    // Leaving with a blank alias keeps the name stored earlier.
    if (m_Alias.empty())
        return;
    // LoadDefaultUser accepts a record of just this size, so the full 26 bytes are written
    // whatever the alias length: 3 letters are followed by 23 zeros.
    BYTE record[26] = {};
    std::memcpy(record, m_Alias.data(), std::min(m_Alias.size(), lobby::AliasLength));
    CreateRegEntry key(HKEY_CURRENT_USER, LoginUsersKey);
    key.SetValue("DEFAULTUSER", record, sizeof(record), REG_BINARY);
}

bool CLoginShell::OnAccept() {
    m_AliasField->SetEditing(false);
    m_AddressField->SetEditing(false);
    // The field is read again so that the check uses what it holds now, not the copy Process last
    // took. Trimming first makes an alias of spaces alone count as missing.
    m_Alias = lobby::TrimSpaces(LoginFieldText(m_AliasField));
    CErrorCommand box;
    // A refused form returns false before anything is saved, so the registry and the settings stay
    // as they were.
    if (m_Alias.empty()) {
        box.Show(Text_NoAlias, Text_LoginBoxTitle, 0);
        return false;
    }
    m_HostAddress = LoginFieldText(m_AddressField);
    // The address matters to a direct-IP joiner; for a host or a LAN game whatever is left in the
    // field is not checked.
    if (IsTicked(LoginCmd_DirectIP) && IsTicked(LoginCmd_Join)) {
        if (m_HostAddress.empty()) {
            box.Show(Text_NoAddress, Text_LoginBoxTitle, 0);
            return false;
        }
        if (!lobby::IsValidIPAddress(m_HostAddress)) {
            box.Show(Text_BadAddress, Text_LoginBoxTitle, 0);
            return false;
        }
    }
    SaveDefaultUser();
    CSystemCommand system;
    if (CGameSettings* settings = system.GetGameSettings()) {
        settings->Login(m_Alias);
        settings->SuddenDeath(false);
        if (IsTicked(LoginCmd_LAN)) {
            // A LAN game writes no network value. It reads three ("HostPort", where it hosts, and
            // "LANBroadcastAddress" and "LANPort", where it looks for a hub) and never the host
            // address, which is the direct-IP game's.
            settings->GameType(PlayGolf_LAN);
        } else if (IsTicked(LoginCmd_DirectIP)) {
            settings->GameType(PlayGolf_DirectIP);
            // A host stores an empty HostIPAddress, which the lobby's LobbyHostsHere reads as
            // hosting. LastHostIPAddress is a separate value, written when there is an address, so
            // hosting once does not lose the address that Enter offers next time.
            if (IsTicked(LoginCmd_Host))
                m_HostAddress.clear();
            LoginWriteText("HostIPAddress", m_HostAddress);
            if (!m_HostAddress.empty())
                LoginWriteText("LastHostIPAddress", m_HostAddress);
        }
    }
    SetExitCode(Screen_StartSession);
    return CFwdBkScreen::OnAccept();
}

bool CLoginShell::OnBack() {
    // No checks here: a player may go back with an unfinished form, and an alias that is not blank
    // is still remembered.
    SaveDefaultUser();
    SetExitCode(Screen_MainMenu);
    return CFwdBkScreen::OnBack();
}
