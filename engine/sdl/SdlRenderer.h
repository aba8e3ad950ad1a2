#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/DrawList.h"
#include "engine/sdl/QuadTiler.h"
#include "engine/sdl/SdlImage.h"

namespace engine {

class SdlTexture;

// The engine's renderer on SDL2, in a window or headless on a software surface; both draw
// through the same path.
//
// World points (y up, origin bottom-left) map to pixels with y flipped. On the screen the
// design area fills the output (headless: exactly; a window of another shape: the largest
// centred rectangle of the design's shape, bars beside it); render targets take one pixel
// per point.
//
// How a batch reaches SDL depends on the renderer. On the software renderer every quad that
// is a rectangle of one colour (flipped and turned ones included) becomes one copy: quarter
// turns copy several times faster than software triangles, and copies place and sample
// texels as a GPU does, where SDL's software geometry truncates positions and samples turned
// pictures up to a texel off. Other quads go as geometry. On a GPU each texture run is one
// SDL_RenderGeometry call.
class SdlRenderer : public Renderer {
public:
    enum class BatchPath : uint8_t {
        Auto,      // by renderer, as above
        Copies,    // copies for rectangles, geometry for the rest
        Geometry,  // one geometry call per texture run
    };

    struct WindowOptions {
        std::string title = "Bopwick";
        int width = 960;  // window size in screen coordinates
        int height = 640;
        // Where the window's top-left goes on the desktop; unset: centred.
        std::optional<int> x;
        std::optional<int> y;
        Size designSize{480, 320};
        bool fullscreen = false;
        bool resizable = true;
        bool vsync = true;
    };

    // What the last frame sent to SDL.
    struct FrameStats {
        int copies = 0;
        // Of those, copies of a scaled picture kept from an earlier frame (software only).
        int scaledPictureCopies = 0;
        int geometryCalls = 0;
        int geometryQuads = 0;
    };

    // A software renderer on a surface of this many pixels, which is also its design size.
    // Needs no display: SDL's video driver defaults to "dummy" unless the environment names
    // one. Null when SDL fails (the reason is logged).
    static std::unique_ptr<SdlRenderer> createHeadless(int width, int height);
    // A window with an accelerated renderer synchronised to the display, or SDL's software
    // renderer when no accelerated one can be made. Null when SDL fails.
    static std::unique_ptr<SdlRenderer> createWindowed(const WindowOptions& options);

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    // Textures still held elsewhere are detached: they keep their sizes but stop drawing.
    ~SdlRenderer() override;

    // --- Renderer --------------------------------------------------------------------------
    void render(const DrawList& list, const ColorRGBA& clearColor) override;
    void renderOffscreen(const DrawList& list) override;
    Texture* loadTexture(const std::string& fullPath, std::string* problem = nullptr) override;
    Texture* createRenderTarget(int width, int height) override;
    Texture* createBlankWhite() override;

    // --- View ------------------------------------------------------------------------------
    // The area in points that fills the output (the director's design size).
    void setDesignSize(const Size& size);
    const Size& designSize() const { return _designSize; }
    // The output in pixels: the surface, or the window's drawable area (larger than the
    // window on high-density displays).
    int outputWidth() const;
    int outputHeight() const;
    // A point in window coordinates (as SDL's mouse and finger events give them, after
    // scaling normalised finger positions by the window size) → world points.
    Vec2 windowToWorld(float x, float y) const;
    // Where the design area is drawn, in window coordinates (origin top-left): the whole
    // window, or a centred rectangle of the design's shape with bars beside it.
    Rect viewportInWindow() const;

    SDL_Window* window() const { return _window; }
    SDL_Renderer* sdlRenderer() const { return _renderer; }
    bool isHeadless() const { return _window == nullptr; }
    bool isSoftware() const { return _software; }
    // Whether showing a frame waits for the display's refresh.
    bool isSynchronised() const { return _synchronised; }

    // --- Batching --------------------------------------------------------------------------
    void setBatchPath(BatchPath path) { _batchPath = path; }
    // The path in use: Auto resolved for this renderer.
    BatchPath effectiveBatchPath() const;
    const FrameStats& lastFrameStats() const { return _stats; }
    // On (the default): software copies at another size come from pictures scaled once and
    // kept (see ScaledKey); off: every such copy is scaled as it is drawn. The pixels are
    // the same either way.
    void setScaledPictureCache(bool on);

    // --- Rasterising ------------------------------------------------------------------------
    // Off: frames are taken but not drawn (the output keeps the last frame drawn). A headless
    // run spends nearly all its time in the software blit, and only a frame that is saved
    // needs it. Lists drawn off screen (render textures filled outside a frame) are drawn
    // either way, since a later frame may show them without drawing them again.
    void setRasterising(bool on) { _rasterising = on; }
    bool isRasterising() const { return _rasterising; }

    // --- Reading the frame back ------------------------------------------------------------
    // A window's picture is gone once presented, so a windowed renderer keeps a copy only of
    // the frame drawn next after this call (F12: call it, draw a frame, then save). Headless
    // frames can always be read.
    void captureNextFrame() { _captureNext = true; }
    // The same with the whole window, the bars of a letterboxed one included.
    void captureNextWindow() { _captureNext = _captureBars = true; }
    // The last frame, RGBA rows from the top; nothing when it cannot be read (a windowed
    // frame that was not captured).
    std::optional<SdlImage> readLastFrame();
    bool saveLastFrame(const std::string& pngPath);

private:
    friend class SdlTexture;

    SdlRenderer() = default;

    // Points → pixels of the current destination.
    struct Mapping {
        float scaleX = 1;
        float scaleY = 1;
        float height = 0;  // points
        float pixelsWide = 0;
        float pixelsHigh = 0;
    };
    struct PixelPoint {
        float x, y;
    };
    struct PixelBox {
        float minX, maxX, minY, maxY;
    };
    // One rectangle quad as an SDL copy.
    struct CopyPlan {
        SDL_Rect src;
        SDL_Rect dst;    // right-angle cases
        SDL_FRect dstF;  // any other angle
        double angle = 0;
        int flip = SDL_FLIP_NONE;
        bool exact = true;  // use `dst`
        bool visible = true;
    };

    void forgetTexture(SdlTexture* texture);
    SdlTexture* wrap(SDL_Texture* handle, const std::string& path, int width, int height);
    SdlTexture* ownTexture(Texture* texture) const;

    void drawList(const DrawList& list, bool screenFirst);
    void useScreen();
    SDL_Rect screenViewport() const;
    void useTarget(SdlTexture* target);
    // The screen, for a new frame: the room's colour, black bars around it.
    void clearScreen(const ColorRGBA& color);
    void clearTo(const ColorRGBA& color);
    void drawQuads(SdlTexture* texture, const DrawVertex* quads, uint32_t count);
    void drawQuad(SdlTexture* texture, const DrawVertex quad[4], bool copies);
    // The common sprite, drawn as one copy with no trigonometry; false when it is not one.
    bool copyUpright(SdlTexture* texture, const DrawVertex quad[4]);
    // A turned rectangle as a copy, anything else as geometry.
    void drawTurnedOrGeometry(SdlTexture* texture, const DrawVertex quad[4], bool copies);
    bool planCopy(const DrawVertex quad[4], const PixelPoint p[4], const PixelBox& box,
                  CopyPlan& plan) const;
    void copy(SdlTexture* texture, const DrawVertex& colour, const CopyPlan& plan);
    // A software copy at another size, made 1:1 from the picture scaled once; false when it
    // cannot be (then the copy scales as usual).
    bool copyPrescaled(SdlTexture* texture, const DrawVertex& colour, const CopyPlan& plan);
    void forgetScaledPictures(const SdlTexture* source);
    void flushGeometry(SdlTexture* texture);
    // The design area, or with `withBars` the whole output.
    std::optional<SdlImage> readOutput(bool withBars = false) const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // headless output
    bool _software = false;
    bool _synchronised = false;
    bool _videoStarted = false;
    Size _designSize;
    BatchPath _batchPath = BatchPath::Auto;
    Mapping _mapping;
    FrameStats _stats;

    bool _rasterising = true;
    bool _captureNext = false;
    bool _captureBars = false;
    std::optional<SdlImage> _captured;

    std::unordered_set<SdlTexture*> _textures;

    // The software renderer's nearest-pixel scaled copies cost several times a 1:1 copy, and a
    // room drawn at another scale copies the same few pictures at the same few sizes every
    // frame. Each is scaled once, by SDL itself, so it shows exactly as a scaled copy would.
    struct ScaledKey {
        const SdlTexture* source;
        int x, y, w, h;  // the source rect
        int width, height;
        int flip;
        uint32_t tint;  // 0xBBGGRR made part of the picture; 0xffffff for none
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledPicture {
        SDL_Texture* handle = nullptr;
        bool clearOrOpaque = true;  // every texel's alpha is 0 or 255
        bool opaque = false;        // every texel's alpha is 255
        bool plain = false;         // drawn without blending now
        uint8_t modR = 255, modG = 255, modB = 255, modA = 255;
    };
    // Bounded: past it the pictures are made anew (a room's worth is a few hundred).
    static constexpr size_t kMaxScaledPictures = 2048;
    std::unordered_map<ScaledKey, ScaledPicture, ScaledKeyHash> _scaled;
    // The picture for `plan` with `tint` made part of it, made when missing; null when SDL
    // cannot make it.
    ScaledPicture* scaledPicture(SdlTexture* texture, const CopyPlan& plan, uint32_t tint);
    std::vector<uint32_t> _texels;
    bool _scaledPictureCache = true;
    QuadTiler _tiler;
    std::vector<DrawVertex> _tiles;
    std::vector<SDL_Vertex> _geometry;
    std::vector<int> _indices;
};

}  // namespace engine
