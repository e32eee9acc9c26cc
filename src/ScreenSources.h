#pragma once
// The program's one list of screen sources: every folder above the application core adds its
// screens, rows and makers to the factory from one function of its own, listed here.
class CScreenFactory;

void AddProgramScreens(CScreenFactory& factory);
