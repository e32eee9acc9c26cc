#pragma once
// The save-replay screen: the save panel over the paused round that lists the profile's replays
// (the two quick replays left out) and writes the round's replay under a name. The root also
// builds it without showing it, only to write the replay under a path of its own choosing.
#include "records/SaveRestoreShell.h"
#include "shell/SaveTarget.h"

class SaveShotShell : public SaveGameShell, public CSaveTarget {
public:
    explicit SaveShotShell(CShell* owner);

    void Enter() override;
    bool OnAccept() override;
    void FillSaveList() override;
    void OnSaveSelected() override;
    // Writes the replay to the path. A season or career game is written as a plain game of its
    // kind, so that loading the replay never takes up the season or career; the settings are
    // given back as they were, save-file name included, also when the write fails. Shows no box.
    bool SaveAs(const char* path) override;
};
