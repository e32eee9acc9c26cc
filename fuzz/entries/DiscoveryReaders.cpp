// The LAN discovery datagrams (probes and answers) as a searching machine and a hub's beacon
// read them from the network.
#include "entries/Readers.h"

#include "libs/engine/LanDiscovery.h"

namespace fuzz {

void LanDatagramEntry(const std::uint8_t* data, std::size_t size) {
    namespace net = engine::net;
    const net::LanDatagram datagram = net::ReadLanDatagram(data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // What is read is exactly what our writers make of it; anything else is none.
    switch (datagram.Type) {
    case net::LanDatagram::Kind::Probe:
        if (bytes.substr(0, 16) != net::LanProbeBytes(datagram.Nonce).substr(0, 16) || size != net::LanProbeSize)
            __builtin_trap();
        break;
    case net::LanDatagram::Kind::Answer:
        if (datagram.Port == 0 || bytes != net::LanAnswerBytes(datagram.Nonce, datagram.Port))
            __builtin_trap();
        break;
    case net::LanDatagram::Kind::None:
        if (!datagram.Why || !*datagram.Why)
            __builtin_trap();
        break;
    }
}

std::vector<std::string> LanDatagramSeeds() {
    namespace net = engine::net;
    return {net::LanProbeBytes(0x0123456789ABCDEFull), net::LanAnswerBytes(0x0123456789ABCDEFull, 28900),
            net::LanAnswerBytes(7, 0)};
}

} // namespace fuzz
