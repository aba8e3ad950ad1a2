#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture.h"

namespace engine {

// Loaded pictures by path, so each file is read once. Paths are resolved with the platform's
// files service, so a relative name and its full path find the same texture.
//
// With a renderer the renderer loads the picture. Without one (logic tests, tools) the cache
// makes a size-only texture from the PNG header, so sizes are still true.
class TextureCache {
public:
    static TextureCache& instance();

    // The cached texture for `path`, loading it on first use; null when the file is missing
    // or not a picture. Owned by the cache. A load that failed is not tried again (the game
    // asks for the same missing picture every time it builds a room) until `removeAll`. On
    // a first failure `problem`, when given, says why.
    Texture* addImage(const std::string& path, std::string* problem = nullptr);
    // Makes `path` a load that failed, without trying it: a picture refused for what it
    // claims is not read (nor warned about) by whatever asks for it later.
    void refuse(const std::string& path);
    // Only what is cached already; null otherwise.
    Texture* getTextureForKey(const std::string& path) const;
    // The 1×1 white picture untextured sprites draw with.
    Texture* blankWhite();

    // Forgets every texture (sprites keep theirs alive for as long as they hold them).
    void removeAll();
    size_t size() const { return _textures.size(); }

private:
    TextureCache() = default;

    std::unordered_map<std::string, RefPtr<Texture>> _textures;
    std::unordered_set<std::string> _failed;  // full paths
    RefPtr<Texture> _blankWhite;
};

}  // namespace engine
