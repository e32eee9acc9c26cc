/*
 * Adjusts the in-game settings level to the measured frame rate. NextFrame turns the profiler's
 * median time into a rate and passes it, with a sample of the camera, to Adjust, which compares
 * averages of it with thresholds derived from the target rate. A change of camera view triggers
 * the main decision, based on the average gathered before it, and a separate check covers a still
 * view that runs slowly. The sums, the cap on rising and the last view live in the shared
 * statistics, so they carry over from call to call.
 */
#include "round/RenderSettingsAnim.h"

#include "app/AppShell.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Profiler.h"
#include "interfaces/RenderSettings.h"

namespace {

CCourse* AdjustCourse() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
    return courses ? courses->GetCourse(-1) : nullptr;
}

bool AdjustViewerMode() {
    CCourse* course = AdjustCourse();
    return course && course->IsInCustomViewer();
}

} // namespace

HSTStatistics& GetHSTStatistics() {
    static HSTStatistics statistics;
    return statistics;
}

RenderSettingsAnim::RenderSettingsAnim(RenderSettingsShell* owner) : m_Owner(owner) {
    SetSortOrder(static_cast<SortOrder>(8));
}

RenderSettingsAnim::~RenderSettingsAnim() = default;

// Target 18 gives 18 and 35 gives 25; for 30 the value 22.94 is cut to 22.
int RenderSettingsAnim::LowThreshold(int target) {
    return static_cast<int>((target - 18) / 17.0 * 7.0 + 18.0);
}

// For target 30, low 22 gives 38.39, cut to 38; so averages from 22 to 38 leave the level alone at
// a view change.
int RenderSettingsAnim::HighThreshold(int target) {
    const int low = LowThreshold(target);
    return static_cast<int>(low / 18.0 * 13.0 + low + 0.5);
}

bool RenderSettingsAnim::SampleCameraView(CameraViewSample& view) {
    CCameraCommand cameras;
    cameras.Select(0);
    Camera* camera = cameras.GetCamera();
    if (!camera)
        return false;
    view.HasComponents = camera->GetAttachment() && camera->GetTarget();
    view.Components[0] = static_cast<std::int32_t>(camera->GetAttachType());
    view.Components[1] = static_cast<std::int32_t>(camera->GetTargetType());
    view.HasAbsolute = camera->IsAbsoluteLocation();
    view.Absolute = camera->GetAbsoluteLocation();
    return true;
}

bool RenderSettingsAnim::NextFrame(float) {
    CAppShell* app = GetAppShell();
    const bool frontEnd = app && app->IsInFrontEnd();
    if (frontEnd && !AdjustViewerMode())
        return true;
    const float ms = Profiler::GetInstance()->GetMedian();
    // A median of 25 ms makes 40 frames per second; a median of zero is passed on as rate 0 rather
    // than divided by.
    const float sample = ms > 0.0f ? 1000.0f / ms : 0.0f;
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    if (render && render->DynamicCameras()) {
        CameraViewSample view;
        Adjust(sample, SampleCameraView(view) ? &view : nullptr);
    }
    return true;
}

void RenderSettingsAnim::Adjust(float x, const CameraViewSample* view) {
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    if (!render)
        return;
    HSTStatistics& s = GetHSTStatistics();
    const int target = AdjustViewerMode() ? 18 : static_cast<int>(render->TargetFrameRate());
    const int low = LowThreshold(target);
    const int high = HighThreshold(target);

    s.HoleSum += x;
    s.HoleCount += 1.0;
    s.WindowTotal += x;
    s.WindowCount += 1;
    if (x < s.HoleLow)
        s.HoleLow = x;
    if (x > s.HoleHigh)
        s.HoleHigh = x;
    if (target != s.LastTarget) {
        s.LevelCap = 8;
        s.LastTarget = target;
    }

    CGameSettings* settings = CSystemCommand().GetGameSettings();
    CGameCommand watched;
    watched.Select(settings ? settings->WatchGroup() : 0);
    const int hole = watched.GetHoleNumber();
    if (hole != s.LastHole) {
        s.LastHole = hole;
        const double average = s.HoleCount > 0.0 ? s.HoleSum / s.HoleCount : 0.0;
        if (low * 0.85 > average)
            CutAfterSlowHole();
        s.HoleLow = s.HoleHigh = s.HoleSum = x;
        s.HoleCount = 1.0;
        s.LevelCap = 8;
    }

    // Without a camera the sample has still been counted for the hole and the window; only the
    // steps tied to the view are left out.
    if (!view)
        return;
    if (render->HSTLowest()) {
        render->SetInGameSettingsLevel(0);
        return;
    }
    // Counts calls since the last handled view change and stops at 21, the value tested below.
    if (s.StillFrames >= 0 && s.StillFrames <= 20)
        ++s.StillFrames;
    if (!view->HasComponents && !view->HasAbsolute)
        return;
    const bool moved = view->HasAbsolute && (view->Absolute.x != s.LastLocation.x ||
                                             view->Absolute.y != s.LastLocation.y ||
                                             view->Absolute.z != s.LastLocation.z);
    const bool turned = view->HasComponents &&
                        (view->Components[0] != s.LastView[0] || view->Components[1] != s.LastView[1]);
    TypedDebugStrings* log = TypedDebugStrings::GetInstance();
    if (moved || turned) {
        // Only a view held for 21 calls yields a new average; after a shorter one the earlier
        // average is used again.
        if (s.StillFrames == 21 && s.WindowCount > 0)
            s.WindowAverage = s.WindowTotal / static_cast<float>(s.WindowCount);
        if (s.WindowAverage != 0.0f || view->HasAbsolute) {
            const int level = render->InGameSettingsLevel();
            // The half is an integer division: target 35 gives 17. At level 3 an average of 15
            // sets the cap to 2, so the level cannot climb back to 3 here until a new hole or
            // target puts the cap back to 8.
            if (static_cast<float>(target / 2) >= s.WindowAverage && !view->HasAbsolute)
                s.LevelCap = level - 1 < 0 ? 0 : level - 1;
            if (static_cast<float>(low) > s.WindowAverage && level > 0) {
                render->SetInGameSettingsLevel(level - 1);
                log->Log(22, "Decreasing InGameSettingsLevel to:\t%d\tFPS\t%f\n", level - 1,
                         static_cast<double>(s.WindowAverage));
            }
            if (static_cast<float>(high) < s.WindowAverage && level < s.LevelCap) {
                render->SetInGameSettingsLevel(level + 1);
                log->Log(22, "Increasing InGameSettingsLevel to:\t%d\tFPS\t%f\n", level + 1,
                         static_cast<double>(s.WindowAverage));
            }
            s.StillFrames = 0;
            if (view->HasComponents) {
                s.LastView[0] = view->Components[0];
                s.LastView[1] = view->Components[1];
            }
            if (view->HasAbsolute)
                s.LastLocation = view->Absolute;
        }
        s.WindowTotal = 0.0f;
        s.WindowCount = 0;
    }
    // A still view that runs far too slowly drops a level every 20 frames.
    if (s.WindowCount > 0 && s.WindowCount % 20 == 0) {
        const float window = s.WindowTotal / static_cast<float>(s.WindowCount);
        const int level = render->InGameSettingsLevel();
        if (s.StillFrames >= 0 && s.StillFrames <= 21 && low * 0.75 > window && level > 0)
            render->SetInGameSettingsLevel(level - 1);
        s.WindowTotal = 0.0f;
        s.WindowCount = 0;
    }
}

// Takes one measure per slow hole, the first that applies: level to 0, else one visible golfer in
// a game of several players, else the load sizes for a lone golfer. The early returns keep a later
// measure from joining an earlier one.
void RenderSettingsAnim::CutAfterSlowHole() {
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    if (!render)
        return;
    if (render->InGameSettingsLevel() > 0) {
        render->SetInGameSettingsLevel(0);
        GetHSTStatistics().LevelCap = 0;
        return;
    }
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    CGameCommand watched;
    watched.Select(settings ? settings->WatchGroup() : 0);
    if (watched.GetNumPlayers() > 1) {
        render->WorkingNumVisibleGolfers(1);
        return;
    }
    if (render->HoleLoadSize() > 5400 || render->TreeLoadSize() > 2520) {
        render->HoleLoadSize(5400);
        render->TreeLoadSize(2520);
    }
}
