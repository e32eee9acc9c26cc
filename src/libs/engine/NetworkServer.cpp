#include "libs/engine/NetworkServer.h"

#include <memory>

#include "libs/engine/NetworkLink.h"
#include "libs/engine/TlsLink.h"
#include "platform/Clock.h"

namespace net = engine::net;

CNetworkServer::CNetworkServer() {}

CNetworkServer::~CNetworkServer() {
    Stop();
}

bool CNetworkServer::Start(const char* address, DWORD port) {
    Stop();
    net::Hub::Options options;
    options.CheckLogins = true;
    options.Tls = m_Tls;
    options.MaxConnections = m_MaxConnections;
    options.MaxWaitingPerAddress = m_WaitingPerAddress;
    if (m_MaxQueued)
        options.MaxQueued = m_MaxQueued;
    auto hub = std::make_unique<net::Hub>(options);
    if (m_HashIterations)
        hub->Accounts().SetIterations(m_HashIterations);
    if (m_LoginsPerAddress)
        hub->Accounts().SetLoginsPerAddress(m_LoginsPerAddress);
    if (!hub->Listen(address ? address : "", port))
        return false;
    m_Hub = std::move(hub);
    net::RegisterPoller(this, [this] { Poll(); });
    return true;
}

void CNetworkServer::Stop() {
    net::UnregisterPoller(this);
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

bool CNetworkServer::LoadAccounts(const char* path) { return m_Hub && path && m_Hub->Accounts().Load(path); }

bool CNetworkServer::SaveAccounts(const char* path) const { return m_Hub && path && m_Hub->Accounts().Save(path); }

bool CNetworkServer::LoadSettings(const char* path) { return m_Hub && path && net::LoadHubSettings(*m_Hub, path); }

void CNetworkServer::Poll() {
    if (m_Hub)
        m_Hub->Poll();
}

void CNetworkServer::Wait(DWORD milliseconds) {
    if (m_Hub)
        m_Hub->Wait(static_cast<int>(milliseconds));
    else
        Sleep(milliseconds);
}

int CNetworkServer::GetNumLeaderboardEntries() const {
    return m_Hub ? static_cast<int>(m_Hub->Leaderboard().size()) : 0;
}

std::size_t CNetworkServer::GetQueuedBytes() const { return m_Hub ? m_Hub->QueuedBytes() : 0; }

int CNetworkServer::GetNumConnections() const { return m_Hub ? m_Hub->MemberCount() : 0; }
