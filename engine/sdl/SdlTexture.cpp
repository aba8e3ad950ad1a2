/*
 * Frees the SDL handle once, whichever of texture and renderer goes first.
 */
#include "engine/sdl/SdlTexture.h"

#include <SDL.h>

#include <utility>

#include "engine/sdl/SdlRenderer.h"

namespace engine {

SdlTexture::SdlTexture(SdlRenderer* owner, SDL_Texture* handle, std::string path, int width,
                       int height)
    : Texture(std::move(path), width, height), _owner(owner), _handle(handle) {}

SdlTexture::~SdlTexture() {
    // Null after `detach`, so a texture outliving its renderer never calls into it.
    if (_owner != nullptr) {
        _owner->forgetTexture(this);
    }
    detach();
}

void SdlTexture::detach() {
    // Clearing the handle lets the destructor detach again harmlessly.
    if (_handle != nullptr) {
        SDL_DestroyTexture(_handle);
        _handle = nullptr;
    }
    _owner = nullptr;
}

}  // namespace engine
