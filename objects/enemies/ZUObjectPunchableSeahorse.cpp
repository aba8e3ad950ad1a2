/*
 * Moves a seahorse between two heights while a sine wave sways it sideways and its rotation eases
 * after the sway. onFirstEnter must have set the top of the travel before update can measure from
 * it. Each turn reverses the direction, mirrors the sway and advances the leg count, which decides
 * whether the sway fades or grows.
 */
#include "objects/enemies/ZUObjectPunchableSeahorse.h"

#include <cmath>

#include "state/ZURandom.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectPunchableSeahorse* ZUObjectPunchableSeahorse::create() {
    return engine::make<ZUObjectPunchableSeahorse>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableSeahorse, ZUObjectPunchableSeahorse)

bool ZUObjectPunchableSeahorse::init() {
    if (!ZUObjectPunchableBaddie::init()) {
        return false;
    }
    _verticalSpeed = kSpeed;
    _legCount = 0;
    _swayScale = 1.0f;
    return true;
}

engine::Size ZUObjectPunchableSeahorse::sizeInSubBlocks() const {
    return {1.0f, 2.0f};
}

std::vector<std::string> ZUObjectPunchableSeahorse::eligibleTextures() const {
    return {kFrame};
}

void ZUObjectPunchableSeahorse::onEnter() {
    ZUObjectPunchableBaddie::onEnter();
    setFlippedX(true);
}

void ZUObjectPunchableSeahorse::onFirstEnter() {
    _swayPhase = float(ZURandom::below(kPhaseRange));
    const long offset = ZURandom::below(kOffsetRange) + kLowestOffset;
    // Only the reference height is shifted; the object itself stays where it was placed.
    _startPosition = getPosition() + engine::Vec2(0.0f, float(offset));
}

void ZUObjectPunchableSeahorse::turn(float y) {
    setPositionY(y);
    _verticalSpeed = -_verticalSpeed;
    ++_legCount;
    _swayScale = -_swayScale;
}

void ZUObjectPunchableSeahorse::update(float) {
    const float top = _startPosition.y;
    const float y = getPositionY();
    if (y <= top - kTravel) {
        turn(top - kTravel);
    } else if (y > top) {
        // The test is strict, so a start exactly on the top sets off downwards instead of turning
        // at once.
        turn(top);
    }
    const float sway = std::sin(kSwayFrequency * _swayPhase) * _swayScale;
    const float tilt = sway < 0.0f ? kTilt : 0.0f;
    // Closes a tenth of the gap each frame: from 0 towards 15 degrees it goes to 1.5, then 2.85.
    setRotation(getRotation() + (tilt - getRotation()) * kTiltShare);
    // Shrinking over two legs, growing back over the next two.
    if ((_legCount / 2) % 2 != 0) {
        // Dividing by 0.99 undoes the shrinking of legs 0 and 1 during legs 2 and 3. A full leg is
        // 48 / 0.75, about 64 frames, so two legs take the sway down to roughly 0.28 of its size.
        _swayScale = float(double(_swayScale) / kSwayFade);
    } else {
        _swayScale = float(double(_swayScale) * kSwayFade);
    }
    setPosition(getPositionX() + sway, getPositionY() - _verticalSpeed);
    _swayPhase += kPhaseStep;
}
