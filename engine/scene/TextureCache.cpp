/*
 * Turns a path into one shared texture: the path is resolved to a full path, looked up among the
 * loaded textures, then among the failures, and loaded only when it is in neither. Both
 * collections use the full path as key, so what addImage and refuse record there decides later
 * requests. Callers get raw pointers, while the cache holds its references until removeAll.
 */
#include "engine/scene/TextureCache.h"

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/PngHeader.h"

namespace engine {

TextureCache& TextureCache::instance() {
    // Never destroyed: backend textures must not outlive their renderer at exit.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture* TextureCache::addImage(const std::string& path, std::string* problem) {
    if (path.empty()) {
        return nullptr;
    }
    Files& files = Platform::instance().files();
    std::string fullPath = files.fullPath(path);
    if (auto found = _textures.find(fullPath); found != _textures.end()) {
        return found->second.get();
    }
    // A repeat of a known failure leaves `problem` untouched, so a caller that finds it empty
    // cannot conclude that the load worked.
    if (_failed.count(fullPath) != 0) {
        return nullptr;
    }
    Texture* texture = nullptr;
    if (Renderer* renderer = Director::instance().renderer()) {
        texture = renderer->loadTexture(fullPath, problem);
    } else if (auto bytes = files.readFile(fullPath)) {
        if (auto size = readPngSize(*bytes)) {
            texture = Texture::createPlain(fullPath, size->width, size->height);
        }
    }
    if (texture == nullptr) {
        _failed.insert(fullPath);
        return nullptr;
    }
    _textures[fullPath] = texture;
    return texture;
}

void TextureCache::refuse(const std::string& path) {
    const std::string fullPath = Platform::instance().files().fullPath(path);
    // A texture already loaded stays usable: addImage looks there first, so a failure mark would
    // have no effect beside it.
    if (_textures.find(fullPath) == _textures.end()) {
        _failed.insert(fullPath);
    }
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = _textures.find(Platform::instance().files().fullPath(path));
    return found == _textures.end() ? nullptr : found->second.get();
}

Texture* TextureCache::blankWhite() {
    if (!_blankWhite) {
        Texture* texture = nullptr;
        if (Renderer* renderer = Director::instance().renderer()) {
            texture = renderer->createBlankWhite();
        }
        // Covers both having no renderer and a renderer that returned null. The mark below is set
        // either way, so isBlankWhite also holds for the size-only texture.
        if (texture == nullptr) {
            texture = Texture::createPlain("", 1, 1);
        }
        if (texture != nullptr) {
            texture->markBlankWhite();
        }
        _blankWhite = texture;
    }
    return _blankWhite.get();
}

void TextureCache::removeAll() {
    _textures.clear();
    _failed.clear();
    _blankWhite = nullptr;
}

}  // namespace engine
