/*
 * Runs a Hub inside the process and keeps its accounts and leader board in step with their files.
 * Start builds the hub from the limits and certificate stored beforehand and registers Poll, which
 * drives the hub, then writes a changed board, then looks at the accounts file. Accounts, settings
 * and both files are handed to the running hub, so those calls come after Start; without a hub
 * they do nothing or return false. NextCheckMs works from the same time marks as Poll, so a
 * serving loop can sleep between polls.
 */
#include "libs/engine/NetworkServer.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "libs/engine/HubBoard.h"
#include "libs/engine/Hub.h"
#include "libs/engine/TlsLink.h"
#include "platform/Clock.h"

namespace net = engine::net;

CNetworkServer::CNetworkServer() {}

CNetworkServer::~CNetworkServer() {
    Stop();
}

bool CNetworkServer::Start(const char* address, DWORD port) {
    // The old hub goes first, so a Start that fails leaves no server running.
    Stop();
    net::Hub::Options options;
    options.CheckLogins = true;
    options.Tls = m_Tls;
    options.MaxConnections = m_MaxConnections;
    options.MaxWaitingPerAddress = m_WaitingPerAddress;
    // Zero leaves the hub's own default in place.
    if (m_MaxQueued)
        options.MaxQueued = m_MaxQueued;
    // The hub stays local until it listens; on failure it is destroyed here and m_Hub stays null.
    auto hub = std::make_unique<net::Hub>(options);
    // Accounts belong to the hub, so a new hub has to be given the stored values again.
    if (m_HashIterations)
        hub->Accounts().SetIterations(m_HashIterations);
    if (m_LoginsPerAddress)
        hub->Accounts().SetLoginsPerAddress(m_LoginsPerAddress);
    if (!hub->Listen(address ? address : "", port))
        return false;
    m_Hub = std::move(hub);
    // The poller holds a bare this, which is why Stop, and through it the destructor, must
    // unregister it.
    net::RegisterPoller(this, [this] { Poll(); });
    return true;
}

void CNetworkServer::Stop() {
    net::UnregisterPoller(this);
    // The board lives in the hub, so its last changes are written before the hub is closed and
    // released.
    SaveLeaderboard(true);
    if (m_Hub)
        m_Hub->Close();
    m_Hub.reset();
}

bool CNetworkServer::SetCertificate(const char* certificate, const char* key) {
    std::string why;
    m_Tls = net::TlsContext::ForHub(certificate ? certificate : "", key ? key : "", why);
    if (!m_Tls)
        net::Log("network: the hub cannot use its certificate: %s\n", why.c_str());
    return m_Tls != nullptr;
}

DWORD CNetworkServer::GetPort() const { return m_Hub ? m_Hub->Port() : 0; }

void CNetworkServer::AddAccount(const char* login, const char* password) {
    if (m_Hub && login)
        m_Hub->AddAccount(login, password ? password : "");
}

// Zero is only stored: a running hub keeps its present count, and the next Start uses the default.
void CNetworkServer::SetHashIterations(DWORD iterations) {
    m_HashIterations = iterations;
    if (m_Hub && iterations)
        m_Hub->Accounts().SetIterations(iterations);
}

void CNetworkServer::SetConnectionLimits(int connections, int waitingPerAddress) {
    m_MaxConnections = connections;
    m_WaitingPerAddress = waitingPerAddress;
}

void CNetworkServer::SetLoginsPerAddress(int logins) {
    m_LoginsPerAddress = logins;
    if (m_Hub && logins)
        m_Hub->Accounts().SetLoginsPerAddress(logins);
}

namespace {
// What tells a file's change: the file (a rename puts another in its place), its size and time.
std::string FileStamp(const std::string& path) {
    struct stat info {};
    // An empty stamp stands for a file that cannot be looked at.
    if (::stat(path.c_str(), &info) != 0)
        return std::string();
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_size) + ':' +
           std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec);
}
} // namespace

bool CNetworkServer::LoadAccounts(const char* path) {
    if (!m_Hub || !path)
        return false;
    m_AccountsPath = path;
    // The stamp is taken before the read: a change made during the load then differs from it and
    // is picked up at a later look.
    m_AccountsStamp = FileStamp(m_AccountsPath);
    return m_Hub->Accounts().Load(path);
}

bool CNetworkServer::ReloadAccounts(bool force) {
    if (!m_Hub || m_AccountsPath.empty())
        return false;
    const std::string stamp = FileStamp(m_AccountsPath);
    // A file missing for a moment, as while it is being replaced, does not count as a change. With
    // force the read is tried anyway.
    if (!force && (stamp.empty() || stamp == m_AccountsStamp))
        return false;
    // The old stamp stays after a failure, so the next look tries the file again.
    if (!m_Hub->Accounts().Reload(m_AccountsPath)) {
        net::Log("network: the accounts file could not be read again: the accounts held stay\n");
        return false;
    }
    m_AccountsStamp = stamp;
    net::Log("network: the accounts file was read again (%u accounts)\n",
             static_cast<unsigned>(m_Hub->Accounts().Size()));
    return true;
}

bool CNetworkServer::SetLeaderboardFile(const char* path) {
    if (!m_Hub || !path)
        return false;
    m_BoardPath = path;
    return m_Hub->Board().Load(m_BoardPath);
}

void CNetworkServer::SaveLeaderboard(bool now) {
    if (!m_Hub || m_BoardPath.empty() || !m_Hub->Board().Changed())
        return;
    // A burst of strokes is written once: a second after the last write at the earliest.
    const auto time = std::chrono::steady_clock::now();
    // With a write at 0 s, a change at 0.3 s waits for the first poll from 1 s on. Stop passes now
    // and skips the wait.
    if (!now && m_BoardSaved && time - m_BoardSavedAt < std::chrono::seconds(1))
        return;
    m_BoardSaved = true;
    m_BoardSavedAt = time;
    m_Hub->Board().Save(m_BoardPath);
}

bool CNetworkServer::SaveAccounts(const char* path) const { return m_Hub && path && m_Hub->Accounts().Save(path); }

bool CNetworkServer::LoadSettings(const char* path) { return m_Hub && path && net::LoadHubSettings(*m_Hub, path); }

void CNetworkServer::UseSettings(const net::HubProgramSettings& settings) {
    if (m_Hub)
        m_Hub->UseSettings(settings);
}

void CNetworkServer::Poll() {
    if (!m_Hub)
        return;
    m_Hub->Poll();
    SaveLeaderboard(false);
    // A new account needs no restart: the file is looked at again every few seconds.
    // (Real time: the file changes in the world's time, whatever the program's clock does.)
    const auto time = std::chrono::steady_clock::now();
    // The first poll with a path looks at once; later looks are at least two seconds apart,
    // however often Poll runs.
    if (!m_AccountsPath.empty() && (!m_AccountsChecked || time - m_AccountsCheckedAt >= std::chrono::seconds(2))) {
        m_AccountsChecked = true;
        m_AccountsCheckedAt = time;
        ReloadAccounts(false);
    }
}

void CNetworkServer::Wait(DWORD milliseconds, const sigset_t* during) {
    if (m_Hub)
        m_Hub->Wait(static_cast<int>(milliseconds), during);
    else
        Sleep(milliseconds);
}

DWORD CNetworkServer::NextCheckMs(DWORD limit) const {
    if (!m_Hub)
        return limit;
    DWORD next = m_Hub->NextCheckMs(limit);
    // The accounts file's look and the board's write go by the world's time (as in Poll).
    const auto time = std::chrono::steady_clock::now();
    const auto until = [&](std::chrono::steady_clock::time_point at) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at - time).count();
        // The cast cuts fractions off, so one is added: 1.4 ms left gives 2. Without it the
        // sleeper could wake just before the time and find nothing due.
        return left <= 0 ? DWORD{0} : static_cast<DWORD>(left) + 1;
    };
    // A file not yet looked at gives 0, as the next Poll will check it.
    if (!m_AccountsPath.empty())
        next = std::min(next, m_AccountsChecked ? until(m_AccountsCheckedAt + std::chrono::seconds(2)) : DWORD{0});
    // An unchanged board sets no timer; a changed one never written gives 0.
    if (!m_BoardPath.empty() && m_Hub->Board().Changed())
        next = std::min(next, m_BoardSaved ? until(m_BoardSavedAt + std::chrono::seconds(1)) : DWORD{0});
    return next;
}

int CNetworkServer::GetNumLeaderboardEntries() const {
    return m_Hub ? static_cast<int>(m_Hub->Leaderboard().size()) : 0;
}

std::size_t CNetworkServer::GetQueuedBytes() const { return m_Hub ? m_Hub->QueuedBytes() : 0; }

std::size_t CNetworkServer::GetMostQueuedBytes() const { return m_Hub ? m_Hub->MostQueuedBytes() : 0; }

int CNetworkServer::GetNumConnections() const { return m_Hub ? m_Hub->MemberCount() : 0; }

int CNetworkServer::GetNumLoginsInCheck() const { return m_Hub ? m_Hub->LoginsInCheck() : 0; }
