/*
 * Adds two button variants on top of CButtonShell. The push button uses the button state as its
 * memory of a press: the press sets it down, leaving the button resets it, and a release runs
 * Click only if it is still down. The picture button owns a texture and two drawables, which it
 * places at fixed offsets from its own position and moves together with itself.
 */
#include "shell/controls/PushButtonShell.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/Image.h"
#include "interfaces/Texture.h"
#include "shell/AnimatedDisplayShell.h"

// --- CPushButtonShell -----------------------------------------------------------------------

CPushButtonShell::CPushButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, ControlGroupCell* groupCell,
                                   TextInfo* label, bool flag, float scaleX, float scaleY, int hotKey)
    : CButtonShell(owner, info, groupCell, label, flag, scaleX, scaleY, hotKey) {
    m_IgnorePressWhileDown = false;
    // The label starts unlit; the first mouse move over the button lights it.
    if (m_Label)
        m_Label->TurnOn(false);
}

bool CPushButtonShell::OnMouse(MouseInput* input) {
    if (m_Disabled || !input)
        return false;
    switch (input->Message) {
    case WM_MOUSEMOVE:
        if (HitTest(input->Point)) {
            if (m_Label)
                m_Label->TurnOn(true);
        } else {
            if (m_Label)
                m_Label->TurnOn(false);
            // Putting the button up here is what cancels the press, because the release handler
            // then finds nothing to fire. Coming back with the mouse button still held does not
            // press it again.
            if (GetButtonState() == ButtonState_Down)
                SetButtonState(ButtonState_Up); // left while pressed: no command
        }
        return CAnimatedControlShell::OnMouse(input);
    case WM_LBUTTONDOWN:
        if (GetButtonState() != ButtonState_Down)
            SetButtonState(ButtonState_Down);
        return true;
    case WM_LBUTTONUP:
        // A release that follows no press on this button finds it up and does nothing. The state
        // is reset before Click, so the command runs with the button already up.
        if (GetButtonState() != ButtonState_Up) {
            SetButtonState(ButtonState_Up);
            Click();
        }
        return true;
    default:
        return CAnimatedControlShell::OnMouse(input);
    }
}

void CPushButtonShell::Click() {
    Activate();
}

// --- CCharPictureButtonShell ----------------------------------------------------------------

namespace {

// Both offsets count from the button's position: a button at (100, 200) has its picture at (112,
// 259) and the picture's frame at (112, 374).
const CPoint PictureOffset(12, 59);
const CPoint FrameOffset(12, 174);
// Where the frame's slide starts from, relative to the start point of the button's move.
const CPoint FrameSlideOffset(12, 100);
constexpr DWORD FramePicture = 5151;

} // namespace

CCharPictureButtonShell::CCharPictureButtonShell(CAnimatedDisplayShell* owner, const char* picturePath,
                                                 ButtonInfo* info, ControlGroupCell* groupCell, TextInfo* label,
                                                 bool flag, float scaleX, float scaleY)
    : CButtonShell(owner, info, groupCell, label, flag, scaleX, scaleY, 0), m_Texture(new CachableTextureC(0)) {
    m_Checkable = true;
    (*m_Texture)->Release();
    (*m_Texture)->Load(7, std::string(picturePath ? picturePath : ""), TextureLoad_Screen);
    const CPoint position = m_Info->Position;
    m_Picture = new ShowAnimate(
        new PassedSurfaceFrame(m_Texture, position + PictureOffset, 0.7f, nullptr, false), static_cast<SortOrder>(36),
        1, 0);
    // Automatic deletion is off for both drawables, as the destructor deletes them.
    m_Picture->AutoDelete(false);
    m_PictureFrame = new ShowAnimate(new SurfaceFrame(FramePicture, position + FrameOffset, 1.0f, GetBmpInstance(),
                                                      nullptr),
                                     static_cast<SortOrder>(36), 1, 0);
    m_PictureFrame->AutoDelete(false);
    if (m_Owner) {
        m_Owner->AddAnimation(m_Picture);
        m_Owner->AddAnimation(m_PictureFrame);
    }
}

CCharPictureButtonShell::~CCharPictureButtonShell() {
    // The picture's surface frame was given m_Texture, so the drawables go before the texture is
    // released and deleted.
    delete m_Picture;
    delete m_PictureFrame;
    (*m_Texture)->Release();
    delete m_Texture;
}

void CCharPictureButtonShell::MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                                       const boost::function<void()>& done) {
    // Only the button's own move gets done; the two drawables get empty callbacks, so completion
    // is not reported three times.
    CButtonShell::MoveAnim2(x, y, z, milliseconds, start, MovingState_Moving, 0, done);
    if (m_Picture)
        m_Picture->MoveAnim(x + PictureOffset.x, y + PictureOffset.y, z, milliseconds, start + PictureOffset,
                            boost::function<void()>());
    // The frame starts 100 below the start point but ends 174 below the target, so it travels 74
    // further down than the button, while the picture keeps the same offset throughout.
    if (m_PictureFrame)
        m_PictureFrame->MoveAnim(x + FrameOffset.x, y + FrameOffset.y, z, milliseconds, start + FrameSlideOffset,
                                 boost::function<void()>());
}
