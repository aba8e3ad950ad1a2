/*
 * Turns the program's arguments into a DesktopOptions, or into a one-line error and no options at
 * all. One pass over the arguments checks each value as it is met, through the two parsing helpers
 * for numbers and frame lists. Conflicts between options are judged only after that pass, so the
 * order in which they were typed makes no difference. The later checks tell whether an option was
 * given by its default still being there (an empty string, 0, or -1 for the frame count), so the
 * parser must refuse those defaults as typed values.
 */
#include "desktop/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

// Accepts the text only if the number fills all of it: for "12a" from_chars stops at the 'a', so
// ptr is not end and the text is refused. Leading spaces and a plus sign are refused too, and a
// number too large for an int comes back as an error in ec. Both bounds are inclusive, and out
// keeps its old value on failure.
bool parseWholeNumber(const std::string& text, int minimum, int maximum, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < minimum || value > maximum) {
        return false;
    }
    out = value;
    return true;
}

// Gives the frames in rising order without repeats: "30,10,30" becomes 10, 30. One bad item
// refuses the whole list, and out is then left as it was.
bool parseFrameList(const std::string& text, std::vector<int>& out) {
    std::stringstream stream(text);
    std::string item;
    std::vector<int> frames;
    while (std::getline(stream, item, ',')) {
        int frame = 0;
        if (!parseWholeNumber(item, 0, 100000000, frame)) {
            return false;
        }
        frames.push_back(frame);
    }
    // getline yields no empty last item after a closing comma, so "10," would pass the loop as
    // just 10 and has to be caught here. An empty item elsewhere, as in "10,,20", already failed
    // in parseWholeNumber. Testing frames first also keeps back() from being called on an empty
    // text.
    if (frames.empty() || text.back() == ',') {
        return false;
    }
    // unique drops only neighbouring repeats, so the sort must come first. parseCommandLine also
    // relies on the order, taking back() as the highest frame.
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    out = frames;
    return true;
}

}  // namespace

// The choices and the level range written here are repeated by hand from the checks in
// parseCommandLine, so a change to either needs the same change in the other.
std::string usageText() {
    return "usage: bopwick [options]\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "  --res DIR              read the game's files from DIR (default: those installed\n"
           "                         with the program, else the build's res/)\n"
           "  --data-dir DIR         keep settings in DIR (default: the user's data folder)\n"
           "  --fullscreen           start in fullscreen (F11 toggles)\n"
           "  --mute                 no sound\n"
           "  --headless             no window and no sound device\n"
           "  --frames N             stop after N frames (not with --replay)\n"
           "  --screenshot-at N,...  save the frames with these numbers as PNG (in a window, F12\n"
           "                         saves the frame on screen)\n"
           "  --out DIR              where screenshots go (default: the pictures folder's\n"
           "                         Bopwick/, as in ~/.config/user-dirs.dirs)\n"
           "  --raster-every-frame   with --headless: draw every frame, not only those saved\n"
           "                         (slower; the run is the same)\n"
           "  --record FILE          write this session's input to FILE\n"
           "  --replay FILE          with --headless: play the input in FILE from a clean start,\n"
           "                         print the final state, fail if FILE expects another\n"
           "  --level N              start in level N (1 to 16)\n"
           "  --touch-controls MODE  the on-screen pad and buttons: always, never, or auto\n"
           "                         (shown while the mouse or a finger is used; the\n"
           "                         default, or the setting TouchControls)\n"
           "  --size WxH             the window's size in pixels (headless: the picture's)\n"
           "  --show PAGE            open a menu page over the first room, even headless:\n"
           "                         title, pause, options, keys or help\n"
           "  --pacing-report        in a window: print how evenly the frames were shown\n";
}

// An explicit title page wins over everything else, even headless; any other page rules the card
// out. A frame count of 0 still counts as given, hence the test for below 0 and not for 0.
bool DesktopOptions::showsTitleCard() const {
    if (showPage == "title") {
        return true;
    }
    return showPage.empty() && !headless && level == 0 && replayFile.empty() &&
           recordFile.empty() && frames < 0;
}

// A repeated option overwrites its earlier value. Help and version only set a flag, so a bad
// option after them still makes the call fail. On success error is not touched.
std::optional<DesktopOptions> parseCommandLine(const std::vector<std::string>& args,
                                               std::string& error) {
    DesktopOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read the
        // value as an option of its own. An empty value is refused because an empty string in the
        // options means not given.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            if (out.empty()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--raster-every-frame") {
            options.rasterEveryFrame = true;
        } else if (arg == "--res") {
            if (!value(options.resourceDir))
                return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir))
                return std::nullopt;
        } else if (arg == "--out") {
            if (!value(options.outDir))
                return std::nullopt;
            options.outDirGiven = true;
        } else if (arg == "--record") {
            if (!value(options.recordFile))
                return std::nullopt;
        } else if (arg == "--replay") {
            if (!value(options.replayFile))
                return std::nullopt;
        } else if (arg == "--frames") {
            if (!value(text))
                return std::nullopt;
            // The minimum of 0 keeps -1, the mark for no limit, from being typed in.
            if (!parseWholeNumber(text, 0, 100000000, options.frames)) {
                error = "--frames takes a whole number of frames, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--screenshot-at") {
            if (!value(text))
                return std::nullopt;
            if (!parseFrameList(text, options.screenshotFrames)) {
                error =
                    "--screenshot-at takes frame numbers separated by commas, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--touch-controls") {
            if (!value(text))
                return std::nullopt;
            if (text != "always" && text != "never" && text != "auto") {
                error = "--touch-controls takes always, never or auto, not \"" + text + "\"";
                return std::nullopt;
            }
            options.touchControls = text;
        } else if (arg == "--pacing-report") {
            options.pacingReport = true;
        } else if (arg == "--show") {
            if (!value(text))
                return std::nullopt;
            if (text != "title" && text != "pause" && text != "options" && text != "keys" &&
                text != "help") {
                error = "--show takes title, pause, options, keys or help, not \"" + text + "\"";
                return std::nullopt;
            }
            options.showPage = text;
        } else if (arg == "--size") {
            if (!value(text))
                return std::nullopt;
            const size_t cross = text.find('x');
            // The search for the cross must be tested first, since npos + 1 wraps round to 0.
            // "1280x720" splits at index 4 into 1280 and 720; in "1280x720x2" the second part is
            // "720x2" and fails. A width may already be stored when the height fails, but the
            // options are then dropped.
            if (cross == std::string::npos ||
                !parseWholeNumber(text.substr(0, cross), 320, 8192, options.width) ||
                !parseWholeNumber(text.substr(cross + 1), 240, 8192, options.height)) {
                error = "--size takes a width and a height in pixels such as 1280x720, not \"" +
                        text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--level") {
            if (!value(text))
                return std::nullopt;
            // Starts at 1 because level 0 stands for no level chosen.
            if (!parseWholeNumber(text, 1, 16, options.level)) {
                error = "--level takes a level number from 1 to 16, not \"" + text + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (!options.recordFile.empty() && !options.replayFile.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    // A replay starts clean and at its own size: nothing may stand over it.
    if (!options.replayFile.empty() && (!options.showPage.empty() || options.width > 0)) {
        // With both options given, the message names only the size. Testing the width is enough,
        // as it is never accepted without a height.
        error = std::string(options.width > 0 ? "--size" : "--show") +
                " cannot be used with --replay: a replay is played at its own size, from the "
                "game";
        return std::nullopt;
    }
    // A replay runs for as many frames as it holds.
    if (options.frames >= 0 && !options.replayFile.empty()) {
        error = "--frames cannot be used with --replay: a replay runs for its own length";
        return std::nullopt;
    }
    // Frames count from 0: a run of N frames has no frame N.
    if (options.frames >= 0 && !options.screenshotFrames.empty() &&
        options.screenshotFrames.back() >= options.frames) {
        error = "--screenshot-at " + std::to_string(options.screenshotFrames.back()) +
                " is past the last frame of --frames " + std::to_string(options.frames) + " (" +
                std::to_string(options.frames - 1) + ")";
        return std::nullopt;
    }
    // Set after the loop so that screenshots count wherever they were typed; outDir itself may
    // still be empty here.
    options.outDirGiven = options.outDirGiven || !options.screenshotFrames.empty();
    return options;
}
