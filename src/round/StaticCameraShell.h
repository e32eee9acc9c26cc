#pragma once
// The camera on fixed camera scripts: it cuts to the tee, the swing and the landing instead of
// following the play with scripted moves.
#include "round/CameraShell.h"

class StaticCameraShell : public CameraShell {
public:
    explicit StaticCameraShell(const CRect* rect);
    ~StaticCameraShell() override;

    unsigned Process() override;
    void LoadCameraScript() override;
    void CameraViewLanding() override;
    void CameraViewPreshot() override;
    void ViewFlag() override;
    void CameraDefaultView() override;
};
