// Two copies of this program talk over the engine's UDP link: start one that listens and one
// that calls it,
//     link --port 4000
//     link --port 4001 --peer 127.0.0.1:4000 --position 10,450
// They shake hands, and from then on a letter pressed in either window shows, large, in the
// other. --port 0 takes any free port (the program prints the one it got). Escape quits.
#include <cstdlib>
#include <iostream>
#include <string>

#include <SFML/Network/Packet.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/Program.h"
#include "gui/GText.h"
#include "render/DrawLayer.h"
#include "services/SNetLink.h"

namespace {

// A data message is any type but the handshake's two; this one carries a key code.
const sf::Int32 letterMessage = 7;
// Steps between connect requests to a peer that has not answered yet: a datagram may be lost.
const int requestEvery = 60;

struct Options {
    unsigned short port = SNetLink::defaultPort;
    std::string peerHost; // empty: wait for a peer to call
    unsigned short peerPort = 0;
    int x = 10;
    int y = 10;
};

// A whole number from first to last, or false.
bool readNumber(const std::string& text, long first, long last, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= first && value <= last;
}

// Splits text at its last sep into what comes before (not empty) and after, or false.
bool cutAt(const std::string& text, char sep, std::string& left, std::string& right) {
    const std::size_t cut = text.rfind(sep);
    if (cut == std::string::npos || cut == 0)
        return false;
    left = text.substr(0, cut);
    right = text.substr(cut + 1);
    return true;
}

bool readOptions(int argc, char** argv, Options& options) {
    if (argc % 2 == 0)
        return false;
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        std::string left;
        std::string right;
        long number = 0;
        long other = 0;
        if (name == "--port" && readNumber(value, 0, 65535, number)) {
            options.port = static_cast<unsigned short>(number);
        } else if (name == "--peer" && cutAt(value, ':', left, right) &&
                   readNumber(right, 1, 65535, number)) {
            options.peerHost = left;
            options.peerPort = static_cast<unsigned short>(number);
        } else if (name == "--position" && cutAt(value, ',', left, right) &&
                   readNumber(left, -10000, 10000, number) &&
                   readNumber(right, -10000, 10000, other)) {
            options.x = static_cast<int>(number);
            options.y = static_cast<int>(other);
        } else {
            return false;
        }
    }
    return true;
}

class LinkScreen : public GameState {
public:
    explicit LinkScreen(const Options& options) {
        status = new GText(0);
        status->scale = 2.0f;
        status->position = glm::vec3(20.0f, 20.0f, 0.0f);
        addElement(status, LayerSprites, false);
        GText* hint = new GText(0);
        hint->scale = 2.0f;
        hint->position = glm::vec3(20.0f, 50.0f, 0.0f);
        hint->setText("Press a letter: the other window shows it");
        addElement(hint, LayerSprites, false);
        letter = new GText(0);
        letter->scale = 8.0f;
        letter->position = glm::vec3(360.0f, 120.0f, 0.0f);
        letter->setColour(0.0f, 1.0f, 1.0f, 1.0f);
        addElement(letter, LayerSprites, false);

        // Bind once, before anything else the link does; a taken port gives way to a free one.
        if (!netLink.bind(options.port)) {
            problem = "no port could be bound";
            return;
        }
        std::cout << "link: bound to port " << netLink.socket->getLocalPort() << std::endl;
        if (!options.peerHost.empty()) {
            // Sends the first connect request; null when the name does not resolve.
            served = netLink.connect(options.peerHost, options.peerPort);
            if (!served)
                problem = "cannot reach " + options.peerHost;
        }
    }

    void update(Game* /*game*/) override {
        // Every datagram that arrived since the last step: the handshake is answered here too.
        netLink.poll();
        if (!served && problem.empty())
            for (SNetPeer* peer : netLink.peers)
                if (peer->confirmed) {
                    served = peer; // a listening copy serves the first that answered
                    break;
                }
        if (served && !served->confirmed && ++stepsSinceRequest >= requestEvery) {
            stepsSinceRequest = 0;
            sf::Packet request;
            request << SNetLink::connectRequest;
            served->send(request);
        }
        readMessages();
        showStatus();
    }

    void keyPressed(int key) override {
        if (key == sf::Keyboard::Escape)
            endMainLoop();
        if (key < sf::Keyboard::A || key > sf::Keyboard::Z || !served || !served->confirmed)
            return;
        sf::Packet message;
        message << letterMessage << static_cast<sf::Int32>(key);
        served->send(message);
    }

private:
    // Takes the served peer's messages; the others' are dropped, so no queue grows.
    void readMessages() {
        for (SNetPeer* peer : netLink.peers)
            while (!peer->incoming.empty()) {
                sf::Packet message = peer->incoming.front();
                peer->incoming.pop_front();
                sf::Int32 type = 0;
                sf::Int32 key = -1;
                if (peer != served || !(message >> type >> key) || type != letterMessage ||
                    key < sf::Keyboard::A || key > sf::Keyboard::Z)
                    continue;
                const std::string pressed(1, static_cast<char>('A' + (key - sf::Keyboard::A)));
                letter->setText(pressed);
                std::cout << "link: the peer pressed " << pressed << std::endl;
            }
    }

    void showStatus() {
        std::string text;
        if (!problem.empty())
            text = "not connected: " + problem;
        else if (!served)
            text = "waiting on port " + std::to_string(netLink.socket->getLocalPort());
        else {
            const std::string peer =
                served->address.toString() + ":" + std::to_string(served->port);
            text = served->confirmed ? "connected to " + peer : "calling " + peer;
        }
        if (text == shown)
            return;
        shown = text;
        status->setText(text);
        std::cout << "link: " << text << std::endl;
    }

    GText* status;              // owned through LayerSprites
    GText* letter;              // owned through LayerSprites
    SNetPeer* served = nullptr; // not owned: the link's
    std::string problem;
    std::string shown;
    int stepsSinceRequest = 0;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::cerr << "usage: link [--port PORT] [--peer HOST:PORT] [--position X,Y]" << std::endl;
        return 2;
    }
    ProgramSetup setup;
    setup.name = "link";
    setup.title = "Link, Tarnivel";
    setup.x = options.x;
    setup.y = options.y;
    setup.engineData = executableFolder() + "engine";
    setup.start = [&options](Game&) -> GameState* { return new LinkScreen(options); };
    setup.finish = [](Game& game) {
        GameState* last = game.state;
        game.setState(nullptr);
        delete last;
        std::cout << "link: bye" << std::endl;
    };
    return runProgram(setup);
}
