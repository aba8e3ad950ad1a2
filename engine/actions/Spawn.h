#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs its parts together, as one interval action as long as the longest part. All parts
// start when the spawn starts; each ends (updated to 1 and stopped) at its own duration,
// parts that end on the same step in list order.
//
// A part may stop the spawn (see Sequence); stopping the spawn stops the parts still running.
class Spawn : public IntervalAction {
public:
    // Null for an empty list, a null action, or the same action listed twice.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    double getDuration() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateProgress(t); }
    void updateProgress(double t) override;

    size_t getPartCount() const { return _parts.size(); }

protected:
    Spawn() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    void stopRunningParts();

    struct Part {
        RefPtr<FiniteTimeAction> action;
        double duration = 0.0;  // taken at the start of the run
        bool running = false;
    };
    std::vector<Part> _parts;
    uint64_t _run = 0;
};

}  // namespace engine
