#include "platform/Signals.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

#include "platform/Window.h"

namespace platform {
namespace {

// What the signals asked: nothing yet, a close that waits for the pump, or a close handed over
// (and under way). Set by the signal handler, taken by the pump.
enum : int { Signal_None = 0, Signal_Waiting = 1, Signal_HandedOver = 2 };
std::atomic<int> g_Requested{Signal_None};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

std::atomic<bool> g_StartingUp{false};
bool g_Installed = false;
struct sigaction g_PreviousInt {};
struct sigaction g_PreviousTerm {};

std::function<bool()>& Handler() {
    static std::function<bool()> handler;
    return handler;
}

// The signal's default action: the process ends of it.
void EndBySignal(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

// The close of a program still starting: nothing is in play to keep, and it ends as closed.
void EndStartUp() { _exit(0); }

// Only async-signal-safe work here: atomics, the end of a start, and for a second signal (the
// first still waiting or its close under way) the default action raised again.
void OnCloseSignal(int signal) {
    if (g_StartingUp.load())
        EndStartUp();
    if (g_Requested.exchange(Signal_Waiting) != Signal_None)
        EndBySignal(signal);
}

} // namespace

bool InstallCloseSignals() {
    if (g_Installed)
        return true;
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    // Blocking calls go on after the flag is set; the pump finds it at its next look.
    action.sa_flags = SA_RESTART;
    const bool ok = sigaction(SIGINT, &action, &g_PreviousInt) == 0 && sigaction(SIGTERM, &action, &g_PreviousTerm) == 0;
    g_Installed = ok;
    return ok;
}

void RemoveCloseSignals() {
    if (!g_Installed)
        return;
    sigaction(SIGINT, &g_PreviousInt, nullptr);
    sigaction(SIGTERM, &g_PreviousTerm, nullptr);
    g_Installed = false;
    g_Requested.store(Signal_None);
    g_StartingUp.store(false);
}

void SetCloseRequestHandler(std::function<bool()> handler) {
    Handler() = std::move(handler);
}

bool IsCloseRequested() {
    return g_Requested.load() == Signal_Waiting;
}

bool DeliverCloseRequest() {
    if (g_Requested.load() != Signal_Waiting)
        return false;
    const std::function<bool()> handler = Handler(); // the handler may replace itself
    if (handler) {
        if (!handler())
            return false;
    } else {
        InjectClose();
    }
    // The close is under way: a further signal no longer waits for it.
    g_Requested.store(Signal_HandedOver);
    return true;
}

void SetStartingUp(bool startingUp) {
    g_StartingUp.store(startingUp);
    if (startingUp && g_Installed && g_Requested.load() == Signal_Waiting)
        EndStartUp();
}

} // namespace platform
