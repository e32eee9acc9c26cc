#pragma once
// The panel under the overhead view: for the point the player holds the button on, the
// distance and the height difference from the golfer and to the pin, and the lie there. The
// overhead view creates it, keeps it right-aligned below itself and hands it the point.
#include <string>

#include "ingame/IndicatorShell.h"
#include "interfaces/APosition.h"

class OverheadInfoShell : public IndicatorShell {
public:
    // Distances and heights beyond these (inches) show "---".
    static constexpr float MaxDistance = 36000.0f;
    static constexpr float MaxHeight = 3600.0f;
    enum TextSlot {
        Slot_GolferHeading,
        Slot_PinHeading,
        Slot_DistanceLabel,
        Slot_GolferDistance,
        Slot_PinDistance,
        Slot_HeightLabel,
        Slot_GolferHeight,
        Slot_PinHeight,
        Slot_LieLabel,
        Slot_Lie,
        Slot_Count,
    };

    OverheadInfoShell(CAnimatedDisplayShell* owner, CPoint position);
    ~OverheadInfoShell() override;

    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool Show() override;
    bool Hide() override;
    bool OnSetCursor(MouseInput* input) override;
    int QueryAtPoint(POINT point, int defaultValue) override;

    // Fills the values for a world point; a point that is not a valid position changes nothing.
    void SetTarget(const APosition& world);

    // The text shown in a slot.
    std::string GetSlotText(int slot) const;
    // A column's two values for a distance and a height difference (inches): the short-distance
    // texts, or "---" for both beyond the limits.
    static void FormatColumn(float distance, float height, std::string& distanceText, std::string& heightText);

private:
    ShowAnimate* m_Background = nullptr;
    AnimatedText* m_Texts[Slot_Count] = {};
    std::string m_Values[Slot_Count];
};
