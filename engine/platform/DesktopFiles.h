#pragma once

#include <string>

#include "engine/platform/LocalFiles.h"

namespace engine {

// The game's files on a desktop: resources read from a resource root (the folder that holds
// res/), and a writable data folder, which also stands in for a phone's external storage.
// The folder is made when first asked for, so a read-only run never creates anything.
class DesktopFiles : public LocalFiles {
public:
    DesktopFiles(std::string resourceRoot, std::string dataFolder);

    // The data folder, made if missing; empty when it cannot be made.
    std::string writablePath() const override;
    // The data folder too, with no trailing '/'.
    std::string externalStorageDirectory() const override;

    const std::string& dataFolder() const { return _dataFolder; }

    // The resource root for a --res option, which may name the res/ folder itself or the
    // folder that holds it: a folder with a res/ inside is the root; otherwise a folder named
    // res gives its parent. Anything else is taken as the root, unchanged.
    static std::string resourceRootFor(const std::string& resOption);

private:
    std::string _dataFolder;
};

}  // namespace engine
