// The real program with a probe on its main loop: it runs exactly as tarnivel does (same
// window, same output) and, when the window is closed, writes a report of its pacing on each
// screen to the file named by its one argument (standard error without one), keeping the name
// of the current screen in that name with ".screen" added, followed by " measuring" once the
// stay's first second (60 steps) is over and its steps count. bench/pacing.sh
// drives it through the title screen, the pet-care screen and a battle under Xvfb. With
// "shop" as its second argument it goes from the pet-care screen straight to the shop, which
// only a sleeping pet can reach (bench/versus.sh measures the shop so).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/LoopProbe.h"
#include "app/RunGame.h"
#include "bench/ProcessUsage.h"
#include "screens/GameBattle.h"
#include "screens/GamePlaying.h"
#include "screens/GameShop.h"

namespace {

using Clock = std::chrono::steady_clock;

enum Screen { Title, PetCare, Shop, Battle, screenCount };
const char* const screenNames[screenCount] = {"title", "pet-care", "shop", "battle"};

Screen currentScreen() {
    const GameState* state = theGame ? theGame->state : nullptr;
    if (gamePlaying && state == gamePlaying)
        return PetCare;
    if (gamePlaying && state == static_cast<const GameState*>(gamePlaying->battle))
        return Battle;
    if (gamePlaying && state == static_cast<const GameState*>(gamePlaying->shop))
        return Shop;
    return Title;
}

// One stay on a screen: from its first step to the first step on another screen.
struct Stay {
    Screen screen = Title;
    std::vector<double> stepMs;  // update, frame and present of each step
    std::vector<double> drawnMs; // update and frame of each step, up to the present
    std::vector<double> gapMs;   // from the previous step's beginning to this one's
    // At the 61st step, where measuring starts, and at the last.
    Clock::time_point secondBegin;
    Clock::time_point lastBegin;
    double secondProcessor = 0.0;
    double lastProcessor = 0.0;
    long peakKilobytes = 0;
};

class PacingProbe : public LoopProbe {
public:
    PacingProbe() {
        // Room for hours of steps: the probe should not allocate while the game runs.
        stays.reserve(64);
    }

    void stepBegun() override {
        // The shop is entered only by a sleeping pet: a run that measures it goes there at
        // once from the pet-care screen.
        if (enterShop && gamePlaying && theGame->state == gamePlaying) {
            enterShop = false;
            theGame->setState(gamePlaying->shop);
        }
        const Clock::time_point previous = begin;
        begin = Clock::now();
        const double processor = processorSeconds();
        const Screen screen = currentScreen();
        if (stays.empty() || stays.back().screen != screen) {
            if (!stays.empty())
                stays.back().peakKilobytes = peakResidentKilobytes();
            stays.emplace_back();
            stays.back().screen = screen;
            stays.back().stepMs.reserve(60 * 60 * 10);
            stays.back().drawnMs.reserve(60 * 60 * 10);
            stays.back().gapMs.reserve(60 * 60 * 10);
            tellScreen(screen);
        }
        Stay& stay = stays.back();
        if (!stay.stepMs.empty())
            stay.gapMs.push_back(
                std::chrono::duration<double, std::milli>(begin - previous).count());
        if (stay.stepMs.size() == 60) {
            stay.secondBegin = begin;
            stay.secondProcessor = processor;
            tellScreen(screen, true);
        }
        stay.lastBegin = begin;
        stay.lastProcessor = processor;
    }

    void frameDrawn() override {
        if (!stays.empty())
            stays.back().drawnMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }

    void stepEnded() override {
        if (!stays.empty())
            stays.back().stepMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }

    // Writes the screen's name to the status file, for the script that drives the program, and
    // whether this stay's steps are measured yet.
    void tellScreen(Screen screen, bool measuring = false) const {
        if (statusFile.empty())
            return;
        if (std::FILE* out = std::fopen(statusFile.c_str(), "w")) {
            std::fputs(screenNames[screen], out);
            if (measuring)
                std::fputs(" measuring", out);
            std::fclose(out);
        }
    }

    // One line per screen, over all its stays; the first second of each stay is left out, as
    // it holds the switch of screens. "draw" is a step's update and frame up to the present,
    // "step" the same with the present, "gap" from one step's beginning to the next one's.
    void report(std::FILE* out) {
        if (!stays.empty())
            stays.back().peakKilobytes = peakResidentKilobytes();
        std::fprintf(out, "%-9s %5s %7s %6s %8s %7s %9s %9s %9s %9s %7s %8s %8s %8s\n", "screen",
                     "stays", "seconds", "steps", "steps/s", "off 60", "draw p50", "draw p99",
                     "step p50", "step p99", "cpu s/s", "peak MiB", "gap p50", "gap p99");
        for (int s = 0; s < screenCount; ++s) {
            std::vector<double> steps;
            std::vector<double> draws;
            std::vector<double> gaps;
            double seconds = 0.0;
            double processor = 0.0;
            std::size_t begun = 0;
            long peak = 0;
            int stayCount = 0;
            for (const Stay& stay : stays) {
                if (stay.screen != s || stay.stepMs.size() <= 61 || stay.drawnMs.size() <= 61)
                    continue;
                ++stayCount;
                steps.insert(steps.end(), stay.stepMs.begin() + 60, stay.stepMs.end());
                draws.insert(draws.end(), stay.drawnMs.begin() + 60, stay.drawnMs.end());
                gaps.insert(gaps.end(), stay.gapMs.begin() + 60, stay.gapMs.end());
                seconds += std::chrono::duration<double>(stay.lastBegin - stay.secondBegin).count();
                processor += stay.lastProcessor - stay.secondProcessor;
                // Steps begun after the first measured one, over the time they took to come.
                begun += stay.stepMs.size() - 61;
                peak = std::max(peak, stay.peakKilobytes);
            }
            if (stayCount == 0 || seconds <= 0.0)
                continue;
            const auto percentile = [](std::vector<double>& samples, double p) {
                std::sort(samples.begin(), samples.end());
                return samples[std::min(samples.size() - 1,
                                        std::size_t(p * double(samples.size())))];
            };
            const double rate = double(begun) / seconds;
            std::fprintf(out,
                         "%-9s %5d %7.2f %6zu %8.3f %6.2f%% %9.3f %9.3f %9.3f %9.3f %7.3f %8.1f "
                         "%8.3f %8.3f\n",
                         screenNames[s], stayCount, seconds, steps.size(), rate,
                         (rate / 60.0 - 1.0) * 100.0, percentile(draws, 0.5),
                         percentile(draws, 0.99), percentile(steps, 0.5), percentile(steps, 0.99),
                         processor / seconds, double(peak) / 1024.0, percentile(gaps, 0.5),
                         percentile(gaps, 0.99));
        }
        std::fflush(out);
    }

    std::string statusFile;
    bool enterShop = false;
    std::vector<Stay> stays;
    Clock::time_point begin;
};

PacingProbe probe;
std::string reportFile;

void writeReport() {
    loopProbe = nullptr;
    std::FILE* out = reportFile.empty() ? stderr : std::fopen(reportFile.c_str(), "w");
    if (!out)
        out = stderr;
    probe.report(out);
    if (out != stderr)
        std::fclose(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        reportFile = argv[1];
        probe.statusFile = reportFile + ".screen";
    }
    probe.enterShop = argc > 2 && std::string(argv[2]) == "shop";
    // The title screen's Exit ends the process with exit(0): report then too.
    std::atexit(writeReport);
    loopProbe = &probe;
    return runGame();
}
