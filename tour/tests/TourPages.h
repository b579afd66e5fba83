#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

// The tour's pages as the program lists them (tarnivel-tour --pages): the tests find a page by
// its button's label and click where the program says the button is.
struct TourPageInfo {
    int number = 0; // from 1
    std::string label;
    int x = 0, y = 0; // the button's centre in window pixels
    std::string name;
};

inline const std::string& tourProgram() {
    static const std::string path = std::string(TARNIVEL_BINARY_DIR) + "/tour/tarnivel-tour";
    return path;
}

inline std::vector<TourPageInfo> readTourPages(const std::string& listing) {
    std::vector<TourPageInfo> pages;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        TourPageInfo page;
        char comma = 0;
        fields >> page.number >> page.label >> page.x >> comma >> page.y >> std::ws;
        std::getline(fields, page.name);
        if (fields.fail() || comma != ',')
            return {};
        pages.push_back(page);
    }
    return pages;
}

inline const std::vector<TourPageInfo>& tourPages() {
    static const std::vector<TourPageInfo> pages = readTourPages(shell(tourProgram() + " --pages"));
    return pages;
}

// The page whose button has this label; the test fails when the tour has none.
inline TourPageInfo tourPage(const std::string& label) {
    for (const TourPageInfo& page : tourPages())
        if (page.label == label)
            return page;
    ADD_FAILURE() << "the tour lists no page " << label;
    return {};
}
