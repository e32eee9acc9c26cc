#pragma once
// The results screens in the screen factory. The root passes a board {front-end flag, auto-close
// seconds (0: none), results-board mode} and a card {slide flag, auto-close seconds (0: none),
// golfer's index in the selected golfers}; absent values keep the screen's defaults, except that
// the results board (182) closes after 10 seconds unless told otherwise.
//   219 (variant 0): the generic end-of-round screen (user modes other than career and team tour);
//   119 (variant 1): the scorecard (variant 0 is the skills display); the root's 182 outside
//                    tournaments is this card with the slide flag 0 and 10 seconds;
//   182 (variant 0): between holes, the leaderboard in tournaments, else the scorecard, not
//                    sliding (variants 1 and 2 are the practice wait and the skills display);
//   164 (variant 0): the leaderboard.
class CScreenFactory;

void AddResultsScreens(CScreenFactory& factory);
