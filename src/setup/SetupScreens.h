#pragma once
// The game set-up pages in the screen factory: game set-up (156), who's playing (106, and its
// network page), the course settings (155), the pairing step (107) and the network waiting
// boxes (160, 161 and 185 for a LAN or direct-IP game).
class CScreenFactory;

void AddSetupScreens(CScreenFactory& factory);

class CShell;
// The golfer set-up dialog over its owner (the main menu).
CShell* MakeGolferSetupDialog(CShell* owner);
