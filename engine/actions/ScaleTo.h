#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Scales the target from its scale at the start to (scaleX, scaleY), through setScaleX and
// setScaleY, ending exactly on it. Negative scales mirror the node.
class ScaleTo : public IntervalAction {
public:
    // Both axes to `scale`. Null for a bad duration or a non-finite scale.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool init(float duration, float scaleX, float scaleY);

private:
    float _endX = 1.0f;
    float _endY = 1.0f;
    float _startX = 1.0f;
    float _startY = 1.0f;
};

}  // namespace engine
