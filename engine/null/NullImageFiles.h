#pragma once

#include <string>
#include <vector>

#include "engine/platform/ImageFiles.h"

namespace engine {

// Decodes nothing: answers false and remembers what it was asked, for tests.
class NullImageFiles : public ImageFiles {
public:
    struct Copy {
        std::string from;
        std::string to;
    };

    bool copyAsPng(const std::string& fromPath, const std::string& toPath) override;
    const std::vector<Copy>& copiesAsked() const { return _copies; }

private:
    std::vector<Copy> _copies;
};

}  // namespace engine
