// Process entry: hands the command line to the one application object. The exit code is 1
// after a normal shutdown and 0 when start-up fails.
#include <cstdio>
#include <string>

#include "ScreenSources.h"
#include "app/GolfApp.h"
#include "app/ScreenFactory.h"
#include "platform/Backend.h"

int main(int argc, char** argv) {
    // The one application object, alive for the whole run; it goes before the platform's
    // own state, so whatever a failed start left behind is released in order.
    CGolfApp app;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    platform::GetBackend();
    if (platform::WindowBackendRefused()) {
        // A window was asked for and there is none: running on unseen would help nobody.
        std::fprintf(stderr, "verdanix: no window can be opened, so the game ends. "
                             "Check the display (DISPLAY or WAYLAND_DISPLAY), or set "
                             "VERDANIX_BACKEND=headless to run without a window.\n");
        return 1;
    }
    AddProgramScreens(GetScreenFactory());
    if (!platform::GetBackend().ShowsWindow())
        PrepareHeadlessRun();
    return AppMain(nullptr, commandLine.c_str());
}
