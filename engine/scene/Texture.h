#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

enum class TextureFilter : uint8_t { Linear, Nearest };
enum class TextureWrap : uint8_t { Clamp, Repeat };

// A picture the renderer can draw from. One pixel is one point. Backends subclass it to hold
// their own handle; the sampling settings are read by the renderer at draw time.
class Texture : public Ref {
public:
    int pixelsWide() const { return _pixelsWide; }
    int pixelsHigh() const { return _pixelsHigh; }
    Size contentSize() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    const std::string& path() const { return _path; }

    TextureFilter filter() const { return _filter; }
    void setFilter(TextureFilter filter) { _filter = filter; }
    TextureWrap wrapS() const { return _wrapS; }
    TextureWrap wrapT() const { return _wrapT; }
    void setWrap(TextureWrap s, TextureWrap t) {
        _wrapS = s;
        _wrapT = t;
    }

    // The 1×1 white picture that untextured sprites draw with.
    bool isBlankWhite() const { return _blankWhite; }
    // Drawn into by the renderer (render textures).
    bool isRenderTarget() const { return _renderTarget; }

    // A texture with no backend data: logic tests and backends that only need sizes.
    static Texture* createPlain(const std::string& path, int width, int height);

protected:
    Texture(std::string path, int width, int height);
    void markBlankWhite() { _blankWhite = true; }
    void markRenderTarget() { _renderTarget = true; }

    friend class TextureCache;

private:
    std::string _path;
    int _pixelsWide;
    int _pixelsHigh;
    TextureFilter _filter = TextureFilter::Linear;
    TextureWrap _wrapS = TextureWrap::Clamp;
    TextureWrap _wrapT = TextureWrap::Clamp;
    bool _blankWhite = false;
    bool _renderTarget = false;
};

}  // namespace engine
