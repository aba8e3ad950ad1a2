/*
 * Shows a rectangle of a texture as one tinted quad, and keeps the state behind it: texture, rect,
 * trim offset and untrimmed size. The factories lead to the init functions, which start from the
 * blank white texture and then use the ordinary setters. Setters store values and, for a new rect
 * or frame, the content size. Where the picture sits, how it is mirrored and whether it is worth a
 * quad are worked out from that state at each draw.
 */
#include "engine/scene/Sprite.h"

#include <new>
#include <utility>

#include "engine/scene/DrawList.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = new (std::nothrow) Sprite();
    // The allocation yields null instead of throwing, and the `&&` keeps init from being called on
    // that null.
    return autoreleasedOrNull(sprite, sprite && sprite->init());
}

Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::instance().addImage(file));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return nullptr;
    }
    auto* sprite = new (std::nothrow) Sprite();
    return autoreleasedOrNull(sprite, sprite && sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    auto* sprite = new (std::nothrow) Sprite();
    return autoreleasedOrNull(sprite, sprite && sprite->initWithTexture(texture));
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // A virtual call, so a subclass's setter sees the blank texture too. It runs before a picture
    // is set, so a sprite that never gets one still has a texture to draw with.
    setTexture(nullptr);
    return true;
}

// Qualified calls to Sprite::init: a subclass whose own init calls these must not be
// initialised twice.
bool Sprite::initWithTexture(Texture* texture) {
    if (texture == nullptr || !Sprite::init()) {
        return false;
    }
    // The texture goes first and the rect second, because setTexture leaves the rect alone.
    // Without the next call the sprite would keep an empty rect and draw nothing.
    setTexture(texture);
    setTextureRect(Rect(Vec2(), texture->contentSize()));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || !Sprite::init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

// --- Texture and frames ---------------------------------------------------------------------

void Sprite::setTexture(Texture* texture) {
    _texture = texture != nullptr ? texture : TextureCache::instance().blankWhite();
}

bool Sprite::hasPicture() const {
    return _texture && !_texture->isBlankWhite();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    RefPtr<SpriteFrame> keep(frame);  // an overridden setter may drop the last other holder
    setTexture(frame->getTexture());
    // Written field by field, since setTextureRect would zero the offset and take the trimmed size
    // as the content size. A 40 x 30 picture trimmed from 64 x 64 must leave the sprite 64 x 64.
    _textureRect = frame->getRect();
    _frameOffset = frame->getOffset();
    _frameOriginalSize = frame->getOriginalSize();
    _spriteFrame = frame;
    setContentSize(_frameOriginalSize);
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

// The setters never clear the stored frame; it is compared with the present state here instead. On
// a mismatch a new frame replaces it and the sprite's hold on the old one ends, while repeated
// calls without a change return the same object.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (isFrameDisplayed(_spriteFrame.get())) {
        return _spriteFrame.get();
    }
    _spriteFrame =
        SpriteFrame::create(_texture.get(), _textureRect, _frameOffset, _frameOriginalSize);
    return _spriteFrame.get();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // The texture is compared by identity and the numbers exactly. Flips are no part of a frame,
    // so a mirrored sprite still displays it.
    return frame != nullptr && frame->getTexture() == _texture.get() &&
           frame->getRect() == _textureRect && frame->getOffset() == _frameOffset &&
           frame->getOriginalSize() == _frameOriginalSize;
}

void Sprite::setTextureRect(const Rect& rect) {
    _textureRect = rect;
    _frameOffset = Vec2();
    _frameOriginalSize = rect.size;
    setContentSize(rect.size);
}

void Sprite::setFlippedX(bool flipped) {
    _flippedX = flipped;
}

void Sprite::setFlippedY(bool flipped) {
    _flippedY = flipped;
}

// --- Drawing --------------------------------------------------------------------------------

Rect Sprite::pictureBoxInNode() const {
    // A trimmed picture sits off the box centre by the frame offset; a flip mirrors that too.
    const Size& picture = _textureRect.size;
    // For a 40 x 30 picture in a 64 x 64 box with offset (5, -3), the corner is at x = 12 + 5 = 17
    // and y = 17 - 3 = 14. Flipped in x it moves to 12 - 5 = 7, which was the gap on the right
    // before.
    float offsetX = _flippedX ? -_frameOffset.x : _frameOffset.x;
    float offsetY = _flippedY ? -_frameOffset.y : _frameOffset.y;
    return Rect((_frameOriginalSize.width - picture.width) / 2 + offsetX,
                (_frameOriginalSize.height - picture.height) / 2 + offsetY, picture.width,
                picture.height);
}

void Sprite::draw(DrawList& list, const AffineTransform& nodeToWorld, const ColorRGB& color,
                  uint8_t opacity) {
    // Fully transparent (touch regions, faded controls) or flattened to nothing: it cannot
    // show, so it costs no quad.
    if (!_texture || opacity == 0 || _textureRect.size.width <= 0 ||
        _textureRect.size.height <= 0) {
        return;
    }
    Rect box = pictureBoxInNode();
    Vec2 bottomLeft = nodeToWorld.apply(Vec2(box.minX(), box.minY()));
    Vec2 bottomRight = nodeToWorld.apply(Vec2(box.maxX(), box.minY()));
    Vec2 topLeft = nodeToWorld.apply(Vec2(box.minX(), box.maxY()));
    // The cross product of the bottom and left edges, zero when a scale of 0 flattens the quad. A
    // mirroring transform gives a negative area and is still drawn, so the test is for exactly
    // zero.
    const float area = (bottomRight.x - bottomLeft.x) * (topLeft.y - bottomLeft.y) -
                       (bottomRight.y - bottomLeft.y) * (topLeft.x - bottomLeft.x);
    if (area == 0.0f) {
        return;
    }
    Vec2 topRight = nodeToWorld.apply(Vec2(box.maxX(), box.maxY()));

    // Texels run y down from the picture's top-left, so the box's top edge takes the rect's.
    float uLeft = _textureRect.minX();
    float uRight = _textureRect.maxX();
    float vTop = _textureRect.minY();
    float vBottom = _textureRect.maxY();
    // Swapping the texture edges mirrors the picture within its box; pictureBoxInNode has already
    // mirrored the box's place. A trimmed frame needs both.
    if (_flippedX) {
        std::swap(uLeft, uRight);
    }
    if (_flippedY) {
        std::swap(vTop, vBottom);
    }
    const DrawVertex corners[4] = {
        {bottomLeft.x, bottomLeft.y, uLeft, vBottom, color.r, color.g, color.b, opacity},
        {bottomRight.x, bottomRight.y, uRight, vBottom, color.r, color.g, color.b, opacity},
        {topLeft.x, topLeft.y, uLeft, vTop, color.r, color.g, color.b, opacity},
        {topRight.x, topRight.y, uRight, vTop, color.r, color.g, color.b, opacity},
    };
    list.addQuad(_texture.get(), corners);
}

}  // namespace engine
