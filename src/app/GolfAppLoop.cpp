// The idle-driven main loop, the inactive loop, the message pump of the nested loops and the
// shutdown order of the application object.
#include <cstdlib>
#include <exception>

#include "app/AppShell.h"
#include "app/CrashReport.h"
#include "app/GolfApp.h"
#include "app/MainFrame.h"
#include "interfaces/Animator.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/SoundCommand.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "shell/ShellCallScope.h"

namespace {

// When the last GM_INACTIVEHEARTBEAT went out; kept from one inactive period to the next.
DWORD g_LastHeartbeat = 0;

void SetGamma(float red, float green, float blue, float overall) {
    if (gpDisplay && gpDisplay->Get3DDevice8())
        gpDisplay->Get3DDevice8()->AdjustGamma(red, green, blue, overall);
}

} // namespace

int BareBonesApp::Run() {
    return RunMessageLoop();
}

int BareBonesApp::RunMessageLoop() {
    try {
        int result = 0;
        while (!StepMessageLoop(result)) {
        }
        return result;
    } catch (const std::exception& e) {
        // An unexpected exception on the main thread: the crash report is written, and the
        // exception goes on to end the process.
        WriteCppExceptionReport("main thread");
        TypedDebugStrings::GetInstance()->Log(30, "BareBonesApp::RunMessageLoop: exception on the main thread: %s\n",
                                              e.what());
        throw;
    } catch (...) {
        WriteCppExceptionReport("main thread");
        TypedDebugStrings::GetInstance()->Log(30, "BareBonesApp::RunMessageLoop: exception on the main thread\n");
        throw;
    }
}

bool BareBonesApp::StepMessageLoop(int& result) {
    if (m_QuitRequested)
        CarryOutQuit();
    if (m_QuitPending) {
        result = Shutdown();
        return true;
    }
    if (!HasPendingMessage()) {
        UpdateGlobalClock();
        if (m_MainFrame && !m_MainFrame->IsActive() && !m_Closing) {
            WaitWhileInactive();
            if (m_QuitPending) {
                result = Shutdown();
                return true;
            }
            if (m_QuitRequested)
                return false;
        }
        if (!m_Root || !m_Root->RunFrame()) {
            result = Shutdown();
            return true;
        }
        // The frame the animation update drew goes to the screen; the frame may have put
        // something else under the still pointer, whose shape then follows.
        if (m_MainFrame) {
            platform::PresentFrame(m_MainFrame->GetWindow());
            m_MainFrame->RefreshCursorShape();
        }
        // The frame's log lines go to the file in one batch (the registry flushed with the frame).
        TypedDebugStrings::GetInstance()->Flush();
        return false;
    }
    if (!PumpMessage(true) || m_QuitPending) {
        result = Shutdown();
        return true;
    }
    return false;
}

bool BareBonesApp::HasPendingMessage() {
    MSG msg;
    return PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

int BareBonesApp::PumpOneMessage() {
    // Called by the nested loops (and by anything that pumps before the main loop starts): a
    // quit taken here is kept for the main loop.
    return PumpMessage(false);
}

int BareBonesApp::PumpMessage(bool outermost) {
    // A nested loop stops pumping once a quit waits for the outermost loop.
    if (!outermost && (m_QuitPending || m_QuitRequested))
        return 0;
    MSG msg;
    if (GetMessage(&msg, nullptr, 0, 0) == 0) {
        if (!outermost) {
            // Taken inside a nested loop: kept, so the outermost loop ends too.
            m_QuitPending = true;
            m_QuitCode = static_cast<int>(msg.wParam);
        }
        return 0;
    }
    const bool consumed = m_MainFrame && m_MainFrame->PreTranslateMessage(&msg);
    if (!consumed && msg.message != IdleKickMessage) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The take-down of a quit pumps too (the round's ending screen): it goes on, inactive or not.
    if (m_MainFrame && !m_MainFrame->IsActive() && !m_Closing)
        WaitWhileInactive();
    return (!outermost && (m_QuitPending || m_QuitRequested)) ? 0 : 1;
}

int BareBonesApp::WaitWhileInactive() {
    SetGamma(InactiveGamma, InactiveGamma, InactiveGamma, InactiveGamma);
    if (m_Root)
        m_Root->Pause(true);
    CSoundCommand().TurnOff();

    // A quit taken or confirmed while inactive ends the wait: the program ends, inactive or not.
    while (m_MainFrame && !m_MainFrame->IsActive() && !m_QuitPending && !m_QuitRequested) {
        MSG msg;
        if (GetMessage(&msg, nullptr, 0, 0) == 0) {
            m_QuitPending = true;
            m_QuitCode = static_cast<int>(msg.wParam);
            break;
        }
        DispatchMessage(&msg);
        const DWORD now = GetTickCount();
        if (static_cast<DWORD>(now - g_LastHeartbeat) > InactiveHeartbeatInterval) {
            SendRootMessage(GM_INACTIVEHEARTBEAT);
            g_LastHeartbeat = now;
        }
    }

    if (m_Root)
        m_Root->Pause(false);
    CSoundCommand().TurnOn();
    if (!m_QuitPending && !m_QuitRequested) {
        SendRootMessage(GM_APPACTIVATED);
        if (m_Root && gpDisplay && !gpDisplay->IsDeviceReady() && !m_Root->IsInFrontEnd()) {
            CErrorCommand error;
            error.Show(Text_DeviceLost, Text_AppTitle, MessageBoxStyle_OK);
            {
                CShellCallScope scope;
                m_Root->Exit();
            }
            std::_Exit(EXIT_FAILURE); // a failure, said in the box above
        }
    }
    float levels[4] = {InactiveGamma, InactiveGamma, InactiveGamma, InactiveGamma};
    if (CRenderSettings* render = CSystemCommand().GetRenderSettings())
        render->GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
    SetGamma(levels[0], levels[1], levels[2], levels[3]);
    return 1;
}

bool BareBonesApp::FlushInputMessages() {
    bool input = false;
    bool quit = false;
    int quitCode = 0;
    MSG msg;
    // A filtered removal also takes a waiting quit message (once the range is empty); it is
    // put back afterwards.
    auto drain = [&](UINT first, UINT last) {
        while (PeekMessage(&msg, nullptr, first, last, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(msg.wParam);
                return;
            }
            if (msg.message != WM_MOUSEMOVE)
                input = true;
        }
    };
    drain(WM_KEYFIRST, WM_KEYLAST);
    drain(WM_MOUSEFIRST, WM_MOUSELAST);
    if (quit)
        PostQuitMessage(quitCode);
    return input;
}

void BareBonesApp::RequestQuit(bool confirmed) {
    // A signal's close already under way keeps its way, as does a quit being carried out.
    if ((m_QuitRequested && m_QuitKeepsRound) || m_Closing)
        return;
    m_QuitRequested = true;
    m_QuitConfirmed = confirmed;
}

void BareBonesApp::RequestSignalQuit() {
    // A quit being carried out already ends the program as it was asked to.
    if (m_Closing)
        return;
    m_QuitRequested = true;
    // The network session leaves its game in order.
    m_QuitConfirmed = true;
    m_QuitKeepsRound = true;
}

void BareBonesApp::CarryOutQuit() {
    m_QuitRequested = false;
    // From here on the program ends: no wait for the window to come back blocks the take-down.
    m_Closing = true;
    if (!m_Root) {
        if (m_MainFrame)
            m_MainFrame->Shutdown();
        return;
    }
    CShellCallScope scope;
    if (m_QuitConfirmed) {
        // The network session sends its final update and leaves the game.
        MessageInput confirmed;
        confirmed.Code = GM_QUITCONFIRMED;
        m_Root->OnMessage(&confirmed);
    }
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (m_QuitKeepsRound) {
        // The round in play is offered at the next start as after a crash, from where it stands:
        // its backup (there whenever a crash would leave one) is written again before the session
        // goes. Nobody waits at the ending picture.
        if (settings && m_Root->GetSessionShell() && !m_Root->IsInFrontEnd() && !settings->IsLoadedReplay() &&
            settings->BackUpExists())
            settings->SaveBackUp();
        m_Root->SkipEndingPicture();
    }
    m_Root->Exit();
    if (settings && !m_QuitKeepsRound)
        settings->RemoveBackup();
}
