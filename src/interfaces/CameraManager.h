#pragma once
// The engine's camera manager (the kernel's CameraManager) with the cameras it owns, and the
// plain record of a camera move.
#include <cstring>
#include <vector>

#include "platform/WinTypes.h"

class Camera;
class BackgroundFrame;

#pragma pack(push, 1)
// A camera move as the engine keeps it; the same layout as CameraTransition.
struct CameraTransitionBase {
    CameraTransitionBase() = default;
    CameraTransitionBase(const CameraTransitionBase&) = default;
    CameraTransitionBase& operator=(const CameraTransitionBase&) = default;

    DWORD Words[7] = {};
    DWORD Kind = 7;
    BYTE Byte8 = 0;
    DWORD Word9 = 0;
    BYTE Byte10 = 1;
};
#pragma pack(pop)
static_assert(sizeof(CameraTransitionBase) == 38);

class CCameraManager {
public:
    CCameraManager() = default;
    // Deletes its cameras.
    ~CCameraManager();
    // The manager owns its cameras: a copy would free them twice, so there is none.
    CCameraManager(const CCameraManager&) = delete;
    CCameraManager& operator=(const CCameraManager&) = delete;

    int GetNumCameras() const { return static_cast<int>(m_Cameras.size()); }

    // Engine side: a new camera drawn into the frame (camera 0 is the main camera, whose view
    // goes to the renderer); its index.
    int CreateCamera(BackgroundFrame* frame);
    // The camera of that index, or null.
    Camera* GetCamera(int index) const;
    // Brings every camera to the present moment.
    void UpdateCameras();
    // Deletes every camera (the end of a session).
    void RemoveAll();

private:
    DWORD m_Word1 = 0;
    std::vector<Camera*> m_Cameras; // owned
};
