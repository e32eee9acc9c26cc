#pragma once
// The pairing step (screen 107): splits the golfers of the next round into playing groups while
// it is entered and ends at once with exit code 131, which starts the round. It shows nothing.
#include "interfaces/PlayerReference.h"
#include "shell/GameScreen.h"

class CGameSettings;

// The group size for n golfers: the largest allowed size of 4 or less, else the smallest
// allowed, else the upper bound; at least 1. teamSize golfers form a side, localHumans must
// play together, minimum and maximum are the type of play's group sizes.
int PairingGroupSize(int golfers, int teamSize, int localHumans, int minimum, int maximum);

class CPairingShell : public CGameScreen {
public:
    explicit CPairingShell(CShell* owner);
    ~CPairingShell() override;

    void Enter() override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    bool OnAccept() override;
    bool OnCancel() override;

    int GetGroupSize() const { return m_GroupSize; }
    int GetLocalHumans() const { return m_LocalHumans; }

private:
    bool IsHost();
    void Shuffle(PlayerReferenceArray* players);
    void Number(PlayerReferenceArray* players);

    CGameSettings* m_Settings = nullptr;
    int m_TeamSize = 1;
    int m_GroupSize = 0;
    int m_LocalHumans = 0;
    bool m_TeamsTogether = false;
};
