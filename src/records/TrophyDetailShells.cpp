/*
 * Implements two modal pop-ups that share a frame picture: one for a ball achievement, one for a
 * trophy. Both run the same course: Enter creates the drawables and buttons and starts the modal
 * run last, Process turns a button's state into OnAccept or OnCancel, Exit takes the drawables off
 * the screen, and the destructor deletes them. The ball pop-up also leaves its result on its
 * parent as a state, which is how the tab learns whether to play a replay. The helpers at the top
 * make, hide and free the drawables for both.
 */
#include "records/TrophyDetailShells.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>

#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

// The frame's top-left in design units. Positions written as a sum with these are relative to the
// frame; the others, such as the caption's 420, 316, are already relative to the dialog.
constexpr int TrophyFrameX = 233;
constexpr int TrophyFrameY = 210;
constexpr DWORD TrophyFramePicture = 11142;

std::string TrophyUpper(std::string text) {
    // Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
    // negative values, which bytes above 127 become where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A text of the pop-up, in design units scaled by the dialog.
AnimatedText* TrophyText(const CDialogScreen& dialog, const std::string& text, int l, int t, int r, int b, int points,
                         unsigned format, DWORD colour) {
    const CRect rect(dialog.ScaleX(l), dialog.ScaleY(t), dialog.ScaleX(r), dialog.ScaleY(b));
    // The size follows the vertical scale and drops the fraction: 11 points at a scale of 0.5 give
    // 5. The lower bound of 1 keeps a tiny scale from asking for size 0.
    const int size = std::max(1, static_cast<int>(static_cast<float>(points) * dialog.GetScaleY()));
    auto* info = new TextInfo(text.c_str(), rect, size, format, colour, 0xFFFFFFFF, false, 0.0f);
    info->SetFormat(format);
    info->SetTextColorOn(colour, 0xFFFFFFFF);
    info->SetFont(size, "QVX Sans", false, true, -1);
    auto* animated = new AnimatedText(info);
    animated->AutoDelete(false);
    animated->SetSortOrder(static_cast<SortOrder>(36));
    return animated;
}

// Unlike TrophyText, this takes x and y already scaled, so the caller applies ScaleX and ScaleY.
// That lets the trophy pop-up add its own scaled offset first.
ShowAnimate* TrophyPicture(const CDialogScreen& dialog, DWORD picture, int x, int y, int order) {
    auto* shown = new ShowAnimate(new SurfaceFrame(picture, CPoint(x, y), dialog.GetScaleX(), dialog.GetScaleY(), GetBmpInstance(), nullptr),
                                  static_cast<SortOrder>(order), 1, 0);
    shown->AutoDelete(false);
    return shown;
}

void TrophyDelete(CDialogScreen& dialog, std::initializer_list<Animate*> drawables) {
    for (Animate* drawable : drawables) {
        // Entries are null when the shell goes before Enter has run, and m_JustWonLine is null
        // unless the ball was just won.
        if (!drawable)
            continue;
        // Taken off the dialog before it is freed, so the dialog is not left holding a dead
        // pointer.
        dialog.RemoveAnimation(drawable);
        delete drawable;
    }
}

// Off the screen as the pop-up leaves: its shell, and so its drawables, go only once the frame
// has ended, and another pop-up may open over the round before that.
void TrophyHide(CDialogScreen& dialog, std::initializer_list<Animate*> drawables,
                std::initializer_list<CHighlightBtnShell*> buttons) {
    for (Animate* drawable : drawables)
        dialog.RemoveAnimation(drawable);
    for (CHighlightBtnShell* button : buttons)
        if (button)
            button->HideControl(true);
}

// The earned query of each trophy ball, in the order of the balls.
int TrophyEarned(const CareerPlayer& golfer, int index) {
    // The case numbers are the ball index that the tab's table, the text ids and the ball pictures
    // also count by, so reordering them here alone would mismatch them. Zero means not earned; any
    // other value counts as earned and is the figure GetRewardValue prints.
    switch (index) {
    case 0: return golfer.Earned12BirdiesInRound();
    case 1: return golfer.Earned2EaglesInRow();
    case 2: return golfer.Earned4EaglesInRound();
    case 3: return golfer.Earned6BirdiesInRow();
    case 4: return golfer.EarnedDrive300();
    case 5: return golfer.EarnedDrive350();
    case 6: return golfer.EarnedFirstAce();
    case 7: return golfer.EarnedFirstAlbatross();
    case 8: return golfer.EarnedFirstBirdie();
    case 9: return golfer.EarnedFirstEagle();
    case 10: return golfer.EarnedFirstPar();
    case 11: return golfer.EarnedFirstWin();
    case 12: return golfer.EarnedNoBogeyRound();
    case 13: return golfer.EarnedPar4Green();
    case 14: return golfer.EarnedFinalBall();
    case 15: return golfer.EarnedPutt20();
    case 16: return golfer.EarnedPutt50();
    case 17: return golfer.EarnedSub60Round();
    case 18: return golfer.EarnedSubPar();
    default: return 0;
    }
}

// X and Y are offsets in design units from a common anchor inside the frame, so that each picture
// can be nudged into place.
struct TrophyRow {
    int Picture;
    int Text;
    float X;
    float Y;
};

// Indexed by the TROPHIES value, so a row's place matters and a new trophy needs its row at the
// matching position.
constexpr TrophyRow TrophyTable[] = {
    {4121, 26003, 14, 30},  {4124, 26001, 15, -24}, {22017, 20801, 0, 0}, {4126, 26002, 20, 0},
    {4128, 26004, -48, -15}, {4130, 26005, 8, -10}, {4132, 26006, 30, -26}, {4134, 26000, 28, -20},
    {4136, 26007, -9, 0},   {4138, 26008, 10, 0},   {4140, 26009, 16, 0},   {4142, 26010, 30, 0},
    {4144, 26011, 19, 10},  {4146, 26012, 10, 0},   {4148, 26013, 0, 0},    {4150, 26014, -8, 0},
    {4152, 26015, -5, -20},
};

} // namespace

// ---- trophy ball ----

TrophyBallDetailShell::TrophyBallDetailShell(CShell* owner, int achievement, CareerPlayer* golfer)
    : CPopUpScreen(owner, CRect(0, 0, 200, 182)), m_Golfer(golfer), m_Achievement(achievement) {}

TrophyBallDetailShell::~TrophyBallDetailShell() {
    TrophyDelete(*this, {m_Frame, m_Ball, m_Caption, m_Title, m_Description, m_RewardLabel, m_RewardValue, m_JustWonLine});
}

int TrophyBallDetailShell::Exit() {
    TrophyHide(*this, {m_Frame, m_Ball, m_Caption, m_Title, m_Description, m_RewardLabel, m_RewardValue, m_JustWonLine},
               {m_ReplayButton, m_CloseButton});
    return CPopUpScreen::Exit();
}

int TrophyBallDetailShell::IsEarned(const CareerPlayer& golfer, int achievement) {
    return TrophyEarned(golfer, achievement);
}

bool TrophyBallDetailShell::HasReplay(int achievement) {
    // Nine achievements have no replay, and Enter disables the button for them. Everything else
    // gives true, even an index outside 0 to 18.
    switch (achievement) {
    case 0: case 1: case 2: case 3: case 11: case 12: case 14: case 17: case 18: return false;
    default: return true;
    }
}

std::string TrophyBallDetailShell::GetTitle() const {
    std::string title;
    // The format text takes a number counted from one and the achievement's name: index 4 gives
    // number 5 and text 31551.
    FormatTextId(title, 31572, m_Achievement + 1, TextOfId(static_cast<DWORD>(31547 + m_Achievement)));
    return TrophyUpper(title);
}

std::string TrophyBallDetailShell::GetDescription() const {
    return TrophyUpper(TextOfId(static_cast<DWORD>(20270 + m_Achievement)));
}

int TrophyBallDetailShell::GetEarnedValue() const {
    // -1 tells a missing golfer apart from 0, which stands for a ball not earned or an index out
    // of range.
    if (!m_Golfer)
        return -1;
    return m_Achievement >= 0 && m_Achievement <= 18 ? TrophyEarned(*m_Golfer, m_Achievement) : 0;
}

std::string TrophyBallDetailShell::GetRewardLabel() const {
    if (m_Golfer && (m_Golfer->IsShippedPlayer() || m_Golfer->IsCreatedPro()))
        return "";
    // The limit of 10 is the same as in GetRewardValue; the two have to change together, or the
    // label no longer fits the value below it.
    return TextOfId(GetEarnedValue() > 10 ? 31567 : 31568);
}

std::string TrophyBallDetailShell::GetRewardValue() const {
    if (m_Golfer && (m_Golfer->IsShippedPlayer() || m_Golfer->IsCreatedPro()))
        return "";
    const int value = GetEarnedValue();
    char text[96];
    // A value above 10 is shown as a bare number, so 312 gives "312". A smaller one is followed by
    // a space and a unit text that depends on the achievement: 4 for index 15 gives "4 " and then
    // text 31818.
    if (value > 10) {
        std::snprintf(text, sizeof text, "%d", value);
        return text;
    }
    DWORD unit = 0;
    if (m_Achievement == 4 || m_Achievement == 5)
        unit = 31816;
    else if (m_Achievement == 13)
        unit = 31815;
    else if (m_Achievement == 15 || m_Achievement == 16)
        unit = 31818;
    const std::string unitText = unit ? TextOfId(unit) : std::string();
    std::snprintf(text, sizeof text, "%d %s", value, unitText.c_str());
    return text;
}

void TrophyBallDetailShell::Enter() {
    CPopUpScreen::Enter();
    InitDialog(0, true);
    m_Frame = TrophyPicture(*this, TrophyFramePicture, ScaleX(TrophyFrameX), ScaleY(TrophyFrameY), 36);
    ShowAnimation(m_Frame);

    m_ReplayButton = CreateTextButton(this, 1, GetBmpInstance(), TrophyCmd_Replay, TrophyCmd_Replay, 473, 495, GetScaleX(), GetScaleY());
    if (m_ReplayButton) {
        m_ReplayButton->SetSortOrder(static_cast<SortOrder>(36));
        // An achievement without a replay keeps its button on show, but disabled.
        if (!HasReplay(m_Achievement))
            m_ReplayButton->DisableInState(ButtonState_Up);
        if (!m_JustWon) {
            AddControl(m_ReplayButton);
        } else {
            // The button was never added as a control, so nothing else would free it. The pointer
            // is cleared because Exit still tests it.
            delete m_ReplayButton;
            m_ReplayButton = nullptr;
        }
    }
    m_CloseButton = CreateTextButton(this, 0, GetBmpInstance(), TrophyCmd_Close, TrophyCmd_Close, 641, 495, GetScaleX(), GetScaleY());
    if (m_CloseButton) {
        m_CloseButton->SetSortOrder(static_cast<SortOrder>(36));
        AddControl(m_CloseButton);
    }
    CreateTexts();
    // Last, because the modal run holds Enter here until the pop-up ends; whatever it shows has to
    // exist by now.
    RunModal();
}

void TrophyBallDetailShell::CreateTexts() {
    // The frame offset puts the title at 348, 244 to 768, 267 in design units.
    m_Title = TrophyText(*this, GetTitle(), 115 + TrophyFrameX, 34 + TrophyFrameY, 535 + TrophyFrameX, 57 + TrophyFrameY, 12, 38, 0);
    m_Caption = TrophyText(*this, TextOfId(31566), 420, 316, 750, 336, 11, 36, 0xFFFFFF);
    m_Description = TrophyText(*this, GetDescription(), 420, 343, 750, 425, 12, 16, 0xFFFFFF);
    m_RewardLabel = TrophyText(*this, GetRewardLabel(), 420, 404, 750, 418, 14, 36, 0xFFFFFF);
    m_RewardValue = TrophyText(*this, GetRewardValue(), 420, 423, 750, 436, 14, 36, 0xFFFFFF);
    for (Animate* text : std::initializer_list<Animate*>{m_Title, m_Caption, m_Description, m_RewardLabel, m_RewardValue})
        ShowAnimation(text);
    if (m_JustWon) {
        m_JustWonLine = TrophyText(*this, TextOfId(31571), 353, 285, 706, 298, 11, 37, 0xFFFFFF);
        ShowAnimation(m_JustWonLine);
    }
    // The large ball pictures are numbered in achievement order, from 1688 for index 0 to 1706 for
    // index 18.
    m_Ball = TrophyPicture(*this, static_cast<DWORD>(1688 + m_Achievement), ScaleX(280), ScaleY(290), 36);
    ShowAnimation(m_Ball);
}

unsigned TrophyBallDetailShell::Process() {
    switch (GetState()) {
    case TrophyCmd_Replay: OnAccept(); break;
    case TrophyCmd_Close: OnCancel(); break;
    default: break;
    }
    return CPopUpScreen::Process();
}

bool TrophyBallDetailShell::OnAccept() {
    // TrophyBallTab::Process picks this state up and plays the replay of the index it kept, so
    // none is passed along.
    if (CShell* parent = GetParent())
        parent->AddState(TrophyResult_Replay);
    return CPopUpScreen::OnAccept();
}

bool TrophyBallDetailShell::OnCancel() {
    // The tab has to hear of a plain close too: until it does, its open flag stays set and
    // ShowBallDetail refuses the next ball.
    if (CShell* parent = GetParent())
        parent->AddState(TrophyResult_Closed);
    return CPopUpScreen::OnCancel();
}

// ---- trophy ----

TrophyCaseDetailShell::TrophyCaseDetailShell(CShell* owner, TROPHIES trophy) : CPopUpScreen(owner, CRect(0, 0, 534, 384)) {
    SetTrophy(trophy);
}

TrophyCaseDetailShell::~TrophyCaseDetailShell() {
    TrophyDelete(*this, {m_Frame, m_Picture, m_Header, m_Description});
}

int TrophyCaseDetailShell::Exit() {
    TrophyHide(*this, {m_Frame, m_Picture, m_Header, m_Description}, {m_CloseButton});
    return CPopUpScreen::Exit();
}

void TrophyCaseDetailShell::SetTrophy(TROPHIES trophy) {
    const int index = static_cast<int>(trophy);
    // The table has 17 rows, so 0 to 16 are valid. Any other value clears the ids and offsets, and
    // Enter then uses an empty description.
    if (index < 0 || index >= static_cast<int>(std::size(TrophyTable))) {
        m_PictureId = m_DescriptionId = 0;
        m_OffsetX = m_OffsetY = 0.0f;
        return;
    }
    const TrophyRow& row = TrophyTable[index];
    m_PictureId = row.Picture;
    m_DescriptionId = row.Text;
    m_OffsetX = row.X;
    m_OffsetY = row.Y;
}

void TrophyCaseDetailShell::Enter() {
    CPopUpScreen::Enter();
    InitDialog(0, true);
    m_Frame = TrophyPicture(*this, TrophyFramePicture, ScaleX(TrophyFrameX), ScaleY(TrophyFrameY), 35);
    ShowAnimation(m_Frame);
    m_CloseButton = CreateTextButton(this, 0, GetBmpInstance(), TrophyCmd_Close, TrophyCmd_Close, 473, 495, GetScaleX(), GetScaleY());
    if (m_CloseButton) {
        m_CloseButton->SetSortOrder(static_cast<SortOrder>(36));
        AddControl(m_CloseButton);
    }
    m_Header = TrophyText(*this, TextOfId(GetHeaderId()), 115 + TrophyFrameX, 34 + TrophyFrameY, 535 + TrophyFrameX,
                          57 + TrophyFrameY, 11, 34, 0);
    m_Description = TrophyText(*this, m_DescriptionId ? TextOfId(static_cast<DWORD>(m_DescriptionId)) : std::string(),
                               34 + TrophyFrameX, 100 + TrophyFrameY, 524 + TrophyFrameX, 120 + TrophyFrameY, 12, 21, 0xFFFFFF);
    ShowAnimation(m_Header);
    ShowAnimation(m_Description);
    // Anchor, frame and offset are scaled one by one and then added, with the offset's fraction
    // dropped. At scale 1, trophy 0 lands at 231 + 233 + 14 = 478 and 140 + 210 + 30 = 380; the
    // negative offsets of trophy 4 move it left and up to 416, 335.
    const int x = ScaleX(231) + ScaleX(TrophyFrameX) + static_cast<int>(m_OffsetX * GetScaleX());
    const int y = ScaleY(140) + ScaleY(TrophyFrameY) + static_cast<int>(m_OffsetY * GetScaleY());
    m_Picture = TrophyPicture(*this, static_cast<DWORD>(m_PictureId), x, y, 36);
    ShowAnimation(m_Picture);
    RunModal();
}

unsigned TrophyCaseDetailShell::Process() {
    // Closing is the one command here, as this pop-up has no replay button.
    if (GetState() == TrophyCmd_Close)
        OnCancel();
    return CPopUpScreen::Process();
}
