#pragma once
// The engine's golfer preview: the golfer drawn with its own camera into a screen rectangle.
// The camera stays where the engine puts it; views move and turn the golfer instead. Only the
// calls the character viewer makes are here; the drawing is the engine's.
#include "interfaces/Animation.h"

class CharacterViewerAnim : public Animation {
public:
    CharacterViewerAnim(int argument, SortOrder order);
    ~CharacterViewerAnim() override;

    void SetScreenRect(const CRect& rect);
    void SetCharacterPosition(float x, float y, float z);
    // Radians about the vertical axis.
    void SetCharacterRotation(float angle);

    bool IsGolfer() override { return true; }
    CRect GetScreenRect() const override { return m_ScreenRect; }
    void Describe(animator::Drawable& out) override;

    int GetArgument() const { return m_Argument; }
    float GetX() const { return m_Position[0]; }
    float GetY() const { return m_Position[1]; }
    float GetZ() const { return m_Position[2]; }
    float GetRotation() const { return m_Rotation; }

private:
    int m_Argument;
    CRect m_ScreenRect;
    float m_Position[3] = {0.0f, 0.0f, 0.0f};
    float m_Rotation = 0.0f;
};
