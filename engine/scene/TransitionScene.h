#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that shows the change from the running scene to another. It holds both: the
// incoming scene enters when the transition starts, and hears that its entry is finished when
// the transition ends; the outgoing scene hears that its exit has started at the start and
// leaves at the end (cleaned up when the transition replaced it, kept when it was pushed).
//
// This base draws the outgoing scene, then the incoming one; subclasses animate and call
// `hideOutShowIn` and `finish`.
class TransitionScene : public Scene {
public:
    // Null without an incoming scene.
    static TransitionScene* create(float duration, Scene* inScene);

    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawList& list, const VisitState& state) override;

    // Steps for subclasses' action sequences.
    void hideOutShowIn();
    void finish();

    // Called by the director when the transition is shown.
    void takeOutgoingScene(Scene* outgoing, bool cleanupWhenDone);

protected:
    TransitionScene() = default;
    virtual bool initWithDuration(float duration, Scene* inScene);

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0.0f;
    bool _cleanupOutgoing = true;
};

}  // namespace engine
