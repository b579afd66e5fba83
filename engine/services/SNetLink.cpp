/*
 * Runs a handshake-based peer list over one non-blocking UDP socket. bind opens the socket,
 * connect adds a peer and sends it a connect request, and poll drains every waiting datagram into
 * handleDatagram, which answers requests, marks peers confirmed and queues data messages per peer.
 * Every peer sends through the link's socket, and the sends made during one poll share one retry
 * budget.
 */
#include "services/SNetLink.h"
#include "services/SReport.h"

#include <iostream>

SNetLink netLink;

SNetLink::~SNetLink() {
    close();
}

void SNetLink::close() {
    for (SNetPeer* peer : peers)
        delete peer;
    peers.clear();
    delete socket;
    socket = nullptr;
}

bool SNetLink::bind(unsigned short port) {
    if (socket)
        return false;
    socket = new sf::UdpSocket;
    bool bound = socket->bind(port) == sf::Socket::Done;
    // When the requested port is taken, any free port is tried instead and reported.
    if (!bound && socket->bind(sf::Socket::AnyPort) == sf::Socket::Done) {
        bound = true;
        engineReport() << "Bound to port " << socket->getLocalPort() << " instead." << std::endl;
    }
    // Non-blocking, so poll's receive loop ends as soon as nothing is waiting.
    socket->setBlocking(false);
    return bound;
}

bool SNetLink::bindDefault() {
    return bind(defaultPort);
}

SNetPeer* SNetLink::connect(const sf::IpAddress& address, unsigned short port) {
    // An unresolved address would be sent to as 0.0.0.0, which is this machine
    if (!socket || address == sf::IpAddress::None)
        return nullptr;
    if (address == sf::IpAddress::LocalHost && port == socket->getLocalPort()) {
        std::cout << "Error: Attempted to bind socket to self" << std::endl;
        return nullptr;
    }
    auto* peer = new SNetPeer(socket, address, port);
    peers.push_back(peer);
    sf::Packet request;
    request << connectRequest;
    sendTo(peer, request);
    // Ids come from pre-incrementing lastId, so each new peer gets one more than the previous one.
    peer->id = ++lastId;
    engineReport() << "Connecting to " << address.toString() << ":" << port << std::endl;
    peer->confirmed = false;
    return peer;
}

SNetPeer* SNetLink::connect(const std::string& host, unsigned short port) {
    return connect(sf::IpAddress(host), port);
}

SNetPeer* SNetLink::connect(const char* host, unsigned short port) {
    return connect(std::string(host), port);
}

SNetPeer* SNetLink::lastPeerAt(const sf::IpAddress& address, unsigned short port,
                               bool unconfirmedOnly) const {
    // Newest first, so when several peers share an address and port, the most recently added one
    // wins.
    for (auto it = peers.rbegin(); it != peers.rend(); ++it) {
        SNetPeer* peer = *it;
        if (peer->address == address && peer->port == port && !(unconfirmedOnly && peer->confirmed))
            return peer;
    }
    return nullptr;
}

void SNetLink::poll() {
    if (!socket)
        return;
    sf::Packet packet;
    sf::IpAddress sender;
    unsigned short senderPort = 0;
    // poll points pollRetriesLeft at this local so that every send during the drain draws on one
    // budget; it is reset to null before the local goes out of scope.
    int retriesLeft = pollSendRetries;
    pollRetriesLeft = &retriesLeft;
    while (socket->receive(packet, sender, senderPort) == sf::Socket::Done)
        handleDatagram(packet, sender, senderPort);
    pollRetriesLeft = nullptr;
}

bool SNetLink::sendTo(SNetPeer* peer, sf::Packet& packet) {
    return pollRetriesLeft ? peer->send(packet, *pollRetriesLeft) : peer->send(packet);
}

void SNetLink::handleDatagram(const sf::Packet& packet, const sf::IpAddress& sender,
                              unsigned short senderPort) {
    // read the type from a copy, so a data message is queued with its type still in it
    sf::Packet reader = packet;
    sf::Int32 type = 0;
    if (!(reader >> type))
        return; // too short to hold a type

    // Handshake trace: A connects to B and sends a request; B, not knowing A, adds it while under
    // maxPeers, sending its own request, and confirms. A answers B's request with a confirmation
    // and marks its peer confirmed on B's confirmation; B does the same on A's.
    if (type == connectRequest) {
        SNetPeer* peer = lastPeerAt(sender, senderPort, false);
        if (!peer && peers.size() < maxPeers)
            peer = connect(sender, senderPort);
        if (peer) {
            sf::Packet answer;
            answer << confirmation;
            sendTo(peer, answer);
        }
    } else if (type == confirmation) {
        // Only an unconfirmed peer matches, so a repeated confirmation changes and reports
        // nothing.
        SNetPeer* peer = lastPeerAt(sender, senderPort, true);
        if (peer) {
            peer->confirmed = true;
            engineReport() << "Connection to " << sender.toString() << ":" << senderPort
                           << " confirmed" << std::endl;
        }
    } else {
        // a data message from a peer while a handshake is unfinished asks again, in case a
        // datagram of the handshake was lost; a stranger's is dropped and answered with nothing
        if (!lastPeerAt(sender, senderPort, false))
            return;
        // The retry request goes to every unconfirmed peer, not just the sender, and the message
        // is queued for each peer at the sender's address.
        for (SNetPeer* peer : peers) {
            if (!peer->confirmed) {
                sf::Packet request;
                request << connectRequest;
                sendTo(peer, request);
            }
            if (peer->address == sender && peer->port == senderPort)
                queueIncoming(peer, packet);
        }
    }
}

void SNetLink::queueIncoming(SNetPeer* peer, const sf::Packet& packet) {
    // A packet is queued only while both the count and the total bytes stay within limits: three
    // queued 400-byte packets plus a new 300-byte one total 1500 bytes against maxIncomingBytes. A
    // refused packet is only counted.
    bool fits = peer->incoming.size() < maxIncoming;
    // The caller takes messages from the queue itself: its size is counted afresh.
    std::size_t bytes = packet.getDataSize();
    for (auto it = peer->incoming.begin(); fits && it != peer->incoming.end(); ++it) {
        bytes += it->getDataSize();
        fits = bytes <= maxIncomingBytes;
    }
    if (fits)
        peer->incoming.push_back(packet);
    else
        ++peer->droppedIncoming;
}

SNetPeer* SNetLink::findPeer(int id) {
    for (SNetPeer* peer : peers)
        if (peer->id == id)
            return peer;
    return nullptr;
}

void SNetLink::clearIncoming() {
    for (SNetPeer* peer : peers)
        peer->incoming.clear();
}

sf::Packet& operator<<(sf::Packet& packet, const glm::vec3& value) {
    return packet << value.x << value.y << value.z;
}

sf::Packet& operator<<(sf::Packet& packet, const glm::vec4& value) {
    return packet << value.x << value.y << value.z << value.w;
}

sf::Packet& operator<<(sf::Packet& packet, const glm::quat& value) {
    return packet << value.x << value.y << value.z << value.w;
}

sf::Packet& operator>>(sf::Packet& packet, glm::vec3& value) {
    // Reading into a temporary means a short packet leaves value as it was.
    glm::vec3 read;
    if (packet >> read.x >> read.y >> read.z)
        value = read;
    return packet;
}

sf::Packet& operator>>(sf::Packet& packet, glm::vec4& value) {
    glm::vec4 read;
    if (packet >> read.x >> read.y >> read.z >> read.w)
        value = read;
    return packet;
}

sf::Packet& operator>>(sf::Packet& packet, glm::quat& value) {
    glm::quat read;
    if (packet >> read.x >> read.y >> read.z >> read.w)
        value = read;
    return packet;
}
