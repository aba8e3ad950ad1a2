/*
 * Turns the progress of an interval action into a frame index and hands that frame to the sprite
 * when the index changes. Starting copies the frame list and the delay, so later edits to the
 * animation leave a run untouched. Stopping drops the sprite and the copied frames, after which
 * progress calls do nothing.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    Animate* action = new (std::nothrow) Animate();
    return autoreleasedOrNull(action, action && action->init(animation));
}

bool Animate::init(Animation* animation) {
    if (animation == nullptr) {
        return false;
    }
    _animation = animation;
    return true;
}

double Animate::getDuration() const {
    return _animation->getDuration();
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _frames = _animation->getFrames();
    _delay = _animation->getDelayPerFrame();
    _sprite = dynamic_cast<Sprite*>(target);
    _shownAny = false;
}

void Animate::stop() {
    _sprite = nullptr;
    _frames.clear();
    IntervalAction::stop();
}

void Animate::updateProgress(double t) {
    if (_sprite == nullptr || _frames.empty()) {
        return;
    }
    const size_t last = _frames.size() - 1;
    size_t index = last;
    // With 4 frames of 0.1 s, t = 0.5 gives floor(2.00001), frame 2. A zero delay goes straight to
    // the last frame, which also avoids dividing by it.
    if (t < 1.0 && _delay > 0.0) {
        // Frame boundaries get the same tolerance as action ends.
        double frame = std::floor(t * double(_frames.size()) + kTimeTolerance / _delay);
        index = frame < double(last) ? static_cast<size_t>(std::max(frame, 0.0)) : last;
    }
    // A picture set from elsewhere stays until the index next changes.
    if (_shownAny && index == _shown) {
        return;
    }
    _shown = index;
    _shownAny = true;
    _sprite->setSpriteFrame(_frames[index].get());
}

}  // namespace engine
