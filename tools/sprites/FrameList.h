#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace sprites {

// How the game reaches a picture, from the kind column of the frame list.
enum class Reach {
    Sheet,       // a frame of the sprite sheet
    Loose,       // a file at `path`
    SheetOrFile  // a sheet frame, else a file in ObjectGraphics/ or BackgroundGFX/
};

struct ListedPicture {
    std::string name;  // as listed: a frame name or a res/ path
    Reach reach = Reach::Sheet;
    std::string path;  // Loose: the res/ path
};

// The rows of frames.tsv that name a picture, less the sheet itself and its plist.
std::vector<ListedPicture> readFrameList(const std::filesystem::path& file);

// Whether the outputs provide the listed picture the way the game reaches it.
bool isProvided(const ListedPicture& listed, const std::set<std::string>& sheetFrames,
                const std::set<std::string>& looseFiles);

}  // namespace sprites
