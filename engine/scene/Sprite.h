#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

namespace engine {

// A node that shows a rectangle of a texture as one quad.
//
// The texture rect is in texture pixels, origin at the picture's top-left, y down (as frames
// are). The content size follows the rect, or the frame's original size when a frame is set;
// a trimmed frame's picture is placed inside that box by the frame's offset. A rect reaching
// past the picture tiles it when the texture repeats. A sprite without a picture draws with
// the blank white texture, so it still shows as a tinted box once given a size.
//
// Sprites are anchored at their centre and take cascaded colour and opacity as every node.
class Sprite : public Node {
public:
    // No picture: blank white texture, content size zero.
    static Sprite* create();
    // A loose picture through the texture cache; null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    // Null when the frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The whole texture; null for a null texture.
    static Sprite* createWithTexture(Texture* texture);

    // Every texture change goes through here (frame setters included), so subclasses can
    // adjust the sampling of each texture set on them. Null means the blank white texture.
    // The texture rect is left as it is.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return _texture.get(); }
    // Has a texture that is not the blank white one.
    bool hasPicture() const;

    // Sets texture, rect and content size (= the frame's original size). Null or a name the
    // cache does not know changes nothing.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // What the sprite shows, as a frame: the frame last set while texture and rect still
    // match it, otherwise one made from them. Owned by the sprite: retain it to keep it past
    // the next change.
    SpriteFrame* getSpriteFrame() const;
    // Whether `frame` shows what this sprite shows now.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Shows `rect` of the texture, untrimmed: the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _textureRect; }

    // Mirrors the picture only: box, anchor and content size stay as they are.
    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, const ColorRGB& color,
              uint8_t opacity) override;

protected:
    Sprite() = default;
    bool init() override;
    bool initWithTexture(Texture* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);

private:
    // Where the picture sits inside the content box (node space, y up).
    Rect pictureBoxInNode() const;

    RefPtr<Texture> _texture;
    Rect _textureRect;
    // Trimmed frames: the picture's offset from the box centre; the rect's size is the
    // picture's size, the content size the untrimmed one.
    Vec2 _frameOffset;
    Size _frameOriginalSize;
    // The frame last set, or the one last made by getSpriteFrame.
    mutable RefPtr<SpriteFrame> _spriteFrame;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace engine
