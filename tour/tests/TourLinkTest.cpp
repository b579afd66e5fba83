// The tour's link with real UDP sockets on 127.0.0.1: it serves the peer it was given or the one
// that connected to it, and drops every other sender's messages as they come.
#include <algorithm>
#include <functional>
#include <string>

#include <SFML/Network/SocketSelector.hpp>
#include <gtest/gtest.h>

#include "TourLink.h"
#include "services/SNetLink.h"

namespace {

const sf::IpAddress loopback = sf::IpAddress::LocalHost;

sf::Packet pointerAt(float x, float y) {
    sf::Packet message;
    message << sf::Int32(TourLink::pointerMessage) << glm::vec3(x, y, 0.0f);
    return message;
}

sf::Packet connectRequest() {
    sf::Packet request;
    request << SNetLink::connectRequest;
    return request;
}

// A sender that speaks the link's datagrams by hand and never answers: it counts the connect
// requests it is sent.
struct Stranger {
    Stranger() {
        socket.bind(sf::Socket::AnyPort);
        socket.setBlocking(false);
    }
    void send(sf::Packet packet, unsigned short port) { socket.send(packet, loopback, port); }
    void drain() {
        sf::Packet packet;
        sf::IpAddress from;
        unsigned short port = 0;
        while (socket.receive(packet, from, port) == sf::Socket::Done) {
            sf::Int32 type = -1;
            if (packet >> type && type == SNetLink::connectRequest)
                ++requestsReceived;
        }
    }
    sf::UdpSocket socket;
    int requestsReceived = 0;
};

class TourLinkTest : public ::testing::Test {
protected:
    // The global link the tour uses is given back unbound and without peers.
    void TearDown() override {
        for (SNetPeer* peer : netLink.peers)
            delete peer;
        netLink.peers.clear();
        delete netLink.socket;
        netLink.socket = nullptr;
    }

    unsigned short tourPort() const { return netLink.socket->getLocalPort(); }

    // Whenever a datagram waits on any of the sockets, the tour's link takes a step and the
    // other ends read theirs, until done holds. False when nothing more arrives for ten
    // seconds before that (a datagram lost on the way).
    bool exchangeUntil(const std::function<bool()>& done) {
        while (!done()) {
            sf::SocketSelector selector;
            selector.add(*netLink.socket);
            for (SNetLink* end : ends)
                selector.add(*end->socket);
            for (Stranger* s : strangers)
                selector.add(s->socket);
            if (!selector.wait(sf::seconds(10)))
                return false;
            link.step();
            for (SNetLink* end : ends)
                end->poll();
            for (Stranger* s : strangers)
                s->drain();
        }
        return true;
    }

    // The tour's own peer for that far end, or null.
    static SNetPeer* tourPeerFor(unsigned short port) {
        for (SNetPeer* peer : netLink.peers)
            if (peer->port == port)
                return peer;
        return nullptr;
    }

    static bool allButServedHearNothing(const TourLink& served) {
        return std::all_of(netLink.peers.begin(), netLink.peers.end(), [&](SNetPeer* peer) {
            return peer == served.peer() || peer->incoming.empty();
        });
    }

    TourLink link;
    std::vector<SNetLink*> ends;
    std::vector<Stranger*> strangers;
};

TEST_F(TourLinkTest, AListeningTourServesThePeerThatConnectedNotAStrangersConnectRequest) {
    link.start(0, "");
    ASSERT_TRUE(link.bound());
    Stranger stranger;
    strangers.push_back(&stranger);

    // Four zero bytes make the link call the stranger back; it never answers.
    stranger.send(connectRequest(), tourPort());
    ASSERT_TRUE(exchangeUntil([&] { return stranger.requestsReceived >= 1; }));
    EXPECT_EQ(link.peer(), nullptr);
    EXPECT_FALSE(link.connected());

    // Its pointer messages each make the link ask it again, so their answers show that they
    // arrived; none reaches the tour, and none is kept.
    for (int i = 0; i < 50; ++i)
        stranger.send(pointerAt(111.0f, 222.0f), tourPort());
    ASSERT_TRUE(exchangeUntil([&] { return stranger.requestsReceived >= 51; }));
    EXPECT_FALSE(link.remoteSeen);
    EXPECT_TRUE(allButServedHearNothing(link));
    EXPECT_EQ(link.peer(), nullptr);

    // The real second tour calls and answers the handshake: the tour serves it.
    SNetLink partner;
    ASSERT_TRUE(partner.bind(0));
    ends.push_back(&partner);
    SNetPeer* toTour = partner.connect(loopback, tourPort());
    ASSERT_NE(toTour, nullptr);
    ASSERT_TRUE(exchangeUntil([&] { return link.connected() && toTour->confirmed; }));
    ASSERT_NE(link.peer(), nullptr);
    EXPECT_EQ(link.peer()->port, partner.socket->getLocalPort());

    // Both send a pointer, the stranger first: only the partner's is shown.
    stranger.send(pointerAt(111.0f, 222.0f), tourPort());
    sf::Packet message = pointerAt(300.0f, 200.0f);
    toTour->send(message);
    ASSERT_TRUE(exchangeUntil([&] { return link.remoteSeen && stranger.requestsReceived >= 52; }));
    EXPECT_EQ(link.remotePointer, glm::vec2(300.0f, 200.0f));
    EXPECT_TRUE(allButServedHearNothing(link));
}

TEST_F(TourLinkTest, AGivenPeerStaysServedWhenAnotherCompletesTheHandshake) {
    SNetLink partner;
    ASSERT_TRUE(partner.bind(0));
    ends.push_back(&partner);
    link.start(0, "127.0.0.1:" + std::to_string(partner.socket->getLocalPort()));
    ASSERT_NE(link.peer(), nullptr);
    ASSERT_TRUE(exchangeUntil([&] {
        return link.connected() && !partner.peers.empty() && partner.peers.front()->confirmed;
    }));
    SNetPeer* given = link.peer();

    // Another program calls and answers the handshake in full.
    SNetLink intruder;
    ASSERT_TRUE(intruder.bind(0));
    ends.push_back(&intruder);
    SNetPeer* fromIntruder = intruder.connect(loopback, tourPort());
    ASSERT_NE(fromIntruder, nullptr);
    ASSERT_TRUE(exchangeUntil([&] {
        const SNetPeer* known = tourPeerFor(intruder.socket->getLocalPort());
        return fromIntruder->confirmed && known && known->confirmed;
    }));
    EXPECT_EQ(link.peer(), given);

    // The intruder's pointer goes first, then the partner's: the tour shows the partner's, and
    // keeps nothing of the intruder's.
    for (int i = 0; i < 50; ++i) {
        sf::Packet noise = pointerAt(1.0f, 1.0f);
        fromIntruder->send(noise);
    }
    sf::Packet message = pointerAt(300.0f, 200.0f);
    partner.peers.front()->send(message);
    ASSERT_TRUE(exchangeUntil([&] { return link.remoteSeen; }));
    EXPECT_EQ(link.remotePointer, glm::vec2(300.0f, 200.0f));
    EXPECT_EQ(link.peer(), given);
    EXPECT_TRUE(allButServedHearNothing(link));
}

TEST_F(TourLinkTest, ANamedPeerThatCannotBeReachedLeavesTheTourWithoutAPeer) {
    // A port that refuses: bound a moment ago, free now.
    unsigned short refused = 0;
    {
        sf::UdpSocket gone;
        ASSERT_EQ(gone.bind(sf::Socket::AnyPort), sf::Socket::Done);
        refused = gone.getLocalPort();
    }
    for (const std::string& name :
         {"127.0.0.1:" + std::to_string(refused), std::string("no-such-host.invalid:4000")}) {
        SCOPED_TRACE(name);
        TearDown();
        ends.clear();
        strangers.clear();
        link = TourLink();
        link.start(0, name);
        ASSERT_TRUE(link.bound());
        SNetPeer* named = link.peer();

        // A stranger that never answers: each data message from a peer makes the link call it
        // again, which shows that the message arrived.
        Stranger stranger;
        strangers.push_back(&stranger);
        stranger.send(connectRequest(), tourPort());
        ASSERT_TRUE(exchangeUntil([&] { return stranger.requestsReceived >= 1; }));

        // Another tour calls and answers the handshake in full, then sends its pointer.
        SNetLink caller;
        ASSERT_TRUE(caller.bind(0));
        ends.push_back(&caller);
        SNetPeer* fromCaller = caller.connect(loopback, tourPort());
        ASSERT_NE(fromCaller, nullptr);
        ASSERT_TRUE(exchangeUntil([&] {
            const SNetPeer* known = tourPeerFor(caller.socket->getLocalPort());
            return fromCaller->confirmed && known && known->confirmed;
        }));
        const int asked = stranger.requestsReceived;
        sf::Packet message = pointerAt(300.0f, 200.0f);
        fromCaller->send(message);
        ASSERT_TRUE(exchangeUntil([&] { return stranger.requestsReceived > asked; }));

        // The tour still has only the peer it was given, unanswered, or none.
        EXPECT_EQ(link.peer(), named);
        EXPECT_FALSE(link.connected());
        EXPECT_FALSE(link.remoteSeen);
        EXPECT_TRUE(allButServedHearNothing(link));
        ends.clear();
    }
}

} // namespace
