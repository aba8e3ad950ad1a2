#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Texture.h"

namespace engine {

// One picture inside a texture: a sheet cell or a whole loose picture.
//
// The rect is in texture pixels with its origin at the picture's top-left and y growing
// downwards, as sheets are laid out (unlike node geometry, which has y up). A sheet packer may
// trim transparent borders: `offset` is then where the trimmed picture's centre sits relative
// to the centre of the untrimmed one (y up), and `originalSize` is the untrimmed size, which
// is what a sprite showing the frame takes as its content size.
class SpriteFrame : public Ref {
public:
    // Untrimmed: offset zero, original size = rect size.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, const Vec2& offset,
                               const Size& originalSize);

    Texture* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

    // Same texture, rect, offset and original size; a null frame is never the same.
    bool isSameFrame(const SpriteFrame* other) const;

protected:
    SpriteFrame() = default;
    bool init(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);

private:
    RefPtr<Texture> _texture;
    Rect _rect;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
