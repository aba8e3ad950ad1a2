/*
 * Lists the folders that may hold the game's resources, most preferred first, and picks the first
 * that contains a known file. programPath gives the starting point for the list.
 */
#include "desktop/ZUResourceLookup.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> ZUResourceLookup::candidates(const std::string& programPath,
                                                      const std::string& installDataDir,
                                                      const std::string& buildResDir) {
    std::vector<std::string> folders;
    auto add = [&](const fs::path& folder) {
        // Normalising works on the text alone, without touching the disk, so two spellings of one
        // folder are listed once.
        const std::string text = folder.lexically_normal().string();
        if (!text.empty() && std::find(folders.begin(), folders.end(), text) == folders.end()) {
            folders.push_back(text);
        }
    };
    if (!programPath.empty()) {
        // Drops the file name, then its folder: /opt/game/bin/bopwick gives /opt/game.
        const fs::path beside = fs::path(programPath).parent_path().parent_path();
        add(beside / "share" / "bopwick" / "res");
        add(beside / "res");
    }
    if (!installDataDir.empty()) {
        add(fs::path(installDataDir) / "bopwick" / "res");
    }
    if (!buildResDir.empty()) {
        add(buildResDir);
    }
    return folders;
}

std::string ZUResourceLookup::find(const std::vector<std::string>& candidates) {
    for (const std::string& folder : candidates) {
        // With an error code, a folder that can't be examined counts as a miss instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(fs::path(folder) / "InGameGFX" / "GameSprites.plist", ec)) {
            return folder;
        }
    }
    return candidates.empty() ? std::string("res") : candidates.back();
}

std::string ZUResourceLookup::programPath() {
    std::error_code ec;
    // This link exists on Linux; where it can't be read, the empty result makes candidates skip
    // the folders beside the program.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}
