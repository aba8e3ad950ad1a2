#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Shows an animation's frames on a sprite in turn, over frames × delay seconds: frame i from
// i × delay seconds after the start (the first on the first step), the last one from then to
// the end. The frames and delay are taken when the action starts. On a target that is not a
// sprite, or with an animation without frames, it only takes its time.
class Animate : public IntervalAction {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);

    double getDuration() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateProgress(t); }
    void updateProgress(double t) override;

    Animation* getAnimation() const { return _animation.get(); }

protected:
    Animate() = default;
    bool init(Animation* animation);

private:
    RefPtr<Animation> _animation;
    std::vector<RefPtr<SpriteFrame>> _frames;  // as they were at the start
    double _delay = 0.0;
    Sprite* _sprite = nullptr;  // the target, when it is a sprite
    size_t _shown = 0;
    bool _shownAny = false;
};

}  // namespace engine
