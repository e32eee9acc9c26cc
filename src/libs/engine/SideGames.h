#pragma once
// The results the card decides, replayed from the golfers' stroke entries and hole statistics
// of one game: each hole's match result and skins, and the settlement of the 13 side games.
//
// Side games (each on when its side-game flag is set, side bets are allowed and the game has
// more than one golfer; the stake is the bet type's amount). A hole is settled once every
// golfer of the game has a stroke entry for it. Each win collects the stake from every other
// golfer, so a win is worth stake x (golfers - 1) and costs the others a stake each:
//   0 low ball     the one golfer with the fewest strokes on the hole (no one on a tie);
//   1 low putt     the one golfer with the fewest putts on the hole;
//   2 ace          every golfer who holed out in one;
//   3 greenies     on a par 3, every golfer who hit the green in regulation and made par or better;
//   4 birdies      every golfer one or more under par;
//   5 up and downs every golfer who missed the green in regulation and still made par or better;
//   6 sandies      every golfer with a sand save on the hole;
//   7 splashies    every golfer who missed the fairway off the tee and still made par or better;
//   8 long drive   on a par 4 or 5, the one golfer with the longest drive;
//   9 chip-ins     every golfer who holed out from off the green;
//  10 front nine   once holes 1 to 9 are settled, the one golfer with the fewest strokes on them;
//  11 back nine    the same for holes 10 to 18;
//  12 full round   the same for holes 1 to 18.
// Holes are those of the round being played (Holes72 picks the round of a 72-hole event).
#include "interfaces/GameSettings.h"

class CGameCommand;
class CPlayer;

namespace engine {

// What the golfer (index in the game) won (positive) or paid (negative) on the bet type so far.
int SideBetAmount(CGameCommand& game, int golfer, BET_TYPES bet);
// The sum over every bet type.
int SideBetTotal(CGameCommand& game, int golfer);
// The change of the golfer's match standing (holes up on the best other side) that the hole
// (1 to 72) made; 0 for a hole not played.
int CardMatchScore(CGameCommand& game, CPlayer* golfer, int hole);
// The skins the golfer won on the hole (1 to 18 of the round), carried skins included; a hole
// nobody played (the front nine of a back-nine round, a hole left out of random holes) is passed.
int CardSkinsScore(CGameCommand& game, CPlayer* golfer, int hole);
// Adds the change in each golfer's side-bet total since the last settlement to its winnings.
void SettleSideBets(CGameCommand& game);

} // namespace engine
