#pragma once
// The static camera with the click meter and the swing start by click or space bar (no joystick
// swing, no fading of the interface).
#include "round/StaticCameraShell.h"
#include "round/SwingCameraMeter.h"

class StaticSwingCameraShell : public StaticCameraShell {
public:
    explicit StaticSwingCameraShell(const CRect* rect);
    ~StaticSwingCameraShell() override;

    unsigned Process() override;
    bool OnSetCursor(MouseInput* input) override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    bool UsesSwingMeter(CPlayer* golfer) override;

    void ShowSwingMeter(bool show);
    void StartSwing();
    void WaitSwing();

    CShell* GetClickMeterPanel() const { return m_Meter.GetPanel(); }
    TriClickMeter* GetClickMeter() const { return m_Meter.GetMeter(); }

protected:
    CSwingCameraMeter m_Meter;
};
