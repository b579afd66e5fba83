// The card example as a developer builds it outside this tree, against the engine installed into
// a temporary prefix, and played with real X input: a click at each card's centre, near each of
// its borders and on its clear corners reaches the card that shows there and no other, whether
// it is turned, faded, overlapped or in a layer of another scale.
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "InstalledExample.h"
#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace {

// Where the example puts its cards (examples/cards/CardsScreen.cpp), in drawing order: the
// enlarged card's layer first (it draws two pixels a unit), then the deck's, then the grid's.
struct Placed {
    std::string name;
    float scale;  // the layer's pixels a unit
    glm::vec2 at; // the top-left corner, in layer units
    float turn;   // about the card's middle
};
const glm::vec2 cardSize(64.0f, 96.0f);
const glm::vec2 cardPivot = cardSize / 2.0f;

std::vector<Placed> table() {
    std::vector<Placed> cards = {{"the enlarged card", 2.0f, {300, 80}, 0.0f},
                                 {"deck 1", 1.0f, {470, 100}, -0.3f},
                                 {"deck 2", 1.0f, {510, 92}, 0.05f},
                                 {"deck 3", 1.0f, {550, 100}, 0.35f}};
    for (int i = 0; i < 12; ++i)
        cards.push_back({"card " + std::to_string(i + 1), 1.0f,
                         glm::vec2(40.0f + 64.0f * (i % 6), 64.0f + 96.0f * (i / 6)), 0.0f});
    return cards;
}

// A point of a card, in its own units, as a window pixel: turned as the renderer turns it.
glm::ivec2 windowPixel(const Placed& card, glm::vec2 local) {
    const glm::vec2 d = local - cardPivot;
    const float c = std::cos(card.turn), s = std::sin(card.turn);
    const glm::vec2 at = card.at + cardPivot + glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
    return glm::ivec2(glm::floor(at * card.scale));
}

// The card whose picture covers the pixel's centre, the topmost (-1: none), and whether that is
// sure: no edge of a card or of its clear corner texels passes within a pixel of the centre.
struct Hit {
    int card;
    bool sure;
};
Hit cardAt(const std::vector<Placed>& cards, glm::ivec2 pixel) {
    Hit hit{-1, true};
    const glm::vec2 centre = glm::vec2(pixel) + 0.5f;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Placed& card = cards[i];
        const glm::vec2 d = centre / card.scale - card.at - cardPivot;
        const float c = std::cos(card.turn), s = std::sin(card.turn);
        const glm::vec2 local = cardPivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
        // Pixels from each edge, and from the clear corners' inner edges (a texel is 4 units).
        const float margin = card.scale * std::fmin(std::fmin(local.x, cardSize.x - local.x),
                                                    std::fmin(local.y, cardSize.y - local.y));
        const float corner = card.scale * std::fmax(std::fmin(local.x, cardSize.x - local.x),
                                                    std::fmin(local.y, cardSize.y - local.y));
        if (std::fabs(margin) < 1.0f ||
            (margin > 0.0f && std::fabs(corner - 4.0f * card.scale) < 1.0f))
            hit.sure = false;
        if (margin > 0.0f && corner > 4.0f * card.scale)
            hit.card = static_cast<int>(i);
    }
    return hit;
}

// The lines "cards: clicked <name>" the example has written so far, the names in order.
std::vector<std::string> clickedNames(const std::string& output) {
    std::vector<std::string> names;
    std::istringstream lines(output);
    const std::string prefix = "cards: clicked ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            names.push_back(line.substr(prefix.size()));
    return names;
}

int occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

TEST(CardsTest, BuiltAgainstTheInstalledEngineEveryClickReachesTheCardThatShows) {
    std::string log;
    const std::string program = buildInstalledExample("cards", log);
    ASSERT_FALSE(program.empty()) << log;

    GameProcess cards(exampleLaunch(program));
    ASSERT_TRUE(cards.waitForWindow()) << cards.errors();
    ASSERT_TRUE(cards.waitForOutput("cards: first frame shown\n")) << cards.errors();

    const std::vector<Placed> placed = table();
    const auto clickAt = [&](glm::ivec2 p) {
        cards.moveTo(p.x, p.y);
        cards.click();
    };
    // Turns a card of the grid up by its middle and gives the face it shows.
    const auto turnUp = [&](int number) {
        const std::string said = "cards: card " + std::to_string(number) + " shows a ";
        const int before = occurrences(cards.output(), said);
        clickAt(windowPixel(placed[3 + number], cardPivot));
        if (!cards.waitForOutput(said, 20.0, before + 1))
            return std::string();
        const std::string out = cards.output();
        const std::size_t at = out.rfind(said) + said.size();
        return out.substr(at, out.find('\n', at) - at);
    };

    // A pair first, which stays up faded: card 1 and its twin, found as a player finds it.
    const std::string face = turnUp(1);
    ASSERT_NE(face, "") << "a click on card 1 did not turn it up";
    if (turnUp(2) != face)
        for (int twin = 3; twin <= 12; ++twin) {
            // Turns down the two unlike cards up before it.
            const std::string shown = turnUp(twin);
            ASSERT_NE(shown, "") << "a click on card " << twin << " did not turn it up";
            ASSERT_EQ(turnUp(1), face);
            if (shown == face)
                break;
        }
    ASSERT_TRUE(cards.waitForOutput("cards: a pair of " + face + "s\n")) << cards.output();
    // The faded card's paper shows half as bright over the black window.
    const glm::ivec2 paper = windowPixel(placed[4], glm::vec2(8.0f, 6.0f));
    EXPECT_TRUE(cards.waitForPicture([&](const sf::Image& shot) {
        const sf::Color c = shot.getPixel(paper.x, paper.y);
        return c.r > 100 && c.r < 150;
    })) << "card 1 is not faded";

    // Each card's middle, three pixels inside and outside each border, and a clear corner; the
    // grid first, the deck last (a click on it deals again).
    std::vector<std::string> expected = clickedNames(cards.output());
    const std::size_t order[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3};
    int probes = 0;
    for (const std::size_t i : order) {
        const Placed& card = placed[i];
        const float in = 3.0f / card.scale;
        const glm::vec2 locals[] = {cardPivot,
                                    {in, cardPivot.y},
                                    {cardSize.x - in, cardPivot.y},
                                    {cardPivot.x, in},
                                    {cardPivot.x, cardSize.y - in},
                                    {-in, cardPivot.y},
                                    {cardSize.x + in, cardPivot.y},
                                    {cardPivot.x, -in},
                                    {cardPivot.x, cardSize.y + in},
                                    {2.0f, 2.0f}};
        for (const glm::vec2& local : locals) {
            const glm::ivec2 p = windowPixel(card, local);
            const Hit hit = cardAt(placed, p);
            if (!hit.sure)
                continue;
            ++probes;
            clickAt(p);
            if (hit.card < 0)
                continue;
            // Whatever a click before it reached has been written by now.
            expected.push_back(placed[static_cast<std::size_t>(hit.card)].name);
            ASSERT_TRUE(
                cards.waitForOutput("cards: clicked ", 20.0, static_cast<int>(expected.size())))
                << "a click at (" << p.x << ", " << p.y << ") for " << expected.back()
                << " reached nothing";
            ASSERT_EQ(clickedNames(cards.output()), expected)
                << "a click at (" << p.x << ", " << p.y << ") near " << card.name;
        }
    }
    EXPECT_GT(probes, 130);

    cards.key("Escape");
    EXPECT_EQ(cards.waitForExit(), 0) << cards.errors();
    EXPECT_NE(cards.output().find("cards: bye\n"), std::string::npos);
    EXPECT_EQ(cards.errors().find("Sanitizer"), std::string::npos) << cards.errors();
    // It wrote nothing where it ran: only what the harness keeps there.
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(cards.folder))
        left.insert(entry.path().filename().string());
    left.erase("shot.png");
    EXPECT_EQ(left, (std::set<std::string>{"frames.txt", "stderr.txt", "stdout.txt"}));
}

TEST(CardsTest, EndsWithStatus0ByEscapeAndByClosingItsWindow) {
    expectEndsByEscapeAndByClosingItsWindow("cards", {}, "cards: first frame shown\n");
}

} // namespace
