/*
 * Runs the page on which golfers move between an available and a chosen list, with a panel of
 * details for the golfer shown. Controls post PlayerSelectCmd values as states, and Process turns
 * them into changes of the two indices, the arrays and the panel. PlayerReference pointers move
 * between m_Available and m_Chosen without being copied, and the visible lists are refilled from
 * these arrays, so a line number is also an array index. Panel edits are stored by
 * SaveSelectedPlayerTraits before another golfer is shown. InitSelection fills the lists and needs
 * the controls that Enter creates.
 */
#include "setup/PlayerSelectShell.h"

#include "setup/AIAbilityScreen.h"
#include "setup/PlayerSelectTextInfo.h"

#include <algorithm>
#include <cstring>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/MugShots.h"
#include "interfaces/Profile.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Strings.h"
#include "setup/SetupDrawables.h"
#include "shell/ShellInput.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/CycleTextShell.h"
#include "shell/controls/GraphicListBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

constexpr int SelectDepth = 35;
constexpr DWORD DetailHoverColor = 0x6E78FF; // RGB(255, 120, 110)
constexpr const char* PlayersFolder = "data\\players\\";
constexpr const char* GenericPicture = "data\\players\\generic_qv_pic.dds";
constexpr const char* FeaturedGolfer = "Zeltu Harvo";
// Runs parallel to ControlMethodTexts: the same index must mean the same method in both.
// SoakTestHotKeys also picks methods by their place here.
constexpr DWORD ControlMethods[] = {512, 256, 1024, 2048, 4096};
constexpr DWORD ControlMethodTexts[] = {29277, 29278, 29279, 29280, 29281};
constexpr DWORD DifficultyTexts[] = {29314, 29315, 29316, 29317};
constexpr DWORD TypeAheadPauseMs = 1000;

// Shared by all pages of this class rather than kept in a member, so it can still be true from an
// earlier page. Enter calls ShowDetails(false) to bring it in line with the new, hidden controls.
bool& DetailsShown() {
    static bool shown = false;
    return shown;
}

// Like the typed text, this outlives a page; the pause test in TypeAheadFind decides whether that
// text still counts.
DWORD& LastTypeAheadTick() {
    static DWORD tick = 0;
    return tick;
}

// A picture name from a golfer file is used only as a plain file name inside the players'
// folder: no folder part, no "..", nothing empty.
bool IsPlainPictureName(const char* name) {
    // "joe.dds" passes, while "..\joe.dds" fails at its backslash and "c:joe.dds" at its colon.
    // Null and names over 64 characters fail before the loop.
    if (!name || !*name || std::strlen(name) > 64)
        return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    for (const char* c = name; *c; ++c)
        if (*c == '\\' || *c == '/' || *c == ':')
            return false;
    return true;
}

bool UnderMouse(CShell* shell) {
    // Lets callers pass a control that was not created.
    if (!shell)
        return false;
    POINT point{};
    GetCursorPos(&point);
    return shell->HitTest(point);
}

} // namespace

std::string& CPlayerSelectShell::TypeAheadBuffer() {
    static std::string buffer;
    return buffer;
}

// Searches from the selected line to the end and then from the top, so a match above the selection
// is found too. Returns true just when the selection moved; a match on the line already selected
// gives false, and the caller then posts no state.
bool TypeAheadSelect(const std::string& prefix, CListBoxShell* list, PlayerReferenceArray* players, bool startAfter) {
    if (!list || !players || prefix.empty())
        return false;
    const int selected = list->GetSelection(0);
    const int start = std::max(selected, 0) + (startAfter ? 1 : 0);
    // The smaller of the two counts, so a line is not looked up beyond the end of the array.
    const int bound = std::min(list->GetNumLines(), static_cast<int>(players->size()));
    auto matches = [&](int line) {
        PlayerReference* entry = (*players)[line];
        if (!entry || !entry->GetPlayer())
            return false;
        const std::string name = entry->GetPlayer()->GetName();
        // The length test comes first: a name shorter than the typed text cannot match.
        return name.size() >= prefix.size() && CompareNoCase(name.substr(0, prefix.size()), prefix) == 0;
    };
    int found = -1;
    for (int line = start; line < bound && found < 0; ++line)
        if (matches(line))
            found = line;
    // Stops before start, so no line is tested twice.
    for (int line = 0; line < std::min(start, bound) && found < 0; ++line)
        if (matches(line))
            found = line;
    if (found < 0)
        return false;
    list->SetSelection(found, true);
    return found != selected;
}

CPlayerSelectShell::CPlayerSelectShell(CShell* owner, WORD availableHeading, WORD chosenHeading)
    : CFwdBkScreen(owner, 1005, 31532, CRect(0, 0, 1024, 768), true, true),
      m_ChosenHeadingId(chosenHeading), m_AvailableHeadingId(availableHeading), m_PictureTexture(0) {
    CSystemCommand system;
    // Can be null; the methods test it before use and fall back, for example to four golfers at
    // most in AddHighlightedPlayer.
    m_Settings = system.GetGameSettings();
}

CPlayerSelectShell::~CPlayerSelectShell() {
    // The groups hold pointers to the drawables deleted below, so they are emptied first.
    m_ListGroupContainer.Clear();
    m_DetailGroup.Clear();
    delete m_DetailPanel;
    delete m_ListPanel;
    for (AnimatedText*& label : m_RowLabels)
        delete label;
    delete m_HandicapText;
    delete m_ChosenHeading;
    delete m_AvailableHeading;
    delete m_Caption;
    delete m_Picture;
}

// The two arrays should be in place before this runs: MarkIneligiblePlayers, called near the end,
// does nothing without them.
void CPlayerSelectShell::Enter() {
    m_CurrentPlayer = nullptr;
    CFwdBkScreen::Enter();
    const DWORD start = GetAccurateTickCount();

    m_ListPanel = setupui::MakePicture(this, 1554, 0, 2, SelectDepth);
    AddAnimation(m_ListPanel);
    m_AvailableHeading =
        setupui::MakeText(this, m_AvailableHeadingId, nullptr, CRect(100, 78, 282, 89), 12, 34, 0xFFFFFF, SelectDepth);
    ShowAnimation(m_AvailableHeading);
    m_ChosenHeading =
        setupui::MakeText(this, m_ChosenHeadingId, nullptr, CRect(750, 78, 949, 89), 12, 34, 0xFFFFFF, SelectDepth);
    ShowAnimation(m_ChosenHeading);

    auto* availableInfo = new PlayerSelectTextInfo(setupui::Scaled(this, CRect(35, 110, 235, 370)), 12, m_Available);
    availableInfo->SetTextColorOn(0x0A0ADC, 0xFFFFFFFF);
    availableInfo->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    m_AvailableList = new CListBoxShell(this, availableInfo, PlayerSelectCmd_Available, 1052, &m_ListGroup, 1.0f, 1.0f,
                                        0, 1.0f);
    // A double click posts the same command as the Add button, so it passes through the same
    // checks.
    m_AvailableList->SetDoubleClickCommand(PlayerSelectCmd_Add);
    m_AvailableList->SetHelpTextId(20181);

    auto* chosenInfo = new ListBoxInfo("", setupui::Scaled(this, CRect(703, 110, 903, 370)), 12, 0, 0xFFFFFF,
                                       0xFFFFFFFF, false);
    chosenInfo->SetTextColorOn(0x0A0ADC, 0xFFFFFFFF);
    chosenInfo->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    m_ChosenList = new CGraphicListBoxShell(this, chosenInfo, PlayerSelectCmd_Chosen, 1582, 1581, 17, 19, 1, 1052,
                                            &m_ListGroup, 1.0f, 1.0f);
    m_ChosenList->SetDoubleClickCommand(PlayerSelectCmd_Remove);
    // A click on a line's picture is a request to switch the golfer between human and computer;
    // Process collects it with TakeImageToggled.
    m_ChosenList->EnableImageToggle(true);
    m_ChosenList->SetHelpTextId(20182);
    m_ChosenList->SetSortOrder(static_cast<SortOrder>(SelectDepth));
    AddControl(m_ChosenList);
    AddControl(m_AvailableList);

    auto* addInfo = new ButtonInfo(GetBmpInstance(), PlayerSelectCmd_Add, setupui::Scaled(this, 388, 114),
                                   CRect(0, 0, 266, 96), 1584, 1583, 0, ButtonState_Up);
    m_AddButton = new CHighlightBtnShell(this, addInfo, nullptr, nullptr, false, 1.0f, 1.0f, 0);
    m_AddButton->SetHelpTextId(20192);
    AddControl(m_AddButton);
    // Nothing in the available list is highlighted yet, so there is nothing to add.
    m_AddButton->DisableInState(ButtonState_Up);

    auto* removeInfo = new ButtonInfo(GetBmpInstance(), PlayerSelectCmd_Remove, setupui::Scaled(this, 349, 229),
                                      CRect(0, 0, 289, 96), 1586, 1585, 0, ButtonState_Up);
    m_RemoveButton = new CHighlightBtnShell(this, removeInfo, nullptr, nullptr, false, 1.0f, 1.0f, 0);
    m_RemoveButton->SetHelpTextId(20183);
    AddControl(m_RemoveButton);

    m_DetailPanel = setupui::MakePicture(this, 1552, 185, 414, SelectDepth);
    AddAnimation(m_DetailPanel);
    m_Caption = setupui::MakeText(this, 29268, nullptr, CRect(268, 440, 401, 451), 12, 32, 0xFFFFFF, SelectDepth);
    ShowAnimation(m_Caption);

    m_AbilityButton = CreateTextButton(this, 1, GetBmpInstance(), PlayerSelectCmd_Ability, PlayerSelectCmd_Ability,
                                       418, 352, 1.0f, 1.0f);
    // The builder's result is tested here and wherever the button is used, so the page also works
    // without it. It stays hidden until a computer golfer is shown.
    if (m_AbilityButton) {
        m_AbilityButton->SetHelpTextId(20185);
        AddControl(m_AbilityButton);
        HideControl(m_AbilityButton);
    }

    CreateDetailLabels();
    CreateDetailControls();
    LoadMugShotList();

    // Both picture buttons share size and row; x alone moves them: 243 gives a label from 243 to
    // 279.
    auto makePictureButton = [this](int command, int x, DWORD up, DWORD down) {
        auto* label = new TextInfo(static_cast<DWORD>(29016), setupui::Scaled(this, CRect(x, 618, x + 36, 649)), 15, 4,
                                   0x373737, 0xFFFFFFFF, false, 0.0f);
        auto* info = new ButtonInfo(GetBmpInstance(), command, setupui::Scaled(this, x, 618), CRect(0, 0, 36, 31), up,
                                    down, 0, ButtonState_Up);
        auto* button = new CHighlightBtnShell(this, info, nullptr, label, false, 1.0f, 1.0f, 0);
        button->SetHelpTextId(20855);
        AddControl(button);
        return button;
    };
    m_PreviousPicture = makePictureButton(PlayerSelectCmd_PreviousPicture, 243, 2807, 2806);
    m_NextPicture = makePictureButton(PlayerSelectCmd_NextPicture, 372, 2809, 2808);

    // Must come before ShowDetails and the grouping below: the first picture that can be loaded
    // creates m_Picture, which both of them use.
    ShowMugShot(GenericPicture);
    ShowDetails(false);
    MarkIneligiblePlayers();

    TypedDebugStrings::GetInstance()->Log(0, "Player select stuff took: %d\n",
                                          static_cast<int>(GetAccurateTickCount() - start));

    // The groups are filled last, once their members exist. Empty pointers are skipped, since the
    // ability button and the picture can be missing.
    m_ListGroupContainer.SetPoint(setupui::Scaled(this, 1009, 2));
    for (Animate* drawable : std::initializer_list<Animate*>{m_AvailableList, m_ChosenList, m_AddButton,
                                                             m_RemoveButton, m_AbilityButton, m_ListPanel,
                                                             m_ChosenHeading, m_AvailableHeading})
        if (drawable)
            m_ListGroupContainer.AddAnimation(drawable);
    m_DetailGroup.SetPoint(setupui::Scaled(this, 185, 414));
    for (Animate* drawable : std::initializer_list<Animate*>{
             m_DetailPanel, m_RowLabels[0], m_RowLabels[1], m_RowLabels[2], m_RowLabels[3], m_HandicapText,
             m_HumanComputer, m_Difficulty, m_ControlMethod, m_PreviousPicture, m_NextPicture, m_Caption, m_Picture})
        if (drawable)
            m_DetailGroup.AddAnimation(drawable);
}

void CPlayerSelectShell::CreateDetailLabels() {
    const DWORD labels[4] = {29263, 29265, 29266, 29267};
    // Rows lie 30 apart, in step with the values made in CreateDetailControls: row 2 runs from 575
    // to 587.
    for (int i = 0; i < 4; ++i) {
        // White: the details panel is dark.
        m_RowLabels[i] = setupui::MakeText(this, labels[i], nullptr, CRect(519, 515 + 30 * i, 628, 527 + 30 * i), 10,
                                           32, 0xFFFFFF, SelectDepth);
        m_RowLabels[i]->GetTextInfo()->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        m_RowLabels[i]->GetTextInfo()->SetFont(12, "QVX Sans", false, true, -1);
    }
}

void CPlayerSelectShell::CreateDetailControls() {
    auto rowInfo = [this](int row, DWORD textId, const char* text) {
        // Wide enough for the longest value ("Intermediate", "Mouse Swing"); the panel ends at 785.
        const CRect rect = setupui::Scaled(this, CRect(638, 515 + 30 * row, 775, 527 + 30 * row));
        // textId counts just when text is null, as for the human/computer row; the other rows pass
        // a text and an id of 0.
        TextInfo* info = text ? new TextInfo(text, rect, 10, 32, 0, 0xFFFFFFFF, false, 0.0f)
                              : new TextInfo(textId, rect, 10, 32, 0, 0xFFFFFFFF, false, 0.0f);
        // The value under the mouse turns red, a light red that still reads on the dark panel
        // (the deep red of the lists read 2.5:1 there).
        info->SetTextColorOn(DetailHoverColor, 0xFFFFFFFF);
        info->SetTextColorOff(0x64B964, 0xFFFFFFFF);
        // A value that cannot be changed is dimmed, yet still read on the dark panel.
        info->DisabledColor(0xA0A0A0);
        info->SetFont(12, "QVX Sans", false, true, -1);
        info->SetFormat(36);
        return info;
    };
    // The order of the two strings is relied on elsewhere: index 0 is human and index 1 is
    // computer in ShowPlayer and SaveSelectedPlayerTraits.
    m_HumanComputer = new CycleTextShell(this, rowInfo(0, 29269, nullptr), PlayerSelectCmd_HumanComputer);
    m_HumanComputer->AddStringId(29270);
    m_HumanComputer->SetHelpTextId(20188);
    m_Difficulty = new CycleTextShell(this, rowInfo(1, 0, ""), PlayerSelectCmd_Difficulty);
    // The index of a text is cast straight to a DifficultyLevel when the golfer is saved, so the
    // texts must keep the order of that type.
    for (DWORD text : DifficultyTexts)
        m_Difficulty->AddStringId(text);
    m_Difficulty->SetHelpTextId(20190);
    m_ControlMethod = new CycleTextShell(this, rowInfo(2, 0, ""), PlayerSelectCmd_ControlMethod);
    for (int i = 0; i < 5; ++i) {
        m_ControlMethod->AddStringId(ControlMethodTexts[i]);
        // Stores the method with its line, so ShowPlayer can find the line by value and saving can
        // read the value back.
        m_ControlMethod->SetItemValue(i, static_cast<int>(ControlMethods[i]));
    }
    m_ControlMethod->SetHelpTextId(20191);
    for (CycleTextShell* control : {m_HumanComputer, m_Difficulty, m_ControlMethod}) {
        AddControl(control);
        HideControl(control);
    }
    TextInfo* handicap = rowInfo(3, 0, "0");
    // The handicap cannot be changed here, so it gets the same white in both states instead of the
    // hover colour.
    handicap->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    handicap->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    m_HandicapText = new AnimatedText(handicap);
    m_HandicapText->AutoDelete(false);
    m_HandicapText->SetSortOrder(static_cast<SortOrder>(SelectDepth));
}

int CPlayerSelectShell::Exit() { return CFwdBkScreen::Exit(); }

int CPlayerSelectShell::IndexOf(PlayerReferenceArray* array, PlayerReference* entry) const {
    if (!array || !entry)
        return -1;
    // Accepts the same pointer or an equal reference, and the first hit wins. Callers use it after
    // a sort or refill to find where an entry ended up; -1 means it is not there.
    for (int i = 0; i < static_cast<int>(array->size()); ++i)
        if ((*array)[i] == entry || ((*array)[i] && *(*array)[i] == *entry))
            return i;
    return -1;
}

void CPlayerSelectShell::InitSelection() {
    if (!m_Available || !m_Chosen)
        return;
    // A local game has no use for golfers of other machines who are still in the chosen list. They
    // go into no other list, so they are deleted here.
    if (m_Settings && !m_Settings->IsRemoteGame()) {
        // Runs backwards, so an erase does not shift entries still to be looked at.
        for (int i = static_cast<int>(m_Chosen->size()) - 1; i >= 0; --i) {
            PlayerReference* entry = (*m_Chosen)[i];
            if (entry && entry->GetPlayer() && entry->GetPlayer()->IsRemote()) {
                m_Chosen->erase(m_Chosen->begin() + i);
                delete entry;
            }
        }
    }
    // With nothing selected yet, the page opens on the first chosen golfer.
    if (m_ChosenIndex < 0 && m_AvailableIndex < 0 && !m_Chosen->empty())
        m_ChosenIndex = 0;
    PlayerReference::SortByName(m_Available);
    if (m_ChosenIndex >= 0 && m_ChosenIndex < static_cast<int>(m_Chosen->size())) {
        ShowPlayer((*m_Chosen)[m_ChosenIndex]);
        // The first chosen golfer cannot be removed here, so Remove is enabled from the second
        // line on.
        SetRemoveEnabled(m_ChosenIndex > 0);
    } else if (m_AvailableIndex >= 0 && m_AvailableIndex < static_cast<int>(m_Available->size())) {
        ShowPlayer((*m_Available)[m_AvailableIndex]);
        SetAddEnabled(true);
    }
    FillChosenList();
    MoveFeaturedGolferFirst();
    PlayAnimations();
}

void CPlayerSelectShell::SlideIn() {
    // The first pair in each call repeats the point Enter gave the group, (1009, 2) and (185,
    // 414); a change in one place needs the same change in the other.
    m_ListGroupContainer.MoveAnim(ScaleX(1009), ScaleY(2), 0, 500, setupui::Scaled(this, 0, 2), {}, false);
    m_DetailGroup.MoveAnim(ScaleX(185), ScaleY(414), 0, 500, setupui::Scaled(this, 1024, 414), {}, false);
}

std::string CPlayerSelectShell::ChosenLineText(PlayerReference* entry) {
    CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
    // An entry without a golfer yields an empty line rather than none, so the lines stay in step
    // with the array. NetworkGolferSetupScreen overrides this to add the player's name.
    return golfer ? golfer->GetName() : "";
}

void CPlayerSelectShell::AddChosenLine(PlayerReference* entry) {
    CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
    const std::string name = ChosenLineText(entry);
    m_ChosenList->AddLine(name.c_str());
    const int line = m_ChosenList->GetLineCount() - 1;
    if (entry && entry == m_CurrentPlayer)
        m_ChosenList->AnimatedList::SetSelection(line, true);
    const int type = golfer ? golfer->GetPlayerType() : 0;
    // The type chooses which of the line's two pictures is shown; types outside both sets keep the
    // line as it was added.
    if (type == 10 || type == 13 || type == 20)
        m_ChosenList->SetLineFirstImage(line);
    else if (type == 11 || type == 21)
        m_ChosenList->SetLineSecondImage(line);
    m_ChosenList->SetSortOrder(static_cast<SortOrder>(SelectDepth));
}

void CPlayerSelectShell::FillChosenList() {
    if (!m_Chosen || !m_ChosenList)
        return;
    const int count = static_cast<int>(m_Chosen->size());
    // Pulls the index back after a removal: index 3 with three golfers left becomes 2, and an
    // empty list gives -1.
    if (m_ChosenIndex >= count)
        m_ChosenIndex = count - 1;
    m_ChosenList->SetText("");
    for (PlayerReference* entry : *m_Chosen)
        AddChosenLine(entry);
    // The qualified call goes straight to AnimatedList, past any override in the list box classes.
    m_ChosenList->AnimatedList::SetSelection(m_ChosenIndex, true);
}

// Also serves as the refill of the visible available list, so callers run it after changing
// m_Available or m_AvailableIndex even when the featured golfer has not moved.
void CPlayerSelectShell::MoveFeaturedGolferFirst() {
    if (!m_Available || !m_AvailableList)
        return;
    const int count = static_cast<int>(m_Available->size());
    if (m_AvailableIndex >= count)
        m_AvailableIndex = count - 1;
    for (int i = 0; i < count; ++i) {
        PlayerReference* entry = (*m_Available)[i];
        // The comparison is exact, including case.
        if (entry && entry->GetPlayer() && std::strcmp(entry->GetPlayer()->GetName(), FeaturedGolfer) == 0) {
            m_Available->erase(m_Available->begin() + i);
            m_Available->insert(m_Available->begin(), entry);
            if (m_AvailableIndex == i)
                m_AvailableIndex = 0;
            // The array was just changed, and one golfer is all that is moved, so the loop ends
            // here.
            break;
        }
    }
    m_AvailableList->SetText("");
    for (PlayerReference* entry : *m_Available)
        m_AvailableList->AnimatedList::AddString(entry && entry->GetPlayer() ? entry->GetPlayer()->GetName() : "");
    m_AvailableList->AnimatedList::SetSelection(m_AvailableIndex, true);
}

void CPlayerSelectShell::MarkIneligiblePlayers() {
    if (!m_Available || !m_Chosen)
        return;
    auto mark = [this](PlayerReference* entry) {
        CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
        if (!golfer)
            return;
        // A computer group stays eligible as long as one member is; refused members are still
        // marked one by one. A group with no members counts as not eligible.
        if (auto* group = dynamic_cast<AIGroup*>(golfer); group && golfer->IsAIGroup()) {
            bool anyEligible = false;
            for (PlayerReference* member : group->GetGroupList()) {
                if (!member || !member->GetPlayer())
                    continue;
                const bool refused = CheckPlayerEligible(member->GetPlayer()) != 0;
                member->GetPlayer()->SetNotEligible(refused);
                anyEligible = anyEligible || !refused;
            }
            golfer->SetNotEligible(!anyEligible);
        } else {
            golfer->SetNotEligible(CheckPlayerEligible(golfer) != 0);
        }
    };
    // The available golfers are marked before the chosen ones, so those sent back below are not
    // checked a second time.
    for (int i = static_cast<int>(m_Available->size()) - 1; i >= 0; --i)
        mark((*m_Available)[i]);
    for (int i = static_cast<int>(m_Chosen->size()) - 1; i >= 0; --i) {
        PlayerReference* entry = (*m_Chosen)[i];
        mark(entry);
        if (entry && entry->GetPlayer() && entry->GetPlayer()->NotEligible()) {
            // A chosen golfer who is refused goes back to the available list. Walking backwards
            // keeps the indices of the remaining entries right.
            m_Chosen->erase(m_Chosen->begin() + i);
            m_Available->push_back(entry);
        }
    }
}

void CPlayerSelectShell::ShowPlayer(PlayerReference* player) {
    // Set before the null check: an entry without a golfer becomes the current one, but the panel
    // keeps what it showed.
    m_CurrentPlayer = player;
    CPlayer* golfer = player ? player->GetPlayer() : nullptr;
    if (!golfer)
        return;
    // Paused after the early return, so this is matched by PlayAnimationsOk at the end.
    PauseAnimations();
    // Another machine's golfer is shown but not edited here, so his controls and the picture
    // toggle are switched off.
    if (golfer->IsRemote()) {
        if (m_AbilityButton)
            m_AbilityButton->DisableInState(ButtonState_Up);
        m_HumanComputer->Disable();
        m_Difficulty->Disable();
        m_ControlMethod->Disable();
        m_ChosenList->EnableImageToggle(false);
    } else {
        m_HumanComputer->Enable();
        m_Difficulty->Enable();
        m_ControlMethod->Enable();
        // A career player in first place must not be turned into a computer golfer by a click on
        // his picture.
        m_ChosenList->EnableImageToggle(!(golfer->IsCareerPlayer() && m_ChosenIndex == 0));
    }
    if (golfer->IsAIGolfer() && !golfer->IsRemote()) {
        // A computer golfer does not use a control method; he gets the ability button instead.
        m_ControlMethod->Disable();
        if (m_AbilityButton) {
            AddControl(m_AbilityButton);
            ShowControl(m_AbilityButton);
        }
    } else if (m_AbilityButton) {
        HideControl(m_AbilityButton);
    }
    m_HumanComputer->SetIndex(golfer->IsAIGolfer() || golfer->IsRemoteAIGolfer() ? 1 : 0);
    m_Difficulty->SetIndex(static_cast<int>(golfer->GetDifficultyLevel(false)));
    // The settings can force a difficulty for everyone. This comes after the Enable calls above,
    // which would otherwise undo it; the control method below works the same way.
    if (m_Settings && m_Settings->DifficultySetting() != Difficulty_NotForced)
        m_Difficulty->Disable();
    // The golfer stores the method's value, not its line: 256 is found at index 1.
    m_ControlMethod->SetIndex(m_ControlMethod->FindItemValue(static_cast<int>(golfer->GetControlMethod(false))));
    if (m_Settings && m_Settings->ControlMethod() != 0)
        m_ControlMethod->Disable();
    std::string handicap;
    PrintHandicap(handicap, static_cast<float>(golfer->GetHandicap()), false);
    m_HandicapText->SetText(handicap.c_str());
    const char* mugShot = golfer->GetMugShot();
    // The joined path is a temporary that lives until the call returns, so its c_str() stays valid
    // throughout.
    ShowMugShot(IsPlainPictureName(mugShot) ? (std::string(PlayersFolder) + mugShot).c_str() : GenericPicture);
    if (m_Picture)
        ShowAnimation(m_Picture);
    // Follows the Enable calls because it disables the human/computer control again for the first
    // chosen golfer.
    ShowDetails(true);
    PlayAnimationsOk();
}

void CPlayerSelectShell::ShowDetails(bool show) {
    bool& shown = DetailsShown();
    if (show) {
        // Controls are put on the screen just on the change from hidden to shown; the part after
        // this block runs for each golfer.
        if (!shown) {
            shown = true;
            for (AnimatedText* label : m_RowLabels)
                ShowAnimation(label);
            if (m_Picture)
                ShowAnimation(m_Picture);
            for (CycleTextShell* control : {m_HumanComputer, m_Difficulty, m_ControlMethod})
                ShowControl(control);
            ShowControl(m_PreviousPicture);
            ShowControl(m_NextPicture);
            ShowAnimation(m_HandicapText);
        }
        CPlayer* golfer = m_CurrentPlayer ? m_CurrentPlayer->GetPlayer() : nullptr;
        // Shipped golfers keep their picture, so the buttons that browse pictures are hidden for
        // them.
        if (golfer && golfer->IsShippedPlayer()) {
            HideControl(m_PreviousPicture);
            HideControl(m_NextPicture);
        } else {
            ShowControl(m_PreviousPicture);
            ShowControl(m_NextPicture);
        }
        // The first chosen golfer can be neither switched between human and computer nor removed
        // from the panel.
        if (m_ChosenIndex == 0) {
            m_HumanComputer->Disable();
            SetRemoveEnabled(false);
        }
        return;
    }
    // Hiding does not test the flag first: on a new page it can still hold the state of an earlier
    // one.
    shown = false;
    for (AnimatedText* label : m_RowLabels)
        RemoveAnimation(label);
    if (m_Picture)
        RemoveAnimation(m_Picture);
    RemoveAnimation(m_HandicapText);
    for (CycleTextShell* control : {m_HumanComputer, m_Difficulty, m_ControlMethod})
        HideControl(control);
    HideControl(m_PreviousPicture);
    HideControl(m_NextPicture);
}

// Writes the panel back to the golfer it belongs to, so it must run before m_CurrentPlayer
// changes. Returns false when there is no golfer to save.
bool CPlayerSelectShell::SaveSelectedPlayerTraits() {
    if (!m_CurrentPlayer || !m_CurrentPlayer->GetPlayer())
        return false;
    CPlayer* golfer = m_CurrentPlayer->GetPlayer();
    // A conversion happens just when the panel and the golfer disagree, so saving twice does not
    // convert twice.
    if (golfer->IsLocalHuman() && m_HumanComputer->GetIndex() == 1)
        SetComputer(true);
    else if (golfer->IsAIGolfer() && m_HumanComputer->GetIndex() == 0)
        SetComputer(false);
    // Read again because the conversion works on the reference and may have given it another
    // player object.
    golfer = m_CurrentPlayer->GetPlayer();
    // A disabled control shows a forced or unsuitable value, which must not overwrite the golfer's
    // own. SetComputer(true) has just disabled the control method, so a new computer golfer skips
    // that step.
    if (!m_Difficulty->IsDisabled())
        golfer->SetDifficultyLevel(static_cast<DifficultyLevel>(m_Difficulty->GetIndex()));
    if (!m_ControlMethod->IsDisabled() && m_ControlMethod->GetSelectedValue() > 0)
        golfer->SetControlMethod(static_cast<DWORD>(m_ControlMethod->GetSelectedValue()));
    PlayerReference::SavePlayer(golfer);
    return true;
}

// Converts the current golfer and brings the controls that depend on his kind into line, without a
// full ShowPlayer.
void CPlayerSelectShell::SetComputer(bool computer) {
    if (!m_CurrentPlayer)
        return;
    if (computer) {
        m_CurrentPlayer->ChangeToComputer();
        m_ControlMethod->Disable();
        if (m_AbilityButton) {
            AddControl(m_AbilityButton);
            ShowControl(m_AbilityButton);
        }
    } else {
        m_CurrentPlayer->ChangeToCareer();
        if (m_AbilityButton)
            HideControl(m_AbilityButton);
        // Stays disabled when the game settings dictate the control method.
        if (!(m_Settings && m_Settings->ControlMethod() != 0))
            m_ControlMethod->Enable();
    }
    // Shows the level of the golfer as he is after the conversion.
    if (CPlayer* golfer = m_CurrentPlayer->GetPlayer())
        m_Difficulty->SetIndex(static_cast<int>(golfer->GetDifficultyLevel(false)));
}

// Add and Remove exclude each other: enabling one disables the other. The two methods call each
// other, but the inner call passes false, which calls nothing further.
void CPlayerSelectShell::SetAddEnabled(bool enable) {
    if (enable) {
        SetRemoveEnabled(false);
        m_AddButton->EnableInState(ButtonState_Up);
    } else {
        m_AddButton->DisableInState(ButtonState_Up);
    }
}

void CPlayerSelectShell::SetRemoveEnabled(bool enable) {
    if (enable) {
        SetAddEnabled(false);
        m_RemoveButton->EnableInState(ButtonState_Up);
    } else {
        m_RemoveButton->DisableInState(ButtonState_Up);
    }
}

void CPlayerSelectShell::ClearCurrentPlayer() {
    SetAddEnabled(false);
    SetRemoveEnabled(false);
    ShowDetails(false);
    m_CurrentPlayer = nullptr;
}

// Checks the limit and the golfer's eligibility first, so a refusal leaves both lists and both
// indices as they were.
void CPlayerSelectShell::AddHighlightedPlayer() {
    if (!m_Available || !m_Chosen || m_AvailableIndex < 0 || m_AvailableIndex >= static_cast<int>(m_Available->size()))
        return;
    PlayerReference* entry = (*m_Available)[m_AvailableIndex];
    // The limit is the type of play's largest group, or 4 without settings; with four already
    // chosen under a limit of 4 the fifth is refused.
    const int most = m_Settings ? m_Settings->TypeOfPlayMaxGroupSize() : 4;
    if (static_cast<int>(m_Chosen->size()) >= most) {
        std::string text;
        FormatTextId(text, 29214, most);
        CErrorCommand error;
        error.ShowBlocked(text.c_str(), 24000, 0);
        return;
    }
    // 0 means accepted; another value is the id of the text that explains the refusal.
    const int refusal = entry && entry->GetPlayer() ? CheckPlayerEligible(entry->GetPlayer()) : 0;
    if (refusal != 0) {
        CErrorCommand error;
        // This refusal also names the amount needed, so its text is put together here instead of
        // being shown by id.
        if (refusal == 29245) {
            std::string bet, label;
            GetString(29245, bet);
            GetString(27900, label);
            const std::string text =
                bet + "\n" + label + ": " + std::to_string(m_Settings ? m_Settings->BetAmountRequired() : 0);
            error.Show(text.c_str(), 24000, MessageBoxStyle_OK);
        } else {
            error.Show(static_cast<DWORD>(refusal), 24000, MessageBoxStyle_OK);
        }
        return;
    }
    m_Available->erase(m_Available->begin() + m_AvailableIndex);
    MoveFeaturedGolferFirst();
    m_AvailableIndex = -1;
    // Disables Add as well, since the golfer now stands in the chosen list.
    SetRemoveEnabled(true);
    m_Chosen->push_back(entry);
    FillChosenList();
    // The index can be found just after the golfer has joined the array. The first refill shows
    // the new line, the second moves the highlight to it.
    m_ChosenIndex = IndexOf(m_Chosen, entry);
    FillChosenList();
    MoveFeaturedGolferFirst();
}

// Process passes true, so the player is asked before another machine's golfer goes; passing false
// skips the question.
void CPlayerSelectShell::RemoveHighlightedPlayer(bool confirm) {
    if (!m_Available || !m_Chosen || m_ChosenIndex < 0 || m_ChosenIndex >= static_cast<int>(m_Chosen->size()))
        return;
    // Outside a network game the first chosen golfer stays, whichever way the command arrived.
    if (m_ChosenIndex == 0 && !(m_Settings && m_Settings->IsRemoteGame()))
        return;
    PlayerReference* entry = (*m_Chosen)[m_ChosenIndex];
    const bool remote = entry && entry->GetPlayer() && entry->GetPlayer()->IsRemote();
    if (remote && confirm) {
        CErrorCommand error;
        if (error.Show(static_cast<DWORD>(27495), 24000, MessageBoxStyle_YesNo) == MessageBoxResult_No)
            return;
    }
    m_Chosen->erase(m_Chosen->begin() + m_ChosenIndex);
    m_ChosenIndex = -1;
    FillChosenList();
    if (remote) {
        // Cleared before the delete; otherwise a later SaveSelectedPlayerTraits would write
        // through a dead pointer.
        if (m_CurrentPlayer == entry)
            m_CurrentPlayer = nullptr;
        // A remote golfer does not belong in this machine's available list, so his reference ends
        // here.
        delete entry;
        ClearCurrentPlayer();
    } else {
        SetAddEnabled(true);
        m_Available->push_back(entry);
        PlayerReference::SortByName(m_Available);
        MoveFeaturedGolferFirst();
        // Looked up after the sort and the move of the featured golfer, which both change
        // positions. The second refill then highlights the right line.
        m_AvailableIndex = IndexOf(m_Available, entry);
        MoveFeaturedGolferFirst();
    }
    FillChosenList();
}

void CPlayerSelectShell::LeaveTo(int screenId) {
    SetExitCode(screenId);
    // Calls the base directly, so an OnBack override in a derived page, and any question it asks,
    // is passed by. The exit code must be set first.
    CFwdBkScreen::OnBack();
}

// Accepts everyone. A page with rules returns the id of the text to show instead of 0.
int CPlayerSelectShell::CheckPlayerEligible(CPlayer*) { return 0; }

void CPlayerSelectShell::LoadMugShotList() {
    // The install folder's pictures and the ones the build drew, as one list.
    m_PictureNames = MugShotNames();
    // A negative index means no picture is current; with no pictures at all it stays negative and
    // nothing is loaded.
    if (m_CurrentPicture < 0 && !m_PictureNames.empty())
        m_CurrentPicture = 0;
    if (m_CurrentPicture >= 0)
        ShowMugShot((std::string(PlayersFolder) + m_PictureNames[m_CurrentPicture]).c_str());
}

// Loads the file, or a replacement when it does not exist, and then sets m_CurrentPicture to match
// what is really shown.
void CPlayerSelectShell::ShowMugShot(const char* path) {
    if (!path)
        return;
    std::string file = path;
    if (!PathFileExists(file.c_str())) {
        // The build's picture of that name, else the generic one.
        const std::string wanted(path);
        // MugShotFile looks up plain names: "data\players\joe.dds" is cut down to "joe.dds".
        const std::size_t slash = wanted.find_last_of('\\');
        file = MugShotFile(slash == std::string::npos ? wanted : wanted.substr(slash + 1));
        if (file.empty())
            file = GenericPicture;
        // Without even the generic picture the method leaves the texture and the index untouched.
        if (!PathFileExists(file.c_str()))
            return;
    }
    if (CDirect3DTexture* texture = m_PictureTexture) {
        // The texture object is reloaded in place, so the frame that draws it need not be
        // replaced.
        texture->Release();
        texture->Load(7, file, TextureLoad_Screen);
    }
    if (!m_PictureSurface) {
        // Made once. The frame is given the address of m_PictureTexture, so later pictures need no
        // new frame, just a touch to redraw.
        m_PictureSurface = new PassedSurfaceFrame(&m_PictureTexture, setupui::Scaled(this, 265, 492), 1.0f, nullptr, false);
        m_Picture = new ShowAnimate(m_PictureSurface, static_cast<SortOrder>(SelectDepth), 1, 0);
        m_Picture->AutoDelete(false);
    } else if (m_Picture) {
        m_Picture->TouchAnim();
    }
    m_ShownPicturePath = file;
    const std::size_t slash = file.find_last_of('\\');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const auto found = std::find(m_PictureNames.begin(), m_PictureNames.end(), name);
    // Lets the Next and Previous buttons carry on from the picture shown; -1 marks one outside the
    // list.
    m_CurrentPicture = found == m_PictureNames.end() ? -1 : static_cast<int>(found - m_PictureNames.begin());
}

void CPlayerSelectShell::NextMugShot() {
    // Nothing to browse without picture files.
    if (m_PictureNames.empty())
        return;
    const int count = static_cast<int>(m_PictureNames.size());
    // Wraps round: with five pictures, 4 is followed by 0. From -1 it starts at 0.
    m_CurrentPicture = m_CurrentPicture < 0 ? 0 : (m_CurrentPicture + 1) % count;
    // Copied first, because ShowMugShot sets m_CurrentPicture anew from the file it really loaded.
    const std::string name = m_PictureNames[m_CurrentPicture];
    ShowMugShot((std::string(PlayersFolder) + name).c_str());
    if (m_Picture)
        ShowAnimation(m_Picture);
    // The golfer keeps the plain name; ShowPlayer puts the folder in front again. It is written
    // out with his next SaveSelectedPlayerTraits.
    if (m_CurrentPlayer && m_CurrentPlayer->GetPlayer())
        m_CurrentPlayer->GetPlayer()->SetMugShot(name.c_str());
}

void CPlayerSelectShell::PreviousMugShot() {
    if (m_PictureNames.empty())
        return;
    const int count = static_cast<int>(m_PictureNames.size());
    // Both 0 and -1 lead to the last picture.
    m_CurrentPicture = m_CurrentPicture <= 0 ? count - 1 : m_CurrentPicture - 1;
    const std::string name = m_PictureNames[m_CurrentPicture];
    ShowMugShot((std::string(PlayersFolder) + name).c_str());
    if (m_Picture)
        ShowAnimation(m_Picture);
    if (m_CurrentPlayer && m_CurrentPlayer->GetPlayer())
        m_CurrentPlayer->GetPlayer()->SetMugShot(name.c_str());
}

unsigned CPlayerSelectShell::Process() {
    switch (GetState()) {
    case PlayerSelectCmd_Available:
        // The edits belong to the golfer still shown, so they are saved before the index moves on.
        if (m_CurrentPlayer)
            SaveSelectedPlayerTraits();
        m_AvailableIndex = m_AvailableList->GetSelection(0);
        m_ChosenIndex = -1;
        // Showing the golfer is left to a state of its own, which both lists share.
        AddState(PlayerSelectState_ShowHighlighted);
        break;
    case PlayerSelectCmd_Chosen: {
        if (m_CurrentPlayer)
            SaveSelectedPlayerTraits();
        const int old = m_ChosenIndex;
        m_ChosenIndex = m_ChosenList->GetSelection(0);
        const bool toggled = m_ChosenList->TakeImageToggled();
        // A click on the line already selected changes nothing unless it hit the picture, which
        // then switches human and computer.
        if (m_ChosenIndex == old) {
            if (toggled) {
                m_HumanComputer->Next();
                SaveSelectedPlayerTraits();
            }
        } else if (toggled) {
            // A picture click on another line. The golfer must be shown right here rather than
            // through the queued state, because Next and the save below act on the golfer shown.
            m_AvailableIndex = -1;
            m_AvailableList->AnimatedList::SetSelection(m_AvailableIndex, true);
            m_ChosenList->AnimatedList::SetSelection(m_ChosenIndex, true);
            if (m_ChosenIndex >= 0 && m_ChosenIndex < static_cast<int>(m_Chosen->size())) {
                SetRemoveEnabled(m_ChosenIndex > 0);
                ShowPlayer((*m_Chosen)[m_ChosenIndex]);
            }
            m_HumanComputer->Next();
            SaveSelectedPlayerTraits();
        } else {
            m_AvailableIndex = -1;
            AddState(PlayerSelectState_ShowHighlighted);
        }
        break;
    }
    // Brings both highlights, the buttons and the panel into line with the two indices. The
    // available list is tested first.
    case PlayerSelectState_ShowHighlighted:
        m_AvailableList->AnimatedList::SetSelection(m_AvailableIndex, true);
        m_ChosenList->AnimatedList::SetSelection(m_ChosenIndex, true);
        if (m_AvailableIndex >= 0 && m_AvailableIndex < static_cast<int>(m_Available->size())) {
            SetAddEnabled(true);
            ShowPlayer((*m_Available)[m_AvailableIndex]);
        } else if (m_ChosenIndex > 0 && m_ChosenIndex < static_cast<int>(m_Chosen->size())) {
            SetRemoveEnabled(true);
            ShowPlayer((*m_Chosen)[m_ChosenIndex]);
        } else if (m_ChosenIndex == 0 && !m_Chosen->empty()) {
            // For the first chosen golfer neither button may work: Add is switched off here and
            // Remove by ShowDetails inside ShowPlayer.
            m_AddButton->DisableInState(ButtonState_Up);
            ShowPlayer((*m_Chosen)[0]);
        }
        break;
    case PlayerSelectCmd_Add:
        AddHighlightedPlayer();
        break;
    case PlayerSelectCmd_Remove:
        RemoveHighlightedPlayer(true);
        break;
    case PlayerSelectCmd_PreviousPicture:
        PreviousMugShot();
        break;
    case PlayerSelectCmd_NextPicture:
        NextMugShot();
        break;
    case PlayerSelectCmd_Ability:
        // The editor of the computer golfer shown, over the page.
        if (m_CurrentPlayer && m_CurrentPlayer->GetPlayer() && m_CurrentPlayer->GetPlayer()->IsAIGolfer() &&
            !m_CurrentPlayer->GetPlayer()->IsRemote())
            AddChild(new AIAbilityScreen(this, m_CurrentPlayer));
        break;
    case PlayerSelectCmd_HumanComputer:
        SaveSelectedPlayerTraits();
        // The control has already changed the golfer, so just the picture on his line has to
        // follow. A golfer in the available list has no such line, and the selection is then
        // negative.
        if (m_ChosenList->GetSelection(0) >= 0)
            m_ChosenList->ToggleLineImage(m_ChosenList->GetSelection(0));
        break;
    default:
        break;
    }
    return CFwdBkScreen::Process();
}

bool CPlayerSelectShell::OnKey(KeyboardInput* input) {
    char installDir[MAX_PATH] = {};
    GetInstallDir(installDir);
    CachedProfileC profile((std::string(installDir) + "Bin\\KZ.ini").c_str());
    // The hot keys and the typed search work just when the SoakTest value in the settings file is
    // above 0. The key goes on to CDialogScreen in either case.
    if (input && profile.GetInt("KZ", "SoakTest", 0) > 0) {
        // A key taken as a hot key does not also count as typed text.
        if (!SoakTestHotKeys(input))
            TypeAheadFind(input);
    }
    return CDialogScreen::OnKey(input);
}

bool CPlayerSelectShell::SoakTestHotKeys(KeyboardInput* input) {
    // The high bit of GetAsyncKeyState tells that Ctrl is down at this moment.
    if (input->Message != WM_KEYDOWN || !(GetAsyncKeyState(VK_CONTROL) & 0x8000))
        return false;
    const bool method = UnderMouse(m_ControlMethod);
    const bool difficulty = UnderMouse(m_Difficulty);
    const bool human = UnderMouse(m_HumanComputer);
    switch (input->Key) {
    // The control under the mouse decides what a key changes. A known key counts as handled even
    // when the mouse is elsewhere, which keeps it out of the typed search.
    case '2':
        if (method) m_ControlMethod->SetIndex(3);
        return true;
    case '3':
        if (method) m_ControlMethod->SetIndex(2);
        return true;
    case 'H':
        if (human) m_HumanComputer->SetIndex(0);
        if (difficulty) m_Difficulty->SetIndex(2);
        if (method) m_ControlMethod->SetIndex(1);
        return true;
    case 'M':
        if (difficulty) m_Difficulty->SetIndex(3);
        return true;
    case 'O':
        if (human) m_HumanComputer->SetIndex(1);
        return true;
    case 'P':
        if (difficulty) m_Difficulty->SetIndex(0);
        return true;
    case 'T':
        if (difficulty) m_Difficulty->SetIndex(1);
        return true;
    case 'V':
        if (method) m_ControlMethod->SetIndex(0);
        return true;
    default:
        return false;
    }
}

// Collects typed characters into a prefix and searches the list under the mouse. It returns false
// on all paths, so the result says nothing about a match.
bool CPlayerSelectShell::TypeAheadFind(KeyboardInput* input) {
    if (input->Message != WM_KEYDOWN)
        return false;
    std::string& buffer = TypeAheadBuffer();
    const DWORD now = GetAccurateTickCount();
    // Unsigned subtraction stays right when the tick counter wraps. A key 800 ms after the last
    // extends the prefix; one after 1500 ms starts a new one.
    const bool fresh = now - LastTypeAheadTick() > TypeAheadPauseMs;
    if (fresh)
        buffer.clear();
    // Stamped before the range check, so a key that adds no character still restarts the pause.
    LastTypeAheadTick() = now;
    const int key = static_cast<int>(input->Key);
    if (key < 32 || key > 122)
        return false;
    // No name is longer: the buffer stops growing there.
    if (buffer.size() < PlayerNameMax)
        buffer.push_back(static_cast<char>(key));
    if (UnderMouse(m_ChosenList)) {
        // fresh also serves as startAfter: the first key after a pause moves past the selected
        // golfer, so pressing one letter at intervals steps through the names that begin with it.
        if (TypeAheadSelect(buffer, m_ChosenList, m_Chosen, fresh)) {
            // Posts the state a click on the list would, so Process saves the old golfer and shows
            // the new one as usual.
            AddState(PlayerSelectCmd_Chosen);
            return false;
        }
    }
    if (UnderMouse(m_AvailableList)) {
        if (TypeAheadSelect(buffer, m_AvailableList, m_Available, fresh))
            AddState(PlayerSelectCmd_Available);
    }
    return false;
}
