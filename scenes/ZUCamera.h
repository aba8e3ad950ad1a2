#pragma once

#include <optional>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "level/eZUObjectPlayerType.h"

namespace engine {
class Node;
}

// The play scene's camera: it moves the room layer so that the player stays at an anchor
// point of the window, within the room, looking down while the player ducks, and never back
// the way a one-way room scrolls. All values are window points except the subject's
// position, which is in room-layer points.
class ZUCamera {
public:
    // Half the height of the 24 rows that fit a window: the anchor's height, before scaling.
    static constexpr float kAnchorHeight = 192.0f;
    static constexpr float kMaxLookDownOffset = 64.0f;
    static constexpr float kDuckingCameraDrop = 4.4f;

    // What the camera reads of the player each update.
    struct Subject {
        engine::Vec2 position;
        bool isDucking = false;
        bool isForcedDucking = false;
        bool isInWater = false;
        bool sidewaysPressed = false;  // the HUD's left or right
        eZUObjectPlayerType playerType = kZUObjectPlayerTypeStandard;
    };

    // Whether the form keeps the player at a third of the window to see ahead.
    static bool usesSideAnchor(int playerType);

    // A new room: the anchor at the middle height (x 0 until a player sets one) and the
    // bounds of a room of `sizeInSubBlocks` shown by `layer`.
    void setUp(const engine::Node& layer, const engine::Size& sizeInSubBlocks);
    // The anchor that a player of `playerType` wants, taken at the next update that allows
    // it; none when it is the anchor already.
    void wantAnchorFor(int playerType, float windowWidth);
    // Coming from another room: keeps the old room's anchor `previousAnchor` until the player
    // walks to the new one, so the view does not jump at the door. Answers whether it did
    // (the update that follows is then not forced).
    bool keepPreviousAnchor(const engine::Vec2& previousAnchor, const Subject& subject,
                            engine::Node& layer, const engine::Size& window, int scrollDirection);
    // One step: moves `layer` for `subject`. `force` takes a pending anchor at once.
    void update(const Subject& subject, bool force, engine::Node& layer, const engine::Size& window,
                int scrollDirection);

    engine::Rect _cameraBounds;
    engine::Vec2 _cameraAnchor;
    std::optional<float> _pendingCameraAnchorX;
    float _lookDownOffset = 0.0f;
};
