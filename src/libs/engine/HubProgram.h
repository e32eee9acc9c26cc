#pragma once
// The settings of a hub: its rooms and moderators (a LAN host's hub reads those from the user's
// HubSettings.txt) and, for verdanix-hub, the online hub as a program of its own, one setting a
// line beside them:
//     port=28900
//     certificate=/path/hub-cert.pem      (the hub's certificate chain, PEM)
//     key=/path/hub-key.pem               (its private key, PEM)
//     accounts=/path/accounts.txt         (HubAccounts.h)
//     leaderboard=/path/leaderboard.txt   (the online leader board, kept over restarts: HubBoard.h)
//     room=Name  or  room=Name|password   (a room besides "Main Lobby")
//     moderator=alias
// A bad line is skipped and logged by its number only (it may hold a password); a missing
// setting keeps its default.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace engine::net {

class Hub;

// A room of the lobby besides "Main Lobby"; an empty password lets everybody in.
struct HubRoom {
    std::string Name;
    std::string Password;
    int Capacity = 64;
};

struct HubProgramSettings {
    DWORD Port = 28900;
    std::string Certificate;
    std::string Key;
    std::string Accounts;
    std::string Leaderboard;
    std::vector<HubRoom> Rooms;
    std::vector<std::string> Moderators;
};

// True for the keys of verdanix-hub's own settings (port, certificate, key, accounts, leaderboard).
bool IsHubProgramKey(const std::string& key);
// Reads a settings file's text once, line by line in order: verdanix-hub's settings, the rooms and
// the moderators, each bad line logged as it comes. The count of lines taken.
int ParseHubProgramSettings(const std::string& text, HubProgramSettings& settings);
// The rooms and moderators alone (a LAN host's file): the lines of verdanix-hub's own keys are
// left alone, unlogged. The count of rooms taken.
int ParseHubRoomSettings(const std::string& text, HubProgramSettings& settings);
// Reads the file (at most 64 KiB); false when it is missing or too large.
bool ReadHubSettingsText(const std::string& path, std::string& text);

// The hub's text files (settings, accounts): the whole file, at most limit bytes; false (text
// empty) when it cannot be opened or is larger, which is logged naming what.
bool ReadHubFileText(const std::string& path, std::size_t limit, const char* what, std::string& text);
// Writes the text to a temporary file beside the path, flushed to the disk, and renames it over
// the path, so that a reader finds the old file or the new one whole; false when it could not.
bool WriteHubFileWhole(const std::string& path, const std::string& text);
// Raises the process's limit of open files to its hard limit; the limit now (0: unknown).
std::size_t RaiseFileLimit();
// The connections a hub with that many files keeps at most: the rest are its own files'.
int HubConnectionCap(std::size_t files);
// Calls each(line, number) for every line that is neither empty nor a comment ("#"), without its
// line end; lines are numbered from 1, counting every line.
template <class Each>
void ForEachHubFileLine(const std::string& text, Each each) {
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            each(line, number);
    }
}

} // namespace engine::net
