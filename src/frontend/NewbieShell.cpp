/*
 * Runs a step-by-step guide whose position lives in two program-wide variables, so it outlasts
 * each pop-up that shows it. SetGuideStep places the counter, and entering a pop-up raises it by
 * one before the text for that step is looked up. The next button turns the step's target into the
 * exit code and accepts the dialog, except at step 0, which moves on to step 1 inside the same
 * pop-up. The guide ends at the last step, at step 2 of the variant, or when the player confirms
 * quitting.
 */
#include "frontend/NewbieShell.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "shell/controls/HighlightBtnShell.h"

std::int32_t NewbieGuideStep = NewbieGuide_Off;
BYTE NewbieGuideVariant = 0;

namespace {

constexpr DWORD Bitmap_Panel = 11132;
constexpr int PopUpSortOrder = 37;
constexpr DWORD Text_NewbieTitle = 31592;
constexpr DWORD Text_QuitVariant = 31607;
constexpr DWORD Text_QuitLate = 31602;
constexpr DWORD Text_QuitEarly = 31601;
// From this step on the quit question speaks of the later steps.
constexpr std::int32_t LateStepsAfter = 3;
constexpr int Key_Enter = 13;
constexpr int Key_Escape = 27;

// The main menu's lessons, guide-lesson and team-tour buttons, and every page's forward and
// back commands.
constexpr int Target_Lessons = 1370;
// The same number is also the variant text id of step 2; here it is used as a command.
constexpr int Target_GuideLesson = 31606;
constexpr int Target_TeamTour = 1391;
constexpr int Target_Forward = 29005;
constexpr int Target_Back = 29000;

// One row per step, with a second text and target for the variant. A target of 0 means that the
// step presses no button of the owner.
struct GuideStep {
    DWORD Text;
    DWORD VariantText;
    int Target;
    int VariantTarget;
};
// Indexed by the step itself, so the row order is the guide's order. Only rows 1 and 2 differ for
// the variant: step 2 normally shows text 31595 and presses 1370, while the variant shows 31606
// and presses 31606.
constexpr GuideStep GuideSteps[NewbieGuide_LastStep + 1] = {
    {31593, 31593, 0, 0},
    {31594, 31605, 0, 0},
    {31595, 31606, Target_Lessons, Target_GuideLesson},
    {31596, 31596, Target_Forward, Target_Forward},
    {31597, 31597, Target_TeamTour, Target_TeamTour},
    {31598, 31598, Target_Back, Target_Back},
    {31600, 31600, Target_Back, Target_Back},
};

const GuideStep* CurrentStep() {
    // The off value -1 fails this test too, so the callers need only a null check to cover a guide
    // that isn't running.
    if (NewbieGuideStep < 0 || NewbieGuideStep > NewbieGuide_LastStep)
        return nullptr;
    return &GuideSteps[NewbieGuideStep];
}

// The pop-up's text buttons: the standard pictures of styles 0 and 1, a white label, and a
// hot key.
struct PopUpButton {
    int Width;
    DWORD UpPicture;
    DWORD DownPicture;
};
constexpr PopUpButton QuitStyle = {84, 1360, 1359};
constexpr PopUpButton NextStyle = {155, 1433, 1432};
constexpr int ButtonHeight = 20;

CHighlightBtnShell* MakeButton(CDialogScreen* screen, const PopUpButton& style, DWORD label, int command, int x, int y,
                               int hotKey) {
    const float sx = screen->GetScaleX();
    const float sy = screen->GetScaleY();
    // Sizes are scaled and then cut to whole pixels: at a scale of 1.25 the 84 by 20 quit button
    // becomes 105 by 25, and the next button's width of 155 becomes 193.
    const int width = static_cast<int>(static_cast<float>(style.Width) * sx);
    const int height = static_cast<int>(static_cast<float>(ButtonHeight) * sy);
    // The label's rectangle starts at (0, 0) because it is relative to the button, whose place on
    // the screen is given in the ButtonInfo below.
    auto* text = new TextInfo(label, CRect(0, 0, width, height), static_cast<int>(10.0f * sy), 0x20, 0, 0xFFFFFFFF,
                              false, 0.0f);
    text->SetFormat(0x25);
    text->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    text->DisabledColor(0x373737);
    auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(screen->ScaleX(x), screen->ScaleY(y)),
                                CRect(0, 0, width, height), style.UpPicture, style.DownPicture, 0, ButtonState_Up);
    return new CHighlightBtnShell(screen, info, nullptr, text, true, sx, sy, hotKey);
}

AnimatedText* MakeText(CDialogScreen* screen, const char* text, const CRect& design, int size, unsigned format,
                       DWORD color) {
    const CRect rect(screen->ScaleX(design.left), screen->ScaleY(design.top), screen->ScaleX(design.right),
                     screen->ScaleY(design.bottom));
    auto* info = new TextInfo(text, rect, size, format, color, 0xFFFFFFFF, false, 0.0f);
    info->SetTextColorOn(color, 0xFFFFFFFF);
    auto* animated = new AnimatedText(info);
    animated->SetSortOrder(static_cast<SortOrder>(PopUpSortOrder));
    // The pop-up's destructor deletes these texts, so they must not delete themselves as well.
    animated->AutoDelete(false);
    return animated;
}

} // namespace

std::int32_t NewbieShell::GetGuideStep() {
    return NewbieGuideStep;
}

// Enter adds one before it shows anything, so pass the step before the wanted one: after -1 the
// next pop-up shows step 0, after 2 it shows step 3.
void NewbieShell::SetGuideStep(std::int32_t step, bool variant) {
    NewbieGuideStep = step;
    NewbieGuideVariant = variant ? 1 : 0;
}

void NewbieShell::EndGuide() {
    NewbieGuideStep = NewbieGuide_Off;
}

bool NewbieShell::IsGuideActive() {
    return NewbieGuideStep != NewbieGuide_Off;
}

int NewbieShell::GetGuideTargetButton() {
    const GuideStep* step = CurrentStep();
    if (!step)
        return 0;
    return NewbieGuideVariant ? step->VariantTarget : step->Target;
}

DWORD NewbieShell::GetGuideTextId() {
    const GuideStep* step = CurrentStep();
    if (!step)
        return 0;
    return NewbieGuideVariant ? step->VariantText : step->Text;
}

std::string NewbieShell::GetGuideText() {
    std::string text;
    // Id 0 means that there is no current step; the lookup is skipped and the text stays empty.
    if (const DWORD id = GetGuideTextId())
        GetString(id, text);
    return text;
}

NewbieShell::NewbieShell(CShell* owner) : CDialogScreen(owner, CRect(0, 0, 558, 348)) {}

NewbieShell::~NewbieShell() {
    delete m_Picture;
    m_Picture = nullptr;
    delete m_TitleText;
    m_TitleText = nullptr;
    delete m_BodyText;
    m_BodyText = nullptr;
}

void NewbieShell::Enter() {
    InitDialog(0, true);
    // Must come before the body text is made below, because GetGuideText reads the counter.
    ++NewbieGuideStep;
    if (m_Picture)
        return; // built once

    m_Picture = new ShowAnimate(
        new SurfaceFrame(Bitmap_Panel, CPoint(ScaleX(233), ScaleY(210)), 1.0f, GetBmpInstance(), nullptr),
        static_cast<SortOrder>(PopUpSortOrder), 1, 0);
    m_Picture->AutoDelete(false);
    ShowAnimation(m_Picture);

    // The command number serves as the label's text id as well, so changing NewbieCmd_Next or
    // NewbieCmd_Quit also changes the wording.
    m_NextButton = MakeButton(this, NextStyle, NewbieCmd_Next, NewbieCmd_Next, 473, 495, Key_Enter);
    m_NextButton->SetSortOrder(static_cast<SortOrder>(PopUpSortOrder));
    AddControl(m_NextButton);
    m_QuitButton = MakeButton(this, QuitStyle, NewbieCmd_Quit, NewbieCmd_Quit, 641, 495, Key_Escape);
    m_QuitButton->SetSortOrder(static_cast<SortOrder>(PopUpSortOrder));
    AddControl(m_QuitButton);

    std::string title;
    GetString(Text_NewbieTitle, title);
    m_TitleText = MakeText(this, title.c_str(), CRect(348, 244, 768, 267), 12, 38, 0);
    ShowAnimation(m_TitleText);
    m_BodyText = MakeText(this, GetGuideText().c_str(), CRect(267, 282, 757, 522), 10, 16, 0xFFFFFF);
    ShowAnimation(m_BodyText);
}

unsigned NewbieShell::Process() {
    const int state = GetState();
    if (state == NewbieCmd_Next)
        OnNext();
    else if (state == NewbieCmd_Quit)
        OnCancel();
    return CDialogScreen::Process();
}

void NewbieShell::OnNext() {
    // Read before any EndGuide call below: once the guide is off, GetGuideTargetButton returns 0
    // and the target would be lost.
    const int target = GetGuideTargetButton();
    const std::int32_t step = NewbieGuideStep;
    if (step < 0 || step > NewbieGuide_LastStep)
        return;
    // Steps 0 and 1 share one pop-up. Only the body text is replaced, and the dialog stays open
    // for a second press.
    if (step == 0) {
        NewbieGuideStep = 1;
        if (m_BodyText)
            m_BodyText->SetText(GetGuideText().c_str());
        return;
    }
    if (step == NewbieGuide_LastStep) {
        SetExitCode(target);
        EndGuide();
        OnAccept();
        return;
    }
    // The variant stops here, but its target was saved above and still becomes the exit code.
    if (step == 2 && NewbieGuideVariant)
        EndGuide();
    // Step 1 has target 0, so the pop-up closes with its exit code left as it was.
    if (target != 0)
        SetExitCode(target);
    OnAccept();
}

bool NewbieShell::OnCancel() {
    DWORD text = Text_QuitEarly;
    if (NewbieGuideVariant)
        text = Text_QuitVariant;
    else if (NewbieGuideStep > LateStepsAfter)
        text = Text_QuitLate;
    CErrorCommand box;
    // Only an explicit "no" keeps the guide running; any other result ends it and cancels the
    // dialog.
    if (box.Show(text, Title_Common, MessageBoxStyle_YesNo) == MessageBoxResult_No)
        return false;
    EndGuide();
    return CDialogScreen::OnCancel();
}
