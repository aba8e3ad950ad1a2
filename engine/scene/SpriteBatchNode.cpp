/*
 * Builds a node that holds a sheet texture, loaded through the texture cache or passed in; both
 * factories end in initWithTexture, and a null texture yields null.
 */
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>
#include <new>

#include "engine/scene/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
    return createWithTexture(TextureCache::instance().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, int capacity) {
    if (texture == nullptr) {
        return nullptr;
    }
    auto* batch = new (std::nothrow) SpriteBatchNode();
    return autoreleasedOrNull(batch, batch && batch->initWithTexture(texture, capacity));
}

bool SpriteBatchNode::initWithTexture(Texture* texture, int capacity) {
    if (!Node::init()) {
        return false;
    }
    _texture = texture;
    // A negative hint is stored as 0, so −5 reads back as 0.
    _capacity = std::max(capacity, 0);
    return true;
}

}  // namespace engine
