#pragma once
// The settings of verdanix-hub, the online hub as a program of its own. Its settings file holds,
// beside the rooms and moderators LoadHubSettings reads, one setting a line:
//     port=28900
//     certificate=/path/hub-cert.pem      (the hub's certificate chain, PEM)
//     key=/path/hub-key.pem               (its private key, PEM)
//     accounts=/path/accounts.txt         (HubAccounts.h)
// A bad line is skipped and logged by its number only; a missing setting keeps its default.
#include <string>

#include "platform/WinTypes.h"

namespace engine::net {

class Hub;

struct HubProgramSettings {
    DWORD Port = 28900;
    std::string Certificate;
    std::string Key;
    std::string Accounts;
};

// True for the keys of HubProgramSettings (the room reader leaves those lines alone).
bool IsHubProgramKey(const std::string& key);
// Reads the program's settings from the file's text; the lines of other keys are not looked at.
// The count of settings read.
int ParseHubProgramSettings(const std::string& text, HubProgramSettings& settings);
// Reads the file (at most 64 KiB); false when it is missing or too large.
bool ReadHubSettingsText(const std::string& path, std::string& text);

} // namespace engine::net
