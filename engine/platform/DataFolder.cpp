/*
 * Picks the per-user data folder from two environment values and creates it on request, handing
 * back an empty string when there is no usable one.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::string dataFolderFor(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) {
        return (std::filesystem::path(xdgDataHome) / "bopwick").string();
    }
    if (isAbsolute(home)) {
        return (std::filesystem::path(home) / ".local" / "share" / "bopwick").string();
    }
    return {};
}

std::string defaultDataFolder() {
    std::string folder = dataFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty() || !ensureFolder(folder)) {
        return {};
    }
    return folder;
}

bool ensureFolder(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // what is there afterwards.
    return std::filesystem::is_directory(folder, ec);
}

}  // namespace engine
