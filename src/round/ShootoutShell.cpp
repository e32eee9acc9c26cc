/*
 * Slips a chip-off in between playing a hole and finishing it. PlayHole swaps the queued finish
 * for the chip-off state, Process then runs StartChipOff, and that queues the playing state again,
 * so the loop repeats for as long as the game command asks for a chip-off. FinishHole names the
 * eliminated golfer before the base class finishes.
 */
#include "round/ShootoutShell.h"

#include <string>

#include "interfaces/ErrorCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "round/PlayerControlShell.h"

ShootoutShell::ShootoutShell(int gameIndex) : GameShell(gameIndex) {}

unsigned ShootoutShell::Process() {
    if (m_State == GAMESHELL_CHIPOFF)
        StartChipOff();
    return GameShell::Process();
}

int ShootoutShell::ProcessChild(CShell* child) {
    return GameShell::ProcessChild(child);
}

void ShootoutShell::PlayHole() {
    GameShell::PlayHole();
    if (m_GameCommand.IsChipOffRequired()) {
        // The finish queued by the base class must go, or the hole could end with the tie
        // unsettled.
        RemoveQueued(GAMESHELL_FINISHHOLE);
        AddState(GAMESHELL_CHIPOFF);
    }
}

void ShootoutShell::StartChipOff() {
    bool humanStillIn = false;
    for (int i = 0; i < m_GameCommand.GetNumPlayers(); ++i) {
        CPlayer* player = m_GameCommand.GetPlayer(i);
        if (player && player->IsLocalHuman() && !player->GetBaseFlags().GetFlag(4))
            humanStillIn = true;
    }
    if (humanStillIn) {
        CErrorCommand box;
        box.Show(24260u, 30047u, MessageBoxStyle_OK);
    }
    m_GameCommand.SetupChipOff();
    for (PlayerControlShell* control : m_Controls) {
        // Drops the holed-out state left from the tied hole; waiting goes in front of whatever
        // else is queued.
        control->RemoveQueued(PCSHELL_HOLEDOUT);
        control->AddStateFront(PCSHELL_WAITTURN);
    }
    AddState(GAMESHELL_PLAYHOLE);
}

void ShootoutShell::FinishHole() {
    if (m_GameCommand.IsViewed()) {
        std::string text;
        FormatTextId(text, 24259, m_GameCommand.GetEliminatedPlayerName());
        CErrorCommand box;
        box.Show(text.c_str(), 30047u, MessageBoxStyle_OK);
    }
    GameShell::FinishHole();
}
