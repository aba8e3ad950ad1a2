/*
 * Builds sprite frames in two steps, a plain allocation and then a checked init, and compares them
 * field by field. The short create fills in the untrimmed defaults and forwards to the full one,
 * so both go through the same checks.
 */
#include "engine/scene/SpriteFrame.h"

#include <new>

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    return create(texture, rect, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new (std::nothrow) SpriteFrame();
    return autoreleasedOrNull(frame, frame && frame->init(texture, rect, offset, originalSize));
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, const Vec2& offset,
                       const Size& originalSize) {
    // Zero sizes pass. The test comes before any field is written, so a refused frame stays blank.
    if (texture == nullptr || rect.size.width < 0 || rect.size.height < 0) {
        return false;
    }
    _texture = texture;
    _rect = rect;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

bool SpriteFrame::isSameFrame(const SpriteFrame* other) const {
    return other != nullptr && other->_texture.get() == _texture.get() && other->_rect == _rect &&
           other->_offset == _offset && other->_originalSize == _originalSize;
}

}  // namespace engine
