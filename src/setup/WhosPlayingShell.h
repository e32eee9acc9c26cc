#pragma once
// Who's playing (screen 106): the golfer selection page over the game settings' own golfer
// lists. The profile's golfer is always the first chosen golfer; computer-golfer groups are set
// aside while the page is open and put back whichever way it ends. Accept checks the number and
// kind of chosen golfers and leads to the course page (to the pairings or the waiting page in a
// network game); back leads to game set-up (the main menu for a practice game).
#include "setup/PlayerSelectShell.h"

constexpr int WhosPlayingState_SkipChecks = 105;

// The golfer-count check of who's playing (remove false, teams true) and of the pairings
// (remove true, teams false): the playable count, 0 for none, -n when at least n golfers are
// needed, -10-n when at most n may play. With remove, refused group members and surplus group
// golfers are deleted from the players.
int ValidatePlayerNumbers(PlayerReferenceArray* players, bool remove, bool teams);

// The box accept shows for a refused count: the text id and the number it names; false when
// the count is no refusal.
bool PlayerCountRefusal(int count, DWORD& textId, int& number);

class CWhosPlayingShell : public CPlayerSelectShell {
public:
    explicit CWhosPlayingShell(CShell* owner);
    ~CWhosPlayingShell() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    bool OnAccept() override;
    bool OnBack() override;
    bool OnCancel() override;
    void AddForwardButton(int unused) override;
    int CheckPlayerEligible(CPlayer* player) override;
    int GetScreenId() override { return 106; }
    // Asked before back or cancel leave the page.
    virtual bool ConfirmLeave() { return true; }

    void PutUserGolferFirst();
    void ReloadUserGolfer();
    // Each golfer once: a golfer chosen twice is chosen once, and a chosen golfer is no longer
    // among the available ones.
    void KeepOfferedChoices();

private:
    bool NeedsMissingJoystick();
    // Puts the set-aside groups back into the golfer lists.
    void RestoreGroups();
    bool m_GroupsRestored = false;
};
