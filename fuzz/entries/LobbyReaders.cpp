// The lobby's readers: the payloads of the hub's lobby messages, the hub's settings file and the
// online pages' page files.
#include <algorithm>
#include <cstring>
#include <optional>

#include "entries/Readers.h"
#include <cstdio>

#include "libs/engine/HubAccounts.h"
#include "libs/engine/HubProgram.h"
#include "libs/engine/Hub.h"
#include "lobby/LobbyRecords.h"
#include "lobby/OnlinePageBrowser.h"

namespace fuzz {

// Reads the input as each lobby payload the hub can send. The bytes go through the chat reader
// twice, without and with text, since the flag changes how they are read; text that is taken can
// never be longer than the input it came from. A payload that a reader refuses is no failure.
void LobbyPayloadEntry(const std::uint8_t* data, std::size_t size) {
    for (bool withText : {false, true}) {
        lobby::LobbyPayload payload;
        if (lobby::ReadLobbyPayloadBytes(data, size, withText, payload) && payload.Text.size() > size)
            __builtin_trap();
    }
    SearchResultRecord record;
    if (lobby::ReadSearchResult(data, size, record)) {
        // The last byte of each field has to be zero, so that a name filling its field still ends
        // inside it when it is read as a C string.
        if (record.Name[sizeof(record.Name) - 1] || record.Room[sizeof(record.Room) - 1] || record.Game[sizeof(record.Game) - 1])
            __builtin_trap();
        // The record goes out as a line of the list and comes back as a room request, under the
        // same status word. Only the ends of the fields are checked, not that the names survive
        // the trip.
        const std::string line = lobby::SearchResultLine(record, "status");
        const GoToRoomRecord room = lobby::MakeGoToRoom(line, "status");
        if (room.Name[sizeof(room.Name) - 1] || room.Room[sizeof(room.Room) - 1] || room.Game[sizeof(room.Game) - 1])
            __builtin_trap();
    }
    // The raw input also serves as a line, whether or not it was a record, so the line parser
    // meets text that no record would produce.
    lobby::MakeGoToRoom(std::string(reinterpret_cast<const char*>(data), size), "");
}

std::vector<std::string> LobbyPayloadSeeds() {
    std::vector<std::string> seeds;
    // The length is given because the bytes hold zeros: without it the string would end after its
    // first byte. 4 + 4 bytes of numbers, 10 of text and the closing zero make 19.
    seeds.push_back(std::string("\1\0\0\0\2\0\0\0Cy:  hello\0", 19));
    SearchResultRecord record;
    // Clears the bytes the short names leave unused, so the seed is the same on every run and each
    // field ends in zero.
    std::memset(&record, 0, sizeof(record));
    record.Status = 1;
    std::strcpy(record.Name, "Hal");
    std::strcpy(record.Room, "Main Lobby");
    std::strcpy(record.Game, "Links");
    seeds.emplace_back(reinterpret_cast<const char*>(&record), sizeof(record));
    return seeds;
}

void HubSettingsEntry(const std::uint8_t* data, std::size_t size) {
    engine::net::Hub hub(engine::net::Hub::Options{});
    engine::net::ParseHubSettings(hub, std::string(reinterpret_cast<const char*>(data), size));
    // Whatever the lines say, a room that was kept has a name of 1 to 39 characters and a password
    // of at most 32.
    for (const engine::net::Hub::Room& room : hub.Rooms())
        if (room.Name.empty() || room.Name.size() >= 40 || room.Password.size() >= 33)
            __builtin_trap();
    // verdanix-hub's own lines of the same file.
    engine::net::HubProgramSettings settings;
    engine::net::ParseHubProgramSettings(std::string(reinterpret_cast<const char*>(data), size), settings);
    // Holds for input without a port line too, so the default has to lie in the range as well.
    if (settings.Port < 1 || settings.Port > 65535)
        __builtin_trap();
}

void HubAccountsEntry(const std::uint8_t* data, std::size_t size) {
    engine::net::HubAccounts accounts;
    // One account a line at most. (No login is checked: a stored round count may be in the millions.)
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int read = accounts.Parse(text);
    // The last line may lack its newline, hence the one added: text with two newlines gives at
    // most 3 accounts. The table starts empty, so it cannot hold more accounts than were read,
    // though it may hold fewer.
    if (read < 0 || static_cast<std::size_t>(read) > static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1u ||
        accounts.Size() > static_cast<std::size_t>(read))
        __builtin_trap();
}

std::vector<std::string> HubAccountsSeeds() {
    engine::net::HubAccounts accounts;
    // A low round count keeps the making of the seeds quick.
    accounts.SetIterations(3);
    accounts.Add("Ann", "birdie");
    accounts.Add("Bo", "eagle");
    const std::string path = "/tmp/vx_fuzz_hub_accounts.txt";
    std::string text;
    // The seed is what Save itself writes, so it follows the file's format when that changes. If
    // saving fails, the text stays empty and is still a usable seed.
    if (accounts.Save(path))
        engine::net::ReadHubSettingsText(path, text);
    std::remove(path.c_str());
    return {text, "# nothing\nAnn:3:00:11\n"};
}

std::vector<std::string> HubSettingsSeeds() {
    // The last seed gives the port twice, first 28901 and then 99999, which is above 65535 and so
    // tries the range check in HubSettingsEntry.
    return {"# rooms\nroom=Back Nine|fore!\nroom=Open Range\nmoderator=Mo\n", "room=\r\nnonsense\nroom=Main Lobby\n",
            "port=28901\ncertificate=/etc/hub/cert.pem\nkey=/etc/hub/key.pem\naccounts=accounts.txt\nroom=Back Nine|fore!\nport=99999\n"};
}

void OnlinePageEntry(const std::uint8_t* data, std::size_t size) {
    const std::optional<OnlinePage> page = ReadOnlinePage(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!page)
        return;
    // Only a page that was accepted is held to the limits; a refused one has returned above.
    if (page->Title.empty() || page->Title.size() > OnlinePageMaxChars || page->Paragraphs.size() > OnlinePageMaxParagraphs ||
        page->Links.size() > OnlinePageMaxLinks)
        __builtin_trap();
    for (const OnlinePageLink& link : page->Links) {
        if (link.Calls.size() > OnlinePageMaxCalls)
            __builtin_trap();
        for (const OnlinePageCall& call : link.Calls) {
            // These characters separate calls and arguments, so one left in a name means the link
            // was split in the wrong place: "SetHostPort(28900)" has to give the name SetHostPort.
            if (call.Name.empty() || call.Name.find_first_of(";:()'\" ") != std::string::npos ||
                call.Arguments.size() > OnlinePageMaxArguments)
                __builtin_trap();
            for (const OnlinePageArgument& argument : call.Arguments)
                if (argument.Text.size() > OnlinePageMaxArgumentBytes)
                    __builtin_trap();
        }
    }
}

std::vector<std::string> OnlinePageSeeds() {
    // After a plain whole page come links with single quotes, no quotes and no game call, then
    // calls with escaped quotes, stray spaces, negative numbers and a string that never closes.
    return {"<!DOCTYPE html>\n<!-- start -->\n<html><head><title>Verdanix Online</title></head><body>\n<h1>Verdanix "
            "Online</h1>\n<p>Play a round.</p>\n<p><a href=\"game:Play\">Play</a> <a href=\"game:Quit\">Quit</a></p>\n"
            "</body></html>\n",
            "<title>T</title><p>a &amp; b</p><a href='game:SetIsGameHost;Play'>Host</a><a href=x>y</a>",
            "<title>Club</title><a href=\"game:SetHostIP('127.0.0.1');SetHostPort(28900)\">Server</a>"
            "<a href=\"game:SetUserName(&quot;Hal&quot;); SetIsGameHost(1) ;Play()\">Host</a>"
            "<a href='game:SetUseSideGame(3, -1, 0)'>Side</a><a href=\"game:Play('x\">Bad</a>"};
}

} // namespace fuzz
