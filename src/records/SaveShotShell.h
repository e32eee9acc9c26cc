#pragma once
// The save-replay screen. Built by the root without being shown, it writes the running round's
// replay under a path of the root's choosing.
#include "shell/GolfShell.h"
#include "shell/SaveTarget.h"

class SaveShotShell : public CGolfShell, public CSaveTarget {
public:
    explicit SaveShotShell(CShell* owner);
    // Writes the replay to the path. A season or career game is written as a plain game of its
    // kind, so that loading the replay never takes up the season or career; the settings are
    // given back as they were, save-file name included.
    bool SaveAs(const char* path) override;
};
