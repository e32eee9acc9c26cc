#include "program/ScreenDriver.h"

#include "ingame/InterfaceControlShell.h"
#include "interfaces/Animator.h"
#include "interfaces/Body.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/SoundCommand.h"
#include "platform/Input.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"

namespace vxtest {

void ScreenTest::SetUp() {
    ProgramTest::SetUp();
    // Straight to the menu: the intro screens are modal and would take the input.
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(2));
}

std::optional<CRect> ScreenTest::ButtonRect(DWORD commandId) const {
    std::optional<animator::Drawable> button = animator::FindButton(commandId);
    if (!button)
        return std::nullopt;
    return button->Rect;
}

bool ScreenTest::IsReadyToSwingOnScreen(GameLevelShell* level, PlayerControlShell* control) {
    if (!level || !control || control->GetState() != PCSHELL_PRESHOT)
        return false;
    InterfaceControlShell* hud = level->GetInterfaceControl();
    CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
    return hud && hud->CanLocalPlayerAim() && level->GetCamera() && level->GetCamera()->CanStartSwing() && golfer &&
           golfer->GetBody() && !golfer->GetBody()->GetMainDirtyRect().IsRectEmpty();
}

bool ScreenTest::ClickButton(DWORD commandId) {
    std::optional<CRect> rect = ButtonRect(commandId);
    if (!rect)
        return false;
    const POINT centre = rect->CenterPoint();
    MoveMouse(centre);
    Click(centre);
    return true;
}

void ScreenTest::MoveMouse(POINT point) {
    platform::InjectMouse(WM_MOUSEMOVE, point.x, point.y);
}

void ScreenTest::Click(POINT point) {
    platform::InjectMouse(WM_LBUTTONDOWN, point.x, point.y);
    platform::InjectMouse(WM_LBUTTONUP, point.x, point.y);
}

void ScreenTest::RightDrag(POINT from, POINT to, int steps) {
    platform::InjectMouse(WM_MOUSEMOVE, from.x, from.y);
    platform::InjectMouse(WM_RBUTTONDOWN, from.x, from.y);
    for (int i = 1; i <= steps; ++i)
        platform::InjectMouse(WM_MOUSEMOVE, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    platform::InjectMouse(WM_RBUTTONUP, to.x, to.y);
}

void ScreenTest::Wheel(POINT point, SHORT delta) {
    platform::InjectMouse(WM_MOUSEWHEEL, point.x, point.y, platform::kAutoMouseKeys, delta);
}

void ScreenTest::PressKey(int virtualKey) {
    platform::InjectKey(virtualKey, true);
    platform::InjectKey(virtualKey, false);
}

void ScreenTest::TypeText(const std::string& text) {
    for (unsigned char c : text)
        platform::InjectChar(c);
}

std::vector<int> ScreenTest::InterfaceSoundsPlayed() const {
    std::vector<int> played;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (!kernel || !kernel->SoundManager())
        return played;
    for (const SoundRequest& request : kernel->SoundManager()->GetRequests())
        if (request.What == SoundRequest::PlayInterface)
            played.push_back(request.Value);
    return played;
}

void ScreenTest::ClearSounds() {
    if (CGolfKernel* kernel = CGolfKernel::GetKernel(); kernel && kernel->SoundManager())
        kernel->SoundManager()->ClearRequests();
}

} // namespace vxtest
