/*
 * Builds a shop page for shot lessons and turns the chosen line into a lesson game. Enter creates
 * the texts, pictures and list, and the list is filled from a fixed table; m_LineTypes then maps
 * each list line to its shot type. A chosen line arrives as a state in Process, which refreshes
 * the fee, description and badge. OnAccept checks the rules, writes the shared game settings and
 * launches the game, handing over the charge as a callback. An active newbie guide bypasses the
 * rules and the fee. The golfer may be null, and the methods that use it allow for that or rely on
 * an earlier check.
 */
#include "frontend/LessonsShell.h"

#include "app/ScreenIds.h"
#include "frontend/NewbieShell.h"
#include "frontend/PageDrawables.h"
#include "frontend/mainmenu/LessonCourse.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"
#include "platform/Strings.h"
#include "shell/ShotTypeUnlock.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/IconListBoxShell.h"

namespace lessonspage {

constexpr LessonRow LessonRows[LessonCount] = {
    {4, 31497, 300, 31903},    {7, 31500, 400, 31906},    {5, 31498, 350, 31904},    {8, 31924, 450, 31925},
    {6, 31499, 700, 31905},    {12, 31912, 750, 31913},   {13, 31914, 700, 31915},   {17, 31922, 1800, 31923},
    {14, 31916, 750, 31917},   {21, 31932, 3500, 31933},  {9, 31502, 1550, 31908},   {19, 31928, 3000, 31929},
    {15, 31918, 700, 31919},   {18, 31926, 3000, 31927},  {20, 31930, 3500, 31931},  {22, 31934, 5000, 31935},
    {16, 31920, 1750, 31921},  {23, 31936, 5000, 31937},
};

constexpr unsigned Text_NoDescription = 30299;
constexpr int Bitmap_LessonsBackground = 1005;
// The page's own title: the club indicator's box in a lesson round has the title "Club Selection".
constexpr int Text_LessonsTitle = 29417;
constexpr DWORD Bitmap_LeftPanel = 2793;
constexpr DWORD Bitmap_RightPanel = 2794;
constexpr DWORD Bitmap_LearnedBadge = 2792;
constexpr DWORD Text_Purse = 31489;
constexpr DWORD Text_Fee = 31491;
constexpr DWORD Text_Header = 31505;
constexpr int ListScrollTrack = 1187;
constexpr int LessonsSortOrder = 35;
constexpr DWORD Title_Lessons = 31540;
constexpr DWORD Text_LevelNotReached = 31544;
constexpr DWORD Text_NeedsOtherLessons = 31543;
constexpr DWORD Text_AlreadyLearned = 31542;
constexpr DWORD Text_PurseTooSmall = 31539;
// Our own: the golfer could not be saved after paying, so nothing was bought.
constexpr DWORD Text_LessonNotSaved = 47090;
constexpr DWORD LessonsSlideMs = 500;

std::string MoneyText(int amount) {
    std::string money;
    PrintAmericanMoney(money, amount);
    return money;
}

void ShowLessonBox(DWORD text) {
    CErrorCommand error;
    error.Show(text, Title_Lessons, Box_Ok);
}

} // namespace lessonspage

using namespace lessonspage;

// A line outside 0 to 17 gives the first row, so the returned reference is valid for any argument.
const LessonRow& LessonRowAt(int line) {
    return LessonRows[line >= 0 && line < LessonCount ? line : 0];
}

// Searches by shot type, not by line: type 5 is found in the third row and costs 350. No row has
// type 0, which lets ShowLessonDetails use 0 for "nothing selected".
int LessonFee(int shotType) {
    for (const LessonRow& row : LessonRows)
        if (row.ShotType == shotType)
            return row.Fee;
    return 0;
}

unsigned LessonDescription(int shotType) {
    for (const LessonRow& row : LessonRows)
        if (row.ShotType == shotType)
            return row.DescriptionText;
    return Text_NoDescription;
}

TeeType LessonTee(int shotType) {
    if (shotType == 23)
        return Tee_1;
    if (shotType == 12)
        return Tee_0;
    return Tee_2;
}

// Writes into the shared game settings and does nothing when there are none. The green is drawn
// before the rough, so swapping the two would change the conditions a given seed produces.
void RandomizeLessonConditions() {
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    if (!settings)
        return;
    settings->GreenCond(static_cast<GREENCOND>(random(2) == 1 ? 3 : 4));
    settings->RoughLength(static_cast<ROUGHLENGTH>(random(3) + 1));
    settings->WindSpeed(static_cast<WINDSPEED>(1));
    settings->WeatherSelection(static_cast<WEATHERTYPE>(1));
    settings->TimeOfDay(static_cast<TIMEOFDAY>(1));
}

bool NameLessNoCase(const std::string& a, const std::string& b) {
    return CompareNoCase(a, b) < 0;
}

LessonsShell::LessonsShell(CShell* root)
    : CFwdBkScreen(root, Bitmap_LessonsBackground, Text_LessonsTitle, CRect(0, 0, 1024, 768), true, true) {
    // ShowCursor lowers a display counter and returns its new value; the cursor is hidden only
    // below zero, so one call may not be enough.
    while (ShowCursor(FALSE) >= 0) {
    }
    PlayerCommand golfer;
    // Back from a lesson round the front end's golfer may not be loaded again yet.
    if (!golfer.GetPlayer())
        golfer.InitFEGolfer();
    // The cast gives null for a golfer who is not a CareerPlayer. The page still opens then, with
    // a purse of 0 and every line locked, and OnAccept refuses to go on.
    m_Golfer = dynamic_cast<CareerPlayer*>(golfer.GetPlayer());
}

// m_List is not deleted here, since it is a child control and not one of the page's own drawables.
LessonsShell::~LessonsShell() {
    for (AnimatedText** text : {&m_HeaderText, &m_TitleText, &m_PurseText, &m_FeeText, &m_DescriptionText}) {
        delete *text;
        *text = nullptr;
    }
    for (ShowAnimate** picture : {&m_Badge, &m_LeftPanel, &m_RightPanel}) {
        delete *picture;
        *picture = nullptr;
    }
    m_LeftGroup.Clear();
    m_RightGroup.Clear();
}

void LessonsShell::Enter() {
    CFwdBkScreen::Enter();
    using namespace pagedraw;

    m_LeftPanel = MakePicture(*this, Bitmap_LeftPanel, 0, 0, LessonsSortOrder);
    AddAnimation(m_LeftPanel);
    m_RightPanel = MakePicture(*this, Bitmap_RightPanel, 419, 114, LessonsSortOrder);
    ShowAnimation(m_RightPanel);

    std::string purse;
    FormatTextId(purse, Text_Purse, MoneyText(m_Golfer ? static_cast<int>(m_Golfer->GetCurrentPurse()) : 0).c_str());
    m_PurseText = MakeText(*this, MakeTextInfo(*this, 0, purse.c_str(), CRect(458, 174, 1009, 187), 12, 38, 0),
                           LessonsSortOrder);
    ShowAnimation(m_PurseText);
    // The amount is a placeholder; RefreshLessonList further down replaces it with the fee of the
    // first line.
    std::string fee;
    GetString(Text_Fee, fee);
    fee += MoneyText(0);
    m_FeeText = MakeText(*this, MakeTextInfo(*this, 0, fee.c_str(), CRect(458, 195, 1009, 208), 12, 38, 0),
                         LessonsSortOrder);
    ShowAnimation(m_FeeText);
    m_DescriptionText = MakeText(*this, MakeTextInfo(*this, 0, "", CRect(525, 247, 945, 647), 12, 16, 0xFFFFFF),
                                 LessonsSortOrder);
    ShowAnimation(m_DescriptionText);

    auto* listInfo = new ListBoxInfo("", CRect(ScaleX(73), ScaleY(150), ScaleX(315), ScaleY(534)), 12, 0, 0xFFFFFF,
                                     0xFFFFFFFF, false);
    listInfo->SetFont(12, PageFace, false, true, -1);
    listInfo->SetTextColorOn(0x0A0ADC, 0xFFFFFFFF);
    listInfo->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    // The list reports a choice with LessonsCmd_LineChosen, the state that Process looks for.
    m_List = new CIconListBoxShell(this, listInfo, LessonsCmd_LineChosen, static_cast<int>(LessonIcon_Locked),
                                   static_cast<int>(LessonIcon_Learned), 16, 16, ListScrollTrack, nullptr, 1.0f, 1.0f);
    AddControl(m_List);

    m_Badge = MakePicture(*this, Bitmap_LearnedBadge, 672, 430, LessonsSortOrder);
    ShowAnimation(m_Badge);
    // Starts hidden, and ShowLearnedBadge reveals it when the selected lesson is already learned.
    m_Badge->Hide();
    m_HeaderText = MakeText(*this, MakeTextInfo(*this, Text_Header, nullptr, CRect(465, 140, 1009, 153), 12, 38, 0),
                            LessonsSortOrder);
    ShowAnimation(m_HeaderText);
    m_TitleText = MakeText(*this, MakeTextInfo(*this, Text_LessonsTitle, nullptr, CRect(138, 122, 337, 135), 12, 38, 0),
                           LessonsSortOrder);
    ShowAnimation(m_TitleText);

    // The drawables are grouped so that each half of the page moves as one. They must exist before
    // this point, because the groups take the pointers as they are now.
    m_LeftGroup.SetPoint(CPoint(ScaleX(1), ScaleY(1)));
    m_LeftGroup.AddAnimation(m_LeftPanel);
    m_LeftGroup.AddAnimation(m_TitleText);
    m_LeftGroup.AddAnimation(m_List);
    m_RightGroup.SetPoint(CPoint(ScaleX(419), ScaleY(114)));
    for (Animate* a : std::initializer_list<Animate*>{m_RightPanel, m_PurseText, m_FeeText, m_DescriptionText,
                                                      m_HeaderText, m_Badge})
        m_RightGroup.AddAnimation(a);

    // Has to follow the creation of the fee, description and badge: ShowLessonDetails skips those
    // that are still null, which would leave the page without the first line's details.
    RefreshLessonList();
    if (NewbieShell::IsGuideActive())
        AddChild(new NewbieShell(this));
    // Both halves move over the same 500 ms between their places on the page and points beyond it,
    // the left one by the upper left and the right one by the lower right.
    m_LeftGroup.MoveAnim(ScaleX(1), ScaleY(1), 0, LessonsSlideMs, CPoint(ScaleX(-414), ScaleY(-649)), {}, false);
    m_RightGroup.MoveAnim(ScaleX(419), ScaleY(114), 0, LessonsSlideMs, CPoint(ScaleX(1024), ScaleY(768)), {}, false);
}

unsigned LessonsShell::Process() {
    switch (GetState()) {
    case LessonsCmd_LineChosen:
        UpdateSelectedLesson();
        break;
    default:
        break;
    }
    return CFwdBkScreen::Process();
}

bool LessonsShell::OnBack() {
    // Set before the base class handles the step back, so that the exit code is already in place
    // when it runs.
    SetExitCode(Screen_MainMenu);
    return CFwdBkScreen::OnBack();
}

void LessonsShell::AddForwardButton(int) {
    if (CHighlightBtnShell* button = CreatePageButton(9, 0, 0, 1))
        button->SetButtonState(ButtonState_Up);
}

void LessonsShell::AddBackButton(int) {
    CreatePageButton(10, 0, 0, 0);
}

// Rebuilds the lines from the golfer's present state, so icons follow what has been learned or
// unlocked. The selection returns to the first line, and the details are updated directly instead
// of waiting for a line-chosen state.
void LessonsShell::RefreshLessonList() {
    if (!m_List)
        return;
    m_List->SetText("");
    FillLessonList();
    m_List->SetSelection(0, true);
    UpdateSelectedLesson();
}

void LessonsShell::FillLessonList() {
    for (int line = 0; line < LessonCount; ++line) {
        const LessonRow& row = LessonRows[line];
        unsigned icon = 0;
        if (m_Golfer && m_Golfer->HasShotType(static_cast<LESSONTYPE>(row.ShotType)))
            icon = LessonIcon_Learned;
        // Tested after the learned icon so that the lock wins when both apply. Icon 0 remains for
        // a lesson that is unlocked but not yet learned.
        if (!m_Golfer || !IsShotTypeUnlocked(row.ShotType, m_Golfer))
            icon = LessonIcon_Locked;
        m_List->AddStringId(row.NameText, icon);
        // Must stay in step with the line just added, since the details, the rule check and
        // OnAccept look the shot type up here.
        m_LineTypes[line] = row.ShotType;
    }
}

// Returns -1 when there is no list or the selection is outside the table, so a result of 0 or more
// is a valid index into m_LineTypes.
int LessonsShell::SelectedLine() {
    if (!m_List)
        return -1;
    const int line = m_List->GetSelection(0);
    return line >= 0 && line < LessonCount ? line : -1;
}

void LessonsShell::UpdateSelectedLesson() {
    ShowLessonDetails(SelectedLine());
}

void LessonsShell::ShowLessonDetails(int line) {
    m_Learned = false;
    int type = 0;
    if (line >= 0 && line < LessonCount) {
        type = m_LineTypes[line];
        m_Learned = m_Golfer && m_Golfer->HasShotType(static_cast<LESSONTYPE>(type));
    }
    m_Fee = LessonFee(type);
    if (m_FeeText) {
        std::string fee;
        GetString(Text_Fee, fee);
        m_FeeText->SetText((fee + MoneyText(m_Fee)).c_str());
    }
    if (m_DescriptionText)
        m_DescriptionText->SetText(static_cast<DWORD>(LessonDescription(type)));
    ShowLearnedBadge(m_Learned);
}

void LessonsShell::ShowLearnedBadge(bool learned) {
    if (!m_Badge)
        return;
    if (learned)
        m_Badge->Show();
    else
        m_Badge->Hide();
}

// The rules are tried in order and the first one broken decides the box, so a lesson that is both
// out of reach and too dear reports the level. A purse equal to the fee is enough: 300 buys a 300
// lesson. The guide passes before the golfer or line is looked at.
bool LessonsShell::CheckLessonAllowed() {
    if (NewbieShell::IsGuideActive())
        return true;
    const int line = SelectedLine();
    if (line < 0 || !m_Golfer)
        return false;
    const int type = m_LineTypes[line];
    DWORD refusal = 0;
    if (!IsShotTypeLevelReached(type, m_Golfer))
        refusal = Text_LevelNotReached;
    else if (!HasShotTypePrerequisites(type, m_Golfer))
        refusal = Text_NeedsOtherLessons;
    else if (m_Golfer->HasShotType(static_cast<LESSONTYPE>(type)))
        refusal = Text_AlreadyLearned;
    else if (static_cast<int>(m_Golfer->GetCurrentPurse()) < LessonFee(type))
        refusal = Text_PurseTooSmall;
    if (refusal) {
        ShowLessonBox(refusal);
        return false;
    }
    return true;
}

// A fee of 0, as in the guide's lesson, succeeds without touching or saving the golfer. Otherwise
// m_Golfer must not be null, which OnAccept has checked before it hands this over.
bool LessonsShell::ChargeFee(int fee) {
    if (fee <= 0)
        return true;
    // The whole record is copied before the withdrawal, so a failed save can restore everything in
    // it and not just one amount.
    const CareerRecord before = m_Golfer->m_CareerRecord;
    m_Golfer->WithdrawMoney(fee);
    if (PlayerReference::SavePlayer(m_Golfer))
        return true;
    // Not saved: nothing was bought, the purse is what it was.
    m_Golfer->m_CareerRecord = before;
    TypedDebugStrings::GetInstance()->Log(0, "LessonsShell::OnAccept: the golfer could not be saved\n");
    ShowLessonBox(Text_LessonNotSaved);
    return false;
}

bool LessonsShell::OnAccept() {
    // Forward with no line or without a career golfer does nothing.
    if (!m_Golfer || (SelectedLine() < 0 && !NewbieShell::IsGuideActive()))
        return false;
    if (!CheckLessonAllowed())
        return false;
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    // Checked before anything is written or charged.
    if (!settings)
        return false;
    settings->GimmieDistance(0);
    settings->TypeOfPlay(TypeOfPlay_ShotLesson);
    settings->GameType(PlayGolf_ShotLesson);
    settings->SetPinPlacementDifficulty(Pin_Easy);
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(18);
    const bool guide = NewbieShell::IsGuideActive();
    TeeType tee;
    int fee;
    if (guide) {
        // The guide's lesson depends on the golfer's control method and not on the list, so no
        // line needs to be selected.
        settings->CareerLessonType(
            static_cast<LESSONTYPE>(GuideLessonForControlMethod(m_Golfer->GetControlMethod(false))));
        fee = 0;
        tee = Tee_0;
    } else {
        // The checks at the top guarantee a valid line here when the guide is not active.
        const int type = m_LineTypes[SelectedLine()];
        settings->CareerLessonType(static_cast<LESSONTYPE>(type));
        fee = LessonFee(type);
        tee = LessonTee(type);
    }
    // Makes GetFee report what this launch costs, which is 0 for the guide even if the selected
    // line shows a price.
    m_Fee = fee;
    settings->UserMode(static_cast<USERMODE>(1));
    settings->UseNoCustomConditions();
    settings->SetAllPins(0);
    RandomizeLessonConditions();
    // The fee is charged only once the lesson's course is known to be there.
    if (!LaunchLessonGame(*settings, tee, [this, fee] { return ChargeFee(fee); })) {
        // A launch that fails also ends the guide, and the page stays without an exit code for the
        // pairings.
        if (guide)
            NewbieShell::EndGuide();
        return false;
    }
    SetExitCode(Screen_Pairings);
    return CFwdBkScreen::OnAccept();
}
