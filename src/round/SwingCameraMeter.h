#pragma once
// The click meter of a swing camera: the interface's meter panel as the camera's child when the
// interface makes one, else a bare engine meter the camera keeps itself. It is placed in the
// bottom right corner of the screen unless the player's own place for it still fits the screen.
#include <memory>

#include "platform/MfcTypes.h"
#include "platform/WinTypes.h"

class CGolfShell;
class CShell;
class TriClickMeter;

class CSwingCameraMeter {
public:
    CSwingCameraMeter() = default;
    CSwingCameraMeter(const CSwingCameraMeter&) = delete;
    CSwingCameraMeter& operator=(const CSwingCameraMeter&) = delete;
    ~CSwingCameraMeter();

    // Makes the meter for the camera on a screen of the rectangle; a panel joins the camera's
    // children (not yet entered).
    void Create(CGolfShell* camera, const CRect& screen);
    CShell* GetPanel() const { return m_Panel; }
    TriClickMeter* GetMeter() const;
    void Reset();
    void FadeIn(int milliseconds);
    void FadeOut(int milliseconds);
    // Whether the point (the camera's coordinates) is on the meter.
    bool HitTest(POINT point) const;

    // The meter's side and top-left corner on a screen of the size (bottom right).
    static void Place(int screenWidth, int screenHeight, float& size, CPoint& topLeft);
    // The stored screen size the interface was laid out for, 0 each when missing or not a
    // 4-byte value.
    static void ReadStoredScreenSize(int& width, int& height);

private:
    CShell* m_Panel = nullptr; // a child of the camera
    std::unique_ptr<TriClickMeter> m_Own;
};
