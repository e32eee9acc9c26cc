#pragma once
// The record book's screens in the screen factory:
//   114, 115: the save-game screen; 137: the save-replay screen, shown (variant 0) or built only
//   to save (variant SaveScreenVariant_SaveOnly); 121 and 177: the record book, with the values
//   {back screen, first tab}.
class CScreenFactory;

void AddRecordsScreens(CScreenFactory& factory);
