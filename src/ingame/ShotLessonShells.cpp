/*
 * Shows the lesson pop-ups of a round and decides which shot tip is due. ShotLessonTexts maps a
 * lesson type and control method to a title and a range of body pages, and the lesson panel steps
 * through that range with its single button. The chooser reports the picked control through its
 * exit code, while the tip box shows two text ids it already holds. The screens lay themselves out
 * in Enter, poll their state in Process and delete their pictures and texts in the destructor.
 * CareerShotTipRule is separate from them and works only from the facts it is given.
 */
#include "ingame/ShotLessonShells.h"

#include "ingame/PopupDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Position.h"
#include "interfaces/TextInfo.h"
#include "shell/ShellStatics.h"
#include "shell/ShotTypeUnlock.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

constexpr int LessonPanelOrder = 38;
constexpr int LessonOrder = 36;

// Type is the lesson number searched for; Title and Body are text ids, Body being the first page.
struct LessonRow {
    int Type;
    int Title;
    int Body;
};
// Lessons with one body page whatever the control method.
constexpr LessonRow LessonRows[] = {
    {4, 31497, 24356},  {5, 31498, 24357},  {6, 31499, 24358},  {7, 31500, 24359},  {8, 31924, 24360},
    {9, 31502, 24361},  {10, 31503, 24366}, {11, 24365, 24372}, {12, 31912, 25501}, {13, 31914, 25502},
    {14, 31916, 25503}, {15, 31918, 25504}, {16, 31920, 25505}, {17, 31922, 25506}, {18, 31926, 25508},
    {19, 31928, 25509}, {20, 31930, 25510}, {21, 31932, 25511}, {22, 31934, 25512}, {23, 31936, 25513},
    {24, 24336, 24337},
};

// The page a multi-page lesson ends on; the first page itself for a one-page lesson.
int LessonLastPage(int first, DWORD method) {
    // Pages are consecutive text ids, so the first and last describe the whole lesson: 24342 to
    // 24344 is three pages. The lesson starting at 24372 has two pages for method 2048 and three
    // for the others.
    switch (first) {
    case 24342: return 24344;
    case 24345: return 24347;
    case 24337: return 24339;
    case 24372: return method == 2048 ? 24373 : 24374;
    default: return first;
    }
}

CGameSettings* LessonSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

// The control method of the game's first selected golfer; 0 (none) without one.
DWORD FirstGolferControlMethod() {
    CGameSettings* settings = LessonSettings();
    PlayerReferenceArray* selected = settings ? settings->GetSelectedPlayers() : nullptr;
    // The selection can be absent, empty or start with a null entry; each case gives method 0,
    // which the text choice treats like any method it does not name.
    if (!selected || selected->empty() || !selected->front())
        return 0;
    CPlayer* golfer = selected->front()->GetPlayer();
    return golfer ? golfer->GetControlMethod(false) : 0;
}

} // namespace

ShotLessonPages ShotLessonTexts(int lessonType, DWORD method) {
    // These general texts remain when the type is neither 1 to 3 nor in the table, for example 0.
    ShotLessonPages pages{31540, 24362, 24362};
    switch (lessonType) {
    // The 0 given as last page here and below is a placeholder, replaced once the first page is
    // known. Lesson 1 with method 256 starts at 24345 and so ends at 24347.
    case 1: pages = {31494, method == 256 ? 24345 : 24342, 0}; break;
    case 2:
        pages = {31495, method == 256 ? 24349 : method == 512 ? 24348 : method == 4096 ? 24351 : 24350, 0};
        break;
    case 3:
        pages = {31496, method == 256 ? 24353 : method == 512 ? 24352 : method == 4096 ? 24355 : 24354, 0};
        break;
    default:
        for (const LessonRow& row : LessonRows)
            if (row.Type == lessonType)
                pages = {row.Title, row.Body, 0};
        break;
    }
    // Must follow the switch, since the last page is derived from the first page chosen there.
    pages.LastPage = LessonLastPage(pages.FirstPage, method);
    return pages;
}

// ---------------------------------------------------------------------------------------
// The lesson's text panel

ShotLessonDisplayShell::ShotLessonDisplayShell()
    : CGameScreen(GetRootShell(), FullScreenRect()), m_ControlMethod(FirstGolferControlMethod()) {}

ShotLessonDisplayShell::~ShotLessonDisplayShell() {
    delete m_Panel;
    delete m_LessonPicture;
    delete m_Body;
    delete m_Title;
}

void ShotLessonDisplayShell::Enter() {
    const float sx = GetScaleX(), sy = GetScaleY();
    const int ox = ScaleX(233), oy = ScaleY(210);
    InitScreen(true, 0);
    CGameSettings* settings = LessonSettings();
    // Without settings the lesson is 0, which matches no row and brings up the general texts.
    const int lesson = settings ? static_cast<int>(settings->CareerLessonType()) : 0;
    const ShotLessonPages pages = ShotLessonTexts(lesson, m_ControlMethod);
    auto at = [&](int l, int t, int r, int b) {
        return CRect(ox + ScaleX(l), oy + ScaleY(t), ox + ScaleX(r), oy + ScaleY(b));
    };
    m_Panel = popups::ShowPicture(this, 11132, CPoint(ox, oy), sx, sy, LessonPanelOrder);
    // Lesson 10 alone has an extra picture, drawn at 0.8 of the screen scale; its body text also
    // uses format 16 in place of 20.
    if (lesson == 10)
        m_LessonPicture = popups::ShowPicture(this, 12576, CPoint(ox + ScaleX(105), oy + ScaleY(110)), 0.8f * sx,
                                              0.8f * sy, LessonPanelOrder);
    const CRect button(CPoint(static_cast<int>(408.0f * sx + static_cast<float>(ox)),
                              static_cast<int>(285.0f * sy + static_cast<float>(oy))),
                       CSize(ScaleX(71), ScaleY(21)));
    m_Button = popups::AddButton(this, Cmd_Next, Cmd_Next, button, CRect(0, 0, ScaleX(71), ScaleY(21)), 1360, 1359,
                                 ScaleY(10), 0, 0xFFFFFF, LessonPanelOrder);
    m_Title = popups::ShowText(this, static_cast<unsigned>(pages.TitleId), at(115, 34, 535, 57), ScaleY(12), 38, 0,
                               LessonPanelOrder);
    m_BodyId = pages.FirstPage;
    m_LastPage = pages.LastPage;
    // Adding 0.5 before the cast rounds the size to the nearest whole number: at a scale of 1.25,
    // 13.75 becomes 14 where plain truncation would give 13.
    m_Body = popups::ShowText(this, static_cast<unsigned>(m_BodyId), at(34, 72, 524, 292),
                              static_cast<int>(11.0f * sy + 0.5f), lesson == 10 ? 16u : 20u, 0xFFFFFF,
                              LessonPanelOrder);
    // The button starts out labelled Cmd_Next; it reads Text_More only while further pages remain.
    if (m_LastPage != m_BodyId) {
        m_Button->SetLabelText(TextOfId(Text_More).c_str());
        m_MorePages = true;
    }
    PlayAnimations();
}

unsigned ShotLessonDisplayShell::Process() {
    // One button both turns pages and closes. For pages 24342 to 24344 the first press shows
    // 24343, the second shows 24344 and restores the Cmd_Next label, and the third cancels the
    // screen.
    if (GetState() == Cmd_Next) {
        if (m_MorePages) {
            ++m_BodyId;
            if (m_Body)
                m_Body->SetText(static_cast<DWORD>(m_BodyId));
            // The label and flag change on reaching the last page, not on the press after it, so
            // that the next press already closes.
            if (m_BodyId >= m_LastPage) {
                if (m_Button)
                    m_Button->SetLabelText(TextOfId(Cmd_Next).c_str());
                m_MorePages = false;
            }
        } else {
            OnCancel();
        }
    }
    return CDialogScreen::Process();
}

// ---------------------------------------------------------------------------------------
// The control-method chooser

namespace {
// The numbers are the buttons' commands and also their label text ids. The offsets in the next
// array go with them by index and are x positions before scaling.
constexpr int ChooserCommands[4] = {24363, 24364, 24365, 24377};
constexpr int ChooserOffsets[4] = {10, 115, 218, 320};
} // namespace

ShotLessonChooseControlShell::ShotLessonChooseControlShell()
    : CGameScreen(GetRootShell(), FullScreenRect()) {}

ShotLessonChooseControlShell::~ShotLessonChooseControlShell() {
    delete m_Panel;
    delete m_Body;
    delete m_Title;
}

void ShotLessonChooseControlShell::Enter() {
    const float sx = GetScaleX(), sy = GetScaleY();
    const int ox = ScaleX(300), oy = ScaleY(221);
    InitScreen(true, 0);
    auto at = [&](int l, int t, int r, int b) {
        return CRect(ox + ScaleX(l), oy + ScaleY(t), ox + ScaleX(r), oy + ScaleY(b));
    };
    m_Panel = popups::ShowPicture(this, 12570, CPoint(ox, oy), sx, sy, LessonOrder);
    for (int i = 0; i < 4; ++i) {
        const CRect button(CPoint(static_cast<int>(static_cast<float>(ChooserOffsets[i]) * sx + static_cast<float>(ox)),
                                  static_cast<int>(265.0f * sy + static_cast<float>(oy))),
                           CSize(ScaleX(97), ScaleY(23)));
        // The off and on colours are equal, so the label keeps its colour when lit; only the
        // picture ids differ between the two states.
        m_Buttons[i] = popups::AddButton(this, ChooserCommands[i], static_cast<unsigned>(ChooserCommands[i]), button,
                                         CRect(0, 0, ScaleX(97), ScaleY(19)), 12575, 12574, ScaleY(10), 0xFFFFFF,
                                         0xFFFFFF, LessonOrder);
    }
    m_Title = popups::ShowText(this, 24375u, at(8, 0, 408, 31), ScaleY(24), 6, 0xFFFFFF, LessonOrder);
    m_Body = popups::ShowText(this, 24376u, at(10, 38, 410, 255), ScaleY(10), 20, 0xFFFFFF, LessonOrder);
    PlayAnimations();
}

unsigned ShotLessonChooseControlShell::Process() {
    const int state = GetState();
    switch (state) {
    case 24363:
    case 24364:
    case 24365:
    case 24336:
        // The exit code is set before the cancel, so it is in place by the time the screen ends.
        // It is the command number itself.
        SetExitCode(state);
        OnCancel();
        break;
    case 24377:
        // This button reports 0, which keeps it distinct from the commands passed through above.
        SetExitCode(0);
        OnCancel();
        break;
    default: break;
    }
    return CDialogScreen::Process();
}

// ---------------------------------------------------------------------------------------
// The special-shot tip

ShotLessonInformShell::ShotLessonInformShell() : CGameScreen(GetRootShell(), FullScreenRect()) {
    // The origin is scaled once here and is in pixels from then on; Enter scales only the offsets
    // it adds to it.
    m_OriginX = ScaleX(323);
    m_OriginY = ScaleY(296);
}

ShotLessonInformShell::~ShotLessonInformShell() {
    delete m_Panel;
    delete m_Body;
    delete m_Title;
}

void ShotLessonInformShell::Enter() {
    const float sx = GetScaleX(), sy = GetScaleY();
    const int ox = m_OriginX, oy = m_OriginY;
    InitScreen(true, 0);
    auto at = [&](int l, int t, int r, int b) {
        return CRect(ox + ScaleX(l), oy + ScaleY(t), ox + ScaleX(r), oy + ScaleY(b));
    };
    m_Panel = popups::ShowPicture(this, 11144, CPoint(ox, oy), sx, sy, LessonOrder);
    const CRect button(CPoint(static_cast<int>(260.0f * sx + static_cast<float>(ox)),
                              static_cast<int>(163.0f * sy + static_cast<float>(oy))),
                       CSize(ScaleX(71), ScaleY(21)));
    m_OkButton = popups::AddButton(this, Cmd_Ok, Cmd_Ok, button, CRect(0, 0, ScaleX(71), ScaleY(21)), 1360, 1359,
                                   ScaleY(10), 0, 0xFFFFFF, LessonOrder);
    // The title and body ids are read only while the screen is being entered, so they must be set
    // before that.
    m_Title = popups::ShowText(this, static_cast<unsigned>(m_TitleId), at(115, 25, 395, 41), ScaleY(12), 6, 0,
                               LessonOrder);
    m_Body = popups::ShowText(this, static_cast<unsigned>(m_BodyId), at(30, 55, 400, 155), ScaleY(12), 16, 0xFFFFFF,
                              LessonOrder);
    PlayAnimations();
}

unsigned ShotLessonInformShell::Process() {
    if (GetState() == Cmd_Ok)
        OnCancel();
    return CDialogScreen::Process();
}

// ---------------------------------------------------------------------------------------
// The career shot-tip rules

namespace {
// The shot-mastery level at which each tip's shot type unlocks: bump (4), flop (7), spin (6),
// power tee (9).
int TipUnlockLevel(int tip) {
    // The tip number indexes this array and must be 0 to 3. The entries are shot types, not
    // levels; the level itself is looked up.
    constexpr int TipShotTypes[4] = {4, 7, 6, 9};
    return ShotTypeUnlockLevel(TipShotTypes[tip]);
}
} // namespace

// The order of the tests is the priority, as the first match wins. Each tip also needs its
// Informed flag clear and enough shot mastery. The function only reads the facts, so marking a tip
// as given is left to the caller.
int CareerShotTipRule(const CareerShotTipFacts& f) {
    const float d = f.PinDistance;
    const bool onGreen = (f.BallLie & Lie_OnGreen) != 0;
    const bool inBunker = (f.BallLie & Lie_InBunker) != 0;
    if (!f.Informed[0] && !onGreen && f.GreenAhead && d > 240.0f && f.ShotMastery >= TipUnlockLevel(0))
        return 0;
    // Both distance limits are exclusive. At distance 900, off the green and out of a bunker, with
    // the pin 100 above, tip 1 is due; but with the green ahead, tip 0 comes first until it has
    // been given, provided its level is reached.
    if (!f.Informed[1] && !onGreen && !inBunker && d > 720.0f && d < 1080.0f && f.PinAbove > 72.0f &&
        f.ShotMastery >= TipUnlockLevel(1))
        return 1;
    // Here the ball must lie in the fairway, with the distance strictly between 2880 and 4320:
    // 3000 qualifies, 2880 does not.
    if (f.ShotMastery >= TipUnlockLevel(2) && !f.Informed[2] && (f.BallLie & Lie_InFairway) != 0 && d > 2880.0f &&
        d < 4320.0f)
        return 2;
    // The tee tip has no distance condition, so it is reached whenever none of the earlier tips
    // applies.
    if (f.ShotMastery >= TipUnlockLevel(3) && !f.Informed[3] && (f.BallLie & Lie_OnTheTee) != 0)
        return 3;
    return CareerShotTip_None;
}
