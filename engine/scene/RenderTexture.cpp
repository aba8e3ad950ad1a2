/*
 * Records node trees into a draw list, bracketed by beginTarget and endTarget. begin picks the
 * list and _list holds it until end, so a non-null _list marks an open recording and visitNode
 * needs a begin before it. While the director is drawing, its current list is used; otherwise a
 * private list is, which end hands to the renderer and then empties.
 */
#include "engine/scene/RenderTexture.h"

#include <new>

#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto* texture = new (std::nothrow) RenderTexture();
    return autoreleasedOrNull(texture, texture && texture->initWithSize(width, height));
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) {
        return false;
    }
    Renderer* renderer = Director::instance().renderer();
    // With no renderer a plain texture of the same size takes the target's place, so the node can
    // still be built.
    Texture* target = renderer != nullptr ? renderer->createRenderTarget(width, height)
                                          : Texture::createPlain("", width, height);
    if (target == nullptr) {
        return false;
    }
    _target = target;
    _sprite = Sprite::createWithTexture(target);
    if (!_sprite) {
        return false;
    }
    _sprite->setAnchorPoint(Vec2(0, 0));
    _sprite->setPosition(0, 0);
    addChild(_sprite.get());
    setContentSize(Size(float(width), float(height)));
    return true;
}

void RenderTexture::begin(const ColorRGBA& clear) {
    if (_list != nullptr) {
        return;
    }
    Director& director = Director::instance();
    if (director.isDrawing()) {
        _list = &director.currentDrawList();
    } else {
        _offscreen.clear();
        _list = &_offscreen;
    }
    _list->beginTarget(_target.get(), clear);
}

void RenderTexture::visitNode(Node* node) {
    if (_list == nullptr || node == nullptr) {
        return;
    }
    // A fresh VisitState passes on nothing from the node's ancestors, neither transform nor colour
    // nor opacity.
    node->visit(*_list, VisitState{});
}

void RenderTexture::end() {
    if (_list == nullptr) {
        return;
    }
    DrawList* list = _list;
    _list = nullptr;
    list->endTarget();
    if (list == &_offscreen) {
        if (Renderer* renderer = Director::instance().renderer()) {
            renderer->renderOffscreen(_offscreen);
        }
        _offscreen.clear();
    }
}

}  // namespace engine
