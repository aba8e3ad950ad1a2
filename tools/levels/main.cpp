// bopwick_levels SOURCE_DIR OUT_DIR: compiles every levelN.lvl of SOURCE_DIR into
// OUT_DIR/levelN.xml. Stops at the first error, naming file, room and line.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "LevelSource.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, a failure on a level with 1. A folder without any .lvl
    // file is a success and exits with 0.
    if (argc != 3) {
        std::cerr << "usage: bopwick_levels SOURCE_DIR OUT_DIR\n";
        return 2;
    }
    const fs::path sources = argv[1];
    const fs::path out = argv[2];
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(sources)) {
        if (entry.path().extension() == ".lvl") {
            files.push_back(entry.path());
        }
    }
    // Paths compare as text, so level10.lvl is compiled before level2.lvl.
    std::sort(files.begin(), files.end());  // a fixed order keeps messages repeatable
    std::error_code error;
    // This overload reports through `error` instead of throwing, so a folder that cannot be made
    // shows up as a failed write of the first level.
    fs::create_directories(out, error);
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        try {
            // The whole XML is built before the target is opened with trunc, so a level that fails
            // to parse leaves its earlier output intact. Levels compiled before it keep their new
            // files.
            const std::string xml =
                levels::writeXml(levels::parseLevel(text.str(), file.filename().string()));
            const fs::path target = out / (file.stem().string() + ".xml");
            std::ofstream write(target, std::ios::binary | std::ios::trunc);
            write << xml;
            if (!write) {
                std::cerr << target.string() << ": cannot be written\n";
                return 1;
            }
        } catch (const levels::SourceError& e) {
            std::cerr << "error: " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}
