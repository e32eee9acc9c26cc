/*
 * Draws lines of debug text at the right edge of the screen: frame rates, polygon count, video
 * memory and the state of camera 0. The constructor makes the texts empty and hands them to the
 * animator; Process then rewrites them on each call as m_Mode demands. Mode 0 writes nothing, mode
 * 1 the first line, mode 2 all of them. OnKey steps the mode, but only when the ini file enables
 * it.
 */
#include "ingame/FrameRateDisplayShell.h"

#include <cstdio>
#include <string>

#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/Display.h"
#include "interfaces/Profile.h"
#include "interfaces/Profiler.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"

namespace {

// Each box ends at the right screen edge, so on a 1024 wide screen a LeftFromRight of 200 spans x
// 824 to 1024.
struct OverlayLine {
    int LeftFromRight; // the box's left edge: the screen width minus this
    int Top;
    int Bottom;
    int Height;
    unsigned Format;
    DWORD Color;
    int FontSize;
};

// Boxes in screen pixels, not scaled.
constexpr OverlayLine OverlayLines[FrameRateDisplayShell::NumLines] = {
    {200, 0, 20, 12, 37, 255, 8},       {200, 20, 40, 12, 37, 255, 8},     {200, 40, 60, 12, 37, 255, 8},
    {450, 210, 232, 32, 32, 0xFFFFFF, 10}, {450, 232, 254, 22, 32, 0xFFFFFF, 20}, {450, 254, 276, 22, 32, 0xFFFFFF, 20},
    {450, 276, 298, 22, 32, 0xFFFFFF, 20},
};

int OverlayScreenWidth() { return gpDisplay ? gpDisplay->FullScreenRect().Width() : 1024; }

// A missing entry reads as 0, which leaves the R key without effect.
bool OverlayKeyEnabled() {
    char folder[MAX_PATH] = {};
    GetInstallDir(folder);
    CachedProfileC profile((std::string(folder) + "Bin\\KZ.ini").c_str());
    return profile.GetInt("KZ", "FrameRate", 0) != 0;
}

// The arguments go to snprintf unchecked, so their types must match the format. Text beyond 127
// characters is cut.
template <class... Args>
void SetOverlayLine(AnimatedText* line, const char* format, Args... args) {
    if (!line)
        return;
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    line->SetText(text);
}

} // namespace

// Turns milliseconds per frame into frames per second: 20 ms gives 50. A time of 0 or less gives 0
// instead of a division by zero.
float ProfilerMedianRate() {
    const float ms = Profiler::GetInstance()->GetMedian();
    return ms > 0.0f ? 1000.0f / ms : 0.0f;
}

float ProfilerHighRate() {
    const float ms = Profiler::GetInstance()->GetHigh();
    return ms > 0.0f ? 1000.0f / ms : 0.0f;
}

FrameRateDisplayShell::FrameRateDisplayShell() {
    // The width is read once, so the boxes keep the place computed here.
    const int width = OverlayScreenWidth();
    CAnimationCommand animation;
    for (int i = 0; i < NumLines; ++i) {
        const OverlayLine& row = OverlayLines[i];
        const CRect box(width - row.LeftFromRight, row.Top, width, row.Bottom);
        auto* info = new TextInfo("", box, row.Height, 32, 0, static_cast<DWORD>(-1), false, 0.0f);
        info->SetFormat(row.Format);
        info->SetTextColorOn(row.Color, static_cast<DWORD>(-1));
        info->SetFont(row.FontSize, "QVX Sans", false, true, -1);
        m_Lines[i] = new AnimatedText(info);
        // The round's overlay: under the boxes opened over the round, as the HUD.
        m_Lines[i]->SetDrawLayer(DrawLayer_Round);
        animation.AddAnimation(m_Lines[i]);
    }
}

FrameRateDisplayShell::~FrameRateDisplayShell() {
    CAnimationCommand animation;
    for (AnimatedText*& line : m_Lines) {
        if (!line)
            continue;
        // The animator must let go of the text before it is deleted, or it would keep a dangling
        // pointer.
        animation.RemoveAnimation(line);
        delete line;
        line = nullptr;
    }
}

unsigned FrameRateDisplayShell::Process() {
    if (m_Mode != 0)
        SetOverlayLine(m_Lines[0], "Average Frame Rate: %f", static_cast<double>(ProfilerMedianRate()));
    if (m_Mode == 2) {
        int polygons = 0, drawCalls = 0;
        UINT used = 0;
        if (gpDisplay) {
            gpDisplay->GetStats(polygons, drawCalls);
            used = gpDisplay->UsedVideoMem();
        }
        SetOverlayLine(m_Lines[1], "Polys/Mem used: %d/%d", polygons, static_cast<int>(used));
        SetOverlayLine(m_Lines[2], "Highest Frame Rate: %f", static_cast<double>(ProfilerHighRate()));
        CCameraCommand cameras;
        cameras.Select(0);
        // Without a position the line shows zeros, and without a camera the three lines below do
        // the same.
        const APosition* position = cameras.GetPosition();
        SetOverlayLine(m_Lines[3], "(%f,%f,%f)", position ? static_cast<double>(position->x) : 0.0,
                       position ? static_cast<double>(position->y) : 0.0,
                       position ? static_cast<double>(position->z) : 0.0);
        Camera* camera = cameras.GetCamera();
        SetOverlayLine(m_Lines[4], "SIT:  %i", camera ? camera->GetSituation() : 0);
        SetOverlayLine(m_Lines[5], "ACT:  %i", camera ? camera->GetAction() : 0);
        SetOverlayLine(m_Lines[6], "RES:  %i", camera ? camera->GetResponse() : 0);
    }
    return CGolfShell::Process();
}

// Returns false even after changing the mode, so the result never reports the key as used.
bool FrameRateDisplayShell::OnKey(KeyboardInput* input) {
    if (!input || input->Message != WM_KEYDOWN || input->Key != 'R')
        return false;
    if (!OverlayKeyEnabled())
        return false;
    // Steps 0, 1, 2 and back to 0.
    m_Mode = (m_Mode + 1) % 3;
    if (m_Mode != 2)
        for (AnimatedText* line : m_Lines)
            if (line)
                line->SetText("");
    return false;
}
