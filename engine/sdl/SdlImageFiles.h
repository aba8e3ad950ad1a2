#pragma once

#include "engine/platform/ImageFiles.h"

namespace engine {

// Picture files through SDL_image.
class SdlImageFiles : public ImageFiles {
public:
    bool copyAsPng(const std::string& fromPath, const std::string& toPath) override;
};

}  // namespace engine
