/*
 * Runs TLS between memory buffers, without touching a socket. A context holds the settings for the
 * hub's or the client's side, and each channel shares one. Received encrypted bytes go in through
 * FeedWire and come out plain from Receive; plain bytes go in through Send and come out encrypted
 * from TakeWire. The handshake moves on inside these calls through Step, so the caller should
 * empty TakeWire after construction and after feeding, sending or receiving, or the other side may
 * wait forever.
 */
#include "libs/engine/TlsLink.h"

#include <algorithm>

#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace engine::net {

namespace {

// Reports the oldest error in OpenSSL's queue and drops the rest, so callers clear the queue
// before the work they report on. With an empty queue the text is returned bare.
std::string LastError(const char* what) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (!code)
        return what;
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof(text));
    return std::string(what) + " (" + text + ")";
}

// The encrypted bytes' buffer a quiet connection keeps at most.
constexpr std::size_t KeptWireBuffer = 32u << 10;

// TLS 1.2 suites with forward secrecy (ECDHE) and authenticated encryption only; TLS 1.3's own
// suites are all of that kind and stay as the library has them.
constexpr const char* Tls12Suites = "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
                                    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
                                    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";

SSL_CTX* NewContext(const SSL_METHOD* method) {
    SSL_CTX* context = SSL_CTX_new(method);
    if (context) {
        // Partial writes let a write succeed after one record, and a moving buffer lets a retry
        // pass the same bytes from another address.
        SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
        // The session's own record buffers are given back while a connection is quiet.
        SSL_CTX_set_mode(context, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_ENABLE_PARTIAL_WRITE |
                                      SSL_MODE_RELEASE_BUFFERS);
        if (SSL_CTX_set_cipher_list(context, Tls12Suites) != 1) {
            SSL_CTX_free(context);
            return nullptr;
        }
        // The cipher order of the server side decides. Without renegotiation a finished handshake
        // is not started again, which suits m_Ready never being reset.
        SSL_CTX_set_options(context, SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_RENEGOTIATION);
    }
    return context;
}

} // namespace

// Gives null and fills why on failure; on success the new TlsContext takes over the OpenSSL
// context. The key is loaded after the certificate so that the two can be compared.
std::shared_ptr<TlsContext> TlsContext::ForHub(const std::string& certificate, const std::string& key, std::string& why) {
    ERR_clear_error();
    SSL_CTX* context = NewContext(TLS_server_method());
    if (!context) {
        why = LastError("no TLS context");
        return nullptr;
    }
    // The file must begin with the hub's own certificate, followed by any intermediate ones.
    if (SSL_CTX_use_certificate_chain_file(context, certificate.c_str()) != 1) {
        why = LastError("the hub's certificate cannot be read");
    } else if (SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) != 1) {
        why = LastError("the hub's key cannot be read");
    } else if (SSL_CTX_check_private_key(context) != 1) {
        why = LastError("the hub's key does not belong to its certificate");
    } else {
        return std::shared_ptr<TlsContext>(new TlsContext(context, true));
    }
    SSL_CTX_free(context);
    return nullptr;
}

std::shared_ptr<TlsContext> TlsContext::ForClient(const std::string& authority, std::string& why) {
    ERR_clear_error();
    SSL_CTX* context = NewContext(TLS_client_method());
    if (!context) {
        why = LastError("no TLS context");
        return nullptr;
    }
    // An empty authority means the system's store; otherwise the named file alone is loaded, and
    // the system's authorities do not count.
    if (authority.empty()) {
        if (SSL_CTX_set_default_verify_paths(context) != 1) {
            why = LastError("the system's certificate authorities cannot be read");
            SSL_CTX_free(context);
            return nullptr;
        }
    } else if (SSL_CTX_load_verify_locations(context, authority.c_str(), nullptr) != 1) {
        why = LastError("the certificate authority of the settings cannot be read");
        SSL_CTX_free(context);
        return nullptr;
    }
    // A client does not stop at a bad certificate by default; this makes the handshake fail
    // instead.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    return std::shared_ptr<TlsContext>(new TlsContext(context, false));
}

TlsContext::~TlsContext() {
    // Sessions hold their own reference to the OpenSSL context, which is counted.
    SSL_CTX_free(m_Context);
}

TlsChannel::TlsChannel(std::shared_ptr<TlsContext> context, const std::string& host) : m_Context(std::move(context)) {
    m_Ssl = m_Context ? SSL_new(m_Context->Get()) : nullptr;
    m_In = BIO_new(BIO_s_mem());
    m_Out = BIO_new(BIO_s_mem());
    if (!m_Ssl || !m_In || !m_Out) {
        // The session does not own the buffers yet, so they are freed here. Null pointers are
        // accepted, and clearing the members makes TakeWire return at once.
        BIO_free(m_In);
        BIO_free(m_Out);
        m_In = m_Out = nullptr;
        m_Why = "no TLS session";
        return;
    }
    BIO_set_mem_eof_return(m_In, -1); // an empty buffer means "more to come", not the end
    SSL_set_bio(m_Ssl, m_In, m_Out);  // the session owns both buffers now
    if (m_Context->IsHub()) {
        SSL_set_accept_state(m_Ssl);
    } else {
        // The certificate must name the host connected to: its address or its DNS name.
        X509_VERIFY_PARAM* param = SSL_get0_param(m_Ssl);
        // A numeric address is matched against the certificate's addresses. Any other text fails
        // to parse and leaves an error behind, which is cleared before the DNS name is tried.
        bool named = X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
        if (!named) {
            ERR_clear_error();
            // An empty name would switch the name check off in OpenSSL, so it is refused first.
            // The name is also sent to the hub in the handshake.
            named = !host.empty() && SSL_set1_host(m_Ssl, host.c_str()) == 1 &&
                    SSL_set_tlsext_host_name(m_Ssl, host.c_str()) == 1;
        }
        if (!named)
            m_Why = "the hub's name cannot be checked";
        SSL_set_connect_state(m_Ssl);
    }
    // For a client this puts the opening message into m_Out before anything has arrived; a hub
    // just finds that it needs input.
    Step();
}

TlsChannel::~TlsChannel() {
    SSL_free(m_Ssl);
}

// The first reason is kept. A client looks at the certificate's result first, since that says more
// than the general handshake error.
void TlsChannel::Fail(int code) {
    if (!m_Why.empty())
        return;
    if (!m_Context->IsHub()) {
        const long verified = SSL_get_verify_result(m_Ssl);
        if (verified != X509_V_OK) {
            m_Why = std::string("the hub's certificate was refused: ") + X509_verify_cert_error_string(verified);
            ERR_clear_error();
            return;
        }
    }
    m_Why = LastError(code == SSL_ERROR_SSL ? "the secure connection failed" : "the secure connection broke off");
}

// True means only that nothing has failed; m_Ready tells whether the handshake is done.
bool TlsChannel::Step() {
    if (Failed())
        return false;
    if (m_Ready)
        return true;
    // SSL_get_error also looks at the thread's error queue, so a stale entry could turn a plain
    // wait into a failure.
    ERR_clear_error();
    const int result = SSL_do_handshake(m_Ssl);
    if (result == 1) {
        m_Ready = true;
        return true;
    }
    const int code = SSL_get_error(m_Ssl, result);
    if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE)
        return true;
    Fail(code);
    return false;
}

// True with taken below count is normal: during the handshake taken stays 0, and the caller must
// offer the rest again later.
bool TlsChannel::Send(const BYTE* bytes, std::size_t count, std::size_t& taken) {
    taken = 0;
    if (!Step())
        return false;
    while (m_Ready && taken < count) {
        ERR_clear_error();
        std::size_t written = 0;
        // A record carries at most 16384 bytes, so for 40000 taken can go 16384, 32768, 40000.
        const int result = SSL_write_ex(m_Ssl, bytes + taken, count - taken, &written);
        if (result != 1) {
            const int code = SSL_get_error(m_Ssl, result);
            if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE)
                break;
            Fail(code);
            return false;
        }
        taken += written;
    }
    return true;
}

bool TlsChannel::FeedWire(const BYTE* bytes, std::size_t count) {
    if (Failed())
        return false;
    // A memory buffer grows as needed, so a short write means that it could not.
    if (count && BIO_write(m_In, bytes, static_cast<int>(count)) != static_cast<int>(count)) {
        m_Why = "no memory for the secure connection";
        return false;
    }
    return Step();
}

// Appends to out. False means failure or an orderly close, and bytes decrypted before either are
// already in out, so take them before acting on the result.
bool TlsChannel::Receive(std::vector<BYTE>& out) {
    if (!Step())
        return false;
    BYTE chunk[8192];
    while (m_Ready && !m_Closed) {
        ERR_clear_error();
        std::size_t read = 0;
        const int result = SSL_read_ex(m_Ssl, chunk, sizeof(chunk), &read);
        if (result == 1) {
            out.insert(out.end(), chunk, chunk + read);
            continue;
        }
        const int code = SSL_get_error(m_Ssl, result);
        if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE)
            break;
        // The other side announced its end; m_Why is left alone, which tells this from a failure.
        if (code == SSL_ERROR_ZERO_RETURN) {
            m_Closed = true;
            break;
        }
        Fail(code);
        return false;
    }
    // As for the encrypted bytes out (TakeWire): a burst's buffer is not kept.
    BUF_MEM* buffer = nullptr;
    BIO_get_mem_ptr(m_In, &buffer);
    // Only an empty buffer may be replaced, or encrypted bytes still waiting for the session would
    // be lost. If no new one can be made, the old one simply stays.
    if (buffer && buffer->max > KeptWireBuffer && BIO_ctrl_pending(m_In) == 0) {
        if (BIO* fresh = BIO_new(BIO_s_mem())) {
            BIO_set_mem_eof_return(fresh, -1);
            SSL_set0_rbio(m_Ssl, fresh); // frees the old one
            m_In = fresh;
        }
    }
    return !m_Closed;
}

// Appends what is waiting and does not ask whether the channel failed, so a last alert can still
// be sent.
void TlsChannel::TakeWire(std::vector<BYTE>& out) {
    if (!m_Out)
        return;
    const std::size_t size = BIO_ctrl_pending(m_Out);
    if (size == 0)
        return;
    const std::size_t at = out.size();
    out.resize(at + size);
    const int read = BIO_read(m_Out, out.data() + at, static_cast<int>(size));
    // Cuts out back to what was really read; a failed read leaves its earlier contents as they
    // were.
    out.resize(at + static_cast<std::size_t>(std::max(read, 0)));
    // The buffer keeps the size of the largest burst it ever held: after one, a fresh one takes
    // its place, so that thousands of quiet connections do not each keep a burst's memory.
    BUF_MEM* buffer = nullptr;
    BIO_get_mem_ptr(m_Out, &buffer);
    if (buffer && buffer->max > KeptWireBuffer && BIO_ctrl_pending(m_Out) == 0) {
        if (BIO* fresh = BIO_new(BIO_s_mem())) {
            SSL_set0_wbio(m_Ssl, fresh); // frees the old one
            m_Out = fresh;
        }
    }
}

} // namespace engine::net
