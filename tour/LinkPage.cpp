// Link: two tours started with --port and --peer shake hands through the global link and send
// each other their pointer position as data messages (see TourLink). This page shows the
// handshake, the peer count and, as a magenta marker, where the other tour's pointer is.
#include <iostream>
#include <string>

#include "Pages.h"
#include "TourLink.h"
#include "TourPage.h"
#include "gui/GForm.h"
#include "gui/GText.h"
#include "render/DrawLayer.h"
#include "services/SNetLink.h"

namespace {

const int lineCount = 4;

class LinkPage : public TourPage {
public:
    LinkPage() : TourPage("Link: the other tour's pointer over UDP") {
        for (int i = 0; i < lineCount; ++i) {
            lines[i] = new GText(0);
            lines[i]->scale = 2.0f;
            lines[i]->position = glm::vec3(40.0f, 70.0f + 30.0f * i, 0.0f);
            addElement(lines[i], LayerBackdrop, false);
        }
        marker = new GForm();
        marker->width = 12.0f;
        marker->height = 12.0f;
        marker->setColour(1.0f, 0.0f, 1.0f, 1.0f);
        marker->visible = false;
        addElement(marker, LayerSprites, false);
    }

    void update(Game* game) override {
        // The status line, then the handshake as the link printed it.
        std::string text[lineCount];
        const SNetPeer* peer = tourLink.peer();
        const std::string peerName =
            peer ? peer->address.toString() + ":" + std::to_string(peer->port) : "";
        if (!tourLink.bound())
            text[0] = "not connected: start with --port PORT --peer HOST:PORT";
        else if (!tourLink.problem.empty())
            text[0] = "not connected: " + tourLink.problem;
        else if (!peer)
            text[0] =
                "not connected: waiting on port " + std::to_string(netLink.socket->getLocalPort());
        else
            text[0] = tourLink.connected() ? "connected to " + peerName
                                           : "not connected: no answer from " + peerName;
        text[1] = "peers: " + std::to_string(netLink.peers.size());
        if (peer)
            text[2] = "Connecting to " + peerName;
        if (tourLink.connected())
            text[3] = "Connection to " + peerName + " confirmed";
        for (int i = 0; i < lineCount; ++i)
            lines[i]->setText(text[i]);
        if (text[0] != status) {
            status = text[0];
            std::cout << "link: " << status << std::endl;
        }

        // The marker's centre is on the other pointer.
        marker->visible = tourLink.remoteSeen;
        marker->position = glm::vec3(tourLink.remotePointer - glm::vec2(6.0f), 0.0f);
        TourPage::update(game);
    }

    GText* lines[lineCount]; // owned through LayerBackdrop
    GForm* marker;           // owned through LayerSprites
    std::string status;
};

} // namespace

TourPage* makeLinkPage() {
    return new LinkPage();
}
