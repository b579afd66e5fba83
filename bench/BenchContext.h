#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace sf {
class RenderWindow;
}

// The one 800 by 400 window of a benchmark program, made on first use, with the renderer
// started as the game starts it: both programs, initGL, the font in slot 0, slots 0 and 1
// taken, and the size 800 by 400.
sf::RenderWindow& benchWindow();

// Copies the game's run folder (data/ in the build) into a fresh temporary folder and makes it
// the working directory, as the game runs in its data folder; the folder goes when the program
// ends.
void enterDataCopy();

// Hands the GL state over between our renderer and SFML's graphics module, which share the
// window's context. Neither is timed by the benchmarks.
void useSfmlState(sf::RenderWindow& window);
void useRendererState();

// The window's 800 by 400 pixels as RGBA, rows from the bottom as GL reads them; and those
// pixels written to a PNG file, opaque and the right way up, as the window shows them.
std::vector<std::uint8_t> readWindowPixels();
void saveWindowPicture(const std::vector<std::uint8_t>& pixels, const std::string& file);

// Keeps the diagnostics that setting up prints (shader sources, slot numbers, the window size)
// out of the benchmark's report while it lives.
class QuietOutput {
public:
    QuietOutput();
    ~QuietOutput();
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    // Made before kept takes standard output over to it.
    std::ostringstream swallowed;
    std::streambuf* kept; // not owned: standard output's own buffer, given back at the end
};
