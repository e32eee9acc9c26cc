#pragma once
// The running round's HUD as the screens below the in-round interface reach it: the save screens
// hide it while they are open and read its selected game and focus golfer. The HUD registers
// itself while it lives; with none registered the screens skip the HUD steps.
class CHudAccess {
public:
    virtual ~CHudAccess() = default;
    virtual int GetHudGame() = 0;
    // The focus golfer's index, -1 before the first selection.
    virtual int GetHudPlayer() = 0;
    virtual void HideHud(int milliseconds) = 0;
    virtual void ShowHud(int milliseconds) = 0;
};

// The registered HUD, or null. Not owned.
CHudAccess* GetRunningHud();
void SetRunningHud(CHudAccess* hud);
// Forgets the HUD only when it is the registered one.
void ForgetRunningHud(CHudAccess* hud);
