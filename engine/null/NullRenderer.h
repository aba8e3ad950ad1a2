#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/Renderer.h"

namespace engine {

// A renderer that draws nothing and counts what it is given: for tests, benchmarks and runs
// without a window. Pictures load as size-only textures read from their PNG header.
class NullRenderer : public Renderer {
public:
    void render(const DrawList& list, const ColorRGBA& clearColor) override;
    void renderOffscreen(const DrawList& list) override;
    Texture* loadTexture(const std::string& fullPath, std::string* problem = nullptr) override;
    Texture* createRenderTarget(int width, int height) override;
    Texture* createBlankWhite() override;

    // Frames given to `render`, and what the last one held.
    uint64_t framesRendered() const { return _framesRendered; }
    size_t lastFrameCommands() const { return _lastFrameCommands; }
    size_t lastFrameQuads() const { return _lastFrameQuads; }
    const ColorRGBA& lastClearColor() const { return _lastClearColor; }
    // Lists given to `renderOffscreen`, and what the last one held.
    uint64_t offscreenRenders() const { return _offscreenRenders; }
    size_t lastOffscreenCommands() const { return _lastOffscreenCommands; }
    size_t lastOffscreenQuads() const { return _lastOffscreenQuads; }
    // Quads of every list so far, on screen and off.
    uint64_t totalQuads() const { return _totalQuads; }
    // Successful loadTexture calls, and all of them.
    uint64_t texturesLoaded() const { return _texturesLoaded; }
    uint64_t loadAttempts() const { return _loadAttempts; }

private:
    uint64_t _framesRendered = 0;
    size_t _lastFrameCommands = 0;
    size_t _lastFrameQuads = 0;
    ColorRGBA _lastClearColor;
    uint64_t _offscreenRenders = 0;
    size_t _lastOffscreenCommands = 0;
    size_t _lastOffscreenQuads = 0;
    uint64_t _totalQuads = 0;
    uint64_t _texturesLoaded = 0;
    uint64_t _loadAttempts = 0;
};

}  // namespace engine
