/*
 * Turns sideways mouse movement into aim steps, using the aiming arrow as the button's clickable
 * area. A press stores the anchor and hides the cursor; each move then records its distance from
 * the anchor, puts the cursor back and activates the button, whose owner can read GetRotation.
 * Release, a move without the left button or an inactive window all end in EndRotation. The button
 * owns the arrow and lends it to the animator, so it takes it out again in Exit and before
 * deletion.
 */
#include "ingame/RotateBtnShell.h"

#include <numbers>
#include <algorithm>

#include "interfaces/AnimationCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Position.h"
#include "interfaces/Profiler.h"
#include "interfaces/TerrainSlopeAnimate.h"
#include "interfaces/Texture.h"
#include "interfaces/Image.h"
#include "interfaces/Timer.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ProgramCursor.h"

namespace {
constexpr DWORD Bitmap_AimArrow = 12019;
// The tick at which the arrow was last shown (program-wide).
DWORD gArrowShownTick = 0;

bool RotateInEndHoleDelay() {
    // The kernel is tested before the settings are asked for; without either, the answer is that
    // no delay is running.
    CSystemCommand system;
    CGameSettings* settings = system.Kernel() ? system.GetGameSettings() : nullptr;
    return settings && settings->InEndHoleDelay();
}
} // namespace

RotateBtnShell::RotateBtnShell(CAnimatedDisplayShell* owner, ButtonInfo* info)
    : CButtonShell(owner, info, nullptr, nullptr, true, 1.0f, 1.0f, 0) {
    // The texture stays null without a cache, but the arrow is still created, since other methods
    // use m_Arrow without a test.
    CachableTextureC* texture = nullptr;
    if (TextureCacheC* cache = GetTextureCache())
        texture = cache->GetTexture(Bitmap_AimArrow, GetBmpInstance(), -1);
    m_Arrow = new AimingArrow(texture);
    m_Arrow->SetVisible(false);
    m_Arrow->AutoDelete(false);
    m_Arrow->SetDrawLayer(DrawLayer_Round);
    CAnimationCommand().AddAnimation(m_Arrow);
    SetClickSound(InterfaceSound_None);
}

RotateBtnShell::~RotateBtnShell() {
    // A turn still under way ends with the button: the cursor comes back.
    if (m_Rotating) {
        // EndRotation is not used here, so no last aim command is sent while the button is being
        // destroyed.
        m_Rotating = false;
        ShowCursorFully();
    }
    // The arrow must leave the animator before it is deleted, or the animator would be left with a
    // dangling pointer.
    CAnimationCommand().RemoveAnimation(m_Arrow);
    delete m_Arrow;
    m_Arrow = nullptr;
}

void RotateBtnShell::Enter() {
    CButtonShell::Enter();
    // The constructor has already added the arrow, so it is added again only if it is not in use,
    // as after an Exit.
    if (m_Arrow && !m_Arrow->InUse())
        CAnimationCommand().AddAnimation(m_Arrow);
}

int RotateBtnShell::Exit() {
    CAnimationCommand().RemoveAnimation(m_Arrow);
    return CButtonShell::Exit();
}

bool RotateBtnShell::OnSetCursor(MouseInput*) {
    SetCursor(LoadProgramCursor());
    return true;
}

bool RotateBtnShell::HitTest(POINT point) {
    if (m_Disabled || RotateInEndHoleDelay())
        return false;
    const CRect bounds = m_Arrow->GetBoundingRect();
    // The arrow moves with the ball and the aim, so the control's rectangle is brought up to date
    // at each hit test.
    CAnimatedControlShell::SetPosition(POINT{bounds.left, bounds.top}, SIZE{bounds.Width(), bounds.Height()});
    if (!bounds.IsRectEmpty() && bounds.PtInRect(point)) {
        m_Arrow->SetVisible(true);
        return true;
    }
    return false;
}

void RotateBtnShell::EndRotation() {
    if (!m_Rotating)
        return;
    // Cleared before Activate, so that the command's handler sees IsRotating() as false and a
    // nested call returns at once.
    m_Rotating = false;
    SetCursorPos(m_Anchor.x, m_Anchor.y);
    // Now that the turn has ended the HUD sends the final aim.
    Activate();
    ShowCursorFully();
}

bool RotateBtnShell::OnMouse(MouseInput* input) {
    if (m_Disabled)
        return false;
    switch (input->Message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        m_Rotating = true;
        HideCursorFully();
        POINT anchor = input->Point;
        // The anchor is kept in screen coordinates because GetCursorPos and SetCursorPos work in
        // them.
        if (m_Owner)
            m_Owner->PointToScreen(&anchor);
        m_Anchor = CPoint(anchor.x, anchor.y);
        return true;
    }
    case WM_MOUSEMOVE:
        if (m_Rotating && (input->Buttons & MK_LBUTTON)) {
            POINT cursor{};
            GetCursorPos(&cursor);
            // With the defaults the limit is 30 * 20 = 600 pixels, so a jump of 700 to the right
            // counts as 600.
            const int limit = static_cast<int>(m_StepLimit * m_PixelsPerStep);
            m_RotationOffset = std::clamp(static_cast<int>(cursor.x - m_Anchor.x), -limit, limit);
            // Putting the cursor back makes the next offset a step of its own and not a running
            // total, and keeps the turn from stopping at the screen's edge.
            SetCursorPos(m_Anchor.x, m_Anchor.y);
            Activate();
            CAnimationCommand().UpdateAnimations();
            if (Profiler* profiler = Profiler::GetInstance())
                profiler->SetNextFrame();
        } else if (m_Rotating) {
            // Moving with the button up means the release was not seen here, for instance because
            // it happened over another window.
            EndRotation();
        }
        break;
    case WM_LBUTTONUP:
        // The release ends the turn at once rather than at the next move.
        EndRotation();
        break;
    default:
        break;
    }
    return CButtonShell::OnMouse(input);
}

bool RotateBtnShell::OnMessage(MessageInput* input) {
    // The program sends this while its window is inactive.
    if (input->Code == GM_INACTIVEHEARTBEAT)
        EndRotation();
    return CButtonShell::OnMessage(input);
}

void RotateBtnShell::PlaceArrow(const Position& ball, float angle) {
    m_Arrow->MoveAnim(ball.GetLocation());
    m_Arrow->SetAimAngle(angle);
}

float RotateBtnShell::GetRotation() const {
    // An offset of 150 pixels gives -150 / 20 / 30 * pi, about -0.785 radians; movement to the
    // left gives a positive angle.
    return -static_cast<float>(m_RotationOffset) / m_PixelsPerStep / static_cast<float>(m_StepLimit) * std::numbers::pi_v<float>;
}

void RotateBtnShell::SetSlopeVisible(bool show, bool force) {
    // The unsigned tick difference stays right when the counter wraps. An arrow shown at tick 1000
    // survives an unforced hide at 1300 but not one at 1500; repeated show calls do not restart
    // the 500.
    const DWORD now = GetGlobalFrameTickCount();
    if (show && !m_ArrowShown)
        gArrowShownTick = now;
    else if (!show && !force && m_ArrowShown && now - gArrowShownTick < 500)
        show = true;
    m_Arrow->SetVisible(show);
    m_ArrowShown = show;
    if (show)
        Enable();
    else
        Disable();
}
