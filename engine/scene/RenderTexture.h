#pragma once

#include "engine/base/ColorRGBA.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace engine {

// An off-screen picture that node trees are drawn into, shown by a sprite.
//
// The target is drawn in like the screen: points map to pixels one to one, with (0, 0) the
// bottom-left corner of the picture, so the sprite shows it upright without a flip.
//
//   begin(clear) · visitNode(tree)… · end()
//
// While the director draws a frame these go into that frame's draw list, between a
// BeginTarget and an EndTarget command, so the target is filled just before whatever follows
// samples it. Outside a frame they go into a list of their own, handed to the renderer at
// `end` (dropped when there is no renderer).
//
// The node's content size is the target's size. Its sprite is a child anchored at its
// bottom-left corner, at (0, 0): it covers the node's box until moved.
class RenderTexture : public Node {
public:
    // Null for a size that is not positive.
    static RenderTexture* create(int width, int height);

    Sprite* getSprite() const { return _sprite.get(); }
    Texture* getTexture() const { return _target.get(); }

    // Starts drawing into the target, cleared to `clear`. Ignored while already begun.
    void begin(const ColorRGBA& clear);
    // Draws `node` and its subtree in the node's own parent-less coordinates. Ignored outside
    // begin … end.
    void visitNode(Node* node);
    // Ignored without a begin.
    void end();
    bool isDrawingInto() const { return _list != nullptr; }

protected:
    RenderTexture() = default;
    bool initWithSize(int width, int height);

private:
    RefPtr<Texture> _target;
    RefPtr<Sprite> _sprite;
    // The list being drawn into between begin and end: the frame's or `_offscreen`.
    DrawList* _list = nullptr;
    DrawList _offscreen;
};

}  // namespace engine
