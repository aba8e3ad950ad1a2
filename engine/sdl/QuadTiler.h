#pragma once

#include <vector>

#include "engine/scene/DrawList.h"
#include "engine/scene/Texture.h"

namespace engine {

// Turns a quad whose texel range runs past its picture into quads that each stay inside it.
//
// SDL samples nothing beyond a texture's edge, so wrapping is drawn as geometry: on a
// repeating axis each crossing of the picture's edge starts a new tile quad (water, chains and
// pools tile this way); on a clamping axis the part past an edge shows that edge's texels
// stretched, as clamp-to-edge sampling would. Positions and colours are interpolated across
// the quad, so a tile quad sits exactly where that part of the original would have been.
//
// Only quads whose u runs along the bottom/top edges and v along the side edges (what sprites
// make) can be split; any other quad passes with its texels clamped to the picture.
class QuadTiler {
public:
    // Appends the pieces of `quad` (bottom-left, bottom-right, top-left, top-right) to `out`.
    void split(const DrawVertex quad[4], int width, int height, TextureWrap wrapS,
               TextureWrap wrapT, std::vector<DrawVertex>& out);

    // Whether every texel of the quad lies inside a picture of this size.
    static bool fitsInside(const DrawVertex quad[4], int width, int height);

    // A runaway rect (a huge repeat count) is cut off here rather than stalling the frame.
    static constexpr int kMaxPiecesPerAxis = 4096;

private:
    // A stretch of one axis: quad parameter from p0 to p1 shows texels from t0 to t1.
    struct Piece {
        double p0, p1;  // double, so the corners of a tile land on whole points again
        float t0, t1;
    };
    static void cutAxis(float from, float to, int size, TextureWrap wrap, std::vector<Piece>& out);

    std::vector<Piece> _columns;
    std::vector<Piece> _rows;
};

}  // namespace engine
