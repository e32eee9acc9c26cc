#pragma once
// The game set-up pages in the screen factory: game set-up (156), who's playing (106), the
// course settings (155) and the pairing step (107).
class CScreenFactory;

void AddSetupScreens(CScreenFactory& factory);
