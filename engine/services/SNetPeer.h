#pragma once

/// \file
/// SNetPeer, one remote end of the link.

#include <cstddef>
#include <deque>
#include <memory>

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/Packet.hpp>
#include <SFML/Network/UdpSocket.hpp>

/// One remote end of the link: where to send, whether it has answered the handshake, and the
/// data messages it sent that nobody has taken yet.
class SNetPeer {
public:
    /// How often send tries a socket that says it is not ready before it gives up.
    static constexpr int sendTries = 100;

    /// A peer that sends through the link's shared socket.
    SNetPeer(sf::UdpSocket* sharedSocket, const sf::IpAddress& peerAddress,
             unsigned short peerPort);
    /// A peer with a socket of its own, bound to any free port.
    SNetPeer(const sf::IpAddress& peerAddress, unsigned short peerPort);
    SNetPeer(const SNetPeer&) = delete;
    SNetPeer& operator=(const SNetPeer&) = delete;

    /// Sends the packet as one datagram, trying a socket that is not ready sendTries times, a
    /// millisecond apart. False when it could not go: a hard socket error, or a socket that
    /// stayed not ready through every try.
    bool send(sf::Packet& packet);
    /// The same, drawing its retries (a millisecond each) from a budget that several sends
    /// share; with none left it tries once.
    bool send(sf::Packet& packet, int& retriesLeft);

    /// The peer's number in its link, from 1 (SNetLink::findPeer); 0 for a peer made alone.
    int id = 0;
    /// The other end's confirmation has arrived: data may be sent.
    bool confirmed = false;
    /// Data messages from this peer, oldest first, each whole with its type at the front.
    std::deque<sf::Packet> incoming;
    /// Data messages from this peer that the link dropped because incoming was full
    /// (SNetLink::maxIncoming).
    std::size_t droppedIncoming = 0;
    sf::UdpSocket* socket; ///< not owned when shared; otherwise ownSocket holds it
    unsigned short port;   ///< the other end's port
    sf::IpAddress address; ///< the other end's address
    std::unique_ptr<sf::UdpSocket> ownSocket; ///< null for a peer on the link's socket
};
