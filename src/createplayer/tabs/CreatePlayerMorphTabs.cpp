/*
 * Builds three tabs of feature sliders and turns slider positions into bytes and back. The tables
 * at the top say how many sliders a group has, which feature, name and help id each starts from,
 * where its bytes lie, which page shows it and for which sex; the free functions answer from them
 * without any screen. Enter creates every slider hidden, and ShowPage then shows those that
 * MorphPageSliders lists for the current page and view. Process calls ShowPage when a page button
 * or toggle posts its command. Group numbers index m_Sliders and the group tables alike, so the
 * table order must not change on its own.
 */
#include "createplayer/tabs/CreatePlayerMorphTabs.h"

#include <algorithm>
#include <cmath>

#include "createplayer/CreatePlayerShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Body.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/controls/ScrollBarShell.h"

namespace {

// Each number serves twice: as the command the toggle button posts and as the text id of its
// label.
constexpr int MorphToggleFirst = 31780;
constexpr int MorphToggleSecond = 31781;
// The slider column, right of the page buttons.
constexpr int MorphLeft = 262;
// Unscaled screen units, like the tops and steps in Enter; capui::Scaled turns them into real
// positions.
constexpr int MorphRight = 446;

// Shown-only-for-one-sex rules: (tab, group, first index, last index, male).
struct MorphSexRow {
    // Both ends are included, so a single slider has First equal to Last.
    int Tab, Group, First, Last;
    bool Male;
};
// A slider that no row covers shows for both sexes. The first row {10, 0, 9, 12, true} keeps
// sliders 9 to 12 of the first head group for men, so a woman sees only 0 to 8 of its 13.
const MorphSexRow MorphSexRows[] = {
    {10, 0, 9, 12, true}, {10, 2, 2, 3, true},  {3, 0, 3, 3, true},   {3, 3, 2, 2, true},  {3, 5, 5, 5, true},
    {3, 8, 2, 3, true},   {3, 9, 5, 6, true},   {3, 10, 2, 3, true},  {3, 2, 11, 11, false}, {3, 5, 6, 6, false},
    {3, 7, 2, 5, false},  {3, 9, 7, 11, false}, {9, 0, 0, 0, true},   {9, 0, 5, 5, true},  {9, 0, 7, 9, false},
    {9, 1, 4, 4, false},
};

// Pages: the page id, its first-view group and its second-view group (-1: none), by tab.
struct MorphPageRow {
    // Group and Second index the tab's group table; Picture is the section picture ShowPage swaps
    // in.
    int Tab, Page, Group, Second, Picture;
};
// Every group of a tab must be named here in Group or Second, or its sliders are created but no
// page shows them.
const MorphPageRow MorphPageRows[] = {
    {10, 31795, 0, 2, 4086}, {10, 31796, 1, -1, 4087},
    {3, 31863, 1, -1, 4090}, {3, 31864, 2, 7, 4091}, {3, 31865, 4, -1, 4092}, {3, 31866, 3, 9, 4093},
    {3, 31867, 0, -1, 4094}, {3, 31868, 5, 8, 4095}, {3, 31869, 6, 10, 4096},
    {9, 31797, 0, -1, 4097}, {9, 31798, 1, -1, 4098},
};

// Tab and page must both match. A null result means the page does not belong to the tab:
// MorphPageSliders then lists nothing and ShowPage leaves the screen as it is.
const MorphPageRow* MorphPage(int tab, int page) {
    for (const MorphPageRow& row : MorphPageRows)
        if (row.Tab == tab && row.Page == page)
            return &row;
    return nullptr;
}

} // namespace

// The last number of a row is the group's first byte in the slice. Groups start 25 bytes apart and
// the longest here has 13 sliders, so they cannot overlap: the three take bytes 0 to 12, 25 to 29
// and 50 to 53.
const std::vector<MorphGroupRow>& HeadGroups() {
    static const std::vector<MorphGroupRow> rows = {
        {13, 1015, 32270, 20580, 0}, {5, 1028, 32290, 20600, 25}, {4, 1096, 32410, 20712, 50}};
    return rows;
}

// The rows are not in offset order: group 3 starts at byte 125 and group 4 at 75, group 8 at 225
// and group 9 at 200. The last group ends at byte 253, so a face slice needs at least 254 bytes.
const std::vector<MorphGroupRow>& FaceGroups() {
    static const std::vector<MorphGroupRow> rows = {
        {4, 1033, 32300, 20610, 0},     {8, 1037, 32311, 20621, 25},   {12, 1045, 32320, 20630, 50},
        {9, 1057, 32340, 20650, 125},   {12, 1066, 32360, 20670, 75},  {7, 1078, 32380, 20690, 100},
        {11, 1085, 32390, 20700, 150},  {6, 1100, 32420, 20720, 175},  {6, 1118, 32450, 20742, 225},
        {12, 1106, 32431, 20730, 200},  {4, 1124, 32465, 20750, 250}};
    return rows;
}

// The two groups fill bytes 0 to 9 and 25 to 29.
const std::vector<MorphGroupRow>& BodyGroups() {
    static const std::vector<MorphGroupRow> rows = {{10, 1000, 32251, 20560, 0}, {5, 1010, 32261, 20570, 25}};
    return rows;
}

// The first row that covers the slider decides, so rows for the same group must not overlap. Face
// group 5 has slider 5 for men and slider 6 for women, as two rows.
bool IsMorphSliderShown(int tab, int group, int index, bool male) {
    for (const MorphSexRow& row : MorphSexRows)
        if (row.Tab == tab && row.Group == group && index >= row.First && index <= row.Last)
            return row.Male == male;
    return true;
}

// For tab 10 and page 31795 a man gets (0, 0) to (0, 12) in the first view and (2, 0) to (2, 3) in
// the second; a woman gets (0, 0) to (0, 8), then (2, 0) and (2, 1). An unknown page gives an
// empty list.
std::vector<std::pair<int, int>> MorphPageSliders(int tab, int page, bool secondView, bool male) {
    std::vector<std::pair<int, int>> shown;
    const MorphPageRow* row = MorphPage(tab, page);
    if (!row)
        return shown;
    // Asking for the second view of a page that has none gives its first.
    const int group = secondView && row->Second >= 0 ? row->Second : row->Group;
    const std::vector<MorphGroupRow>& groups = tab == 10 ? HeadGroups() : tab == 3 ? FaceGroups() : BodyGroups();
    for (int i = 0; i < groups[static_cast<std::size_t>(group)].Count; ++i)
        if (IsMorphSliderShown(tab, group, i, male))
            shown.emplace_back(group, i);
    return shown;
}

// Rounds to the nearest hundredth: 0.237 becomes 24.2 and is cut to 24. Infinity and NaN are
// caught first, because converting them to int is undefined.
BYTE MorphSaveByte(float position) {
    if (!std::isfinite(position))
        return 0;
    return static_cast<BYTE>(std::clamp(static_cast<int>(position * 100.0f + 0.5f), 0, 100));
}

// The byte is limited before the division, so 150 gives 1.0 and no result exceeds the slider's
// range.
float MorphRestorePosition(BYTE value) { return static_cast<float>(std::min<int>(value, 100)) / 100.0f; }

// A woman's value is the same at any age. A man's is drawn from the table for his age, so two
// calls with the same age can differ.
int HeadAgeBasedDefault(int age, bool male) {
    if (!male)
        return 75;
    static const float young[] = {0.90f, 0.94f, 0.97f}, teen[] = {0.17f, 0.20f, 0.34f, 0.37f, 0.40f},
                       adult[] = {1.00f, 0.04f, 0.07f, 0.14f}, older[] = {0.64f, 0.67f}, old[] = {0.00f, 0.70f};
    // The single-precision values times 100 in double precision, truncated (0.70f gives 69).
    auto pick = [](const float* table, int n) { return static_cast<int>(static_cast<double>(table[random(n)]) * 100.0); };
    // Each bound belongs to the next band: 12 draws from teen, 20 from adult, 55 from older and 70
    // from old. The count given to pick must be the length of its table, as it is the bound for
    // the random index.
    if (age < 12)
        return pick(young, 3);
    if (age < 20)
        return pick(teen, 5);
    if (age < 55)
        return pick(adult, 4);
    if (age < 70)
        return pick(older, 2);
    return pick(old, 2);
}

// ---------------------------------------------------------------------------------------

MorphTabShell::MorphTabShell(CreatePlayerShell* owner, const CRect& rect, int key) : CharacterViewTabShell(owner, rect), m_Key(key) {
    m_PanelPictureId = 2815;
}

// Picks the table by m_Key; a key that is neither head nor face gets the body's.
const std::vector<MorphGroupRow>& MorphTabShell::Groups() const {
    return m_Key == CapTab_Head ? HeadGroups() : m_Key == CapTab_Face ? FaceGroups() : BodyGroups();
}

// Out-of-range numbers give null, and so does every call before Enter has filled m_Sliders.
// Callers test the result instead of checking the range themselves.
CPlayerScrollBarShell* MorphTabShell::GetSlider(int group, int index) const {
    if (group < 0 || group >= static_cast<int>(m_Sliders.size()) || index < 0 ||
        index >= static_cast<int>(m_Sliders[static_cast<std::size_t>(group)].size()))
        return nullptr;
    return m_Sliders[static_cast<std::size_t>(group)][static_cast<std::size_t>(index)];
}

// Creates the controls for all pages at once, so changing the page later only hides and shows
// them. The base class's Enter runs first.
void MorphTabShell::Enter() {
    CharacterViewTabShell::Enter();
    CPlayer* golfer = m_Golfer.GetPlayer();
    // Without a golfer the layout is the male one, the same choice ShownSliders makes.
    const bool male = !golfer || golfer->IsMale();
    if (m_PanelHeading) {
        m_PanelHeading->SetText(TextOfId(static_cast<DWORD>(m_Heading)).c_str());
    }
    m_SectionPicture = AddDrawable(capui::Picture(m_Screen, static_cast<DWORD>(m_SectionPictureId), 24, 175, 34));
    // The buttons go down in steps of 31 and y ends below the last, where the closing picture
    // goes: 319 for the head's two buttons, 474 for the face's seven.
    int y = 257;
    for (int page : m_PageButtons) {
        AddTabControl(CreateTabRadioButton(m_Screen, page, POINT{m_Screen->ScaleX(25), m_Screen->ScaleY(y)}, &m_TabRadioGroup));
        y += 31;
    }
    AddDrawable(capui::Picture(m_Screen, 2878, 25, y, 34));
    // No body page has a second view, so that tab gets no toggles and ShowPage must cope with null
    // pointers.
    if (m_Key != CapTab_Body) {
        // The first toggle starts pressed to agree with m_SecondView, which starts false.
        for (const auto& [command, x, state] : {std::tuple{MorphToggleFirst, 178, ButtonState_Down},
                                                 std::tuple{MorphToggleSecond, 267, ButtonState_Up}}) {
            auto* label = new TextInfo(static_cast<DWORD>(command), CRect(0, 0, 84, 21), 10, 0x25, 0x151E0B, 0xFFFFFFFF,
                                       false, 0.0f);
            // Dark words: both pictures of the side buttons are light.
            label->SetTextColorOn(0x151E0B, 0xFFFFFFFF);
            label->SetTextColorOff(0x151E0B, 0xFFFFFFFF);
            auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(m_Screen->ScaleX(x), m_Screen->ScaleY(162)),
                                        CRect(0, 0, 84, 21), 1430, 1429, 0, state);
            auto* button = new CRadioButtonShell(m_Screen, info, &m_ToggleGroup, label, 1.0f, 1.0f, 0);
            AddTabControl(button);
            (command == MorphToggleFirst ? m_ToggleFirst : m_ToggleSecond) = button;
        }
    }
    const std::vector<MorphGroupRow>& groups = Groups();
    // One inner list per group, in table order; GetSlider relies on that.
    m_Sliders.assign(groups.size(), {});
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const MorphGroupRow& row = groups[g];
        // Every group starts at the same height, as a page shows one group at a time. For a man,
        // slider 5 of face group 5 stands at 358, while 6 and 7 both get 391, because the hidden 6
        // does not move top on.
        int top = 193;
        for (int i = 0; i < row.Count; ++i) {
            const int feature = row.FirstFeature + i;
            const int states = GetNumCatStates(feature);
            const CRect place = capui::Scaled(m_Screen, CRect(MorphLeft, top, MorphRight, top + 10));
            CPlayerScrollBarShell* slider = nullptr;
            // A feature with category states gets a slider with that many stops, its track 15
            // units shorter at each end; any other gets a continuous one from 0 to 100.
            if (states >= 1) {
                const CRect narrow(place.left + m_Screen->ScaleX(15), place.top, place.right - m_Screen->ScaleX(15), place.bottom);
                slider = new StateSlider(m_Screen, this, narrow, static_cast<unsigned>(row.FirstName + i), states, nullptr, 0,
                                         0.7f, 0.7f);
            } else {
                slider = new CPlayerScrollBarShell(m_Screen, this, place, static_cast<unsigned>(row.FirstName + i), nullptr, 0,
                                                   0.7f, 0.7f, false, 0.0f, 100.0f, false);
            }
            // The slider's name stands on the dark panel: white, gold under the mouse.
            if (AnimatedText* name = slider->GetNameLabel()) {
                name->GetTextInfo()->SetTextColor(0xFFFFFF);
                name->GetTextInfo()->SetTextColorOn(0x62C8E8, 0xFFFFFFFF);
            }
            slider->SetHelpTextId(row.FirstHelp + i);
            slider->SetScrollPosition(0.5f);
            slider->SetReportAtReleaseOnly(IsSlowSlider(feature, 0));
            // Ties the slider to its feature: ApplyNow reads the id back from item 0.
            slider->SetItemValue(0, feature);
            // Its pieces show from the start: hidden until its page shows.
            slider->HideBar();
            AddTabControl(slider);
            m_Sliders[g].push_back(slider);
            // A slider the golfer's sex does not show leaves no gap.
            if (IsMorphSliderShown(m_Key, static_cast<int>(g), i, male))
                top += 33;
        }
    }
    // Only chooses the page. It appears when ActivateTab posts the number and Process passes it to
    // ShowPage.
    if (!m_PageButtons.empty())
        m_Page = m_PageButtons.front();
    if (m_RandomizeButton)
        m_RandomizeButton->SetHelpTextId(m_Key == CapTab_Head ? 20842 : m_Key == CapTab_Face ? 20843 : 20844);
}

// Worked out afresh from page, view and sex, not from what is visible, so m_Page and m_SecondView
// must be set before the call. An inactive tab has none.
std::vector<CPlayerScrollBarShell*> MorphTabShell::ShownSliders() const {
    std::vector<CPlayerScrollBarShell*> shown;
    CPlayer* golfer = const_cast<PlayerCommand&>(m_Golfer).GetPlayer();
    if (!IsActive())
        return shown;
    for (const auto& [group, index] : MorphPageSliders(m_Key, m_Page, m_SecondView, !golfer || golfer->IsMale()))
        if (CPlayerScrollBarShell* slider = GetSlider(group, index))
            shown.push_back(slider);
    return shown;
}

void MorphTabShell::ShowPage(int page, bool secondView) {
    const MorphPageRow* row = MorphPage(m_Key, page);
    if (!row)
        return;
    m_Page = page;
    // Stays false on a page without a second view, whatever was asked.
    m_SecondView = secondView && row->Second >= 0;
    if (m_SectionPicture)
        m_SectionPicture->SwapAnim(static_cast<DWORD>(row->Picture));
    // Hides all groups, since the previous page is not remembered. This has to come before the
    // loop at the end that shows the new sliders.
    for (const auto& group : m_Sliders)
        for (CPlayerScrollBarShell* slider : group)
            HideControl(slider);
    for (CRadioButtonShell* toggle : {m_ToggleFirst, m_ToggleSecond}) {
        if (!toggle)
            continue;
        if (row->Second >= 0)
            ShowControl(toggle);
        else
            HideControl(toggle);
    }
    // Opening another page goes back to the first view while the second toggle may still be down;
    // pressing the first keeps the buttons in step with m_SecondView.
    if (row->Second >= 0 && !m_SecondView && m_ToggleFirst && !m_ToggleFirst->IsSelected())
        m_ToggleFirst->SetButtonState(ButtonState_Down);
    for (CPlayerScrollBarShell* slider : ShownSliders())
        ShowControl(slider);
}

// Posts the current page as if its button had been pressed, so Process draws the tab again on the
// page it was left on.
bool MorphTabShell::ActivateTab() {
    const bool changed = CharacterViewTabShell::ActivateTab();
    AddState(m_Page);
    return changed;
}

// Commands are handled before the base class's Process, which runs whether or not the tab is
// active. Thumb presses and releases are handed on to the screen.
unsigned MorphTabShell::Process() {
    if (IsActive()) {
        const int state = GetState();
        if (state == ScrollCmd_ThumbReleased || state == ScrollCmd_ThumbPressed) {
            m_Screen->RunState(state);
        } else if (state == MorphToggleFirst) {
            ShowPage(m_Page, false);
        } else if (state == MorphToggleSecond) {
            ShowPage(m_Page, true);
        } else if (std::find(m_PageButtons.begin(), m_PageButtons.end(), state) != m_PageButtons.end()) {
            // A page shows its first view, unless the toggle stands on the second.
            ShowPage(state, m_ToggleSecond && m_ToggleSecond->IsSelected() && m_Key == CapTab_Head && state == 31795);
        }
    }
    return CharacterViewTabShell::Process();
}

// Positions outside 0 to 1 are pulled to the nearer end, and a slider that does not exist is
// skipped.
void MorphTabShell::MoveSlider(int group, int index, float position) {
    if (CPlayerScrollBarShell* slider = GetSlider(group, index))
        slider->MoveThumb(std::clamp(position, 0.0f, 1.0f), 0, CPoint(0, 0));
}

// Hands the slider's present position straight to the body, so it must follow the MoveSlider call
// that sets it.
void MorphTabShell::ApplyNow(int group, int index) {
    CPlayer* golfer = m_Golfer.GetPlayer();
    if (CPlayerScrollBarShell* slider = GetSlider(group, index))
        UpdateCRaPStates(golfer ? golfer->GetBody() : nullptr, slider->GetItemValue(0), 0, slider->GetScrollPosition(), true);
}

// Saving only reads the sliders and fills the slice. Both other paths end by moving every slider,
// hidden ones too, to the byte at Offset + i. Bytes between the groups are left alone.
void MorphTabShell::SaveUiState(int mode, BYTE* slice) {
    if (!slice)
        return;
    const std::vector<MorphGroupRow>& groups = Groups();
    if (mode == CapState_Save) {
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (int i = 0; i < groups[g].Count; ++i)
                if (CPlayerScrollBarShell* slider = GetSlider(static_cast<int>(g), i))
                    slice[groups[g].Offset + i] = MorphSaveByte(slider->GetScrollPosition());
        return;
    }
    // The engine's values are cut, not rounded as in MorphSaveByte: 0.756 gives 75 here and 76
    // there.
    if (mode == CapState_NoFile) {
        for (const MorphGroupRow& row : groups)
            for (int i = 0; i < row.Count; ++i)
                slice[row.Offset + i] = static_cast<BYTE>(
                    std::clamp(static_cast<int>(ReverseLookupCRaPStates(row.FirstFeature + i, 0) * 100.0f), 0, 100));
        // Must follow the loop above, because the defaults replace only some bytes and the rest
        // keep the engine's values.
        SetDefaults(slice);
    }
    // Bytes above 100 (a damaged file) stand for 100.
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (int i = 0; i < groups[g].Count; ++i)
            MoveSlider(static_cast<int>(g), i, MorphRestorePosition(slice[groups[g].Offset + i]));
}

// ---------------------------------------------------------------------------------------

CreatePlayerHead::CreatePlayerHead(CreatePlayerShell* owner, const CRect& rect) : MorphTabShell(owner, rect, CapTab_Head) {
    // Top to bottom on the screen. Each id needs a row for this tab in MorphPageRows, or pressing
    // its button does nothing.
    m_PageButtons = {31795, 31796};
    m_Heading = 31320;
    m_SectionPictureId = 4086;
}

bool CreatePlayerHead::ActivateTab() {
    const bool changed = MorphTabShell::ActivateTab();
    AddState(CapCmd_HeadCloseUp);
    return changed;
}

// The head's first group starts at byte 0, so these are its sliders 7 and 0.
void HeadDefaults(const CreatePlayerSetupAnswers& answers, bool male, BYTE* slice) {
    slice[7] = static_cast<BYTE>(JitterPercent(answers.AgeScale));
    slice[0] = static_cast<BYTE>(HeadAgeBasedDefault(answers.Age, male));
}

void CreatePlayerHead::SetDefaults(BYTE* slice) {
    CPlayer* golfer = m_Golfer.GetPlayer();
    HeadDefaults(CreatePlayerShell::SetupAnswers(), !golfer || golfer->IsMale(), slice);
}

// Draws only groups 0 and 1; the sliders of group 2 stay where they are.
void CreatePlayerHead::Randomize() {
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < HeadGroups()[static_cast<std::size_t>(g)].Count; ++i)
            MoveSlider(g, i, RandomPercentAround(50));
    // Replaces the value the loop has just given this slider, so it has to come after it.
    MoveSlider(0, 7, RandomPercent(40));
    // Takes out any 243 still waiting, so that repeated presses leave a single one. The loop ends
    // only because FindState with true removes what it finds.
    while (m_Screen->FindState(243, true) >= 0) {
    }
    m_Screen->AddState(243);
}

CreatePlayerFace::CreatePlayerFace(CreatePlayerShell* owner, const CRect& rect) : MorphTabShell(owner, rect, CapTab_Face) {
    m_PageButtons = {31863, 31864, 31865, 31866, 31867, 31868, 31869};
    m_Heading = 31321;
    m_SectionPictureId = 4090;
    m_Page = 31863;
}

bool CreatePlayerFace::ActivateTab() {
    const bool changed = MorphTabShell::ActivateTab();
    ShowHeadCloseUp();
    return changed;
}

void CreatePlayerFace::SetDefaults(BYTE* slice) { FaceDefaults(CreatePlayerShell::SetupAnswers(), slice); }

// An index is a group's offset plus the slider's number: 25 to 30 are sliders 0 to 5 of group 1,
// 56 and 59 are 6 and 9 of group 2, 75, 76 and 79 are 0, 1 and 4 of group 4, and 102 and 104 are 2
// and 4 of group 5.
void FaceDefaults(const CreatePlayerSetupAnswers& a, BYTE* slice) {
    auto J = [](int v) { return static_cast<BYTE>(JitterPercent(v)); };
    // Keeps a feature away from its extremes: 95 becomes 80 and 5 becomes 20.
    auto J2080 = [&](int v) { return static_cast<BYTE>(std::clamp(JitterPercent(v), 20, 80)); };
    slice[0] = J(a.BuildScale);
    slice[3] = J(a.BuildScale);
    slice[27] = J(10);
    slice[26] = J(a.AgeScale);
    // Only ages 13 to 17 set this byte; at other ages the engine's value stays.
    if (a.Age > 12 && a.Age < 18)
        slice[28] = static_cast<BYTE>(100 - JitterPercent(a.AgeScale));
    // Half of what is left to 100, in whole numbers: a jittered 41 gives 59 / 2 = 29.
    slice[29] = static_cast<BYTE>((100 - JitterPercent(a.AgeScale)) / 2);
    slice[30] = J(a.AgeScale);
    slice[25] = J(a.AgeScale);
    slice[56] = J(a.AgeScale);
    slice[59] = J(a.AgeScale);
    for (int at : {75, 76, 79})
        slice[at] = J2080(a.AgeScale);
    slice[102] = J(a.AgeScale);
    slice[104] = J2080(a.AgeScale);
}

// Each slider gets its own draw by its group's rule, then a few are set again. Those later moves
// must stay after the loop or it would overwrite them.
void CreatePlayerFace::Randomize() {
    // Group by group in creation order.
    const std::pair<int, float (*)()> rules[] = {
        {0, [] { return RandomPercentAround(50); }}, {1, [] { return RandomPercent(10); }},
        {2, [] { return RandomPercentAround(50); }}, {4, [] { return RandomPercentAround(10); }},
        {5, [] { return RandomPercentAround(50); }}, {3, [] { return RandomPercentAround(50); }},
        {6, [] { return RandomPercent(50); }},       {7, [] { return RandomPercentAround(10); }},
        {9, [] { return RandomPercentAround(10); }}, {8, [] { return RandomPercent(10); }},
        {10, [] { return RandomPercent(10); }}};
    for (const auto& [group, draw] : rules)
        for (int i = 0; i < FaceGroups()[static_cast<std::size_t>(group)].Count; ++i)
            MoveSlider(group, i, draw());
    MoveSlider(1, 2, RandomPercentAround(30));
    MoveSlider(1, 1, RandomPercentAround(30));
    // These four always end at zero, whatever the loop drew.
    for (const auto& [group, index] : {std::pair{2, 5}, std::pair{2, 6}, std::pair{3, 3}, std::pair{6, 3}})
        MoveSlider(group, index, 0.0f);
    MoveSlider(5, 2, RandomPercent(35));
    MoveSlider(5, 6, RandomPercent(20));
    // Comes last for these two sliders, so the body receives the final positions and not the
    // loop's.
    ApplyNow(1, 1);
    ApplyNow(1, 2);
    m_Screen->AddState(243);
}

CreatePlayerBody::CreatePlayerBody(CreatePlayerShell* owner, const CRect& rect) : MorphTabShell(owner, rect, CapTab_Body) {
    m_PageButtons = {31797, 31798};
    m_Heading = 31322;
    m_SectionPictureId = 4097;
}

bool CreatePlayerBody::ActivateTab() {
    const bool changed = MorphTabShell::ActivateTab();
    AddState(CapCmd_FullBody);
    return changed;
}

void CreatePlayerBody::SetDefaults(BYTE* slice) { BodyDefaults(CreatePlayerShell::SetupAnswers(), slice); }

// Height is taken as answered, within 0 to 100, while the others are jittered one by one. Only
// byte 29, slider 4 of group 1, keeps the engine's value.
void BodyDefaults(const CreatePlayerSetupAnswers& a, BYTE* slice) {
    slice[4] = static_cast<BYTE>(std::clamp(a.HeightScale, 0, 100));
    for (int at : {0, 1, 2, 3, 5, 6, 25, 26, 27, 28})
        slice[at] = static_cast<BYTE>(JitterPercent(a.BuildScale));
    for (int at : {7, 8, 9})
        slice[at] = static_cast<BYTE>(JitterPercent(a.AgeScale));
}

void CreatePlayerBody::Randomize() {
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < BodyGroups()[static_cast<std::size_t>(g)].Count; ++i)
            MoveSlider(g, i, RandomPercentAround(50));
    // Drawn again around 30 instead of 50, after the loop has covered both groups.
    MoveSlider(0, 6, RandomPercentAround(30));
    m_Screen->AddState(243);
}
