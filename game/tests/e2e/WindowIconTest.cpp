// The game's window carries the pet's icon, the same picture as the packages' 64-pixel icon,
// read back from the window's X property as a window manager reads it. Shared with the Windows
// harness: Wine hands the Windows window's icon to X the same way.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TestFiles.h"

namespace {

// The pixels of the icon of this size in the property, or none.
std::vector<unsigned long> iconOfSize(const std::vector<unsigned long>& property, unsigned size) {
    for (std::size_t at = 0; at + 2 <= property.size();) {
        const unsigned long width = property[at], height = property[at + 1];
        const std::size_t end = at + 2 + width * height;
        if (end > property.size())
            break;
        if (width == size && height == size)
            return {property.begin() + static_cast<long>(at) + 2,
                    property.begin() + static_cast<long>(end)};
        at = end;
    }
    return {};
}

TEST(WindowIconTest, TheWindowShowsThePackagesIcon) {
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile(sourceDir() + "/packaging/icons/tarnivel-64.png"));
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.errors();
    // The icon is given as the window opens, before the start-up's last line.
    ASSERT_TRUE(game.waitForOutput("800 400\n")) << game.output();
    std::vector<unsigned long> icon = iconOfSize(windowIcons(game.window), 64);
    // Wine hands the icon on to X as the Windows window takes it: wait for that message.
    for (int frames = 0; icon.empty() && frames < 50 && game.waitForFrames(1); ++frames)
        icon = iconOfSize(windowIcons(game.window), 64);
    ASSERT_EQ(icon.size(), 64u * 64u) << "no 64-pixel icon in _NET_WM_ICON";
    int differing = 0;
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x) {
            const sf::Color want = picture.getPixel(x, y);
            const unsigned long got = icon[y * 64 + x];
            const int alpha = static_cast<int>(got >> 24 & 255);
            // A clear pixel's colour is nobody's business.
            const bool same = want.a == 0 ? alpha == 0
                                          : alpha == want.a &&
                                                static_cast<int>(got >> 16 & 255) == want.r &&
                                                static_cast<int>(got >> 8 & 255) == want.g &&
                                                static_cast<int>(got & 255) == want.b;
            differing += same ? 0 : 1;
        }
    EXPECT_EQ(differing, 0) << "pixels of the icon unlike packaging/icons/tarnivel-64.png";
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0) << game.errors();
}

} // namespace
