// Turns the text-art sources under assets/sprites into the game's pictures: the sprite sheet
// with its property list, the loose picture files, and on request a contact sheet.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ContactSheet.h"
#include "FrameList.h"
#include "Png.h"
#include "Sheet.h"
#include "Sources.h"

namespace fs = std::filesystem;
using namespace sprites;

namespace {

// An empty path means the option was not given. parseArgs fills in frames and palette from assets;
// res and contactSheet stay empty when that output is not wanted.
struct Options {
    fs::path assets, res, frames, contactSheet, palette;
    // Only the loose pictures, no sheet: the desktop's icons, drawn in the game's palette.
    bool looseOnly = false;
    // Narrows the contact sheet only; the files written under res are the same with or without it.
    std::string filter;
    int zoom = 0;
};

void usage() {
    std::cerr << "usage: bopwick_sprites --assets DIR [--res DIR] [--frames FILE]\n"
                 "                       [--palette FILE] [--loose-only]\n"
                 "                       [--contact-sheet FILE [--filter TEXT] [--zoom N]]\n";
}

// Returns false for an unknown option, an option without its value, or a call that asks for no
// output; main then prints the usage.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--loose-only") {
            o.looseOnly = true;
            continue;
        }
        // Every option from here on takes a value. --loose-only is handled above because it would
        // otherwise swallow the argument after it.
        if (i + 1 >= argc) {
            return false;
        }
        std::string v = argv[++i];
        if (a == "--assets") {
            o.assets = v;
        } else if (a == "--res") {
            o.res = v;
        } else if (a == "--frames") {
            o.frames = v;
        } else if (a == "--contact-sheet") {
            o.contactSheet = v;
        } else if (a == "--palette") {
            o.palette = v;
        } else if (a == "--filter") {
            o.filter = v;
        } else if (a == "--zoom") {
            // Text that is not a number gives 0, which is also the default and leaves the choice
            // of zoom to makeContactSheet.
            o.zoom = std::atoi(v.c_str());
        } else {
            return false;
        }
    }
    // Defaults are set after the loop so that --assets may stand anywhere on the command line. A
    // loose-only run without --frames keeps the path empty, and run then reads no list.
    if (o.frames.empty() && !o.looseOnly) {
        o.frames = o.assets / "frames.tsv";
    }
    if (o.palette.empty()) {
        o.palette = o.assets / "palette.txt";
    }
    return !o.assets.empty() && (!o.res.empty() || !o.contactSheet.empty());
}

// Writes only when the bytes differ, so an unchanged picture keeps its time stamp.
void writeFile(const fs::path& path, const std::string& bytes) {
    {
        // The inner block closes this stream before the same path is opened for writing. A file
        // that does not exist yet fails to open and falls through to the write.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == bytes) {
                return;
            }
        }
    }
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The filter is a comma-separated list of name parts; empty matches everything.
bool matchesFilter(const std::string& name, const std::string& filter) {
    if (filter.empty()) {
        return true;
    }
    std::istringstream parts(filter);
    for (std::string part; std::getline(parts, part, ',');) {
        // Empty parts are skipped because find("") succeeds in every name: "hero,,door" would
        // otherwise match everything. A filter of just "," matches nothing.
        if (!part.empty() && name.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Spelled like the loose paths of the sources, with the leading "res/", so that run can compare
// them directly and refuse a picture that would overwrite the sheet.
const char* kSheetPng = "res/InGameGFX/GameSprites.png";
const char* kSheetPlist = "res/InGameGFX/GameSprites.plist";

int run(const Options& o) {
    Palette palette = Palette::load(o.palette);
    std::vector<Picture> pictures = loadPictures(o.assets, palette);

    std::vector<SheetFrame> frames;
    // Points into `pictures`, which must not grow or move while this map is in use.
    std::map<std::string, const Picture*> loose;  // res/ path → picture
    std::vector<ContactEntry> contact;
    for (const Picture& p : pictures) {
        // A helper gives no output of its own, so its loose paths and its name are not looked at
        // either.
        if (p.helper) {
            continue;
        }
        Image image = p.render(palette);
        if (p.inSheet) {
            // Copied, not moved, because the contact sheet may still need the image below.
            frames.push_back({p.name, image, 0, 0});
        }
        for (const auto& path : p.loosePaths) {
            if (path == kSheetPng || path == kSheetPlist) {
                throw SourceError(p.where + ": " + path + " is written by the packer");
            }
            // emplace leaves an existing entry alone and returns it, so the message can name both
            // blocks that claim the path.
            auto [at, added] = loose.emplace(path, &p);
            if (!added) {
                throw SourceError(p.where + ": " + path + " is also written by " +
                                  at->second->where);
            }
        }
        if (matchesFilter(p.name, o.filter)) {
            contact.push_back({p.name, std::move(image)});
        }
    }

    std::set<std::string> sheetNames, loosePaths;
    for (const auto& f : frames) {
        sheetNames.insert(f.name);
    }
    for (const auto& [path, p] : loose) {
        loosePaths.insert(path);
    }
    std::vector<std::string> missing;
    const std::vector<ListedPicture> listed =
        o.frames.empty() ? std::vector<ListedPicture>() : readFrameList(o.frames);
    for (const auto& l : listed) {
        if (!isProvided(l, sheetNames, loosePaths)) {
            missing.push_back(l.name);
        }
    }

    if (!o.res.empty() && o.looseOnly) {
        for (const auto& [path, p] : loose) {
            // substr(4) drops "res/", as o.res already stands for that folder: "res/Icons/a.png"
            // goes to "Icons/a.png" under it.
            writeFile(o.res / path.substr(4), encodePng(p->render(palette)));
        }
        std::cout << "sprites: " << loose.size() << " loose files\n";
    } else if (!o.res.empty()) {
        // Must come before writePlist: packing stores each frame's place in `frames`, where x and
        // y are still 0 until now.
        Image sheet = packSheet(frames);
        writeFile(o.res / "InGameGFX/GameSprites.png", encodePng(sheet));
        writeFile(o.res / "InGameGFX/GameSprites.plist", writePlist(frames, "GameSprites.png"));
        for (const auto& [path, p] : loose) {
            writeFile(o.res / path.substr(4), encodePng(p->render(palette)));
        }
        std::cout << "sprites: " << frames.size() << " sheet frames (" << sheet.width << "x"
                  << sheet.height << "), " << loose.size() << " loose files; " << missing.size()
                  << " of " << listed.size() << " listed pictures missing\n";
    }
    if (!o.contactSheet.empty()) {
        // A filtered sheet shows a chosen few, so the list of everything missing is left out. The
        // count printed above is not affected.
        if (!o.filter.empty()) {
            missing.clear();
        }
        writeFile(o.contactSheet, encodePng(makeContactSheet(contact, missing, o.zoom)));
        std::cout << "contact sheet: " << o.contactSheet.string() << " (" << contact.size()
                  << " pictures)\n";
    }
    return 0;
}

}  // namespace

// Exit code 2 means a wrong command line, 1 a failure while running and 0 success. A SourceError
// arrives here as a std::exception with its file and line in the text.
int main(int argc, char** argv) {
    Options options;
    if (!parseArgs(argc, argv, options)) {
        usage();
        return 2;
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "bopwick_sprites: " << e.what() << "\n";
        return 1;
    }
}
