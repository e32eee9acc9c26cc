#pragma once
// The career's screens in the screen factory:
//   190 (variant 0): the tour screen, {start value} (8 the bare hub, 0 the calendar open);
//   164 (variant 2, LeaderBoardVariant_Cup): the cup board, {auto-close seconds (0: none),
//                    no slide animation, no HUD restore on close}.
class CScreenFactory;

void AddCareerScreens(CScreenFactory& factory);
