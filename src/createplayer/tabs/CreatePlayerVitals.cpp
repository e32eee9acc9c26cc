/*
 * Builds the tab for a golfer's name, picture, hand, difficulty and control method, and shows a
 * career golfer's purse. Enter creates the controls and fills them from m_Golfer; after that
 * Process turns each command into a call that changes the golfer directly, so nothing is kept for
 * SaveUiState. The picture is chosen by stepping through m_MugShots, where m_CurrentMug equal to
 * the list's size means that the shown name is not in the list. A change of hand takes two steps:
 * the body is reloaded first, and a second command then turns the view.
 */
#include "createplayer/tabs/CreatePlayerVitals.h"

#include <algorithm>
#include <numbers>

#include "createplayer/CreatePlayerShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Body.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "interfaces/MugShots.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/CycleTextShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

// Relative to the install folder; ShowMugShot falls back on it when the golfer's own picture
// cannot be found.
constexpr const char* VitalsGenericMug = "data\\players\\generic_qv_pic.dds";
// Goes with VitalsControlValues entry by entry: the text at i stands for the method at i, so both
// must change together.
const int VitalsControlIds[5] = {29277, 29278, 29279, 29280, 29281};
const int VitalsControlValues[5] = {ControlMethod512, ControlMethod256, ControlMethod1024, ControlMethod2048,
                                    ControlMethod4096};

// Removes spaces at both ends and keeps those inside: "  Ann B " becomes "Ann B". A text of spaces
// alone becomes empty.
std::string VitalsTrim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Adds the backslash only where the folder lacks one. If the folder comes back empty, the path
// stays relative.
std::string VitalsInstallPath(const std::string& relative) {
    char install[MAX_PATH] = {};
    GetInstallDir(install);
    std::string path = install;
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path + relative;
}

} // namespace

CreatePlayerVitals::CreatePlayerVitals(CreatePlayerShell* owner, const CRect& rect, int mode)
    : CharacterViewTabShell(owner, rect), m_Mode(mode) {
    m_ShowsGolferView = false;
}

CreatePlayerVitals::~CreatePlayerVitals() = default;

// Controls and their entries are made first and the golfer's values set near the end, because an
// index can only be chosen from entries that exist.
void CreatePlayerVitals::Enter() {
    CharacterViewTabShell::Enter();
    CPlayer* golfer = m_Golfer.GetPlayer();
    // Without a golfer this is false, so the tab is laid out as for an editable one.
    const bool shipped = golfer && golfer->IsShippedPlayer();
    const bool career = m_Golfer.IsCareerPlayer();
    AddDrawable(capui::Picture(m_Screen, 2837, 0, 0, 34));
    AddDrawable(capui::Text(m_Screen, 31792, nullptr, CRect(160, 164, 495, 185), 12, 0x26, 0xFFFFFF));
    AddDrawable(capui::Text(m_Screen, 31807, nullptr, CRect(162, 219, 223, 252), 14, 0x26, 0xFFFFFF));

    auto* nameInfo = new TextInfo(29016u, capui::Scaled(m_Screen, CRect(233, 219, 424, 252)), 14, 0x24, 0xFFFFFF,
                                  0xFFFFFFFF, false, 0.0f);
    nameInfo->SetMaxLength(32);
    // A career golfer's name is limited to what a folder may be called, any other to what a file
    // may be called.
    if (career)
        nameInfo->DirNamesOnly(true);
    else
        nameInfo->FileNamesOnly(true);
    nameInfo->SetTextColorOn(4626150, 0xFFFFFF);
    nameInfo->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    m_NameField = new CEditTextShell(m_Screen, nameInfo, VitalsCmd_NameDone, 2835, -10);
    m_NameField->SetSortOrder(static_cast<SortOrder>(36));
    m_NameField->SetHelpTextId(20387);
    AddTabControl(m_NameField);
    // A career golfer's name can be typed only in mode 0, a shipped golfer's in no mode. The field
    // is still created, so the name shows.
    if ((career && m_Mode != 0) || shipped)
        m_NameField->Disable();

    if (shipped) {
        if (CHighlightBtnShell* shirt = CreateTextButton(m_Screen, 1, GetBmpInstance(), VitalsCmd_Shirt, VitalsCmd_Shirt,
                                                         m_Screen->ScaleX(260), m_Screen->ScaleY(405), 1.0f, 1.0f))
            AddTabControl(shirt);
    }
    // The list has to exist before ShowMugShot, which looks up the picture's place in it.
    BuildMugShotList();
    ShowMugShot(golfer ? golfer->GetMugShot() : "");
    // A shipped golfer keeps its picture, so the two step buttons are made only for others.
    if (!shipped) {
        for (const auto& [command, x, up, down] :
             {std::tuple{VitalsCmd_PrevMug, 203, 2807, 2806}, std::tuple{VitalsCmd_NextMug, 433, 2809, 2808}}) {
            auto* label = new TextInfo(29016u, CRect(0, 0, 39, 35), 15, 4, 3618615, 0xFFFFFFFF, false, 0.0f);
            auto* info = new ButtonInfo(GetBmpInstance(), command,
                                        CPoint(m_Screen->ScaleX(x), m_Screen->ScaleY(529)), CRect(0, 0, 39, 35),
                                        static_cast<DWORD>(up), static_cast<DWORD>(down), 0, ButtonState_Up);
            auto* button = new CHighlightBtnShell(m_Screen, info, nullptr, label, true, 1.0f, 1.0f, 0);
            button->SetHelpTextId(20855);
            AddTabControl(button);
            (command == VitalsCmd_PrevMug ? m_PrevMug : m_NextMug) = button;
        }
    }
    const int labelIds[4] = {31794, 29265, 29266, 25488};
    // Rows are 25 units apart, at 292, 317, 342 and 367. The last is the purse row: its value is
    // placed at 367 below, and UpdatePurse hides label 3 with it.
    for (int r = 0; r < 4; ++r)
        m_RowLabels[r] = AddDrawable(capui::Text(m_Screen, static_cast<DWORD>(labelIds[r]), nullptr,
                                                 CRect(215, 292 + 25 * r, 330, 312 + 25 * r), 14, 0x22, 0xFFFFFF));
    // Makes one choice beside the label of the given row; the command is what Process receives
    // when it changes.
    auto choice = [&](int command, int row, int help) {
        auto* info = new TextInfo("", capui::Scaled(m_Screen, CRect(335, 292 + 25 * row, 539, 312 + 25 * row)), 14,
                                  0x24, 6601060, 0xFFFFFFFF, false, 0.0f);
        info->SetTextColorOn(658140, 0xFFFFFFFF);
        info->SetTextColorOff(6601060, 0xFFFFFFFF);
        auto* cycle = new CycleTextShell(m_Screen, info, command);
        cycle->SetHelpTextId(help);
        AddTabControl(cycle);
        return cycle;
    };
    m_Hand = choice(VitalsCmd_Hand, 0, 20847);
    // The order matters: entry 1 means left-handed, both when the index is set below and when
    // Process reads it.
    m_Hand->AddStringId(29324);
    m_Hand->AddStringId(29323);
    if (shipped)
        m_Hand->Disable();
    m_Difficulty = choice(VitalsCmd_Difficulty, 1, 20190);
    // Process casts the index to DifficultyLevel, so the entries must follow the order of that
    // enum.
    for (int id : {29314, 29315, 29316, 29317})
        m_Difficulty->AddStringId(static_cast<unsigned>(id));
    m_Control = choice(VitalsCmd_Control, 2, 20191);
    for (int i = 0; i < 5; ++i) {
        m_Control->AddStringId(static_cast<unsigned>(VitalsControlIds[i]));
        // The method is stored with the entry, because its value is not the entry's index.
        m_Control->SetItemValue(i, VitalsControlValues[i]);
    }
    m_PurseValue = static_cast<AnimatedText*>(
        AddDrawable(capui::Text(m_Screen, 0, "", CRect(335, 367, 539, 387), 14, 0x20, 0xFFFFFF)));
    UpdatePurse();

    m_NameField->SetText(m_Golfer.GetName());
    m_Hand->SetIndex(m_Golfer.IsLeftHanded() ? 1 : 0);
    if (golfer) {
        m_Difficulty->SetIndex(static_cast<int>(golfer->GetDifficultyLevel(true)));
        const int index = m_Control->FindItemValue(static_cast<int>(golfer->GetControlMethod(true)));
        // A method that is not among the five gives a negative index, and the first entry is shown
        // instead.
        m_Control->SetIndex(std::max(index, 0));
    }
    if (m_RandomizeButton)
        m_RandomizeButton->SetHelpTextId(20840);
}

void CreatePlayerVitals::BuildMugShotList() {
    // The install folder's pictures and the ones the build drew, as one list; plain names only:
    // a name is joined to the folder, never used as a path of its own.
    m_MugShots.clear();
    for (const std::string& name : MugShotNames())
        if (IsPlainGolferFileName(name))
            m_MugShots.push_back(name);
    // The size stands for "none chosen" until ShowMugShot finds the name.
    m_CurrentMug = m_MugShots.size();
}

// Tries the install folder first, then the build's picture, then the generic one. If none is found
// or the load fails, the picture object is not replaced. The search at the end sets m_CurrentMug
// in every case.
void CreatePlayerVitals::ShowMugShot(const std::string& name) {
    const std::string wanted = IsPlainGolferFileName(name) ? VitalsInstallPath("data\\players\\" + name) : std::string();
    const std::string generic = VitalsInstallPath(VitalsGenericMug);
    std::string file;
    if (!wanted.empty() && PathFileExists(wanted.c_str()))
        file = wanted;
    else if (!wanted.empty())
        file = MugShotFile(name); // the build's picture of that name
    if (file.empty() && PathFileExists(generic.c_str()))
        file = generic;
    if (!file.empty()) {
        m_MugTexture->Release();
        if (SUCCEEDED(m_MugTexture->Load(7, file, static_cast<TextureLoadStyle>(1)))) {
            auto* picture = new ShowAnimate(new PassedSurfaceFrame(&m_MugTexture, CPoint(m_Screen->ScaleX(269),
                                                                                       m_Screen->ScaleY(480)),
                                                                   1.0f, 1.0f, nullptr, false),
                                            static_cast<SortOrder>(35), 1, 0);
            // This class deletes the picture itself when the next one replaces it, so the screen
            // must not.
            picture->AutoDelete(false);
            if (m_MugPicture) {
                // Both lists must let go of the old picture before it is deleted, or they would
                // keep a dangling pointer.
                m_Drawables.remove(m_MugPicture);
                m_Screen->RemoveAnimation(m_MugPicture);
                delete m_MugPicture;
            }
            m_MugPicture = picture;
            m_Drawables.push_back(picture);
            if (IsActive())
                ShowDrawable(picture);
            else
                picture->Hide();
        }
    }
    // Names are compared without regard to case. With no match the iterator is end(), which gives
    // the list's size, the mark for "none chosen".
    const auto it = std::find_if(m_MugShots.begin(), m_MugShots.end(), [&](const std::string& entry) {
        return CompareNoCase(entry, name) == 0;
    });
    m_CurrentMug = static_cast<std::size_t>(it - m_MugShots.begin());
}

// Wraps at both ends. With 5 pictures, back from 0 gives (0 + 5 + 4) % 5 = 4 and forward from 4
// gives (4 + 5 + 1) % 5 = 0. Adding count - 1 instead of taking 1 away keeps the unsigned sum from
// going below zero. With none chosen, forward starts at the first and back at the last.
void CreatePlayerVitals::StepMugShot(int direction) {
    if (m_MugShots.empty())
        return;
    const std::size_t count = m_MugShots.size();
    if (m_CurrentMug >= count)
        m_CurrentMug = direction > 0 ? 0 : count - 1;
    else
        m_CurrentMug = (m_CurrentMug + count + static_cast<std::size_t>(direction > 0 ? 1 : count - 1)) % count;
    const std::string name = m_MugShots[m_CurrentMug];
    ShowMugShot(name);
    if (m_MugPicture)
        ShowDrawable(m_MugPicture);
    if (CPlayer* golfer = m_Golfer.GetPlayer())
        golfer->SetMugShot(name.c_str());
}

// The trimmed name goes back into the field as well, so the screen shows exactly what is stored.
void CreatePlayerVitals::NameDone() {
    std::string typed;
    if (m_NameField)
        m_NameField->GetText(typed);
    const std::string name = VitalsTrim(typed);
    m_NameField->SetText(name.c_str());
    m_Golfer.SetName(name.c_str());
}

unsigned CreatePlayerVitals::Process() {
    if (IsActive()) {
        CPlayer* golfer = m_Golfer.GetPlayer();
        switch (GetState()) {
        case CapCmd_HandChanged: OnHandednessChanged(); break;
        case VitalsCmd_PrevMug: StepMugShot(-1); break;
        case VitalsCmd_NextMug: StepMugShot(1); break;
        case VitalsCmd_NameDone: NameDone(); break;
        case VitalsCmd_Difficulty:
            // Only 0 to 3 have a level, so any other index is dropped before the cast.
            if (golfer && m_Difficulty->GetIndex() >= 0 && m_Difficulty->GetIndex() <= 3)
                golfer->SetDifficultyLevel(static_cast<DifficultyLevel>(m_Difficulty->GetIndex()));
            break;
        case VitalsCmd_Control:
            if (golfer)
                golfer->SetControlMethod(static_cast<DWORD>(m_Control->GetSelectedValue()));
            break;
        case VitalsCmd_Hand:
            if (golfer) {
                // Runs while the golfer still has the old hand. The body is reloaded only after
                // the new hand is stored, and the view turns when the command posted last comes
                // back to this switch.
                UpdateCRaPStates(golfer->GetBody(), 12, 9, 0.0f, false);
                m_Golfer.SetLeftHanded(m_Hand->GetIndex() == 1);
                if (golfer->GetBody())
                    golfer->GetBody()->ReloadBody();
                m_Screen->AddState(CapCmd_HandChanged);
            }
            break;
        case VitalsCmd_Shirt:
            if (golfer) {
                // Goes to the next shirt and starts again after the last: with 4 entries, 3 + 1 =
                // 4 becomes 0.
                int n = GetCurrentProGolferShirtIndex() + 1;
                if (n >= GetNumberOfEntriesForCategoryAndSubcategoryIndex(1, 0))
                    n = 0;
                UpdateCRaPStates(golfer->GetBody(), 1, 0, static_cast<float>(n), true);
            }
            break;
        default: break;
        }
    }
    return CharacterViewTabShell::Process();
}

bool CreatePlayerVitals::ActivateTab() {
    const bool changed = CharacterViewTabShell::ActivateTab();
    AddState(CapCmd_FullBody);
    // Reads the purse again at each activation. It follows the base class's call, so the row is
    // hidden again for a golfer without a career should that call have shown it.
    UpdatePurse();
    return changed;
}

void CreatePlayerVitals::Randomize() {
    // Clears waiting requests first, so several presses lead to one randomizing.
    while (m_Screen->FindState(CapCmd_Randomize, true) >= 0) {
    }
    m_Screen->AddState(CapCmd_Randomize);
}

// Left adds half a turn to the present angle, so a quarter turn becomes three quarters; right sets
// a quarter turn whatever the angle was.
void CreatePlayerVitals::OnHandednessChanged() {
    if (m_Hand && m_Hand->GetIndex() == 1)
        GolferViewAngle += std::numbers::pi_v<float>;
    else
        GolferViewAngle = std::numbers::pi_v<float> / 2.0f;
}

// Empty because Process has already written each change to the golfer.
void CreatePlayerVitals::SaveUiState(int, BYTE*) {}

void CreatePlayerVitals::UpdatePurse() {
    if (CareerPlayer* career = m_Golfer.GetCareerPlayer()) {
        std::string money;
        PrintAmericanMoney(money, static_cast<int>(career->GetCurrentPurse()));
        if (m_PurseValue)
            m_PurseValue->SetText(money.c_str());
        return;
    }
    // No purse row for a golfer without a career.
    for (Animate* drawable : {m_RowLabels[3], static_cast<Animate*>(m_PurseValue)}) {
        if (!drawable)
            continue;
        // The row is taken off the screen but not deleted, as m_RowLabels and m_PurseValue still
        // point to it.
        m_Screen->RemoveAnimation(drawable);
        drawable->Hide();
    }
}
