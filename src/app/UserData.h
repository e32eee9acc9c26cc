#pragma once
// First-run set-up of the user data folder: "Default Files" of the install folder copied in,
// the golfers' career files prepared, the custom courses registered, the version of the online
// pages' component recorded and the featured golfer made the current profile.

// The file that marks a finished set-up in the user data folder. The folder itself is no
// sign: the debug log and the registry live in it from the first moment of every start.
constexpr const char* UserDataReadyFile = "UserData.ready";
// The featured golfer, the current profile after the first run.
constexpr const char* FeaturedGolferName = "Zeltu Harvo";

// Where the version of the online pages' component (which ships with the program) is recorded
// for the online screen's check: under HKEY_LOCAL_MACHINE, the root followed by the key name of
// the first text, the value named by the second.
constexpr const char* PageComponentKeyRoot = "SOFTWARE\\Platform\\";
constexpr unsigned PageComponentKeyText = 27530;
constexpr unsigned PageComponentValueText = 27531;
constexpr const char* PageComponentVersion = "6.0";

// True when the folder was set up before, or when the copy of "Default Files" succeeded. A
// failed copy leaves no mark, so the next start copies again (keeping what arrived).
bool SetUpUserData();
