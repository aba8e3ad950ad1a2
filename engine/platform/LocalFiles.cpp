/*
 * Maps game names to paths under the resource root and answers questions about files on disk. Only
 * fullPath applies the root and refuses climbing names; the other methods take their path as
 * given, so a relative name has to be resolved first. A refused name becomes an empty path, which
 * then fails to open.
 */
#include "engine/platform/LocalFiles.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

LocalFiles::LocalFiles(std::string resourceRoot) : _resourceRoot(std::move(resourceRoot)) {}

namespace {

// A relative name with a ".." part may climb out of the resource folder.
bool climbs(std::string_view name) {
    // Whole parts are compared, so "a/../b" climbs while "a..b/c" does not.
    while (!name.empty()) {
        const size_t slash = name.find('/');
        if (name.substr(0, slash) == "..") {
            return true;
        }
        name.remove_prefix(slash == std::string_view::npos ? name.size() : slash + 1);
    }
    return false;
}

}  // namespace

std::string LocalFiles::fullPath(const std::string& name) const {
    if (name.empty() || name.front() == '/') {
        return name;
    }
    if (climbs(name)) {
        // Names come from game files too (a level's music, a sheet's picture): none may
        // reach outside the resources.
        if (_refused.insert(name).second) {
            Platform::instance().log().warning(
                "Files", "refused \"" + name + "\": it leads out of the game's resources");
        }
        return {};
    }
    if (_resourceRoot.empty()) {
        return name;
    }
    if (_resourceRoot.back() == '/') {
        return _resourceRoot + name;
    }
    return _resourceRoot + "/" + name;
}

std::optional<std::string> LocalFiles::readFile(const std::string& path) const {
    BoundedFile file = BoundedFile::read(path);
    if (!file.ok()) {
        return std::nullopt;
    }
    // contents is a member, so a plain return would copy it; the move hands over the buffer.
    return std::move(file.contents);
}

bool LocalFiles::exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool LocalFiles::isWritableDirectory(const std::string& path) const {
    std::error_code ec;
    // The folder test is needed because access alone would also accept a writable plain file.
    return std::filesystem::is_directory(path, ec) && ::access(path.c_str(), W_OK) == 0;
}

}  // namespace engine
