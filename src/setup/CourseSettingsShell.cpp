/*
 * Lets the player pick a course and the round's conditions, and keeps the game settings, picture,
 * music and boxes in step with the pick. Enter builds the controls and then fills the course list,
 * which selects a course at once. Selecting writes the course and its starting conditions straight
 * into the settings and refills the boxes from them. Later changes in the boxes stay there until
 * OnAccept copies them into the settings, so choosing another course first discards them. Process
 * turns the list and text commands into these calls.
 */
#include "setup/CourseSettingsShell.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/ScreenIds.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CourseChecker.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "setup/SetupDrawables.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/ProgramCursor.h"

namespace {

constexpr int CourseDepth = 35;
// Shown when a course names no picture or its file is not there.
constexpr const char* FallbackCoursePicture = "data\\images\\intro\\brandLogo.dds";
// The largest description the page reads: what a course library may hold.
constexpr std::size_t MaxCourseDescription = 64 * 1024;
constexpr std::size_t MaxDescriptionLine = 255;
// Under the tee box with more than one golfer: the chosen tees are not everyone's.
constexpr DWORD Text_OwnTees = 47731;

// One condition box: Command is both the box's command and the text id of its label, and each item
// pairs a text id with the setting value it stands for.
struct CourseBoxRow {
    int Command;
    int Help;
    std::vector<std::pair<DWORD, int>> Items;
};

const CourseBoxRow& CourseBoxRowOf(CourseSettingsShell::Box box) {
    static const CourseBoxRow rows[CourseSettingsShell::Box_Count] = {
        {29734, 20263, {{29735, 1}, {29736, 2}, {29737, 3}, {29738, 4}, {29739, 5}}},
        {29750, 20264, {{29751, 1}, {29752, 2}, {29753, 3}, {29754, 4}, {29755, 5}}},
        {29746, 20265, {{29747, 1}, {29748, 2}, {29749, 3}}},
        {33045, 20267, {{33050, 0}, {33051, 1}, {33052, 2}, {33053, 3}, {33054, 4}}},
        {33046, 20266,
         {{33060, 0}, {33061, 1}, {33062, 2}, {33063, 3}, {33064, 4}, {33065, 5}, {33066, 6}, {33067, 7}}},
        {29264, 20189, {{29271, 0}, {29272, 1}, {29273, 2}, {29275, 3}, {29274, 4}}},
        {29654, 20054, {{30076, 0}, {30078, 1}}},
    };
    return rows[box];
}

// The page rows (1 to 7 from the top) of the boxes: green, wind, rough, time of day, weather,
// tee, pin.
constexpr int CourseBoxPageRow[CourseSettingsShell::Box_Count] = {1, 2, 3, 4, 5, 6, 7};

// A course id with the time of day it starts with; the value is one of the time box's item values.
struct StockCourseTime {
    const char* Guid;
    int TimeOfDay;
};
constexpr StockCourseTime StockCourseTimes[] = {
    {"{2D41E4CD-370D-48CB-87AF-E1B2A784A42E}", 1}, {"{D1E9B71F-D81A-4B5E-8644-2D66EC352FCA}", 0},
    {"{02A47C5F-F9EE-4886-9986-8FF3D605430F}", 2}, {"{A746265B-35FE-4B3A-B382-4D9A5E129EE0}", 2},
    {"{7A20FD56-D093-48b0-84A0-0BDD519C12F5}", 1}, {"{58469CB1-3C3D-448c-BC4B-7827B8846C8A}", 2},
    {"{3E086952-1284-4851-A5F9-696A0DD25F18}", 1}, {"{EABD103C-3712-4d1a-82BC-34B41341C441}", 2},
    {"{2A2F90C4-40F0-4fb1-8A82-3F2546C69150}", 2}, {"{0E83584A-91A8-4e5b-9D79-4EB81AD5EB76}", 0},
    {"{2174F2E2-BB13-4405-AB6C-80A52258DB69}", 1}, {"{1CBDE80A-5F0D-4C6A-AB3F-F67B4D185ECD}", 2},
};
// NeedsDifficultyWarning compares with entries 0 and 1 by index, so another course added here
// needs another comparison there.
constexpr const char* HardCourses[] = {"{1CBDE80A-5F0D-4C6A-AB3F-F67B4D185ECD}",
                                       "{2174F2E2-BB13-4405-AB6C-80A52258DB69}"};

// Null while there is no kernel; callers test for it before they use the manager.
CCourseManager* Courses() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    return kernel ? kernel->CourseManager() : nullptr;
}

// Reads the setting behind a box. FillBox uses it to find the line to select, and OnAccept uses it
// in place of a box that could not be created.
int CurrentValueOf(CGameSettings* settings, CourseSettingsShell::Box box) {
    switch (box) {
    case CourseSettingsShell::Box_Green: return settings->GreenCond();
    case CourseSettingsShell::Box_Wind: return settings->WindSpeed();
    case CourseSettingsShell::Box_Rough: return settings->RoughLength();
    case CourseSettingsShell::Box_TimeOfDay: return settings->TimeOfDay();
    case CourseSettingsShell::Box_Weather: return settings->WeatherSelection();
    case CourseSettingsShell::Box_Tee: return settings->Tee();
    case CourseSettingsShell::Box_Pin: return settings->GetPinPlacementDifficulty();
    default: return 0;
    }
}

} // namespace

int CourseSettingsShell::StockTimeOfDay(const GUID& course) {
    for (const StockCourseTime& stock : StockCourseTimes)
        if (CGUIDUtils::IsEqualGuid(&course, stock.Guid))
            return stock.TimeOfDay;
    return 1;
}

// Scales the longer side to 433 units: a 1024 by 512 picture gets 433 / 1024, about 0.42, and so
// is drawn about 433 by 217. A 512 by 512 picture is the exception and keeps its size, and a size
// with no positive side also gives 1, which avoids dividing by zero.
float CourseSettingsShell::PictureScale(int width, int height) {
    if (width == 512 && height == 512)
        return 1.0f;
    const int largest = std::max(width, height);
    return largest > 0 ? 433.0f / static_cast<float>(largest) : 1.0f;
}

bool CourseSettingsShell::ReadDescription(const std::string& path, std::string& text) {
    std::string native;
    // A path that cannot be converted is tried as it stands.
    if (!platform::ToNativePath(path.c_str(), native))
        native = path;
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (!file)
        return false;
    text.clear();
    std::string line;
    int c = 0;
    // The limit is tested against the finished pieces only, since the bytes still in line are not
    // yet counted. The text can therefore pass the limit by up to 254 bytes before the loop stops.
    while (text.size() < MaxCourseDescription && (c = std::fgetc(file)) != EOF) {
        line.push_back(static_cast<char>(c));
        // Lines longer than the page reads are cut into pieces of its length.
        if (c == '\n' || line.size() >= MaxDescriptionLine) {
            text += line;
            line.clear();
        }
    }
    // Adds a last line that has no line break; without this the end of such a file would be lost.
    text += line;
    // With 65,500 bytes read, a further piece of 255 makes 65,755, which is cut back to 65,536.
    if (text.size() > MaxCourseDescription)
        text.resize(MaxCourseDescription);
    std::fclose(file);
    return true;
}

// The settings may be null, so the methods that need them test first. The cursor hidden here is
// shown again at the end of Enter, once the page is built.
CourseSettingsShell::CourseSettingsShell(CShell* owner)
    : CFwdBkScreen(owner, 1005, CourseCmd_List, CRect(0, 0, 1024, 768), true, true), m_CourseTexture(0) {
    CSystemCommand system;
    m_Settings = system.GetGameSettings();
    HideCursorFully();
}

// The groups are emptied before their members are deleted, so they are not left with pointers to
// deleted pictures and texts. Deleting is harmless if Enter never ran, as the pointers are then
// still null. The boxes and buttons are not deleted here; they were handed over with AddControl.
CourseSettingsShell::~CourseSettingsShell() {
    m_LowerGroup.Clear();
    m_Panel.Clear();
    delete m_CoursePicture;
    delete m_LowerDecoration;
    delete m_PanelDecoration;
    for (AnimatedText*& label : m_Labels)
        delete label;
    delete m_OwnTeesNote;
}

// The groups, boxes and text button must exist before FillCourseList runs at the end, because
// selecting the first course refills the boxes, shows or hides the button and slides both groups.
void CourseSettingsShell::Enter() {
    CFwdBkScreen::Enter();
    const DWORD start = GetAccurateTickCount();

    m_LowerGroup.SetPoint(setupui::Scaled(this, 1, 667));
    m_LowerDecoration = setupui::MakePicture(this, 1523, 0, 0, CourseDepth);
    ShowAnimation(m_LowerDecoration);
    m_LowerGroup.AddAnimation(m_LowerDecoration);
    m_Panel.SetPoint(setupui::Scaled(this, 580, 60));
    m_PanelDecoration = setupui::MakePicture(this, 1525, 580, 60, CourseDepth);
    ShowAnimation(m_PanelDecoration);
    m_Panel.AddAnimation(m_PanelDecoration);

    m_CourseList = CreateComboBox(this, 5, 5, CourseCmd_List, 640, 140, 1.0f, 1.0f, false, false);
    if (m_CourseList) {
        m_CourseList->SetHelpTextId(20200);
        AddControl(m_CourseList);
        m_Panel.AddAnimation(m_CourseList);
    }
    m_TextButton = CreateTextButton(this, 1, GetBmpInstance(), CourseCmd_Text, CourseCmd_Text, 746, 567, 1.0f, 1.0f);
    if (m_TextButton) {
        m_TextButton->SetHelpTextId(20202);
        AddControl(m_TextButton);
        m_Panel.AddAnimation(m_TextButton);
    }
    // The rows are 50 design units apart: row 1 is at 190 and row 7 at 490. A box that could not
    // be created stays null and is skipped here and wherever the boxes are used.
    for (int box = 0; box < Box_Count; ++box) {
        const CourseBoxRow& row = CourseBoxRowOf(static_cast<Box>(box));
        const int y = 190 + 50 * (CourseBoxPageRow[box] - 1);
        m_Boxes[box] = CreateComboBox(this, 2, 2, row.Command, 740, y, 1.0f, 1.0f, false, false);
        if (!m_Boxes[box])
            continue;
        m_Boxes[box]->SetHelpTextId(row.Help);
        FillBox(static_cast<Box>(box));
        AddControl(m_Boxes[box]);
    }
    for (ComboBoxShell* box : m_Boxes)
        if (box)
            m_Panel.AddAnimation(box);

    m_Labels[0] = setupui::MakeText(this, 29732, nullptr, CRect(603, 120, 684, 132), 12, 38, 0xFFFFFF, CourseDepth);
    // Label 0 is the heading, so each box's label is one further on. The label sits 10 units below
    // the top of its box: the pin box in row 7 starts at 490 and its label at 500.
    for (int box = 0; box < Box_Count; ++box) {
        const int y = 200 + 50 * (CourseBoxPageRow[box] - 1);
        m_Labels[box + 1] = setupui::MakeText(this, CourseBoxRowOf(static_cast<Box>(box)).Command, nullptr,
                                              // Right-aligned, clear of the box beside it.
                                              CRect(540, y, 728, y + 12), 12, 38, 0xFFFFFF, CourseDepth);
        m_Labels[box + 1]->GetTextInfo()->SetFont(12, "QVX Sans", false, true, -1);
    }
    for (AnimatedText* label : m_Labels) {
        ShowAnimation(label);
        m_Panel.AddAnimation(label);
    }
    // A golfer alone plays the tees chosen here (they become his); with others each plays his
    // own: the tee box is greyed and the page says why in the free line under the boxes.
    m_OwnTeesNote = setupui::MakeText(this, Text_OwnTees, nullptr, CRect(600, 533, 1000, 547), 12, 0x25, 0xFFFFFF,
                                      CourseDepth);
    const PlayerReferenceArray* selected = m_Settings ? m_Settings->GetSelectedPlayers() : nullptr;
    if (selected && selected->size() > 1) {
        ShowAnimation(m_OwnTeesNote);
        // The box would change nothing: it stays showing the tees, greyed.
        if (m_Boxes[Box_Tee])
            m_Boxes[Box_Tee]->Disable();
    }
    m_Panel.AddAnimation(m_OwnTeesNote);

    // Only the id of this course matters to FillCourseList, which looks for it in the new list.
    m_CurrentCourse = m_Settings ? m_Settings->GetCourseInfo() : nullptr;
    FillCourseList();

    TypedDebugStrings::GetInstance()->Log(0, "Course specific stuff took: %d\n",
                                          static_cast<int>(GetAccurateTickCount() - start));
    ShowCursorFully();
}

// Rebuilds the lines of one box from its table and selects the one that matches the settings. A
// choice in the box that was not yet accepted is replaced by the stored value.
void CourseSettingsShell::FillBox(Box box) {
    ComboBoxShell* list = m_Boxes[box];
    if (!list || !m_Settings)
        return;
    list->SetText("");
    const CourseBoxRow& row = CourseBoxRowOf(box);
    // The tee with value 4 is offered only on courses that are not in-house; having no course
    // counts as not offering it.
    const bool fifthTee = m_Settings->GetCourseInfo() && !m_Settings->GetCourseInfo()->InHouseCourse();
    // The stored tee is lowered before the lines are made, so the selection below does not look
    // for a tee that is left out.
    if (box == Box_Tee && !fifthTee && m_Settings->Tee() == Tee_4)
        m_Settings->Tee(Tee_3);
    // Counts the lines really added, not the table's entries, so values stay with their lines when
    // a tee is skipped.
    int index = 0;
    for (const auto& [text, value] : row.Items) {
        if (box == Box_Tee && value == 4 && !fifthTee)
            continue;
        list->AnimatedList::AddString(text);
        list->SetItemValue(index++, value);
    }
    list->AnimatedList::SetSelection(list->FindItemValue(CurrentValueOf(m_Settings, box)), true);
}

void CourseSettingsShell::FillCourseList() {
    CCourseManager* manager = Courses();
    if (!manager || !m_CourseList || !m_Settings)
        return;
    // The id is copied before the search for courses, because the old course pointer is dropped
    // and not used after it.
    GUID remembered{};
    if (m_CurrentCourse)
        remembered = m_CurrentCourse->GetGuid();
    manager->FindAllCourses(m_Settings->IsPracticeTypeGame(), true);
    m_CurrentCourse = nullptr;
    m_CourseList->SetText("");
    int position = 0;
    int line = 0;
    bool selected = false;
    for (CourseInfoC* course : manager->GetCourseInfoList()) {
        const int here = position++;
        if (!course)
            continue;
        // A composite course is listed only if at least one selected career golfer has unlocked
        // it. In practice and network games it is left out without asking the golfers.
        if (course->IsCompositeCourse()) {
            bool unlocked = false;
            if (!m_Settings->IsPracticeGame() && !m_Settings->IsRemoteGame()) {
                for (PlayerReference* entry : *m_Settings->GetSelectedPlayers()) {
                    auto* career = entry ? dynamic_cast<CareerPlayer*>(entry->GetPlayer()) : nullptr;
                    if (career && career->IsCareerPlayer() && career->HasUnlockedCourse(&course->GetGuid())) {
                        unlocked = true;
                        break;
                    }
                }
            }
            if (!unlocked)
                continue;
        }
        // The buffer starts zeroed and its last byte is not written, so a name of 256 characters
        // or more is cut but still terminated. The shortened name is for display only; the course
        // is identified by the line's value.
        char name[256] = {};
        std::strncpy(name, course->GetName(), sizeof(name) - 1);
        m_CourseList->GetListInfo()->ClampToPixWidth(name, ScaleX(280));
        m_CourseList->AnimatedList::AddString(TranslateCourseString(name));
        m_CourseList->SetItemValue(line, here);
        // The first match wins, so a second entry with the same id does not select again.
        if (!selected && CGUIDUtils::IsEqualGuid(&course->GetGuid(), &remembered)) {
            m_CourseList->AnimatedList::SetSelection(line, true);
            selected = true;
            SelectCourse(manager->GetCourseInfo(here));
        }
        ++line;
    }
    // The settings' course is not listed: line 0's course is applied at once, so the course
    // shown is the course played.
    if (!selected && line > 0) {
        m_CourseList->AnimatedList::SetSelection(0, true);
        SelectCourse(manager->GetCourseInfo(m_CourseList->GetItemValue(0)));
    }
}

// The course id goes into the settings first, because UpdateCourseMusic and FillBox both ask the
// settings for the course. Null only clears the current course and leaves the settings, picture
// and boxes as they were.
void CourseSettingsShell::SelectCourse(CourseInfoC* course) {
    if (!course) {
        m_CurrentCourse = nullptr;
        return;
    }
    m_CurrentCourse = course;
    if (!m_Settings)
        return;
    m_Settings->CourseGuid(course->GetGuid());
    ShowCoursePicture(course);
    if (m_TextButton) {
        if (course->GetTextFile()[0] != '\0')
            ShowControl(m_TextButton);
        else
            HideControl(m_TextButton);
    }
    UpdateCourseMusic();
    // Every selection, including the one made on opening the page, puts these five conditions back
    // to their starting values. Tee and pin placement are not reset; FillBox only lowers a tee
    // that the course does not offer.
    m_Settings->GreenCond(static_cast<GREENCOND>(3));
    m_Settings->RoughLength(RoughLength_Medium);
    m_Settings->WindSpeed(static_cast<WINDSPEED>(2));
    m_Settings->WeatherSelection(static_cast<WEATHERTYPE>(2));
    m_Settings->TimeOfDay(static_cast<TIMEOFDAY>(StockTimeOfDay(course->GetGuid())));
    for (Box box : {Box_Green, Box_Rough, Box_Wind, Box_TimeOfDay, Box_Weather, Box_Tee, Box_Pin})
        FillBox(box);
    // Only the first selection slides the groups in. Later ones change the contents in place.
    if (m_FirstSelection) {
        if (m_CoursePicture)
            m_LowerGroup.AddAnimation(m_CoursePicture);
        m_LowerGroup.MoveAnim(ScaleX(1), ScaleY(667), 0, 500, CPoint(0, 0), {}, false);
        m_Panel.MoveAnim(ScaleX(580), ScaleY(60), 0, 500, setupui::Scaled(this, 580, 768), {}, false);
        m_FirstSelection = false;
    }
}

// Replaces the shown picture. The old one is taken off the screen before it is deleted, and the
// one texture member is released and loaded again for each course.
void CourseSettingsShell::ShowCoursePicture(CourseInfoC* course) {
    if (m_CoursePicture) {
        RemoveAnimation(m_CoursePicture);
        delete m_CoursePicture;
        m_CoursePicture = nullptr;
    }
    std::string path = course->GetPictureFile();
    if (path.empty() || !PathFileExists(path.c_str()))
        path = FallbackCoursePicture;
    m_ShownPicturePath = path;
    // This size stays in force if the texture's real size cannot be read, and gives a scale of 1.
    CSize size(512, 512);
    if (CDirect3DTexture* texture = m_CourseTexture) {
        texture->Release();
        texture->Load(7, path, TextureLoad_Screen);
        CSize loaded;
        if (SUCCEEDED(texture->GetSize(loaded, 0)) && loaded.cx > 0 && loaded.cy > 0)
            size = loaded;
    }
    const float scale = PictureScale(size.cx, size.cy);
    // The frame is given the address of the texture member, so that member must outlive the
    // picture. The picture's own scale is multiplied by the page's scale.
    auto* frame = new PassedSurfaceFrame(&m_CourseTexture, setupui::Scaled(this, 32, 115), scale * GetScaleX(),
                                         scale * GetScaleY(), nullptr, false);
    m_CoursePicture = new ShowAnimate(frame, static_cast<SortOrder>(CourseDepth), 1, 0);
    // The page deletes the picture itself, here or in the destructor, so it must not delete itself
    // as well.
    m_CoursePicture->AutoDelete(false);
    ShowAnimation(m_CoursePicture);
}

// Plays the course's own music if its file exists, otherwise the menu music. The menu music is
// started only if a course's music had replaced it, so moving between two courses without music
// does not restart it.
void CourseSettingsShell::UpdateCourseMusic() {
    CCourseManager* manager = Courses();
    CourseInfoC* course = manager && m_Settings ? manager->GetCourseInfo(m_Settings->CourseGuid()) : nullptr;
    CSoundCommand sound;
    const char* music = course ? course->GetMusicFile() : "";
    if (music[0] != '\0' && PathFileExists(music)) {
        sound.StartMusic(music);
        m_MenuMusicPlaying = false;
    } else if (!m_MenuMusicPlaying) {
        sound.StopMusic();
        sound.StartMusic(MusicState_Menu);
        m_MenuMusicPlaying = true;
    }
    // Set even when the music did not change; OnBack then starts the menu music again.
    m_MusicTouched = true;
}

// Does nothing without a description or once the page is closing. If the file cannot be read, a
// message with the course's name is shown instead.
void CourseSettingsShell::ShowCourseText() {
    if (!m_CurrentCourse || m_CurrentCourse->GetTextFile()[0] == '\0' || m_Accepted || m_Cancelled)
        return;
    CErrorCommand error;
    std::string text;
    if (!ReadDescription(m_CurrentCourse->GetTextFile(), text)) {
        error.Show(static_cast<DWORD>(29763), m_CurrentCourse->GetName(), MessageBoxStyle_OK);
        return;
    }
    error.ShowBig(text.c_str(), m_CurrentCourse->GetName(), 0);
}

unsigned CourseSettingsShell::Process() {
    // A client is shown the host's course only until the host starts the game: the golfer set-up
    // then takes over, and this page, whose accept would create another game, ends.
    if (m_Settings && m_Settings->IsRemoteGame() && !m_Accepted && !m_Cancelled) {
        NetworkCommand network;
        // The host fails the first test, so its own page is not ended when the game starts.
        if (network.GetHostId() != network.GetClientId(-1) && network.IsGameInProgress()) {
            m_Cancelled = true;
            SetExitCode(0);
            AddState(-1);
        }
    }
    switch (GetState()) {
    case CourseCmd_Text:
        ShowCourseText();
        break;
    case CourseCmd_List:
        // The selected value is the position in the manager's list that FillCourseList stored, not
        // the line number.
        if (CCourseManager* manager = Courses())
            SelectCourse(manager->GetCourseInfo(m_CourseList->GetSelectedValue()));
        break;
    default:
        break;
    }
    return CFwdBkScreen::Process();
}

// One golfer who is too weak is enough for the warning. A practice game looks at the first
// selected golfer only, and golfers who are neither career nor computer golfers do not cause it.
bool CourseSettingsShell::NeedsDifficultyWarning(CourseInfoC* course) {
    if (!course || !m_Settings || m_Settings->IsRemoteGame())
        return false;
    if (!CGUIDUtils::IsEqualGuid(&course->GetGuid(), HardCourses[0]) &&
        !CGUIDUtils::IsEqualGuid(&course->GetGuid(), HardCourses[1]))
        return false;
    PlayerReferenceArray* selected = m_Settings->GetSelectedPlayers();
    std::size_t examined = selected->size();
    if (m_Settings->IsPracticeGame() && examined > 1)
        examined = 1;
    for (std::size_t i = 0; i < examined; ++i) {
        CPlayer* golfer = (*selected)[i] ? (*selected)[i]->GetPlayer() : nullptr;
        if (!golfer)
            continue;
        if (golfer->IsCareerPlayer()) {
            auto* career = dynamic_cast<CareerPlayer*>(golfer);
            if (career && career->GetAttributeVal(static_cast<AttributeType>(0)) < 50)
                return true;
        } else if (golfer->IsAIGolfer()) {
            auto* ai = dynamic_cast<AIGolfer*>(golfer);
            if (!ai)
                continue;
            AICalcAbility* ability = ai->GetAIAbility();
            const DWORD rounds = ability->RoundsPlayed();
            // The average strokes per round: 800 strokes in 10 rounds give 80, which is above 78
            // and warns. With no rounds played the score is 0, so only the distance decides.
            const float score = rounds ? static_cast<float>(ability->StrokesPlayed()) / static_cast<float>(rounds) : 0.0f;
            if (ai->GetAverageDistance() < 9900.0f || score > 78.0f)
                return true;
        }
    }
    return false;
}

// The course check and the warning come before any setting is written, so a refusal leaves the
// settings unchanged and the page open.
bool CourseSettingsShell::OnAccept() {
    if (m_Accepted || m_Cancelled || !m_Settings)
        return false;
    CErrorCommand error;
    CourseInfoC* course = m_Settings->GetCourseInfo();
    CCourseChecker checker;
    if (!course || !checker.CourseExists(*course)) {
        error.SelectAnotherCourse(course ? course->GetName() : "");
        return false;
    }
    if (NeedsDifficultyWarning(course) && error.Show(static_cast<DWORD>(29722), course->GetName(), MessageBoxStyle_YesNo) == MessageBoxResult_No)
        return false;
    // Without a box the current setting is written back to itself. A negative value skips the
    // write, so that setting keeps what it had.
    auto value = [this](Box box) {
        return m_Boxes[box] ? m_Boxes[box]->GetSelectedValue() : CurrentValueOf(m_Settings, box);
    };
    const bool composite = course->IsCompositeCourse();
    if (!composite)
        m_Settings->UseNoCustomConditions();
    // For a composite course, each of these five conditions has its custom use switched off just
    // before its value is written; any other course has had them all cleared at once above. The
    // numbers are condition ids, not Box values: green is 4, rough 2, wind 3, weather 0 and time
    // of day 1.
    auto custom = [&](int condition) {
        if (composite)
            m_Settings->UseCustomCondition(static_cast<COURSE_CONDITIONS>(condition), false);
    };
    custom(4);
    if (value(Box_Green) >= 0)
        m_Settings->GreenCond(static_cast<GREENCOND>(value(Box_Green)));
    custom(2);
    if (value(Box_Rough) >= 0)
        m_Settings->RoughLength(static_cast<ROUGHLENGTH>(value(Box_Rough)));
    custom(3);
    if (value(Box_Wind) >= 0)
        m_Settings->WindSpeed(static_cast<WINDSPEED>(value(Box_Wind)));
    custom(0);
    if (value(Box_Weather) >= 0)
        m_Settings->WeatherSelection(static_cast<WEATHERTYPE>(value(Box_Weather)));
    custom(1);
    if (value(Box_TimeOfDay) >= 0)
        m_Settings->TimeOfDay(static_cast<TIMEOFDAY>(value(Box_TimeOfDay)));
    if (value(Box_Tee) >= 0)
        m_Settings->Tee(static_cast<TeeType>(value(Box_Tee)));
    if (value(Box_Pin) >= 0)
        m_Settings->SetPinPlacementDifficulty(static_cast<PinType>(value(Box_Pin)));
    // Must follow the writes above, so that the saved defaults hold the choices just accepted.
    m_Settings->SaveDefaultSettings();
    if (!m_Settings->IsRemoteGame()) {
        PlayerCommand golfer;
        golfer.AddFEGolferToSelList(m_Settings->IsPracticeGame());
    }
    // One golfer: the chosen tees become his own, which is what the round plays.
    if (const PlayerReferenceArray* selected = m_Settings->GetSelectedPlayers();
        selected && selected->size() == 1 && selected->front() && !selected->front()->IsRemote() &&
        selected->front()->GetPlayer())
        selected->front()->GetPlayer()->SetRemoteTee(m_Settings->Tee());
    // The root is told after the settings and the golfer's tees are final, and before the base
    // class accepts the page.
    MessageInput done;
    done.Code = GM_COURSESETTINGSDONE;
    if (CShell* root = GetRootShell())
        root->OnMessage(&done);
    return CFwdBkScreen::OnAccept();
}

// The target screen is set before the base class goes back. Practice is tested before the network
// game, so it leads to the main menu in either case.
bool CourseSettingsShell::OnBack() {
    if (m_Accepted || m_Cancelled)
        return false;
    if (m_Settings && (m_Settings->UserMode() == 6 || m_Settings->IsPracticeGame()))
        SetExitCode(Screen_MainMenu);
    else if (m_Settings && m_Settings->IsRemoteGame())
        SetExitCode(Screen_GameSetup);
    else
        SetExitCode(Screen_WhosPlaying);
    if (m_MusicTouched) {
        CSoundCommand sound;
        sound.StartMusic(MusicState_Menu);
    }
    return CFwdBkScreen::OnBack();
}

// A network game keeps the base class's button; any other game gets a page button of its own, put
// in the up state if it could be created.
void CourseSettingsShell::AddForwardButton(int unused) {
    if (m_Settings && m_Settings->IsRemoteGame()) {
        CFwdBkScreen::AddForwardButton(unused);
        return;
    }
    if (CHighlightBtnShell* button = CreatePageButton(5, 0, 2, 1))
        button->SetButtonState(ButtonState_Up);
}
