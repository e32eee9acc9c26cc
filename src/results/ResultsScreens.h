#pragma once
// The results screens in the screen factory. Each maker takes the screen arguments
// Values {auto-close seconds (negative: none), results-board mode (1 on)}; absent values keep
// the screen's defaults, except that the results board (182) closes after 10 seconds unless
// told otherwise.
//   219 (variant 0): the generic end-of-round screen (user modes other than career and team tour);
//   119 (variant 1): the scorecard after a hole, sliding in (variant 0 is the skills display);
//   182 (variant 0): between holes, the leaderboard in tournaments, else the scorecard, not
//                    sliding (variants 1 and 2 are the practice wait and the skills display);
//   164 (variant 0): the leaderboard.
class CScreenFactory;

void AddResultsScreens(CScreenFactory& factory);
