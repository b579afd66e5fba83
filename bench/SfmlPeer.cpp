// The plain-SFML peer of the game: draws one screen's picture (a scene written by
// tarnivel-peer-scenes) with sf::RenderWindow, sf::Sprite, sf::RectangleShape and
// sf::VertexArray, in the game's window (800 by 400, the same context request) and with the
// game's pacing (a fixed step of 1/60 second, sleeping a tenth of what remains), for SECONDS
// after a first second left out. Then it prints one line: the screen, steps per second,
// processor seconds per second (all threads, the GL driver's included) and the peak resident
// memory. It uses nothing of the engine but the main loop's pacing rule.
// Usage: tarnivel-peer SCENE_FILE SECONDS   (in a folder that holds the scene's images)
#include <chrono>
#include <cstdio>
#include <string>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>

#include "app/FixedStep.h"
#include "bench/PeerPicture.h"
#include "bench/PeerScene.h"
#include "bench/ProcessUsage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarnivel-bench-peer SCENE_FILE SECONDS\n");
        return 2;
    }
    const std::string sceneFile = argv[1];
    const double seconds = std::stod(argv[2]);
    PeerScene scene;
    if (!scene.read(sceneFile)) {
        std::fprintf(stderr, "cannot read %s\n", sceneFile.c_str());
        return 1;
    }

    // As the game asks: 24 depth bits, 8 stencil bits, 8 samples, GL 3.3.
    const sf::ContextSettings settings(24, 8, 8, 3, 3);
    sf::RenderWindow window(sf::VideoMode(800, 400, 32), "Tarnivel peer",
                            sf::Style::Titlebar | sf::Style::Close, settings);
    window.setPosition(sf::Vector2i(10, 10));
    window.setActive(true);
    window.setVerticalSyncEnabled(false);
    PeerPicture picture;
    if (!picture.make(scene)) {
        std::fprintf(stderr, "cannot load the images of %s\n", sceneFile.c_str());
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    FixedStep pacing;
    sf::Clock passClock;
    long steps = 0;
    Clock::time_point measureBegin;
    double processorBegin = 0.0;
    bool quit = false;
    while (!quit) {
        const sf::Time nap = pacing.sleepBeforePass();
        if (nap != sf::Time::Zero)
            sf::sleep(nap);
        const sf::Time elapsed = passClock.restart();
        sf::Event event;
        while (window.pollEvent(event))
            if (event.type == sf::Event::Closed)
                quit = true;
        if (pacing.stepDue()) {
            pacing.takeStep();
            ++steps;
            // The game leaves its first second out of its figures; so does the peer.
            if (steps == 61) {
                measureBegin = Clock::now();
                processorBegin = processorSeconds();
            } else if (steps > 61 &&
                       std::chrono::duration<double>(Clock::now() - measureBegin).count() >=
                           seconds) {
                quit = true;
            }
            window.clear(sf::Color(0, 0, 0, 0));
            picture.draw(window);
            window.display();
        }
        pacing.addElapsed(elapsed);
    }
    const double measured = std::chrono::duration<double>(Clock::now() - measureBegin).count();
    const double processor = processorSeconds() - processorBegin;
    std::string name = sceneFile.substr(sceneFile.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    std::printf("%-9s %8.3f %7.3f %8.1f\n", name.c_str(), double(steps - 61) / measured,
                processor / measured, double(peakResidentKilobytes()) / 1024.0);
    return 0;
}
