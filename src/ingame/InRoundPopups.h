#pragma once
// The pop-up screens of a round, registered with the screen factory.
class CScreenFactory;

void AddInRoundPopupScreens(CScreenFactory& factory);
