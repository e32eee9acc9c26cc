#pragma once
// What the shell framework calls in the application core (the application object, the main
// window and the root CAppShell), behind a small interface that the application installs at
// start-up. Until it does, a default answers every call with "nothing happened".
#include <cstdint>

class CAppServices {
public:
    virtual ~CAppServices() = default;

    // BareBonesApp::HasPendingMessage: a window message waits in the main thread's queue.
    virtual bool HasPendingMessage() = 0;
    // BareBonesApp::PumpOneMessage: takes and dispatches one message; false on WM_QUIT.
    virtual bool PumpOneMessage() = 0;
    // BareBonesApp::FlushInputMessages: drops queued key and mouse messages; true when a key
    // message or a mouse message other than a move was dropped.
    virtual bool FlushInputMessages() = 0;
    // Shows the frame the last pass drew (nested loops present their own frames, so a box or a
    // pop-up waiting for an answer is seen and time goes on meanwhile).
    virtual void PresentFrame() {}
    // CAppShell::ActivateMainWindow: enables the main window (true) and gives it the focus.
    virtual void ActivateMainWindow(bool enable) = 0;
    // CAppShell::SendSessionMessage: offers {0, code, 0, param} to the session shell; false
    // without a session. For GM_SENDPACKET and GM_SENDPACKET2 the param is a NetworkPacket that
    // the implementation deletes after delivery, also when there is no session.
    virtual bool SendSessionMessage(int code, std::intptr_t param, int flag) = 0;
    // The root's in-front-end flag.
    virtual bool IsInFrontEnd() = 0;

    // The engine's game settings, read through a CSystemCommand: a replay is started / running.
    // They gate input routing in the shell tree.
    virtual bool IsReplayStarted() = 0;
    virtual bool IsReplayRunning() = 0;
};

// No application: no messages, no session, not in the front end, no replay.
class CDefaultAppServices : public CAppServices {
public:
    bool HasPendingMessage() override { return false; }
    bool PumpOneMessage() override { return false; }
    bool FlushInputMessages() override { return false; }
    void ActivateMainWindow(bool) override {}
    bool SendSessionMessage(int, std::intptr_t, int) override { return false; }
    bool IsInFrontEnd() override { return false; }
    bool IsReplayStarted() override { return false; }
    bool IsReplayRunning() override { return false; }
};

// The installed services, or the default when none (or null) is installed. Not owned.
CAppServices& GetAppServices();
void SetAppServices(CAppServices* services);
