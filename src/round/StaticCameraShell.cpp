/*
 * Handles four view states with direct cuts and leaves the others to the base camera. The loaded
 * script supplies the landing view, while the pre-shot and flag views lead on to the swing view.
 */
#include "round/StaticCameraShell.h"

#include "interfaces/GolfCommand.h"
#include "interfaces/RenderSettings.h"

StaticCameraShell::StaticCameraShell(const CRect* rect) : CameraShell(rect) {
    m_AnimationCommand.SetStatic();
}

StaticCameraShell::~StaticCameraShell() = default;

void StaticCameraShell::LoadCameraScript() {
    m_Script.Unload();
    CSystemCommand system;
    CRenderSettings* render = system.Kernel() ? system.GetRenderSettings() : nullptr;
    // Script type 3 picks FixedCamera; any other type, or a missing kernel or settings, falls back
    // to SnapCamera.
    const bool fixed = render && static_cast<int>(render->CameraScriptType()) == 3;
    m_Script.LoadFromFile(fixed ? "FixedCamera" : "SnapCamera", nullptr);
}

unsigned StaticCameraShell::Process() {
    switch (GetState()) {
    case CAMERA_VIEWTEE: CameraViewTee(); break;
    case CAMERA_VIEWSWING: CameraViewSwing(); break;
    case CAMERA_VIEWLANDING: CameraViewLanding(); break;
    case CAMERA_VIEWPRESHOT: CameraViewPreshot(); break;
    // States left to the base return early and so skip DropSwingCursor.
    default: CameraShell::Process(); return 1;
    }
    DropSwingCursor();
    return 1;
}

void StaticCameraShell::CameraViewLanding() { m_Script.ViewLanding(); }

void StaticCameraShell::CameraViewPreshot() { AddStateFront(CAMERA_VIEWSWING); }

void StaticCameraShell::ViewFlag() {
    m_Camera.ViewFlagSoftware();
    AddState(CAMERA_VIEWSWING);
}

void StaticCameraShell::CameraDefaultView() { m_Camera.DefaultView(2); }
