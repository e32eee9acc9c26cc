/*
 * Shows a dialog that asks for a new golfer's body measures, three paired choices and a home
 * course, and leaves the answers in static fields that outlive it. Enter builds the drawables and
 * controls and then fills the course list, storing with each line the course's index in the
 * manager's list. Accepting reads the fields back, turns the measures into scales and uses that
 * stored index to find the course again. Cancelling only sets another exit code. The drawables
 * belong to the dialog and are deleted by its destructor, while the controls are handed over
 * through AddControl.
 */
#include "setup/SetupGolferShell.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/Image.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "setup/SetupDrawables.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"

// These starting values are repeated in Reset, so a change here needs the same change there.
int GolferSetupResult::HeightScale = 70;
int GolferSetupResult::BuildScale = 180;
bool GolferSetupResult::CreatePlayerFlag = true;
bool GolferSetupResult::FirstNationality = true;
int GolferSetupResult::Age = 25;
int GolferSetupResult::AgeScale = 25;
GUID GolferSetupResult::HomeCourseGuid = {};
bool GolferSetupResult::CreatedPro = false;

void GolferSetupResult::Reset() {
    HeightScale = 70;
    BuildScale = 180;
    CreatePlayerFlag = true;
    FirstNationality = true;
    Age = 25;
    AgeScale = 25;
    HomeCourseGuid = {};
    CreatedPro = false;
}

namespace {

// The label of the cancel button.
constexpr DWORD Text_Cancel = 29468;
// Selected when the list is filled, if this course is among the lines.
constexpr const char* GolferDefaultCourse = "{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}";
constexpr const char* GolferSkippedCourses[] = {"{1CBDE80A-5F0D-4C6A-AB3F-F67B4D185ECD}",
                                                "{2174F2E2-BB13-4405-AB6C-80A52258DB69}"};

// A scale cut to 0..100; a quotient that is not a number (a height of 0) counts as 0.
int GolferScale(double value) {
    // The negated test also catches a NaN, for which every comparison is false; a plain value <=
    // 0.0 would let it through to the integer conversion.
    if (!(value > 0.0))
        return 0;
    if (value > 100.0)
        return 100;
    return static_cast<int>(value);
}

// Null when there is no kernel, so callers have to check the result.
CCourseManager* GolferCourses() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    return kernel ? kernel->CourseManager() : nullptr;
}

// An empty or missing field gives 0, because atoi returns 0 when it finds no digits.
int GolferFieldNumber(CEditTextShell* field) { return std::atoi(setupui::FieldText(field).c_str()); }

} // namespace

GolferScales ComputeGolferScales(int major, int minor, int weight, int age, bool metric) {
    float m = static_cast<float>(major);
    float n = static_cast<float>(minor);
    float w = static_cast<float>(weight);
    // From here on the units are feet, inches and pounds, whichever way the measures were typed.
    if (metric) {
        m *= 3.28f;
        n *= 0.394f;
        w *= 2.2046f;
    }
    // Total height in inches. 5 feet 10 gives 70, and (70 - 48) / 42 * 100 = 52.4, which is cut to
    // 52. Heights of 48 inches or less give 0 and those of 90 or more give 100.
    const float h = 12.0f * m + n;
    GolferScales scales{};
    scales.HeightScale = GolferScale((static_cast<double>(h) - 48.0) / (90.0 - 48.0) * 100.0);
    // No height means no build index: the build scale is then 0 rather than a division by zero.
    if (h > 0.0f) {
        // Body mass index from pounds and inches, with 13.6 to 47.5 spread over the scale. 180
        // pounds at 70 inches is about 25.8, which gives 36.
        const float b = w / (h * h) * 703.0f;
        scales.BuildScale = GolferScale((static_cast<double>(b) - static_cast<double>(13.6f)) /
                                        (47.5 - static_cast<double>(13.6f)) * 100.0);
    }
    // Ages 12 to 80 span the scale: 30 gives 18 / 68 * 100 = 26.5, cut to 26.
    scales.AgeScale = GolferScale((static_cast<double>(age) - 12.0) / (80.0 - 12.0) * 100.0);
    return scales;
}

SetupGolferShell::SetupGolferShell(CGolfShell* owner) : CDialogScreen(owner, CRect(0, 0, 200, 182)) {
    // The home course is carried over the reset, so the last one chosen remains if this dialog is
    // cancelled or finds no course on accept. The other answers start from their defaults.
    const GUID home = GolferSetupResult::HomeCourseGuid;
    GolferSetupResult::Reset();
    GolferSetupResult::HomeCourseGuid = home;
}

SetupGolferShell::~SetupGolferShell() {
    // Each drawable that Enter gets from Text or Picture has to be listed here, since those two
    // turn auto-deletion off. Entries are still null if Enter never ran.
    Animate** owned[] = {&m_Pictures[0],    &m_Pictures[1],    &m_Frames[0],      &m_Frames[1],      &m_Frames[2],
                         &m_Frames[3],      &m_Background,     &m_Texts[0],       &m_Texts[1],       &m_Units[0],
                         &m_Units[1],       &m_Units[2],       &m_FieldLabels[0], &m_FieldLabels[1], &m_FieldLabels[2],
                         &m_RowLabels[0],   &m_RowLabels[1],   &m_RowLabels[2],   &m_RowLabels[3]};
    for (Animate** drawable : owned) {
        if (*drawable) {
            // Taken off the screen first, so that the animation side is not left with a pointer to
            // a deleted object.
            RemoveAnimation(*drawable);
            delete *drawable;
            *drawable = nullptr;
        }
    }
}

// Shows the text at once and returns it; the caller must keep the pointer in a member that the
// destructor lists.
Animate* SetupGolferShell::Text(DWORD id, const char* text, const CRect& rect, int size, unsigned format,
                                DWORD colour) {
    AnimatedText* drawable = setupui::MakeText(this, id, text, rect, size, format, colour, 36);
    ShowAnimation(drawable);
    return drawable;
}

Animate* SetupGolferShell::Picture(DWORD id, int x, int y, int order) {
    Animate* picture = setupui::MakePicture(this, id, x, y, order);
    ShowAnimation(picture);
    return picture;
}

CEditTextShell* SetupGolferShell::Field(int command, const char* text, const CRect& rect, int maxLength) {
    // The field has no frame of its own; Enter places a separate frame picture behind it, starting
    // 8 units higher.
    CEditTextShell* field = setupui::MakeNumberField(this, text, rect, 14, 37, maxLength, command,
                                                     CEditTextShell::NoFrame, 0, 0, 36);
    AddControl(field);
    return field;
}

CheckBoxShell* SetupGolferShell::Box(int command, const char* label, const CRect& rect, bool first,
                                     ControlGroupCell* group) {
    const CRect place = setupui::Scaled(this, rect);
    // Without a label the command number doubles as the id of the text, so such a command must
    // also be a valid text id.
    TextInfo* info = label ? new TextInfo(label, place, 10, 36, 0, 0xFFFFFFFF, false, 0.0f)
                           : new TextInfo(static_cast<DWORD>(command), place, 10, 36, 0, 0xFFFFFFFF, false, 0.0f);
    info->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    info->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    info->SetFont(12, "QVX Sans", false, true, -1);
    auto* box = new CheckBoxShell(this, static_cast<WORD>(command), place, first ? ButtonState_Down : ButtonState_Up,
                                  group, info, 1031, 1030, 1.0f, 1.0f);
    box->SetSortOrder(static_cast<SortOrder>(36));
    // The two boxes of a pair share one group cell. The one that starts pressed is stored in it,
    // so exactly one box of each pair may be made with first set.
    if (first)
        *group = box;
    AddControl(box);
    return box;
}

CheckBoxShell* SetupGolferShell::GetBox(int command) const {
    // Must stay in the order in which Enter fills m_Boxes, because the position found here is the
    // index there. Before Enter the result is null for these commands as well.
    constexpr int commands[6] = {31850, 31849, 29322, 29321, 29430, 29431};
    for (int i = 0; i < 6; ++i)
        if (commands[i] == command)
            return m_Boxes[i];
    return nullptr;
}

void SetupGolferShell::Enter() {
    CDialogScreen::Enter();
    InitDialog(0, true);
    // Chooses the starting numbers and unit labels. AcceptGolferSetup asks InMetric again, so the
    // numbers are read correctly only if the answer is still the same then.
    const bool metric = InMetric();
    m_Pictures[1] = Picture(2997, 178, 63, 35);
    m_Pictures[0] = Picture(2998, 215, 102, 35);
    m_Background = Picture(13302, 372, 110, 35);
    // The title stands on the light plate (13302): dark words.
    m_Texts[0] = Text(31844, nullptr, CRect(693, 112, 793, 124), 12, 34, 0x151E0B);
    m_Texts[1] = Text(31845, nullptr, CRect(234, 142, 793, 366), 11, 16, 0xFFFFFF);
    // The cast holds because Text returns the AnimatedText made by MakeText, only typed as
    // Animate.
    static_cast<AnimatedText*>(m_Texts[1])->GetTextInfo()->SetFont(11, "QVX Sans", false, true, -1);

    m_RowLabels[0] = Text(31855, nullptr, CRect(310, 563, 392, 583), 12, 6, 0xFFFFFF);
    m_Boxes[0] = Box(31850, nullptr, CRect(419, 563, 447, 583), true, &m_Groups[1]);
    m_Boxes[1] = Box(31849, nullptr, CRect(598, 563, 626, 583), false, &m_Groups[1]);
    m_RowLabels[1] = Text(31854, nullptr, CRect(310, 593, 392, 613), 12, 6, 0xFFFFFF);
    m_Boxes[2] = Box(29322, nullptr, CRect(418, 593, 446, 613), true, &m_Groups[0]);
    m_Boxes[3] = Box(29321, nullptr, CRect(597, 593, 625, 613), false, &m_Groups[0]);
    m_RowLabels[2] = Text(31858, nullptr, CRect(310, 623, 392, 639), 12, 6, 0xFFFFFF);
    for (int i = 0; i < 2; ++i) {
        std::string name;
        GetString(i == 0 ? 29283 : 29284, name);
        // These two labels are shown in capitals, so they are passed as text instead of by id. The
        // cast to unsigned char matters: toupper is undefined for negative values, which accented
        // letters can have as plain char.
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        m_Boxes[4 + i] = Box(i == 0 ? 29430 : 29431, name.c_str(),
                             i == 0 ? CRect(418, 623, 446, 639) : CRect(597, 623, 625, 639), i == 0, &m_Groups[2]);
    }

    m_FieldLabels[0] = Text(31851, nullptr, CRect(287, 479, 318, 494), 12, 6, 0xFFFFFF);
    m_Frames[0] = Picture(2999, 325, 471, 36);
    m_Age = Field(31851, "30", CRect(325, 479, 406, 494), 3);
    m_FieldLabels[1] = Text(31852, nullptr, CRect(458, 479, 513, 494), 12, 6, 0xFFFFFF);
    m_Frames[1] = Picture(2999, 520, 471, 36);
    // One digit for feet or metres and two for inches or centimetres. Both height fields carry the
    // same command.
    m_HeightMajor = Field(31852, metric ? "1" : "5", CRect(520, 479, 601, 494), 1);
    m_Units[0] = Text(metric ? 23002 : 23005, nullptr, CRect(601, 479, 617, 494), 12, 4, 0xFFFFFF);
    m_Frames[2] = Picture(2999, 652, 471, 36);
    m_HeightMinor = Field(31852, metric ? "75" : "10", CRect(652, 479, 733, 494), 2);
    m_Units[1] = Text(metric ? 23003 : 23006, nullptr, CRect(734, 479, 750, 494), 12, 4, 0xFFFFFF);
    m_FieldLabels[2] = Text(31853, nullptr, CRect(247, 525, 318, 540), 12, 6, 0xFFFFFF);
    m_Frames[3] = Picture(2999, 325, 517, 36);
    m_Weight = Field(31853, metric ? "80" : "180", CRect(325, 525, 406, 540), 3);
    m_Units[2] = Text(metric ? 23008 : 23007, nullptr, CRect(408, 525, 426, 540), 12, 4, 0xFFFFFF);
    m_RowLabels[3] = Text(31859, nullptr, CRect(200, 427, 408, 439), 12, 6, 0xFFFFFF);

    m_CourseList = CreateComboBox(this, 6, 6, 101, 418, 418, 1.0f, 1.0f, false, false);
    if (m_CourseList) {
        m_CourseList->SetSortOrder(static_cast<SortOrder>(38));
        AddControl(m_CourseList);
    }
    m_Cancel = CreateTextButton(this, 0, GetBmpInstance(), Text_Cancel, DialogCmd_Cancel, 590, 660, 1.0f, 1.0f,
                                VK_ESCAPE);
    // The same number serves as the button's text id and as the command that Process looks for.
    m_Ok = CreateTextButton(this, 0, GetBmpInstance(), SetupGolferCmd_Ok, SetupGolferCmd_Ok, 680, 660, 1.0f, 1.0f);
    for (CHighlightBtnShell* button : {m_Cancel, m_Ok})
        if (button) {
            button->SetSortOrder(static_cast<SortOrder>(36));
            AddControl(button);
        }
    // Comes last because it fills the combo box made above, and returns early if there is none.
    FillHomeCourseList();
}

void SetupGolferShell::FillHomeCourseList() {
    CCourseManager* courses = GolferCourses();
    if (!m_CourseList || !courses)
        return;
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    // Missing settings count as a game that is not practice.
    courses->FindAllCourses(settings && settings->IsPracticeTypeGame(), true);
    m_CourseList->SetText("");
    GUID defaultCourse{};
    CGUIDUtils::GUIDFromString(GolferDefaultCourse, &defaultCourse);
    int index = 0;
    int line = 0;
    for (CourseInfoC* course : courses->GetCourseInfoList()) {
        const int i = index++;
        if (!course || course->IsCompositeCourse() || !course->InHouseCourse())
            continue;
        bool skipped = false;
        for (const char* guid : GolferSkippedCourses)
            skipped = skipped || CGUIDUtils::IsEqualGuid(&course->GetGuid(), guid);
        if (skipped)
            continue;
        // The name is copied within the buffer, a longer one cut at its end.
        char name[260] = {};
        // The buffer is zero-filled and one byte is held back, since strncpy writes no terminator
        // when the name fills the space.
        std::strncpy(name, course->GetName(), sizeof(name) - 1);
        m_CourseList->GetTextInfo()->ClampToPixWidth(name, 280);
        m_CourseList->AnimatedList::AddString(TranslateCourseString(name));
        // AcceptGolferSetup finds the course by this value, so the manager's list must keep its
        // order while the dialog is open.
        m_CourseList->SetItemValue(line, i);
        if (CGUIDUtils::IsEqualGuid(&course->GetGuid(), &defaultCourse))
            m_CourseList->AnimatedList::SetSelection(line, true);
        ++line;
    }
    // The default course may be absent or filtered out; the first line is then selected, unless
    // the list is empty.
    if (m_CourseList->GetSelection(0) < 0 && line > 0)
        m_CourseList->AnimatedList::SetSelection(0, true);
}

unsigned SetupGolferShell::Process() {
    // The button's command and OnAccept both lead to AcceptGolferSetup, so the answers are stored
    // the same way on either path.
    if (GetState() == SetupGolferCmd_Ok)
        AcceptGolferSetup();
    return CDialogScreen::Process();
}

bool SetupGolferShell::OnCancel() {
    // No golfer is made: the answers stay as they were and the menu shows its golfer list again.
    SetExitCode(SetupGolferCancelExit);
    return CDialogScreen::OnCancel();
}

bool SetupGolferShell::AcceptGolferSetup() {
    const int major = GolferFieldNumber(m_HeightMajor);
    const int minor = GolferFieldNumber(m_HeightMinor);
    const int weight = GolferFieldNumber(m_Weight);
    // The age is kept as typed and only its scale is limited: 99 is stored as 99 with a scale of
    // 100.
    GolferSetupResult::Age = GolferFieldNumber(m_Age);
    const GolferScales scales = ComputeGolferScales(major, minor, weight, GolferSetupResult::Age, InMetric());
    GolferSetupResult::HeightScale = scales.HeightScale;
    GolferSetupResult::BuildScale = scales.BuildScale;
    GolferSetupResult::AgeScale = scales.AgeScale;
    CheckBoxShell* nationality = GetBox(29430);
    CheckBoxShell* create = GetBox(29322);
    CheckBoxShell* pro = GetBox(31849);
    // Only one box of each pair is read, as the other is its opposite. A missing box counts as not
    // chosen.
    GolferSetupResult::FirstNationality = nationality && nationality->IsSelected();
    GolferSetupResult::CreatePlayerFlag = create && create->IsSelected();
    GolferSetupResult::CreatedPro = pro && pro->IsSelected();
    const int value = m_CourseList ? m_CourseList->GetSelectedValue() : -1;
    if (CCourseManager* courses = GolferCourses()) {
        int i = 0;
        for (CourseInfoC* course : courses->GetCourseInfoList()) {
            // The index advances on null entries too, matching the count in FillHomeCourseList.
            // With a value of -1 nothing matches and the earlier home course stays.
            if (i++ == value && course) {
                GolferSetupResult::HomeCourseGuid = course->GetGuid();
                break;
            }
        }
    }
    SetExitCode(SetupGolferExit);
    return CDialogScreen::OnAccept();
}
