#include "engine/actions/InstantAction.h"

namespace engine {

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _performed = false;
}

void InstantAction::step(float) {
    updateProgress(1.0);
}

void InstantAction::updateProgress(double) {
    if (_performed) {
        return;
    }
    // Marked first: perform may stop or re-run this very action.
    _performed = true;
    perform();
}

}  // namespace engine
