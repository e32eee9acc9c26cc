#include "libs/engine/NetworkLink.h"
#include "libs/engine/TlsLink.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

#include <openssl/crypto.h>
#include <poll.h>
#include <unistd.h>

#include "interfaces/DebugStrings.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Clock.h"

namespace engine::net {

namespace {
constexpr std::size_t LinkHeaderSize = sizeof(ComBuf);
// A buffer emptied after a burst gives its memory back past this size, so that thousands of
// quiet connections do not each keep the largest burst they ever carried.
constexpr std::size_t KeptBufferBytes = 32u << 10;
void ReleaseSpent(std::vector<BYTE>& buffer) {
    if (buffer.empty() && buffer.capacity() > KeptBufferBytes)
        std::vector<BYTE>().swap(buffer);
}
// Bytes read from one connection in one poll, so that a flood cannot starve the frame.
constexpr std::size_t MaxReadPerPump = 1u << 20;
// The encrypted bytes a peer may send before its secure set-up is done (a client's first
// flight is a few kilobytes).
constexpr std::size_t MaxSetUpBytes = 64u << 10;

struct PollerEntry {
    void* Owner;
    std::function<void()> Poll;
};
// Kept for the whole run (never destroyed), so that connections that outlive main still find it.
std::vector<PollerEntry>& Pollers() {
    static auto* pollers = new std::vector<PollerEntry>();
    return *pollers;
}
bool g_Polling = false;
} // namespace

// Kept for the whole run: sockets held by statics close on it at exit.
boost::asio::io_context& Io() {
    static auto* io = new boost::asio::io_context();
    return *io;
}

void Log(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (TypedDebugStrings* log = TypedDebugStrings::GetInstance())
        log->Log(NetworkChannel, "%s", text);
}

std::string FieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

std::string OtherLinkText(DWORD theirs) {
    return std::string("runs ") + (theirs < LinkVersion ? "an older" : "a newer") + " version of the game (network link " +
           std::to_string(theirs) + ", this game's " + std::to_string(LinkVersion) + "); both computers need the same version";
}

std::vector<BYTE> MakeFrame(DWORD type, int sender, DWORD target, const void* data, DWORD size) {
    NetworkPacket packet(type, 0, size, static_cast<const unsigned char*>(data));
    return PacketFrame(packet, sender, target);
}

std::vector<BYTE> PacketFrame(const NetworkPacket& packet, int sender, DWORD target) {
    std::vector<BYTE> bytes = packet.ToBytes();
    if (bytes.size() < LinkHeaderSize)
        return {};
    ComBuf header;
    std::memcpy(&header, bytes.data(), LinkHeaderSize);
    header.Sender = sender;
    header.MasterID = target;
    std::memcpy(bytes.data(), &header, LinkHeaderSize);
    return bytes;
}

bool IsGamePacketType(DWORD type) {
    switch (type) {
    case PKT_COMMAND:
    case PKT_HOLEOUT:
    case PKT_PLAYER:
    case PKT_TYPE9:
    case PKT_SWING:
    case PKT_WIND:
    case PKT_TYPE19:
    case PKT_TYPE20:
    case PKT_STARTHOLE:
    case PKT_HOLEOUT_NOTICE:
    case PKT_FINISHTURN:
    case PKT_TYPE26:
    case PKT_TYPE27:
    case PKT_SYNCHRONIZE:
    case PKT_TYPE40:
    case PKT_DROP:
    case PKT_NEWTURN:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Link

Link::Link(tcp::socket socket) : m_Socket(std::move(socket)) {
    m_HeardMs = m_QueuedMs = GetTickCount();
    boost::system::error_code ec;
    m_Socket.non_blocking(true, ec);
    m_Socket.set_option(tcp::no_delay(true), ec);
    if (ec)
        m_Open = m_Socket.is_open();
}

Link::Link(tcp::socket socket, std::shared_ptr<TlsContext> tls, const std::string& host, bool away)
    : Link(std::move(socket)) {
    m_Secure = true;
    if (away) {
        m_Away = true;
        m_Context = std::move(tls);
        m_Host = host;
        return;
    }
    m_Tls = std::make_shared<TlsChannel>(std::move(tls), host);
    if (m_Tls->Failed())
        TlsFailed();
}

Link::~Link() {
    Close();
}

void Link::Close() {
    boost::system::error_code ec;
    if (m_Socket.is_open()) {
        m_Socket.shutdown(tcp::socket::shutdown_both, ec);
        m_Socket.close(ec);
    }
    m_Open = false;
}

bool Link::IsSecureReady() const {
    if (m_Away)
        return m_SecureReady;
    return !m_Tls || m_Tls->Ready();
}

bool Link::WantsWrite() const {
    return m_Secure ? !m_Wire.empty() || (IsSecureReady() && !m_Out.empty()) : !m_Out.empty();
}

void Link::Queue(const std::vector<BYTE>& bytes) {
    if (m_Open) {
        m_Out.insert(m_Out.end(), bytes.begin(), bytes.end());
        m_QueuedMs = GetTickCount();
    }
}

// A peer silent for KeepAliveMs is asked for a word whatever this end sends him: what he is
// sent (and the kernel's buffers take) says nothing of whether he is there. Otherwise a
// keep-alive goes only when this end has been quiet; bytes still waiting say enough then.
bool Link::KeepAliveDue() const {
    if (!m_Open)
        return false;
    const DWORD now = GetTickCount();
    if (!m_Probing && now - m_HeardMs > KeepAliveMs)
        return true;
    return Pending() == 0 && now - m_QueuedMs > KeepAliveMs;
}

void Link::NoteKeepAlive() {
    if (!m_Probing && GetTickCount() - m_HeardMs > KeepAliveMs) {
        m_Probing = true;
        m_ProbeMs = GetTickCount();
    }
}

bool Link::PeerSilent() const {
    const DWORD now = GetTickCount();
    return m_Open && m_Probing && now - m_ProbeMs > SilenceAfterProbeMs && now - m_HeardMs > PeerTimeoutMs;
}

DWORD Link::NextCheckMs(DWORD limit) const {
    if (!m_Open)
        return limit;
    const DWORD now = GetTickCount();
    // The time until the span since start passes span (a moment after, as the checks ask "over").
    const auto until = [&](DWORD start, DWORD span) {
        const DWORD passed = now - start;
        return passed > span ? 0 : span - passed + 1;
    };
    DWORD next = limit;
    if (m_Probing)
        next = std::min(next, std::max(until(m_ProbeMs, SilenceAfterProbeMs), until(m_HeardMs, PeerTimeoutMs)));
    else
        next = std::min(next, until(m_HeardMs, KeepAliveMs));
    if (Pending() == 0)
        next = std::min(next, until(m_QueuedMs, KeepAliveMs));
    else if (m_Waiting)
        next = std::min(next, until(m_WaitingSinceMs, UnreadTimeoutMs));
    return next;
}

bool Link::TakeSecure(const BYTE* wire, std::size_t size, std::vector<BYTE>& plain) {
    plain.clear();
    const bool open = m_Tls->FeedWire(wire, size) && m_Tls->Receive(plain);
    m_Reader.Feed(plain.data(), plain.size());
    if (m_Tls->Failed())
        return TlsFailed();
    if (!open) {
        Close();
        return false;
    }
    return true;
}

bool Link::TlsFailed() {
    return SetUpFailed(m_Tls->Why());
}

bool Link::SetUpFailed(const std::string& why) {
    m_TlsFailure = why;
    if (m_Aside)
        m_FailureUnlogged = true;
    else
        Log("network: secure connection closed: %s\n", m_TlsFailure.c_str());
    Close();
    return false;
}

bool Link::WriteAside() {
    m_Aside = true;
    const bool open = Write();
    m_Aside = false;
    return open;
}

std::string Link::TakeUnloggedFailure() {
    if (!m_FailureUnlogged)
        return std::string();
    m_FailureUnlogged = false;
    return m_TlsFailure;
}

// Writes what waits without blocking: the plain bytes, or on TLS the encrypted ones (while a
// set-up is away, only what its steps gave for the socket).
bool Link::WriteOut() {
    if (m_Secure && TlsHere()) {
        std::size_t taken = 0;
        if (!m_Tls->Send(m_Out.data(), m_Out.size(), taken))
            return TlsFailed();
        m_Out.erase(m_Out.begin(), m_Out.begin() + static_cast<std::ptrdiff_t>(taken));
        m_Tls->TakeWire(m_Wire);
    }
    std::vector<BYTE>& out = m_Secure ? m_Wire : m_Out;
    boost::system::error_code ec;
    bool taken = false;
    while (!out.empty()) {
        const std::size_t n = m_Socket.write_some(boost::asio::buffer(out), ec);
        if (ec == boost::asio::error::would_block || ec == boost::asio::error::try_again)
            break;
        if (ec) {
            Close();
            return false;
        }
        taken = taken || n > 0;
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
    }
    ReleaseSpent(m_Out);
    ReleaseSpent(m_Wire);
    // The stall starts when bytes wait and starts again whenever the peer takes some.
    if (Pending() == 0) {
        m_Waiting = false;
    } else if (taken || !m_Waiting) {
        m_Waiting = true;
        m_WaitingSinceMs = GetTickCount();
    }
    return true;
}

DWORD Link::StalledMs() const {
    return m_Waiting && Pending() ? GetTickCount() - m_WaitingSinceMs : 0;
}

bool Link::Pump() {
    if (!m_Open)
        return false;
    if (!WriteOut())
        return false;
    boost::system::error_code ec;
    std::size_t taken = 0;
    BYTE chunk[8192];
    std::vector<BYTE> plain;
    while (taken < MaxReadPerPump) {
        const std::size_t n = m_Socket.read_some(boost::asio::buffer(chunk), ec);
        if (ec == boost::asio::error::would_block || ec == boost::asio::error::try_again)
            break;
        if (ec) {
            // What arrived before the end is still framed by the caller.
            Close();
            return false;
        }
        taken += n;
        if (n > 0) {
            m_HeardMs = GetTickCount();
            m_Probing = false;
        }
        if (!TlsHere()) {
            // Kept for the set-up's next step; no set-up of ours is anywhere near this long.
            m_SetUpIn.insert(m_SetUpIn.end(), chunk, chunk + n);
            if (m_SetUpIn.size() > MaxSetUpBytes)
                return SetUpFailed("the secure set-up sent more than any set-up holds");
            continue;
        }
        if (!m_Secure) {
            m_Reader.Feed(chunk, n);
            continue;
        }
        if (!TakeSecure(chunk, n, plain))
            return false;
    }
    // The set-up's answers and what it held back go out now.
    return m_Secure ? WriteOut() : true;
}

SetUpStep Link::BeginSetUpStep() {
    SetUpStep step;
    step.Channel = m_Tls;
    step.Context = m_Context;
    step.Host = m_Host;
    step.Wire.swap(m_SetUpIn);
    m_StepOut = true;
    return step;
}

bool Link::EndSetUpStep(const SetUpStepResult& result) {
    m_StepOut = false;
    if (!m_Tls && result.Channel) {
        m_Tls = result.Channel;
        m_Context.reset();
    }
    if (!m_Open)
        return false;
    m_Wire.insert(m_Wire.end(), result.Wire.begin(), result.Wire.end());
    m_Reader.Feed(result.Plain.data(), result.Plain.size());
    if (!result.Why.empty())
        return SetUpFailed(result.Why);
    if (!result.Open) {
        Close();
        return false;
    }
    if (result.Ready) {
        m_SecureReady = true;
        // What came while the step ran follows the set-up: the channel is the loop's now.
        if (!m_SetUpIn.empty()) {
            std::vector<BYTE> plain;
            const bool taken = TakeSecure(m_SetUpIn.data(), m_SetUpIn.size(), plain);
            m_SetUpIn.clear();
            ReleaseSpent(m_SetUpIn);
            if (!taken)
                return false;
        }
    }
    return WriteOut();
}

SetUpStepResult RunSetUpStep(SetUpStep& step) {
    SetUpStepResult result;
    if (!step.Channel)
        step.Channel = std::make_shared<TlsChannel>(step.Context, step.Host);
    result.Channel = step.Channel;
    TlsChannel& channel = *step.Channel;
    const std::vector<BYTE>& wire = step.Wire;
    const bool fed = channel.FeedWire(wire.data(), wire.size());
    result.Open = fed && channel.Receive(result.Plain);
    channel.TakeWire(result.Wire);
    result.Ready = channel.Ready();
    if (channel.Failed())
        result.Why = channel.Why();
    return result;
}

void Link::Flush(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (m_Open && Pending() && std::chrono::steady_clock::now() < end) {
        Pump();
        if (Pending())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FrameResult FrameReader::Next(std::unique_ptr<NetworkPacket>& packet, std::string& why) {
    packet.reset();
    if (m_Skip) {
        const std::size_t n = std::min(m_Skip, m_In.size());
        m_In.erase(m_In.begin(), m_In.begin() + static_cast<std::ptrdiff_t>(n));
        m_Skip -= n;
        if (m_Skip)
            return FrameResult::NeedMore;
    }
    if (m_In.size() < LinkHeaderSize)
        return FrameResult::NeedMore;
    ComBuf header;
    std::memcpy(&header, m_In.data(), LinkHeaderSize);
    if (header.DataSize > OutOfStepDataSize) {
        why = "a payload size no frame has; the stream is out of step";
        return FrameResult::OutOfStep;
    }
    const std::size_t total = LinkHeaderSize + header.DataSize;
    if (header.DataSize > PacketCore::MaxDataSize) {
        m_Skip = total;
        why = "a payload over 64 KiB";
        return FrameResult::Dropped;
    }
    if (m_In.size() < total)
        return FrameResult::NeedMore;
    if (header.PacketSize != total) {
        m_In.erase(m_In.begin(), m_In.begin() + static_cast<std::ptrdiff_t>(total));
        why = header.PacketSize < LinkHeaderSize ? "a frame shorter than its header" : "header sizes that disagree";
        return FrameResult::Dropped;
    }
    packet = NetworkPacket::FromBytes(m_In.data(), total);
    m_In.erase(m_In.begin(), m_In.begin() + static_cast<std::ptrdiff_t>(total));
    ReleaseSpent(m_In);
    if (!packet) {
        why = "an unreadable frame";
        return FrameResult::Dropped;
    }
    return FrameResult::Frame;
}

// ---------------------------------------------------------------------------------------
// Suspended machines

namespace {
std::vector<int>& SuspendedRemoteIds() {
    static std::vector<int> ids;
    return ids;
}
} // namespace

void SuspendRemote(int id) {
    if (!IsRemoteSuspended(id))
        SuspendedRemoteIds().push_back(id);
}

bool IsRemoteSuspended(int id) {
    const auto& ids = SuspendedRemoteIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void ClearSuspendedRemotes() {
    SuspendedRemoteIds().clear();
}

// ---------------------------------------------------------------------------------------
// Polling

void RegisterPoller(void* owner, std::function<void()> poll) {
    Pollers().push_back(PollerEntry{owner, std::move(poll)});
}

void UnregisterPoller(void* owner) {
    auto& pollers = Pollers();
    pollers.erase(std::remove_if(pollers.begin(), pollers.end(), [&](const PollerEntry& e) { return e.Owner == owner; }),
                  pollers.end());
}

void PollAll() {
    if (g_Polling)
        return;
    g_Polling = true;
    // A poll may end another endpoint; walk a copy and skip the ones gone meanwhile.
    const std::vector<PollerEntry> pollers = Pollers();
    for (const PollerEntry& entry : pollers) {
        const auto& live = Pollers();
        if (std::any_of(live.begin(), live.end(), [&](const PollerEntry& e) { return e.Owner == entry.Owner; }))
            entry.Poll();
    }
    g_Polling = false;
}

} // namespace engine::net
