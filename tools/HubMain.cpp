// verdanix-hub: the online hub as a program of its own, so a group of players can run their own
// online service.
//     verdanix-hub <settings file>                       serves until stopped (Ctrl+C)
//     verdanix-hub --add-account <accounts file> <alias>  adds or replaces an account; the
//                                                         password is read from the first line
//                                                         of standard input
// The settings file is described in src/libs/engine/HubProgram.h (port, certificate, key,
// accounts) and LoadHubSettings (rooms, moderators).
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include <openssl/crypto.h>

#include "libs/engine/HubAccounts.h"
#include "libs/engine/HubProgram.h"
#include "libs/engine/NetworkServer.h"
#include "platform/Clock.h"

namespace {

volatile std::sig_atomic_t g_Stop = 0;

void OnSignal(int) { g_Stop = 1; }

int AddAccount(const std::string& path, const std::string& alias) {
    engine::net::HubAccounts accounts;
    accounts.Load(path);
    std::string password;
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    const bool added = accounts.Add(alias, password);
    OPENSSL_cleanse(password.data(), password.size());
    if (!added || !accounts.Save(path)) {
        std::fprintf(stderr, "verdanix-hub: the account could not be added\n");
        return 1;
    }
    std::fprintf(stderr, "verdanix-hub: account \"%s\" written to %s\n", alias.c_str(), path.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--add-account")
        return AddAccount(argv[2], argv[3]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: verdanix-hub <settings file>\n"
                             "       verdanix-hub --add-account <accounts file> <alias>  (password on standard input)\n");
        return 2;
    }
    std::string text;
    engine::net::HubProgramSettings settings;
    if (!engine::net::ReadHubSettingsText(argv[1], text))
        std::fprintf(stderr, "verdanix-hub: no settings file %s: defaults, \"Main Lobby\" only\n", argv[1]);
    engine::net::ParseHubProgramSettings(text, settings);

    CNetworkServer server;
    // Players send their passwords to the hub: it serves over TLS only.
    if (settings.Certificate.empty() || settings.Key.empty() ||
        !server.SetCertificate(settings.Certificate.c_str(), settings.Key.c_str())) {
        std::fprintf(stderr, "verdanix-hub: the settings must name a usable certificate= and key= (PEM)\n");
        return 1;
    }
    // Every connection is a file: the limit goes up to what the system allows, and the hub keeps
    // its connections below it so that its own files always open.
    const std::size_t files = engine::net::RaiseFileLimit();
    const int cap = engine::net::HubConnectionCap(files);
    server.SetConnectionLimits(cap, CNetworkServer::DefaultWaitingPerAddress);
    std::fprintf(stderr, "verdanix-hub: up to %d connections (%zu files)\n", cap, files);
    if (!server.Start("", settings.Port)) {
        std::fprintf(stderr, "verdanix-hub: cannot listen on port %u\n", static_cast<unsigned>(settings.Port));
        return 1;
    }
    server.LoadSettings(argv[1]);
    if (settings.Accounts.empty() || !server.LoadAccounts(settings.Accounts.c_str()))
        std::fprintf(stderr, "verdanix-hub: no accounts file read: nobody can log in\n");
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::fprintf(stderr, "verdanix-hub: listening on port %u\n", static_cast<unsigned>(server.GetPort()));
    // Between polls it sleeps until a connection or a player has something for it; the bound
    // keeps the clock's checks (login time, stalled readers, paced lobby lists) going.
    while (!g_Stop) {
        server.Poll();
        server.Wait(20);
    }
    server.Stop();
    return 0;
}
