/*
 * Fills and runs the options tab for course rendering detail: nineteen combo boxes driven by one
 * table of records, an automatic/custom pair of check boxes and a target frame rate slider.
 * ShowSettings carries render settings into the controls through DetailValueOf and
 * SelectDetailEntry, and ApplyRenderSettings carries selections back through GetSelectedValue and
 * ApplyDetailValue, so those two switches must stay inverses of each other. User input only
 * changes the controls, m_Automatic and m_TargetFrameRate until ApplySettings runs; restoring
 * defaults writes to the render settings at once. UpdateControls has the last word on which lists
 * are usable, and during a round the apply step also rebuilds grass, course life and golfer
 * shadows where their settings changed.
 */
#include "frontend/options/OptionShell.h"

#include <cmath>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Course.h"
#include "interfaces/CourseLifeManager.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferData.h"
#include "interfaces/RManager.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TextInfo.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/controls/ScrollBarShell.h"

namespace {

// All lists share this command, so Process learns that some list changed but not which one.
constexpr int CourseListCommand = 210;
constexpr int CourseDepth = 36;
constexpr int ListColumnStep = 372;
constexpr int ListRowStep = 42;
constexpr DWORD DimmedLabelColor = 0x5F5F5F;

// Entry bits in the order the entries are added, with their texts.
constexpr int DetailMaskOrder[9][2] = {{0x100, 29520}, {0x01, 29535}, {0x20, 29015}, {0x02, 29485}, {0x04, 29492},
                                       {0x08, 29486},  {0x10, 29487}, {0x40, 29504}, {0x80, 29592}};

// In the records below, the count must equal the number of bits in the mask, and the values must
// follow DetailMaskOrder rather than the numeric order of the bits. Mask 0x1A1 adds the texts of
// 0x100, 0x01, 0x20 and 0x80 in that order, which pairs them with A, 0, 1 and 2. A mask without
// 0x100 has no A among its values, and its record has no auto-set bits.
constexpr float A = DetailAuto;

// column, row, label, mask, help, count, values
constexpr DetailSetting DetailRecords[DetailSettingCount] = {
    {0, 0, 29594, 0x10F, 20071, 5, {A, 0, 0.33f, 0.66f, 1}},
    {0, 1, 29525, 0x121, 20114, 3, {A, 0, 1}},
    {0, 2, 29526, 0x11E, 20115, 5, {A, 0, 1, 2, 3}},
    {0, 3, 29507, 0x11F, 20095, 6, {A, 0, 1, 2, 3, 4}},
    {0, 4, 29591, 0x1A1, 20067, 4, {A, 0, 1, 2}},
    {0, 5, 29502, 0x10F, 20091, 5, {A, 0, 1, 2, 3}},
    {0, 7, 29587, 0x21, 20085, 2, {0, 1}},
    {0, 6, 29583, 0x121, 20097, 3, {A, 0, 1}},
    {1, 0, 29498, 0x10E, 20100, 4, {A, 2, 1, 0}},
    {1, 1, 29500, 0x11F, 20090, 6, {A, 0, 0.25f, 0.5f, 0.75f, 1}},
    {1, 2, 29586, 0x11E, 20087, 5, {A, -0.5f, -1, -1.5f, -2}},
    {1, 3, 29501, 0x121, 20093, 3, {A, 0, 1}},
    {1, 4, 29590, 0x121, 20070, 3, {A, 0, 1}},
    {1, 5, 29580, 0x11F, 20088, 6, {A, 0, 0.25f, 0.5f, 0.75f, 1}},
    {0, 8, 29581, 0x10F, 20094, 5, {A, 0, 0.33f, 0.66f, 1}},
    {1, 6, 29508, 0x121, 20101, 3, {A, 0, 1}},
    {1, 7, 29572, 0x10F, 20302, 5, {A, 0, 1, 2, 3}},
    {1, 8, 29595, 0x21, 20304, 2, {0, 1}},
    {1, 9, 29596, 0x121, 20305, 3, {A, 0, 1}},
};

// The auto-set bits of each record (0: none).
constexpr DWORD DetailAutoBits[DetailSettingCount] = {0x1,     0x2,     0x10000, 0x4,    0x8,   0x20 | 0x200, 0,
                                                      0x40,    0x100,   0x400,   0x10,   0x40000, 0x80000, 0x1000,
                                                      0x2000,  0x4000,  0x8000,  0,      0x100000};

// Records in the order the tab applies them.
constexpr int DetailApplyOrder[DetailSettingCount] = {16, 15, 0, 1, 2, 3, 4, 6, 17, 18, 8, 5, 7, 9, 10, 11, 12, 13, 14};
// And in the order the tab reads them back.
constexpr int DetailShowOrder[DetailSettingCount] = {11, 12, 13, 14, 15, 16, 6, 1, 2, 17, 18, 0, 3, 4, 10, 9, 8, 5, 7};

bool CourseInRound() { return !optionsui::InFrontEnd(); }

// Null when there is no course renderer, so callers check before touching the course.
CCourse* CourseOfRound() {
    CourseRender* renderer = GetCourseRender();
    return renderer ? renderer->GetCourse() : nullptr;
}

} // namespace

// Built once, on the first call, and constant from then on. Each tab works on its own copy, which
// the constructor may cut down for the display.
const std::array<DetailSetting, DetailSettingCount>& DetailSettingTable() {
    static const std::array<DetailSetting, DetailSettingCount> table = [] {
        std::array<DetailSetting, DetailSettingCount> t{};
        for (int i = 0; i < DetailSettingCount; ++i)
            t[i] = DetailRecords[i];
        return t;
    }();
    return table;
}

// Gives the list index for a stored value. An auto record answers with its auto entry whatever the
// value is; otherwise the nearest value wins, and a tie goes to the earlier entry. For record 0
// and a value of 0.5, the distances to 0, 0.33, 0.66 and 1 are 0.5, 0.17, 0.16 and 0.5, so the
// result is index 3.
int SelectDetailEntry(const DetailSetting& record, float value, bool autoBit) {
    if (autoBit && (record.EntryMask & 0x100)) {
        int last = 0;
        for (int i = 0; i < record.EntryCount; ++i)
            if (record.Values[i] == DetailAuto)
                last = i;
        return last;
    }
    double best = 1.0e10;
    int chosen = 0;
    for (int i = 0; i < record.EntryCount; ++i) {
        // The auto marker is not a real setting and must not compete on distance.
        if (record.Values[i] == DetailAuto)
            continue;
        const double distance = std::fabs(static_cast<double>(record.Values[i]) - static_cast<double>(value));
        if (distance < best) {
            best = distance;
            chosen = i;
        }
    }
    return chosen;
}

// Maps the slider's 0 to 1 onto whole rates from 18 to 35, dropping the fraction: 0.5 gives 8.5 +
// 18 = 26.5, so 26.
int FrameRateAt(float position) {
    // Written as a negated comparison so that a NaN position also becomes 0 and never reaches the
    // integer conversion.
    if (!(position >= 0.0f))
        position = 0.0f;
    if (position > 1.0f)
        position = 1.0f;
    return static_cast<int>(position * 17.0f + 18.0f);
}

// The inverse of FrameRateAt: rate 26 gives 8 / 17, about 0.47. Rates below 18 or above 35 rest at
// the ends of the slider.
float FrameRatePosition(int rate) {
    const float position = static_cast<float>(rate - 18) / 17.0f;
    return position < 0.0f ? 0.0f : position > 1.0f ? 1.0f : position;
}

// True only when every bit of the record is set; record 5 has two, 0x20 and 0x200, and counts as
// automatic only with both. Records without bits, and indexes out of range, are never automatic.
bool DetailAutoBit(const CRenderSettings& render, int record) {
    const DWORD bits = record >= 0 && record < DetailSettingCount ? DetailAutoBits[record] : 0;
    return bits != 0 && const_cast<CRenderSettings&>(render).RenderAutoSetFlags.GetMask(bits) == bits;
}

// Does nothing for a record without auto bits, so the caller can pass any record.
void SetDetailAutoBits(CRenderSettings& render, int record, bool on) {
    const DWORD bits = record >= 0 && record < DetailSettingCount ? DetailAutoBits[record] : 0;
    if (bits)
        render.RenderAutoSetFlags.SetFlag(bits, on);
}

// Writes one list value to the setting or settings it stands for. Callers must filter out
// DetailAuto first, since it would be taken here as an ordinary number.
void ApplyDetailValue(CRenderSettings& r, int record, float v) {
    switch (record) {
    case 0:
        r.Gallery(v > 0);
        r.GalleryDensity(v);
        break;
    case 1:
        r.GolferShadow(v > 0);
        break;
    case 2:
        r.GolferSkinShader(static_cast<unsigned char>(v));
        break;
    // The five levels build on each other: 1 reflects sky and terrain, 2 adds trees, 3 and 4 keep
    // those and raise the ripple shader to 1 and 2.
    case 3:
        r.ShowReflections(v > 0);
        r.ReflectSkyDome(v > 0);
        r.ReflectTrees(v > 1);
        r.ReflectTerrain(v > 0);
        r.RippleShader(static_cast<RippleShaderVersion>(v > 3 ? 2 : v > 2 ? 1 : 0));
        break;
    // Level 1 is the flare alone; level 2 adds occlusion by terrain and trees.
    case 4:
        r.LensFlare(v > 0);
        r.OccludeTerrain(v > 1);
        r.OccludeTrees(v > 1);
        break;
    // One level drives two settings: level 2 also allows 20 animated trees.
    case 5:
        r.RockingLeavesLevel(static_cast<unsigned char>(v));
        r.NumberAnimatedTrees(static_cast<unsigned>(10 * v));
        break;
    case 6:
        r.WavingFlag(v > 0);
        break;
    case 7:
        r.TreeBumpMapping(v > 0);
        break;
    case 8:
        r.TreeLOD(static_cast<unsigned char>(v));
        break;
    // One fraction scales the transition and three distances together: 0.25 gives 4500, 375, 600
    // and 6000. DetailValueOf reads only the transition back, so these must keep moving together.
    case 9:
        r.TreeLODTransition(static_cast<unsigned>(18000 * v));
        r.TreeLOD1Dist(static_cast<unsigned>(1500 * v));
        r.TreeLOD2Dist(static_cast<unsigned>(2400 * v));
        r.TreeLOD3Dist(static_cast<unsigned>(24000 * v));
        break;
    case 10:
        r.TreeMipBias(v);
        break;
    case 11:
        r.AtmosphericLighting(v != 0);
        break;
    case 12:
        r.CloudShadows(v != 0);
        break;
    case 13:
        r.GrassDetail(v);
        break;
    case 14:
        r.CLSDensity(v);
        break;
    case 15:
        r.AllowFog(v > 0);
        r.FogEffectLOD(static_cast<unsigned char>(v));
        break;
    case 16:
        r.AllowRain(v > 0);
        r.RainEffectLOD(static_cast<unsigned char>(v));
        break;
    case 17:
        r.ShowDepthOfField(v > 0);
        break;
    case 18:
        r.AllowBloom(v > 0);
        break;
    default:
        break;
    }
}

namespace {

// The value a record's list shows for the render settings.
float DetailValueOf(const CRenderSettings& r, int record) {
    switch (record) {
    case 0:
        return r.GalleryDensity();
    case 1:
        return r.GolferShadow() ? 1.0f : 0.0f;
    case 2:
        return r.GolferSkinShader();
    // Rebuilds the level by adding up its parts: with trees reflected and ripple shader 2 it is 1
    // + 1 + 2 = 4, the level that ApplyDetailValue turns into the same parts.
    case 3:
        return r.ShowReflections() ? 1.0f + (r.ReflectTrees() ? 1.0f : 0.0f) + static_cast<float>(r.RippleShader())
                                   : 0.0f;
    case 4:
        return r.LensFlare() ? 1.0f + (r.OccludeTrees() ? 1.0f : 0.0f) : 0.0f;
    case 5:
        return r.RockingLeavesLevel();
    case 6:
        return r.WavingFlag() ? 1.0f : 0.0f;
    case 7:
        return r.TreeBumpMapping() ? 1.0f : 0.0f;
    case 8:
        return r.TreeLOD();
    // Undoes the factor of 18000 used when applying: 4500 reads back as 0.25.
    case 9:
        return static_cast<float>(r.TreeLODTransition()) / 18000.0f;
    case 10:
        return r.TreeMipBias();
    case 11:
        return r.AtmosphericLighting() ? 1.0f : 0.0f;
    case 12:
        return r.CloudShadows() ? 1.0f : 0.0f;
    case 13:
        return r.GrassDetail();
    case 14:
        return r.CLSDensity();
    case 15:
        return r.AllowFog() ? 1.0f : 0.0f;
    // The rain level counts only while rain is allowed; otherwise the list shows 0 whatever level
    // is stored.
    case 16:
        return r.AllowRain() ? r.RainEffectLOD() : 0.0f;
    case 17:
        return r.ShowDepthOfField() ? 1.0f : 0.0f;
    case 18:
        return r.AllowBloom() ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

} // namespace

CourseOptions::CourseOptions(CDialogScreen* ownerScreen, CMachineSettings* settings, const CRect& rect, float xScale,
                             float yScale)
    : PropertyTab(ownerScreen, settings, rect), m_Records(DetailSettingTable()) {
    m_Container.SetPoint(CPoint(static_cast<int>(261 * xScale), static_cast<int>(65 * yScale)));
    m_Picture2039 = optionsui::MakePicture(ownerScreen, 2039, 223, 65, 35);
    m_Picture2040 = optionsui::MakePicture(ownerScreen, 2040, 244, 165, 36);
    const DWORD pixelShader = gpDisplay ? gpDisplay->GetCaps()->PixelShaderVersion : D3DPS_VERSION(2, 0);
    // Below pixel shader 2.0 the highest entry of records 2 and 3 is dropped. Mask and count must
    // change together: 0x11E to 0x10E removes bit 0x10, whose text comes last in both lists, so
    // the remaining values still line up with their texts. Without a display, version 2.0 is
    // assumed and nothing is dropped.
    if (pixelShader < D3DPS_VERSION(2, 0)) {
        m_Records[2].EntryMask = 0x10E;
        m_Records[2].EntryCount = 4;
        m_Records[3].EntryMask = 0x10F;
        m_Records[3].EntryCount = 5;
    }

    auto sx = [xScale](int x) { return static_cast<int>(x * xScale); };
    auto sy = [yScale](int y) { return static_cast<int>(y * yScale); };
    const int font = static_cast<int>(12 * yScale);
    // Position and size are scaled separately and then added, so both boxes get the same width and
    // height whatever the rounding of their corners.
    const CRect autoRect(sx(331), sy(91), sx(331) + sx(295), sy(91) + sy(21));
    const CRect customRect(sx(331), sy(121), sx(331) + sx(295), sy(121) + sy(21));
    auto* autoLabel = new TextInfo(29565u, autoRect, font, 0x24, 0, 0xFFFFFFFF, false, 0.0f);
    m_AutoBox = new CheckBoxShell(ownerScreen, 29565, autoRect, ButtonState_Down, &m_BoxGroup, autoLabel, 1031, 1030,
                                  xScale, yScale);
    auto* customLabel = new TextInfo(29566u, customRect, font, 0x24, 0, 0xFFFFFFFF, false, 0.0f);
    m_CustomBox = new CheckBoxShell(ownerScreen, 29566, customRect, ButtonState_Up, &m_BoxGroup, customLabel, 1031,
                                    1030, xScale, yScale);
    m_AutoBox->SetSortOrder(static_cast<SortOrder>(36));
    m_CustomBox->SetSortOrder(static_cast<SortOrder>(36));

    m_SliderLabels[0] = optionsui::MakeText(ownerScreen, 29567, CRect(295, 177, 491, 189), 12, 0x22, 0, CourseDepth);
    m_SliderLabels[1] = optionsui::MakeText(ownerScreen, 29568, CRect(830, 177, 977, 189), 12, 0, 0, CourseDepth);
    m_Slider = new CScrollBarShell(ownerScreen, this, CRect(sx(504), sy(180), sx(816), sy(180) + sy(27)),
                                   ScrollBarStyle_Horizontal, 2130, nullptr, 0, xScale, yScale);
    m_Slider->SetSortOrder(static_cast<SortOrder>(37));

    // The slots must exist before the records are placed, because each record writes straight to
    // its column and row. A new record therefore needs a row within m_RowsPerColumn and a place no
    // other record uses.
    for (int column = 0; column < 2; ++column) {
        m_Lists[column].assign(m_RowsPerColumn[column], nullptr);
        m_ListLabels[column].assign(m_RowsPerColumn[column], nullptr);
    }
    for (int i = 0; i < DetailSettingCount; ++i) {
        const DetailSetting& record = m_Records[i];
        const int c = record.Column, r = record.Row;
        // Columns 372 apart and rows 42 apart (the layout's 388 and 44 run the right column past
        // the panel and the last row over its border); each label is centred on its box.
        const int x = 469 + ListColumnStep * c, y = 223 + ListRowStep * r;
        m_ListLabels[c][r] = optionsui::MakeText(ownerScreen, static_cast<DWORD>(record.Label),
                                                 CRect(x - 205, y, x - 5, y + 41), 12, 0x26, 0, CourseDepth);
        m_ListLabels[c][r]->GetTextInfo()->DisabledColor(DimmedLabelColor); // greyed, still readable
        ComboBoxShell* list = CreateComboBox(ownerScreen, 0, 0, CourseListCommand, x, y, xScale, yScale, false, true);
        if (list) {
            list->SetSortOrder(static_cast<SortOrder>(CourseDepth));
            // Adding texts in the fixed mask order is what makes a list index equal to an index
            // into the record's Values; SelectDetailEntry and GetSelectedValue both rely on it.
            for (const auto& bit : DetailMaskOrder)
                if (record.EntryMask & bit[0])
                    list->AnimatedList::AddString(static_cast<DWORD>(bit[1]));
        }
        // Stored even when null; code that uses the lists checks for that.
        m_Lists[c][r] = list;
    }
    // Seeds the pending choices, because ApplyRenderSettings writes both back even if ShowSettings
    // has not run yet.
    if (CRenderSettings* render = optionsui::Render()) {
        m_Automatic = render->UseAllAutoSettings();
        m_TargetFrameRate = static_cast<int>(render->TargetFrameRate());
    }
    if (optionsui::InFrontEnd()) {
        m_AutoBox->SetHelpTextId(20300);
        m_CustomBox->SetHelpTextId(20301);
        for (int i = 0; i < DetailSettingCount; ++i)
            if (ComboBoxShell* list = GetList(i))
                list->SetHelpTextId(m_Records[i].Help);
    }
    // Forces the first activation to fill the controls; the two stored modes are compared only on
    // later activations, after DeactivateTab has recorded them.
    m_FirstActivation = true;
    m_StoredAuto = m_StoredDynamic = true;
    // The slider and picture 2039 are not added to this container.
    m_Container.AddAnimation(m_AutoBox);
    m_Container.AddAnimation(m_CustomBox);
    m_Container.AddAnimation(m_SliderLabels[0]);
    m_Container.AddAnimation(m_SliderLabels[1]);
    m_Container.AddAnimation(m_Picture2040);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < m_RowsPerColumn[c]; ++r) {
            if (m_Lists[c][r])
                m_Container.AddAnimation(m_Lists[c][r]);
            m_Container.AddAnimation(m_ListLabels[c][r]);
        }
}

CourseOptions::~CourseOptions() {
    // The container is emptied before the objects it refers to are deleted.
    m_Container.Clear();
    delete m_SliderLabels[0];
    delete m_SliderLabels[1];
    delete m_Picture2039;
    for (CAnimatedControlShell* control : {static_cast<CAnimatedControlShell*>(m_AutoBox),
                                           static_cast<CAnimatedControlShell*>(m_CustomBox),
                                           static_cast<CAnimatedControlShell*>(m_Slider)}) {
        // A control that is still entered is taken off the screen before it is deleted, so the
        // screen is not left holding a dead pointer.
        if (control && control->IsControlEntered())
            RemoveControl(control);
        delete control;
    }
    delete m_Picture2040;
    for (int c = 0; c < 2; ++c) {
        for (ComboBoxShell* list : m_Lists[c]) {
            if (list && list->IsControlEntered())
                RemoveControl(list);
            delete list;
        }
        for (AnimatedText* label : m_ListLabels[c])
            delete label;
    }
}

// Null for an index out of range or for a list that could not be created.
ComboBoxShell* CourseOptions::GetList(int record) const {
    if (record < 0 || record >= DetailSettingCount)
        return nullptr;
    const DetailSetting& r = m_Records[record];
    return m_Lists[r.Column][r.Row];
}

int CourseOptions::GetSelectedValueIndex(int record) const {
    ComboBoxShell* list = GetList(record);
    return list ? list->GetSelection(0) : -1;
}

// Returns 0 when nothing is selected, which looks the same as a real value of 0.
// ApplyRenderSettings therefore checks for a selection before it trusts the result. The index test
// comes first and also keeps an invalid record from reaching m_Records.
float CourseOptions::GetSelectedValue(int record) const {
    const int index = GetSelectedValueIndex(record);
    if (index < 0 || index >= m_Records[record].EntryCount)
        return 0.0f;
    return m_Records[record].Values[index];
}

void CourseOptions::SetSelection(int record, int index) {
    if (ComboBoxShell* list = GetList(record))
        list->SetSelection(index, true);
}

// The record must be valid: it indexes m_Records before SetSelection gets a chance to reject it.
void CourseOptions::SelectValue(int record, float value, bool autoBit) {
    SetSelection(record, SelectDetailEntry(m_Records[record], value, autoBit));
}

// Loads every control from the render settings, replacing selections that have not been applied.
// It does not set m_Automatic from the settings; Reload does that beforehand.
void CourseOptions::ShowSettings() {
    CRenderSettings* render = optionsui::Render();
    if (!render)
        return;
    const bool automatic = render->UseAllAutoSettings();
    m_AutoBox->SetButtonState(automatic ? ButtonState_Down : ButtonState_Up);
    m_CustomBox->SetButtonState(automatic ? ButtonState_Up : ButtonState_Down);
    for (int record : DetailShowOrder)
        SelectValue(record, DetailValueOf(*render, record), DetailAutoBit(*render, record));
    m_TargetFrameRate = static_cast<int>(render->TargetFrameRate());
    m_Slider->SetScrollPosition(FrameRatePosition(m_TargetFrameRate));
    // Must come last, since it overrides selections just made for features that are unavailable.
    UpdateControls();
}

void CourseOptions::Reload() {
    if (CRenderSettings* render = optionsui::Render()) {
        m_Automatic = render->UseAllAutoSettings();
        m_TargetFrameRate = static_cast<int>(render->TargetFrameRate());
    }
    ShowSettings();
}

// Greys a record's list and label and fixes its selection. The index is a list position, not a
// value: index 1 of record 0 is the value 0, because position 0 holds the auto entry.
void CourseOptions::DisableAndSet(int record, int index) {
    if (ComboBoxShell* list = GetList(record)) {
        list->Disable();
        list->SetSelection(index, true);
    }
    const DetailSetting& r = m_Records[record];
    if (AnimatedText* label = m_ListLabels[r.Column][r.Row])
        label->Disable(true);
}

// Works out from scratch which controls can be used. Automatic mode greys every list; custom mode
// first enables them all and then takes away those that the display or the camera mode rules out,
// so the restrictions have to follow the loop.
void CourseOptions::UpdateControls() {
    CRenderSettings* render = optionsui::Render();
    const bool noDynamic = !render || !render->DynamicCameras();
    const bool automaticShown = m_AutoBox->IsSelected() && !noDynamic;
    // Automatic mode needs dynamic cameras. Without them the choice is forced to custom and the
    // automatic box is locked in its up state.
    if (noDynamic) {
        m_AutoBox->DisableInState(ButtonState_Up);
        m_CustomBox->SetButtonState(ButtonState_Down);
        m_Automatic = false;
    } else {
        m_AutoBox->EnableInState(m_AutoBox->IsSelected() ? ButtonState_Down : ButtonState_Up);
    }
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < m_RowsPerColumn[c]; ++r) {
            if (ComboBoxShell* list = m_Lists[c][r]) {
                if (automaticShown)
                    list->Disable();
                else
                    list->Enable();
            }
            if (m_ListLabels[c][r])
                m_ListLabels[c][r]->Disable(automaticShown);
        }
    // In automatic mode the lists are already greyed, and their selections are left as they were.
    if (automaticShown)
        return;
    CSystemCommand system;
    CGameSettings* game = system.GetGameSettings();
    const bool tournamentAmbience = game && game->TournamentAmbience();
    // The gallery can be chosen only with dynamic cameras, and during a round only with tournament
    // ambience. Otherwise the list shows 0, but ApplyRenderSettings skips it while it is disabled,
    // so the stored density survives. Other greyed lists have no such exception: what they show is
    // applied.
    if (!(render && render->DynamicCameras() && (optionsui::InFrontEnd() || tournamentAmbience)))
        DisableAndSet(0, 1);
    const DWORD vertexShader = gpDisplay ? gpDisplay->GetCaps()->VertexShaderVersion : D3DVS_VERSION(2, 0);
    const DWORD pixelShader = gpDisplay ? gpDisplay->GetCaps()->PixelShaderVersion : D3DPS_VERSION(2, 0);
    if (vertexShader < D3DVS_VERSION(1, 4)) {
        DisableAndSet(7, 1);
        DisableAndSet(1, 1);
    }
    if (!render || !render->SupportsBloom()) {
        DisableAndSet(2, 1);
        // These two are greyed but keep their selection, unlike the records handled by
        // DisableAndSet.
        for (int record : {18, 17}) {
            if (ComboBoxShell* list = GetList(record))
                list->Disable();
            const DetailSetting& r = m_Records[record];
            m_ListLabels[r.Column][r.Row]->Disable(true);
        }
    }
    if (pixelShader < D3DPS_VERSION(1, 4)) {
        DisableAndSet(11, 1);
        DisableAndSet(12, 1);
    }
    if (gpDisplay && gpDisplay->IsWeak20Card())
        DisableAndSet(12, 1);
    if (noDynamic) {
        // Each pair is a record and a list index, and each one comes out as the value 0. Records
        // 17 and 6 use index 0 because their lists have no auto entry ahead of the 0.
        const int forced[13][2] = {{15, 1}, {17, 0}, {18, 1}, {16, 1}, {5, 1}, {4, 1}, {1, 1},
                                   {7, 1},  {6, 0},  {11, 1}, {12, 1}, {13, 1}, {2, 1}};
        for (const auto& f : forced)
            DisableAndSet(f[0], f[1]);
    }
}

// Puts the controls on the screen and refreshes them only when needed. If neither mode has changed
// since the tab was left, the lists keep selections the user has not applied yet.
bool CourseOptions::ActivateTab() {
    if (!PropertyTab::ActivateTab())
        return false;
    CRenderSettings* render = optionsui::Render();
    // Automatic mode and dynamic cameras can both change while the tab is hidden, and both decide
    // what UpdateControls allows.
    const bool automatic = render && render->UseAllAutoSettings();
    const bool dynamic = render && render->DynamicCameras();
    // Shown first so the greying below lands on shown controls.
    ShowDrawable(m_Picture2039);
    ShowDrawable(m_Picture2040);
    for (CAnimatedControlShell* control :
         {static_cast<CAnimatedControlShell*>(m_AutoBox), static_cast<CAnimatedControlShell*>(m_CustomBox),
          static_cast<CAnimatedControlShell*>(m_Slider)}) {
        AddControl(control);
        ShowControl(control);
    }
    ShowDrawable(m_SliderLabels[0]);
    ShowDrawable(m_SliderLabels[1]);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < m_RowsPerColumn[c]; ++r) {
            if (m_Lists[c][r]) {
                AddControl(m_Lists[c][r]);
                ShowControl(m_Lists[c][r]);
            }
            ShowDrawable(m_ListLabels[c][r]);
        }
    if (m_FirstActivation || automatic != m_StoredAuto || dynamic != m_StoredDynamic)
        ShowSettings();
    m_FirstActivation = false;
    return true;
}

// Hides everything and records the two modes, so that the next ActivateTab can tell whether the
// controls are out of date.
bool CourseOptions::DeactivateTab() {
    if (!PropertyTab::DeactivateTab())
        return false;
    HideDrawable(m_Picture2039);
    HideDrawable(m_Picture2040);
    HideControl(m_AutoBox);
    HideControl(m_CustomBox);
    HideControl(m_Slider);
    HideDrawable(m_SliderLabels[0]);
    HideDrawable(m_SliderLabels[1]);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < m_RowsPerColumn[c]; ++r) {
            if (m_Lists[c][r])
                HideControl(m_Lists[c][r]);
            HideDrawable(m_ListLabels[c][r]);
        }
    if (CRenderSettings* render = optionsui::Render()) {
        m_StoredAuto = render->UseAllAutoSettings();
        m_StoredDynamic = render->DynamicCameras();
    }
    return true;
}

// Turns commands into pending state and then lets the base class process them as well. While the
// tab is inactive only the base class runs.
unsigned CourseOptions::Process() {
    if (!IsActive())
        return CGolfShell::Process();
    switch (GetState()) {
    case ScrollCmd_ThumbMoved:
        // The rate is only remembered here; the render settings get it from ApplyRenderSettings.
        m_TargetFrameRate = FrameRateAt(m_Slider->GetScrollPosition());
        ClearDefaultsFlag();
        break;
    case CourseListCommand:
        m_ListChanged = true;
        break;
    case 29565:
    case 29566:
        // Skipped when custom was in force and is still selected, as nothing has changed then.
        if (m_Automatic || m_AutoBox->IsSelected()) {
            const bool wasAutomatic = m_Automatic;
            m_Automatic = m_AutoBox->IsSelected();
            // Leaving automatic mode needs a confirmation, while entering it does not. On refusal
            // both boxes and m_Automatic are put back, so that the UpdateControls call below sees
            // automatic mode again.
            if (wasAutomatic && !m_Automatic) {
                CErrorCommand question;
                if (!question.ReallyDo(29569, 29570)) {
                    m_Automatic = true;
                    m_AutoBox->SetButtonState(ButtonState_Down);
                    m_CustomBox->SetButtonState(ButtonState_Up);
                }
            }
            UpdateControls();
        }
        break;
    default:
        break;
    }
    return CGolfShell::Process();
}

// Resets the course life and sets it up again for the current hole, so that new gallery or life
// densities show during the round. Does nothing without a course or its life manager.
void CourseOptions::RebuildCourseLife() {
    CCourse* course = CourseOfRound();
    if (!course || !course->GetCourseLifeManager())
        return;
    CSystemCommand system;
    CGameSettings* game = system.GetGameSettings();
    CGameCommand command;
    // The watched group is selected before the hole is asked for, so the command works on the
    // group being shown.
    if (game)
        command.Select(game->WatchGroup());
    CourseLifeManager* life = course->GetCourseLifeManager();
    life->Reset();
    life->SetUpForHole(command.GetHole(0));
}

// Writes the pending choices to the render settings. Old values are read before anything is
// written, because the costly rebuilds during a round run only where a value really changed.
void CourseOptions::ApplyRenderSettings() {
    CRenderSettings* render = optionsui::Render();
    if (!render)
        return;
    const bool inRound = CourseInRound();
    const bool oldShadow = render->GolferShadow();
    const bool oldAutomatic = render->UseAllAutoSettings();
    if (m_Automatic && render->DynamicCameras()) {
        // Switching to automatic can itself alter the grass and life densities, so both are
        // compared across the switch.
        if (m_Automatic != oldAutomatic && inRound) {
            const float grass = render->GrassDetail(), life = render->CLSDensity();
            render->SetUseAllAutoSettings(true);
            if (render->GrassDetail() != grass)
                if (CCourse* course = CourseOfRound())
                    course->InitializeGrassGrids();
            if (render->CLSDensity() != life)
                RebuildCourseLife();
        }
        render->SetUseAllAutoSettings(m_Automatic);
    } else {
        // Read before automatic mode is switched off, so that a change made by the switch itself
        // also counts as a difference below.
        const float grass = render->GrassDetail(), life = render->CLSDensity(), gallery = render->GalleryDensity();
        render->SetUseAllAutoSettings(false);
        for (int record : DetailApplyOrder) {
            ComboBoxShell* list = GetList(record);
            // A hidden tab's lists are disabled while hidden: the galleries list counts as the
            // tab left it.
            if (record == 0 && (!list || (list->IsControlShown() ? list->IsDisabled() : list->GetRememberedDisabled())))
                continue;
            // A list without a selection leaves its setting and auto bits untouched.
            if (list && list->GetSelection(0) >= 0) {
                const float value = GetSelectedValue(record);
                // For an auto entry only the bits are set and no value is written. For any other
                // entry the bits are cleared before the value is applied, so a record is never
                // left both automatic and fixed by hand.
                if (value == DetailAuto) {
                    SetDetailAutoBits(*render, record, true);
                } else {
                    SetDetailAutoBits(*render, record, false);
                    ApplyDetailValue(*render, record, value);
                }
            }
            // Outside a round there is no course in play to update. During one, each check follows
            // the record that sets its value: 0 for the gallery, 13 for grass and 14 for life.
            if (!inRound)
                continue;
            if (record == 0 && render->GalleryDensity() != gallery)
                RebuildCourseLife();
            if (record == 13 && render->GrassDetail() != grass)
                if (CCourse* course = CourseOfRound())
                    course->InitializeGrassGrids();
            if (record == 14 && render->CLSDensity() != life)
                RebuildCourseLife();
        }
    }
    // Brings a running round's shadow map into line with the setting. It is disabled only if it
    // can currently render, and re-enabled only if it cannot and has shadows to show.
    if (render->GolferShadow() != oldShadow && inRound) {
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        GolferShadowMap* shadow = kernel && kernel->GolferData() ? kernel->GolferData()->GetGolferShadowMap() : nullptr;
        if (shadow) {
            if (!render->GolferShadow() && shadow->CanRenderShadow())
                shadow->DisableShadowing();
            else if (render->GolferShadow() && !shadow->CanRenderShadow() && shadow->GetShadowCount() > 0)
                shadow->ReEnableShadowing();
        }
        if (CourseRender* renderer = GetCourseRender())
            renderer->UpdateFromIni();
    }
    // A new frame rate or a switch of mode counts as a change just like a list selection, and must
    // be noticed before the new rate is stored.
    if (static_cast<int>(render->TargetFrameRate()) != m_TargetFrameRate || m_Automatic != oldAutomatic)
        m_ListChanged = true;
    render->SetTargetFrameRate(static_cast<unsigned>(m_TargetFrameRate));
    if (m_ListChanged && inRound) {
        // Static, so the address placed in the message stays valid after this function returns.
        static bool cameraOn = false;
        MessageInput message;
        message.Code = GM_CAMERAOFF;
        message.Param = reinterpret_cast<std::intptr_t>(&cameraOn);
        if (CShell* root = GetRootShell())
            root->OnMessage(&message);
    }
}

void CourseOptions::ApplySettings() {
    ApplyRenderSettings();
    PropertyTab::ApplySettings();
}

// Nothing happens, not even the base class's part, if the user declines or there are no render
// settings.
void CourseOptions::RestoreDefaults() {
    if (!optionsui::AskDefaults())
        return;
    CRenderSettings* render = optionsui::Render();
    if (!render)
        return;
    // Without dynamic cameras, or when the speed test chose static mode, a fixed set of defaults
    // is loaded and automatic mode is not switched on here.
    if (!render->DynamicCameras() || render->HWSpeedTestSetStatic()) {
        render->SetStaticDefaultSettings();
        Reload();
    } else {
        if (m_MachineSettings)
            m_MachineSettings->SuggestCourse();
        const bool dynamic = render->DynamicCameras();
        // Unknown memory sizes are passed as 0.
        render->SetDefaultRAMSettings(m_MachineSettings ? m_MachineSettings->AvailableRAM() : 0,
                                      gpDisplay ? gpDisplay->GetTotalVRAM() : 0);
        // On the slider, 26 sits at 8 / 17, a little below the middle.
        render->SetTargetFrameRate(26);
        render->SetUseAllAutoSettings(true);
        Reload();
        // Reload ends in UpdateControls, which clears m_Automatic when dynamic cameras are off, so
        // the setting is written again to match what the boxes show.
        render->SetUseAllAutoSettings(m_Automatic);
        // During a round the camera mode read before the defaults were loaded is put back; in the
        // front end the mode left by the defaults stands.
        if (CourseInRound())
            render->DynamicCameras(dynamic);
    }
    PropertyTab::RestoreDefaults();
}
