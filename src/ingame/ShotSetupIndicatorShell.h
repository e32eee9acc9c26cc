#pragma once
// The HUD panel of the shot type for the focus golfer's next shot: a button that opens the list
// of the types the golfer may play (a ShotSetupButtonBar) and, for types that allow it, a slider
// that fine-tunes the shot. The slider value (0 to 1) becomes the engine's shot set-up through a
// table per shot type; the HUD hands the resulting GolfShotC to the golfer's swing (state 108).
// The value is remembered per type while the golfer stands where it was set.
#include <map>

#include "ingame/IndicatorShell.h"
#include "interfaces/APosition.h"
#include "interfaces/GolfShot.h"

class ShotSetupButtonBar;

class ShotSetupIndicatorShell : public IndicatorShell {
public:
    static constexpr int StateApplyShot = 108;

    ShotSetupIndicatorShell(CAnimatedDisplayShell* owner, CPoint position);
    ~ShotSetupIndicatorShell() override;

    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool Show() override;
    bool Hide() override;
    bool OnMouse(MouseInput* input) override;
    bool OnJoystick(JoystickInput* input) override;
    bool OnSetCursor(MouseInput* input) override;
    void SelectPlayer(int player) override;
    void FadeIn(DWORD milliseconds) override;
    void FadeOut(DWORD milliseconds) override;
    void Fade(float level) override;

    // Shows the type (in a shot lesson: the lesson's type); returns the index set.
    int SetShotType(int index);
    int GetShotType() const { return m_Index; }
    void RestoreSetupValue(int index);
    const GolfShotC& GetShot() const { return m_Shot; }
    bool IsOverShotTypeBar(POINT point);
    bool IsOverShotTypeButton(POINT point) const { return m_ButtonRect.PtInRect(point) != 0; }
    void CloseShotTypeBar();

    float GetValue() const { return m_Value; }
    bool IsAdjustable() const { return m_Adjustable; }
    int GetAvailableMask() const { return m_Available; }
    AnimatedText* GetNameText() const { return m_Name; }
    ShotSetupButtonBar* GetButtonBar() const { return m_Bar; }
    CRect GetTrackRect() const { return m_Track; }
    CRect GetThumbRect() const { return m_Thumb; }

    // The engine values a type index and slider value give (index 7: the fixed ones).
    static GolfShotC ShotFor(int index, float value);
    // The shot types (bit n: index n) the lesson, a career golfer's lessons or the default rule
    // offer; a null golfer has every type but 0 and 2.
    static int AvailableTypes(CPlayer* golfer, int gameType, int lessonType);
    // The index a shot lesson of the type prescribes (the index itself outside lessons).
    static int LessonIndex(int index, int gameType, int lessonType);

private:
    void Layout();
    void ApplyValue(float value);
    void Remember(float value);
    APosition KeyPosition();
    bool InputBlocked();

    CRect m_Thumb, m_Track, m_LeftRect, m_RightRect, m_ButtonRect;
    float m_Value = 0.5f;
    ShowAnimate* m_ThumbPicture = nullptr;
    ShowAnimate* m_ButtonPicture = nullptr;
    ShowAnimate* m_Background = nullptr;
    ShotSetupButtonBar* m_Bar = nullptr;
    AnimatedText* m_LeftLabel = nullptr;
    AnimatedText* m_RightLabel = nullptr;
    AnimatedText* m_Name = nullptr;
    bool m_Adjusting = false;
    bool m_Adjustable = true;
    int m_GrabOffset = 0;
    int m_Index = 1;
    bool m_FadedIn = true;
    int m_Built = 0;
    int m_Available = 0;
    struct Setting {
        float Value;
        APosition Key;
    };
    std::map<int, Setting> m_Memory;
    GolfShotC m_Shot;
    DWORD m_ThumbPictureId = 0;
    DWORD m_ButtonPictureId = 0;
};
