#include "interfaces/AnimationCommand.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "interfaces/AnimationManager.h"
#include "interfaces/Body.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/RenderSettings.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "interfaces/Animate.h"
#include "interfaces/CameraManager.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/RemoteMessage.h"
#include "libs/engine/EngineSound.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/HoleScene.h"

// The 2D and 3D animation system: every command reaches the one animation manager and its main
// animator (the same one the kernel hands out).
namespace {
Animator* Main() { return CAnimationManager::Get()->GetAnimator(0); }

// Off (0) unless a test sets it or VERDANIX_MACHINE_SPEED gives it: frames then take only the
// time the clock gives them.
double InitialMachineSpeed() {
    const char* text = std::getenv("VERDANIX_MACHINE_SPEED");
    if (!text || !*text)
        return 0.0;
    char* end = nullptr;
    const double speed = std::strtod(text, &end);
    return end && *end == '\0' && speed > 0.0 && speed < 1e6 ? speed : 0.0;
}

double g_MachineSpeed = InitialMachineSpeed();

// A frame's cost at speed 1: a base and a share per golfer body drawn, both times the detail of
// the settings level (3 at level 0, 1 at level 54) and of the in-game level (0.7 to 1).
constexpr double FrameBaseMs = 0.5;
constexpr double FramePerBodyMs = 0.25;
// And a share per thousand triangles of the round's 3D scene last drawn (its detail follows the
// levels too).
constexpr double FramePerKiloTriangleMs = 0.1;
} // namespace

void CAnimationCommand::SetMachineSpeed(double speed) { g_MachineSpeed = speed; }
double CAnimationCommand::GetMachineSpeed() { return g_MachineSpeed; }

std::uint64_t CAnimationCommand::ModeledFrameMicros() {
    if (!(g_MachineSpeed > 0.0))
        return 0;
    double detail = 1.0;
    if (CRenderSettings* render = CSystemCommand().GetRenderSettings()) {
        detail = 1.0 + 2.0 * (54 - render->SettingsLevel()) / 54.0;
        detail *= 0.7 + 0.0375 * render->InGameSettingsLevel();
    }
    const double triangles = static_cast<double>(engine::GetLastSceneTriangles()) / 1000.0;
    const double ms = ((FrameBaseMs + FramePerBodyMs * BodyC::CountDrawnBodies()) * detail + FramePerKiloTriangleMs * triangles) /
                      g_MachineSpeed;
    return static_cast<std::uint64_t>(ms * 1000.0);
}

CAnimationCommand::CAnimationCommand() {}

// The cameras move first, so that the frame is drawn from where they stand now.
void CAnimationCommand::UpdateAnimations() {
    CGolfKernel* kernel = CGolfKernel::GetKernel(); // the live kernel, never a stale one
    // The golfers' motions go on first, whether or not anybody asks after a golfer (his walk to
    // his ball at his turn's start), then the cameras that follow them.
    if (CGameManager* games = kernel ? kernel->GameManager() : nullptr)
        for (int g = 0; g < games->GetNumGames(); ++g)
            if (CGolfGame* game = games->GetGameAt(g))
                for (int i = 0; i < game->GetNumPlayers(); ++i)
                    if (CGameGolfer* golfer = game->GetGolfer(i); golfer && golfer->Body)
                        golfer->Body->UpdateBody();
    if (CCameraManager* cameras = kernel ? kernel->CameraManager() : nullptr)
        cameras->UpdateCameras();
    // The notices over the round: the next one shows when the one before has had its time.
    RemoteMessage::UpdateMessages(true);
    engine::ApplySoundVolumes();
    Main()->Update();
    if (const std::uint64_t cost = ModeledFrameMicros()) {
        // A real window's drawing takes its own time; the headless one draws nothing, so the
        // model stands in for it.
        if (platform::IsVirtualClock())
            platform::AdvanceClockTo(platform::ClockMicros() + cost);
        else if (!platform::GetBackend().ShowsWindow())
            std::this_thread::sleep_for(std::chrono::microseconds(cost));
    }
}

// Each succeeds (true) whatever state the clock was in.
bool CAnimationCommand::Play() {
    Main()->Play();
    return true;
}

bool CAnimationCommand::Pause() {
    Main()->Pause();
    return true;
}

bool CAnimationCommand::Stop() {
    Main()->Stop();
    return true;
}

void CAnimationCommand::AddAnimation(Animate* animation) { Main()->AddAnimation(animation); }

void CAnimationCommand::RemoveAnimation(Animate* animation) { Main()->RemoveAnimation(animation); }

void CAnimationCommand::SortAnimation(Animate* animation) { Main()->SortAnimation(animation); }

Animator* CAnimationCommand::GetAnimator() { return Main(); }

void CAnimationCommand::SetPresent(bool present) { Main()->SetPresent(present); }

void CAnimationCommand::SetGridVisible(bool visible, bool) { CAnimationManager::Get()->SetGridVisible(visible); }

bool CAnimationCommand::GetGridVisible() { return CAnimationManager::Get()->GetGridVisible(); }

void CAnimationCommand::SetRenderTargetTexture(CachableTextureC* texture, bool on, bool linearInterp) {
    Main()->SetRenderTargetTexture(texture, on, linearInterp);
}

void CAnimationCommand::SetStatic() { CAnimationManager::Get()->SetDynamicCameras(false); }

void CAnimationCommand::SetDynamic() { CAnimationManager::Get()->SetDynamicCameras(true); }
