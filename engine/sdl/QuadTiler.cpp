#include "engine/sdl/QuadTiler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Texels closer than this to an edge count as on it: sprite rects are whole texels, and the
// interpolation below must not make sliver tiles out of float noise.
constexpr float kTexelEpsilon = 1.0f / 1024.0f;

bool inside(float a, float b, int size) {
    return std::min(a, b) >= -kTexelEpsilon && std::max(a, b) <= float(size) + kTexelEpsilon;
}

float clampTexel(float t, int size) {
    return std::clamp(t, 0.0f, float(size));
}

// Bilinear across the quad: s runs bottom-left → bottom-right, t bottom → top.
double blend(double bl, double br, double tl, double tr, double s, double t) {
    double bottom = bl + (br - bl) * s;
    double top = tl + (tr - tl) * s;
    return bottom + (top - bottom) * t;
}

uint8_t mix(uint8_t bl, uint8_t br, uint8_t tl, uint8_t tr, double s, double t) {
    return static_cast<uint8_t>(std::lround(std::clamp(blend(bl, br, tl, tr, s, t), 0.0, 255.0)));
}

DrawVertex pointAt(const DrawVertex q[4], double s, double t, float u, float v) {
    DrawVertex p;
    p.x = float(blend(q[0].x, q[1].x, q[2].x, q[3].x, s, t));
    p.y = float(blend(q[0].y, q[1].y, q[2].y, q[3].y, s, t));
    p.u = u;
    p.v = v;
    p.r = mix(q[0].r, q[1].r, q[2].r, q[3].r, s, t);
    p.g = mix(q[0].g, q[1].g, q[2].g, q[3].g, s, t);
    p.b = mix(q[0].b, q[1].b, q[2].b, q[3].b, s, t);
    p.a = mix(q[0].a, q[1].a, q[2].a, q[3].a, s, t);
    return p;
}

}  // namespace

bool QuadTiler::fitsInside(const DrawVertex quad[4], int width, int height) {
    for (int i = 0; i < 4; ++i) {
        if (!inside(quad[i].u, quad[i].u, width) || !inside(quad[i].v, quad[i].v, height)) {
            return false;
        }
    }
    return true;
}

void QuadTiler::cutAxis(float from, float to, int size, TextureWrap wrap, std::vector<Piece>& out) {
    out.clear();
    // A one-texel axis shows that texel whatever the range: no cuts needed. Absurd ranges
    // (beyond what float texels can address) are clamped rather than cut.
    constexpr float kAbsurd = 1e9f;
    if (size <= 1 || inside(from, to, size) || !(std::fabs(from) < kAbsurd) ||
        !(std::fabs(to) < kAbsurd)) {
        out.push_back({0, 1, size <= 1 ? 0.0f : clampTexel(from, size),
                       size <= 1 ? float(std::max(size, 0)) : clampTexel(to, size)});
        return;
    }
    const float n = float(size);
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    const double span = double(to) - double(from);

    // The texel values where a new piece starts, in travel order from `from` to `to`.
    std::vector<float> cuts;
    if (wrap == TextureWrap::Repeat) {
        long first = long(std::floor((lo + kTexelEpsilon) / n)) + 1;
        long last = long(std::ceil((hi - kTexelEpsilon) / n)) - 1;
        if (last - first + 2 > kMaxPiecesPerAxis) {
            last = first + kMaxPiecesPerAxis - 2;
        }
        for (long k = first; k <= last; ++k) {
            cuts.push_back(float(k) * n);
        }
    } else {
        if (lo < -kTexelEpsilon && hi > kTexelEpsilon) {
            cuts.push_back(0);
        }
        if (lo < n - kTexelEpsilon && hi > n + kTexelEpsilon) {
            cuts.push_back(n);
        }
    }
    if (span < 0) {
        std::reverse(cuts.begin(), cuts.end());
    }

    float start = from;
    for (size_t i = 0; i <= cuts.size(); ++i) {
        float end = i < cuts.size() ? cuts[i] : to;
        Piece piece{(double(start) - from) / span, (double(end) - from) / span, start, end};
        float middle = (start + end) / 2;
        if (wrap == TextureWrap::Repeat) {
            float shift = std::floor(middle / n) * n;
            piece.t0 -= shift;
            piece.t1 -= shift;
        } else if (middle < 0 || middle > n) {
            // Past an edge: that edge's column of texels, stretched, in the direction of travel.
            float edge = middle < 0 ? 0 : n - 1;
            piece.t0 = span > 0 ? edge : edge + 1;
            piece.t1 = span > 0 ? edge + 1 : edge;
        }
        // Only a piece cut off by the cap can still reach past the picture.
        piece.t0 = clampTexel(piece.t0, size);
        piece.t1 = clampTexel(piece.t1, size);
        out.push_back(piece);
        start = end;
    }
    if (!out.empty()) {
        out.back().p1 = 1;  // no gap at the far edge from rounding
    }
}

void QuadTiler::split(const DrawVertex quad[4], int width, int height, TextureWrap wrapS,
                      TextureWrap wrapT, std::vector<DrawVertex>& out) {
    const float u0 = quad[0].u, u1 = quad[1].u;
    const float v0 = quad[0].v, v1 = quad[2].v;
    bool separable = quad[2].u == u0 && quad[3].u == u1 && quad[1].v == v0 && quad[3].v == v1;
    if (!separable || fitsInside(quad, width, height)) {
        for (int i = 0; i < 4; ++i) {
            DrawVertex corner = quad[i];
            corner.u = clampTexel(corner.u, width);
            corner.v = clampTexel(corner.v, height);
            out.push_back(corner);
        }
        return;
    }
    cutAxis(u0, u1, width, wrapS, _columns);
    cutAxis(v0, v1, height, wrapT, _rows);
    for (const Piece& row : _rows) {
        for (const Piece& column : _columns) {
            out.push_back(pointAt(quad, column.p0, row.p0, column.t0, row.t0));
            out.push_back(pointAt(quad, column.p1, row.p0, column.t1, row.t0));
            out.push_back(pointAt(quad, column.p0, row.p1, column.t0, row.t1));
            out.push_back(pointAt(quad, column.p1, row.p1, column.t1, row.t1));
        }
    }
}

}  // namespace engine
