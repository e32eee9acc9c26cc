/*
 * Hides from the camera which of two meters it has: a panel made through the interface links, or
 * an engine meter held by this object. Create makes that choice and must run before the meter is
 * used. The other calls prefer the panel and fall back on the meter, and they do nothing when
 * there is neither.
 */
#include "round/SwingCameraMeter.h"

#include "interfaces/RegEntry.h"
#include "interfaces/TriClickMeter.h"
#include "round/CameraShell.h"
#include "shell/DialogScreen.h"
#include "shell/GolfShell.h"

CSwingCameraMeter::~CSwingCameraMeter() = default;

void CSwingCameraMeter::Place(int screenWidth, int screenHeight, float& size, CPoint& topLeft) {
    // The scale comes from the height alone, so a wide screen does not enlarge the meter. On 1920
    // by 1080 it is 1.40625: the side is about 260.2, and the corner is cut down to (1631, 763).
    const float s = float(screenHeight) / 768.0f;
    size = 185.0f * s;
    topLeft = CPoint(static_cast<int>(float(screenWidth) - size - 20.0f * s),
                     static_cast<int>(float(screenHeight) - size - 40.0f * s));
}

void CSwingCameraMeter::ReadStoredScreenSize(int& width, int& height) {
    width = 0;
    height = 0;
    RegEntry key(HKEY_CURRENT_USER, DialogInterfaceKey);
    if (!key.IsOpen())
        return;
    // Only a value of exactly four bytes is a size.
    std::int32_t value[2] = {};
    // The buffer has room for eight bytes, so a value longer than four can report its own length
    // and fail this test.
    if (key.GetValue("ScreenWidth", value, sizeof(value)) == sizeof(std::int32_t))
        width = value[0];
    value[0] = 0;
    if (key.GetValue("ScreenHeight", value, sizeof(value)) == sizeof(std::int32_t))
        height = value[0];
}

void CSwingCameraMeter::Create(CGolfShell* camera, const CRect& screen) {
    float size = 0.0f;
    CPoint topLeft;
    Place(screen.Width(), screen.Height(), size, topLeft);
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    if (links.MakeClickMeter)
        m_Panel = links.MakeClickMeter(camera, size, topLeft);
    if (!m_Panel) {
        // Without the interface's panel the camera keeps the engine's meter itself.
        const CRect area(camera ? CRect(*camera->GetRect()) : screen);
        m_Own = std::make_unique<TriClickMeter>(&area, size, topLeft);
        return;
    }
    int width = 0, height = 0;
    ReadStoredScreenSize(width, height);
    // A missing stored size reads as 0 by 0, which matches no real screen, so the panel then goes
    // to the default corner too. Only its position changes; it keeps its own width and height.
    if (width != screen.Width() || height != screen.Height()) {
        const CRect panel(*m_Panel->GetRect());
        m_Panel->SetPosition(POINT{topLeft.x, topLeft.y}, SIZE{panel.Width(), panel.Height()});
    }
    if (camera)
        camera->InsertChild(m_Panel);
}

TriClickMeter* CSwingCameraMeter::GetMeter() const {
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    if (m_Panel && links.GetClickMeter)
        return links.GetClickMeter(m_Panel);
    return m_Own.get();
}

void CSwingCameraMeter::Reset() {
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    if (m_Panel && links.ResetMeter)
        links.ResetMeter(m_Panel);
    else if (TriClickMeter* meter = GetMeter())
        meter->ResetMeter();
}

// The panel's link gets the time as given. The bare meter takes an unsigned time, so a negative
// one is turned into 0 and not into a huge number.
void CSwingCameraMeter::FadeIn(int milliseconds) {
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    if (m_Panel && links.FadeInMeter)
        links.FadeInMeter(m_Panel, milliseconds);
    else if (TriClickMeter* meter = GetMeter())
        meter->FadeIn(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

void CSwingCameraMeter::FadeOut(int milliseconds) {
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    if (m_Panel && links.FadeOutMeter)
        links.FadeOutMeter(m_Panel, milliseconds);
    else if (TriClickMeter* meter = GetMeter())
        meter->FadeOut(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

bool CSwingCameraMeter::HitTest(POINT point) const {
    if (m_Panel)
        return m_Panel->HitTest(point);
    TriClickMeter* meter = GetMeter();
    return meter && meter->PtInRect(CPoint(point));
}
