#pragma once

#include <string>

#include "engine/base/ColorRGBA.h"

namespace engine {

class DrawList;
class Texture;

// What the director draws through. Backends implement it; the null backend only measures.
class Renderer {
public:
    // The largest side, in pixels, of any surface a renderer makes (the headless output, a
    // window's drawable area, a render target). Beyond it the software blit overflows and
    // crashes, and a frame costs seconds.
    static constexpr int kMaxSurfaceSide = 8192;
    // The largest design side in points: the design area is half a window's pixels.
    static constexpr int kMaxDesignSide = kMaxSurfaceSide / 2;

    static bool isDrawableSize(int width, int height) {
        return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide;
    }

    virtual ~Renderer() = default;

    // Draws one frame's list onto the screen (cleared to `clearColor` first).
    virtual void render(const DrawList& list, const ColorRGBA& clearColor) = 0;
    // Draws a list outside a frame (a render texture filled during set-up); it only targets
    // render textures, never the screen.
    virtual void renderOffscreen(const DrawList& list) = 0;
    // An auto-released texture for the picture at `fullPath`, or null when it cannot be read:
    // then `problem`, when given, says why, naming the file (else the renderer warns).
    virtual Texture* loadTexture(const std::string& fullPath, std::string* problem = nullptr) = 0;
    // An auto-released texture that can be drawn into.
    virtual Texture* createRenderTarget(int width, int height) = 0;
    // An auto-released 1×1 white texture.
    virtual Texture* createBlankWhite() = 0;
};

}  // namespace engine
