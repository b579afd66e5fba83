#pragma once

#include <SFML/Graphics/Image.hpp>

enum class Screen { Other, Title, PetCare, Shop, Battle };
const char* screenName(Screen screen);
// Which screen the window shows: the title's black field with its green buttons, or the
// backdrop of one of the other three.
Screen screenShown(const sf::Image& shot);
