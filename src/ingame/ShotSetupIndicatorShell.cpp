/*
 * Lets the golfer pick a kind of shot and drag a thumb to fine-tune it, and turns both into the
 * GolfShotC that goes with the owner's StateApplyShot. SetShotType settles the index and whether
 * it may be tuned, RestoreSetupValue finds a starting value, and ApplyValue builds the shot, runs
 * the owner's state and moves the thumb. Adjustments by mouse or joystick call Remember and then
 * ApplyValue, so a value set by hand returns for the same player on the same spot. SelectPlayer
 * fills the pop-up bar from the mask of AvailableTypes. m_Index must be set before either call,
 * since both use it.
 */
#include "ingame/ShotSetupIndicatorShell.h"

#include <algorithm>
#include <typeinfo>

#include "ingame/ClubIndicatorShell.h"
#include "ingame/GolfToolBar.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ProgramCursor.h"

namespace {

constexpr DWORD Bitmap_SetupThumbLit = 12026;
constexpr DWORD Bitmap_SetupThumb = 12027;
constexpr DWORD Bitmap_SetupBack = 12029;
constexpr DWORD Bitmap_SetupButtonLit = 12030;
constexpr DWORD Bitmap_SetupButton = 12031;
constexpr DWORD Text_ShotTypeName = 25000;
constexpr DWORD Text_PuttName = 25009;
// Each index owns two consecutive texts, left end then right end: index 3 uses 25106 and 25107.
constexpr DWORD Text_SetupEnds = 25100;
constexpr int ShotLessonGame = 13;
constexpr int PracticeBallOnGreen = 4; // the lie flag of a ball on the green

struct SetupEntry {
    float Base;
    float Slope;
};
// (base, slope) of the set-up types 0, 1, 2, 4, 5, 6, 7, 8 per shot index; row 7 is fixed.
constexpr ShotSetupType SetupTypes[8] = {ShotSetup_CarryTrim, ShotSetup_Lift,     ShotSetup_Side,    ShotSetup_Break,
                                         ShotSetup_Spin,      ShotSetup_Strength, ShotSetup_Release, ShotSetup_Height};
// Each cell gives Base + Slope * t, with t running from -1 at the left end of the track to 1 at
// the right. A zero slope makes that part of the shot independent of the thumb. The columns follow
// the order of SetupTypes, so the two must change together.
constexpr SetupEntry SetupTable[9][8] = {
    {{0, 0.05f}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1.12f, 0}, {1, 0}, {0, 0}},
    {{0, 0.05f}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}},
    {{0, 0.05f}, {0, 0}, {0, 0}, {0, 0}, {1, 0.15f}, {1, 0}, {1, 0}, {0, 0}},
    {{0, 0.25f}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {3, 0}, {0, 0}},
    {{-0.05f, 0.1f}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}},
    {{-0.075f, 0.055f}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0.75f, 0.05f}, {1.33f, 0}, {0, 0}},
    {{0.1f, 0.05f}, {0.0823529f, 0}, {0, 0}, {0, 0}, {1.05f, 0}, {0.56f, 0}, {1.5f, 0}, {0.35f, 0.1f}},
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1.25f, 0}, {0, 0}},
    {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1.2f, -0.2f}, {1, 0}, {1, 0}, {0, 0}},
};

// Null without a kernel. Callers then use 0 for the game and lesson types, which selects the
// ordinary rules instead of those of the lesson game.
CGameSettings* SetupGameSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

// The career lesson that unlocks fine-tuning of each index (-1: none needed).
constexpr int SetupTuningLesson[9] = {20, 12, 19, 4, 4, 14, 17, -1, 8};

} // namespace

// Builds the shot for an index and a thumb value, which is clamped to 0..1. For index 8 at 0.75, t
// is 0.5, so the break is 0.5 + 0.5 * 0.5 = 0.75 and the spin 1.2 - 0.2 * 0.5 = 1.1. An index
// outside 0..8 gives a shot with no adjustments.
GolfShotC ShotSetupIndicatorShell::ShotFor(int index, float value) {
    GolfShotC shot;
    value = std::clamp(value, 0.0f, 1.0f);
    // This index ignores the value: wherever the thumb stands, the shot is the same.
    if (index == 7) {
        for (ShotSetupType k : {ShotSetup_CarryTrim, ShotSetup_Lift, ShotSetup_Side, ShotSetup_Height})
            shot.Adjust(k, 0.0f);
        shot.Adjust(ShotSetup_Spin, 1.0f);
        shot.Adjust(ShotSetup_Strength, 1.0f);
        shot.Adjust(ShotSetup_Release, 1.25f);
        return shot;
    }
    if (index < 0 || index > 8)
        return shot;
    // Maps 0..1 to -1..1, so the middle of the track gives the plain base values.
    const float t = 2.0f * (value - 0.5f);
    for (int k = 0; k < 8; ++k)
        shot.Adjust(SetupTypes[k], SetupTable[index][k].Base + SetupTable[index][k].Slope * t);
    return shot;
}

// In the lesson game the lesson decides the index, whatever was asked for: lesson type 13 turns
// any request into index 3. Lesson types not listed, and all other games, keep the index given.
int ShotSetupIndicatorShell::LessonIndex(int index, int gameType, int lessonType) {
    if (gameType != ShotLessonGame)
        return index;
    switch (lessonType) {
    case 1: case 10: case 11: case 12: case 24: return 1;
    case 2: case 4: case 13: return 3;
    case 3: case 15: return 7;
    case 5: case 14: case 16: return 5;
    case 6: case 19: case 22: return 2;
    case 7: case 17: case 18: return 6;
    case 8: case 21: return 8;
    case 9: case 20: case 23: return 0;
    default: return index;
    }
}

// Returns a mask in which bit i allows index i. The lesson game offers at most one type, and
// lesson types not listed offer none. Otherwise a career golfer's mask grows from what has been
// learnt, while any other golfer starts with indexes 0 to 7 and loses some.
int ShotSetupIndicatorShell::AvailableTypes(CPlayer* golfer, int gameType, int lessonType) {
    if (gameType == ShotLessonGame) {
        switch (lessonType) {
        case 1: case 10: case 11: case 24: return 1 << 1;
        case 2: case 4: return 1 << 3;
        case 3: return 1 << 7;
        case 5: return 1 << 5;
        case 6: return 1 << 2;
        case 7: return 1 << 6;
        case 8: return 1 << 8;
        case 9: return 1 << 0;
        default: return 0;
        }
    }
    auto* career = golfer && golfer->IsCareerPlayer() ? dynamic_cast<CareerPlayer*>(golfer) : nullptr;
    const Position* ball = golfer ? golfer->GetBallPosition() : nullptr;
    const bool onGreen = ball && ball->IsThis(PracticeBallOnGreen);
    int mask = 0;
    if (career) {
        auto has = [&](int lesson) { return career->HasShotType(static_cast<LESSONTYPE>(lesson)); };
        // The lesson being taught opens its own type even before it is learnt, and here without
        // asking AllowPowerShot. Bits 1, 3, 4 and 7 need no lesson, so a career golfer who has
        // learnt nothing, outside a lesson, gets 0x9A.
        if ((has(9) && golfer->AllowPowerShot()) || lessonType == 9)
            mask |= 1 << 0;
        mask |= 1 << 1;
        if ((has(6) && golfer->AllowHighSpin()) || lessonType == 6)
            mask |= 1 << 2;
        mask |= (1 << 3) | (1 << 4);
        if (has(5) || lessonType == 5)
            mask |= 1 << 5;
        if (!onGreen && (has(7) || lessonType == 7))
            mask |= 1 << 6;
        mask |= 1 << 7;
        return mask;
    }
    // Indexes 0 to 7; index 8 is offered only by the lesson game. With no golfer, bits 0 and 2
    // drop out and 0xFA remains.
    mask = 0xFF;
    if (!golfer || !golfer->AllowPowerShot())
        mask &= ~(1 << 0);
    if (!golfer || !golfer->AllowHighSpin())
        mask &= ~(1 << 2);
    if (onGreen)
        mask &= ~(1 << 6);
    return mask;
}

ShotSetupIndicatorShell::ShotSetupIndicatorShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_ShotSetup) {
    m_Width = ScaleX(405);
    // The height uses the horizontal scale too, as does nearly all of this strip, so its parts
    // keep their proportions.
    m_Height = ScaleX(38);
    m_ThumbPicture = hud::MakePicture(Bitmap_SetupThumb, m_Point, m_ScaleX, 0);
    m_ButtonPicture = hud::MakePicture(Bitmap_SetupButton, m_Point, m_ScaleX, 0);
    m_Background = hud::MakePicture(Bitmap_SetupBack, m_Point, m_ScaleX, 0);
    m_ThumbPictureId = Bitmap_SetupThumb;
    m_ButtonPictureId = Bitmap_SetupButton;
    m_Bar = new ShotSetupButtonBar(owner, owner);
    const int height = ScaleX(10);
    // The label and name texts set here are those of index 1; SetShotType replaces them.
    m_LeftLabel = hud::MakeText(Text_SetupEnds + 2, CRect(0, 0, ScaleX(66), ScaleX(9)), height, FontSize(), 38);
    m_LeftLabel->GetTextInfo()->SetFormat(38);
    m_RightLabel = hud::MakeText(Text_SetupEnds + 3, CRect(0, 0, ScaleX(49), ScaleX(9)), height, FontSize(), 36);
    m_RightLabel->GetTextInfo()->SetFormat(36);
    m_Name = hud::MakeText(Text_ShotTypeName + 1, CRect(0, 0, ScaleX(64), ScaleX(9)), height, FontSize(), 37);
    // The name is switched on only while the pointer is over the type button; see the mouse move
    // handling.
    m_Name->GetTextInfo()->TurnOn(false);
    m_Bar->AttachAll();
    KeepOnScreen();
    IndicatorShell::Show();
    if (m_Shown && owner) {
        owner->AddAnimation(m_Background);
        for (Animate* a : std::initializer_list<Animate*>{m_ThumbPicture, m_LeftLabel, m_RightLabel, m_ButtonPicture,
                                                          m_Name})
            owner->RestartAnimation(a, 0);
    }
    SetPosition(m_Point);
}

ShotSetupIndicatorShell::~ShotSetupIndicatorShell() {
    delete m_Bar;
    for (Animate* a : std::initializer_list<Animate*>{m_ThumbPicture, m_ButtonPicture, m_Background, m_LeftLabel,
                                                      m_RightLabel, m_Name})
        delete a;
    m_Faded.clear();
}

// Places everything from m_Point and m_Value, so it must run after either changes. It also renews
// the rectangles that the mouse handling tests against.
void ShotSetupIndicatorShell::Layout() {
    const CPoint p = m_Point;
    auto rect = [&](int w, int h, int x, int y) {
        return CRect(p.x + ScaleX(x), p.y + ScaleX(y), p.x + ScaleX(x) + ScaleX(w), p.y + ScaleX(y) + ScaleX(h));
    };
    m_ButtonRect = rect(117, 34, 10, 0);
    m_LeftRect = rect(109, 13, 151, 15);
    m_Track = rect(102, 16, 230, 13);
    m_RightRect = rect(69, 13, 351, 15);
    hud::MoveTo(m_Background, CPoint(p.x + ScaleX(131), p.y));
    hud::MoveTo(m_ButtonPicture, CPoint(p.x + ScaleX(10), p.y));
    hud::MoveTo(m_Name, CPoint(p.x + ScaleX(36), p.y + ScaleX(15)));
    hud::MoveTo(m_LeftLabel, m_LeftRect.TopLeft());
    hud::MoveTo(m_RightLabel, m_RightRect.TopLeft());
    if (m_Bar)
        m_Bar->SetOrigin(p.x + ScaleX(10), p.y);
    const int thumbW = ScaleX(13);
    // Centres the thumb on the value. Unscaled at 0.5, the track starts at 230 and is 102 wide, so
    // the 13 wide thumb starts at 230 + 51 - 6 = 275.
    const int x = m_Track.left + static_cast<int>(m_Track.Width() * m_Value) - thumbW / 2;
    const int y = m_Track.top + ScaleX(1);
    m_Thumb = CRect(x, y, x + thumbW, y + ScaleX(20));
    hud::MoveTo(m_ThumbPicture, m_Thumb.TopLeft());
    // The qualified call matters: this class's own SetPosition calls Layout, so going through it
    // would recurse without end.
    IndicatorShell::SetPosition(p, SIZE{m_RightRect.right - m_ButtonRect.left, ScaleY(32)});
    // Forgets which buttons were built, so the next SelectPlayer with a non-empty mask builds them
    // again even if the mask is the same as before.
    m_Built = 0;
    m_Available = 0;
}

// The size passed in is ignored, since Layout works out its own from the scaled parts.
void ShotSetupIndicatorShell::SetPosition(POINT topLeft, SIZE) {
    m_Point = CPoint(topLeft.x, topLeft.y);
    Layout();
}

bool ShotSetupIndicatorShell::Show() {
    const bool shown = IndicatorShell::Show();
    if (shown && m_PanelOwner) {
        m_PanelOwner->AddAnimation(m_Background);
        for (Animate* a : std::initializer_list<Animate*>{m_ThumbPicture, m_LeftLabel, m_RightLabel, m_ButtonPicture,
                                                          m_Name})
            m_PanelOwner->RestartAnimation(a, 0);
    }
    return shown;
}

// The animations are only taken from the owner here; they stay alive for the next Show and are
// deleted in the destructor.
bool ShotSetupIndicatorShell::Hide() {
    const bool hidden = IndicatorShell::Hide();
    if (hidden && m_PanelOwner)
        for (Animate* a : std::initializer_list<Animate*>{m_Background, m_ThumbPicture, m_LeftLabel, m_RightLabel,
                                                          m_ButtonPicture, m_Name})
            m_PanelOwner->RemoveAnimation(a);
    return hidden;
}

// The end labels and the thumb stay out when the shot cannot be tuned. m_FadedIn lets SetShotType
// know whether it may bring them back.
void ShotSetupIndicatorShell::FadeIn(DWORD milliseconds) {
    m_FadedIn = true;
    m_Background->FadeIn(milliseconds);
    m_Name->FadeIn(milliseconds);
    m_ButtonPicture->FadeIn(milliseconds);
    if (m_Adjustable) {
        m_LeftLabel->FadeIn(milliseconds);
        m_RightLabel->FadeIn(milliseconds);
        m_ThumbPicture->FadeIn(milliseconds);
    }
}

void ShotSetupIndicatorShell::FadeOut(DWORD milliseconds) {
    m_FadedIn = false;
    for (Animate* a : std::initializer_list<Animate*>{m_Background, m_ThumbPicture, m_LeftLabel, m_RightLabel,
                                                      m_ButtonPicture, m_Name})
        a->FadeOut(milliseconds);
}

void ShotSetupIndicatorShell::Fade(float level) {
    for (Animate* a : std::initializer_list<Animate*>{m_Background, m_ThumbPicture, m_LeftLabel, m_RightLabel,
                                                      m_ButtonPicture, m_Name})
        a->Fade(level);
}

// Identifies a player on a spot by adding the player's id to the x coordinate. Two players
// standing at x = 100 with ids 1 and 2 get 101 and 102, so neither picks up the other's setting.
// Once the golfer has moved on, the old key no longer matches.
APosition ShotSetupIndicatorShell::KeyPosition() {
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    const Position* at = golfer ? golfer->GetPosition() : nullptr;
    APosition key = at ? at->GetLocation() : APosition();
    key.x += static_cast<float>(m_PlayerCommand.GetPlayerId());
    return key;
}

// Holds one setting per index, so a newer one replaces the older, including one made by another
// player.
void ShotSetupIndicatorShell::Remember(float value) { m_Memory[m_Index] = Setting{value, KeyPosition()}; }

// Returns the index really used, which can differ from the one asked for because of the lesson or
// the clamp.
int ShotSetupIndicatorShell::SetShotType(int index) {
    CGameSettings* settings = SetupGameSettings();
    const int gameType = settings ? static_cast<int>(settings->GameType()) : 0;
    const int lessonType = settings ? static_cast<int>(settings->CareerLessonType()) : 0;
    index = LessonIndex(index, gameType, lessonType);
    // An index from outside (a command, a peer) stays within the table.
    index = std::clamp(index, 0, 8);
    // Set before RestoreSetupValue below, whose ApplyValue builds the shot from m_Index.
    m_Index = index;
    m_Adjustable = index != 7;
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    if (auto* career = golfer ? dynamic_cast<CareerPlayer*>(golfer) : nullptr) {
        const int lesson = SetupTuningLesson[index];
        // A career golfer may tune a type only after its lesson or during it: index 0 needs lesson
        // 20, learnt or now being taught.
        if (lesson >= 0 && !career->HasShotType(static_cast<LESSONTYPE>(lesson)) && lessonType != lesson)
            m_Adjustable = false;
    }
    // A remote golfer's shot is set on another machine, so the thumb is not offered here.
    if (golfer && golfer->IsRemote())
        m_Adjustable = false;
    CloseShotTypeBar();
    for (Animate* a : std::initializer_list<Animate*>{m_LeftLabel, m_RightLabel, m_ThumbPicture}) {
        // Bringing the parts in while the strip is hidden or faded out would leave them on screen
        // alone, hence the two extra tests.
        if (m_Adjustable && m_Shown && m_FadedIn)
            a->FadeIn(0);
        else
            a->FadeOut(0);
    }
    RestoreSetupValue(index);
    // With the putter in hand the button names the putt, not a full swing.
    const bool putting = golfer && ClubIndicatorShell::FromEngineClub(golfer->GetLastClub()) == 20; // the bag's putter
    m_Name->SetText(putting ? Text_PuttName : static_cast<DWORD>(Text_ShotTypeName + index));
    m_LeftLabel->SetText(static_cast<DWORD>(Text_SetupEnds + 2 * index));
    m_RightLabel->SetText(static_cast<DWORD>(Text_SetupEnds + 2 * index + 1));
    return index;
}

// A remembered value for this index, player and spot wins. Otherwise the golfer's shot type
// decides: 8 starts at 0.9, 9 at 0.1 and all others, or no golfer, in the middle.
void ShotSetupIndicatorShell::RestoreSetupValue(int index) {
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    const int type = golfer ? static_cast<int>(golfer->GetShotType()) : 0;
    float value = type == 8 ? 0.9f : (type == 9 ? 0.1f : 0.5f);
    auto found = m_Memory.find(index);
    if (found != m_Memory.end() && found->second.Key == KeyPosition())
        value = found->second.Value;
    ApplyValue(value);
}

// The one place where the value changes. The shot is ready before the owner's state runs, and
// Layout then moves the thumb to the clamped value.
void ShotSetupIndicatorShell::ApplyValue(float value) {
    m_Value = std::clamp(value, 0.0f, 1.0f);
    m_Shot = ShotFor(m_Index, m_Value);
    if (CShell* owner = m_PanelOwner)
        owner->RunState(StateApplyShot);
    Layout();
}

bool ShotSetupIndicatorShell::IsOverShotTypeBar(POINT point) {
    return m_Bar && m_Bar->IsAnyLevelShown() && m_Bar->HitTest(point);
}

void ShotSetupIndicatorShell::CloseShotTypeBar() {
    if (m_Bar && m_Bar->IsAnyLevelShown())
        m_Bar->HideAll();
}

// Input is blocked during replays and while the ball is in flight. The flight is asked about only
// when the golfer has a ball.
bool ShotSetupIndicatorShell::InputBlocked() {
    CGameSettings* settings = SetupGameSettings();
    if (settings && (settings->IsLoadedReplay() || settings->IsReplayRunning()))
        return true;
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    return golfer && golfer->GetGolfBall() && m_PlayerCommand.IsBallInFlight();
}

bool ShotSetupIndicatorShell::OnMouse(MouseInput* input) {
    if (m_Disabled)
        return false;
    if (InputBlocked())
        return IndicatorShell::OnMouse(input);
    const POINT at = input->Point;
    const int x = at.x;
    // At least 1, so that a track without width cannot cause a division by zero.
    const float width = static_cast<float>(std::max(1, m_Track.Width()));
    switch (input->Message) {
    case WM_MOUSEMOVE: {
        const bool overButton = IsOverShotTypeButton(at);
        const DWORD button = overButton ? Bitmap_SetupButtonLit : Bitmap_SetupButton;
        // Swaps the picture only when it differs from the current one; otherwise every mouse move
        // would start it afresh.
        if (button != m_ButtonPictureId) {
            m_ButtonPicture->SwapAnim(button);
            m_ButtonPictureId = button;
        }
        m_Name->GetTextInfo()->TurnOn(overButton);
        m_Name->TouchAnim();
        const DWORD thumb = m_Thumb.PtInRect(at) ? Bitmap_SetupThumbLit : Bitmap_SetupThumb;
        if (thumb != m_ThumbPictureId) {
            m_ThumbPicture->SwapAnim(thumb);
            m_ThumbPictureId = thumb;
        }
        // A drag survives leaving the track while the button is held. It ends here if the button
        // was released where this strip got no message.
        if (!m_Track.PtInRect(at) && !(input->Buttons & MK_LBUTTON))
            m_Adjusting = false;
        if (m_Adjusting) {
            // The low end stops at 0.0001. Values past the right end are cut to 1 by ApplyValue,
            // which also happens when a remembered one is restored.
            const float v = std::max(0.0001f, (x - m_GrabOffset - m_Track.left) / width);
            Remember(v);
            ApplyValue(v);
            return true;
        }
        return IndicatorShell::OnMouse(input);
    }
    case WM_LBUTTONUP:
        m_Adjusting = false;
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (m_Adjustable && m_Thumb.PtInRect(at)) {
            // The distance from the thumb's centre to the pointer, subtracted during the drag so
            // the thumb does not jump when grabbed. With the thumb at 275 and a press at 285 the
            // offset is 285 - 275 - 6 = 4, which puts the value back at (285 - 4 - 230) / 102 =
            // 0.5.
            m_GrabOffset = x - m_Thumb.left - m_Thumb.Width() / 2;
            m_Adjusting = true;
        } else if (m_Adjustable && m_Track.PtInRect(at)) {
            // A press on the bare track brings the thumb's centre to the pointer at once and goes
            // on as a drag.
            m_GrabOffset = 0;
            const float v = std::max(0.0001f, (x - m_Track.left) / width);
            Remember(v);
            ApplyValue(v);
            m_Adjusting = true;
        }
        // The button toggles the type bar, except for index 8, which has no other type to change
        // to.
        if (IsOverShotTypeButton(at) && m_Index != 8 && m_Bar) {
            if (m_Bar->IsAnyLevelShown())
                m_Bar->HideAll();
            else
                m_Bar->ShowAll();
        }
        return true;
    default:
        return IndicatorShell::OnMouse(input);
    }
}

bool ShotSetupIndicatorShell::OnJoystick(JoystickInput* input) {
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    CGameSettings* settings = SetupGameSettings();
    // Only a local human with this control method, outside a loaded replay, tunes by joystick; all
    // other input goes straight to CShell.
    const bool joystickGolfer = golfer && golfer->IsLocalHuman() && golfer->GetControlMethod(false) == 4096 &&
                                !(settings && settings->IsLoadedReplay());
    if (!joystickGolfer)
        return CShell::OnJoystick(input);
    const DWORD buttons = input->State.dwButtons;
    if ((input->Kind & JoystickInput_Pov) && m_Adjusting) {
        const DWORD pov = input->State.dwPOV;
        float v = m_Value;
        // The hat reports hundredths of a degree clockwise from forward, so this is the quarter
        // around left (225 to 315 degrees) and the next one the quarter around right. Each report
        // moves the value by 0.1; forward, back and centred leave it unchanged.
        if (pov >= 22500 && pov <= 31500)
            v -= 0.1f;
        else if (pov >= 4500 && pov <= 13500)
            v += 0.1f;
        v = std::clamp(v, 0.0001f, 1.0f);
        Remember(v);
        ApplyValue(v);
        return true;
    }
    if ((input->Kind & JoystickInput_ButtonsUp) && (buttons & 0x40))
        m_Adjusting = false;
    // This button must be held for the hat to adjust the value; letting it go ends the adjustment.
    if ((input->Kind & JoystickInput_Buttons) && (buttons & 0x40) && !m_Adjusting) {
        m_Adjusting = true;
        return true;
    }
    return false;
}

bool ShotSetupIndicatorShell::OnSetCursor(MouseInput* input) {
    // The track counts only while the shot can be tuned, so the cursor does not promise a drag
    // that would not start.
    if (IsOverShotTypeButton(input->Point) || (m_Adjustable && m_Track.PtInRect(input->Point))) {
        SetCursor(LoadProgramCursor());
        return true;
    }
    return IndicatorShell::OnSetCursor(input);
}

// The base call comes first because the mask is worked out from the golfer that m_PlayerCommand
// then gives.
void ShotSetupIndicatorShell::SelectPlayer(int player) {
    IndicatorShell::SelectPlayer(player);
    CGameSettings* settings = SetupGameSettings();
    const int gameType = settings ? static_cast<int>(settings->GameType()) : 0;
    const int lessonType = settings ? static_cast<int>(settings->CareerLessonType()) : 0;
    m_Available = AvailableTypes(m_PlayerCommand.GetPlayer(), gameType, lessonType);
    // The same mask needs no rebuild, which leaves the existing buttons alone.
    if (m_Available == m_Built || !m_Bar)
        return;
    // Old buttons go before the new ones are added, or the types would pile up with each change of
    // player. A mask of 0x9A adds 25001, 25003, 25004 and 25007.
    m_Bar->RemoveButton(0, -1);
    for (int i = 0; i <= 8; ++i)
        if (m_Available & (1 << i))
            m_Bar->AddButton(25000 + i, 0, -1);
    m_Built = m_Available;
}
