/*
 * Compares a screenshot of the window with the pictures the game draws. AtlasPicture loads an
 * atlas description and its image from the data folder and indexes the sprite records by name;
 * match samples the screenshot at the centre of the screen block that each opaque texel covers,
 * and bestOf picks the best-matching name above 0.9. readNumber reads black digits from left to
 * right: at each pen position it tests every digit glyph of Font.png, then advances by the
 * winner's width from Font.txt plus one unit.
 */
#include "WindowPicture.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/TestFiles.h"

bool near(sf::Color a, sf::Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

AtlasPicture::AtlasPicture(const std::string& description) {
    const SpriteDescription atlas =
        SpriteDescription::parse(readFile(dataDir() + "/" + description));
    if (!image.loadFromFile(dataDir() + "/" + atlas.imageFile))
        throw std::runtime_error("cannot read the image of " + description);
    for (const SpriteRecord& record : atlas.records)
        records.emplace(record.name, record);
}

double AtlasPicture::match(const sf::Image& shot, const std::string& name, int x, int y, int scale,
                           int rows) const {
    const auto found = records.find(name);
    if (found == records.end())
        throw std::runtime_error("no sprite " + name);
    const SpriteRecord& r = found->second;
    const int x0 = static_cast<int>(r.x0), y0 = static_cast<int>(r.y0);
    const int width = static_cast<int>(r.x1) - x0;
    // rows shortens the compared height from the top: rows = 4 on a 24-row sprite checks only rows
    // 0 to 3.
    const int height = rows > 0 ? rows : static_cast<int>(r.y1) - y0;
    int opaque = 0, same = 0;
    for (int sy = 0; sy < height; ++sy)
        for (int sx = 0; sx < width; ++sx) {
            const sf::Color texel =
                image.getPixel(static_cast<unsigned>(x0 + sx), static_cast<unsigned>(y0 + sy));
            if (texel.a != 255)
                continue;
            // The centre of the screen pixels that the texel covers.
            const int px = x + sx * scale + scale / 2;
            const int py = y + sy * scale + scale / 2;
            // Texels that land off the shot count as neither opaque nor matching, so a partly
            // visible sprite is judged only on its visible part.
            if (px < 0 || py < 0 || px >= static_cast<int>(shot.getSize().x) ||
                py >= static_cast<int>(shot.getSize().y))
                continue;
            ++opaque;
            if (near(shot.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py)), texel))
                ++same;
        }
    return opaque ? static_cast<double>(same) / opaque : 0.0;
}

std::string AtlasPicture::bestOf(const sf::Image& shot,
                                 const std::initializer_list<const char*>& names, int x, int y,
                                 int scale) const {
    std::string best;
    // A name must beat 0.9 strictly, as shows requires; on a tie the earlier name stays, since
    // only a greater score replaces it.
    double bestMatch = 0.9;
    for (const char* name : names) {
        const double m = match(shot, name, x, y, scale);
        if (m > bestMatch) {
            bestMatch = m;
            best = name;
        }
    }
    return best;
}

namespace {

struct Glyph {
    unsigned layer = 0;
    float width = 0.0f;
};

// The digits of the glyph description: the key's first character, the layer and the width.
std::map<char, Glyph> readDigits() {
    std::map<char, Glyph> digits;
    std::ifstream in(dataDir() + "/Font.txt");
    std::string key, layer, spare1, spare2, width;
    // Each record has five whitespace-separated fields; only the first, second and fifth are kept,
    // and only for keys that start with a digit.
    while (in >> key >> layer >> spare1 >> spare2 >> width)
        if (key[0] >= '0' && key[0] <= '9')
            digits[key[0]] = Glyph{static_cast<unsigned>(std::atoi(layer.c_str())),
                                   static_cast<float>(std::atof(width.c_str()))};
    return digits;
}

} // namespace

std::string readNumber(const sf::Image& shot, int x, int y, int scale) {
    static const std::map<char, Glyph> digits = readDigits();
    static sf::Image font;
    // The image loads on the first call only; a width of zero means it is not loaded yet.
    if (font.getSize().x == 0 && !font.loadFromFile(dataDir() + "/Font.png"))
        throw std::runtime_error("cannot read Font.png");
    // Font.png is a grid of 8 by 8 cells: layer n sits at column n % columns and row n / columns.
    const unsigned columns = font.getSize().x / 8;
    const sf::Color black(0, 0, 0);

    std::string number;
    float pen = 0.0f;
    for (;;) {
        // Every inked texel of the digit must be black on the screen and at most a few of the
        // others; of the digits that fit, the one with the most ink wins.
        char found = 0;
        int foundInk = -1;
        for (const auto& [digit, glyph] : digits) {
            int ink = 0, stray = 0;
            bool fits = true;
            for (int cy = 0; cy < 8 && fits; ++cy)
                for (int cx = 0; cx < 8 && fits; ++cx) {
                    const sf::Color texel =
                        font.getPixel((glyph.layer % columns) * 8 + static_cast<unsigned>(cx),
                                      (glyph.layer / columns) * 8 + static_cast<unsigned>(cy));
                    const int px = x + static_cast<int>(pen * static_cast<float>(scale)) +
                                   cx * scale + scale / 2;
                    const int py = y + cy * scale + scale / 2;
                    // Reaching the shot's right or bottom edge ends the reading with the digits
                    // found so far.
                    if (px >= static_cast<int>(shot.getSize().x) ||
                        py >= static_cast<int>(shot.getSize().y))
                        return number;
                    const bool dark =
                        near(shot.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py)),
                             black, 24);
                    if (texel.a > 128) {
                        ++ink;
                        fits = dark;
                    } else if (dark && static_cast<float>(cx) < glyph.width) {
                        // Columns past the glyph's advance belong to the next glyph.
                        ++stray;
                    }
                }
            if (fits && stray <= 2 && ink > foundInk) {
                found = digit;
                foundInk = ink;
            }
        }
        if (!found)
            return number;
        number += found;
        // The pen moves in font units and is multiplied by scale when sampling: a width of 5 moves
        // the next glyph 6 units, which is 24 pixels at scale 4.
        pen += digits.at(found).width + 1.0f;
    }
}
