#pragma once
// The engine's golfer preview: the golfer drawn with its own camera into a screen rectangle.
// The camera stays where the engine puts it; views move and turn the golfer instead. Only the
// calls the character viewer makes are here; the drawing is the engine's.
#include <memory>
#include <vector>

#include "interfaces/Animation.h"
#include "platform/DrawList.h"

// Where the viewer's camera puts a golfer: the screen rectangle his full height stands in,
// his turn, whether he is drawn mirrored (a left-handed golfer) and the club's line.
struct GolferViewFrame {
    CRect Figure;          // the body's extent, clipped to the viewer's rectangle (empty: off view)
    POINT ClubFrom{}, ClubTo{};
    float Facing = 0.0f;   // radians; pi/2 faces the player
    bool Mirrored = false;
    bool DrawBody = true;
    bool DrawClub = true;
};
// The golfer of that height (inches) standing at (x, y, z) before the camera (z the distance,
// y the feet below the camera's axis when negative) and turned by the angle, in the viewer's
// rectangle. The camera looks at the right half of the page, where the golfer panels stand.
GolferViewFrame FrameGolferView(const CRect& viewer, float x, float y, float z, float angle, float heightInches,
                                bool lefty, bool drawBody, bool drawClub);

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
    // The golfer last drawn, kept while what it is made from stays the same.
    std::shared_ptr<const std::vector<platform::DrawItem>> m_Drawn;
};
