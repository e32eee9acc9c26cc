#pragma once
// The front end's screens in the screen factory: the intro and other movies, the legal
// notice and the title.
class CScreenFactory;

void AddFrontendScreens(CScreenFactory& factory);
