#include "interfaces/NetworkPacket.h"

#include <new>

namespace {
constexpr DWORD PacketHeaderSize = static_cast<DWORD>(sizeof(ComBuf));
}

DCore::~DCore() = default;

PacketCore::~PacketCore() {
    delete[] m_TransmitData;
}

unsigned char* PacketCore::GetData() const {
    if (!m_TransmitData || m_BufferSize < PacketHeaderSize)
        return nullptr;
    return m_TransmitData + PacketHeaderSize;
}

bool PacketCore::IsConsistent() const {
    if (!m_Header || m_BufferSize < PacketHeaderSize)
        return false;
    DWORD payload = m_BufferSize - PacketHeaderSize;
    // No cap here: a player list that came in pieces is one packet again, longer than a frame.
    return m_Header->PacketSize == m_BufferSize && m_Header->DataSize == payload;
}

bool PacketCore::CopyData(void* out, DWORD size) const {
    if (!m_Header || m_BufferSize < PacketHeaderSize)
        return false;
    // The header must announce exactly this record, and the buffer must really hold it.
    if (m_Header->DataSize != size || size > m_BufferSize - PacketHeaderSize)
        return false;
    if (size == 0)
        return true;
    if (!out)
        return false;
    std::memcpy(out, m_TransmitData + PacketHeaderSize, size);
    return true;
}

NetworkPacket::NetworkPacket(DWORD type, DWORD flags, DWORD size, const unsigned char* data) {
    m_BufferSize = PacketHeaderSize + size;
    m_TransmitData = new BYTE[m_BufferSize]();
    m_Header = new (m_TransmitData) ComBuf();
    m_Header->PacketSize = m_BufferSize;
    m_Header->Flags = flags;
    m_Header->Type = type;
    m_Header->DataSize = size;
    if (data && size)
        std::memcpy(m_TransmitData + PacketHeaderSize, data, size);
}

NetworkPacket::~NetworkPacket() = default;

std::unique_ptr<NetworkPacket> NetworkPacket::FromBytes(const BYTE* bytes, std::size_t count) {
    if (!bytes || count < PacketHeaderSize || count > PacketHeaderSize + MaxDataSize)
        return nullptr;
    ComBuf header;
    std::memcpy(&header, bytes, PacketHeaderSize);
    // Both sizes in the header must describe exactly the bytes that arrived.
    if (header.PacketSize != count || header.DataSize != count - PacketHeaderSize)
        return nullptr;
    std::unique_ptr<NetworkPacket> packet(new NetworkPacket());
    packet->m_BufferSize = static_cast<DWORD>(count);
    packet->m_TransmitData = new BYTE[count];
    packet->m_Header = new (packet->m_TransmitData) ComBuf(header);
    std::memcpy(packet->m_TransmitData + PacketHeaderSize, bytes + PacketHeaderSize, count - PacketHeaderSize);
    return packet;
}

std::vector<BYTE> NetworkPacket::ToBytes() const {
    // What goes on the wire is at most one frame.
    if (!IsConsistent() || m_BufferSize - PacketHeaderSize > MaxDataSize)
        return {};
    return std::vector<BYTE>(m_TransmitData, m_TransmitData + m_BufferSize);
}

SWINGINFO_MSG::SWINGINFO_MSG(const SWINGINFO_MSG* other) {
    if (other)
        *this = *other;
}
