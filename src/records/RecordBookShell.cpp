/*
 * Runs the record book page: Enter builds two decorations, six tab shells and a radio button for
 * each tab, then opens the first tab. From then on Process compares the shell's state with the
 * commands in RecordBookTabs and passes the matching row to SelectTab, which swaps the contents,
 * and to ArrangeTabButtons, which slides the button column. One index runs through RecordBookTabs,
 * m_Tabs and m_TabButtons, so all three must keep the same order.
 */
#include "records/RecordBookShell.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/UtilFunctions.h"
#include "records/RecordTabs.h"
#include "records/SavedTabs.h"
#include "records/TourneyTab.h"
#include "records/TrophyBallTab.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace {

constexpr int RecordBookBackground = 1005;
constexpr int RecordBookTitle = 29064;
constexpr int RecordBookOrder = 32;
constexpr int RecordBookButtonOrder = 36;
constexpr int RecordBookPagePicture = 1719;
constexpr int RecordBookLoadOrigin = 2;
// Rows from this one up (4 and 5) are left alone by ArrangeTabButtons when saved games are not
// offered.
constexpr int RecordBookTab_SavedGamesButton = 4;

struct RecordBookTabRow {
    int Command;
    DWORD SecondPicture;
    int Help;
    int Width;
    int WideWidth; // when the install language is 1
};

// Process finds a tab by searching this table, so a row's place is its tab index. Only rows 0, 2
// and 4 grow in the wide layout.
constexpr RecordBookTabRow RecordBookTabs[RecordBookTabCount] = {
    {RecordBookCmd_Overall, 2902, 20132, 155, 249},    {RecordBookCmd_Tourney, 2908, 20134, 212, 212},
    {RecordBookCmd_Course, 2900, 20133, 155, 249},     {RecordBookCmd_TrophyBalls, 2910, 20136, 165, 165},
    {RecordBookCmd_SavedGames, 2906, 20130, 155, 249}, {RecordBookCmd_Replays, 2904, 20131, 98, 98},
};

} // namespace

// Positions are unscaled, 42 apart. In mode 2 the rows from index 2 move down by 238: index 1
// stays at 166 while index 2 goes from 208 to 446, which leaves 280 between them.
CPoint RecordBookTabTarget(int mode, int index) {
    int y = 124 + 42 * index;
    if (mode == 2 && index >= 2)
        y += 280 - 42;
    return CPoint(13, y);
}

// A firstTab of 0 also withholds the saved games and replays tabs; another value, even one out of
// range, offers them.
CRecordBookShell::CRecordBookShell(CShell* owner, int backScreen, int firstTab)
    : CFwdBkScreen(owner, RecordBookBackground, RecordBookTitle, CRect(0, 0, 1024, 768), true, true),
      m_FirstTab(firstTab), m_SavedGamesOffered(firstTab != 0) {
    SetExitCode(backScreen);
}

CRecordBookShell::~CRecordBookShell() {
    // Enter turns AutoDelete off, so the page frees the decorations itself, after taking them out
    // of the animations that would still point at them.
    for (ShowAnimate* picture : m_Decorations) {
        RemoveAnimation(picture);
        delete picture;
    }
}

// The cast gives null both when there is no player and when the player is not a career one, so
// callers need only one check.
CareerPlayer* CRecordBookShell::FindCareerGolfer() {
    PlayerCommand command;
    return dynamic_cast<CareerPlayer*>(command.GetPlayer());
}

void CRecordBookShell::AddBackButton(int) {
    m_BackButton = CreatePageButton(3, 0, 3, 1);
    if (m_BackButton)
        static_cast<CHighlightBtnShell*>(m_BackButton)->SetSortOrder(static_cast<SortOrder>(38));
}

void CRecordBookShell::Enter() {
    CFwdBkScreen::Enter();
    const DWORD decorations[2] = {1477, 1500};
    const CPoint spots[2] = {CPoint(261, 65), CPoint(0, 10)};
    for (int i = 0; i < 2; ++i) {
        m_Decorations[i] = new ShowAnimate(
            new SurfaceFrame(decorations[i], CPoint(ScaleX(spots[i].x), ScaleY(spots[i].y)), GetScaleX(), GetScaleY(),
                             GetBmpInstance(), nullptr),
            static_cast<SortOrder>(RecordBookOrder), 1, 0);
        m_Decorations[i]->AutoDelete(false);
        ShowAnimation(m_Decorations[i]);
    }

    const CRect page(0, 0, 800, 600);
    CareerPlayer* golfer = FindCareerGolfer();
    m_Tabs[4] = new SavedTab(this, page);
    m_Tabs[5] = new ReplaysTab(this, page);
    m_Tabs[0] = new OverallTab(this, page, golfer ? golfer->GetName() : "");
    m_Tabs[2] = new CourseTab(this, page);
    m_Tabs[1] = new TourneyTab(this, page, golfer);
    m_Tabs[3] = new TrophyBallTab(this, page, golfer, RecordBookPagePicture, RecordBookLoadOrigin);
    for (int index : {4, 5, 0, 2, 1, 3})
        AddChild(m_Tabs[index]);
    m_CurrentTab = m_Tabs[4];

    CreateTabButtons();
    // An index outside 0 to 5 falls back to tab 3: -1 and 6 both open the trophy balls.
    const int first = m_FirstTab >= 0 && m_FirstTab < RecordBookTabCount ? m_FirstTab : 3;
    // SelectTab does not touch the buttons, so the opening tab's button is pressed here by hand.
    if (m_TabButtons[first])
        m_TabButtons[first]->SetButtonState(ButtonState_Down);
    // RecordBookNoTab equals no real index, so SelectTab cannot take the first tab for the one
    // already shown and return early.
    m_CurrentIndex = RecordBookNoTab;
    // The page starts on no tab: the first one is shown from scratch.
    m_CurrentTab = nullptr;
    SelectTab(first);
    PlayAnimations();
    ArrangeTabButtons(0);
    // Both tabs still exist as children; only their buttons are hidden.
    if (!m_SavedGamesOffered)
        for (int index : {4, 5})
            if (m_TabButtons[index])
                HideControl(m_TabButtons[index]);
    if (TookSharedTexture())
        StartTransition(5, 0);
}

void CRecordBookShell::CreateTabButtons() {
    const bool wide = GetInstallLanguage() == 1;
    for (int i = 0; i < RecordBookTabCount; ++i) {
        const RecordBookTabRow& row = RecordBookTabs[i];
        const int width = wide ? row.WideWidth : row.Width;
        // The command goes in twice, as the control's command and as its first picture. The
        // starting y is one row below the resting place (166 against 124 for row 0) until
        // ArrangeTabButtons moves the button.
        auto* info = new ButtonInfo(GetBmpInstance(), row.Command, CPoint(ScaleX(13), ScaleY(166 + 42 * i)),
                                    CRect(0, 0, ScaleX(width), ScaleY(20)), static_cast<DWORD>(row.Command),
                                    row.SecondPicture, 0, ButtonState_Up);
        // Passing the same m_TabGroup to each button ties them into one radio group.
        auto* button = new CRadioButtonShell(this, info, &m_TabGroup, nullptr, 1.0f, 1.0f, 0);
        button->SetSortOrder(static_cast<SortOrder>(RecordBookButtonOrder));
        button->SetHelpTextId(row.Help);
        AddControl(button);
        m_TabButtons[i] = button;
    }
}

void CRecordBookShell::SelectTab(int index) {
    // Without the check for the same index, a repeated command would deactivate and reactivate the
    // tab on show.
    if (index == m_CurrentIndex || index < 0 || index >= RecordBookTabCount)
        return;
    m_CurrentIndex = index;
    if (m_CurrentTab)
        m_CurrentTab->DeactivateTab();
    m_CurrentTab = m_Tabs[index];
    if (m_CurrentTab)
        m_CurrentTab->ActivateTab();
}

void CRecordBookShell::ArrangeTabButtons(int mode) {
    for (int i = 0; i < RecordBookTabCount; ++i) {
        CRadioButtonShell* button = m_TabButtons[i];
        // The saved games and replays stay hidden when they are not offered.
        if (!button || (!m_SavedGamesOffered && i >= RecordBookTab_SavedGamesButton))
            continue;
        const CPoint target = RecordBookTabTarget(mode, i);
        CPoint start(button->GetRect()->left, button->GetRect()->top);
        int delay = 0;
        if (mode == 0) {
            button->Fade(0.0f);
            button->FadeOut(0);
            button->FadeIn(150);
            // At the opening each button slides in from the place of the one above it, a little
            // later than that one: button 2 goes from y 166 to 208 with a delay of 14. Button 0
            // has none above and comes from y 1.
            start = i == 0 ? CPoint(13, 1) : RecordBookTabTarget(0, i - 1);
            delay = 7 * i;
        }
        button->MoveAnim2(ScaleX(target.x), ScaleY(target.y), 0, 256, CPoint(ScaleX(start.x), ScaleY(start.y)),
                          MovingState_Easing, delay, {});
    }
    // The column's backdrop (1500) glides with the buttons: down from above at the opening, to
    // its place behind the tourney buttons' column when they open.
    if (ShowAnimate* backdrop = m_Decorations[1]) {
        const CPoint target(1, mode == 2 ? -19 : -255);
        const APosition now = backdrop->CPos();
        const CPoint start = mode == 0 ? CPoint(ScaleX(1), ScaleY(-688))
                                       : CPoint(static_cast<int>(now.x), static_cast<int>(now.y));
        backdrop->MoveAnim2(ScaleX(target.x), ScaleY(target.y), 0, 256, start, MovingState_Easing, mode == 0 ? 7 : 0,
                            {});
    }
}

unsigned CRecordBookShell::Process() {
    const int state = GetState();
    for (int i = 0; i < RecordBookTabCount; ++i)
        if (RecordBookTabs[i].Command == state) {
            SelectTab(i);
            // Tab 1 opens the gap below its button; choosing another tab closes it again.
            ArrangeTabButtons(i == 1 ? 2 : 1);
        }
    if (state == DialogCmd_Accept) {
        if (CGameSettings* settings = CSystemCommand().GetGameSettings())
            settings->SetGameJustLoaded(false);
        ArrangeTabButtons(1);
    }
    return CFwdBkScreen::Process();
}
