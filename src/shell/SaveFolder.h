#pragma once
// The save folder of the current profile: saved games ("<name>.zsg") and replays
// ("<name>.rpl") live there.

// Writes "<user data>\Career\Players\<profile>\Save" into the buffer (MAX_PATH characters) and
// returns it. The folder is not created.
char* GetSaveFolderPath(char* buffer);

#include <string>

// Makes the folder (a Windows-style path) and every missing folder above it; false when it still
// is no folder.
bool MakeFolderPath(const std::string& folder);
