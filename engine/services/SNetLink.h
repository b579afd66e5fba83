#pragma once

/// \file
/// SNetLink, the peer-to-peer UDP link, and netLink; vectors and quaternions in packets.

#include <cstddef>
#include <string>
#include <vector>

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/Packet.hpp>
#include <SFML/Network/UdpSocket.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "services/SNetPeer.h"

/// A peer-to-peer link over UDP: one non-blocking socket shared by every peer, a two-message
/// handshake that makes both ends know each other, and a queue of data messages per peer.
/// Every datagram is one packet whose first field is its type. A program binds once, connects
/// to the other end (which need not connect back, though both may), and polls once a step. A
/// peer is never removed, and any sender that completes a handshake becomes one.
class SNetLink {
public:
    /// The type of a connect request, the handshake's first message.
    static constexpr sf::Int32 connectRequest = 0;
    /// The type of a confirmation, the answer to a connect request. Data messages take any type
    /// but these two.
    static constexpr sf::Int32 confirmation = 1;
    /// The port that bindDefault asks for.
    static constexpr unsigned short defaultPort = 25565;
    /// Any sender can make the link create a peer and peers stay for good, so connect requests
    /// from new senders are ignored once this many peers exist.
    static constexpr std::size_t maxPeers = 256;
    /// The retries (a millisecond each) that all the sends of one poll share, so that a socket
    /// that stays not ready stalls a poll for a tenth of a second at most, however many peers.
    static constexpr int pollSendRetries = 100;
    /// What a peer's queue of data messages holds at most: this many messages, of this many
    /// bytes together, far more than a program that takes its messages every frame leaves
    /// there. A message that does not fit is dropped and counted in the peer's droppedIncoming,
    /// so that a peer sending faster than the program polls cannot use up the memory.
    static constexpr std::size_t maxIncoming = 1024;
    /// The bytes that a peer's queue of data messages holds at most (see maxIncoming).
    static constexpr std::size_t maxIncomingBytes = std::size_t(1) << 20;

    /// A link with no socket yet.
    SNetLink() = default;
    SNetLink(const SNetLink&) = delete;
    SNetLink& operator=(const SNetLink&) = delete;
    /// Closes the link.
    ~SNetLink();

    /// Binds the shared socket to the port, or to any free port when that one cannot be had,
    /// with the report "Bound to port N instead." (after SFML's own "Failed to bind socket to
    /// port" line on standard error); port 0 asks for any free port from the start.
    /// socket->getLocalPort() tells which port it got. False when no port could be bound, or
    /// when the link was bound already (it binds once; after a failure too, until close).
    bool bind(unsigned short port);
    /// Binds to defaultPort, as bind does.
    bool bindDefault();
    /// Makes a peer, sends it a connect request and reports "Connecting to HOST:PORT". Null
    /// when the address is 127.0.0.1 at this link's own port (printing "Error: Attempted to bind
    /// socket to self"), when a name does not resolve, or before the link is bound. Send data
    /// only once the peer is confirmed; UDP may lose a datagram, so until then send it a
    /// connectRequest again now and then.
    SNetPeer* connect(const sf::IpAddress& address, unsigned short port);
    /// The same for a host's name or dotted address.
    SNetPeer* connect(const std::string& host, unsigned short port);
    /// The same for a host's name or dotted address.
    SNetPeer* connect(const char* host, unsigned short port);
    /// Handles every datagram waiting on the socket; never waits for one. Before bind it does
    /// nothing.
    void poll();
    /// Handles one received datagram: a connect request, a confirmation or a data message. A
    /// connect request from a sender that is no peer makes it one (while there are fewer than
    /// maxPeers), as connect does; the sender's peer then gets a confirmation. A confirmation
    /// marks the sender's unconfirmed peer confirmed and reports "Connection to HOST:PORT
    /// confirmed". A data message from a peer, confirmed or not, is queued whole in its incoming,
    /// and every unconfirmed peer is sent a connect request again; a stranger's is dropped, as
    /// is a datagram too short to hold a type.
    void handleDatagram(const sf::Packet& packet, const sf::IpAddress& sender,
                        unsigned short senderPort);
    /// The peer with that id, or null.
    SNetPeer* findPeer(int id);
    /// Deletes every peer and the socket; the link may then be bound again.
    void close();
    /// Empties every peer's queue of data messages.
    void clearIncoming();

    std::vector<SNetPeer*> peers;    ///< owned; every peer ever made, in the order made
    sf::UdpSocket* socket = nullptr; ///< owned; null until bind
    /// The id of the last peer made; peers are numbered from 1.
    int lastId = 0;

private:
    int* pollRetriesLeft = nullptr; ///< the running poll's budget; null outside a poll

    /// Sends through the peer, within the current poll's retries when a poll is running.
    bool sendTo(SNetPeer* peer, sf::Packet& packet);
    /// The last peer with that address and port (only unconfirmed ones when asked), or null.
    SNetPeer* lastPeerAt(const sf::IpAddress& address, unsigned short port,
                         bool unconfirmedOnly) const;
    /// Queues a data message for the peer, or drops and counts it when the queue is full.
    static void queueIncoming(SNetPeer* peer, const sf::Packet& packet);
};

/// The program's one link.
extern SNetLink netLink;

/// Vectors and quaternions in data messages: their floats in member order (x, y, z, w), each
/// as its four bytes lie in memory.
///@{
sf::Packet& operator<<(sf::Packet& packet, const glm::vec3& value);
sf::Packet& operator<<(sf::Packet& packet, const glm::vec4& value);
sf::Packet& operator<<(sf::Packet& packet, const glm::quat& value);
///@}
/// Reads what the matching operator<< wrote. A read past the end of the packet leaves the value
/// as it was and the packet invalid.
///@{
sf::Packet& operator>>(sf::Packet& packet, glm::vec3& value);
sf::Packet& operator>>(sf::Packet& packet, glm::vec4& value);
sf::Packet& operator>>(sf::Packet& packet, glm::quat& value);
///@}
