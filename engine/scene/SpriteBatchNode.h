#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace engine {

// A layer of sprites drawn from one sheet. It is a plain node otherwise: children of any kind
// and any texture are welcome. Batching comes from the draw list, which merges consecutive
// quads on one texture into one command, so children on the sheet drawn in a row cost one
// draw call.
class SpriteBatchNode : public Node {
public:
    // Null when the picture cannot be loaded. `capacity` is a hint of the children expected.
    static SpriteBatchNode* create(const std::string& file, int capacity);
    static SpriteBatchNode* createWithTexture(Texture* texture, int capacity);

    Texture* getTexture() const { return _texture.get(); }
    int getCapacity() const { return _capacity; }

protected:
    SpriteBatchNode() = default;
    bool initWithTexture(Texture* texture, int capacity);

private:
    RefPtr<Texture> _texture;
    int _capacity = 0;
};

}  // namespace engine
