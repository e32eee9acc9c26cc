#include "round/RemotePlayerControl.h"

RemotePlayerControl::RemotePlayerControl(int gameId, int playerIndex) : PlayerControlShell(gameId, playerIndex) {}

void RemotePlayerControl::QueueSynchronize(const PlayerInformation& information) {
    m_SyncQueue.push_back(std::make_unique<PlayerInformation>(information));
}

void RemotePlayerControl::ResetStates() {
    m_SwingQueue.clear();
    m_SyncQueue.clear();
    m_HoleOutQueue.clear();
    m_DropQueue.clear();
    PlayerControlShell::ResetStates();
}

void RemotePlayerControl::CalculateIdealPosition(APosition, bool, bool) {}
