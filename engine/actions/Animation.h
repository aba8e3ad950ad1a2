#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A list of sprite frames shown in turn, each for the same delay. Null frames are skipped
// when the list is built, so a missing picture shortens the animation instead of breaking it.
// The delay may be changed later; animations started after that use the new one.
class Animation : public Ref {
public:
    // Null for a negative or non-finite delay.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);

    // A null frame is ignored.
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    size_t getFrameCount() const { return _frames.size(); }

    float getDelayPerFrame() const { return _delayPerFrame; }
    // A negative or non-finite delay is ignored.
    void setDelayPerFrame(float seconds);

    // Frames × delay, in seconds.
    double getDuration() const;

protected:
    Animation() = default;
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame);

private:
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerFrame = 0.0f;
};

}  // namespace engine
