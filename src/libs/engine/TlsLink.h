#pragma once
// TLS over the engine's own non-blocking sockets: OpenSSL works on memory buffers here and the
// Link moves the encrypted bytes, so a write that would block never loses anything. The
// internet connection type uses it; LAN and direct-IP links stay plain TCP.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

struct ssl_st;
struct ssl_ctx_st;
struct bio_st;

namespace engine::net {

// The settings one side's connections share: the hub's certificate and key, or the authority
// a client checks the hub's certificate against.
class TlsContext {
public:
    // The hub's side: its certificate chain and private key (PEM files). Null, with the reason,
    // when they cannot be read or do not belong together.
    static std::shared_ptr<TlsContext> ForHub(const std::string& certificate, const std::string& key, std::string& why);
    // A client's side: the hub's certificate must come from the authority of this PEM file, or,
    // when none is named, from one of the system's trusted authorities.
    static std::shared_ptr<TlsContext> ForClient(const std::string& authority, std::string& why);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    bool IsHub() const { return m_Hub; }
    ssl_ctx_st* Get() const { return m_Context; }

private:
    TlsContext(ssl_ctx_st* context, bool hub) : m_Context(context), m_Hub(hub) {}
    ssl_ctx_st* m_Context;
    bool m_Hub;
};

// One connection's TLS state. Plain bytes go in through Send and come out through Receive;
// the encrypted bytes for the socket come out of TakeWire and the socket's go into FeedWire.
class TlsChannel {
public:
    // host: the name or address the client connected to, which the certificate must name.
    TlsChannel(std::shared_ptr<TlsContext> context, const std::string& host);
    ~TlsChannel();
    TlsChannel(const TlsChannel&) = delete;
    TlsChannel& operator=(const TlsChannel&) = delete;

    // Moves as much of the plain bytes as the session takes (all of them once it is set up);
    // the count taken. False once the channel failed.
    bool Send(const BYTE* bytes, std::size_t count, std::size_t& taken);
    // The encrypted bytes that arrived.
    bool FeedWire(const BYTE* bytes, std::size_t count);
    // The plain bytes decrypted so far, appended to out. False once the channel failed or the
    // peer closed the session.
    bool Receive(std::vector<BYTE>& out);
    // The encrypted bytes waiting for the socket, appended to out.
    void TakeWire(std::vector<BYTE>& out);

    bool Ready() const { return m_Ready; }
    bool Failed() const { return !m_Why.empty(); }
    // Why the channel failed, in words fit for the player (a certificate's fault named).
    const std::string& Why() const { return m_Why; }

private:
    bool Step();
    void Fail(int code);

    std::shared_ptr<TlsContext> m_Context;
    ssl_st* m_Ssl = nullptr;
    bio_st* m_In = nullptr;  // encrypted bytes from the socket
    bio_st* m_Out = nullptr; // encrypted bytes for the socket
    bool m_Ready = false;
    bool m_Closed = false;
    std::string m_Why;
};

} // namespace engine::net
