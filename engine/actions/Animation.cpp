/*
 * Keeps a list of non-null frames with one shared delay, and derives the length from both.
 * Creation and the later setter apply the same delay check, but creation fails on a bad value
 * while the setter keeps the old one.
 */
#include "engine/actions/Animation.h"

#include <cmath>
#include <new>

namespace engine {

namespace {
bool isValidDelay(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}
}  // namespace

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    Animation* animation = new (std::nothrow) Animation();
    return autoreleasedOrNull(animation, animation && animation->init(frames, delayPerFrame));
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    if (!isValidDelay(delayPerFrame)) {
        return false;
    }
    _delayPerFrame = delayPerFrame;
    for (SpriteFrame* frame : frames) {
        addSpriteFrame(frame);
    }
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) {
        _frames.emplace_back(frame);
    }
}

void Animation::setDelayPerFrame(float seconds) {
    if (isValidDelay(seconds)) {
        _delayPerFrame = seconds;
    }
}

double Animation::getDuration() const {
    // Computed on each call, so it follows added frames: 8 frames of 0.25 s give 2 s, an empty
    // list 0.
    return static_cast<double>(_delayPerFrame) * static_cast<double>(_frames.size());
}

}  // namespace engine
