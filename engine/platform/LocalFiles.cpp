#include "engine/platform/LocalFiles.h"

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "engine/platform/BoundedFile.h"

namespace engine {

LocalFiles::LocalFiles(std::string resourceRoot) : _resourceRoot(std::move(resourceRoot)) {}

std::string LocalFiles::fullPath(const std::string& name) const {
    if (name.empty() || name.front() == '/' || _resourceRoot.empty()) {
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
    return std::move(file.contents);
}

bool LocalFiles::exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool LocalFiles::isWritableDirectory(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec) && ::access(path.c_str(), W_OK) == 0;
}

}  // namespace engine
