/*
 * Moves a flame in equal steps along a heading that turns a little each frame, which closes the
 * path into a circle without storing a centre.
 */
#include "objects/hazards/ZUObjectDeathBoundFlameCircle.h"

#include <cmath>

#include "world/ZUObjectTypeTable.h"

ZUObjectDeathBoundFlameCircle* ZUObjectDeathBoundFlameCircle::create() {
    return engine::make<ZUObjectDeathBoundFlameCircle>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeDeathBoundFlameCircle, ZUObjectDeathBoundFlameCircle)

bool ZUObjectDeathBoundFlameCircle::init() {
    if (!ZUObjectDeathBoundFlame::init()) {
        return false;
    }
    _orbitAngle = kStartAngle;
    _orbitSpeed = kStepLength;
    return true;
}

void ZUObjectDeathBoundFlameCircle::update(float) {
    const float dx = std::cos(_orbitAngle) * _orbitSpeed;
    const float dy = std::sin(_orbitAngle) * _orbitSpeed;
    setPosition(getPositionX() + dx, getPositionY() + dy);
    // The radius is step over turn, 1 / 0.0167 or about 60 points, so changing _orbitSpeed alters
    // the pace but not the circle.
    _orbitAngle = float(double(_orbitAngle) - double(_orbitSpeed) * kTurnPerPoint);
    setFlippedX(std::fabs(dx) > kTurnedAboveSideways);
}
