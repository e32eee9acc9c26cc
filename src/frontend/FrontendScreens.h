#pragma once
// The front end's screens in the screen factory: the intro and other movies, the legal
// notice, the title and the main menu.
class CScreenFactory;

void AddFrontendScreens(CScreenFactory& factory);
