#include "TourLink.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "render/GHandler.h"
#include "services/SNetLink.h"

TourLink tourLink;

bool TourLink::readPeer(const std::string& text, std::string& host, unsigned short& port) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size())
        return false;
    const std::string digits = text.substr(colon + 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    const unsigned long number = std::strtoul(digits.c_str(), nullptr, 10);
    if (errno != 0 || number < 1 || number > 65535)
        return false;
    host = text.substr(0, colon);
    port = static_cast<unsigned short>(number);
    return true;
}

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
    // Named, the tour serves that peer or none: never a caller in its place.
    named = true;
    std::string host;
    unsigned short peerPort = 0;
    served = readPeer(peerName, host, peerPort) ? netLink.connect(host, peerPort) : nullptr;
    if (!served) {
        problem = "no peer at " + peerName;
        std::cout << "link: " << problem << std::endl;
    }
}

bool TourLink::bound() const {
    return netLink.socket != nullptr;
}

bool TourLink::connected() const {
    return served && served->confirmed;
}

void TourLink::followConnections() {
    for (SNetPeer* candidate : netLink.peers)
        if (candidate->confirmed &&
            std::find(confirmed.begin(), confirmed.end(), candidate) == confirmed.end()) {
            confirmed.push_back(candidate);
            served = candidate;
        }
}

void TourLink::step() {
    netLink.poll();
    if (!named)
        followConnections();
    // Only the served peer is listened to; what the others sent goes.
    for (SNetPeer* candidate : netLink.peers)
        if (candidate != served)
            candidate->incoming.clear();
    SNetPeer* other = served;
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
