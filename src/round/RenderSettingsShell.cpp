/*
 * Finds a render settings level the machine can hold by drawing hidden frames at hole load, timing
 * them and bisecting over the levels. Process runs one test step per call according to the current
 * state, and the steps queue their successors with AddState, so a search is spread over many calls
 * that share the sample index, the last time stamp and the two search bounds. A test takes the
 * adjustment animation out of the animator, and EndHoleLoadHST puts it back, lowers the shared
 * count of running tests and announces the loaded hole. Messages start the tests, seed the
 * frame-rate statistics and re-rank the golfers by camera view to decide which are drawn and which
 * may move.
 */
#include "round/RenderSettingsShell.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "interfaces/ActorTemplate.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Body.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Profile.h"
#include "interfaces/RManager.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TerrainGrass.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "round/HSTSampleTable.h"
#include "round/HoleLoadTestsRunning.h"
#include "round/RenderSettingsAnim.h"
#include "shell/ShellInput.h"

namespace {

TypedDebugStrings* HSTLog() { return TypedDebugStrings::GetInstance(); }

// Gives null without a kernel or a course manager, so callers that use the course directly test
// the result first.
CCourse* HSTCourse() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
    return courses ? courses->GetCourse(-1) : nullptr;
}

CGameSettings* HSTGameSettings() { return CSystemCommand().GetGameSettings(); }

// A negative watch group, or no settings at all, falls back to group 0.
int HSTWatchGroup() {
    CGameSettings* settings = HSTGameSettings();
    return settings && settings->WatchGroup() >= 0 ? settings->WatchGroup() : 0;
}

std::string HSTInstallFolder() {
    char folder[MAX_PATH] = {};
    GetInstallDir(folder);
    return folder;
}

// The file name is appended straight to the install folder, so the folder has to end with a
// backslash. A missing key reads as 0, and the profile object is built anew on each call.
int HSTIniInt(const char* key) {
    CachedProfileC profile((HSTInstallFolder() + "Bin\\KZ.ini").c_str());
    return profile.GetInt("KZ", key, 0);
}

void HSTShadows(bool on) {
    if (CourseRender* renderer = GetCourseRender())
        renderer->EnableHRTerrainShadows(on);
}

} // namespace

// Both settings pointers are fetched once here and kept. The rest of the class tests them for null
// before use, since the shell still has to run its states and messages without them.
RenderSettingsShell::RenderSettingsShell(int) {
    HSTLog()->Log(22, "RenderSettingsShell\n");
    CSystemCommand system;
    m_RenderSettings = system.GetRenderSettings();
    m_MachineSettings = system.GetMachineSettings();
    // The adjustment waits outside the animator until a hole-load test has ended.
    m_Animation = new RenderSettingsAnim(this);
    CAnimationCommand().RemoveAnimation(m_Animation);
}

RenderSettingsShell::~RenderSettingsShell() {
    CAnimationCommand animation;
    if (m_Testing) {
        // Cut short: the round must not wait for this test, and frames are shown again.
        m_Testing = false;
        // Balances the increment in StartHoleLoadHST. EndHoleLoadHST clears m_Testing when it
        // gives the count back itself, so the count is not lowered twice for one test.
        --HoleLoadTestsRunning;
        animation.SetPresent(true);
        TerrainGrass::RenderTest(false);
        TerrainGrass::ForceRender(false);
        HSTShadows(true);
    }
    DeleteOverlayTexts();
    animation.RemoveAnimation(m_Animation);
    delete m_Animation;
    m_Animation = nullptr;
}

void RenderSettingsShell::Enter() {
    HSTLog()->Log(22, "RenderSettingsShell::Start\n");
    CGolfShell::Enter();
}

int RenderSettingsShell::Exit() { return CGolfShell::Exit(); }

// Without an application shell the test counts as being in a round, which makes the camera follow
// the viewed golfer.
bool RenderSettingsShell::IsTestInFrontEnd() const {
    CAppShell* app = GetAppShell();
    return app && app->IsInFrontEnd();
}

// ---------------------------------------------------------------------------------------
// Overlay

void RenderSettingsShell::CreateOverlayTexts() {
    // The lines stack downwards from the top, 20 units each, in a column 200 wide that ends 200
    // short of the right edge. With the fallback width of 1024 the column runs from 624 to 824,
    // and the fourth line covers 60 to 80.
    const int width = gpDisplay ? gpDisplay->FullScreenRect().Width() : 1024;
    CAnimationCommand animation;
    for (int i = 0; i < NumOverlayLines; ++i) {
        const CRect box(width - 400, 20 * i, width - 200, 20 * i + 20);
        auto* info = new TextInfo("        ", box, 12, 32, 0, static_cast<DWORD>(-1), false, 0.0f);
        info->SetTextColorOn(255, static_cast<DWORD>(-1));
        info->SetFont(8, "QVX Sans", false, true, -1);
        m_OverlayTexts[i] = new AnimatedText(info);
        m_OverlayTexts[i]->SetSortOrder(static_cast<SortOrder>(38));
        // The round's overlay, under the boxes opened over the round.
        m_OverlayTexts[i]->SetDrawLayer(DrawLayer_Round);
        animation.AddAnimation(m_OverlayTexts[i]);
    }
    // New lines start blank and stay so until OnKey moves the mode on, because Process fills them
    // in modes 1 and 2 alone.
    m_OverlayMode = 0;
}

void RenderSettingsShell::DeleteOverlayTexts() {
    CAnimationCommand animation;
    for (AnimatedText*& text : m_OverlayTexts) {
        if (!text)
            continue;
        // The animator was handed this pointer, so it has to let go of the text before the text is
        // deleted. Clearing the slot afterwards lets GM_RENDERCHECK see that the overlay must be
        // created again.
        animation.RemoveAnimation(text);
        delete text;
        text = nullptr;
    }
}

// The R key steps the overlay through off, average only and all four lines, provided FrameRate in
// the ini file is not 0. The ini file is read last, so other keys do not cost a file lookup. The
// result is false even when the mode changed, so it says nothing about whether the key was used.
bool RenderSettingsShell::OnKey(KeyboardInput* input) {
    if (!input || input->Message != WM_KEYDOWN || input->Key != 'R' || HSTIniInt("FrameRate") == 0)
        return false;
    // The mode goes 0, 1, 2 and back to 0. Entering 0 or 1 blanks every line, as the lines shown
    // in mode 2 would otherwise keep their last text; in mode 1 Process then refills the first
    // line.
    m_OverlayMode = (m_OverlayMode + 1) % 3;
    if (m_OverlayMode != 2)
        for (AnimatedText* text : m_OverlayTexts)
            if (text)
                text->SetText("");
    return false;
}

// ---------------------------------------------------------------------------------------
// Frame and messages

unsigned RenderSettingsShell::Process() {
    // The overlay belongs to the round, so it is dropped once the front end is showing. This comes
    // before the refresh below, which would otherwise write to lines about to be deleted.
    if (IsTestInFrontEnd() && m_OverlayTexts[0])
        DeleteOverlayTexts();
    if (m_OverlayMode != 0 && m_OverlayTexts[0]) {
        const HSTStatistics& s = GetHSTStatistics();
        char line[96];
        std::snprintf(line, sizeof line, "Hole Avg FPS: %f", s.HoleCount != 0.0 ? s.HoleSum / s.HoleCount : 0.0);
        m_OverlayTexts[0]->SetText(line);
        if (m_OverlayMode == 2) {
            std::snprintf(line, sizeof line, "Hole Low FPS: %f", s.HoleLow);
            m_OverlayTexts[1]->SetText(line);
            std::snprintf(line, sizeof line, "Hole High FPS: %f", s.HoleHigh);
            m_OverlayTexts[2]->SetText(line);
            std::snprintf(line, sizeof line, "Settings Level: %d",
                          m_RenderSettings ? static_cast<int>(m_RenderSettings->SettingsLevel()) : 0);
            m_OverlayTexts[3]->SetText(line);
        }
    }
    // One step of a test runs per call, before the base class does its own processing. A step that
    // needs a successor adds the next state itself.
    switch (GetState()) {
    case RENDERSET_PREGAMEHST: PregameHST(); break;
    case RENDERSET_STARTHOLELOADHST: StartHoleLoadHST(); break;
    case RENDERSET_CONTINUEHOLELOADHST: ContinueHoleLoadHST(); break;
    case RENDERSET_INITIALHSTRENDERS: InitialHSTRenders(); break;
    case RENDERSET_BENCHMARK: RunSpeedTest(); break;
    default: break;
    }
    return CGolfShell::Process();
}

// A null input is treated as code 0 and falls through to the base class, which also receives each
// message handled here.
bool RenderSettingsShell::OnMessage(MessageInput* input) {
    switch (input ? input->Code : 0) {
    case GM_RENDERCHECK: {
        if (!IsTestInFrontEnd() && !m_OverlayTexts[0])
            CreateOverlayTexts();
        if (m_RenderSettings) {
            // The round starts from in-game level 4 with the configured number of golfers, undoing
            // what the adjustment cut in an earlier round.
            m_RenderSettings->SetInGameSettingsLevel(4);
            m_RenderSettings->WorkingNumVisibleGolfers(m_RenderSettings->NumberVisibleGolfers());
        }
        HSTStatistics& s = GetHSTStatistics();
        // Seeds the averages with one made-up sample each, so that they are defined before the
        // first real frame: 35 / 1 gives a window average of 35, and 100 / 1 a hole average of
        // 100. LastHole of -1 matches no real hole number.
        s.WindowTotal = 35.0f;
        s.WindowCount = 1;
        s.LastHole = -1;
        s.HoleSum = 100.0;
        s.HoleCount = 1.0;
        break;
    }
    case GM_CAMERA1123: UpdateVisibleGolfers(); break;
    case GM_CAMERAOFF:
        // A test in progress is left to finish, because a restart would reset its search bounds
        // and raise the running count a second time.
        if (!m_Testing)
            AddState(RENDERSET_STARTHOLELOADHST);
        break;
    case GM_BENCHMARKSTART: AddState(RENDERSET_BENCHMARK); break;
    default: break;
    }
    return CGolfShell::OnMessage(input);
}

// ---------------------------------------------------------------------------------------
// Tests

void RenderSettingsShell::PregameHST() {
    HSTLog()->Log(22, "RenderSettingsShell::PregameHST\n");
    // The video memory is asked for while it is still 0 and then kept, so a later run reuses the
    // first answer. Without a display it stays 0, and the defaults are chosen with that value.
    if (m_VideoMemory == 0 && gpDisplay)
        m_VideoMemory = gpDisplay->GetTotalVRAM();
    HSTLog()->Log(22, "VendorID:\t%d\n", gpDisplay ? static_cast<int>(gpDisplay->GetAdapterVendorID()) : 0);
    const D3DAdapterInfo* adapter = gpDisplay ? gpDisplay->GetAdapterInfo() : nullptr;
    HSTLog()->Log(22, "DeviceID:\t%d\n", adapter ? static_cast<int>(adapter->DeviceId) : 0);
    HSTLog()->Log(22, "VRAM:\t%d\n", static_cast<int>(m_VideoMemory));
    if (!m_RenderSettings)
        return;
    m_RenderSettings->SetDefaultRAMSettings(m_MachineSettings ? m_MachineSettings->AvailableRAM() : 0, m_VideoMemory);
    m_RenderSettings->SaveToRegistry();
}

// The level is stored first because the second call takes no argument and works from the stored
// one. It is held in an unsigned char, so callers must pass 0 to 255.
void RenderSettingsShell::ApplyLevel(int level) {
    if (!m_RenderSettings)
        return;
    m_RenderSettings->SettingsLevel(static_cast<unsigned char>(level));
    m_RenderSettings->SetIGHSTFromCurrLevel();
}

void RenderSettingsShell::RenderTestFrame() {
    HSTShadows(false);
    CAnimationCommand().UpdateAnimations();
    HSTShadows(true);
}

void RenderSettingsShell::StartHoleLoadHST() {
    HSTLog()->Log(22, "RenderSetttingsShell::StartHoleLoadHST\n");
    // Flag and count are raised before the early exit below, because EndHoleLoadHST lowers both on
    // every path.
    m_Testing = true;
    ++HoleLoadTestsRunning;
    CAnimationCommand animation;
    animation.RemoveAnimation(m_Animation);
    m_LevelsMeasured.clear();
    // Without dynamic cameras there is nothing to search: the current level is kept, yet the hole
    // is still announced as loaded so that the round can go on.
    if (!m_RenderSettings || !m_RenderSettings->DynamicCameras()) {
        EndHoleLoadHST();
        return;
    }
    HSTLog()->Log(22, "Starting Hole Load HST - Setting %d\n", static_cast<int>(m_RenderSettings->SettingsLevel()));
    if (CCourse* course = HSTCourse())
        course->InitializeGrassGrids();
    animation.SetPresent(false);
    UpdateGolferShader();
    TerrainGrass::RenderTest(true);
    m_RenderSettings->SetIGHSTFromCurrLevel();
    // The bounds describe the candidates still open, with the upper one starting one past the last
    // level. The search treats a higher level number as faster to draw and looks for the lowest
    // number that reaches the target.
    m_SearchLow = 0;
    m_SearchHigh = m_RenderSettings->GetNumHSTSettingsLevels();
    m_LevelsTested.assign(static_cast<std::size_t>(m_SearchHigh), 0);
    m_SampleIndex = 0;
    // Two frames are drawn without being recorded, so that one-time costs of the new hole stay out
    // of the timing. The second also leaves the time stamp from which the first sample is
    // measured.
    AddState(RENDERSET_INITIALHSTRENDERS);
    AddState(RENDERSET_INITIALHSTRENDERS);
    AddState(RENDERSET_CONTINUEHOLELOADHST);
}

void RenderSettingsShell::InitialHSTRenders() {
    HSTLog()->Log(22, "RenderSettingsShell::InitialHSTRenders\n");
    HSTFrameTest();
    m_LastStamp = GetAccurateTickCount();
}

// Places camera 0 and draws one test frame. It also decides m_LessonTarget, which
// ContinueHoleLoadHST reads afterwards to raise the target rate, so it must run before the rate is
// judged.
void RenderSettingsShell::HSTFrameTest() {
    HSTLog()->Log(22, "RenderSettingsShell::HSTFrameTest\n");
    CGameSettings* settings = HSTGameSettings();
    m_LessonTarget = settings && static_cast<int>(settings->GameType()) == 13;
    CCameraCommand camera;
    camera.Select(0);
    if (m_LessonTarget) {
        // The lesson's start, a little above the ground.
        CGameCommand watched;
        watched.Select(HSTWatchGroup());
        float x = 0.0f, z = 0.0f;
        watched.GetLCStartLocation(x, z, watched.GetHoleNumber());
        APosition place(x, 0.0f, z);
        if (CCourse* course = HSTCourse()) {
            course->MakeGameWorldPosition(place);
            // The height is looked up after the conversion to world coordinates, since the terrain
            // query expects those. Without a course the camera stays at height 0.
            place.y = course->GetTerrainHeight(place.x, place.z, 0, FlagOp_Any, 0, nullptr, nullptr) + 48.0f;
        }
        camera.MoveAbsolute(place, CameraStart_Now, 0);
    } else {
        const bool frontEnd = IsTestInFrontEnd();
        APosition offset(0.0f, 96.0f, -360.0f);
        // The first three samples move the camera in from -360 to -348 and -336, and later ones
        // return to -360. The four samples that are averaged therefore include one moved frame,
        // index 2.
        if (m_SampleIndex >= 0 && m_SampleIndex < 3)
            offset.z += 12.0f * static_cast<float>(m_SampleIndex);
        camera.Attach(frontEnd ? CameraObject_Golfer : CameraObject_ViewedGolfer, 0.0f, offset, CameraPath_Straight,
                      CameraStart_Now, 0);
        camera.Target(frontEnd ? CameraObject_Ball : CameraObject_ViewedGolfer, 0.0f, CameraPath_Straight,
                      CameraStart_Now);
    }
    RenderTestFrame();
}

// Records one frame time per call until six are in, then judges the level and picks the next one.
// The search ends when the next level equals the one just measured.
void RenderSettingsShell::ContinueHoleLoadHST() {
    HSTLog()->Log(22, "RenderSettingsShell::ContinueHoleLoadHST\n");
    HSTFrameTest();
    const DWORD now = GetAccurateTickCount();
    if (m_SampleIndex < 0 || m_SampleIndex >= NumSamples)
        m_SampleIndex = 0;
    // The sample spans from the previous stamp to now, so it includes whatever ran between two
    // calls and not just the drawing. Both values are unsigned 32-bit, so the difference stays
    // right when the tick counter wraps.
    m_FrameSamples[m_SampleIndex++] = now - m_LastStamp;
    if (m_SampleIndex < NumSamples) {
        HSTLog()->Log(22, "AddState CONTINUEHOLELOADHST\n");
        AddState(RENDERSET_CONTINUEHOLELOADHST);
        m_LastStamp = now;
        return;
    }
    m_SampleIndex = 0;
    CRenderSettings* render = m_RenderSettings;
    if (!render) {
        EndHoleLoadHST();
        return;
    }
    const int numLevels = render->GetNumHSTSettingsLevels();
    const int level = render->SettingsLevel();
    if (level >= 0 && level < static_cast<int>(m_LevelsTested.size())) {
        m_LevelsTested[static_cast<std::size_t>(level)] = 1;
        HSTLog()->Log(22, "mLevelTested[%d]=%d\n", level, 1);
    }
    // The level found last can appear twice in a row, because a level reached by closing the
    // bounds is measured once more before the search ends.
    m_LevelsMeasured.push_back(level);
    // The first two samples are discarded as warm-up. Times of 30, 34, 33 and 35 ms average 33 ms,
    // which is 30.3 frames per second; an average of 0 ms counts as 1000.
    const double frameMs =
        (m_FrameSamples[2] + m_FrameSamples[3] + m_FrameSamples[4] + m_FrameSamples[5]) / 4.0;
    const double rate = frameMs > 0.0 ? 1000.0 / frameMs : 1000.0;
    // These are read before ApplyLevel can change them, so that the comparisons further down show
    // what has to be rebuilt.
    const float oldGrass = render->GrassDetail();
    const float oldLife = render->CLSDensity();
    const float oldGallery = render->GalleryDensity();
    const int oldShader = render->GolferSkinShader();
    HSTLog()->Log(22, "%d\t%f\n", level, rate);
    HSTLog()->Log(22, "oldShader=%d\n", oldShader);
    HSTLog()->Log(22, "oldGrassDetail=%.2f\n", static_cast<double>(oldGrass));
    HSTLog()->Log(22, "oldCLSDensity=%.2f\n", static_cast<double>(oldLife));
    HSTLog()->Log(22, "oldGalleryDensity=%.2f\n", static_cast<double>(oldGallery));

    double target = render->TargetFrameRate();
    if (m_LessonTarget)
        target *= 1.3;
    // Half a frame of tolerance keeps a rate just under the target from failing. A target of 30
    // passes from 29.5, and in a lesson 30 becomes 39 and passes from 38.5.
    const double threshold = target - 0.5;
    // With 8 levels and a start at 4, a slow result sets low to 5 and the next level is (5 + 8) /
    // 2 = 6. If 6 is fast enough, high becomes 6 and 5 is tried; if 5 passes, high is 5 and the
    // search ends there. Once the bounds meet they no longer move, so the last measurement cannot
    // reopen the search.
    if (rate < threshold && m_SearchLow < m_SearchHigh)
        m_SearchLow = level + 1;
    else if (rate >= threshold && m_SearchLow < m_SearchHigh)
        m_SearchHigh = level;
    // If even the last level is too slow, low reaches the number of levels; the clamp brings it
    // back to the last level, which equals the one measured and ends the search.
    const int next = std::clamp((m_SearchLow + m_SearchHigh) / 2, 0, numLevels - 1);
    const bool finished = next == level;
    if (!finished) {
        HSTLog()->Log(22, "level != lastLevel so update settings=%d\n", next);
        ApplyLevel(next);
    }
    HSTLog()->Log(22, "grassDetail=%.2f\n", static_cast<double>(render->GrassDetail()));
    HSTLog()->Log(22, "CLSDensity=%.2f\n", static_cast<double>(render->CLSDensity()));
    if (CCourse* course = HSTCourse()) {
        const float grass = render->GrassDetail();
        if (grass != oldGrass) {
            // The grass is rebuilt unless both densities are at most 0.3 or both at least 0.4.
            // Going from 0.2 to 0.5 rebuilds it, while 0.5 to 0.8 only sets the grids up again.
            if ((oldGrass < 0.4f && grass > 0.3f) || (oldGrass > 0.3f && grass < 0.4f)) {
                course->DestroyTerrainGrass();
                course->SetupTerrainGrass();
            } else {
                course->InitializeGrassGrids();
            }
        }
    }
    if (!IsTestInFrontEnd() && render->GolferSkinShader() != oldShader) {
        UpdateGolferShader();
        HSTLog()->Log(22, "updated golfer shader\n");
    }
    if (finished) {
        HSTLog()->Log(22, "call EndHoleLoadHST\n");
        EndHoleLoadHST();
        return;
    }
    HSTLog()->Log(22, "AddState CONTINUEHOLELOADHST\n");
    AddState(RENDERSET_CONTINUEHOLELOADHST);
    // Stamped again after the settings have changed, so that rebuilding grass and shaders is not
    // charged to the first sample of the new level.
    m_LastStamp = GetAccurateTickCount();
}

// Closes a test on every path, including one that stopped before drawing anything. The chosen
// level is saved for the course, the trees are warmed up if dynamic cameras are on, and then the
// round is released.
void RenderSettingsShell::EndHoleLoadHST() {
    HSTLog()->Log(22, "RenderSettingsShell::EndHoleLoadHST\n");
    m_Testing = false;
    m_LevelsTested.clear();
    TerrainGrass::RenderTest(false);
    CRenderSettings* render = m_RenderSettings;
    CAnimationCommand animation;
    if (render) {
        render->SaveSettingsLevelToRegistry(HSTCourse(), render->SettingsLevel());
        HSTLog()->Log(22, "Ending Hole Load HST - Setting %d\n", static_cast<int>(render->SettingsLevel()));
    }
    if (render && render->DynamicCameras()) {
        // Warm the trees' levels of detail up, still unseen.
        const unsigned transition = render->TreeLODTransition();
        const unsigned dist1 = render->TreeLOD1Dist(), dist2 = render->TreeLOD2Dist(), dist3 = render->TreeLOD3Dist();
        const unsigned trees = render->NumberAnimatedTrees();
        // Both automatic switches are read before either is turned off, then stay off while the
        // tree values are forced. They are restored after the saved distances.
        const bool allAuto = render->UseAllAutoSettings() && render->DynamicCameras();
        const bool autoTrees = render->AutoSetTreeDetDist();
        render->SetUseAllAutoSettings(false);
        render->AutoSetTreeDetDist(false);
        CCourse* course = HSTCourse();
        const bool viewer = course && course->IsInCustomViewer();
        CCameraCommand camera;
        camera.Select(0);
        if (!viewer)
            camera.DefaultView(1);
        RenderTestFrame();
        // Goes from level 2 down to the configured tree level, and draws nothing if that is above
        // 2. At 2 the first two distances are 0, at 1 the second becomes 216000, and at 0 the
        // first becomes 144000 as well. Four quarter-turn angles are drawn for each, so a tree
        // level of 0 costs 12 frames.
        for (int level = 2; level >= static_cast<int>(render->TreeLOD()); --level) {
            render->TreeLODTransition(72000);
            render->TreeLOD1Dist(level == 0 ? 144000 : 0);
            render->TreeLOD2Dist(level < 2 ? 216000 : 0);
            render->TreeLOD3Dist(288000);
            render->NumberAnimatedTrees(32);
            TerrainGrass::ForceRender(true);
            for (int i = 0; i < 4; ++i) {
                camera.RotateY(static_cast<float>(i * std::numbers::pi / 2.0), 0.0f, CameraStart_Now);
                animation.UpdateAnimations();
            }
        }
        if (!viewer)
            camera.DefaultView(1);
        render->TreeLODTransition(transition);
        render->TreeLOD1Dist(dist1);
        render->TreeLOD2Dist(dist2);
        render->TreeLOD3Dist(dist3);
        render->NumberAnimatedTrees(trees);
        render->SetUseAllAutoSettings(allAuto);
        render->AutoSetTreeDetDist(autoTrees);
        TerrainGrass::ForceRender(true);
        // One more hidden frame is drawn with the restored settings and camera before presenting
        // resumes, so the forced tree distances do not show.
        animation.UpdateAnimations();
        TerrainGrass::ForceRender(false);
        animation.SetPresent(true);
    }
    // The count is lowered before the message goes out, so a receiver that checks it no longer
    // finds this test in it.
    --HoleLoadTestsRunning;
    SendRootMessage(GM_HOLELOADED);
    animation.AddAnimation(m_Animation);
}

// Tells the body of each player in the watched group that the shader setting changed. Players or
// bodies that do not exist are skipped.
void RenderSettingsShell::UpdateGolferShader() {
    HSTLog()->Log(22, "RenderSettingsShell::UpdateGolferShader\n");
    CGameCommand watched;
    if (!watched.Select(HSTWatchGroup()))
        return;
    for (int i = 0; i < watched.GetNumPlayers(); ++i)
        if (CPlayer* player = watched.GetPlayer(i))
            if (BodyC* body = player->GetBody())
                body->ShaderChanged();
}

// ---------------------------------------------------------------------------------------
// Speed test

void RenderSettingsShell::RunSpeedTest() {
    HSTSampleTable table;
    CAnimationCommand animation;
    // The adjustment must not change the level while fixed levels are being timed.
    animation.RemoveAnimation(m_Animation);
    CCourse* course = HSTCourse();
    CRenderSettings* render = m_RenderSettings;
    if (!course || !render)
        return;
    const bool frontEnd = IsTestInFrontEnd();
    const ObjectType follow = frontEnd ? CameraObject_Golfer : CameraObject_ViewedGolfer;
    const ObjectType target = frontEnd ? CameraObject_Ball : CameraObject_ViewedGolfer;
    CCameraCommand camera;
    camera.Select(0);
    APosition offset(0.0f, 96.0f, -360.0f);
    TerrainGrass::RenderTest(true);
    if (CRData* data = GetCRDataPtr())
        data->DisableOcclusionQuery();
    HSTShadows(false);
    auto prepare = [&] {
        // The offset is captured by reference, so the step adds up over the calls. With a sample
        // index of 0 or below the step is 0 and the camera keeps its distance of 360 at every
        // level.
        offset.z += 12.0f * static_cast<float>(m_SampleIndex < 0 ? 0 : m_SampleIndex);
        camera.Attach(follow, 0.0f, offset, CameraPath_Straight, CameraStart_Now, 1);
        camera.Target(target, 0.0f, CameraPath_Straight, CameraStart_Now);
    };
    for (int level = 0; level < HSTSampleTable::NumLevels; ++level) {
        ApplyLevel(level);
        course->DestroyTerrainGrass();
        course->SetupTerrainGrass();
        course->InitializeGrassGrids();
        UpdateGolferShader();
        // Three untimed frames follow each rebuild of the grass and shaders, so that their
        // one-time cost stays out of the seven timed ones.
        for (int i = 0; i < 3; ++i) {
            prepare();
            animation.UpdateAnimations();
        }
        for (int i = 0; i < 7; ++i) {
            prepare();
            // Only the frame itself lies between the two readings; placing the camera does not
            // count. At 10,000,000 ticks per second there are 10,000 per millisecond, so a
            // difference of 165,000 is recorded as 16.5 ms.
            const ULONGLONG before = GetVeryAccurateTickCount();
            animation.UpdateAnimations();
            const ULONGLONG after = GetVeryAccurateTickCount();
            const double perMs = static_cast<double>(GetNSecHz()) / 1000.0;
            table.AddSample(level, static_cast<float>(static_cast<double>(after - before) / perMs));
        }
    }
    HSTShadows(true);
    if (CRData* data = GetCRDataPtr())
        data->EnableOcclusionQuery();

    CGameSettings* settings = HSTGameSettings();
    // The results go into the user data folder: the install folder may not be writable (and in
    // a build it is the source tree's own).
    char userData[MAX_PATH] = {};
    GetUserDataPath(userData);
    const std::string path = HSTSampleTable::ResultsPath(userData, settings ? settings->getBenchmarkName() : "",
                                                         HSTSampleTable::ReadVersion(HSTInstallFolder()));
    // A failed write is reported in the log and on the error stream, and the application is still
    // asked to close, so an unattended run does not hang.
    if (!table.WriteAverages(path.c_str())) {
        HSTLog()->Log(22, "RenderSettingsShell::RunSpeedTest: cannot write %s\n", path.c_str());
        std::fprintf(stderr, "speed test: cannot write %s\n", path.c_str());
    }
    CAppShell* app = GetAppShell();
    if (app && app->GetMainFrame())
        app->GetMainFrame()->RequestClose();
    if (settings)
        settings->RemoveBackup();
}

// ---------------------------------------------------------------------------------------
// Visible golfers

std::int32_t RenderSettingsShell::ScoreGolfer(bool inFront, float distance, bool soleLocalHumanInFront,
                                              bool followed, bool quitter) {
    // A golfer in front at 800 scores 5000 + 10000 = 15000, or 25000 as the only local human. The
    // followed bonus outweighs both other bonuses and the distance part together, and the quitter
    // penalty outweighs all the bonuses.
    std::int32_t score = inFront ? 5000 : 0;
    score += static_cast<std::int32_t>(10800.0f - distance);
    if (soleLocalHumanInFront)
        score += 10000;
    if (followed)
        score += 100000;
    if (quitter)
        score -= 900000;
    return score;
}

void RenderSettingsShell::ApplyVisibleGolfers(std::vector<GolferEntry>& entries, int numVisible, int numMoving,
                                              bool frozen) {
    // Any number above 1 opens four slots, and anything else opens one: 2 gives 4, while 0 and 1
    // give 1. Zero moving golfers likewise becomes one.
    const int visibleSlots = (numVisible == 0 ? 1 : numVisible) > 1 ? 4 : 1;
    const int movingSlots = numMoving == 0 ? 1 : numMoving;
    if (!frozen)
        for (std::size_t pass = 0; pass + 1 < entries.size(); ++pass)
            for (std::size_t i = 0; i + 1 < entries.size() - pass; ++i)
                if (entries[i].Score < entries[i + 1].Score)
                    std::swap(entries[i], entries[i + 1]);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        BodyC* body = entries[i].Body;
        if (!body)
            continue;
        // Slots are counted by position in the list, so an entry that is hidden or has no body
        // still uses one up. While frozen, all bodies are hidden and the list keeps the caller's
        // order, which then decides who may move.
        body->Hide(static_cast<int>(i) >= visibleSlots || frozen || entries[i].Hidden);
        body->CanMove(static_cast<int>(i) < movingSlots);
    }
}

// Ranks the golfers of the watched group by the current camera view. Replays return early, leaving
// their golfers as they are.
void RenderSettingsShell::UpdateVisibleGolfers() {
    CGameSettings* settings = HSTGameSettings();
    if (!settings || settings->IsLoadedReplay() || settings->IsReplayRunning())
        return;
    CGameCommand watched;
    if (!watched.Select(settings->WatchGroup()))
        return;
    const int localHumans = watched.GetNumLocalHumans();
    CCameraCommand camera;
    camera.Select(0);
    const APosition* eye = camera.GetPosition();
    const APosition* look = camera.GetOrientation();
    const APosition at = eye ? *eye : APosition();
    APosition direction = look ? *look : APosition(0.0f, 0.0f, 1.0f);
    // Height is dropped from both the view and the golfer directions, so a camera looking steeply
    // down still judges by compass direction.
    direction.y = 0.0f;
    direction.SafeNormalize();
    const int count = std::min(watched.GetNumPlayers(), 254);
    const int followed = camera.GetFollowingPlayerId();
    std::vector<GolferEntry> entries;
    for (int i = 0; i < count; ++i) {
        GolferEntry entry;
        CPlayer* player = watched.GetPlayer(i);
        if (player) {
            entry.Body = player->GetBody();
            entry.Hidden = player->IsQuitter() || player->CutPlayer();
        }
        if (entry.Body && player) {
            const Position* where = entry.Body->GetPosition();
            const float distance = where->GetLocation().DistanceFrom(at.x, at.z);
            APosition toBody(where->x - at.x, 0.0f, where->z - at.z);
            toBody.SafeNormalize();
            // The dot product of two unit vectors is the cosine of the angle between them, so
            // above 0.8 means within about 37 degrees of the view direction.
            const bool inFront = toBody.x * direction.x + toBody.z * direction.z > 0.8f;
            entry.Score = ScoreGolfer(inFront, distance, localHumans == 1 && player->IsLocalHuman() && inFront,
                                      i == followed, player->IsQuitter());
        }
        // Players without a body are added too, with score 0, so the list holds one entry per
        // counted player.
        entries.push_back(entry);
    }
    CRenderSettings* render = m_RenderSettings;
    // Without render settings the call uses 4 visible golfers and 1 moving one. The visible number
    // is the working value, which can differ from the configured one during a round.
    ApplyVisibleGolfers(entries, render ? static_cast<int>(render->WorkingNumVisibleGolfers()) : 4,
                        render ? render->NumberMovingGolfers() : 1, m_GolfersFrozen);
}
