/*
 * Works out where saves and pictures belong from environment values passed in as arguments, with
 * thin default functions that supply the real environment. The pictures path goes through a
 * bounded read of user-dirs.dirs, a line-by-line parse and a fallback, and is not created; the
 * default data folder is. An empty string means that no usable folder was found.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/BoundedFile.h"

namespace engine {

namespace {

// getenv gives null for an unset variable, and an empty string fails on its terminating zero, so
// unset, empty and relative values are treated alike.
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

std::string picturesFolderFromUserDirs(std::string_view userDirs, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    std::string found;
    size_t start = 0;
    while (start < userDirs.size()) {
        size_t end = userDirs.find('\n', start);
        if (end == std::string_view::npos) {
            end = userDirs.size();
        }
        std::string_view line = userDirs.substr(start, end - start);
        // Moved on before any continue, so a skipped line is not scanned again; after a last line
        // without a newline, start passes the end and the loop stops.
        start = end + 1;
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            continue;
        }
        line.remove_prefix(first);
        if (line.substr(0, kKey.size()) != kKey) {
            continue;
        }
        line.remove_prefix(kKey.size());
        const size_t close = line.find('"');
        if (close == std::string_view::npos) {
            continue;
        }
        const std::string_view value = line.substr(0, close);
        // The file's own rule: a path from $HOME, or an absolute one. The last line wins.
        if (value == "$HOME" || value.substr(0, 6) == "$HOME/") {
            // Skipping leaves a folder found on an earlier line in place.
            if (home.empty() || home[0] != '/') {
                continue;
            }
            // Position 5 is just past $HOME: with home "/home/u", "$HOME/Art" gives "/home/u/Art"
            // and a bare "$HOME" gives "/home/u".
            found = home + std::string(value.substr(5));
        } else if (!value.empty() && value[0] == '/') {
            found = std::string(value);
        }
    }
    return found;
}

std::string picturesFolderFor(const char* xdgConfigHome, const char* home) {
    if (!isAbsolute(home)) {
        return {};
    }
    const std::filesystem::path config = isAbsolute(xdgConfigHome)
                                             ? std::filesystem::path(xdgConfigHome)
                                             : std::filesystem::path(home) / ".config";
    // A file of a few lines; anything past this is not one.
    constexpr size_t kUserDirsLimit = 64 * 1024;
    const BoundedFile file =
        BoundedFile::read((config / "user-dirs.dirs").string(), kUserDirsLimit);
    std::string pictures = file.ok() ? picturesFolderFromUserDirs(file.contents, home) : "";
    if (pictures.empty()) {
        pictures = (std::filesystem::path(home) / "Pictures").string();
    }
    return (std::filesystem::path(pictures) / "Bopwick").lexically_normal().string();
}

std::string defaultPicturesFolder() {
    return picturesFolderFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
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
    // create_directories also returns false for a folder that already exists, so the answer comes
    // from looking afterwards; a plain file at that path gives false.
    return std::filesystem::is_directory(folder, ec);
}

}  // namespace engine
