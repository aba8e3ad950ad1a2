#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Texture.h"

struct SDL_Texture;

namespace engine {

class SdlRenderer;

// A texture made by an SdlRenderer, holding its SDL texture.
//
// SDL frees every texture of a renderer with the renderer, while caches and sprites may keep
// ours longer (reference counted, released whenever). So the renderer detaches its textures
// when it goes: a detached texture keeps its sizes and settings but no longer draws.
class SdlTexture : public Texture {
public:
    ~SdlTexture() override;

    SDL_Texture* handle() const { return _handle; }
    // Null once the renderer has gone.
    SdlRenderer* owner() const { return _owner; }

private:
    friend class SdlRenderer;

    SdlTexture(SdlRenderer* owner, SDL_Texture* handle, std::string path, int width, int height);
    void detach();
    void markAsRenderTarget() { markRenderTarget(); }
    void markAsBlankWhite() { markBlankWhite(); }

    SdlRenderer* _owner;
    SDL_Texture* _handle;

    // What the SDL texture is set to now, so a draw only makes the calls that change something.
    uint8_t _modR = 255, _modG = 255, _modB = 255, _modA = 255;
    int8_t _scaleMode = -1;  // unknown until the first draw
};

}  // namespace engine
