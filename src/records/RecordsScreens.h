#pragma once
// The record book's screens in the screen factory:
//   137 (variant SaveScreenVariant_SaveOnly): the save-replay screen, built only to save.
class CScreenFactory;

void AddRecordsScreens(CScreenFactory& factory);
