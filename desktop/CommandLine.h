#pragma once

#include <optional>
#include <string>
#include <vector>

// What the `bopwick` program was asked to do.
struct DesktopOptions {
    bool help = false;
    bool version = false;
    std::string resourceDir;  // empty: the res/ beside the program, installed or built
    std::string dataDir;      // empty: the user's data folder
    bool fullscreen = false;
    bool mute = false;
    bool headless = false;
    int frames = -1;  // -1: until the window closes (headless: a default length)
    std::vector<int> screenshotFrames;
    // Headless: draw every frame, not only those saved (the game runs the same either way).
    bool rasterEveryFrame = false;
    std::string outDir;  // empty: the user's pictures folder
    // --out or --screenshot-at was given: the folder must be writable before the run starts.
    bool outDirGiven = false;
    std::string recordFile;
    std::string replayFile;
    int level = 0;  // 0: the level saved in the settings
    // "always", "never" or "auto"; empty: the setting, else automatic.
    std::string touchControls;
};

// Reads the command line. On a bad option or value answers nothing and sets `error` to a
// one-line message.
std::optional<DesktopOptions> parseCommandLine(const std::vector<std::string>& args,
                                               std::string& error);

std::string usageText();
