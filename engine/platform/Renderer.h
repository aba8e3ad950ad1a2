#pragma once

#include <string>

#include "engine/base/ColorRGBA.h"

namespace engine {

class DrawList;
class Texture;

// What the director draws through. Backends implement it; the null backend only measures.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws one frame's list onto the screen (cleared to `clearColor` first).
    virtual void render(const DrawList& list, const ColorRGBA& clearColor) = 0;
    // Draws a list outside a frame (a render texture filled during set-up); it only targets
    // render textures, never the screen.
    virtual void renderOffscreen(const DrawList& list) = 0;
    // An auto-released texture for the picture at `fullPath`, or null when it cannot be read.
    virtual Texture* loadTexture(const std::string& fullPath) = 0;
    // An auto-released texture that can be drawn into.
    virtual Texture* createRenderTarget(int width, int height) = 0;
    // An auto-released 1×1 white texture.
    virtual Texture* createBlankWhite() = 0;
};

}  // namespace engine
