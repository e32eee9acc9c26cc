#pragma once
// Ctrl+C (SIGINT) and SIGTERM as a request to close the program. The signal handler only
// raises a flag; the platform's pump of outside events, on the main thread, hands the request
// to the close-request handler. A second signal ends the process at once with the signal's
// default action, whether the first still waits to be handed over (the program is not
// pumping) or its close is under way (and hangs). During start-up the first ends it, as a close.
#include <functional>

namespace platform {

// Installs the handlers for SIGINT and SIGTERM (once; again after RemoveCloseSignals).
bool InstallCloseSignals();
// Puts back the handlers that were there before, and forgets a request, waiting or handed over.
void RemoveCloseSignals();

// What a close request does on the main thread; true when it was taken, false to keep it
// waiting for the next pump. Without a handler, WM_CLOSE goes to the oldest top-level window.
void SetCloseRequestHandler(std::function<bool()> handler);
// Whether a close request waits to be handed over.
bool IsCloseRequested();
// Hands a waiting request to the handler (called by the pump of outside events); true when one
// was taken.
bool DeliverCloseRequest();

// Marks the program's start-up, until its main window is up: a close signal then ends the process
// at once, as closed (exit code 0), for nothing is in play yet and start-up may wait on what does
// not pump (the window system, a system box). A request already waiting as it is marked ends the
// process there.
void SetStartingUp(bool startingUp);

} // namespace platform
