#pragma once
// When a career golfer may buy a shot lesson: the shot-mastery level a shot type needs, and the
// shot types that must be learned first. Shared by the lessons page, create-a-player's
// shot-mastery bar and the round's shot tips. The rules keep no state; the one outside thing
// they read is whether the newbie guide runs, which the front end tells them.
class CareerPlayer;

// The shot-mastery level at which the shot type unlocks; -1 when it needs none.
int ShotTypeUnlockLevel(int shotType);
// The golfer's shot mastery has reached the type's unlock level.
bool IsShotTypeLevelReached(int shotType, const CareerPlayer* golfer);
// Every shot type the type builds on is learned (always true while the newbie guide runs).
bool HasShotTypePrerequisites(int shotType, const CareerPlayer* golfer);
// The level is reached and the prerequisites are learned.
bool IsShotTypeUnlocked(int shotType, const CareerPlayer* golfer);

// Tells the rules whether the newbie guide runs (the guide lives in the front end); without a
// query the guide counts as off.
void SetShotTypeGuideQuery(bool (*query)());
