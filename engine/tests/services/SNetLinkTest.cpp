#include "services/SNetLink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <SFML/Network/SocketSelector.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

const sf::IpAddress loopback = sf::IpAddress::LocalHost;
// Long enough for any loop-back datagram; a test only waits this long when it is failing.
const sf::Time patience = sf::seconds(5);

std::string address(unsigned short port) {
    return "127.0.0.1:" + std::to_string(port);
}

// True once a datagram waits on the socket.
bool waitForDatagram(sf::UdpSocket& socket) {
    sf::SocketSelector selector;
    selector.add(socket);
    return selector.wait(patience);
}

// Waits for the link's next datagram, then lets the link handle all that wait.
void deliver(SNetLink& link) {
    ASSERT_TRUE(waitForDatagram(*link.socket)) << "no datagram reached the link";
    link.poll();
}

// Polls both links until the condition holds; false if it never does.
template <typename Condition> bool pumpUntil(SNetLink& a, SNetLink& b, Condition done) {
    for (int round = 0; round < 5000; ++round) {
        a.poll();
        b.poll();
        if (done())
            return true;
        sf::sleep(sf::milliseconds(1));
    }
    return false;
}

sf::Packet typed(sf::Int32 type) {
    sf::Packet packet;
    packet << type;
    return packet;
}

// A bare socket on the loop-back address that plays the far end of the link by hand.
class RawEnd {
public:
    RawEnd() {
        EXPECT_EQ(socket.bind(sf::Socket::AnyPort, loopback), sf::Socket::Done);
        socket.setBlocking(false);
    }
    unsigned short port() const { return socket.getLocalPort(); }

    void send(sf::Packet packet, const SNetLink& to) {
        ASSERT_EQ(socket.send(packet, loopback, to.socket->getLocalPort()), sf::Socket::Done);
    }
    void sendBytes(const std::string& bytes, const SNetLink& to) {
        ASSERT_EQ(socket.send(bytes.data(), bytes.size(), loopback, to.socket->getLocalPort()),
                  sf::Socket::Done);
    }

    // The types of the datagrams that arrived, waiting for the first when any is expected.
    std::vector<sf::Int32> received(bool expectSome) {
        std::vector<sf::Int32> types;
        if (expectSome && !waitForDatagram(socket))
            return types;
        sf::Packet packet;
        sf::IpAddress sender;
        unsigned short senderPort = 0;
        while (socket.receive(packet, sender, senderPort) == sf::Socket::Done) {
            sf::Int32 type = -1;
            packet >> type;
            types.push_back(type);
        }
        return types;
    }

    sf::UdpSocket socket;
};

void bound(SNetLink& link) {
    EXPECT_TRUE(link.bind(sf::Socket::AnyPort));
}

// What the links write to standard output between start and take. A test that stops early
// still gives standard output back.
class Console {
public:
    Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    ~Console() { stop(); }

    void start() {
        stop();
        testing::internal::CaptureStdout();
        capturing = true;
    }
    std::string take() {
        capturing = false;
        return testing::internal::GetCapturedStdout();
    }

private:
    void stop() {
        if (capturing)
            take();
    }

    bool capturing = false;
};

TEST(SNetLink, UnboundLinkIgnoresPollAndConnect) {
    SNetLink link;
    link.poll();
    EXPECT_EQ(link.connect(loopback, 4000), nullptr);
    EXPECT_TRUE(link.peers.empty());
    EXPECT_EQ(link.findPeer(1), nullptr);
}

TEST(SNetLink, BindFallsBackToAFreePortAndSaysSo) {
    Console console;
    sf::UdpSocket holder;
    ASSERT_EQ(holder.bind(sf::Socket::AnyPort), sf::Socket::Done);
    SNetLink fallback;
    console.start();
    EXPECT_TRUE(fallback.bind(holder.getLocalPort()));
    const std::string said = console.take();
    const unsigned short got = fallback.socket->getLocalPort();
    EXPECT_NE(got, 0);
    EXPECT_NE(got, holder.getLocalPort());
    EXPECT_EQ(said, "Bound to port " + std::to_string(got) + " instead.\n");
    EXPECT_FALSE(fallback.socket->isBlocking());
    EXPECT_FALSE(fallback.bind(sf::Socket::AnyPort)) << "a link binds once";
    EXPECT_EQ(fallback.socket->getLocalPort(), got);

    // Whether this test or someone else holds the default port, the link must fall back.
    sf::UdpSocket defaultHolder;
    defaultHolder.bind(SNetLink::defaultPort);
    SNetLink byDefault;
    console.start();
    EXPECT_TRUE(byDefault.bindDefault());
    const std::string saidByDefault = console.take();
    EXPECT_EQ(saidByDefault,
              "Bound to port " + std::to_string(byDefault.socket->getLocalPort()) + " instead.\n");

    SNetLink anyPort;
    console.start();
    EXPECT_TRUE(anyPort.bind(sf::Socket::AnyPort));
    EXPECT_EQ(console.take(), "");
    EXPECT_FALSE(anyPort.socket->isBlocking());
}

TEST(SNetLink, ConnectNumbersPeersAndRefusesItsOwnSocket) {
    Console console;
    SNetLink link;
    bound(link);
    RawEnd first, second;
    const unsigned short own = link.socket->getLocalPort();

    console.start();
    EXPECT_EQ(link.connect(loopback, own), nullptr);
    EXPECT_EQ(link.connect("127.0.0.1", own), nullptr);
    EXPECT_EQ(link.connect(sf::IpAddress::None, first.port()), nullptr);
    SNetPeer* one = link.connect(loopback, first.port());
    SNetPeer* two = link.connect(std::string("localhost"), second.port());
    SNetPeer* three = link.connect("127.0.0.1", first.port());
    const std::string said = console.take();

    EXPECT_EQ(said, "Error: Attempted to bind socket to self\n"
                    "Error: Attempted to bind socket to self\n"
                    "Connecting to " +
                        address(first.port()) + "\nConnecting to " + address(second.port()) +
                        "\nConnecting to " + address(first.port()) + "\n");
    ASSERT_TRUE(one && two && three);
    EXPECT_EQ(link.peers, (std::vector<SNetPeer*>{one, two, three}));
    EXPECT_EQ(one->id, 1);
    EXPECT_EQ(two->id, 2);
    EXPECT_EQ(three->id, 3);
    EXPECT_EQ(link.lastId, 3);
    for (SNetPeer* peer : link.peers) {
        EXPECT_FALSE(peer->confirmed);
        EXPECT_EQ(peer->socket, link.socket);
        EXPECT_EQ(peer->address, loopback);
    }
    EXPECT_EQ(link.findPeer(2), two);
    EXPECT_EQ(link.findPeer(0), nullptr);
    EXPECT_EQ(link.findPeer(4), nullptr);
    EXPECT_EQ(first.received(true), (std::vector<sf::Int32>{0, 0}));
    EXPECT_EQ(second.received(true), (std::vector<sf::Int32>{0}));

    // a connect request from the link's own socket is refused in the same way, unanswered
    sf::Packet request = typed(SNetLink::connectRequest);
    ASSERT_EQ(link.socket->send(request, loopback, own), sf::Socket::Done);
    console.start();
    deliver(link);
    EXPECT_EQ(console.take(), "Error: Attempted to bind socket to self\n");
    EXPECT_EQ(link.peers.size(), 3u);
    EXPECT_EQ(link.lastId, 3);
    sf::Packet answer;
    sf::IpAddress sender;
    unsigned short senderPort = 0;
    EXPECT_EQ(link.socket->receive(answer, sender, senderPort), sf::Socket::NotReady);
}

TEST(SNetLink, TwoLinksConfirmEachOther) {
    Console console;
    for (bool bothConnect : {false, true}) {
        SCOPED_TRACE(bothConnect ? "both connect at once" : "one connects, the other polls");
        SNetLink a, b;
        bound(a);
        bound(b);
        const unsigned short portA = a.socket->getLocalPort();
        const unsigned short portB = b.socket->getLocalPort();

        console.start();
        a.connect(loopback, portB);
        if (bothConnect)
            b.connect(loopback, portA);
        const bool confirmed = pumpUntil(a, b, [&] {
            return a.peers.size() == 1 && b.peers.size() == 1 && a.peers[0]->confirmed &&
                   b.peers[0]->confirmed;
        });
        // late duplicates of the handshake must change nothing
        for (int round = 0; round < 20; ++round) {
            a.poll();
            b.poll();
            sf::sleep(sf::milliseconds(1));
        }
        const std::string said = console.take();

        ASSERT_TRUE(confirmed);
        EXPECT_EQ(a.peers.size(), 1u);
        EXPECT_EQ(b.peers.size(), 1u);
        EXPECT_EQ(b.peers[0]->port, portA);
        EXPECT_EQ(b.peers[0]->id, 1);
        for (const std::string& line :
             {"Connecting to " + address(portB) + "\n", "Connecting to " + address(portA) + "\n",
              "Connection to " + address(portB) + " confirmed\n",
              "Connection to " + address(portA) + " confirmed\n"}) {
            const std::size_t at = said.find(line);
            EXPECT_NE(at, std::string::npos) << line;
            EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "twice: " << line;
        }
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 4) << said;
    }
}

// The far end is a bare socket, so the order of arrival is the test's to choose.
TEST(SNetLink, HandshakeMessagesInAnyOrder) {
    Console console;
    struct Case {
        const char* name;
        bool linkConnects;
        std::vector<sf::Int32> farEndSends;
        std::vector<sf::Int32> farEndGets; // after the link's first connect request, if any
        bool confirmed;
        std::size_t peerCount;
        const char* said; // with % for the far end's address
    };
    const char* const connected = "Connecting to %\nConnection to % confirmed\n";
    const char* const connecting = "Connecting to %\n";
    const Case cases[] = {
        {"request, then confirmation", true, {0, 1}, {1}, true, 1, connected},
        {"confirmation, then request", true, {1, 0}, {1}, true, 1, connected},
        {"second confirmation", true, {1, 1}, {}, true, 1, connected},
        {"request from a stranger", false, {0}, {0, 1}, false, 1, connecting},
        {"duplicate request", false, {0, 0}, {0, 1, 1}, false, 1, connecting},
        {"stranger's request, then confirmation", false, {0, 1}, {0, 1}, true, 1, connected},
        {"confirmation from a stranger", false, {1}, {}, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SNetLink link;
        bound(link);
        RawEnd far;
        console.start();
        if (c.linkConnects) {
            link.connect(loopback, far.port());
            EXPECT_EQ(far.received(true), (std::vector<sf::Int32>{0}));
        }
        for (sf::Int32 type : c.farEndSends) {
            far.send(typed(type), link);
            deliver(link);
        }
        std::string said = console.take();

        EXPECT_EQ(far.received(!c.farEndGets.empty()), c.farEndGets);
        ASSERT_EQ(link.peers.size(), c.peerCount);
        if (c.peerCount > 0) {
            EXPECT_EQ(link.peers[0]->confirmed, c.confirmed);
            EXPECT_EQ(link.peers[0]->port, far.port());
        }
        std::string expected = c.said;
        for (std::size_t at; (at = expected.find('%')) != std::string::npos;)
            expected.replace(at, 1, address(far.port()));
        EXPECT_EQ(said, expected);
    }
}

TEST(SNetLink, DataMessagesAreQueuedWholeForTheirSender) {
    Console console;
    SNetLink link;
    bound(link);
    RawEnd far, stranger;
    console.start();
    SNetPeer* peer = link.connect(loopback, far.port());
    far.send(typed(SNetLink::confirmation), link);
    deliver(link);
    console.take();
    ASSERT_TRUE(peer->confirmed);
    far.received(true);

    sf::Packet first;
    first << sf::Int32(7) << glm::vec3(1.5f, -2.0f, 3.25f) << std::string("hello");
    sf::Packet second;
    second << sf::Int32(-3) << glm::quat(0.5f, -0.5f, 0.25f, 1.0f);
    far.send(first, link);
    deliver(link);
    stranger.send(typed(7), link);
    deliver(link);
    far.send(second, link);
    deliver(link);

    ASSERT_EQ(peer->incoming.size(), 2u);
    sf::Packet& got = peer->incoming.front();
    ASSERT_EQ(got.getDataSize(), first.getDataSize());
    EXPECT_EQ(std::memcmp(got.getData(), first.getData(), first.getDataSize()), 0);
    const auto* bytes = static_cast<const unsigned char*>(got.getData());
    EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{0, 0, 0, 7}));
    sf::Int32 type = 0;
    glm::vec3 place;
    std::string text;
    EXPECT_TRUE(got >> type >> place >> text);
    EXPECT_EQ(type, 7);
    EXPECT_EQ(place, glm::vec3(1.5f, -2.0f, 3.25f));
    EXPECT_EQ(text, "hello");

    glm::quat turn;
    EXPECT_TRUE(peer->incoming.back() >> type >> turn);
    EXPECT_EQ(type, -3);
    EXPECT_EQ(turn, glm::quat(0.5f, -0.5f, 0.25f, 1.0f));

    // a confirmed peer is not asked again; a stranger's data makes no peer and gets no answer
    EXPECT_EQ(far.received(false), std::vector<sf::Int32>{});
    EXPECT_EQ(stranger.received(false), std::vector<sf::Int32>{});
    EXPECT_EQ(link.peers.size(), 1u);

    link.clearIncoming();
    EXPECT_TRUE(peer->incoming.empty());
}

TEST(SNetLink, VectorsTravelAsRawFloatsInMemberOrder) {
    sf::Packet packet;
    packet << glm::vec3(1.0f, 2.0f, 3.0f) << glm::vec4(4.0f, 5.0f, 6.0f, 7.0f)
           << glm::quat(11.0f, 8.0f, 9.0f, 10.0f); // glm takes w first
    const float expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    ASSERT_EQ(packet.getDataSize(), sizeof expected);
    EXPECT_EQ(std::memcmp(packet.getData(), expected, sizeof expected), 0);

    glm::vec3 three;
    glm::vec4 four;
    glm::quat turn;
    EXPECT_TRUE(packet >> three >> four >> turn);
    EXPECT_EQ(three, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(four, glm::vec4(4.0f, 5.0f, 6.0f, 7.0f));
    EXPECT_EQ(turn, glm::quat(11.0f, 8.0f, 9.0f, 10.0f));

    sf::Packet shortOne;
    shortOne << 1.0f << 2.0f;
    glm::vec3 untouched(-1.0f);
    EXPECT_FALSE(shortOne >> untouched);
    EXPECT_EQ(untouched, glm::vec3(-1.0f));
}

TEST(SNetLink, DataMessagesAskUnconfirmedPeersAgain) {
    Console console;
    SNetLink link;
    bound(link);
    RawEnd sender, silent, confirmedEnd;
    console.start();
    SNetPeer* fromSender = link.connect(loopback, sender.port());
    link.connect(loopback, silent.port());
    link.connect(loopback, confirmedEnd.port());
    confirmedEnd.send(typed(SNetLink::confirmation), link);
    deliver(link);
    console.take();
    for (RawEnd* end : {&sender, &silent, &confirmedEnd})
        end->received(true);

    for (int message = 1; message <= 2; ++message) {
        SCOPED_TRACE(message);
        sender.send(typed(7), link);
        deliver(link);
        EXPECT_EQ(sender.received(true), (std::vector<sf::Int32>{0}));
        EXPECT_EQ(silent.received(true), (std::vector<sf::Int32>{0}));
        EXPECT_EQ(confirmedEnd.received(false), std::vector<sf::Int32>{});
    }
    EXPECT_EQ(fromSender->incoming.size(), 2u);
    EXPECT_EQ(link.peers.size(), 3u);
}

// A handshake whose answers are lost completes once data messages make the links ask again.
TEST(SNetLink, LostHandshakeIsMadeUpByRepeatedRequests) {
    Console console;
    SNetLink a, b;
    bound(a);
    bound(b);
    console.start();
    SNetPeer* toB = a.connect(loopback, b.socket->getLocalPort());
    deliver(b);
    ASSERT_EQ(b.peers.size(), 1u);
    SNetPeer* toA = b.peers[0];
    // b's connect request and confirmation are lost on their way to a
    ASSERT_TRUE(waitForDatagram(*a.socket));
    sf::Packet lost;
    sf::IpAddress sender;
    unsigned short senderPort = 0;
    int lostCount = 0;
    while (a.socket->receive(lost, sender, senderPort) == sf::Socket::Done)
        ++lostCount;
    ASSERT_EQ(lostCount, 2);
    ASSERT_FALSE(toB->confirmed || toA->confirmed);

    sf::Packet fromB = typed(7);
    toA->send(fromB);
    EXPECT_TRUE(pumpUntil(a, b, [&] { return toB->confirmed; }));
    EXPECT_FALSE(toA->confirmed) << "b is only confirmed in answer to a request of its own";
    sf::Packet fromA = typed(8);
    toB->send(fromA);
    EXPECT_TRUE(pumpUntil(a, b, [&] { return toA->confirmed; }));
    console.take();

    ASSERT_EQ(toB->incoming.size(), 1u);
    ASSERT_EQ(toA->incoming.size(), 1u);
    sf::Int32 type = 0;
    toB->incoming.front() >> type;
    EXPECT_EQ(type, 7);
    toA->incoming.front() >> type;
    EXPECT_EQ(type, 8);
    EXPECT_EQ(a.peers.size(), 1u);
    EXPECT_EQ(b.peers.size(), 1u);
}

// Data from a sender that is no peer is dropped and makes the link send nothing.
TEST(SNetLink, DataFromAStrangerAsksNobodyAgain) {
    Console console;
    SNetLink link;
    bound(link);
    RawEnd silent, stranger;
    console.start();
    link.connect(loopback, silent.port());
    silent.received(true);
    for (int message = 0; message < 20; ++message)
        link.handleDatagram(typed(7), loopback, stranger.port());
    console.take();
    EXPECT_EQ(silent.received(false), std::vector<sf::Int32>{});
    EXPECT_EQ(link.peers.size(), 1u);
    EXPECT_TRUE(link.peers[0]->incoming.empty());
}

TEST(SNetLink, DatagramsTooShortForATypeAreIgnored) {
    Console console;
    SNetLink link;
    bound(link);
    RawEnd peerEnd, stranger;
    console.start();
    SNetPeer* peer = link.connect(loopback, peerEnd.port());
    console.take();
    peerEnd.received(true);

    for (std::size_t size = 0; size < 4; ++size) {
        const std::string bytes(size, '\0');
        SCOPED_TRACE(size);
        console.start();
        stranger.sendBytes(bytes, link);
        deliver(link);
        peerEnd.sendBytes(bytes, link);
        deliver(link);
        EXPECT_EQ(console.take(), "");
        EXPECT_EQ(link.peers.size(), 1u);
        EXPECT_TRUE(peer->incoming.empty());
        EXPECT_FALSE(peer->confirmed);
        EXPECT_EQ(stranger.received(false), std::vector<sf::Int32>{});
        EXPECT_EQ(peerEnd.received(false), std::vector<sf::Int32>{});
    }

    // the link still answers whatever comes next, even behind a short datagram
    console.start();
    stranger.sendBytes("", link);
    stranger.send(typed(SNetLink::connectRequest), link);
    deliver(link);
    if (link.peers.size() < 2)
        deliver(link);
    console.take();
    EXPECT_EQ(link.peers.size(), 2u);
    EXPECT_EQ(stranger.received(true), (std::vector<sf::Int32>{0, 1}));
}

TEST(SNetLink, ConnectRequestsBeyondThePeerCapAreIgnored) {
    Console console;
    SNetLink link;
    bound(link);
    RawEnd known;
    console.start();
    for (std::size_t i = 0; i + 1 < SNetLink::maxPeers; ++i)
        link.connect(loopback, known.port());
    console.take();
    ASSERT_EQ(link.peers.size(), SNetLink::maxPeers - 1);

    RawEnd last, flood[3];
    console.start();
    last.send(typed(SNetLink::connectRequest), link);
    deliver(link);
    EXPECT_EQ(console.take(), "Connecting to " + address(last.port()) + "\n");
    EXPECT_EQ(link.peers.size(), SNetLink::maxPeers);
    EXPECT_EQ(last.received(true), (std::vector<sf::Int32>{0, 1}));

    console.start();
    for (RawEnd& end : flood) {
        end.send(typed(SNetLink::connectRequest), link);
        deliver(link);
    }
    // a peer that exists is still answered
    known.received(true);
    known.send(typed(SNetLink::connectRequest), link);
    deliver(link);
    EXPECT_EQ(console.take(), "");
    EXPECT_EQ(link.peers.size(), SNetLink::maxPeers);
    for (RawEnd& end : flood)
        EXPECT_EQ(end.received(false), std::vector<sf::Int32>{});
    EXPECT_EQ(known.received(true), (std::vector<sf::Int32>{1}));
}

// A known peer floods the link faster than the program takes its messages: its queue fills up
// to the bound, in messages or in bytes, and stays there while the rest is dropped and counted.
TEST(SNetLink, AFloodingPeerFillsItsQueueOnlyUpToTheBound) {
    Console console;
    SNetLink link;
    bound(link);
    RawEnd far;
    console.start();
    SNetPeer* peer = link.connect(loopback, far.port());
    console.take();
    far.received(true);

    struct Case {
        const char* what;
        std::size_t size;
        std::size_t fit; // how many of them the queue holds
    };
    const std::size_t large = 60000;
    const Case cases[] = {
        {"small messages meet the bound in messages", 8, SNetLink::maxIncoming},
        {"large ones the bound in bytes", large, SNetLink::maxIncomingBytes / large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.clearIncoming();
        peer->droppedIncoming = 0;
        sf::Packet message = typed(7);
        message.append(std::string(c.size - 4, 'x').data(), c.size - 4);

        // Bursts of datagrams, each burst handled by one poll, until the link has dropped one,
        // then as many as the queue holds. The socket may lose some of a burst on the way, so
        // only the drops tell when to stop; the limit only ends a failing test.
        const std::size_t burst = std::min<std::size_t>(64, 120000 / c.size);
        const std::size_t safetyLimit = 200 * c.fit;
        std::size_t sent = 0;
        for (std::size_t dropsWanted : {std::size_t(1), c.fit}) {
            while (peer->droppedIncoming < dropsWanted && sent < safetyLimit) {
                for (std::size_t i = 0; i < burst; ++i)
                    if (far.socket.send(message, loopback, link.socket->getLocalPort()) ==
                        sf::Socket::Done)
                        ++sent;
                link.poll();
            }
            ASSERT_GE(peer->droppedIncoming, dropsWanted) << sent << " sent";
            std::size_t bytes = 0;
            for (const sf::Packet& queued : peer->incoming)
                bytes += queued.getDataSize();
            EXPECT_EQ(peer->incoming.size(), c.fit);
            EXPECT_LE(bytes, SNetLink::maxIncomingBytes);
        }
        EXPECT_LE(peer->incoming.size() + peer->droppedIncoming, sent);

        // Once the program takes a message, the next one fits again, behind the older ones.
        link.poll();
        const std::size_t dropped = peer->droppedIncoming;
        peer->incoming.pop_front();
        sf::Packet last = typed(8);
        far.send(last, link);
        deliver(link);
        ASSERT_EQ(peer->incoming.size(), c.fit);
        EXPECT_EQ(peer->droppedIncoming, dropped);
        sf::Int32 type = 0;
        EXPECT_TRUE(peer->incoming.front() >> type);
        EXPECT_EQ(type, 7);
        EXPECT_TRUE(peer->incoming.back() >> type);
        EXPECT_EQ(type, 8);
    }
}

#ifndef _WIN32
// A TCP connection whose buffers are full: the socket stays not ready for as long as nobody
// reads the other end.
class StuckConnection {
public:
    StuckConnection() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof where;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&where), length) != 0 ||
            listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length) != 0)
            return;
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        setsockopt(client, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
        if (::connect(client, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
            return;
        server = accept(listener, nullptr, nullptr);
        // Acknowledgements free some room after the first refusal, so keep writing until the
        // connection has stayed full for a while: nobody reads the other end, so it stays so.
        const std::vector<char> filler(4096);
        for (int round = 0; round < 200 && !full; ++round) {
            while (::send(client, filler.data(), filler.size(), MSG_DONTWAIT) > 0) {
            }
            pollfd writable{client, POLLOUT, 0};
            full = ::poll(&writable, 1, 100) == 0 &&
                   ::send(client, filler.data(), 1, MSG_DONTWAIT) < 0 &&
                   (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    ~StuckConnection() {
        for (int handle : {client, server, listener})
            if (handle >= 0)
                close(handle);
    }

    int listener = -1;
    int client = -1;
    int server = -1;
    bool full = false;
};

// A UDP socket whose handle is replaced by another.
class RewiredSocket : public sf::UdpSocket {
public:
    bool rewire(int handle) {
        bind(sf::Socket::AnyPort, loopback);
        return dup2(handle, getHandle()) >= 0;
    }
};
#endif

TEST(SNetPeer, SendGivesUpOnHardErrorsAndOnASocketThatStaysNotReady) {
    RawEnd far;
    sf::UdpSocket shared;
    ASSERT_EQ(shared.bind(sf::Socket::AnyPort), sf::Socket::Done);
    shared.setBlocking(false);
    SNetPeer peer(&shared, loopback, far.port());

    sf::Packet fits = typed(7);
    EXPECT_TRUE(peer.send(fits));
    EXPECT_EQ(far.received(true), (std::vector<sf::Int32>{7}));
    sf::Packet tooLarge;
    tooLarge.append(std::string(sf::UdpSocket::MaxDatagramSize + 1, 'x').data(),
                    sf::UdpSocket::MaxDatagramSize + 1);
    EXPECT_FALSE(peer.send(tooLarge));
    EXPECT_EQ(far.received(false), std::vector<sf::Int32>{});

#ifndef _WIN32 // a socket handle made to stand for another is POSIX's dup2
    StuckConnection stuck;
    ASSERT_TRUE(stuck.full) << "could not fill a TCP connection";
    RewiredSocket rewired;
    ASSERT_TRUE(rewired.rewire(stuck.client));
    rewired.setBlocking(false);
    ASSERT_EQ(rewired.send(fits, loopback, far.port()), sf::Socket::NotReady);
    SNetPeer stuckPeer(&rewired, loopback, far.port());
    EXPECT_FALSE(stuckPeer.send(fits));
#endif
}

#ifndef _WIN32 // a socket handle made to stand for another is POSIX's dup2
// With every unconfirmed peer behind a socket that stays not ready, one poll gives up its
// retries after a bounded while instead of retrying each send in full.
TEST(SNetLink, OnePollBoundsItsRetriesOnASocketThatStaysNotReady) {
    Console console;
    SNetLink link;
    bound(link);
    RawEnd sender;
    StuckConnection stuck;
    ASSERT_TRUE(stuck.full) << "could not fill a TCP connection";
    RewiredSocket rewired;
    ASSERT_TRUE(rewired.rewire(stuck.client));
    rewired.setBlocking(false);
    console.start();
    link.connect(loopback, sender.port());
    for (std::size_t i = 1; i < SNetLink::maxPeers; ++i)
        link.connect(loopback, sender.port())->socket = &rewired;
    console.take();
    sender.received(true);

    sf::Clock clock;
    sender.send(typed(7), link);
    deliver(link);
    // Each send alone retries for a tenth of a second: all of them in full would take 25 s.
    EXPECT_LT(clock.getElapsedTime().asSeconds(), 3.0f);
    EXPECT_EQ(link.peers[0]->incoming.size(), 1u);
    EXPECT_EQ(sender.received(true), std::vector<sf::Int32>{0}) << "the sender is asked again";
}
#endif

TEST(SNetPeer, PeerWithItsOwnSocketSendsFromIt) {
    RawEnd far;
    SNetPeer peer(loopback, far.port());
    ASSERT_NE(peer.ownSocket, nullptr);
    EXPECT_EQ(peer.socket, peer.ownSocket.get());
    EXPECT_NE(peer.socket->getLocalPort(), 0);
    EXPECT_FALSE(peer.socket->isBlocking());
    sf::Packet message = typed(9);
    EXPECT_TRUE(peer.send(message));
    ASSERT_TRUE(waitForDatagram(far.socket));
    sf::Packet got;
    sf::IpAddress sender;
    unsigned short senderPort = 0;
    ASSERT_EQ(far.socket.receive(got, sender, senderPort), sf::Socket::Done);
    EXPECT_EQ(senderPort, peer.socket->getLocalPort());
}

} // namespace
