#pragma once

#include <string>

#include "engine/platform/Files.h"

namespace engine {

// Files on the local disk, relative names resolved against `resourceRoot`.
class LocalFiles : public Files {
public:
    explicit LocalFiles(std::string resourceRoot);

    std::string fullPath(const std::string& name) const override;
    std::optional<std::string> readFile(const std::string& path) const override;
    bool exists(const std::string& path) const override;
    bool isWritableDirectory(const std::string& path) const override;

    const std::string& resourceRoot() const { return _resourceRoot; }

private:
    std::string _resourceRoot;
};

}  // namespace engine
