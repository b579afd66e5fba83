#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

class SNetPeer;

// The tour's use of the global link: bind a port, shake hands with one peer, and swap pointer
// positions with it as data messages, so that each tour can show where the other's pointer is.
//
// The tour serves one peer: the one it was given, or, started without one, the last one that
// connected to it (that answered the handshake: a connect request alone makes no peer of its
// sender). A given peer that cannot be read or resolved leaves the tour without one. Messages
// from every other peer the link knows are dropped as they come.
class TourLink {
public:
    // The data message that carries a pointer position: the type, then a vec3 (x, y, 0).
    static constexpr int pointerMessage = 7;

    // Reads "HOST:PORT": a host that is not empty and a port from 1 to 65535, in whole.
    static bool readPeer(const std::string& text, std::string& host, unsigned short& port);

    // port < 0: the link stays unbound. peer: "HOST:PORT", or "" to wait for one to call. A
    // peer that cannot be read or resolved leaves the tour without one, and problem says why.
    void start(int port, const std::string& peer);
    // Once a step: handles what arrived, repeats the handshake to a peer that has not answered,
    // and sends this window's pointer when it moved.
    void step();

    bool bound() const;
    // The peer served: the one given to start, or the last that connected; null while there is
    // none.
    SNetPeer* peer() const { return served; }
    bool connected() const;

    std::string problem;           // "" while all is well
    bool remoteSeen = false;       // a pointer message has arrived
    glm::vec2 remotePointer{0.0f}; // the last one, in the peer's window pixels

private:
    // Started without a peer: serves the last one newly confirmed.
    void followConnections();

    SNetPeer* served = nullptr;
    bool named = false;               // start was given a peer: callers are never served
    std::vector<SNetPeer*> confirmed; // the link's peers seen confirmed so far
    glm::ivec2 lastSent{-1, -1};
    int stepsSinceSend = 0;
    int stepsSinceRequest = 0;
};

extern TourLink tourLink;
