/*
 * Lets tests watch the shell framework from outside by turning the calls it makes into strings in
 * one ordered log. The fixture owns that log and the fake services, installs the services before
 * the test body and takes them out afterwards. Probes write to the log through a plain pointer,
 * then run a hook if one is set and mostly pass the call on to CGolfShell, so the real behaviour
 * stays under test. Tests read the result either as the whole log, when the order between shells
 * matters, or filtered by operation. The log has to outlive the probes, since even their
 * destructors write to it.
 */
#pragma once
// Doubles for the shell tests: application services whose answers a test sets, a probe shell
// that logs what the framework calls on it and lets a test hook each operation, and a fixture
// that installs the services and leaves the shell statics clean.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/AppServices.h"
#include "shell/GolfShell.h"

namespace shelltest {

class CFakeAppServices : public CAppServices {
public:
    bool HasPendingMessage() override { return false; }
    bool PumpOneMessage() override { return true; }
    bool FlushInputMessages() override { return false; }
    // Keeps the calls in order, so a test can tell which value came first and that no further call
    // was made.
    void ActivateMainWindow(bool enable) override { Activations.push_back(enable); }
    bool SendSessionMessage(int, std::intptr_t, int) override { return false; }
    bool IsInFrontEnd() override { return InFrontEnd; }
    bool IsReplayStarted() override { return ReplayStarted; }
    bool IsReplayRunning() override { return ReplayRunning; }

    bool InFrontEnd = false;
    bool ReplayStarted = false;
    bool ReplayRunning = false;
    std::vector<bool> Activations;
};

// One log shared by the probes of a test: entries like "A.Process" or "B.~".
using Log = std::vector<std::string>;

class CProbeShell : public CGolfShell {
public:
    // The default layer is -1 as unsigned, which is the largest value. The log may be null for a
    // probe whose calls are of no interest.
    CProbeShell(Log* log, std::string name, unsigned layer = static_cast<unsigned>(-1),
                CRect rect = CRect(0, 0, 100, 100))
        : CGolfShell(rect), Name(std::move(name)), Layer(layer), m_Log(log) {}
    // Runs before the base destructor, while Name and the log pointer are still valid.
    ~CProbeShell() override { Note("~"); }

    // The hook runs after the base Enter, so it sees a shell that has already been entered.
    void Enter() override {
        Note("Enter");
        CGolfShell::Enter();
        if (OnEnter)
            OnEnter(*this);
    }
    // Here the hook runs before the base, because CGolfShell::Exit clears the parent and the hook
    // may still want it.
    int Exit() override {
        Note("Exit");
        if (OnExit)
            OnExit(*this);
        return CGolfShell::Exit();
    }
    // The hook runs first, so a state it adds is already in the queue when the base Process looks.
    unsigned Process() override {
        Note("Process");
        if (OnProcess)
            OnProcess(*this);
        return CGolfShell::Process();
    }
    bool OnMouse(MouseInput* input) override {
        Note("Mouse");
        // Copied before the hook and the base run, so it holds the input as it arrived.
        LastMouse = *input;
        // A hook that returns true stops the call there and the base does not see the input.
        // TakeInput comes last: the base still gets its turn, and the probe then claims what the
        // base declined. The other input handlers keep the same order, without a hook.
        return (OnMouseHook && OnMouseHook(*this, *input)) || CGolfShell::OnMouse(input) || TakeInput;
    }
    bool OnSetCursor(MouseInput* input) override {
        Note("Cursor");
        return CGolfShell::OnSetCursor(input) || TakeInput;
    }
    bool OnKey(KeyboardInput* input) override {
        Note("Key");
        return CGolfShell::OnKey(input) || TakeInput;
    }
    bool OnJoystick(JoystickInput* input) override {
        Note("Joystick");
        return CGolfShell::OnJoystick(input) || TakeInput;
    }
    bool OnMessage(MessageInput* input) override {
        Note("Message");
        return CGolfShell::OnMessage(input) || TakeInput;
    }
    bool OnTimer(int id) override {
        Note("Timer" + std::to_string(id));
        // The result decides whether the timer lives on. A hook replaces KeepTimer altogether, so
        // it has to return true itself to keep the timer.
        return OnTimerHook ? OnTimerHook(*this, id) : KeepTimer;
    }
    // Only logged; the base version is not called.
    void SetFocused(bool gained) override { Note(gained ? "Focused" : "Unfocused"); }
    bool CanFocus() override { return Focusable; }
    void OnParentResized(POINT, SIZE) override { Note("Resized"); }
    unsigned GetLayer() override { return Layer; }
    bool AppendsWithinLayer() override { return Appends; }
    int QueryAtPoint(POINT point, int defaultValue) override {
        // An Answer of 0 means the probe has none of its own and the base decides, so a test
        // cannot force a 0 this way.
        return Answer ? Answer : CGolfShell::QueryAtPoint(point, defaultValue);
    }

    // Ends the shell as a handler would. The code is stored before the -1 goes in, so it is in
    // place by the time the shell counts as ended.
    void End(int exitCode) {
        SetExitCode(exitCode);
        AddState(-1);
    }
    std::vector<int> Queue() const { return m_States; }
    Log* LogOf() const { return m_Log; }

    std::string Name;
    unsigned Layer;
    bool TakeInput = false;
    bool KeepTimer = true;
    bool Focusable = true;
    bool Appends = false;
    int Answer = 0;
    MouseInput LastMouse;
    std::function<void(CProbeShell&)> OnEnter;
    std::function<void(CProbeShell&)> OnProcess;
    std::function<void(CProbeShell&)> OnExit;
    std::function<bool(CProbeShell&, const MouseInput&)> OnMouseHook;
    std::function<bool(CProbeShell&, int)> OnTimerHook;

private:
    void Note(const std::string& what) {
        if (m_Log)
            m_Log->push_back(Name + "." + what);
    }
    // Not owned, and null turns logging off.
    Log* m_Log;
};

// The names of the children of a shell, head first.
inline std::vector<std::string> ChildNames(const CGolfShell& shell) {
    std::vector<std::string> names;
    // The cast below is unchecked, so the children must all be probes.
    for (int i = 0; i < shell.GetChildCount(); ++i)
        names.push_back(static_cast<CProbeShell*>(shell.GetChildAt(i))->Name);
    return names;
}

// Log entries that end with the given suffix (".Process", ".Mouse"...), in order.
inline std::vector<std::string> Calls(const Log& log, const std::string& suffix) {
    std::vector<std::string> out;
    // The length is compared first because the subtraction would wrap for an entry shorter than
    // the suffix. With the suffix ".Process", the entry "A.Process" gives "A".
    for (const std::string& e : log)
        if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e.substr(0, e.size() - suffix.size()));
    return out;
}

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override { SetAppServices(&App); }
    void TearDown() override {
        // The root shell and the services are let go while App still exists, so the statics do not
        // keep pointers into a finished test.
        SetRootShell(nullptr);
        SetAppServices(nullptr);
        EXPECT_EQ(GetFocusShell(), nullptr) << "a test left a shell on the focus stack";
    }

    // The probe is on the heap: RemoveChild deletes it once a parent has taken it, and a test that
    // gives it no parent deletes it itself.
    CProbeShell* Probe(const std::string& name, unsigned layer = static_cast<unsigned>(-1),
                       CRect rect = CRect(0, 0, 100, 100)) {
        return new CProbeShell(&L, name, layer, rect);
    }

    CFakeAppServices App;
    Log L;
};

} // namespace shelltest
