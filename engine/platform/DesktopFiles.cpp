/*
 * Points the game at its folders: the data folder is made, if missing, each time its path is asked
 * for, and the resource root is derived from an option by looking at the disk first and at the
 * name second.
 */
#include "engine/platform/DesktopFiles.h"

#include <filesystem>
#include <utility>

#include "engine/platform/DataFolder.h"

namespace engine {

namespace fs = std::filesystem;

DesktopFiles::DesktopFiles(std::string resourceRoot, std::string dataFolder)
    : LocalFiles(std::move(resourceRoot)), _dataFolder(std::move(dataFolder)) {}

std::string DesktopFiles::writablePath() const {
    return ensureFolder(_dataFolder) ? _dataFolder : std::string();
}

std::string DesktopFiles::externalStorageDirectory() const {
    // Where a player finds what the game saves for him: beside his progress.
    return writablePath();
}

std::string DesktopFiles::resourceRootFor(const std::string& resOption) {
    if (resOption.empty()) {
        return resOption;
    }
    std::error_code ec;
    fs::path path(resOption);
    if (fs::is_directory(path / "res", ec)) {
        return resOption;
    }
    // "build/res/" names the folder "res" too.
    if (!path.has_filename()) {
        path = path.parent_path();
    }
    if (path.filename() == "res") {
        const fs::path parent = path.parent_path();
        // With no further res inside, "build/res" gives "build", while a bare "res" has an empty
        // parent and gives ".", the current folder.
        return parent.empty() ? std::string(".") : parent.string();
    }
    return resOption;
}

}  // namespace engine
