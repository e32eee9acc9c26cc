#pragma once
// The round's screens, rows and makers for the screen factory: the session of each kind and
// the rows that call the session's hooks.
class CScreenFactory;

void AddRoundScreens(CScreenFactory& factory);
