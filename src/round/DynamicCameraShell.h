#pragma once
// The camera that follows the play with the engine's camera scripts: the tee, the golfer before
// and during the swing, the ball in flight, its landing, the result and the end of the hole, each
// a scripted move that the camera waits out before the next. It adds free movement with the
// W, A, S, D, F and V keys, mouse look while the right button is held and an idle fly-over of the
// hole after five minutes without input.
#include "round/CameraShell.h"

class DynamicCameraShell : public CameraShell {
public:
    explicit DynamicCameraShell(const CRect* rect);
    ~DynamicCameraShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    bool OnJoystick(JoystickInput* input) override;

    void LoadCameraScript() override;
    void ViewFlag() override;
    void CameraViewSwing() override;
    void CameraViewLanding() override;
    void CameraDefaultView() override;

    virtual bool OnModalOpened(MessageInput* input);
    virtual bool OnGolferWalked(MessageInput* input);

    void CameraViewBall();
    void ViewPostshot();
    void ViewEndOfHole();
    void CheckIdle();
    bool OnMoveKey(KeyboardInput* input);
    void MouseLook(POINT point);
    // The engine's career golfer picture: nothing sends the message that asks for it.
    void RenderGolferPicture();

    // The camera script of a script type: 1 ball, 2 snap, 3 fixed, any other auto.
    static const char* ScriptNameForType(int type);
    // Mouse look: sensitivity, the degrees per pixel across and up, the orbit pitch range.
    static constexpr float LookSensitivity = 3.0f;
    static constexpr float LookAcross = 0.035f;
    static constexpr float LookUp = 0.18f;
    static constexpr float OrbitPitchMin = -1.5f;
    static constexpr float OrbitPitchMax = 0.9f;
    static constexpr DWORD IdleFlyOverMs = 300000;
    static constexpr DWORD FlagWaitMs = 3999;

    float GetOrbitPitch() const { return m_OrbitPitch; }
    float GetOrbitYaw() const { return m_OrbitYaw; }

protected:
    std::int32_t m_SavedCursorX = 0;
    std::int32_t m_SavedCursorY = 0;
    float m_OrbitPitch = 0.0f;
    float m_OrbitYaw = 0.0f;
};
