/*
 * Owns a list of heap-allocated cameras addressed by creation order, so an index stays good until
 * all of them are deleted together.
 */
#include "interfaces/CameraManager.h"

#include "interfaces/Camera.h"

CCameraManager::~CCameraManager() {
    RemoveAll();
}

int CCameraManager::CreateCamera(BackgroundFrame* frame) {
    auto* camera = new Camera(frame);
    // Tested before the push, so the camera that enters an empty list becomes the main one.
    camera->SetMainCamera(m_Cameras.empty());
    m_Cameras.push_back(camera);
    return static_cast<int>(m_Cameras.size()) - 1;
}

Camera* CCameraManager::GetCamera(int index) const {
    return index >= 0 && index < GetNumCameras() ? m_Cameras[static_cast<std::size_t>(index)] : nullptr;
}

void CCameraManager::UpdateCameras() {
    for (Camera* camera : m_Cameras)
        camera->Update();
}

void CCameraManager::RemoveAll() {
    for (Camera* camera : m_Cameras)
        delete camera;
    m_Cameras.clear();
}
