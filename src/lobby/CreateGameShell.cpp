/*
 * Page on which a player names a new network game and picks its difficulty and control method.
 * Enter builds the name field and the two lists, then fills them from the registry through
 * LoadDefaults. The controls hold the choices from then on: SaveDefaults and ApplySettings read
 * them back from there. OnAccept checks the input, stores it, applies it to the game settings and
 * goes on to the setup page, while OnBack stores it in most cases and applies nothing.
 */
#include "lobby/CreateGameShell.h"

#include <algorithm>
#include <cstring>

#include "app/ScreenIds.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/DirectMouse.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/RegEntry.h"
#include "interfaces/TextInfo.h"
#include "lobby/LobbyRecords.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/EditTextShell.h"

namespace {
// Both keys hold a value called DEFAULTGAME, but with different contents: the game's name under
// this one, the list choices under the next.
constexpr const char* CreateUsersKey = "Software\\Quorvane\\Verdanix\\Users";
constexpr const char* CreateInterfaceKey = "Software\\Quorvane\\Verdanix\\Interface";
constexpr DWORD JoystickControl = 4096;
// The help lines of the page's controls.
constexpr int Help_Name = 20247;
constexpr int Help_Difficulty = 20248;
constexpr int Help_Control = 20249;

// One line of a list: the id of its text and the value that is stored and applied. Saved records
// hold the value, not the line number, so lines can be reordered without changing their meaning.
struct CreateChoice {
    DWORD Text;
    int Value;
};
constexpr CreateChoice DifficultyChoices[] = {{32138, -1}, {29314, 0}, {29315, 1}, {29316, 2}, {29317, 3}};
// The values do not follow the order of the lines (512 comes before 256), so a line number can
// never stand in for one.
constexpr CreateChoice ControlChoices[] = {{32138, 0}, {29277, 512}, {29278, 256}, {29279, 1024}, {29280, 2048}, {29281, 4096}};

CRect CreateScaled(CDialogScreen* screen, const CRect& rect) {
    return CRect(screen->ScaleX(rect.left), screen->ScaleY(rect.top), screen->ScaleX(rect.right), screen->ScaleY(rect.bottom));
}

// A missing list reads as 0, which is also a real value in both tables.
int SelectedValue(ComboBoxShell* list) { return list ? list->GetSelectedValue() : 0; }

void SelectValue(ComboBoxShell* list, int value) {
    if (!list)
        return;
    const int line = list->FindItemValue(value);
    // A value that no line carries, such as one from a damaged record, selects the first line.
    list->SetSelection(line >= 0 ? line : 0, false);
}
} // namespace

CCreateGameShell::CCreateGameShell()
    : CFwdBkScreen(GetRootShell(), 1005, 32140, CRect(0, 0, 1024, 768), true, true) {}

CCreateGameShell::~CCreateGameShell() {
    // The pictures and labels have AutoDelete turned off in Enter, so the page owns them. Each is
    // taken off the animation list before it is deleted, so that the list keeps no dangling
    // pointer. The pointers are null if Enter never ran.
    for (Animate* drawable : {static_cast<Animate*>(m_Pictures[0]), static_cast<Animate*>(m_Pictures[1]),
                              static_cast<Animate*>(m_Labels[0]), static_cast<Animate*>(m_Labels[1]),
                              static_cast<Animate*>(m_Labels[2])}) {
        if (drawable) {
            RemoveAnimation(drawable);
            delete drawable;
        }
    }
}

void CCreateGameShell::Enter() {
    CFwdBkScreen::Enter();
    auto picture = [&](DWORD id, int x, int y) {
        auto* shown = new ShowAnimate(new SurfaceFrame(id, CPoint(ScaleX(x), ScaleY(y)), 1.0f, GetTxtInstance(), nullptr),
                                      static_cast<SortOrder>(35), 1, 0);
        shown->AutoDelete(false);
        ShowAnimation(shown);
        return shown;
    };
    auto label = [&](DWORD id, const CRect& rect) {
        auto* text = new AnimatedText(new TextInfo(id, CreateScaled(this, rect), 14, 0x22, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f));
        text->AutoDelete(false);
        text->SetSortOrder(static_cast<SortOrder>(36));
        ShowAnimation(text);
        return text;
    };
    m_Pictures[0] = picture(2712, 231, 216);
    m_Pictures[1] = picture(2711, 374, 298);
    m_Labels[0] = label(32128, CRect(270, 308, 368, 324));
    auto* info = new TextInfo("", CreateScaled(this, CRect(388, 308, 688, 324)), 14, 0x20, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetMaxLength(static_cast<int>(lobby::GameNameLength));
    info->DirNamesOnly(true);
    info->SetTextColorOn(0, 0xFFFFFF);
    info->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    // The field's box is picture 2711 under it.
    m_Name = new CEditTextShell(this, info, CreateGameCmd_Name, CEditTextShell::NoFrame);
    m_Name->SetHelpTextId(Help_Name);
    AddControl(m_Name);
    m_Name->SetEditing(true);
    m_Name->SelectAll(true);
    m_Name->SelectAll(false);
    SetFocusChild(m_Name);
    // Builds one list and gives each line its text and its value under the same index. A null from
    // CreateComboBox is passed on, and SelectedValue and SelectValue accept it.
    auto list = [&](int command, int y, const CreateChoice* choices, std::size_t count, int help) {
        ComboBoxShell* box = CreateComboBox(this, 2, 0, command, 520, y, GetScaleX(), GetScaleY(), false, false);
        if (!box)
            return box;
        box->SetHelpTextId(help);
        for (std::size_t i = 0; i < count; ++i) {
            // The qualified name calls AnimatedList's own AddString, even where ComboBoxShell has
            // one of the same name.
            box->AnimatedList::AddString(choices[i].Text);
            box->SetItemValue(static_cast<int>(i), choices[i].Value);
        }
        box->SetSelection(0, false);
        AddControl(box);
        return box;
    };
    m_Lists[0] = list(CreateGameCmd_Difficulty, 350, DifficultyChoices, std::size(DifficultyChoices), Help_Difficulty);
    m_Lists[1] = list(CreateGameCmd_Control, 400, ControlChoices, std::size(ControlChoices), Help_Control);
    m_Labels[1] = label(32130, CRect(355, 356, 515, 372));
    m_Labels[2] = label(32131, CRect(355, 406, 515, 422));
    PlayAnimations();
    // Has to come after the field and both lists are made, since it writes straight into them.
    // Without a stored record the lists stay on their first line.
    LoadDefaults();
    // The last game's name is offered chosen whole: typing replaces it, an arrow key keeps it.
    if (m_Name)
        m_Name->SelectAll(true);
}

// Keys that the base screen does not use go to the name field, whichever control has the focus, so
// typing always edits the name. The key is then reported as handled in any case.
bool CCreateGameShell::OnKey(KeyboardInput* input) {
    if (CFwdBkScreen::OnKey(input))
        return true;
    if (m_Name) {
        m_Name->SetEditing(true);
        m_Name->OnKey(input);
    }
    return true;
}

bool CCreateGameShell::IsJoystickConnected() { return GlobalDirectMouseC::IsJoyStickConnected(); }

// Both checks come before anything is stored or applied, so a refusal leaves the registry and the
// game settings as they were and the page open for correction.
bool CCreateGameShell::OnAccept() {
    CErrorCommand box;
    if (static_cast<DWORD>(SelectedValue(m_Lists[1])) == JoystickControl && !IsJoystickConnected()) {
        box.Show(31537, 31536, 0);
        return false;
    }
    std::string name;
    if (m_Name)
        m_Name->GetText(name);
    // True for an empty name as well as for one made only of spaces.
    if (name.find_first_not_of(' ') == std::string::npos) {
        box.Show(29329, 27402, 0);
        return false;
    }
    SaveDefaults();
    ApplySettings();
    SetExitCode(Screen_GameSetup);
    return CFwdBkScreen::OnAccept();
}

bool CCreateGameShell::OnBack() {
    // The choices are not stored when control value 2048 goes with a difficulty other than 0: 2048
    // with -1 or 2 is dropped, 2048 with 0 is kept. The checks of OnAccept are not made here.
    if (!(SelectedValue(m_Lists[1]) == 2048 && SelectedValue(m_Lists[0]) != 0))
        SaveDefaults();
    SetExitCode(Screen_SessionState405);
    return CFwdBkScreen::OnBack();
}

void CCreateGameShell::SaveDefaults() {
    std::string name;
    if (m_Name)
        m_Name->GetText(name);
    // Without a name nothing is stored at all, so the list choices of the earlier record stay too.
    if (name.empty())
        return;
    // Plain text: a name with per-cent signs is stored as typed.
    std::memset(m_GameName, 0, sizeof(m_GameName));
    // Copies at most 32 characters into the zeroed 33 bytes, so the last one remains the
    // terminator. The whole array is stored, which gives the record the fixed size that
    // LoadDefaults looks for.
    std::memcpy(m_GameName, name.data(), std::min(name.size(), sizeof(m_GameName) - 1));
    {
        CreateRegEntry users(HKEY_CURRENT_USER, CreateUsersKey);
        users.SetValue("DEFAULTGAME", m_GameName, sizeof(m_GameName), REG_BINARY);
    }
    // Three 32-bit numbers, 12 bytes, the size LoadDefaults insists on. It reads back only the
    // first two, so a change of layout must be made in both places.
    const std::int32_t record[3] = {SelectedValue(m_Lists[0]), SelectedValue(m_Lists[1]), 1};
    CreateRegEntry interfaceKey(HKEY_CURRENT_USER, CreateInterfaceKey);
    interfaceKey.SetValue("DEFAULTGAME", record, sizeof(record), REG_BINARY);
}

void CCreateGameShell::LoadDefaults() {
    {
        RegEntry users(HKEY_CURRENT_USER, CreateUsersKey);
        // Larger than the record, so that a somewhat longer value shows by its size and is not
        // taken for a name.
        char buffer[64] = {};
        // Only the 33-byte record is a game name.
        if (users.IsOpen() && users.GetValue("DEFAULTGAME", buffer, sizeof(buffer)) == sizeof(m_GameName)) {
            std::memcpy(m_GameName, buffer, sizeof(m_GameName));
            // The stored bytes may lack a terminator, and SetText is given a plain C string.
            m_GameName[sizeof(m_GameName) - 1] = '\0';
            if (m_Name)
                m_Name->SetText(m_GameName);
        }
    }
    RegEntry interfaceKey(HKEY_CURRENT_USER, CreateInterfaceKey);
    std::int32_t record[8] = {};
    if (interfaceKey.IsOpen() && interfaceKey.GetValue("DEFAULTGAME", record, sizeof(record)) == 12) {
        SelectValue(m_Lists[0], record[0]);
        SelectValue(m_Lists[1], record[1]);
    }
}

void CCreateGameShell::ApplySettings() {
    NetworkCommand network;
    network.Select(0);
    CSystemCommand system;
    if (CGameSettings* settings = system.GetGameSettings()) {
        // The values go over as they stand in the tables, so the first difficulty line passes -1.
        settings->DifficultySetting(static_cast<DifficultyLevel>(SelectedValue(m_Lists[0])));
        settings->ControlMethod(static_cast<DWORD>(SelectedValue(m_Lists[1])));
    }
    network.SetMultiplayerObservers(1);
}
