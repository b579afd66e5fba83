// tarnivel-link PORT [HOST:PORT]
//
// Binds the link to PORT (0 for any free port) and, given HOST:PORT, connects to another
// running tarnivel-link. Each side sends a few data messages to every peer that has confirmed
// the link, prints the messages it receives, and ends once it has sent and received them all,
// or gives up after a while.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include <SFML/System/Sleep.hpp>

#include "services/SNetLink.h"

namespace {

// Greeting packets start with this type; readGreetings counts only packets carrying it and just
// reports any other traffic.
const sf::Int32 greetingType = 7;
// Each side sends, and expects, this many greetings per peer, numbered from 1.
const int messageCount = 3;
const auto timeLimit = std::chrono::seconds(10);

// Per-peer counters, kept by peer id in main's map, which allDone compares with messageCount.
struct Progress {
    int sent = 0;
    int received = 0;
};

// Accepts one to five decimal digits only, so signs, spaces and trailing text fail; "70000" passes
// the length check but is refused above 65535, while "0" passes and means any free port.
bool parsePort(const std::string& text, unsigned short& port) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > 65535)
        return false;
    port = static_cast<unsigned short>(value);
    return true;
}

int usage() {
    std::cerr << "usage: tarnivel-link PORT [HOST:PORT]" << std::endl;
    return 2;
}

std::string peerName(const SNetPeer& peer) {
    return peer.address.toString() + ":" + std::to_string(peer.port);
}

// Resumes from progress.sent, so calling it on every loop pass sends each number once; after a
// failed send it returns without counting, and the same number is tried on the next pass.
void sendGreetings(SNetPeer& peer, Progress& progress, unsigned short ownPort) {
    while (progress.sent < messageCount) {
        const sf::Int32 number = progress.sent + 1;
        sf::Packet message;
        // The field order here must match the extraction order in readGreetings.
        message << greetingType << number << "greetings from port " + std::to_string(ownPort)
                << glm::vec3(static_cast<float>(number), 0.5f, -2.0f);
        if (!peer.send(message)) {
            std::cout << "Could not send message " << number << " to " << peerName(peer)
                      << std::endl;
            return;
        }
        progress.sent = number;
        std::cout << "Sent message " << number << " to " << peerName(peer) << std::endl;
    }
}

// Drains the peer's whole incoming queue; a packet that fails to unpack or has another type is
// dropped and not counted.
void readGreetings(SNetPeer& peer, Progress& progress) {
    while (!peer.incoming.empty()) {
        sf::Packet message = peer.incoming.front();
        peer.incoming.pop_front();
        sf::Int32 type = 0;
        sf::Int32 number = 0;
        std::string text;
        glm::vec3 place;
        if (!(message >> type >> number >> text >> place) || type != greetingType) {
            std::cout << "Received something else from " << peerName(peer) << std::endl;
            continue;
        }
        ++progress.received;
        std::cout << "Received message " << number << " from " << peerName(peer) << ": " << text
                  << " at (" << place.x << ", " << place.y << ", " << place.z << ")" << std::endl;
    }
}

bool allDone(const std::map<int, Progress>& progress) {
    // An empty map means no peer has shown up yet, so the loop keeps waiting instead of ending at
    // once.
    if (progress.empty())
        return false;
    for (const auto& entry : progress)
        if (entry.second.sent < messageCount || entry.second.received < messageCount)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3)
        return usage();
    unsigned short port = 0;
    if (!parsePort(argv[1], port))
        return usage();
    std::string host;
    unsigned short remotePort = 0;
    if (argc == 3) {
        const std::string target = argv[2];
        // The last colon splits host from port, so the host part may hold colons itself; an empty
        // host is refused.
        const std::size_t colon = target.rfind(':');
        if (colon == std::string::npos || colon == 0 ||
            !parsePort(target.substr(colon + 1), remotePort))
            return usage();
        host = target.substr(0, colon);
    }

    if (!netLink.bind(port)) {
        std::cout << "Could not bind any port" << std::endl;
        return 1;
    }
    // With port 0 the system picks the port, so the real one is read back; the process test parses
    // this line.
    const unsigned short ownPort = netLink.socket->getLocalPort();
    std::cout << "Listening on port " << ownPort << std::endl;
    if (!host.empty() && !netLink.connect(host, remotePort)) {
        std::cout << "Could not connect to " << host << ":" << remotePort << std::endl;
        return 1;
    }

    std::map<int, Progress> progress;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    while (!allDone(progress)) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::cout << "Gave up after " << timeLimit.count() << " seconds" << std::endl;
            return 1;
        }
        netLink.poll();
        for (SNetPeer* peer : netLink.peers) {
            // operator[] adds zeroed counters for a newly seen peer, which keeps allDone false
            // until that peer is finished too.
            Progress& ofPeer = progress[peer->id];
            // Only confirmed peers are sent to, but every peer's queue is read.
            if (peer->confirmed)
                sendGreetings(*peer, ofPeer, ownPort);
            readGreetings(*peer, ofPeer);
        }
        sf::sleep(sf::milliseconds(5));
    }
    std::cout << "Done" << std::endl;
    return 0;
}
