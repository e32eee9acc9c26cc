#pragma once
// A machine on a plain socket that speaks the engine's conversation between machines: it writes
// whatever bytes a test gives it and reads what the host sends back, running the host's frames
// while it waits.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/NetworkPacket.h"
#include "platform/WinTypes.h"

namespace vxtest {

using namespace std::chrono_literals;

// The engine's own conversation between machines, as a peer speaks it.
constexpr DWORD Wire_Welcome = 20001;
constexpr DWORD Wire_KeepAlive = 20004;
constexpr DWORD Wire_Login = 20002;
constexpr DWORD Wire_LoginOk = 20003;
constexpr DWORD Wire_JoinGame = 20006;
constexpr DWORD Wire_GameState = 20007;
constexpr DWORD Wire_LobbyState = 20017;
constexpr DWORD Wire_JoinRoom = 20023;
constexpr DWORD TargetEverybody = 0xFFFFFFFFu;
// The version of the conversation this build speaks: a hub says it in its welcome's subtype, a
// machine in its login (a game leaves a hub of another, a hub refuses a login of another).
constexpr DWORD WireLinkVersion = 2;

struct FrameFields {
    DWORD Type = 0;
    LONG Sender = 0;
    DWORD SubType = 0;
    DWORD Player = 0;
    DWORD Game = 0;
    DWORD Flags = 0;
};

inline std::vector<BYTE> WireFrame(const FrameFields& fields, const void* data, std::size_t size) {
    ComBuf header;
    header.PacketSize = static_cast<DWORD>(sizeof(ComBuf) + size);
    header.Sender = fields.Sender;
    header.Flags = fields.Flags;
    header.Type = fields.Type;
    header.SubType = fields.SubType;
    header.DataSize = static_cast<DWORD>(size);
    header.PlayerID = fields.Player;
    header.GameID = fields.Game;
    header.MasterID = TargetEverybody;
    std::vector<BYTE> bytes(sizeof(ComBuf));
    std::memcpy(bytes.data(), &header, sizeof header);
    const BYTE* from = static_cast<const BYTE*>(data);
    if (size)
        bytes.insert(bytes.end(), from, from + size);
    return bytes;
}

// A header whose size fields say what the case wants, and that many payload bytes after it.
inline std::vector<BYTE> ForgedFrame(DWORD type, LONG sender, DWORD packetSize, DWORD dataSize, std::size_t payload) {
    std::vector<BYTE> bytes = WireFrame({type, sender}, nullptr, 0);
    ComBuf header;
    std::memcpy(&header, bytes.data(), sizeof header);
    header.PacketSize = packetSize;
    header.DataSize = dataSize;
    std::memcpy(bytes.data(), &header, sizeof header);
    bytes.resize(bytes.size() + payload, 'x');
    return bytes;
}

template <class T>
std::vector<BYTE> RecordBytes(const T& record) {
    std::vector<BYTE> bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

// A machine on a plain socket: it writes whatever bytes the test gives it and reads what the
// host sends back. Every wait runs the host's frames (its hub is polled by the round).
class RawPeer {
public:
    explicit RawPeer(std::function<void()> hostFrame) : m_HostFrame(std::move(hostFrame)) {}
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    ~RawPeer() { Close(); }

    bool Connect(DWORD port) {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_Socket < 0)
            return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return false;
        ::fcntl(m_Socket, F_SETFL, ::fcntl(m_Socket, F_GETFL) | O_NONBLOCK);
        if (!WaitFor(Wire_Welcome))
            return false;
        Id = m_WelcomeId;
        m_KeepAliveAnswer = WireFrame({Wire_KeepAlive, Id}, nullptr, 0);
        return Id >= 0;
    }
    bool Login(const char* name) {
        // The login record: 33 bytes of name, 65 of password and the link's version.
        std::vector<BYTE> record(33 + 65 + 4, 0);
        std::memcpy(record.data(), name, std::strlen(name));
        std::memcpy(record.data() + 33 + 65, &WireLinkVersion, sizeof WireLinkVersion);
        if (!Write(WireFrame({Wire_Login, Id}, record.data(), record.size())))
            return false;
        return WaitFor(Wire_LoginOk);
    }
    bool JoinTheOpenGame() {
        const std::vector<BYTE> name(64, 0);
        if (!Write(WireFrame({Wire_JoinGame, Id}, name.data(), name.size())))
            return false;
        return WaitFor(Wire_GameState);
    }
    // Asks the hub for a room: 40 bytes of room name and 33 of password.
    bool JoinRoom(const char* room, const char* password) {
        std::vector<BYTE> record(40 + 33, 0);
        std::memcpy(record.data(), room, std::min<std::size_t>(std::strlen(room), 39));
        std::memcpy(record.data() + 40, password, std::min<std::size_t>(std::strlen(password), 32));
        return Write(WireFrame({Wire_JoinRoom, Id}, record.data(), record.size()));
    }
    // Sends the bytes, running the host while they do not fit; false when the time ran out before
    // all were taken (a connection the host closed counts as done: callers check Closed()).
    [[nodiscard]] bool Write(const std::vector<BYTE>& bytes) {
        std::size_t done = 0;
        const auto end = std::chrono::steady_clock::now() + WallLimit(5s);
        while (done < bytes.size() && std::chrono::steady_clock::now() < end) {
            const ssize_t n = ::send(m_Socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return true;
            // The host reads only while its frames run.
            m_HostFrame();
        }
        return done == bytes.size();
    }
    // Reads what arrived; notes the end of the connection.
    void Read() {
        BYTE chunk[4096];
        while (m_Socket >= 0 && !m_Closed) {
            const ssize_t n = ::recv(m_Socket, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) {
                m_In.insert(m_In.end(), chunk, chunk + n);
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                m_Closed = true;
            break;
        }
        while (m_In.size() >= sizeof(ComBuf)) {
            ComBuf header;
            std::memcpy(&header, m_In.data(), sizeof header);
            const std::size_t total = sizeof(ComBuf) + header.DataSize;
            if (m_In.size() < total)
                break;
            if (header.Type == Wire_Welcome && header.DataSize >= 4)
                std::memcpy(&m_WelcomeId, m_In.data() + sizeof(ComBuf), 4);
            // A live machine answers the hub's keep-alive that asks for a word.
            if (header.Type == Wire_KeepAlive && header.SubType == 1 && Id >= 0)
                (void)::send(m_Socket, m_KeepAliveAnswer.data(), m_KeepAliveAnswer.size(), MSG_NOSIGNAL);
            m_Headers.push_back(header);
            m_In.erase(m_In.begin(), m_In.begin() + static_cast<std::ptrdiff_t>(total));
        }
    }
    bool WaitFor(DWORD type) {
        return Until([&] {
            for (const ComBuf& header : m_Headers)
                if (header.Type == type)
                    return true;
            return false;
        });
    }
    // Runs the host until done holds (or the time is up: the limit as written for a quiet machine,
    // scaled by WallLimit).
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + WallLimit(limit);
        while (std::chrono::steady_clock::now() < end) {
            Read();
            if (done())
                return true;
            m_HostFrame();
        }
        Read();
        return done();
    }
    // The types of the frames that arrived so far, in their order.
    std::vector<DWORD> Types() {
        Read();
        std::vector<DWORD> types;
        for (const ComBuf& header : m_Headers) {
            const DWORD type = header.Type; // a packed field: copied, never bound
            types.push_back(type);
        }
        return types;
    }
    int Count(DWORD type) {
        const std::vector<DWORD> types = Types();
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }
    bool Closed() {
        Read();
        return m_Closed;
    }
    void Close() {
        if (m_Socket >= 0)
            ::close(m_Socket);
        m_Socket = -1;
    }

    LONG Id = -1;

private:
    std::function<void()> m_HostFrame;
    int m_Socket = -1;
    std::vector<BYTE> m_In;
    std::vector<BYTE> m_KeepAliveAnswer; // a plain keep-alive from this peer
    std::vector<ComBuf> m_Headers;
    LONG m_WelcomeId = -1;
    bool m_Closed = false;
};

} // namespace vxtest
