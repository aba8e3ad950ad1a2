#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/ColorRGBA.h"
#include "engine/base/Vec2.h"

namespace engine {

class Texture;

// One corner of a textured quad: world position in points, texture coordinates in texels of
// the texture (not normalised, so repeat wrapping can go past the picture), colour bytes.
struct DrawVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// What a frame draws, in order. Consecutive quads on one texture share one command, so a
// room layer of sprites from one sheet becomes one batch.
struct DrawCommand {
    enum class Kind : uint8_t { Quads, BeginTarget, EndTarget };
    Kind kind = Kind::Quads;
    Texture* texture = nullptr;  // Quads: the texture; BeginTarget: the render target
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    ColorRGBA clearColor;  // BeginTarget: cleared to this
};

class DrawList {
public:
    void clear();
    // Four corners: bottom-left, bottom-right, top-left, top-right.
    void addQuad(Texture* texture, const DrawVertex corners[4]);
    void beginTarget(Texture* target, const ColorRGBA& clearColor);
    void endTarget();

    const std::vector<DrawCommand>& commands() const { return _commands; }
    const std::vector<DrawVertex>& vertices() const { return _vertices; }
    size_t quadCount() const { return _vertices.size() / 4; }
    void reserveQuads(size_t n) { _vertices.reserve(n * 4); }

private:
    std::vector<DrawCommand> _commands;
    std::vector<DrawVertex> _vertices;
};

}  // namespace engine
