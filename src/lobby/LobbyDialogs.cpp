/*
 * Runs the lobby's dialogs: a password prompt with an optional account name, a player search, its
 * results and the contact list. Helpers build the panel, words, fields and buttons in page
 * coordinates, and each dialog's Process acts on the command found in its state. The password
 * prompt blocks its caller in RunModal, while the others live on as child screens. A search goes
 * out through NetworkCommand and its answers return as GM_NET_SEARCHRESULT messages, which the
 * results screen collects as lines and shows again after each one. The contact list reuses that
 * screen, with one search for each name stored in the registry.
 */
#include "lobby/LobbyDialogs.h"

#include <algorithm>
#include <cstring>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/RegEntry.h"
#include "interfaces/TextInfo.h"
#include "lobby/LobbyRecords.h"
#include "lobby/LobbyShell.h"
#include "shell/AppServices.h"
#include "shell/GolfShell.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/AnimatedControlShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/PushButtonShell.h"

namespace {
constexpr DWORD DialogGrey = RGB(55, 55, 55);
constexpr DWORD DialogRed = RGB(220, 10, 10);
// The dialogs cover the page (their controls stand in page coordinates) and run modally.
const CRect DialogPage(0, 0, 1024, 768);
// Drawn above everything on the lobby's page (its lists and buttons reach order 38): the
// panel, then the words, fields and lists on it, then the buttons.
constexpr int PanelOrder = 39;
constexpr int ContentOrder = 40;
constexpr int ButtonOrder = 41;
constexpr std::size_t AccountPasswordLength = 64;
constexpr DWORD Text_NobodyFound = 32098;

// The help lines of the dialogs' controls.
constexpr int Help_SearchName = 20235;
constexpr int Help_SearchOk = 20236;
constexpr int Help_Cancel = 20237;
constexpr int Help_ResultList = 20238;
constexpr int Help_GoToRoom = 20239;
constexpr int Help_Close = 20240;
constexpr int Help_ContactList = 20241;
constexpr int Help_Delete = 20242;
constexpr int Help_RoomPassword = 20243;
constexpr int Help_AccountName = 20244;
constexpr int Help_AccountPassword = 20245;
constexpr int Help_PasswordOk = 20246;
// An account name fills at most the login's 32-byte field.
constexpr std::size_t AccountNameLength = 31;

CRect DialogScaled(CDialogScreen* screen, const CRect& rect) {
    return CRect(screen->ScaleX(rect.left), screen->ScaleY(rect.top), screen->ScaleX(rect.right), screen->ScaleY(rect.bottom));
}

// Auto-delete is off for the panels and words made by these helpers, so the dialog that asked for
// one owns it and must give it to DeleteDrawable.
ShowAnimate* DialogPanel(CDialogScreen* screen, DWORD id, int x, int y) {
    // The picture scales with the page, so the field drawn on it stays under the field's text.
    auto* panel = new ShowAnimate(new SurfaceFrame(id, CPoint(screen->ScaleX(x), screen->ScaleY(y)), screen->GetScaleX(), GetBmpInstance(), nullptr),
                                  static_cast<SortOrder>(PanelOrder), 1, 0);
    panel->AutoDelete(false);
    screen->ShowAnimation(panel);
    return panel;
}

// The size is rounded to the nearest whole number and held at 8 or more: 14 points at a vertical
// scale of 0.5 gives 7, which becomes 8.
AnimatedText* DialogText(CDialogScreen* screen, const char* text, const CRect& rect, unsigned format, float points = 14.0f) {
    // The words scale with the page as their box does, so a smaller page does not cut them.
    const int size = std::max(8, static_cast<int>(points * screen->GetScaleY() + 0.5f));
    auto* info = new TextInfo(text, DialogScaled(screen, rect), size, format, DialogGrey, 0xFFFFFFFF, false, 0.0f);
    auto* drawable = new AnimatedText(info);
    drawable->AutoDelete(false);
    drawable->SetSortOrder(static_cast<SortOrder>(ContentOrder));
    screen->ShowAnimation(drawable);
    return drawable;
}

// The command number is also the id of the label's text, so a button with other words needs a
// command of its own. The label's box starts at 0, 0 because it is relative to the button, whose
// place on the page is given separately.
CPushButtonShell* DialogButton(CDialogScreen* screen, int command, const CRect& rect, DWORD up, DWORD down, int size, int help) {
    const CRect place = DialogScaled(screen, rect);
    auto* label = new TextInfo(static_cast<DWORD>(command), CRect(0, 0, place.Width(), place.Height()), size, 0x25, 0xFFFFFF,
                               0xFFFFFFFF, false, 0.0f);
    label->SetTextColorOn(DialogRed, 0xFFFFFFFF);
    label->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    // A disabled button's picture is half faded to a mid grey: its words go dark to stay readable.
    label->DisabledColor(0x262626);
    auto* info = new ButtonInfo(GetBmpInstance(), command, place.TopLeft(), CRect(0, 0, place.Width(), place.Height()), up, down,
                                0, ButtonState_Up);
    auto* button = new CPushButtonShell(screen, info, nullptr, label, true, screen->GetScaleX(), screen->GetScaleY(), 0);
    button->SetSortOrder(static_cast<SortOrder>(ButtonOrder));
    button->SetHelpTextId(help);
    screen->AddControl(button);
    return button;
}

TextInfo* DialogFieldInfo(CDialogScreen* screen, const CRect& rect, std::size_t length) {
    auto* info = new TextInfo("", DialogScaled(screen, rect), 14, 0x24, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetMaxLength(static_cast<int>(length));
    info->SetTextColorOn(0, 0xFFFFFF);
    info->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    return info;
}

// Taken off the screen before it is deleted, so the screen is not left holding a dead pointer.
// Null is accepted, which lets destructors pass members that were never made or are already gone.
void DeleteDrawable(CDialogScreen* screen, Animate* drawable) {
    if (!drawable)
        return;
    screen->RemoveAnimation(drawable);
    delete drawable;
}

// Unlike the overload above, this one draws nothing: it only fetches the string with the given id.
std::string DialogText(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}

// One hook is shared by all password dialogs. As a static inside the function it is built on first
// use, so it can be set before a dialog exists.
RoomPasswordShell::PassHook& PasswordPassHook() {
    static RoomPasswordShell::PassHook hook;
    return hook;
}

// The account name last typed at the internet login in this run: the session's end forgets the
// settings' name, and a refused login is tried again with the name it was refused for.
std::string& LastAccountName() {
    static std::string name;
    return name;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Room password

RoomPasswordShell::RoomPasswordShell(CShell* owner, std::string heading)
    : CDialogScreen(owner, DialogPage), m_Heading(std::move(heading)) {}

// Giving a name, even an empty one, is what turns the prompt into a login with two fields;
// m_NameField stays unset otherwise, and the methods below test for that.
RoomPasswordShell::RoomPasswordShell(CShell* owner, std::string heading, std::string name)
    : CDialogScreen(owner, DialogPage), m_Heading(std::move(heading)), m_AsksName(true), m_Name(std::move(name)) {}

// After Exit these members are null and the calls do nothing; they matter for a dialog destroyed
// without leaving through Exit.
RoomPasswordShell::~RoomPasswordShell() {
    DeleteDrawable(this, m_NameLabel);
    DeleteDrawable(this, m_NamePanel);
    DeleteDrawable(this, m_Label);
    DeleteDrawable(this, m_HeadingText);
    DeleteDrawable(this, m_Panel);
}

int RoomPasswordShell::Exit() {
    // The fields and buttons go with the children; until then they are hidden with the rest.
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* control = dynamic_cast<CAnimatedControlShell*>(GetChildAt(i)))
            HideControl(control);
    // Takes the member by reference so that it can be set to null after the delete; without that
    // the destructor would delete the same drawable again.
    const auto drop = [this](auto*& drawable) {
        DeleteDrawable(this, drawable);
        drawable = nullptr;
    };
    drop(m_NameLabel);
    drop(m_NamePanel);
    drop(m_Label);
    drop(m_HeadingText);
    drop(m_Panel);
    return CDialogScreen::Exit();
}

// Replaces the hook that RunModal calls at the start of each pass; an empty hook switches the call
// off.
void RoomPasswordShell::SetPassHook(const PassHook& hook) { PasswordPassHook() = hook; }

void RoomPasswordShell::Enter() {
    CDialogScreen::Enter();
    InitDialog(0, true);
    m_Panel = DialogPanel(this, 2742, 350, 400);
    // The login's name stands on a panel of its own above the password's.
    const int headingTop = m_AsksName ? 254 : 330;
    // The login's extra row is the password's row moved up by 76: panel 400 to 324, label 411 to
    // 335, field 416 to 340. The heading moves by the same 76, from 330 to 254, and so ends at
    // 320, just above the upper panel. A change to one of these needs the same change to the
    // others.
    if (m_AsksName)
        m_NamePanel = DialogPanel(this, 2742, 350, 324);
    if (!m_Heading.empty()) {
        // Above the panel, on the page: white with a dark shadow.
        const int size = std::max(8, static_cast<int>(14.0f * GetScaleY() + 0.5f));
        auto* info = new TextInfo(m_Heading.c_str(), DialogScaled(this, CRect(330, headingTop, 626, headingTop + 66)), size, 0x11, 0xFFFFFF, 0x000000,
                                  false, 0.0f);
        m_HeadingText = new AnimatedText(info);
        m_HeadingText->AutoDelete(false);
        m_HeadingText->SetSortOrder(static_cast<SortOrder>(ContentOrder));
        ShowAnimation(m_HeadingText);
    }
    // The labels end just before the field's well, a size smaller than the other dialogs' so
    // that "Password" keeps clear of the panel's frame on its left.
    constexpr float LabelPoints = 13.0f;
    m_Label = DialogText(this, DialogText(32093).c_str(), CRect(362, 411, 425, 433), 0x26, LabelPoints);
    // An account's password may fill the login's wire field (64 bytes); a room's is shorter.
    const std::size_t length = m_Heading.empty() ? lobby::PasswordLength : AccountPasswordLength;
    // The heading decides what kind of password this is: with an empty one the field takes a
    // room's length and help line, with any other an account's.
    m_Field = new CEditPasswordShell(this, DialogFieldInfo(this, CRect(431, 416, 585, 433), length), 32064);
    m_Field->SetHelpTextId(m_Heading.empty() ? Help_RoomPassword : Help_AccountPassword);
    m_Field->SetSortOrder(static_cast<SortOrder>(ContentOrder));
    AddControl(m_Field);
    if (m_AsksName) {
        m_NameLabel = DialogText(this, DialogText(27378).c_str(), CRect(362, 335, 425, 357), 0x26, LabelPoints);
        // The limit of 31 characters leaves one byte of the login's field for the closing zero.
        auto* info = DialogFieldInfo(this, CRect(431, 340, 585, 357), AccountNameLength);
        info->DirNamesOnly(true);
        m_NameField = new CEditTextShell(this, info, 27378);
        m_NameField->SetHelpTextId(Help_AccountName);
        m_NameField->SetText(m_Name.c_str());
        m_NameField->SetSortOrder(static_cast<SortOrder>(ContentOrder));
        AddControl(m_NameField);
    }
    // The name is typed first when there is none yet; else the password.
    if (m_NameField && m_Name.empty())
        m_NameField->SetEditing(true);
    else
        m_Field->SetEditing(true);
    DialogButton(this, LobbyDialogCmd_Ok, CRect(424, 442, 502, 464), 2761, 2760, 10, Help_PasswordOk);
    DialogButton(this, LobbyDialogCmd_Cancel, CRect(513, 442, 592, 464), 2761, 2760, 10, Help_Cancel);
}

// OK goes on to the base Process even when Accept has refused an empty name, so the dialog keeps
// running. Cancel sets the result first and returns without the base call.
unsigned RoomPasswordShell::Process() {
    switch (GetState()) {
    case LobbyDialogCmd_Ok:
        Accept();
        break;
    case LobbyDialogCmd_Cancel:
        m_Result = 0;
        OnCancel();
        return 1;
    default:
        break;
    }
    return CDialogScreen::Process();
}

// Shared by the OK button and the Return key, so both make the same check. For a login the name
// must hold more than blanks; if it does not, the result is left alone and the dialog stays open.
void RoomPasswordShell::Accept() {
    if (m_NameField) {
        m_NameField->SetEditing(false);
        if (GetName().empty()) {
            // Nothing to log in as: said, and the name is typed.
            CErrorCommand box;
            box.Show(27380, 27402, 0);
            m_NameField->SetEditing(true);
            return;
        }
    }
    // Set before OnAccept, since RunModal returns m_Result as soon as it sees the dialog accepted.
    m_Result = 1;
    OnAccept();
}

// Always reports the key as handled, so the page under the dialog gets none. Return accepts on its
// release, and its other messages are swallowed here so that they reach neither the base screen
// nor a field.
bool RoomPasswordShell::OnKey(KeyboardInput* input) {
    if (input && input->Key == VK_RETURN && input->Message == WM_KEYUP) {
        Accept();
        return true;
    }
    if (input && input->Key == VK_RETURN)
        return true;
    // The login's two fields: Tab goes from one to the other, and keys go to the one typed in.
    CEditTextShell* typed = m_Field;
    if (m_NameField) {
        if (input && input->Key == VK_TAB) {
            if (input->Message == WM_KEYDOWN) {
                // The name field's state alone decides the direction: while it is being edited Tab
                // moves to the password, otherwise back to the name. Only the key press switches;
                // the other Tab messages are swallowed, or one stroke would switch twice.
                const bool toPassword = m_NameField->IsEditing();
                m_NameField->SetEditing(!toPassword);
                m_Field->SetEditing(toPassword);
            }
            return true;
        }
        if (m_NameField->IsEditing())
            typed = m_NameField;
    }
    if (CDialogScreen::OnKey(input))
        return true;
    // With neither field being edited the key goes to the password. The name field is then
    // switched off first, so that two fields are never left editing at once.
    if (typed) {
        if (typed == m_Field && m_NameField)
            m_NameField->SetEditing(false);
        typed->SetEditing(true);
        typed->OnKey(input);
    }
    return true;
}

// Blocks until the dialog is accepted, cancelled or has no parent, so it must be added to a shell
// before this is called. Each pass runs the hook, then either handles one waiting message or, with
// none waiting, advances the shells and shows a frame. The result is 1 for OK and 0 for Cancel.
int RoomPasswordShell::RunModal() {
    CAppServices& app = GetAppServices();
    while (!IsAccepted() && !IsCancelled() && GetParent()) {
        if (PasswordPassHook())
            PasswordPassHook()(*this);
        // Tested again because the hook is handed the dialog and may have closed it.
        if (IsAccepted() || IsCancelled())
            break;
        if (app.HasPendingMessage()) {
            // A false return ends the wait as a cancel, so the caller does not take a half-typed
            // password for an answer.
            if (!app.PumpOneMessage()) {
                m_Result = 0;
                break;
            }
        } else if (auto* root = dynamic_cast<CGolfShell*>(GetRootShell())) {
            // The qualified name calls CGolfShell's own Process even if the root's class overrides
            // it.
            root->CGolfShell::Process();
            app.PresentFrame();
        } else {
            break;
        }
    }
    return m_Result;
}

// Trims spaces and tabs at both ends but keeps those inside: "  Ann B " has its first letter at 2
// and its last at 6, which gives the 5 characters "Ann B". Blanks alone, or a dialog without a
// name field, give an empty string.
std::string RoomPasswordShell::GetName() const {
    if (!m_NameField)
        return {};
    std::string text;
    m_NameField->GetText(text);
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string RoomPasswordShell::GetPassword() const { return m_Field ? std::string(m_Field->GetText()) : std::string(); }

void RoomPasswordShell::WipePassword() {
    if (m_Field)
        m_Field->SetPassword("");
}

// The name goes both ways: it fills the field on entry, or the last accepted one does when it is
// empty, and it receives what was typed. Both strings change only when the answer is OK. Without a
// CGolfShell as root nothing is asked and the result is false.
bool AskAccountPassword(std::string& name, std::string& password) {
    auto* root = dynamic_cast<CGolfShell*>(GetRootShell());
    if (!root)
        return false;
    auto* dialog = new RoomPasswordShell(root, DialogText(27379), name.empty() ? LastAccountName() : name);
    root->AddChild(dialog);
    const bool ok = dialog->RunModal() == 1;
    if (ok) {
        name = dialog->GetName();
        password = dialog->GetPassword();
        LastAccountName() = name;
    }
    // Comes after the password has been copied out, and runs on Cancel too, so the field is
    // blanked either way.
    dialog->WipePassword();
    return ok;
}

// ---------------------------------------------------------------------------------------
// Search

CSearchShell::CSearchShell(CShell* owner) : CDialogScreen(owner, DialogPage) {}

CSearchShell::~CSearchShell() {
    DeleteDrawable(this, m_Label);
    DeleteDrawable(this, m_Panel);
}

void CSearchShell::Enter() {
    CDialogScreen::Enter();
    InitDialog(0, true);
    m_Panel = DialogPanel(this, 2742, 350, 400);
    m_Label = DialogText(this, (DialogText(32064) + ":").c_str(), CRect(369, 411, 425, 433), 0x25);
    m_Field = new CEditTextShell(this, DialogFieldInfo(this, CRect(431, 416, 585, 433), lobby::SearchLength), 32064);
    m_Field->SetHelpTextId(Help_SearchName);
    m_Field->SetSortOrder(static_cast<SortOrder>(ContentOrder));
    AddControl(m_Field);
    m_Field->SetEditing(true);
    DialogButton(this, LobbyDialogCmd_Ok, CRect(424, 442, 502, 464), 2761, 2760, 12, Help_SearchOk);
    DialogButton(this, LobbyDialogCmd_Cancel, CRect(513, 442, 592, 464), 2761, 2760, 12, Help_Cancel);
}

// The search is sent before the dialog accepts, while the field with the name is still there to
// read.
unsigned CSearchShell::Process() {
    switch (GetState()) {
    case LobbyDialogCmd_Ok:
        StartSearch();
        OnAccept();
        break;
    case LobbyDialogCmd_Cancel:
        OnCancel();
        break;
    default:
        break;
    }
    return CDialogScreen::Process();
}

// A key the base screen does not use goes to the name field, which is put back into editing first,
// so typing works without a click on it.
bool CSearchShell::OnKey(KeyboardInput* input) {
    if (CDialogScreen::OnKey(input))
        return true;
    if (m_Field) {
        m_Field->SetEditing(true);
        m_Field->OnKey(input);
    }
    return true;
}

// The base's answer is dropped and true returned, so a click beside the controls still counts as
// taken by the dialog.
bool CSearchShell::OnMouse(MouseInput* input) {
    CDialogScreen::OnMouse(input);
    return true;
}

void CSearchShell::StartSearch() {
    std::string name;
    if (m_Field)
        m_Field->GetText(name);
    NetworkCommand network;
    network.SearchUser(name.c_str());
    // Added to the owner and not to this dialog, because this one closes right after and the
    // results must outlive it.
    if (auto* owner = dynamic_cast<CGolfShell*>(GetOwner()))
        owner->AddChild(new SearchResultsShell(owner));
}

// ---------------------------------------------------------------------------------------
// Search results and contacts

SearchResultsShell::SearchResultsShell(CShell* owner) : CDialogScreen(owner, DialogPage) {}

SearchResultsShell::~SearchResultsShell() {
    DeleteDrawable(this, m_Header);
    DeleteDrawable(this, m_Panel);
}

// Builds the screen for both uses; the flag picks the first heading, the column widths, the text
// format and the place and command of the go-to-room button. It has to run before ShowLines, which
// relies on the list and the button being made together.
void SearchResultsShell::BuildLayout(bool contacts) {
    InitDialog(0, true);
    m_Panel = DialogPanel(this, 2743, 125, 150);
    const DWORD first = contacts ? 32065 : 32078;
    const std::string header =
        DialogText(first) + "\t" + DialogText(32079) + "\t" + DialogText(32080) + "\t" + DialogText(32081);
    m_Header = DialogText(this, header.c_str(), CRect(153, 162, 642, 175), contacts ? 0x8020 : 0x20);
    // These are widths, as 120, 100, 140 could not be rising positions. Header and list get the
    // same three, which keeps each column under its heading.
    const int stops[3] = {contacts ? 120 : 100, 100, contacts ? 140 : 100};
    for (int stop : stops)
        m_Header->GetTextInfo()->AddTabStop(static_cast<unsigned>(stop));
    auto* list = new ListBoxInfo("", DialogScaled(this, CRect(153, 188, 640, 351)), 14, contacts ? 0x8020 : 0x20, 0xFFFFFF,
                                 0xFFFFFFFF, false);
    for (int stop : stops)
        list->AddTabStop(static_cast<unsigned>(stop));
    list->SetTextColorOn(DialogRed, 0xFFFFFFFF);
    m_List = new CListBoxShell(this, list, LobbyDialogCmd_ResultList, 1052, nullptr, GetScaleX(), GetScaleY(), 0, 1.0f);
    m_List->SetHelpTextId(contacts ? Help_ContactList : Help_ResultList);
    m_List->SetSortOrder(static_cast<SortOrder>(ContentOrder));
    AddControl(m_List);
    // The contact list's button stands further left, at 296 to 420, because BuddiesShell::Enter
    // puts its delete button at 430 to 554, where the search results have this one.
    if (contacts)
        m_GoToRoom = DialogButton(this, LobbyDialogCmd_ContactGoToRoom, CRect(296, 366, 420, 389), 2757, 2756, 12, Help_GoToRoom);
    else
        m_GoToRoom = DialogButton(this, LobbyDialogCmd_GoToRoom, CRect(430, 366, 554, 389), 2757, 2756, 12, Help_GoToRoom);
    // Stays disabled until ShowLines has a line to select.
    m_GoToRoom->DisableInState(ButtonState_Up);
    m_Close = DialogButton(this, LobbyDialogCmd_Close, CRect(564, 366, 642, 389), 2761, 2760, 12, Help_Close);
}

void SearchResultsShell::Enter() {
    CDialogScreen::Enter();
    BuildLayout(false);
}

unsigned SearchResultsShell::Process() {
    switch (GetState()) {
    case LobbyDialogCmd_Close: OnAccept(); break;
    case LobbyDialogCmd_GoToRoom: GoToRoom(); break;
    default: break;
    }
    return CDialogScreen::Process();
}

bool SearchResultsShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_NET_SEARCHRESULT)
        return OnSearchResult(input);
    return CDialogScreen::OnMessage(input);
}

bool SearchResultsShell::OnKey(KeyboardInput* input) {
    CDialogScreen::OnKey(input);
    return true;
}

bool SearchResultsShell::OnMouse(MouseInput* input) {
    CDialogScreen::OnMouse(input);
    return true;
}

// Fills the list again from m_Lines at each call and selects the first line, so a selection made
// earlier goes back to the top when another result arrives. The nobody-found text appears only
// while there are no lines at all.
void SearchResultsShell::ShowLines() {
    if (!m_List)
        return;
    m_List->SetText("");
    for (const std::string& line : m_Lines)
        m_List->AddString(line.c_str());
    if (!m_Lines.empty()) {
        m_List->SetSelection(0, false);
        m_GoToRoom->EnableInState(ButtonState_Up);
    } else if (m_NobodyFound) {
        // Said in the list, where the results would be; nothing to select or go to.
        m_List->AddString(DialogText(Text_NobodyFound).c_str());
        m_List->SetSelection(-1, false);
    }
}

// The message carries the packet's address as a number in Param. A missing input, packet or
// header, or data that does not parse, gives false, and the record must not be used then.
bool SearchResultsShell::ReadResult(const MessageInput* input, SearchResultRecord& record) {
    const auto* packet = input ? reinterpret_cast<const NetworkPacket*>(input->Param) : nullptr;
    return packet && packet->GetHeader() && lobby::ReadSearchResult(packet->GetData(), packet->GetDataSize(), record);
}

bool SearchResultsShell::OnSearchResult(MessageInput* input) {
    SearchResultRecord record;
    // An unreadable result changes nothing on the screen, but the message still counts as handled.
    if (!ReadResult(input, record))
        return true;
    // A result without a name is the hub's word that it found nobody.
    if (record.Name[0] == '\0')
        m_NobodyFound = true;
    else
        m_Lines.push_back(lobby::SearchResultLine(record, DialogText(lobby::SearchStatusText(record.Status))));
    ShowLines();
    return true;
}

// The room is worked out from the text of the selected line, so the layout made by
// SearchResultLine and the reading done by MakeGoToRoom have to change together.
void SearchResultsShell::GoToRoom() {
    if (!m_List || m_List->TotalSelected() == 0)
        return;
    std::string line;
    m_List->GetSelectedText(line, 0);
    GoToRoomRecord record = lobby::MakeGoToRoom(line, DialogText(lobby::Text_SearchStatus));
    // The record lives on this stack and only its address is sent, so a receiver has to copy what
    // it wants to keep before OnMessage returns.
    MessageInput message{0, GM_LOBBYGOTOROOM, 0, reinterpret_cast<std::intptr_t>(&record)};
    if (CShell* root = GetRootShell()) {
        CShellCallScope scope;
        root->OnMessage(&message);
    }
    // Closing goes through the state, as if the close button had been pressed, and Process then
    // accepts the dialog.
    AddState(LobbyDialogCmd_Close);
}

BuddiesShell::BuddiesShell(CShell* owner) : SearchResultsShell(owner) {}

// Calls CDialogScreen::Enter directly, since SearchResultsShell::Enter would also build the search
// layout. The searches come last, when the list and buttons for their answers exist.
void BuddiesShell::Enter() {
    CDialogScreen::Enter();
    BuildLayout(true);
    m_Delete = DialogButton(this, LobbyDialogCmd_Delete, CRect(430, 366, 554, 389), 2757, 2756, 12, Help_Delete);
    m_Delete->DisableInState(ButtonState_Up);
    RefreshContacts();
}

unsigned BuddiesShell::Process() {
    switch (GetState()) {
    case LobbyDialogCmd_ContactGoToRoom: GoToRoom(); break;
    case LobbyDialogCmd_Delete: DeleteContact(); break;
    case LobbyDialogCmd_Close: OnAccept(); break;
    default: break;
    }
    // Skips SearchResultsShell::Process, which would handle the same close command a second time.
    return CDialogScreen::Process();
}

bool BuddiesShell::OnSearchResult(MessageInput* input) {
    // A contact who is not online is simply not listed.
    SearchResultRecord record;
    // Dropping nameless results here also keeps m_NobodyFound unset, so that message does not
    // appear among the contacts.
    if (!ReadResult(input, record) || record.Name[0] == '\0')
        return true;
    SearchResultsShell::OnSearchResult(input);
    if (!m_Lines.empty() && m_Delete)
        m_Delete->EnableInState(ButtonState_Up);
    return true;
}

// Starts over from the registry, where each contact is a subkey named after the player. Lines
// appear only as answers come in, so their order is that of the answers and not of the keys.
void BuddiesShell::RefreshContacts() {
    m_Lines.clear();
    if (m_List)
        m_List->SetText("");
    m_Contacts.clear();
    RegEntry key(HKEY_CURRENT_USER, LobbyContactsKey);
    char name[26] = {};
    while (key.IsOpen() && key.NextKey(name, sizeof(name))) {
        // strnlen stops at the buffer's 26 bytes, so a name that fills it without a closing zero
        // is not read past its end.
        const std::string text(name, strnlen(name, sizeof(name)));
        if (lobby::IsContactName(text))
            m_Contacts.push_back(text);
    }
    NetworkCommand network;
    for (const std::string& contact : m_Contacts)
        network.SearchUser(contact.c_str());
}

void BuddiesShell::DeleteContact() {
    if (!m_List || m_List->TotalSelected() == 0)
        return;
    std::string line;
    m_List->GetSelectedText(line, 0);
    // The name is the first column: "Ann\tLobby" gives "Ann", and a line without a tab is taken
    // whole.
    const std::string name = line.substr(0, line.find('\t'));
    // Only text that passes as a contact name reaches DeleteKey, the same test RefreshContacts
    // uses when it reads the keys.
    if (lobby::IsContactName(name)) {
        RegEntry key(HKEY_CURRENT_USER, LobbyContactsKey);
        key.DeleteKey(name.c_str());
    }
    RefreshContacts();
}
