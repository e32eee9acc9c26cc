/*
 * Runs the career tour screen: Enter picks up the career golfer, loads his tour file, builds the
 * tabs and buttons and may begin a walk-through. Process turns a button's command into a tab
 * through its table entry, and ShowTab opens it. Closing a tab takes two steps: ShowTab starts the
 * transition and OnTransitionDone puts the page away. Tour status 4 is the border between the two
 * layouts, with different pictures, places and numbers of buttons. While a walk-through runs,
 * clicks advance it and reach nothing else.
 */
#include "career/ZORTourShell.h"

#include <filesystem>
#include <string>

#include "app/ScreenIds.h"
#include "career/ZORCalendarTab.h"
#include "frontend/NewbieShell.h"
#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "records/TrophyDetailShells.h"
#include "shell/controls/ButtonShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace tourpage {

constexpr int Text_Title = 31472;
constexpr int Text_CalendarTitle = 31467;
constexpr unsigned Text_TourFileBad = 31458;
constexpr unsigned Title_CareerTour = 24000;
constexpr int Cmd_Lounge = 3601;
constexpr int Cmd_TrophyCase = 3626;
constexpr int Bitmap_WalkPanel = 11132;
constexpr int Text_WalkHeadline = 30918;

// Command is both the button's id and the state Process reads when it is pressed; Up and Down are
// the pictures of the two button states.
struct PageButton {
    int Command;
    int X, Y, Width, Height, Up, Down;
};
// Entries 0-6 below tour status 4 (0 width: not built) and from tour status 4.
constexpr PageButton AmateurButtons[7] = {
    {2929, 70, 140, 348, 301, 2929, 2928}, {2931, 508, 599, 187, 84, 2931, 2930},
    {2933, 621, 414, 404, 255, 2933, 2932}, {2935, 0, 0, 0, 0, 0, 0},
    {2937, 0, 0, 0, 0, 0, 0},              {2968, 0, 0, 0, 0, 0, 0},
    {5101, 0, 0, 0, 0, 0, 0},
};
// The position in the table is also the index into m_Tabs, m_Buttons and HelpTexts, so the rows of
// both tables must keep the same order.
constexpr PageButton TourButtons[7] = {
    {2929, 98, 128, 350, 228, 2947, 2946}, {2931, 429, 533, 119, 50, 2951, 2950},
    {2933, 668, 552, 164, 91, 2949, 2948}, {2935, 553, 394, 174, 58, 2935, 2934},
    {2937, 788, 445, 218, 94, 2937, 2936}, {2968, 604, 527, 88, 33, 2968, 2967},
    {5101, 617, 410, 258, 79, 5101, 5100},
};
constexpr int HelpTexts[7] = {20860, 20861, 20862, 20863, 20864, 20865, 20866};

constexpr ZORTourShell::WalkStep AmateurSteps[3] = {
    {30912, 30902, {831, 560}}, {30913, 30901, {597, 625}}, {30914, 30903, {259, 300}}};
constexpr ZORTourShell::WalkStep TourSteps[7] = {
    {30915, 30906, {627, 430}}, {30916, 30907, {755, 450}}, {30917, 30908, {890, 500}},
    {30912, 30909, {753, 600}}, {30913, 30910, {489, 570}}, {32643, 32635, {59, 136}},
    {30914, 30911, {293, 280}}};

// Shared by every tour screen and read when the tabs are built, so a maker set after Enter has no
// effect on a screen already up. An entry without a maker gives no tab.
ZORTourShell::TabMaker g_TabMakers[ZORTab_Count] = {};

// Searching one table serves both layouts, because the amateur table carries the same commands in
// the same order.
int TabEntryOfCommand(int command) {
    for (int entry = 0; entry < 7; ++entry)
        if (TourButtons[entry].Command == command)
            return entry;
    return -1;
}

} // namespace tourpage

using namespace tourpage;

void ZORTourShell::SetTabMaker(int entry, TabMaker maker) {
    // The calendar is refused here because CreateTabsAndButtons builds it directly.
    if (entry > ZORTab_Calendar && entry < ZORTab_Count)
        g_TabMakers[entry] = maker;
}

// Step 1 is the panel Enter puts up, so the table starts at step 2: step 4 reads index 2, and step
// 5 gives null, which ends the walk.
const ZORTourShell::WalkStep* ZORTourShell::AmateurStep(int step) {
    return step >= 2 && step <= 4 ? &AmateurSteps[step - 2] : nullptr;
}

// Seven steps, 2 to 8; step 9 gives null and ends the walk.
const ZORTourShell::WalkStep* ZORTourShell::TourStep(int step) {
    return step >= 2 && step <= 8 ? &TourSteps[step - 2] : nullptr;
}

ZORTourShell::ZORTourShell(CShell* owner, int startValue)
    : CFwdBkScreen(owner, 0xFFFF, Text_Title, CRect(0, 0, 1024, 768), false, true), m_StartValue(startValue) {
    SetExitCode(Screen_MainMenu);
}

ZORTourShell::~ZORTourShell() {
    // Cleared only while it is still this screen's golfer, so that an instance set by someone else
    // in the meantime stays.
    if (m_Golfer && CareerCommand::GetCareerPlayerInstance() == m_Golfer)
        CareerCommand::SetCareerPlayerInstance(nullptr);
    m_Glide.Release();
    ClipCursor(nullptr);
    DeleteWalkThrough();
}

ZORCalendarTab* ZORTourShell::GetCalendar() const {
    return static_cast<ZORCalendarTab*>(m_Tabs[ZORTab_Calendar]);
}

void ZORTourShell::Enter() {
    StopAnimations();
    PlayerCommand players;
    m_Golfer = players.GetCareerPlayer();
    m_TourStatus = m_Golfer ? static_cast<int>(m_Golfer->GetTourStatus()) : 0;
    // The career books this golfer's entries, purse and eligibility while the screen is up.
    CareerCommand::SetCareerPlayerInstance(m_Golfer);
    const int background = m_TourStatus < 4 ? 2942 : 2945;
    InitScreen(background);

    if (m_Golfer) {
        TourneyCommand tour;
        tour.RemoveAll();
        std::string path;
        m_Golfer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(9));
        // A golfer with no tour yet has no file: only a file that is there and does not read is
        // worth a word.
        std::string native;
        std::error_code missing;
        // The error_code form of exists gives false on a failed lookup instead of throwing, so
        // such a path counts as no file and brings up no message.
        const bool present = platform::ToNativePath(path.c_str(), native) && std::filesystem::exists(native, missing);
        if (tour.LoadFromFile(path.c_str()) == 0 && present)
            CErrorCommand().Show(Text_TourFileBad, Title_CareerTour, 0);
    }
    CDialogScreen::SetBackground(static_cast<WORD>(background), GetBackgroundFlags());
    CAnimatedDisplayShell::SetBackground(static_cast<WORD>(background), GetBackgroundFlags());
    if (m_Title)
        m_Title->SetText(static_cast<DWORD>(Text_Title));

    CreateTabsAndButtons();
    // The tabs must exist before this. A start value out of range, or one whose tab was not made,
    // passes null; as no tab is open yet, ShowTab returns at once.
    ShowTab(m_StartValue >= 0 && m_StartValue < ZORTab_Count ? m_Tabs[m_StartValue] : nullptr);
    PlayAnimations();

    // The id of the walk-through's first text; 0 means no walk, and then the opening transition
    // may run.
    int body = 0;
    // The guide takes precedence and leaves the golfer's flags alone, so the walk-through still
    // comes on a later visit.
    if (NewbieShell::IsGuideActive()) {
        AddChild(new NewbieShell(this));
    } else if (m_Golfer) {
        const bool ownGolfer = !m_Golfer->IsShippedPlayer() && !m_Golfer->IsCreatedPro();
        // This walk is asked for first, whatever the tour status. An own golfer at status 5 with
        // neither flag set gets it now and the tour walk the next time the screen is entered.
        if (!m_Golfer->StartedTournaments() && ownGolfer) {
            body = 30900;
            m_Golfer->StartedTournaments(true);
            PlayerReference::SavePlayer(m_Golfer);
            m_AmateurStep = 1;
        } else if (!m_Golfer->StartedZORTour() && m_TourStatus > 3) {
            body = ownGolfer ? 30905 : 30904;
            m_Golfer->StartedTournaments(true);
            m_Golfer->StartedZORTour(true);
            // Saved as the walk begins, not as it ends, so leaving halfway does not bring it back.
            PlayerReference::SavePlayer(m_Golfer);
            m_TourStep = 1;
        }
    }
    if (!body && !NewbieShell::IsGuideActive() && UsesTextureTransitions()) {
        // With a shared texture the fade runs first and the button sequence is queued behind it;
        // without one the sequence starts directly. With a tab open the buttons are not sequenced
        // at all.
        if (TookSharedTexture()) {
            if (!m_OpenTab)
                QueueTransition(PageTransition_ControlsInSequence, -1);
            StartTransition(PageTransition_FadeOut, -1);
        } else if (!m_OpenTab) {
            StartTransition(PageTransition_ControlsInSequence, -1);
        }
    }
    if (body) {
        // The panel's corner is at 470, 55 and the text rectangles are written as offsets from it:
        // the headline's left edge is 115 + 470 = 585.
        m_WalkPicture = pagedraw::MakePicture(*this, Bitmap_WalkPanel, 470, 55, 35);
        m_WalkHeadline = pagedraw::MakeText(
            *this,
            pagedraw::MakeTextInfo(*this, Text_WalkHeadline, nullptr, CRect(115 + 470, 34 + 55, 535 + 470, 57 + 55), 12,
                                   38, 0),
            35);
        m_WalkBody = pagedraw::MakeText(
            *this,
            pagedraw::MakeTextInfo(*this, static_cast<DWORD>(body), nullptr, CRect(34 + 470, 72 + 55, 524 + 470, 272 + 55),
                                   12, 20, RGB(255, 255, 255)),
            35);
        ShowAnimation(m_WalkPicture);
        ShowAnimation(m_WalkHeadline);
        ShowAnimation(m_WalkBody);
    }
}

void ZORTourShell::CreateTabsAndButtons() {
    const bool member = m_TourStatus >= 4;
    const CRect page(0, 0, 1024, 768);
    const auto place = [&](int entry, TabShell* tab) {
        if (!tab)
            return;
        m_Tabs[entry] = tab;
        AddChild(tab);
        // Each tab is opened and closed once, which leaves it hidden until ShowTab activates it.
        tab->ActivateTab();
        tab->DeactivateTab();
    };
    place(ZORTab_Calendar, new ZORCalendarTab(this, page));
    const bool ownGolfer = m_Golfer && !m_Golfer->IsShippedPlayer() && !m_Golfer->IsCreatedPro();
    // The single number handed to each maker, by tab entry. For entry 2 a golfer at status 5 who
    // is shipped or a created pro gives 7, while an own golfer gives 5.
    const int values[ZORTab_Count] = {0, m_TourStatus, member && !ownGolfer ? 7 : m_TourStatus, 0, 2954, 0, 5102, 0};
    const int last = member ? ZORTab_PlayoffPoints : ZORTab_Goals;
    for (int entry = ZORTab_Stats; entry <= last; ++entry)
        if (g_TabMakers[entry])
            place(entry, g_TabMakers[entry](*this, values[entry]));

    const PageButton* table = member ? TourButtons : AmateurButtons;
    for (int entry = 0; entry < 7; ++entry) {
        const PageButton& b = table[entry];
        // An entry without a width has no button in this layout.
        if (b.Width == 0)
            continue;
        CHighlightBtnShell* button = pagedraw::MakeButton(*this, b.Command, b.X, b.Y, b.Width, b.Height,
                                                         static_cast<DWORD>(b.Up), static_cast<DWORD>(b.Down), nullptr);
        button->SetSortOrder(static_cast<SortOrder>(32));
        button->SetHelpTextId(HelpTexts[entry]);
        AddControl(button);
        m_Buttons[entry] = button;
    }
    // This button is not part of the button sequence, so ShowTab and OnTransitionDone must hide
    // and show it themselves.
    if (!member && m_Golfer && m_Golfer->WonTrophy(static_cast<TROPHIES>(1))) {
        m_TrophyButton = pagedraw::MakeButton(*this, Cmd_TrophyCase, 413, 103, 484 - 413, 222 - 103, 3627, 3626, nullptr);
        m_TrophyButton->SetSortOrder(static_cast<SortOrder>(35));
        m_TrophyButton->SetHelpTextId(20802);
        AddControl(m_TrophyButton);
    }
    if (member) {
        CHighlightBtnShell* lounge = pagedraw::MakeButton(*this, Cmd_Lounge, 2, 31, 138, 149, 3601, 3600, nullptr);
        lounge->SetSortOrder(static_cast<SortOrder>(35));
        lounge->SetHelpTextId(20903);
        AddControl(lounge);
        // Slot 7 lies past the seven tab entries: the lounge joins the button sequence but opens
        // no tab, and Process handles its command separately.
        m_Buttons[7] = lounge;
    }
    for (int entry = 0; entry < 8; ++entry)
        m_Sequence[entry] = m_Buttons[entry];
    m_SequenceList = m_Sequence;
    m_SequenceCount = member ? 8 : 4;
}

void ZORTourShell::ShowTab(TabShell* tab) {
    // This also covers closing when nothing is open.
    if (tab == m_OpenTab)
        return;
    if (!tab) {
        if (m_Title)
            m_Title->SetText(static_cast<DWORD>(Text_Title));
        // OnTransitionDone makes the pending tab the open one, so null here is what leaves no tab
        // open. Until then m_OpenTab still holds the closing page.
        m_PendingTab = nullptr;
        StartTransition(PageTransition_ZoomOutFadeIn, -1);
        // When no transition got under way nothing would report its end, so the closing is
        // finished by hand.
        if (!IsTransitionBusy())
            OnTransitionDone(PageTransition_ZoomOutFadeIn);
        return;
    }
    if (m_OpenTab)
        m_OpenTab->DeactivateTab();
    HideSequenceControls();
    if (UsesTextureTransitions()) {
        // The texture has to be prepared before the transition that uses it starts.
        PreparePageTexture();
        StartTransition(PageTransition_FadeOutZoomIn, -1);
    }
    if (m_TrophyButton)
        HideControl(m_TrophyButton);
    tab->ActivateTab();
    m_OpenTab = tab;
    if (tab == m_Tabs[ZORTab_Calendar] && m_Title) {
        // Statuses 2 and 3 share a level text, as do 4 to 8; a status outside 0 to 8 leaves level
        // at 0 and the title as it is.
        int level = 0;
        if (m_TourStatus == 0)
            level = 29204;
        else if (m_TourStatus == 1)
            level = 29205;
        else if (m_TourStatus == 2 || m_TourStatus == 3)
            level = 29206;
        else if (m_TourStatus >= 4 && m_TourStatus <= 8)
            level = 29209;
        if (level) {
            std::string title;
            FormatTextId(title, Text_CalendarTitle, TextOfId(static_cast<DWORD>(level)));
            m_Title->SetText(title.c_str());
        }
    }
}

void ZORTourShell::OnTransitionDone(int mode) {
    if (mode == PageTransition_ZoomOutFadeIn && m_OpenTab) {
        m_OpenTab->DeactivateTab();
        m_OpenTab = m_PendingTab;
        if (m_TrophyButton)
            ShowControl(m_TrophyButton);
        ShowSequenceControls();
    }
    // These two modes are not passed on to the base class; the transition picture is removed after
    // every mode.
    if (mode != PageTransition_ControlsInSequence && mode != PageTransition_FadeOutZoomIn)
        CFwdBkScreen::OnTransitionDone(mode);
    if (Animate* picture = GetTransitionPicture())
        RemoveAnimation(picture);
}

void ZORTourShell::AddForwardButton(int) {}

void ZORTourShell::AddBackButton(int) {
    m_Back = CreatePageButton(3, 0, 3, 0);
}

void ZORTourShell::DisableBackButton() {
    if (m_Back)
        m_Back->DisableInState(ButtonState_Up);
}

void ZORTourShell::RefreshGoals(int tourStatus) {
    // The cast gives null both for a tab that was not made and for one of another type, so the
    // call then does nothing.
    if (auto* goals = dynamic_cast<ZORTourTab*>(m_Tabs[ZORTab_Goals]))
        goals->ShowGoals(tourStatus);
}

void ZORTourShell::RestartScreen() {
    // Replaces the main menu exit set in the constructor, so the screen that follows is this one
    // again.
    SetExitCode(Screen_ZORTour);
    AddState(-1);
}

bool ZORTourShell::OnBack() {
    // With a tab open, back closes the tab and stays on the screen; the next back goes to the base
    // class.
    if (m_OpenTab) {
        ShowTab(nullptr);
        return true;
    }
    return CFwdBkScreen::OnBack();
}

int ZORTourShell::Exit() {
    m_Glide.Release();
    return CFwdBkScreen::Exit();
}

unsigned ZORTourShell::Process() {
    // The first glide starts as the step goes from 1 to 2, so at step 1 there is nothing to move
    // yet.
    if (m_AmateurStep >= 2 || m_TourStep >= 2)
        m_Glide.Step();
    if (m_ScoringRecord) {
        if (ZORCalendarTab* calendar = GetCalendar())
            calendar->AnnounceScoringRecord();
        // Cleared even when there is no calendar, so the announcement is tried once per request.
        m_ScoringRecord = false;
    }
    const int state = GetState();
    const int entry = TabEntryOfCommand(state);
    if (entry >= 0)
        ShowTab(m_Tabs[entry]);
    else if (state == Cmd_Lounge) {
        SetExitCode(Screen_Lounge2);
        AddState(29005);
    } else if (state == Cmd_TrophyCase) {
        AddChild(new TrophyCaseDetailShell(this, static_cast<TROPHIES>(1)));
    }
    return CFwdBkScreen::Process();
}

bool ZORTourShell::OnMouse(MouseInput* input) {
    const bool walking = m_AmateurStep > 0 || m_TourStep > 0;
    // Mouse moves still pass during a walk-through; all other input is swallowed, and a left press
    // advances the walk. A stats page that is in its reveal holds back even the moves.
    if (!walking || input->Message == WM_MOUSEMOVE) {
        auto* stats = dynamic_cast<ZORTourTab*>(m_Tabs[ZORTab_Stats]);
        if (!stats || stats->RevealFinished())
            return CFwdBkScreen::OnMouse(input);
        return true;
    }
    if (input->Message == WM_LBUTTONDOWN)
        AdvanceWalkThrough();
    return true;
}

void ZORTourShell::AdvanceWalkThrough() {
    // A reference, so the increment lands in whichever counter is running. Starting from 1, the
    // amateur walk shows three more texts and ends on the fourth click; the tour walk shows seven
    // and ends on the eighth.
    int& step = m_AmateurStep > 0 ? m_AmateurStep : m_TourStep;
    if (step <= 0)
        return;
    ++step;
    const WalkStep* next = m_AmateurStep > 0 ? AmateurStep(step) : TourStep(step);
    if (!next) {
        EndWalkThrough();
        return;
    }
    if (m_WalkHeadline)
        m_WalkHeadline->SetText(static_cast<DWORD>(next->Headline));
    if (m_WalkBody)
        m_WalkBody->SetText(static_cast<DWORD>(next->Body));
    m_Glide.Start(next->Target, GetScaleX(), GetScaleY());
}

void ZORTourShell::EndWalkThrough() {
    // 2929 is the calendar button's command, so the walk ends by opening the calendar as if that
    // button had been pressed.
    AddState(2929);
    m_Glide.Release();
    m_AmateurStep = 0;
    m_TourStep = 0;
    DeleteWalkThrough();
}

void ZORTourShell::DeleteWalkThrough() {
    for (Animate* drawable : {static_cast<Animate*>(m_WalkPicture), static_cast<Animate*>(m_WalkHeadline),
                              static_cast<Animate*>(m_WalkBody)}) {
        if (drawable) {
            // Taken off the display before the delete, so that the display never holds a freed
            // drawable.
            RemoveAnimation(drawable);
            delete drawable;
        }
    }
    // Both EndWalkThrough and the destructor come here, and the nulls keep the second call from
    // deleting again.
    m_WalkPicture = nullptr;
    m_WalkHeadline = nullptr;
    m_WalkBody = nullptr;
}
