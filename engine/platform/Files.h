#pragma once

#include <optional>
#include <string>

namespace engine {

// Reading the game's own files. Relative names are resolved against a resource root (the
// folder that holds `res/`), and may not climb out of it; absolute paths are taken as they
// are.
class Files {
public:
    virtual ~Files() = default;

    virtual std::string fullPath(const std::string& name) const = 0;
    // The whole file, or nothing when it cannot be read (the desktop reads only regular files,
    // up to BoundedFile::kDefaultLimit).
    virtual std::optional<std::string> readFile(const std::string& path) const = 0;
    virtual bool exists(const std::string& path) const = 0;
    virtual bool isWritableDirectory(const std::string& path) const = 0;
    // The folder the game may write into, and the stand-in for a phone's shared storage;
    // empty where there is none.
    virtual std::string writablePath() const { return {}; }
    virtual std::string externalStorageDirectory() const { return {}; }
};

}  // namespace engine
