/*
 * Sends a peer's datagrams, either through the link's shared socket or through a socket of its own
 * that is bound to any free port and made non-blocking. Both send overloads share one retry loop,
 * and the one-argument form gives that loop a private budget.
 */
#include "services/SNetPeer.h"

#include <SFML/System/Sleep.hpp>

SNetPeer::SNetPeer(sf::UdpSocket* sharedSocket, const sf::IpAddress& peerAddress,
                   unsigned short peerPort)
    : socket(sharedSocket), port(peerPort), address(peerAddress) {}

SNetPeer::SNetPeer(const sf::IpAddress& peerAddress, unsigned short peerPort)
    : socket(nullptr), port(peerPort), address(peerAddress),
      ownSocket(std::make_unique<sf::UdpSocket>()) {
    socket = ownSocket.get();
    socket->bind(sf::Socket::AnyPort);
    // Non-blocking, so a full send buffer returns NotReady at once, which the retry loop in send
    // handles.
    socket->setBlocking(false);
}

bool SNetPeer::send(sf::Packet& packet) {
    // The first try is not a retry: sendTries of 100 means one try and 99 retries.
    int retriesLeft = sendTries - 1;
    return send(packet, retriesLeft);
}

bool SNetPeer::send(sf::Packet& packet, int& retriesLeft) {
    for (;;) {
        const sf::Socket::Status status = socket->send(packet, address, port);
        if (status == sf::Socket::Done)
            return true;
        // Any other failed status ends the send at once, without a retry.
        if (status != sf::Socket::NotReady || retriesLeft <= 0)
            return false;
        --retriesLeft;
        // a full send buffer drains in well under a millisecond on a working network
        sf::sleep(sf::milliseconds(1));
    }
}
