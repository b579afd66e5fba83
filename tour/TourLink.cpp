#include "tour/TourLink.h"

#include <cstdlib>
#include <iostream>

#include "render/GHandler.h"
#include "services/SNetLink.h"

TourLink tourLink;

void TourLink::start(int port, const std::string& peerName) {
    if (port < 0)
        return;
    if (!netLink.bind(static_cast<unsigned short>(port))) {
        problem = "no port could be bound";
        return;
    }
    std::cout << "link bound to port " << netLink.socket->getLocalPort() << std::endl;
    if (peerName.empty())
        return;
    const std::size_t colon = peerName.rfind(':');
    const int peerPort = colon == std::string::npos ? 0 : std::atoi(peerName.c_str() + colon + 1);
    if (peerPort <= 0 || peerPort > 65535 ||
        !netLink.connect(peerName.substr(0, colon), static_cast<unsigned short>(peerPort))) {
        problem = "no peer at " + peerName;
        std::cout << "link: " << problem << std::endl;
    }
}

bool TourLink::bound() const {
    return netLink.socket != nullptr;
}

SNetPeer* TourLink::peer() const {
    return netLink.peers.empty() ? nullptr : netLink.peers.front();
}

bool TourLink::connected() const {
    return peer() && peer()->confirmed;
}

void TourLink::step() {
    netLink.poll();
    SNetPeer* other = peer();
    if (!other)
        return;

    // A connect request can be lost (the peer was not listening yet): ask again every second.
    if (!other->confirmed) {
        if (++stepsSinceRequest >= 60) {
            stepsSinceRequest = 0;
            sf::Packet request;
            request << SNetLink::connectRequest;
            other->send(request);
        }
        return;
    }

    // The newest pointer position wins; the peer sends one whenever its pointer moves.
    while (!other->incoming.empty()) {
        sf::Packet message = other->incoming.front();
        other->incoming.pop_front();
        sf::Int32 type = 0;
        glm::vec3 at(0.0f);
        if (message >> type >> at && type == pointerMessage) {
            remoteSeen = true;
            remotePointer = glm::vec2(at.x, at.y);
        }
    }

    // This window's pointer, when it is inside the window and moved (and twice a second anyway,
    // for a datagram that got lost).
    const glm::ivec2 pointer = theRenderer.mousePosition();
    const bool inside = pointer.x >= 0 && pointer.y >= 0 && pointer.x < theRenderer.width &&
                        pointer.y < theRenderer.height;
    if (inside && (pointer != lastSent || ++stepsSinceSend >= 30)) {
        sf::Packet message;
        message << sf::Int32(pointerMessage)
                << glm::vec3(static_cast<float>(pointer.x), static_cast<float>(pointer.y), 0.0f);
        other->send(message);
        lastSent = pointer;
        stepsSinceSend = 0;
    }
}
