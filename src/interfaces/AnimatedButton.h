#pragma once
// The button animation of the animation library: it shows the picture of its ButtonInfo's
// current state (the up picture for the up states, the down picture for the down states) at the
// button's position, with an optional label. The button controls derive from it.
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/TextInfo.h"

class AnimatedButton : public Animate {
public:
    // The animation owns the button record and the label (may be null) from now on; the scales
    // size the picture drawn. The flag is the program's own.
    AnimatedButton(ButtonInfo* info, TextInfo* label, bool flag, float scaleX, float scaleY);
    ~AnimatedButton() override;

    void Fade(float level) override {
        if (m_Label)
            m_Label->SetFade(level);
        Animate::Fade(level);
    }
    void Describe(animator::Drawable& out) override;
    APosition CPos() override;
    void DrawAnimation(Animator* animator) override;

    DWORD GetId() { return m_Info->m_CommandId; }
    ButtonInfo* GetButtonInfo() { return m_Info; }
    ButtonState GetButtonState() { return m_State; }

    void SetButtonState(ButtonState state);

    // Library side.
    TextInfo* GetLabel() { return m_Label; }
    // The button's rectangle on screen.
    CRect GetScreenRect() const { return m_Info->GetScreenRect(); }

protected:
    bool NextFrame(float value) override;
    // The picture id to show for a state.
    virtual DWORD GetFrameIndex(ButtonState state, ButtonInfo* info, float value);
    HINSTANCE GetInstance() { return m_Info->m_Instance; }
    void PlaceAt(const APosition& position) override;
    void ApplyAlpha() override;

    ButtonInfo* m_Info;
    TextInfo* m_Label;
    DWORD m_Reserved5 = 0;
    BYTE m_Flag;
    ButtonState m_State;
    BYTE m_Reserved6[3] = {};
};
