#pragma once
// The round's camera: the dynamic camera with the click meter panel, where a human golfer's
// swing starts. With the cursor resting on the golfer at his ball it shows the swing cursor and
// lets him address the ball; a click (the space bar for the meter methods, a joystick button
// for the joystick method) hands the swing to his control in the same frame, and the interface
// stays faded and the cursor hidden until he is back before his next shot.
#include "round/DynamicCameraShell.h"
#include "round/SwingCameraMeter.h"

class DynamicSwingCameraShell : public DynamicCameraShell {
public:
    explicit DynamicSwingCameraShell(const CRect* rect);
    ~DynamicSwingCameraShell() override;

    unsigned Process() override;
    bool OnSetCursor(MouseInput* input) override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    bool OnJoystick(JoystickInput* input) override;

    bool UsesSwingMeter(CPlayer* golfer) override;
    bool UsesAlternateSwingControl(CPlayer* golfer) override;
    void CameraViewTee() override;
    void CameraViewPreshot() override;

    bool IsCursorOverSwingGolfer(POINT point);
    void ShowSwingMeter(bool show);
    void StartSwing();
    void WaitSwing();

    // A joystick stick reading into the movement bits (dead zone 30000 to 40000).
    static DWORD StickMovement(const JOYINFOEX& state);
    static constexpr int CentreMargin = 100;

    // The meter panel (null when the interface makes none) and the meter.
    CShell* GetClickMeterPanel() const { return m_Meter.GetPanel(); }
    TriClickMeter* GetClickMeter() const { return m_Meter.GetMeter(); }

protected:
    CSwingCameraMeter m_Meter;
};
