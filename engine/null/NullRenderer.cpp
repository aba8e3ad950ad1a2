/*
 * Stands in for drawing by tallying the lists it is handed: the figures of the latest list
 * overwrite the old ones, while the quad total adds up over frames and offscreen lists alike.
 * Textures are made from a path, a width and a height alone, and for picture files the size comes
 * from the PNG header.
 */
#include "engine/null/NullRenderer.h"

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/PngHeader.h"
#include "engine/scene/Texture.h"

namespace engine {

void NullRenderer::render(const DrawList& list, const ColorRGBA& clearColor) {
    ++_framesRendered;
    _lastFrameCommands = list.commands().size();
    _lastFrameQuads = list.quadCount();
    _lastClearColor = clearColor;
    _totalQuads += list.quadCount();
}

void NullRenderer::renderOffscreen(const DrawList& list) {
    ++_offscreenRenders;
    _lastOffscreenCommands = list.commands().size();
    _lastOffscreenQuads = list.quadCount();
    _totalQuads += list.quadCount();
}

Texture* NullRenderer::loadTexture(const std::string& fullPath, std::string* problem) {
    ++_loadAttempts;
    auto bytes = Platform::instance().files().readFile(fullPath);
    // An unread file and one without a PNG size both end as nullopt here; bytes then tells which
    // message to give.
    auto size = bytes ? readPngSize(*bytes) : std::nullopt;
    if (!size) {
        if (problem != nullptr) {
            *problem = fullPath + (bytes ? " is not a PNG picture" : " cannot be read");
        }
        return nullptr;
    }
    Texture* texture = Texture::createPlain(fullPath, size->width, size->height);
    // A null from createPlain counts as an attempt only, and problem stays untouched.
    if (texture != nullptr) {
        ++_texturesLoaded;
    }
    return texture;
}

Texture* NullRenderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return Texture::createPlain("", width, height);
}

Texture* NullRenderer::createBlankWhite() {
    return Texture::createPlain("", 1, 1);
}

}  // namespace engine
