#pragma once
// What the shell framework asks of the application core, answered by the application object
// and its root shell. Installed by start-up, removed by shutdown.
#include "shell/AppServices.h"

class BareBonesApp;

class CGolfAppServices : public CAppServices {
public:
    explicit CGolfAppServices(BareBonesApp& app) : m_App(app) {}

    bool HasPendingMessage() override;
    bool PumpOneMessage() override;
    bool FlushInputMessages() override;
    void PresentFrame() override;
    void ActivateMainWindow(bool enable) override;
    bool SendSessionMessage(int code, std::intptr_t param, int flag) override;
    bool IsInFrontEnd() override;
    bool IsReplayStarted() override;
    bool IsReplayRunning() override;

private:
    BareBonesApp& m_App;
};
