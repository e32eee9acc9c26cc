// Process entry: hands the command line to the one application object. The process exits 0
// after a normal close and 1 when the start fails or no window can be opened; AppMain itself
// answers 1 after a normal shutdown and 0 after a failed start, which is turned round here.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ScreenSources.h"
#include "app/AppShell.h"
#include "app/CrashReport.h"
#include "app/GolfApp.h"
#include "app/ScreenFactory.h"
#include "platform/Backend.h"
#include "platform/LeakSuppressions.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build's leak check passes over what the system's libraries keep until the end, as
// the tests' does: a leak it reports is ours.
extern "C" const char* __lsan_default_suppressions() { return platform::SystemLibraryLeaks; }
#endif

int main(int argc, char** argv) {
    // A write to a pipe or a connection whose reader has gone (a closed terminal, the X server's
    // socket) fails with an error the writer sees, instead of ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    // Asked what it takes, the program says so and starts nothing, as every script does.
    if (AsksForCommandLineHelp(argc, argv)) {
        std::fputs(CommandLineHelp(), stdout);
        return EXIT_SUCCESS;
    }
    // The one application object, alive for the whole run; it goes before the platform's
    // own state, so whatever a failed start left behind is released in order.
    CGolfApp app;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    // Started from a desktop's terminal, the game opens its window without being told to.
    platform::PreferWindowWhereDisplayed();
    platform::GetBackend();
    if (platform::WindowBackendRefused()) {
        // A window was asked for and there is none: running on unseen would help nobody.
        std::fprintf(stderr, "verdanix: no window can be opened, so the game ends. "
                             "Check the display (DISPLAY or WAYLAND_DISPLAY), or set "
                             "VERDANIX_BACKEND=headless to run without a window.\n");
        return EXIT_FAILURE;
    }
    AddProgramScreens(GetScreenFactory());
    if (platform::GetBackend().ShowsWindow())
        InstallCloseSignalHandlers();
    else
        PrepareHeadlessRun();
    const int result = AppMain(nullptr, commandLine.c_str());
    // The end from here on is the program's own: the crash report has nothing to say of it.
    NoteOrderlyExit();
    return result != 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
