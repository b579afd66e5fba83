// The link's handling of arbitrary datagrams. A fresh link per input, bound on this machine;
// every sender is one of a few sockets of this program on 127.0.0.1 (or the link itself), so
// whatever the link answers stays on this machine and in this process.
#include <cstddef>
#include <cstdint>
#include <iostream>

#include "services/SNetLink.h"

namespace {

sf::UdpSocket senders[3];

void drain(sf::UdpSocket& socket) {
    sf::Packet packet;
    sf::IpAddress from;
    unsigned short port = 0;
    while (socket.receive(packet, from, port) == sf::Socket::Done) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The link's console lines would drown the fuzzer's own.
    std::cout.setstate(std::ios::failbit);
    for (sf::UdpSocket& socket : senders) {
        if (socket.bind(sf::Socket::AnyPort, sf::IpAddress::LocalHost) != sf::Socket::Done)
            std::abort();
        socket.setBlocking(false);
    }
    return 0;
}

// The input is a run of datagrams: a byte that picks the sender, a length byte, the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SNetLink link;
    if (!link.bind(sf::Socket::AnyPort))
        return 0;
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t who = data[at] % 4;
        std::size_t length = data[at + 1];
        at += 2;
        if (length > size - at)
            length = size - at;
        sf::Packet packet;
        packet.append(data + at, length);
        at += length;
        const unsigned short port =
            who < 3 ? senders[who].getLocalPort() : link.socket->getLocalPort();
        link.handleDatagram(packet, sf::IpAddress::LocalHost, port);
    }
    // Whatever the link queued is read back as its users read it.
    for (SNetPeer* peer : link.peers) {
        while (!peer->incoming.empty()) {
            sf::Packet message = peer->incoming.front();
            peer->incoming.pop_front();
            sf::Int32 type = 0;
            glm::vec3 v;
            glm::quat q;
            message >> type >> v >> q;
        }
    }
    link.poll();
    for (sf::UdpSocket& socket : senders)
        drain(socket);
    return 0;
}
