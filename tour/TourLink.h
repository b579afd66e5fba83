#pragma once

#include <string>

#include <glm/glm.hpp>

class SNetPeer;

// The tour's use of the global link: bind a port, shake hands with one peer, and swap pointer
// positions with it as data messages, so that each tour can show where the other's pointer is.
class TourLink {
public:
    // The data message that carries a pointer position: the type, then a vec3 (x, y, 0).
    static constexpr int pointerMessage = 7;

    // port < 0: the link stays unbound. peer: "HOST:PORT", or "" to wait for one to call. A
    // peer that cannot be read or resolved leaves the tour without one, and problem says why.
    void start(int port, const std::string& peer);
    // Once a step: handles what arrived, repeats the handshake to a peer that has not answered,
    // and sends this window's pointer when it moved.
    void step();

    bool bound() const;
    // The first peer, made by start or by a peer that called; null while there is none.
    SNetPeer* peer() const;
    bool connected() const;

    std::string problem;           // "" while all is well
    bool remoteSeen = false;       // a pointer message has arrived
    glm::vec2 remotePointer{0.0f}; // the last one, in the peer's window pixels

private:
    glm::ivec2 lastSent{-1, -1};
    int stepsSinceSend = 0;
    int stepsSinceRequest = 0;
};

extern TourLink tourLink;
