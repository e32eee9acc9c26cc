// Button animations: the state's picture at the button's place, and the label over it.
#include "interfaces/AnimatedButton.h"

#include "interfaces/Animator.h"

// Shows a button as a picture chosen by its state, with an optional text label. The object owns
// the info and label passed in and deletes both. A null info is replaced by an empty one, which
// lets the other methods use m_Info without checking it. SetButtonState and NextFrame pick the
// picture through GetFrameIndex and swap it into the frame, while PlaceAt and ApplyAlpha carry
// moves and fades to both picture and label.
AnimatedButton::AnimatedButton(ButtonInfo* info, TextInfo* label, bool flag, float scaleX, float scaleY)
    : m_Info(info), m_Label(label), m_Flag(flag ? 1 : 0), m_State(info ? info->InitialState : ButtonState_Up) {
    if (!m_Info)
        m_Info = new ButtonInfo(nullptr, 0, CPoint(0, 0), CRect(0, 0, 0, 0), 0, 0, 0, ButtonState_Up);
    const CRect screen = m_Info->GetScreenRect();
    SetFrame(new ButtonFrame(GetFrameIndex(m_State, m_Info, 0.0f), screen.TopLeft(), scaleX, scaleY,
                             m_Info->m_Instance, nullptr),
             true);
    m_Timer.ChangeInterval(1);
}

AnimatedButton::~AnimatedButton() {
    // The frame goes first because SetFrame ends in ApplyAlpha, and this class's version uses the
    // label.
    SetFrame(nullptr, false);
    delete m_Label;
    delete m_Info;
    m_Label = nullptr;
    m_Info = nullptr;
}

DWORD AnimatedButton::GetFrameIndex(ButtonState state, ButtonInfo* info, float) {
    if (!info)
        return 0;
    const bool down = state == ButtonState_Down || state == ButtonState_DisabledDown;
    // A button without a down picture keeps its up picture while pressed.
    return down && info->DownPicture ? info->DownPicture : info->UpPicture;
}

void AnimatedButton::SetButtonState(ButtonState state) {
    m_State = state;
    if (m_Frame)
        m_Frame->Swap(GetFrameIndex(state, m_Info, 0.0f));
    Touch(true);
}

bool AnimatedButton::NextFrame(float value) {
    // Returns true only when the swap reports a change, so an unchanged state causes no redraw
    // mark.
    return m_Frame && m_Frame->Swap(GetFrameIndex(m_State, m_Info, value));
}

APosition AnimatedButton::CPos() { return APosition(m_Info->Position.x, m_Info->Position.y); }

void AnimatedButton::PlaceAt(const APosition& position) {
    // The button's position moves; the label and the picture move with it.
    const CPoint target(static_cast<int>(position.x), static_cast<int>(position.y));
    // The label is shifted by the difference, which keeps its offset: if the button goes from 100
    // to 130, a label at 110 goes to 140.
    const int dx = target.x - m_Info->Position.x, dy = target.y - m_Info->Position.y;
    m_Info->Position = target;
    if (m_Label && (dx || dy))
        m_Label->Move(m_Label->GetRect().left + dx, m_Label->GetRect().top + dy);
    if (m_Frame) {
        const CRect screen = m_Info->GetScreenRect();
        m_Frame->Move(screen.left, screen.top, 0);
    }
}

void AnimatedButton::ApplyAlpha() {
    Animate::ApplyAlpha();
    if (m_Label)
        m_Label->SetFade(GetAlpha());
}

void AnimatedButton::DrawAnimation(Animator* animator) {
    Animate::DrawAnimation(animator);
    if (m_Label)
        m_Label->DrawTextA();
}

void AnimatedButton::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Button;
    out.Rect = m_Info->GetScreenRect();
    out.CommandId = m_Info->m_CommandId;
    out.State = m_State;
    out.Disabled = m_State == ButtonState_DisabledUp || m_State == ButtonState_DisabledDown;
    // Without a label the text fields keep whatever values the caller put in.
    if (m_Label) {
        out.Text = m_Label->Text();
        out.PointSize = m_Label->GetPointSize();
        out.Font = m_Label->GetFontFace();
        out.Format = m_Label->GetFormat();
        out.TextColor = m_Label->GetDrawColor();
        out.BackColor = m_Label->GetBackColor();
        out.On = m_Label->IsOn();
        out.Highlighted = m_Label->IsHighlighted();
    }
}
