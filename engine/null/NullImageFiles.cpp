/*
 * Records each requested copy and answers false without reading or writing a file.
 */
#include "engine/null/NullImageFiles.h"

namespace engine {

bool NullImageFiles::copyAsPng(const std::string& fromPath, const std::string& toPath) {
    _copies.push_back({fromPath, toPath});
    return false;
}

}  // namespace engine
