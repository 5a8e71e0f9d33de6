#pragma once

#include <string>
#include <vector>

namespace Zanpo::App {

// What the program was asked to do:
//   zanpo [--headless] [--frames N] [--screenshot FILE.png] [--size WIDTHxHEIGHT] [--fullscreen]
//         [--software] [--assets DIR] [--scene splash|hub|table|cards|popups] [--autoplay --games N] [--help]
struct CommandLine {
    bool headless = false;
    int frames = -1;  // -1: until the window is closed
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;
    bool fullscreen = false;
    bool software = false;
    std::string assets;
    std::string scene = "splash";
    // --autoplay: the user's seat on auto play from the first turn of every game; with --games N, leave the
    // table and quit after N games (0: no limit).
    bool autoplay = false;
    int games = 0;
    bool help = false;
    std::string error;  // not empty: the arguments were wrong

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
    // Why `folder` cannot serve as the assets folder (missing, or without the game's rules table and card
    // art); empty when it can.
    static std::string CheckAssets(const std::string& folder);
};

}  // namespace Zanpo::App
