/*
 * Passes a picture copy request straight on to SdlImage and returns its result.
 */
#include "engine/sdl/SdlImageFiles.h"

#include "engine/sdl/SdlImage.h"

namespace engine {

bool SdlImageFiles::copyAsPng(const std::string& fromPath, const std::string& toPath) {
    return SdlImage::copyFile(fromPath, toPath);
}

}  // namespace engine
