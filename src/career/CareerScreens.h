#pragma once
// The career's screens in the screen factory:
//   190 (variant 0): the tour screen, {start value} (8 the bare hub, 0 the calendar open);
//   164 (variant 2, LeaderBoardVariant_Cup): the cup board, {auto-close seconds (0: none),
//                    no slide animation, no HUD restore on close}.
//   187: the AI challenge (no arguments; nothing in the menus opens it).
//   246: the team tour control screen (no arguments; nothing in the menus opens it either).
//   247 and 256: the team mode hub, {value} (1 after a fade, 0 otherwise);
//   248: the team tour map;
//   249, 250, 251, 254 and 255: the team page, {mode, charge (0: the event costs nothing)}.
class CScreenFactory;

void AddCareerScreens(CScreenFactory& factory);
