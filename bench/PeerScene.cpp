/*
 * Saves and loads a PeerScene as whitespace-separated text. write puts each texture name and then
 * each item on its own line, with a mesh's corners on the lines after its header, and read takes
 * the words back in the same order. read appends to the textures and items already held. It stops
 * with false at the first unknown keyword or short record, keeping the items read before it.
 */
#include "bench/PeerScene.h"

#include <fstream>

namespace {

void writeColour(std::ostream& out, const sf::Color& c) {
    // Channels go out as int so that sf::Uint8 values print as numbers, not characters.
    out << ' ' << int(c.r) << ' ' << int(c.g) << ' ' << int(c.b) << ' ' << int(c.a);
}

bool readColour(std::istream& in, sf::Color& c) {
    int r = 0, g = 0, b = 0, a = 0;
    if (!(in >> r >> g >> b >> a))
        return false;
    // Values outside 0 to 255 wrap on the cast, so 300 becomes 44.
    c = sf::Color(sf::Uint8(r), sf::Uint8(g), sf::Uint8(b), sf::Uint8(a));
    return true;
}

} // namespace

bool PeerScene::write(const std::string& file) const {
    std::ofstream out(file);
    for (const std::string& texture : textures)
        out << "texture " << texture << '\n';
    for (const Item& item : items) {
        switch (item.kind) {
        case Kind::Rect:
            out << "rect " << item.x0 << ' ' << item.y0 << ' ' << item.x1 << ' ' << item.y1;
            writeColour(out, item.colour);
            break;
        case Kind::Sprite:
            out << "sprite " << item.texture << ' ' << item.x0 << ' ' << item.y0 << ' ' << item.x1
                << ' ' << item.y1 << ' ' << item.u0 << ' ' << item.v0 << ' ' << item.u1 << ' '
                << item.v1;
            writeColour(out, item.colour);
            break;
        case Kind::Mesh:
            out << "mesh " << item.texture << ' ' << item.corners.size();
            for (const sf::Vertex& v : item.corners) {
                out << '\n'
                    << v.position.x << ' ' << v.position.y << ' ' << v.texCoords.x << ' '
                    << v.texCoords.y;
                writeColour(out, v.color);
            }
            break;
        }
        out << '\n';
    }
    // Reports the stream's state after all output, so a file that could not be opened or written
    // gives false.
    return bool(out);
}

bool PeerScene::read(const std::string& file) {
    std::ifstream in(file);
    if (!in)
        return false;
    std::string word;
    while (in >> word) {
        if (word == "texture") {
            std::string name;
            if (!(in >> name))
                return false;
            // Names are read as single words, so a texture file name cannot hold spaces; a name's
            // position in the list is the number items refer to.
            textures.push_back(name);
            continue;
        }
        Item item;
        if (word == "rect") {
            item.kind = Kind::Rect;
            if (!(in >> item.x0 >> item.y0 >> item.x1 >> item.y1) || !readColour(in, item.colour))
                return false;
        } else if (word == "sprite") {
            item.kind = Kind::Sprite;
            // The texture number is not checked against the list here; PeerPicture::make rejects a
            // sprite whose number has no texture.
            if (!(in >> item.texture >> item.x0 >> item.y0 >> item.x1 >> item.y1 >> item.u0 >>
                  item.v0 >> item.u1 >> item.v1) ||
                !readColour(in, item.colour))
                return false;
        } else if (word == "mesh") {
            item.kind = Kind::Mesh;
            std::size_t count = 0;
            if (!(in >> item.texture >> count))
                return false;
            item.corners.resize(count);
            for (sf::Vertex& v : item.corners)
                if (!(in >> v.position.x >> v.position.y >> v.texCoords.x >> v.texCoords.y) ||
                    !readColour(in, v.color))
                    return false;
        } else {
            return false;
        }
        items.push_back(std::move(item));
    }
    return true;
}
