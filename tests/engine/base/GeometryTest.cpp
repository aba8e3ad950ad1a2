/*
 * Pins down the arithmetic of the value types for positions, boxes, transforms and colours. Tests
 * build their inputs from literals and check the results at once, so they need no fixture, no
 * running scene and no order among themselves. Rotated results are compared within a small
 * tolerance, because sines and cosines do not come out exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AffineTransform.h"
#include "engine/base/ColorRGB.h"
#include "engine/base/ColorRGBA.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

using namespace engine;

namespace {

TEST(Vec2Test, Arithmetic) {
    Vec2 a(3, 4);
    EXPECT_EQ(a + Vec2(1, 1), Vec2(4, 5));
    EXPECT_EQ(a - Vec2(1, 1), Vec2(2, 3));
    EXPECT_EQ(a * 2.0f, Vec2(6, 8));
    EXPECT_FLOAT_EQ(a.length(), 5.0f);
    EXPECT_FLOAT_EQ(a.lengthSquared(), 25.0f);
    EXPECT_FLOAT_EQ(a.distanceSquared(Vec2(0, 0)), 25.0f);
    // The length is 5, so the components become 3/5 and 4/5.
    EXPECT_EQ(a.normalized(), Vec2(0.6f, 0.8f));
    EXPECT_EQ(Vec2().normalized(), Vec2()) << "zero stays zero, no NaN";
}

// One table row. `intersects` must hold whichever rect is asked; `aContainsB` is asked of `a`
// only.
struct RectPairCase {
    const char* name;
    Rect a;
    Rect b;
    bool intersects;
    bool aContainsB;
};

// Rects are written x, y, width, height. A shared edge counts as overlap: the first rect ends at 0
// + 10, so a neighbour starting at 10 touches it and one starting at 10.001 does not. The
// negative-height row starts at y = 10 and runs down to 0, so it covers the same area as the plain
// 10 × 10 rect.
TEST(RectTest, IntersectionIsInclusiveAndContainmentIsWhole) {
    const RectPairCase cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, true, false},
        {"touching right edge", {0, 0, 10, 10}, {10, 0, 5, 5}, true, false},
        {"touching corner", {0, 0, 10, 10}, {10, 10, 5, 5}, true, false},
        {"apart by a hair", {0, 0, 10, 10}, {10.001f, 0, 5, 5}, false, false},
        {"inside", {0, 0, 10, 10}, {2, 2, 3, 3}, true, true},
        {"equal", {0, 0, 10, 10}, {0, 0, 10, 10}, true, true},
        {"sticking out below", {0, 0, 10, 10}, {2, -1, 3, 3}, true, false},
        {"negative height", {0, 10, 10, -10}, {2, 2, 3, 3}, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.intersectsRect(c.b), c.intersects) << c.name;
        EXPECT_EQ(c.b.intersectsRect(c.a), c.intersects) << c.name << " (swapped)";
        EXPECT_EQ(c.a.containsRect(c.b), c.aContainsB) << c.name;
    }
}

// Both the near and the far edge are inside, so two rects sharing an edge both accept a point on
// it.
TEST(RectTest, ContainsPointOnEdges) {
    Rect r(0, 0, 16, 16);
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_TRUE(r.containsPoint({16, 16}));
    EXPECT_FALSE(r.containsPoint({16.01f, 8}));
    EXPECT_FLOAT_EQ(r.midX(), 8);
    EXPECT_FLOAT_EQ(r.maxY(), 16);
}

TEST(AffineTransformTest, RotationIsClockwiseOnScreen) {
    AffineTransform r = AffineTransform::rotationDegrees(90);
    Vec2 p = r.apply(Vec2(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6) << "with y up, clockwise turns +x towards -y";
}

TEST(AffineTransformTest, ComposesAndInverts) {
    // The argument of `after` acts first: the point is scaled, then rotated, then moved. The
    // negative y scale adds a mirroring to what the inverse must undo.
    AffineTransform t = AffineTransform::translation(10, 20)
                            .after(AffineTransform::rotationDegrees(30))
                            .after(AffineTransform::scaling(2, -3));
    Vec2 p(1.5f, -4);
    Vec2 back = t.inverted().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-5);
    EXPECT_NEAR(back.y, p.y, 1e-5);

    // Scale first, then translate: (1, 1) -> (2, 2) -> (12, 22).
    AffineTransform st = AffineTransform::translation(10, 20).after(AffineTransform::scaling(2, 2));
    EXPECT_EQ(st.apply(Vec2(1, 1)), Vec2(12, 22));
}

// Clockwise by 90° sends (x, y) to (y, -x), so (10, 0) lands on (0, -10) and (0, 20) on (20, 0).
// The origin checked is the envelope's lowest corner, not the place where the old origin went.
TEST(AffineTransformTest, RectThroughRotationIsTheEnvelope) {
    // A 10 × 20 rect turned 90°: its corners land in x 0..20, y -10..0.
    Rect r = AffineTransform::rotationDegrees(90).apply(Rect(0, 0, 10, 20));
    EXPECT_NEAR(r.origin.x, 0, 1e-5);
    EXPECT_NEAR(r.origin.y, -10, 1e-5);
    EXPECT_NEAR(r.size.width, 20, 1e-5);
    EXPECT_NEAR(r.size.height, 10, 1e-5);

    // At 45° a unit square's envelope is sqrt(2) wide.
    Rect d = AffineTransform::rotationDegrees(45).apply(Rect(0, 0, 1, 1));
    EXPECT_NEAR(d.size.width, std::sqrt(2.0f), 1e-5);
}

// Scaling by zero flattens the plane and has no true inverse. The result is left open here as long
// as x is not NaN.
TEST(AffineTransformTest, DegenerateScaleHasNoNaNInverse) {
    AffineTransform zero = AffineTransform::scaling(0, 0);
    Vec2 p = zero.inverted().apply(Vec2(3, 4));
    EXPECT_FALSE(std::isnan(p.x));
}

TEST(ColorTest, ModulationAndFloatConversion) {
    // Channels multiply as fractions of 255: 255 × 128 / 255 = 128, and a zero channel stays zero.
    EXPECT_EQ(ColorRGB(255, 128, 0).modulatedBy(ColorRGB(128, 255, 255)), ColorRGB(128, 128, 0));
    EXPECT_EQ(ColorRGB::white().modulatedBy(ColorRGB(10, 20, 30)), ColorRGB(10, 20, 30));
    ColorRGBA f(ColorRGB(255, 0, 51));
    EXPECT_FLOAT_EQ(f.r, 1.0f);
    // 51 / 255 = 0.2; alpha, not given, becomes fully opaque.
    EXPECT_FLOAT_EQ(f.b, 0.2f);
    EXPECT_FLOAT_EQ(f.a, 1.0f);
}

}  // namespace
