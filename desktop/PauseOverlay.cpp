/*
 * Builds the pause picture as a small node tree: a blank white sprite sized to the whole window,
 * tinted black and made partly see-through, then three centred lines of text. If any piece cannot
 * be made, the result is null instead of a partly filled overlay.
 */
#include "desktop/PauseOverlay.h"

#include "engine/base/ColorRGB.h"
#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "ui/ZUBMFont.h"

namespace {

// A line of text centred on (x, y), `scale` times the font's size.
bool addLine(engine::Node* overlay, const char* text, float x, float y, float scale) {
    ZUBMFont* label = ZUBMFont::createWithString(text, true);
    if (label == nullptr) {
        return false;
    }
    label->setHorizontalAlignment(ZUBMFont::kTextAlignmentCenter, true);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setScale(scale);
    label->setPosition(x, y);
    overlay->addChild(label);
    return true;
}

}  // namespace

engine::Node* PauseOverlay::create(const engine::Size& size) {
    engine::Node* overlay = engine::Node::create();
    engine::Sprite* dim =
        engine::Sprite::createWithTexture(engine::TextureCache::instance().blankWhite());
    if (overlay == nullptr || dim == nullptr) {
        return nullptr;
    }
    dim->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    dim->setAnchorPoint(engine::Vec2(0, 0));
    dim->setColor(engine::ColorRGB(0, 0, 0));
    dim->setOpacity(kDimOpacity);
    overlay->addChild(dim);

    const float x = size.width / 2.0f;
    const float y = size.height / 2.0f;
    // The chain stops at the first line that fails. Offsets are shares of the height with y
    // growing upwards, so for a height of 360 the lines centre at 216, 158.4 and 129.6.
    const bool written = addLine(overlay, kTitle, x, y + 0.1f * size.height, 3.0f) &&
                         addLine(overlay, kResumeHint, x, y - 0.06f * size.height, 1.5f) &&
                         addLine(overlay, kQuitHint, x, y - 0.14f * size.height, 1.5f);
    return written ? overlay : nullptr;
}
