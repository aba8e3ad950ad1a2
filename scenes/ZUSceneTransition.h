#pragma once

#include "engine/base/ColorRGBA.h"
#include "engine/base/Vec2.h"
#include "engine/scene/TransitionScene.h"
#include "scenes/eZUTransitionDirection.h"

namespace engine {
class MoveBy;
class RenderTexture;
class Scene;
}  // namespace engine

// Slides the picture of the running scene out of the window while the next scene's picture
// comes in from the opposite side, the two edge to edge. Used for room changes and for
// opening the shop.
//
// Neither scene is moved: both are drawn every frame into window-sized render textures, each
// cleared with its own room's colour, and only the node carrying the two textures slides. So
// both rooms stay live (whatever moves in them moves in the pictures) and keep their own
// background colours side by side.
//
// Directions other than the four edges, kZUTransitionDirectionNone included, slide like
// kZUTransitionDirectionRight.
class ZUSceneTransition : public engine::TransitionScene {
public:
    // Null without an incoming scene, or when it is already the running scene. The running
    // scene becomes the outgoing one; replace or push the running scene with the answer.
    static ZUSceneTransition* create(int direction, float duration, engine::Scene* scene);

    // The move of the slide node over the transition's duration, for `_direction`; null for
    // a duration the move cannot take (negative or not finite).
    engine::MoveBy* moveAction() const;

    void onEnter() override;
    void onExit() override;
    // Refreshes both pictures, then draws this scene's own children (the slide node) in place
    // of the two scenes.
    void visit(engine::DrawList& list, const engine::VisitState& state) override;

    // What a scene's picture is cleared with: the room's background colour for a room scene,
    // `fallback` for any other scene or for a room that keeps the current colour (a negative
    // component, as a room scene itself treats it).
    static engine::ColorRGBA clearColorOfScene(const engine::Scene* scene,
                                               const engine::ColorRGBA& fallback);

    int _direction = kZUTransitionDirectionRight;  // an eZUTransitionDirection
    // Children of `_slideNode` while the slide runs; null before and after.
    engine::RenderTexture* _inSceneTexture = nullptr;
    engine::RenderTexture* _outSceneTexture = nullptr;
    // A child of the transition while the slide runs; the move runs on it.
    engine::Node* _slideNode = nullptr;

protected:
    friend struct engine::Access;
    ZUSceneTransition() = default;
    bool initWithDirection(int direction, float duration, engine::Scene* scene);

private:
    // Where the incoming picture's centre starts, and how far the pair travels.
    engine::Vec2 inSceneStart() const;
    engine::Vec2 slideDelta() const;
    static engine::RenderTexture* createSceneTexture(const engine::Vec2& position);
    static void drawSceneInto(engine::RenderTexture* texture, engine::Scene* scene,
                              const engine::ColorRGBA& clear);
};
