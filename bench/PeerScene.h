#pragma once

#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Vertex.hpp>

// One screen's picture as a plain SFML program draws it: images, and what is drawn from them
// in order. Written as text by the capture (PeerCapture.cpp) and read by the peer.
//
//     texture FILE              an image, loaded whole; textures are numbered from 0
//     rect X0 Y0 X1 Y1 R G B A  a flat rectangle (sf::RectangleShape)
//     sprite T X0 Y0 X1 Y1 U0 V0 U1 V1 R G B A
//                               a rectangle of texture T (sf::Sprite): texel (U0, V0) at
//                               (X0, Y0) and (U1, V1) at (X1, Y1); U1 < U0 mirrors it
//     mesh T N                  N triangle corners of texture T (-1: none) in an
//     X Y U V R G B A           sf::VertexArray, one line a corner
struct PeerScene {
    enum class Kind { Rect, Sprite, Mesh };
    struct Item {
        Kind kind = Kind::Rect;
        int texture = -1;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // rect and sprite
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // sprite
        sf::Color colour;                     // rect and sprite
        std::vector<sf::Vertex> corners;      // mesh
    };

    std::vector<std::string> textures;
    std::vector<Item> items;

    bool read(const std::string& file);
    bool write(const std::string& file) const;
};
