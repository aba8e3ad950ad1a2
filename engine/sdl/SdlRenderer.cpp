#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/SdlTexture.h"

namespace engine {

namespace {

// Software textures are stored in the output's format, so a copy is a plain blend with no
// conversion per pixel.
constexpr Uint32 kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;

// SDL keeps only its latest error message, so call this before another SDL call can replace it.
void logSdlError(const std::string& what) {
    Platform::instance().log().debug("SdlRenderer", what + ": " + SDL_GetError());
}

// The hint is set only if nothing stronger names a driver; when it was refused, hinted is false
// and there is nothing to reset. SDL counts subsystem starts, so a success here needs exactly one
// SDL_QuitSubSystem, which the destructor does by way of _videoStarted.
bool startVideo(bool headless) {
    // Default priority: SDL_VIDEODRIVER in the environment still wins.
    bool hinted =
        headless && SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (hinted) {
        // Once video is down again, a window made later gets the real driver.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!started) {
        logSdlError("SDL video init failed");
    }
    return started;
}

// Clamps first, so out-of-range colours saturate and do not wrap around in the byte: 0.5 becomes
// 127.5 and rounds to 128, 1.7 becomes 255.
Uint8 colourByte(float c) {
    return Uint8(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// Where a scaled picture starts in its texture (see scaledPicture).
constexpr int kScaledColumn = 1;

// Copies take whole pixels; a quad reaching further than this is left to geometry, so the
// conversions below never overflow.
constexpr float kFarOff = 1 << 24;

// The first pixel whose centre lies at or past `edge` (ceil(edge − ½) without a libm call):
// how rasterisers fill, so a copy covers the same pixels as geometry with the same corners.
int pixelEdge(float edge) {
    // The cast cuts towards zero, which is already the ceiling for negative values, so only a
    // positive fraction needs the extra one. Edge 2.5 gives f = 2 and pixel 2; 2.6 gives 2.1 and
    // pixel 3; -0.7 gives -1.2 and pixel -1.
    float f = edge - 0.5f;
    int i = int(f);
    return float(i) < f ? i + 1 : i;
}

// A texel coordinate (never negative once tiled) that is a whole number, and which one.
bool wholeTexel(float v, int& whole) {
    // Written as a negated test so that a NaN fails it as well, before the cast to int.
    if (!(v >= 0 && v < kFarOff)) {
        return false;
    }
    whole = int(v + 0.5f);
    // Allows for rounding in computed coordinates: 64.0005 counts as texel 64, while 64.01 is
    // refused and the quad goes to geometry.
    return std::fabs(v - float(whole)) < 1.0f / 1024.0f;
}

// Puts the four channels side by side in one integer, so that two colours can be compared in a
// single step.
uint32_t packedColour(const DrawVertex& v) {
    return uint32_t(v.r) | uint32_t(v.g) << 8 | uint32_t(v.b) << 16 | uint32_t(v.a) << 24;
}

bool sameColour(const DrawVertex& a, const DrawVertex& b) {
    return packedColour(a) == packedColour(b);
}

}  // namespace

// --- Making one ---------------------------------------------------------------------------

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height) {
    if (!isDrawableSize(width, height)) {
        Platform::instance().log().warning(
            "SdlRenderer", "a headless output of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels is not possible (1 to " +
                               std::to_string(kMaxSurfaceSide) + " each way)");
        return nullptr;
    }
    // From here on an early return is enough to clean up: the destructor checks each handle and
    // frees just those that were made.
    std::unique_ptr<SdlRenderer> self(new (std::nothrow) SdlRenderer());
    if (!self) {
        return nullptr;
    }
    self->_videoStarted = startVideo(true);
    if (!self->_videoStarted) {
        return nullptr;
    }
    // The software renderer draws straight into this surface, so the surface must outlive it. It
    // has the same format as the converted textures, which keeps the copies free of conversion.
    self->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSoftwareFormat);
    if (self->_surface == nullptr) {
        logSdlError("headless surface");
        return nullptr;
    }
    self->_renderer = SDL_CreateSoftwareRenderer(self->_surface);
    if (self->_renderer == nullptr) {
        logSdlError("software renderer");
        return nullptr;
    }
    self->_software = true;
    // One point per pixel until setDesignSize says otherwise.
    self->_designSize = Size(float(width), float(height));
    return self;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindowed(const WindowOptions& options) {
    if (!isDrawableSize(options.width, options.height) || !(options.designSize.width > 0) ||
        !(options.designSize.height > 0) || options.designSize.width > kMaxDesignSide ||
        options.designSize.height > kMaxDesignSide) {
        Platform::instance().log().warning("SdlRenderer",
                                           "a window of " + std::to_string(options.width) + " x " +
                                               std::to_string(options.height) + " is not possible");
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> self(new (std::nothrow) SdlRenderer());
    if (!self) {
        return nullptr;
    }
    self->_videoStarted = startVideo(false);
    if (!self->_videoStarted) {
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    self->_window = SDL_CreateWindow(
        options.title.c_str(), options.x && options.y ? *options.x : int(SDL_WINDOWPOS_CENTERED),
        options.x && options.y ? *options.y : int(SDL_WINDOWPOS_CENTERED), options.width,
        options.height, flags);
    if (self->_window == nullptr) {
        logSdlError("window");
        return nullptr;
    }
    Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) {
        accelerated |= SDL_RENDERER_PRESENTVSYNC;
    }
    self->_renderer = SDL_CreateRenderer(self->_window, -1, accelerated);
    if (self->_renderer == nullptr) {
        self->_renderer = SDL_CreateRenderer(self->_window, -1,
                                             SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (self->_renderer == nullptr) {
        logSdlError("renderer");
        return nullptr;
    }
    SDL_RendererInfo info;
    self->_software = SDL_GetRendererInfo(self->_renderer, &info) != 0 ||
                      (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
                      std::string(info.name) == "software";
    self->_synchronised = !self->_software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    self->_designSize = options.designSize;
    return self;
}

SdlRenderer::~SdlRenderer() {
    forgetScaledPictures(nullptr);
    for (SdlTexture* texture : _textures) {
        texture->detach();
    }
    _textures.clear();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// --- Textures -----------------------------------------------------------------------------

SdlTexture* SdlRenderer::wrap(SDL_Texture* handle, const std::string& path, int width, int height) {
    // Takes over the handle: if no wrapper can be made, the handle is destroyed here, so callers
    // must not free it after a null result.
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    auto* texture = new (std::nothrow) SdlTexture(this, handle, path, width, height);
    if (texture == nullptr) {
        SDL_DestroyTexture(handle);
        return nullptr;
    }
    // Registered so that the destructor can reach the texture; forgetTexture takes it out again.
    _textures.insert(texture);
    return autoreleasedOrNull(texture, true);
}

void SdlRenderer::forgetTexture(SdlTexture* texture) {
    _textures.erase(texture);
    forgetScaledPictures(texture);
}

size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.flip, int(k.tint)}) {
        h = h * 1000003u ^ size_t(uint32_t(v));
    }
    return h;
}

void SdlRenderer::setScaledPictureCache(bool on) {
    _scaledPictureCache = on;
    if (!on) {
        forgetScaledPictures(nullptr);
    }
}

void SdlRenderer::forgetScaledPictures(const SdlTexture* source) {
    for (auto it = _scaled.begin(); it != _scaled.end();) {
        if (source == nullptr || it->first.source == source) {
            SDL_DestroyTexture(it->second.handle);
            it = _scaled.erase(it);
        } else {
            ++it;
        }
    }
}

// Turns a general texture into one this renderer can draw, or null. A null pointer, another kind
// of texture, one made by a different renderer and one whose handle is gone all give null, and
// drawList then leaves out the quads.
SdlTexture* SdlRenderer::ownTexture(Texture* texture) const {
    auto* own = dynamic_cast<SdlTexture*>(texture);
    return own != nullptr && own->owner() == this && own->handle() != nullptr ? own : nullptr;
}

Texture* SdlRenderer::loadTexture(const std::string& fullPath, std::string* problem) {
    std::string why;
    SDL_Surface* picture = SdlImage::loadSurface(fullPath, why);
    if (picture == nullptr) {
        if (problem != nullptr) {
            *problem = why;
        } else {
            Platform::instance().log().warning("SdlRenderer", why);
        }
        return nullptr;
    }
    if (_software && picture->format->format != kSoftwareFormat) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, kSoftwareFormat, 0);
        SDL_FreeSurface(picture);
        picture = converted;
        if (picture == nullptr) {
            logSdlError("cannot convert " + fullPath);
            return nullptr;
        }
    }
    SDL_Texture* handle = SDL_CreateTextureFromSurface(_renderer, picture);
    int width = picture->w;
    int height = picture->h;
    SDL_FreeSurface(picture);
    if (handle == nullptr) {
        logSdlError("cannot make a texture of " + fullPath);
        return nullptr;
    }
    return wrap(handle, fullPath, width, height);
}

Texture* SdlRenderer::createRenderTarget(int width, int height) {
    if (!isDrawableSize(width, height)) {
        return nullptr;
    }
    SDL_Texture* handle = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (handle == nullptr) {
        logSdlError("render target");
        return nullptr;
    }
    // A new target holds whatever memory held: start it transparent.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    // The previous target is put back after clearing, so a target can be made while another one is
    // being drawn to.
    SDL_SetRenderTarget(_renderer, handle);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    SDL_SetRenderTarget(_renderer, previous);
    SdlTexture* texture = wrap(handle, "", width, height);
    if (texture != nullptr) {
        // drawList accepts a texture in BeginTarget only with this mark; without it the quads
        // meant for the target would be dropped.
        texture->markAsRenderTarget();
    }
    return texture;
}

Texture* SdlRenderer::createBlankWhite() {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kSoftwareFormat);
    if (white == nullptr) {
        return nullptr;
    }
    // Opaque white takes on the exact vertex colour when it is multiplied by it, so a quad with
    // this texture draws as a plain coloured box.
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    SDL_Texture* handle = SDL_CreateTextureFromSurface(_renderer, white);
    SDL_FreeSurface(white);
    if (handle == nullptr) {
        logSdlError("blank white texture");
        return nullptr;
    }
    SdlTexture* texture = wrap(handle, "", 1, 1);
    if (texture != nullptr) {
        texture->markAsBlankWhite();
    }
    return texture;
}

// --- View ---------------------------------------------------------------------------------

void SdlRenderer::setDesignSize(const Size& size) {
    // Zero, negative and NaN sizes fail the test and the old size stays, which keeps the divisions
    // by the design size valid. The new size reaches _mapping at the next useScreen.
    if (size.width > 0 && size.height > 0) {
        _designSize = size;
    }
}

// Counts pixels, which can differ from window units on high-density displays. Stays 0 if SDL
// cannot tell.
int SdlRenderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

// Takes the position as a fraction of the viewport, then flips and scales it. With a viewport of
// 800 x 600 at the origin and a design of 400 x 300, (200, 150) gives x = 0.25 * 400 = 100 and y =
// 0.75 * 300 = 225. Points on the bars fall outside the design area and are not clamped.
Vec2 SdlRenderer::windowToWorld(float x, float y) const {
    Rect vp = viewportInWindow();
    if (vp.size.width <= 0 || vp.size.height <= 0) {
        return Vec2(0, 0);
    }
    return Vec2((x - vp.origin.x) / vp.size.width * _designSize.width,
                (1.0f - (y - vp.origin.y) / vp.size.height) * _designSize.height);
}

// An explicit choice wins over the kind of renderer. Geometry remains the fallback on the Copies
// path too, for quads that no copy can show.
SdlRenderer::BatchPath SdlRenderer::effectiveBatchPath() const {
    if (_batchPath != BatchPath::Auto) {
        return _batchPath;
    }
    return _software ? BatchPath::Copies : BatchPath::Geometry;
}

// --- Frames -------------------------------------------------------------------------------

void SdlRenderer::render(const DrawList& list, const ColorRGBA& clearColor) {
    // The counters start again even when nothing is rasterised, so the figures of an old frame do
    // not linger.
    _stats = FrameStats{};
    if (!_rasterising) {
        return;
    }
    // This has to come before clearScreen, which reads the viewport, and before drawList, which
    // relies on the mapping.
    useScreen();
    clearScreen(clearColor);
    drawList(list, true);
    if (_window != nullptr) {
        // The frame must be read before presenting, because the back buffer's contents are
        // undefined afterwards. A frame with no capture request also drops the older capture.
        // Without a window the pixels stay in the surface and can be read at any later time.
        _captured = _captureNext ? readOutput(_captureBars) : std::nullopt;
    }
    // A request holds for one drawn frame; one made while rasterising is off stays pending, as the
    // early return above skips this line.
    _captureNext = _captureBars = false;
    if (_window != nullptr) {
        SDL_RenderPresent(_renderer);
    } else {
        // SDL queues its draw commands; without a present, only a flush makes sure they have
        // reached the surface.
        SDL_RenderFlush(_renderer);
    }
}

// Draws just the parts of the list that lie between a BeginTarget and its end. The counters are
// not reset here, so this work adds to them until the next render. Nothing is presented, and the
// screen is selected again at the end.
void SdlRenderer::renderOffscreen(const DrawList& list) {
    drawList(list, false);
    useScreen();
    SDL_RenderFlush(_renderer);
}

SDL_Rect SdlRenderer::screenViewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // Without a window the design area is stretched over the whole surface, with no bars. An empty
    // output also ends here, before the scale is worked out.
    if (_window == nullptr || w <= 0 || h <= 0) {
        return SDL_Rect{0, 0, w, h};
    }
    // A window of another shape shows the whole design area, centred, with bars beside it:
    // the game lays out for its design size and must not be stretched.
    float scale = std::min(float(w) / _designSize.width, float(h) / _designSize.height);
    // An output of 1000 x 600 with a design of 400 x 300 has scale min(2.5, 2) = 2, so the area is
    // 800 x 600 with 100 pixels of bar on either side. The clamp covers rounding: a very thin
    // design would otherwise come out 0 pixels wide, or one pixel past the output.
    int vw = std::clamp(int(std::lround(_designSize.width * scale)), 1, w);
    int vh = std::clamp(int(std::lround(_designSize.height * scale)), 1, h);
    return SDL_Rect{(w - vw) / 2, (h - vh) / 2, vw, vh};
}

Rect SdlRenderer::viewportInWindow() const {
    SDL_Rect vp = screenViewport();
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    if (_window != nullptr) {
        SDL_GetWindowSize(_window, &ww, &wh);
    } else {
        ww = ow;
        wh = oh;
    }
    if (ow <= 0 || oh <= 0) {
        return Rect(0, 0, float(ww), float(wh));
    }
    // Window coordinates are smaller than pixels on high-density displays.
    float sx = float(ww) / float(ow), sy = float(wh) / float(oh);
    // With an 800-unit window on a 1600-pixel output sx is 0.5, so a viewport starting at pixel
    // 200 starts at window unit 100. These are the units of mouse positions.
    return Rect(vp.x * sx, vp.y * sy, vp.w * sx, vp.h * sy);
}

void SdlRenderer::useScreen() {
    // The target must be reset first, since SDL reports the size of the current target as the
    // output size and screenViewport would otherwise measure a texture.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_Rect vp = screenViewport();
    SDL_RenderSetViewport(_renderer, &vp);
    // The scales come from the rounded viewport, so the design area fills it exactly to the edge.
    // Drawing is relative to the viewport's corner, which is why no offset is stored in the
    // mapping.
    _mapping.scaleX = float(vp.w) / _designSize.width;
    _mapping.scaleY = float(vp.h) / _designSize.height;
    _mapping.height = _designSize.height;
    _mapping.pixelsWide = float(vp.w);
    _mapping.pixelsHigh = float(vp.h);
}

// A target is drawn one point to one pixel, whatever the design size, and its height serves to
// flip y. It does not clear, so drawList can return to an outer target without losing its picture.
void SdlRenderer::useTarget(SdlTexture* target) {
    SDL_SetRenderTarget(_renderer, target->handle());
    _mapping = Mapping{1, 1, float(target->pixelsHigh()), float(target->pixelsWide()),
                       float(target->pixelsHigh())};
}

void SdlRenderer::clearScreen(const ColorRGBA& color) {
    SDL_Rect vp;
    SDL_RenderGetViewport(_renderer, &vp);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (vp.x == 0 && vp.y == 0 && vp.w == w && vp.h == h) {
        clearTo(color);
        return;
    }
    // Clearing ignores the viewport: the bars of a letterboxed window are black, and only the
    // design area takes the room's colour.
    clearTo(ColorRGBA(0, 0, 0, 1));
    // The bars are already black underneath, so blending is switched off for the fill: a clear
    // colour with alpha below 1 must replace the black and not mix with it. The old mode is put
    // back afterwards.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(_renderer, &blend);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, colourByte(color.r), colourByte(color.g), colourByte(color.b),
                           colourByte(color.a));
    // Starts at (0, 0) because rectangles are measured from the viewport's corner, not the
    // window's.
    const SDL_Rect area{0, 0, vp.w, vp.h};
    SDL_RenderFillRect(_renderer, &area);
    SDL_SetRenderDrawBlendMode(_renderer, blend);
}

// Covers the whole current target, whichever it is, so the right one has to be selected
// beforehand.
void SdlRenderer::clearTo(const ColorRGBA& color) {
    SDL_SetRenderDrawColor(_renderer, colourByte(color.r), colourByte(color.g), colourByte(color.b),
                           colourByte(color.a));
    SDL_RenderClear(_renderer);
}

void SdlRenderer::drawList(const DrawList& list, bool screenFirst) {
    // Where quads go: the screen (null), a target, or nowhere (quads of an off-screen list
    // outside any target, or inside a target we cannot draw into).
    struct Destination {
        SdlTexture* target;
        bool drawable;
    };
    Destination current{nullptr, screenFirst};
    std::vector<Destination> outer;
    const std::vector<DrawVertex>& vertices = list.vertices();

    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::Quads: {
                SdlTexture* texture = ownTexture(command.texture);
                // Four vertices to a quad: first quad 2 with a count of 3 ends at vertex 20.
                // Widening to size_t before the sum keeps large 32-bit values from wrapping, and a
                // command that reaches past the vertex array is left out as a whole.
                size_t end = (size_t(command.firstQuad) + command.quadCount) * 4;
                if (current.drawable && texture != nullptr && end <= vertices.size()) {
                    drawQuads(texture, vertices.data() + size_t(command.firstQuad) * 4,
                              command.quadCount);
                }
                break;
            }
            case DrawCommand::Kind::BeginTarget: {
                // Pushed even when the target turns out unusable, so that the matching EndTarget
                // pops the right entry and nested targets stay paired.
                outer.push_back(current);
                SdlTexture* target = ownTexture(command.texture);
                if (target != nullptr && target->isRenderTarget()) {
                    useTarget(target);
                    clearTo(command.clearColor);
                    current = Destination{target, true};
                } else {
                    // Quads up to the matching end are swallowed; otherwise they would land on the
                    // screen or on the outer target.
                    current = Destination{nullptr, false};
                }
                break;
            }
            case DrawCommand::Kind::EndTarget: {
                if (outer.empty()) {
                    break;  // an end with no begin
                }
                bool wasTarget = current.target != nullptr;
                current = outer.back();
                outer.pop_back();
                // Returning to an outer target selects it again. If only the unusable destination
                // ends and no target lies outside it, SDL's target was not changed and nothing has
                // to be restored.
                if (current.target != nullptr) {
                    useTarget(current.target);
                } else if (wasTarget) {
                    useScreen();
                }
                break;
            }
        }
    }
    if (current.target != nullptr || !outer.empty()) {
        useScreen();  // a target left open
    }
}

// --- Quads --------------------------------------------------------------------------------

void SdlRenderer::drawQuads(SdlTexture* texture, const DrawVertex* quads, uint32_t count) {
    // Sampling is read at draw time: a texture's filter may change after it was made.
    int8_t scaleMode = texture->filter() == TextureFilter::Nearest ? int8_t(SDL_ScaleModeNearest)
                                                                   : int8_t(SDL_ScaleModeLinear);
    if (texture->_scaleMode != scaleMode) {
        SDL_SetTextureScaleMode(texture->handle(), SDL_ScaleMode(scaleMode));
        texture->_scaleMode = scaleMode;
    }
    const bool copies = effectiveBatchPath() == BatchPath::Copies;
    const int width = texture->pixelsWide();
    const int height = texture->pixelsHigh();
    for (uint32_t i = 0; i < count; ++i) {
        const DrawVertex* quad = quads + size_t(i) * 4;
        if ((quad[0].a | quad[1].a | quad[2].a | quad[3].a) == 0) {
            continue;  // blends to nothing
        }
        if (copies && copyUpright(texture, quad)) {
            continue;
        }
        if (QuadTiler::fitsInside(quad, width, height)) {
            drawTurnedOrGeometry(texture, quad, copies);
            continue;
        }
        _tiles.clear();
        _tiler.split(quad, width, height, texture->wrapS(), texture->wrapT(), _tiles);
        for (size_t t = 0; t + 4 <= _tiles.size(); t += 4) {
            drawQuad(texture, _tiles.data() + t, copies);
        }
    }
    flushGeometry(texture);
}

// True means the quad is dealt with, even if it covers no pixel; false means nothing was drawn and
// the caller must use another path. The comparisons are exact on purpose, as near misses are left
// to planCopy with its tolerances.
bool SdlRenderer::copyUpright(SdlTexture* texture, const DrawVertex q[4]) {
    // Corners bottom-left, bottom-right, top-left, top-right: an axis-aligned box (perhaps
    // mirrored) whose u runs across and v up, in one colour.
    if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[2].x || q[1].x != q[3].x ||
        q[2].u != q[0].u || q[3].u != q[1].u || q[1].v != q[0].v || q[3].v != q[2].v) {
        return false;
    }
    // A copy has a single tint for the whole texture, so a quad with a colour gradient has to go
    // to geometry.
    const uint32_t colour = packedColour(q[0]);
    if (packedColour(q[1]) != colour || packedColour(q[2]) != colour ||
        packedColour(q[3]) != colour) {
        return false;
    }
    // Exactly whole texels inside the picture; anything else is tiled, or near-whole texels
    // are rounded by the general path.
    const float width = float(texture->pixelsWide()), height = float(texture->pixelsHigh());
    const float uLeft = q[0].u, uRight = q[1].u, vBottom = q[0].v, vTop = q[2].v;
    // The range test is written so that NaN fails it, which also keeps the casts to int below
    // within range.
    if (!(uLeft >= 0 && uLeft <= width && uRight >= 0 && uRight <= width && vBottom >= 0 &&
          vBottom <= height && vTop >= 0 && vTop <= height)) {
        return false;
    }
    const int uL = int(uLeft), uR = int(uRight), vB = int(vBottom), vT = int(vTop);
    if (float(uL) != uLeft || float(uR) != uRight || float(vB) != vBottom || float(vT) != vTop ||
        uL == uR || vB == vT) {
        return false;
    }
    const float x0 = q[0].x * _mapping.scaleX, x1 = q[1].x * _mapping.scaleX;
    const float y0 = (_mapping.height - q[0].y) * _mapping.scaleY;  // bottom edge
    const float y1 = (_mapping.height - q[2].y) * _mapping.scaleY;  // top edge
    const float minX = std::min(x0, x1), maxX = std::max(x0, x1);
    const float minY = std::min(y0, y1), maxY = std::max(y0, y1);
    // Far off (or not a number): the general path skips or clips it.
    if (!(minX > -kFarOff && maxX < kFarOff && minY > -kFarOff && maxY < kFarOff)) {
        return false;
    }
    if (!_geometry.empty()) {
        flushGeometry(texture);  // keep the drawing order
    }
    // A box from 10.2 to 20.7 gets left 10 and right 21, so it covers the pixels 10 to 20, whose
    // centres lie inside. Neighbouring quads that share an edge round it alike, leaving neither a
    // gap nor an overlap.
    const int left = pixelEdge(minX), right = pixelEdge(maxX);
    const int top = pixelEdge(minY), bottom = pixelEdge(maxY);
    if (right <= left || bottom <= top || right <= 0 || bottom <= 0 ||
        float(left) >= _mapping.pixelsWide || float(top) >= _mapping.pixelsHigh) {
        return true;  // covers no pixel centre of the output
    }
    // Which texels reach the box's left and top edges decides the flips.
    const int screenLeft = x1 > x0 ? uL : uR, screenRight = x1 > x0 ? uR : uL;
    const int screenTop = y1 < y0 ? vT : vB, screenBottom = y1 < y0 ? vB : vT;
    CopyPlan plan;
    // The source rectangle has to have positive sides, so a reversed range is sorted here and its
    // direction kept as a flip. For u from 32 to 16 it starts at 16, is 16 wide and is flipped
    // horizontally, unless the box itself is mirrored too, which cancels it.
    plan.src = SDL_Rect{std::min(uL, uR), std::min(vB, vT), std::abs(uR - uL), std::abs(vT - vB)};
    plan.dst = SDL_Rect{left, top, right - left, bottom - top};
    plan.flip = (screenLeft > screenRight ? SDL_FLIP_HORIZONTAL : 0) |
                (screenTop > screenBottom ? SDL_FLIP_VERTICAL : 0);
    copy(texture, q[0], plan);
    return true;
}

void SdlRenderer::drawQuad(SdlTexture* texture, const DrawVertex quad[4], bool copies) {
    if (!copies || !copyUpright(texture, quad)) {
        drawTurnedOrGeometry(texture, quad, copies);
    }
}

void SdlRenderer::drawTurnedOrGeometry(SdlTexture* texture, const DrawVertex quad[4], bool copies) {
    PixelPoint p[4];
    // Starts inside out, so the first finite corner sets all four sides.
    PixelBox box{1e30f, -1e30f, 1e30f, -1e30f};
    float sum = 0;  // not finite when any corner is not
    for (int i = 0; i < 4; ++i) {
        p[i] = PixelPoint{quad[i].x * _mapping.scaleX,
                          (_mapping.height - quad[i].y) * _mapping.scaleY};
        sum += p[i].x + p[i].y;
        box.minX = std::min(box.minX, p[i].x);
        box.maxX = std::max(box.maxX, p[i].x);
        box.minY = std::min(box.minY, p[i].y);
        box.maxY = std::max(box.maxY, p[i].y);
    }
    // Nothing of it shows: skip it (and keep far-off coordinates away from integer maths).
    if (!std::isfinite(sum) || !(box.maxX > 0 && box.minX < _mapping.pixelsWide && box.maxY > 0 &&
                                 box.minY < _mapping.pixelsHigh)) {
        return;
    }
    if (copies && box.minX > -kFarOff && box.maxX < kFarOff && box.minY > -kFarOff &&
        box.maxY < kFarOff) {
        CopyPlan plan;
        if (planCopy(quad, p, box, plan)) {
            // Quads already waiting in the batch come earlier in the list and must reach SDL
            // before this copy.
            flushGeometry(texture);  // keep the drawing order
            if (plan.visible) {
                copy(texture, quad[0], plan);
            }
            return;
        }
    }
    const float invW = 1.0f / float(texture->pixelsWide());
    const float invH = 1.0f / float(texture->pixelsHigh());
    for (int i = 0; i < 4; ++i) {
        SDL_Vertex v;
        v.position = SDL_FPoint{p[i].x, p[i].y};
        v.color = SDL_Color{quad[i].r, quad[i].g, quad[i].b, quad[i].a};
        // SDL wants fractions of the texture, so texel 32 of 64 becomes 0.5. The clamp takes away
        // rounding that would push an edge just outside 0 to 1.
        v.tex_coord = SDL_FPoint{std::clamp(quad[i].u * invW, 0.0f, 1.0f),
                                 std::clamp(quad[i].v * invH, 0.0f, 1.0f)};
        _geometry.push_back(v);
    }
}

// False means a copy cannot show this quad and geometry must; true with visible off means there is
// nothing to draw. Fields not set here keep their initial values, so the caller passes a fresh
// plan.
bool SdlRenderer::planCopy(const DrawVertex q[4], const PixelPoint p[4], const PixelBox& box,
                           CopyPlan& plan) const {
    if (!sameColour(q[0], q[1]) || !sameColour(q[0], q[2]) || !sameColour(q[0], q[3])) {
        return false;
    }
    // u must run along the bottom and top edges and v along the sides, in whole texels.
    if (q[2].u != q[0].u || q[3].u != q[1].u || q[1].v != q[0].v || q[3].v != q[2].v) {
        return false;
    }
    const float uLeft = q[0].u, uRight = q[1].u, vBottom = q[0].v, vTop = q[2].v;
    int uL, uR, vB, vT;
    if (!wholeTexel(uLeft, uL) || !wholeTexel(uRight, uR) || !wholeTexel(vBottom, vB) ||
        !wholeTexel(vTop, vT) || uL == uR || vB == vT) {
        return false;
    }
    plan.src = SDL_Rect{std::min(uL, uR), std::min(vB, vT), std::abs(uR - uL), std::abs(vT - vB)};

    const int left = pixelEdge(box.minX), right = pixelEdge(box.maxX);
    const int top = pixelEdge(box.minY), bottom = pixelEdge(box.maxY);

    // A rectangle: a parallelogram with a right angle.
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;  // along the bottom edge
    const float e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;  // up the left edge
    const float len1 = std::hypot(e1x, e1y);
    const float len2 = std::hypot(e2x, e2y);
    // Grows with the quad, since float error does: for sides of 100 and 100 pixels it is about 0.2
    // of a pixel.
    const float tolerance = 1e-3f * (1 + len1 + len2);
    // In a parallelogram the fourth corner follows from the other three; a quad that misses it is
    // bent and cannot be a turned rectangle.
    if (std::fabs(p[3].x - (p[1].x + e2x)) > tolerance ||
        std::fabs(p[3].y - (p[1].y + e2y)) > tolerance) {
        return false;
    }
    // A side of no length has no direction, so neither the right angle nor the rotation could be
    // judged.
    if (len1 < 1e-4f || len2 < 1e-4f) {
        plan.visible = false;
        return true;
    }
    // The dot product divided by both lengths is the cosine of the corner, which is 0 at a right
    // angle. Sheared quads fail here.
    if (std::fabs(e1x * e2x + e1y * e2y) > 1e-4f * len1 * len2) {
        return false;
    }

    // Pixel y grows downwards, so an upright quad has its left edge pointing up (negative
    // cross product); a positive one is mirrored, which is a vertical flip in the quad's frame.
    const bool mirrored = e1x * e2y - e1y * e2x > 0;
    bool flipH = uLeft > uRight;
    // Texture rows count downwards, so an ordinary quad has vTop less than vBottom and needs no
    // flip. Mirroring reverses that, and a mirrored quad with reversed v comes out unflipped
    // again.
    bool flipV = (vTop > vBottom) != mirrored;
    double angle = std::atan2(double(e1y), double(e1x)) * 180.0 / std::numbers::pi;  // clockwise

    const double quarter = std::round(angle / 90.0);
    if (std::fabs(angle - quarter * 90.0) < 1e-3) {
        // atan2 can give negative turns, and % keeps the sign, hence the extra 4. For -90 degrees
        // quarter is -1 and turns is 3; the half turn below changes both flips and leaves 1, drawn
        // as +90.
        int turns = ((int(quarter) % 4) + 4) % 4;
        if (turns >= 2) {  // a half turn is both flips
            flipH = !flipH;
            flipV = !flipV;
            turns -= 2;
        }
        if (right <= left || bottom <= top) {
            plan.visible = false;
            return true;
        }
        if (turns == 0) {
            plan.dst = SDL_Rect{left, top, right - left, bottom - top};
        } else {
            // Upright, the quad is the covered box turned a quarter about its centre.
            const int w = bottom - top;
            // Width and height swap because SDL turns the rectangle about its centre. A covered
            // box of 30 x 10 at (0, 0) becomes a 10 x 30 rectangle at (10, -10); turned by 90
            // degrees about (15, 5) it fills the box again.
            const int h = right - left;
            plan.exact = false;
            plan.dstF =
                SDL_FRect{(left + right - w) / 2.0f, (top + bottom - h) / 2.0f, float(w), float(h)};
            plan.angle = 90;
        }
    } else {
        // Corners 0 and 3 lie on a diagonal, so their midpoint is the centre that SDL turns about.
        // The size is the edge lengths, not the bounding box, which is larger for a slanted quad.
        const float cx = (p[0].x + p[3].x) / 2, cy = (p[0].y + p[3].y) / 2;
        plan.exact = false;
        plan.dstF = SDL_FRect{cx - len1 / 2, cy - len2 / 2, len1, len2};
        plan.angle = angle;
    }
    plan.flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    return true;
}

SdlRenderer::ScaledPicture* SdlRenderer::scaledPicture(SdlTexture* texture, const CopyPlan& plan,
                                                       uint32_t tint) {
    const ScaledKey key{texture,    plan.src.x, plan.src.y, plan.src.w, plan.src.h,
                        plan.dst.w, plan.dst.h, plan.flip,  tint};
    auto found = _scaled.find(key);
    if (found != _scaled.end()) {
        return &found->second;
    }
    if (_scaled.size() >= kMaxScaledPictures) {
        forgetScaledPictures(nullptr);
    }
    // One column more than the picture, drawn from the second: SDL copies 16-byte-aligned
    // rows with non-temporal stores, which push the frame out of the cache and cost several
    // times an ordinary copy of these small pictures.
    SDL_Texture* scaled = SDL_CreateTexture(_renderer, kSoftwareFormat, SDL_TEXTUREACCESS_TARGET,
                                            plan.dst.w + kScaledColumn, plan.dst.h);
    if (scaled == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    // The source's own texels, scaled and flipped as its copy would be, with no blending and
    // only the tint asked for: the rest comes with each 1:1 copy.
    SDL_Texture* source = texture->handle();
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    SDL_SetRenderTarget(_renderer, scaled);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, Uint8(tint), Uint8(tint >> 8), Uint8(tint >> 16));
    SDL_SetTextureAlphaMod(source, 255);
    const SDL_Rect whole{kScaledColumn, 0, plan.dst.w, plan.dst.h};
    SDL_RenderCopyEx(_renderer, source, &plan.src, &whole, 0, nullptr, SDL_RendererFlip(plan.flip));
    SDL_RenderFlush(_renderer);
    // SDL blends a 1:1 copy of partly transparent texels a little differently (off by up to
    // 2) from a scaled one; texels that are wholly opaque or wholly clear come out the same
    // either way.
    _texels.resize(size_t(plan.dst.w) * size_t(plan.dst.h));
    const bool read = SDL_RenderReadPixels(_renderer, &whole, kSoftwareFormat, _texels.data(),
                                           plan.dst.w * 4) == 0;
    ScaledPicture made;
    made.handle = scaled;
    made.clearOrOpaque = made.opaque = read;
    for (size_t i = 0; made.clearOrOpaque && i < _texels.size(); ++i) {
        const uint32_t alpha = _texels[i] >> 24;
        made.clearOrOpaque = alpha == 0 || alpha == 255;
        made.opaque = made.opaque && alpha == 255;
    }
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(source, texture->_modR, texture->_modG, texture->_modB);
    SDL_SetTextureAlphaMod(source, texture->_modA);
    SDL_SetRenderTarget(_renderer, target);
    SDL_RenderSetViewport(_renderer, &viewport);
    return &_scaled.emplace(key, made).first->second;
}

bool SdlRenderer::copyPrescaled(SdlTexture* texture, const DrawVertex& colour,
                                const CopyPlan& plan) {
    // A render target's picture changes from frame to frame; a window's GPU scales for free;
    // smooth scaling is left to SDL.
    if (!_scaledPictureCache || !_software || texture->isRenderTarget() ||
        texture->filter() != TextureFilter::Nearest || !plan.exact || plan.dst.w <= 0 ||
        plan.dst.h <= 0 || (plan.src.w == plan.dst.w && plan.src.h == plan.dst.h) ||
        !isDrawableSize(plan.dst.w + kScaledColumn, plan.dst.h)) {
        return false;
    }
    constexpr uint32_t kUntinted = 0xffffff;
    const uint32_t tint = uint32_t(colour.r) | uint32_t(colour.g) << 8 | uint32_t(colour.b) << 16;
    ScaledPicture* picture = scaledPicture(texture, plan, kUntinted);
    if (picture == nullptr) {
        return false;
    }
    // An opaque picture at full opacity blends to its own (tinted) texels: with the tint
    // made part of its scaled copy, a plain copy, many times cheaper than the software blend.
    const bool plain = picture->opaque && colour.a == 255;
    if (plain && tint != kUntinted) {
        picture = scaledPicture(texture, plan, tint);
        if (picture == nullptr) {
            return false;
        }
    }
    // Untinted, SDL blends a 1:1 copy of partial alpha its own way: scale it as before. A
    // tinted or faded copy takes the same blend either way.
    if (!picture->clearOrOpaque && tint == kUntinted && colour.a == 255) {
        return false;
    }
    const uint8_t r = plain ? 255 : colour.r, g = plain ? 255 : colour.g,
                  b = plain ? 255 : colour.b;
    if (picture->modR != r || picture->modG != g || picture->modB != b) {
        SDL_SetTextureColorMod(picture->handle, r, g, b);
        picture->modR = r;
        picture->modG = g;
        picture->modB = b;
    }
    if (picture->modA != colour.a) {
        SDL_SetTextureAlphaMod(picture->handle, colour.a);
        picture->modA = colour.a;
    }
    if (plain != picture->plain) {
        SDL_SetTextureBlendMode(picture->handle, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        picture->plain = plain;
    }
    const SDL_Rect whole{kScaledColumn, 0, plan.dst.w, plan.dst.h};
    SDL_RenderCopy(_renderer, picture->handle, &whole, &plan.dst);
    ++_stats.copies;
    ++_stats.scaledPictureCopies;
    return true;
}

void SdlRenderer::copy(SdlTexture* texture, const DrawVertex& colour, const CopyPlan& plan) {
    if (copyPrescaled(texture, colour, plan)) {
        return;
    }
    SDL_Texture* handle = texture->handle();
    if (texture->_modR != colour.r || texture->_modG != colour.g || texture->_modB != colour.b) {
        SDL_SetTextureColorMod(handle, colour.r, colour.g, colour.b);
        texture->_modR = colour.r;
        texture->_modG = colour.g;
        texture->_modB = colour.b;
    }
    if (texture->_modA != colour.a) {
        SDL_SetTextureAlphaMod(handle, colour.a);
        texture->_modA = colour.a;
    }
    if (plan.exact && plan.flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(_renderer, handle, &plan.src, &plan.dst);
    } else if (plan.exact) {
        SDL_RenderCopyEx(_renderer, handle, &plan.src, &plan.dst, 0, nullptr,
                         SDL_RendererFlip(plan.flip));
    } else {
        SDL_RenderCopyExF(_renderer, handle, &plan.src, &plan.dstF, plan.angle, nullptr,
                          SDL_RendererFlip(plan.flip));
    }
    ++_stats.copies;
}

void SdlRenderer::flushGeometry(SdlTexture* texture) {
    if (_geometry.empty()) {
        return;
    }
    const size_t quads = _geometry.size() / 4;
    // The pattern depends only on the quad's number, so the list grows when a larger batch comes
    // and is reused for smaller ones. Quad 1 has base 4 and gets 4, 5, 6 and 6, 5, 7: two
    // triangles that share the diagonal.
    for (size_t q = _indices.size() / 6; q < quads; ++q) {
        int base = int(q * 4);
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    SDL_RenderGeometry(_renderer, texture->handle(), _geometry.data(), int(_geometry.size()),
                       _indices.data(), int(quads * 6));
    // The software renderer leaves the texture modulated after a geometry call whose quads
    // each have one colour; a later copy must not inherit that tint.
    SDL_SetTextureColorMod(texture->handle(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->handle(), 255);
    // Keeps the remembered tint in step with the reset above, so the next copy knows it has to
    // send its own.
    texture->_modR = texture->_modG = texture->_modB = texture->_modA = 255;
    ++_stats.geometryCalls;
    _stats.geometryQuads += int(quads);
    _geometry.clear();
}

// --- Reading back -------------------------------------------------------------------------

std::optional<SdlImage> SdlRenderer::readOutput(bool withBars) const {
    // The design area is the viewport; reading the whole output needs the viewport off.
    SDL_Rect vp;
    // Relies on the screen being the current target with its viewport set, as useScreen leaves it.
    // SDL reads the viewport's area when no rectangle is given.
    SDL_RenderGetViewport(_renderer, &vp);
    int w = vp.w, h = vp.h;
    if (withBars) {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        SDL_RenderSetViewport(_renderer, nullptr);
    }
    if (w <= 0 || h <= 0) {
        return std::nullopt;
    }
    SdlImage image(w, h);
    const int read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(),
                                          image.pitch());
    // Put back before the result is looked at, so a failed read does not leave later drawing
    // without its viewport.
    if (withBars) {
        SDL_RenderSetViewport(_renderer, &vp);
    }
    if (read != 0) {
        logSdlError("reading the frame back");
        return std::nullopt;
    }
    return image;
}

std::optional<SdlImage> SdlRenderer::readLastFrame() {
    // With a window there is a picture only if a capture was asked for before the last drawn
    // frame; otherwise the result is empty. Without one the surface is read now, so it also shows
    // anything drawn since.
    if (_window != nullptr) {
        return _captured;
    }
    return readOutput();
}

bool SdlRenderer::saveLastFrame(const std::string& pngPath) {
    std::optional<SdlImage> frame = readLastFrame();
    // False both when there is no frame to save and when writing fails.
    return frame && frame->savePng(pngPath);
}

}  // namespace engine
