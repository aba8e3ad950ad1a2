/*
 * Turns the player's position into a layer position on each update: the anchor minus the scaled
 * player position, clamped to the bounds and cut to whole points. setUp fixes the bounds for a
 * room, and wantAnchorFor leaves a wish in _pendingCameraAnchorX, which update takes when the
 * player reaches it or when forced. keepPreviousAnchor needs such a wish and borrows the same
 * field to start from the old room's anchor.
 */
#include "scenes/ZUCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "level/ZUScrollDirection.h"
#include "world/ZUGridView.h"

bool ZUCamera::usesSideAnchor(int playerType) {
    return playerType == kZUObjectPlayerTypeMotorbike || playerType == kZUObjectPlayerTypeBoat;
}

void ZUCamera::setUp(const engine::Node& layer, const engine::Size& sizeInSubBlocks) {
    const float scale = layer.getScale();
    _cameraAnchor = engine::Vec2(0.0f, kAnchorHeight * scale);
    const engine::Vec2& origin = layer.getPosition();
    _cameraBounds =
        engine::Rect(origin.x, origin.y, sizeInSubBlocks.width * ZUGridView::kSubBlockSize * scale,
                     sizeInSubBlocks.height * ZUGridView::kSubBlockSize * scale);
    _lookDownOffset = 0.0f;
}

void ZUCamera::wantAnchorFor(int playerType, float windowWidth) {
    // In a window 512 points wide the side anchor is at about 170.7 and the middle one at 256.
    const float x = usesSideAnchor(playerType) ? windowWidth / 3.0f : windowWidth / 2.0f;
    if (x == _cameraAnchor.x) {
        _pendingCameraAnchorX.reset();
    } else {
        _pendingCameraAnchorX = x;
    }
}

bool ZUCamera::keepPreviousAnchor(const engine::Vec2& previousAnchor, const Subject& subject,
                                  engine::Node& layer, const engine::Size& window,
                                  int scrollDirection) {
    if (!_pendingCameraAnchorX || previousAnchor == engine::Vec2(0, 0) ||
        previousAnchor == engine::Vec2(*_pendingCameraAnchorX, _cameraAnchor.y)) {
        return false;
    }
    const float pending = *_pendingCameraAnchorX;
    // The forced update takes the old anchor as if it were the wanted one and empties the field,
    // so the real wish is put back afterwards and waits for the player.
    _pendingCameraAnchorX = previousAnchor.x;
    update(subject, true, layer, window, scrollDirection);
    _pendingCameraAnchorX = pending;
    return true;
}

void ZUCamera::update(const Subject& subject, bool force, engine::Node& layer,
                      const engine::Size& window, int scrollDirection) {
    const float scale = layer.getScale();
    const engine::Vec2& p = subject.position;

    const bool wantsToLookDown =
        subject.isDucking && !subject.isForcedDucking && !subject.sidewaysPressed;
    if (wantsToLookDown && !usesSideAnchor(subject.playerType) && !subject.isInWater) {
        // One point per update going down and two coming back: 64 updates to look down fully, 32
        // to return.
        _lookDownOffset = std::min(_lookDownOffset + 1.0f, kMaxLookDownOffset);
    } else {
        _lookDownOffset = std::max(_lookDownOffset - 2.0f, 0.0f);
    }

    // The sum is the player's x in the window. While a wish is pending the layer does not move
    // sideways, so the player crosses a still view until reaching the anchor.
    if (_pendingCameraAnchorX &&
        (scale * p.x + layer.getPositionX() <= *_pendingCameraAnchorX || force)) {
        _cameraAnchor.x = *_pendingCameraAnchorX;
        _pendingCameraAnchorX.reset();
    }

    float yS = scale * p.y;
    if (subject.isDucking) {
        yS += kDuckingCameraDrop;
    }
    // The layer rises as the player goes down: with the anchor at 192 and the player at -300, it
    // goes to 492.
    const float offsetY = std::clamp(_cameraAnchor.y - (yS - _lookDownOffset),
                                     std::min(_cameraBounds.origin.y, _cameraBounds.size.height),
                                     std::max(_cameraBounds.origin.y, _cameraBounds.size.height));
    const float newY = std::trunc(offsetY);

    // Negative for a room narrower than the window: 400 points in a window of 512 give -112.
    // std::clamp needs its limits in order, hence the min and max.
    const float scrollEnd = _cameraBounds.size.width - window.width;
    const float h =
        std::clamp(scale * p.x - _cameraAnchor.x, std::min(_cameraBounds.origin.x, scrollEnd),
                   std::max(_cameraBounds.origin.x, scrollEnd));
    const float newX = std::trunc(-h);

    // While the anchor waits for the player, only the height follows.
    if (_pendingCameraAnchorX) {
        layer.setPositionY(newY);
    } else {
        layer.setPosition(newX, newY);
    }

    // The present height becomes the limit, so the view does not go back up. A look down is left
    // out, or its passing offset would become lasting.
    if ((hasScrollDirection(scrollDirection, ZUScrollDirection::Down) ||
         hasScrollDirection(scrollDirection, ZUScrollDirection::LockDown)) &&
        !wantsToLookDown && _lookDownOffset == 0.0f) {
        _cameraBounds.origin.y = layer.getPositionY();
    }
    if (hasScrollDirection(scrollDirection, ZUScrollDirection::Right)) {
        _cameraBounds.origin.x = -layer.getPositionX();
    } else if (hasScrollDirection(scrollDirection, ZUScrollDirection::Left)) {
        // Makes the next scrollEnd the present scroll: with a window of 512 and the layer at -300
        // the width becomes 812, and 812 - 512 = 300.
        _cameraBounds.size.width = window.width - layer.getPositionX();
    }
}
