#pragma once
// First-run set-up of the user data folder: "Default Files" of the install folder copied in,
// the golfers' career files prepared, the custom courses registered and the featured golfer
// made the current profile.

// The file that marks a finished set-up in the user data folder. The folder itself is no
// sign: the debug log and the registry live in it from the first moment of every start.
constexpr const char* UserDataReadyFile = "UserData.ready";
// The featured golfer, the current profile after the first run.
constexpr const char* FeaturedGolferName = "Zeltu Harvo";

// True when the folder was set up before, or when the copy of "Default Files" succeeded. A
// failed copy leaves no mark, so the next start copies again (keeping what arrived).
bool SetUpUserData();
