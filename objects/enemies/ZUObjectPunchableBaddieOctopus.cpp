/*
 * Keeps a solid, unpunchable pot in place and swings an arm of separate tentacle pieces from it.
 * Some time after entry the pieces are created and attached to the room; from then on update
 * places each one by its index in _tentacles and moves the wave on. The pieces are the way to kill
 * it: when none of them has a parent any more, update calls the base's death directly.
 */
#include "objects/enemies/ZUObjectPunchableBaddieOctopus.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

namespace {

// The arm starts 16 points inside the pot's left edge and 8 below its centre.
constexpr float kRootInset = 16.0f;
constexpr float kRootDrop = 8.0f;
// The wave: each piece lags 0.16 rad behind the one before; the angle swings 35° either way
// about 19° above the leftward horizontal.
constexpr double kPhaseLag = 0.16;
// Four lags of 0.16, so at time 0 piece 4 is at phase 0, on the mean angle.
constexpr double kPhaseStart = -0.64;
constexpr double kWaveSpeed = 1.8;
constexpr float kSwingDegrees = 35.0f;
constexpr float kMeanDegrees = 19.0f;
constexpr float kRadiansPerDegree = 0.017453292f;
// Piece i lies 16 i + 20 points out, drawn in by a quarter of that times the angle's cosine.
constexpr float kPieceSpacing = 16.0f;
constexpr float kFirstPieceReach = 20.0f;
constexpr float kCurl = 0.25f;

}  // namespace

ZUObjectPunchableBaddieOctopus* ZUObjectPunchableBaddieOctopus::create() {
    return engine::make<ZUObjectPunchableBaddieOctopus>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieOctopus, ZUObjectPunchableBaddieOctopus)

bool ZUObjectPunchableBaddieOctopus::init() {
    if (!ZUObjectPunchableBaddie::init()) {
        return false;
    }
    // Done before onEnter starts the loop, so the loop begins with this delay.
    if (_patrolAnimation) {
        _patrolAnimation->setDelayPerFrame(kPatrolFrameSeconds);
    }
    return true;
}

engine::Size ZUObjectPunchableBaddieOctopus::sizeInSubBlocks() const {
    return {4.0f, 5.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieOctopus::eligibleTextures() const {
    return {"Octopus_In_Pot00.png"};
}

std::vector<std::string> ZUObjectPunchableBaddieOctopus::patrolAnimationFrameNames() const {
    return {"Octopus_In_Pot00.png", "Octopus_In_Pot01.png"};
}

bool ZUObjectPunchableBaddieOctopus::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return true;
}

// Changes nothing and lets the punch pass on; the death in update goes round this override.
bool ZUObjectPunchableBaddieOctopus::gotPunched() {
    return false;
}

void ZUObjectPunchableBaddieOctopus::onEntryFinished() {
    ZUObjectPunchableBaddie::onEntryFinished();
    // A second entry keeps the arm it has. If two calls are ever waiting, the check in
    // createTentacles lets just the first one build it.
    if (_tentacles.empty()) {
        runAction(
            engine::Sequence::create({engine::DelayTime::create(kTentacleDelay),
                                      engine::CallFunc::create([this] { createTentacles(); })}));
    }
    setLocalZOrder(kZOrder);
}

void ZUObjectPunchableBaddieOctopus::createTentacles() {
    // Once only, and only in a room: an octopus that has left before its call makes none.
    if (!_tentacles.empty() || _gameScene == nullptr || getParent() == nullptr) {
        return;
    }
    const engine::Vec2 cell = positionInSubBlocks();
    // n runs 0, −1, −2 and so on, so the pieces are attached one cell further left each time and
    // stored from the root outwards.
    for (int n = 0; n > -kTentacleCount; --n) {
        ZUObjectPunchableBaddieOctopusTentaclePiece* piece =
            ZUObjectPunchableBaddieOctopusTentaclePiece::create();
        // A piece that could not be made takes no index, so the arm is shorter but has no gap.
        if (piece == nullptr) {
            continue;
        }
        _tentacles.pushBack(piece);
        _gameScene->attachObject(piece, engine::Vec2(cell.x + float(n), cell.y));
    }
    // Puts the new pieces on the wave at once instead of leaving them in their grid cells until
    // the next frame.
    update(0.0f);
}

// Piece 4 at time 0 has phase 0 and so an angle of 19°. Its reach of 16 × 4 + 20 = 84 is drawn in
// by 21 × cos 19° to about 64, which puts it about 61 points left of the root and 21 above it.
engine::Vec2 ZUObjectPunchableBaddieOctopus::tentaclePosition(int index, double waveTime,
                                                              const engine::Vec2& root) {
    const float s = float(double(float(kPhaseLag * index + kPhaseStart)) + waveTime * kWaveSpeed);
    const float d = (std::sin(s) * kSwingDegrees + kMeanDegrees) * kRadiansPerDegree;
    const float l = kPieceSpacing * float(index) + kFirstPieceReach;
    const float r = l - kCurl * l * std::cos(d);
    return {root.x - r * std::cos(d), root.y + r * std::sin(d)};
}

void ZUObjectPunchableBaddieOctopus::update(float) {
    // Needed for the death test below as well: none_of is true for an empty list, so without this
    // the octopus would die before its arm existed.
    if (_tentacles.empty()) {
        return;
    }
    const engine::Vec2 root(getPositionX() - getAnchorPointInPoints().x + kRootInset,
                            getPositionY() - kRootDrop);
    // Pieces that have left the room stay in the list, so the others keep their index and their
    // place on the arm.
    for (size_t i = 0; i < _tentacles.size(); ++i) {
        _tentacles.at(i)->setPosition(tentaclePosition(int(i), _waveTime, root));
    }
    _waveTime += kWaveStep;
    const bool armGone =
        std::none_of(_tentacles.begin(), _tentacles.end(),
                     [](const engine::Node* piece) { return piece->getParent() != nullptr; });
    if (armGone) {
        // Named with its class because this class's own gotPunched only answers false.
        ZUObjectPunchableBaddie::gotPunched();
    }
}
