#pragma once

#include <set>
#include <string>

#include "engine/platform/Files.h"

namespace engine {

// Files on the local disk, relative names resolved against `resourceRoot`. A relative name
// with a ".." part is refused (its full path is empty, so nothing opens), with one warning per
// name: names built from game files must stay inside the resources.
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
    mutable std::set<std::string> _refused;  // warned about once each
};

}  // namespace engine
