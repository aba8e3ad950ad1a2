/*
 * Reads a tab-separated list of pictures and checks each against what was produced. readFrameList
 * turns the kind text of a row into a Reach value and, for loose files, a full path. isProvided
 * then uses that value to choose between the set of sheet frames and the set of loose files, so
 * the strings in both sets must match the listed spelling exactly.
 */
#include "FrameList.h"

#include <fstream>
#include <sstream>

namespace sprites {

namespace {

// Empty cells between tabs are kept, but a trailing tab adds none: "a", tab, "b", tab gives two
// cells.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) {
        cells.push_back(cell);
    }
    return cells;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

const char* kObjectFolder = "res/InGameGFX/ObjectGraphics/";
const char* kBackgroundFolder = "res/InGameGFX/BackgroundGFX/";

}  // namespace

std::vector<ListedPicture> readFrameList(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<ListedPicture> out;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        // The file is read in binary, so a CRLF ending would otherwise leave its CR in the last
        // cell.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (header) {
            header = false;
            continue;
        }
        auto cells = splitTabs(line);
        if (cells.size() < 5) {
            continue;
        }
        // The name is in the first column and the kind in the fifth. The length test below comes
        // first so that size() - 4 cannot wrap around.
        const std::string& name = cells[0];
        const std::string& kind = cells[4];
        // Rows that describe a picture without naming its file, and the sheet itself.
        if (name.size() < 5 || name.substr(name.size() - 4) != ".png" ||
            name.find(' ') != std::string::npos || name == "res/InGameGFX/GameSprites.png") {
            continue;
        }
        // Any kind not matched below stays a sheet frame.
        ListedPicture p{name, Reach::Sheet, ""};
        if (startsWith(kind, "loose file")) {
            p.reach = Reach::Loose;
            // A bare a.png becomes res/InGameGFX/ObjectGraphics/a.png; a name that starts with
            // res/ is already complete.
            p.path = startsWith(name, "res/") ? name : kObjectFolder + name;
        } else if (startsWith(kind, "frame or loose file")) {
            // The path stays empty because isProvided tries two folders for this kind.
            p.reach = Reach::SheetOrFile;
        }
        out.push_back(p);
    }
    return out;
}

bool isProvided(const ListedPicture& listed, const std::set<std::string>& sheetFrames,
                const std::set<std::string>& looseFiles) {
    switch (listed.reach) {
        case Reach::Sheet:
            return sheetFrames.count(listed.name) > 0;
        case Reach::Loose:
            return looseFiles.count(listed.path) > 0;
        case Reach::SheetOrFile:
            return sheetFrames.count(listed.name) > 0 ||
                   looseFiles.count(kObjectFolder + listed.name) > 0 ||
                   looseFiles.count(kBackgroundFolder + listed.name) > 0;
    }
    return false;
}

}  // namespace sprites
