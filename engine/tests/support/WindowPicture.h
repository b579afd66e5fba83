#pragma once

#include <map>
#include <string>

#include <SFML/Graphics/Image.hpp>

#include "gui/SpriteDescription.h"

// One of the atlases of the folder the test runs in, its description and its image, to tell
// which of its sprites a screenshot of the window shows where.
class AtlasPicture {
public:
    // description: a ".sprt" file name in the data folder (dataDir()).
    explicit AtlasPicture(const std::string& description);

    // The share, 0 to 1, of the sprite's opaque pixels that the screenshot shows at (x, y) with
    // the sprite drawn scale times its size. rows > 0 compares only the sprite's first rows.
    double match(const sf::Image& shot, const std::string& name, int x, int y, int scale = 1,
                 int rows = 0) const;
    bool shows(const sf::Image& shot, const std::string& name, int x, int y, int scale = 1,
               int rows = 0) const {
        return match(shot, name, x, y, scale, rows) > 0.9;
    }
    // Of the names, the one whose sprite matches best at (x, y), or "" when none matches.
    std::string bestOf(const sf::Image& shot, const std::initializer_list<const char*>& names,
                       int x, int y, int scale = 1) const;

private:
    sf::Image image;
    std::map<std::string, SpriteRecord> records;
};

// The number that the bitmap font shows, black, from (x, y) at the scale, read glyph by glyph
// against the pictures of "Font.png" and the widths of "Font.txt"; "" when there is none.
std::string readNumber(const sf::Image& shot, int x, int y, int scale);

// Whether two colours agree within a few steps of 255 in each channel.
bool near(sf::Color a, sf::Color b, int tolerance = 6);
