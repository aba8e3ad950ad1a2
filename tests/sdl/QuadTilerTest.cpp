#include "engine/sdl/QuadTiler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Corners bottom-left, bottom-right, top-left, top-right of a quad from x0 to x1 (height 10)
// showing texels u0 … u1 across and 10 … 0 up, red going from rLeft to rRight.
std::vector<DrawVertex> strip(float x0, float x1, float u0, float u1, uint8_t rLeft = 255,
                              uint8_t rRight = 255) {
    return {{x0, 0, u0, 10, rLeft, 0, 0, 255},
            {x1, 0, u1, 10, rRight, 0, 0, 255},
            {x0, 10, u0, 0, rLeft, 0, 0, 255},
            {x1, 10, u1, 0, rRight, 0, 0, 255}};
}

TEST(QuadTilerTest, RepeatCutsOneQuadPerTileWithPositionsAndColoursInterpolated) {
    QuadTiler tiler;
    std::vector<DrawVertex> out;
    std::vector<DrawVertex> quad = strip(100, 130, 0, 30, 0, 255);
    tiler.split(quad.data(), 10, 10, TextureWrap::Repeat, TextureWrap::Clamp, out);
    ASSERT_EQ(out.size(), 12u);
    const float lefts[3] = {100, 110, 120};
    const uint8_t reds[4] = {0, 85, 170, 255};
    for (int tile = 0; tile < 3; ++tile) {
        const DrawVertex* q = &out[size_t(tile) * 4];
        SCOPED_TRACE(tile);
        EXPECT_EQ(q[0].x, lefts[tile]);
        EXPECT_EQ(q[1].x, lefts[tile] + 10);  // exact, so neighbouring tiles share their edge
        EXPECT_EQ(q[2].y, 10);
        EXPECT_EQ(q[0].u, 0);
        EXPECT_EQ(q[1].u, 10);
        EXPECT_EQ(q[0].v, 10);
        EXPECT_EQ(q[2].v, 0);
        EXPECT_EQ(q[0].r, reds[tile]);
        EXPECT_EQ(q[1].r, reds[tile + 1]);
    }
}

TEST(QuadTilerTest, ReversedRangeTilesInTravelOrder) {
    QuadTiler tiler;
    std::vector<DrawVertex> out;
    std::vector<DrawVertex> quad = strip(0, 15, 25, 10);  // flipped: 25 at the left
    tiler.split(quad.data(), 10, 10, TextureWrap::Repeat, TextureWrap::Clamp, out);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[1].x, 5);
    EXPECT_EQ(out[0].u, 5);  // texels 25 → 20 are 5 → 0 of the third tile
    EXPECT_EQ(out[1].u, 0);
    EXPECT_EQ(out[4].x, 5);
    EXPECT_EQ(out[5].x, 15);
    EXPECT_EQ(out[4].u, 10);
    EXPECT_EQ(out[5].u, 0);
}

TEST(QuadTilerTest, RunawayRepeatIsCappedAndStillCoversTheQuad) {
    QuadTiler tiler;
    std::vector<DrawVertex> out;
    std::vector<DrawVertex> quad = strip(0, 1000, 0, 1e6f);
    tiler.split(quad.data(), 2, 10, TextureWrap::Repeat, TextureWrap::Clamp, out);
    EXPECT_LE(out.size(), size_t(QuadTiler::kMaxPiecesPerAxis) * 4);
    EXPECT_EQ(out.back().x, 1000);
}

TEST(QuadTilerTest, QuadsThatCannotBeCutPassWithTexelsClamped) {
    QuadTiler tiler;
    std::vector<DrawVertex> out;
    std::vector<DrawVertex> quad = strip(0, 10, 0, 30);
    quad[2].u = 5;  // u no longer runs along the edges alone
    tiler.split(quad.data(), 10, 10, TextureWrap::Repeat, TextureWrap::Repeat, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].u, 10);
    EXPECT_EQ(out[3].u, 10);
    EXPECT_EQ(out[2].u, 5);
}

}  // namespace
