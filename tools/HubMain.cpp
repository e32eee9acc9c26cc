// verdanix-hub: the online hub as a program of its own, so a group of players can run their own
// online service. The usage text below says how it is run; the settings file is described in
// src/libs/engine/HubProgram.h (port, certificate, key, accounts, leader board, rooms, moderators).
#include <csignal>
#include <signal.h>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <openssl/crypto.h>

#include "libs/engine/HubAccounts.h"
#include "libs/engine/HubProgram.h"
#include "libs/engine/NetworkServer.h"
#include "platform/Clock.h"

namespace {

volatile std::sig_atomic_t g_Stop = 0;
volatile std::sig_atomic_t g_Reload = 0;

void OnSignal(int) { g_Stop = 1; }
void OnHangUp(int) { g_Reload = 1; }

constexpr const char* Usage =
    "usage: verdanix-hub SETTINGS-FILE\n"
    "       verdanix-hub --add-account ACCOUNTS-FILE ALIAS < PASSWORD-FILE\n"
    "       verdanix-hub --help\n"
    "\n"
    "Serves the online games over TLS until stopped (Ctrl+C). The settings file holds one\n"
    "setting a line (\"#\" starts a comment):\n"
    "  port=28900                    the TCP port\n"
    "  certificate=PATH              the hub's certificate chain (PEM), required\n"
    "  key=PATH                      its private key (PEM), required\n"
    "  accounts=PATH                 the accounts file (read again when it changes, or on SIGHUP)\n"
    "  leaderboard=PATH              the file the online leader board is kept in\n"
    "  room=NAME  or  room=NAME|PASSWORD   a room besides \"Main Lobby\" (any number)\n"
    "  moderator=ALIAS               a moderator (any number)\n"
    "A sample is install/hub/hub.txt; scripts/make-hub-certificate makes a test authority and a\n"
    "certificate. --add-account adds or replaces an account; its password (1 to 64 bytes) is the\n"
    "first line of standard input.\n";

int AddAccount(const std::string& path, const std::string& alias) {
    std::string password;
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    std::string why;
    const bool added =
        engine::net::HubAccounts::AddToFile(path, alias, password, engine::net::HubAccounts::DefaultIterations, why);
    OPENSSL_cleanse(password.data(), password.size());
    if (!added) {
        std::fprintf(stderr, "verdanix-hub: the account could not be added: %s\n", why.c_str());
        return 1;
    }
    std::fprintf(stderr, "verdanix-hub: account \"%s\" written to %s\n", alias.c_str(), path.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--add-account")
        return AddAccount(argv[2], argv[3]);
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(Usage, stderr);
        return 2;
    }
    // The file is read once: the program's settings, the rooms and the moderators together, so
    // that its bad lines are told in their order. Without it there is no certificate to serve with.
    std::string text;
    if (!engine::net::ReadHubSettingsText(argv[1], text)) {
        std::fprintf(stderr,
                     "verdanix-hub: the settings file %s cannot be read (missing, unreadable or larger than 64 KiB); "
                     "it must name certificate= and key= (PEM)\n",
                     argv[1]);
        return 1;
    }
    engine::net::HubProgramSettings settings;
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
    if (!server.Start("", settings.Port)) {
        std::fprintf(stderr, "verdanix-hub: cannot listen on port %u\n", static_cast<unsigned>(settings.Port));
        return 1;
    }
    server.UseSettings(settings);
    if (settings.Accounts.empty() || !server.LoadAccounts(settings.Accounts.c_str()))
        std::fprintf(stderr, "verdanix-hub: no accounts file read: nobody can log in\n");
    if (!settings.Leaderboard.empty() && !server.SetLeaderboardFile(settings.Leaderboard.c_str()))
        std::fprintf(stderr, "verdanix-hub: the leader board file %s cannot be read: the board starts empty\n",
                     settings.Leaderboard.c_str());
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnHangUp);
    // The signals wait, blocked, while the loop works and come in only while it sleeps, so that
    // one that comes between the loop's look at the flags and its sleep still wakes it.
    sigset_t handled, during;
    sigemptyset(&handled);
    sigaddset(&handled, SIGINT);
    sigaddset(&handled, SIGTERM);
    sigaddset(&handled, SIGHUP);
    sigprocmask(SIG_BLOCK, &handled, &during);
    sigdelset(&during, SIGINT);
    sigdelset(&during, SIGTERM);
    sigdelset(&during, SIGHUP);
    std::fprintf(stderr, "verdanix-hub: listening on port %u, up to %d connections (%zu files)\n",
                 static_cast<unsigned>(server.GetPort()), cap, files);
    // Between polls it sleeps until a connection, a player, one of its timers (login time,
    // keep-alives, stalled readers, paced lobby lists, the accounts file's look) or a signal
    // needs it.
    constexpr DWORD LongestSleepMs = 60000;
    while (!g_Stop) {
        if (g_Reload) {
            g_Reload = 0;
            server.ReloadAccounts(true);
        }
        server.Poll();
        if (!g_Stop && !g_Reload)
            server.Wait(server.NextCheckMs(LongestSleepMs), &during);
    }
    server.Stop();
    return 0;
}
