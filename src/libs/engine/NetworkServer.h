#pragma once
// The online service of internet games (connection type 4): a small server that checks each
// login against its own list, relays a game's frames between its players and keeps the strokes
// they report in the online leader board. It runs in any process on the main thread: every
// network poll of the process polls it too. Only the logins' slow password checks run on a few
// worker threads of its own; a login is answered in the poll after its check came back.
#include <chrono>
#include <csignal>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/WinTypes.h"

namespace engine::net {
class Hub;
struct HubProgramSettings;
class TlsContext;
}

class CNetworkServer {
public:
    CNetworkServer();
    CNetworkServer(const CNetworkServer&) = delete;
    CNetworkServer& operator=(const CNetworkServer&) = delete;
    ~CNetworkServer();

    // The hub's certificate chain and key (PEM files): every connection of the next Start runs
    // over TLS. False, with the reason logged, when they cannot be used.
    bool SetCertificate(const char* certificate, const char* key);
    // Listens at the address and port (0: any free port); false when it cannot.
    bool Start(const char* address, DWORD port);
    void Stop();
    DWORD GetPort() const;
    // A login the server accepts (after Start). Only a salted slow hash of the password is kept.
    void AddAccount(const char* login, const char* password);
    // The hash rounds of the accounts added from now on (tests use few; the default is
    // HubAccounts::DefaultIterations).
    void SetHashIterations(DWORD iterations);
    // The logins one address may begin a minute (a load test's crowd comes from few addresses).
    void SetLoginsPerAddress(int logins);
    // The connections kept at most (0: no cap; at the cap a newcomer takes the place of the oldest
    // that has not logged in) and those of one address waiting for their login (0: no cap).
    // Taken at the next Start.
    void SetConnectionLimits(int connections, int waitingPerAddress);
    // The bytes all connections may have waiting to be sent; taken at the next Start.
    void SetQueuedBytesLimit(std::size_t bytes) { m_MaxQueued = bytes; }
    std::size_t GetQueuedBytes() const;
    // The most bytes that ever waited to be sent on all connections together.
    std::size_t GetMostQueuedBytes() const;
    // The accounts file (HubAccounts.h): read over the accounts held, written whole.
    bool LoadAccounts(const char* path);
    // Reads the accounts file LoadAccounts read again when it changed (another file in its place
    // or other contents), or at once with force; true when it was read again.
    bool ReloadAccounts(bool force);
    // The file the online leader board is kept in: read now, written whole (and renamed into
    // place) a moment after each change and at Stop. False when it cannot be read.
    bool SetLeaderboardFile(const char* path);
    bool SaveAccounts(const char* path) const;
    // The hub's rooms and moderators from its settings file (LoadHubSettings); false when missing.
    bool LoadSettings(const char* path);
    // The rooms and moderators of settings already read (after Start).
    void UseSettings(const engine::net::HubProgramSettings& settings);
    void Poll();
    // Sleeps until the hub has something to do, a signal outside the mask given arrives (the
    // mask in force while it sleeps) or the time is over: a program that only serves calls Poll
    // and Wait(NextCheckMs(...)) in turn.
    void Wait(DWORD milliseconds, const sigset_t* during = nullptr);
    // The milliseconds until a timer of the server (the hub's clock checks, the accounts file's
    // look, the leader board's write) next has something to do, at most limit; 0 when a poll has
    // work now.
    DWORD NextCheckMs(DWORD limit) const;
    int GetNumLeaderboardEntries() const;
    int GetNumConnections() const;
    // The logins that came in and have had no answer yet.
    int GetNumLoginsInCheck() const;

private:
    std::unique_ptr<engine::net::Hub> m_Hub;
    DWORD m_HashIterations = 0; // 0: the default
    int m_LoginsPerAddress = 0;  // 0: the default
    void SaveLeaderboard(bool now);

    std::string m_AccountsPath;
    std::string m_AccountsStamp; // the accounts file's identity and time when last read
    std::chrono::steady_clock::time_point m_AccountsCheckedAt;
    bool m_AccountsChecked = false;
    std::string m_BoardPath;
    std::chrono::steady_clock::time_point m_BoardSavedAt;
    bool m_BoardSaved = false;
    int m_MaxConnections = 0;
    std::size_t m_MaxQueued = 0; // 0: the hub's default
    int m_WaitingPerAddress = DefaultWaitingPerAddress;

public:
    static constexpr int DefaultWaitingPerAddress = 64;
    std::shared_ptr<engine::net::TlsContext> m_Tls;
};
