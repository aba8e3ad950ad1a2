/*
 * Builds the player in its walking and vehicle forms and moves it frame by frame. Each update adds
 * the velocity to the position, lets collision correct both, applies gravity or lift and then
 * reads the held controls, so input shows in the next frame's move. setPosition keeps the claimed
 * grid cells in step with the node, and the collision and crawling code work from that cell. The
 * hit flags are cleared and refilled on every update, with the previous floor contact kept apart.
 * Velocities are in points per frame, not per second.
 */
#include "player/ZUObjectPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "player/ZUObjectPlayerBoat.h"
#include "player/ZUObjectPlayerCopter.h"
#include "player/ZUObjectPlayerMotorbike.h"
#include "player/ZUObjectPlayerWater.h"
#include "player/ZUObjectPlayerWaterFalling.h"
#include "player/ZUPlayerCollision.h"
#include "world/ZUGridView.h"
#include "world/ZUHudInput.h"
#include "world/ZUWorld.h"

namespace {

// Below this the player counts as standing still for ducking.
constexpr float kStillSpeed = 1.1920929e-7f;

// Each value is one leg of a two-step cycle, so a full blink takes 0.5 seconds and a full change
// of tint 1 second.
constexpr float kBlinkHalfPeriod = 0.25f;
constexpr float kFlightTintHalfPeriod = 0.5f;
const engine::ColorRGB kFlightTint(255, 128, 255);

// Forever: out and back in, or to a colour and back to white.
engine::Action* blinking() {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(kBlinkHalfPeriod, 0), engine::FadeIn::create(kBlinkHalfPeriod)}));
}

engine::Action* flightTint() {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::TintTo::create(kFlightTintHalfPeriod, kFlightTint),
         engine::TintTo::create(kFlightTintHalfPeriod, engine::ColorRGB::white())}));
}

}  // namespace

// Shared by all players and negated after each use: x moves 2 points left on one step and 2 back
// on the next.
float ZUObjectPlayer::s_shudderOffset = 2.0f;

// --- Creation -----------------------------------------------------------------------------

ZUObjectPlayer* ZUObjectPlayer::createWithType(eZUObjectPlayerType type) {
    // Every kind is made with the same initialiser.
    const auto init = &ZUObjectPlayer::initWithType;
    switch (type) {
        case kZUObjectPlayerTypeWater:
            return engine::make<ZUObjectPlayerWater>(init, type);
        case kZUObjectPlayerTypeMotorbike:
            return engine::make<ZUObjectPlayerMotorbike>(init, type);
        case kZUObjectPlayerTypeCopter:
            return engine::make<ZUObjectPlayerCopter>(init, type);
        case kZUObjectPlayerTypeBoat:
            return engine::make<ZUObjectPlayerBoat>(init, type);
        case kZUObjectPlayerTypeWaterFalling:
            return engine::make<ZUObjectPlayerWaterFalling>(init, type);
        // A type without a class of its own, the standard one included, becomes a plain
        // ZUObjectPlayer.
        default:
            return engine::make<ZUObjectPlayer>(init, type);
    }
}

ZUObjectPlayer::~ZUObjectPlayer() = default;

bool ZUObjectPlayer::initWithType(eZUObjectPlayerType type) {
    if (!init()) {
        return false;
    }
    // Stored only after init has succeeded, so code run by init must not depend on the requested
    // type.
    _playerType = type;
    return true;
}

bool ZUObjectPlayer::init() {
    if (!ZUObject::init()) {
        return false;
    }
    // The tint of invincibility and flight outlives frame changes.
    _resetsColorOnFrameChange = false;
    const std::vector<std::string> frames = eligibleTextures();
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    // Guards the lookups below against a list of textures too short to hold a ducking frame.
    if (frames.size() > kFrameDucking) {
        const engine::SpriteFrame* standing = cache.getSpriteFrameByName(frames[kFrameStanding]);
        const engine::SpriteFrame* ducking = cache.getSpriteFrameByName(frames[kFrameDucking]);
        if (standing != nullptr && ducking != nullptr) {
            // Half the difference in height is how far the middle sinks when the feet stay put:
            // frames 40 and 24 high give 8.
            _duckDrop =
                (standing->getOriginalSize().height - ducking->getOriginalSize().height) / 2.0f;
        }
    }
    setSizeInSubBlocks(kStandingSize);
    setTextureIndex(kFrameStanding);

    _fistSprite = engine::Sprite::createWithSpriteFrameName(kFistFrame);
    // A missing fist picture is survivable, since an empty sprite takes its place. Later code uses
    // both fist sprites without testing them, so init fails if either cannot be made.
    if (_fistSprite == nullptr) {
        _fistSprite = engine::Sprite::create();
    }
    if (_fistSprite == nullptr) {
        return false;
    }
    _fistSprite->setVisible(false);
    addChild(_fistSprite);
    _heldFistSprite = engine::Sprite::createWithSpriteFrame(_fistSprite->getSpriteFrame());
    if (_heldFistSprite == nullptr) {
        return false;
    }
    _heldFistSprite->setVisible(false);
    addChild(_heldFistSprite);
    placeFist(_fistSprite);

    // Built now, run by the timed powers.
    _blinkAction = blinking();
    _flightTintAction = flightTint();
    if (!_blinkAction || !_flightTintAction) {
        return false;
    }

    // Built now, shown only while flying.
    _flightProgressBar = engine::Sprite::createWithSpriteFrameName(kProgressBarFrame);
    // The bar is optional: without its picture init still succeeds, and the flight code tests the
    // pointer before using it.
    if (_flightProgressBar) {
        _flightBarFullRect = _flightProgressBar->getTextureRect();
        _flightProgressBar->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // Placed from the standing size set above: centred 4 points beyond the player's right
        // edge, with its foot 2 points up.
        _flightProgressBar->setPosition(getContentSize().width + 4.0f, 2.0f);
        _flightProgressBar->setOpacity(229);
        if (engine::Sprite* outline =
                engine::Sprite::createWithSpriteFrameName(kProgressBarOutlineFrame)) {
            outline->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            outline->setOpacity(128);
            _flightProgressBar->addChild(outline, 1);
        }
    }
    return true;
}

// --- Capabilities -------------------------------------------------------------------------

bool ZUObjectPlayer::canUseCopter() {
    // Water rules out the copter, the motorbike, flight and the ring whatever the capabilities
    // say. Ladders have no such limit.
    return _capabilities.copter && !_isInWater;
}

bool ZUObjectPlayer::canUseMotorbike() {
    return _capabilities.motorbike && !_isInWater;
}

bool ZUObjectPlayer::canFly() {
    return _capabilities.fly && !_isInWater;
}

bool ZUObjectPlayer::canUseRing() {
    return _capabilities.ring && !_isInWater;
}

bool ZUObjectPlayer::canUseLadder() {
    return _capabilities.ladder;
}

bool ZUObjectPlayer::isOnFloor() {
    // Contact from the previous frame counts as well. If the floor is touched in frame 1 and lost
    // in frame 2, the player can still jump in frame 2 but not in frame 3.
    return _hitFloor || _isOnFloor;
}

bool ZUObjectPlayer::isAlive() {
    // A sinking vehicle is reported as alive even though the field is false, so code that reads
    // _isAlive directly sees a different answer.
    return _isAlive || _isSinking;
}

// --- Input --------------------------------------------------------------------------------

void ZUObjectPlayer::processInput(bool fromTouch) {
    // Controls are ignored during a shudder. Otherwise fromTouch matters for punches and jumps:
    // update passes false every frame, so holding a button carries a jump on but never starts a
    // new one.
    if (_isShuddering) {
        setPositionX(getPositionX() - s_shudderOffset);
        s_shudderOffset = -s_shudderOffset;
    } else {
        // The state at the start of the call chooses the branch further down.
        const eZUObjectPlayer_LadderState ladderState = _ladderState;
        const bool left = isLeftHeld();
        const bool right = isRightHeld();
        const bool up = isUpHeld();
        const bool down = isDownHeld();

        if (down) {
            moveDown();
        } else if (!_isForcedDucking) {
            // Releasing the button stands the player up, except in a forced duck, which
            // crawlUnderLowCeilings ends when there is room.
            setDucking(false);
        }
        if (up) {
            moveUp();
        }
        if (!isOnFloor() && !_isForcedDucking) {
            setDucking(false);
        }

        if (ladderState == kZUObjectPlayer_LadderStateClimbing) {
            // A climber moves only vertically. With neither up nor down held the vertical speed is
            // cleared too, which cancels the gravity update has just applied and holds the player
            // still. Only then does left or right let go of the ladder.
            _velocityX = 0.0f;
            if (!up && !down) {
                _velocityY = 0.0f;
                if (left || right) {
                    setLadderState(kZUObjectPlayer_LadderStateNone);
                    // Letting go near the room's top would jump out of it.
                    if (getPositionY() < -getContentSize().height) {
                        jump();
                    }
                }
            }
        } else {
            if (left) {
                moveLeft();
            } else if (right) {
                moveRight();
            }
            // A ducking player loses speed twice a frame.
            if ((_velocityX > 0.0f && !right) || _isDucking) {
                _velocityX *= _friction;
            }
            // Both conditions include ducking, so with a friction of 0.8 a ducking speed of 10
            // becomes 8 above and 6.4 here.
            if ((_velocityX < 0.0f && !left) || _isDucking) {
                _velocityX *= _friction;
            }
            if (!_isDucking) {
                const bool jumpHeld = isJumpHeld();
                if (isPunchHeld() && fromTouch) {
                    punch();
                }
                if (jumpHeld && fromTouch && isOnFloor()) {
                    _isJumping = true;
                    if (_playerType != kZUObjectPlayerTypeCopter) {
                        engine::Platform::instance().audio().playEffect(kJumpSound);
                    }
                }
                // The jump is pushed every frame the button stays held, up to a limit.
                if (!jumpHeld || _jumpFrames >= kLongestJumpPush) {
                    // Also stops a button that stays down from pushing again, because a new jump
                    // needs a fresh touch on the floor.
                    _isJumping = false;
                    _jumpFrames = 0;
                } else if (_isJumping) {
                    // jump sets the speed afresh rather than adding to it, so each push makes up
                    // for the gravity taken off in between. With a limit of 10, ten calls push and
                    // the eleventh ends the jump.
                    _jumpFrames += 1;
                    jump();
                } else {
                    _jumpFrames = 0;
                }
            }
        }
    }

    // Caps how high a flyer can go. Touching or climbing a ladder lifts the cap.
    if (_isFlying && getPositionY() > kFlightCeilingY &&
        _ladderState == kZUObjectPlayer_LadderStateNone && !_isTouchingLadder && !_isAtLadder) {
        setPositionY(kFlightCeilingY);
        _velocityY = 0.0f;
    }
}

void ZUObjectPlayer::moveRight() {
    // Speed is gained only when already facing right. The first call after a turn just flips the
    // sprite at the end, while friction in processInput wears off the old leftward speed.
    if (!isFlippedX() && !_isDucking) {
        _velocityX += kWalkAcceleration;
    }
    // An ordinary duck gains no speed at all; a forced one crawls, so the player can get out of
    // the passage.
    if (_isForcedDucking) {
        _velocityX += kCrawlAcceleration;
    }
    _velocityX = std::min(_velocityX, kTopWalkSpeed);
    setFlippedX(false);
}

void ZUObjectPlayer::moveLeft() {
    // Flipped means facing left, so this mirrors moveRight with the signs reversed.
    if (isFlippedX() && !_isDucking) {
        _velocityX -= kWalkAcceleration;
    }
    if (_isForcedDucking) {
        _velocityX -= kCrawlAcceleration;
    }
    _velocityX = std::max(_velocityX, -kTopWalkSpeed);
    setFlippedX(true);
}

void ZUObjectPlayer::moveDown() {
    if (_ladderState == kZUObjectPlayer_LadderStateClimbing) {
        _velocityY = -kClimbSpeed;
    } else if (_isInWater || _isFlying) {
        // Set, not accumulated: with a gravity of 0.5 the player sinks at a steady 1.5 points a
        // frame.
        _velocityY = -3.0f * _gravity;
    } else if (isOnFloor() && !_isTouchingLadder &&
               ((!isLeftHeld() && !isRightHeld()) || std::fabs(_velocityX) < kStillSpeed)) {
        // Reached only on a floor, away from ladders, and with no side button held or practically
        // no speed, so a running player does not drop into a duck.
        setDucking(true);
    }
}

void ZUObjectPlayer::moveUp() {
    // A swimmer gets nothing from up, because update makes it rise by itself.
    if (_ladderState == kZUObjectPlayer_LadderStateClimbing) {
        _velocityY = kClimbSpeed;
    } else if (_isFlying) {
        _velocityY = 3.0f * _gravity;
    }
}

void ZUObjectPlayer::moveRightForScheduler(float) {
    moveRight();
}

void ZUObjectPlayer::jump() {
    _velocityY = jumpSpeed(_velocityX);
}

// --- State --------------------------------------------------------------------------------

void ZUObjectPlayer::setAlive(bool alive) {
    if (alive == _isAlive) {
        return;
    }
    _isAlive = alive;
    if (alive) {
        resume();
    } else {
        pause();
    }
}

void ZUObjectPlayer::setInWater(bool inWater) {
    // Acts only on a change, so the entry work below runs once per dive.
    if (inWater == _isInWater) {
        return;
    }
    if (inWater) {
        setSizeInSubBlocks(kSwimmingSize);
        if (_hudInputDelegate != nullptr) {
            _hudInputDelegate->showJump(false);
        }
        setIsFlying(false);
        // updateRingPunch does not run while canUseRing refuses in water, so a glove in flight
        // would never finish. The punch is therefore ended here.
        _isPunching = false;
        _fistSprite->setVisible(false);
        _heldFistSprite->setVisible(false);
    }
    // Leaving water keeps the swimming size until the next change of pose.
    _isInWater = inWater;
}

void ZUObjectPlayer::setHudInputDelegate(ZUHudInput* hud) {
    _hudInputDelegate = hud;
    if (hud != nullptr) {
        hud->showAllButtons();
    }
}

void ZUObjectPlayer::recordSafeRespawnPositions() {
    // Only a place where the player stands or swims is worth returning to.
    if (!isOnFloor() && !_isInWater) {
        return;
    }
    if (_gameScene != nullptr) {
        const int row = ZUGridView::wholeCells(float(_subBlockY) + sizeInSubBlocks().height + 1.0f);
        for (int column = _subBlockX; column < _subBlockX + _collisionColumns; ++column) {
            ZUSubBlock* cell = grid().subBlock(column, row);
            // Cells outside the room and the player's own say nothing about the ground and are
            // skipped.
            if (cell == nullptr || containsSubBlock(cell)) {
                continue;
            }
            // On dry land one open cell underfoot rejects the place, so a spot half over a ledge
            // is not recorded.
            if (!cell->_isSolid && !_isInWater) {
                return;
            }
        }
    }
    const engine::Vec2 position = getPosition();
    for (const engine::Vec2& safe : _safeRespawnPositions) {
        // One place is kept per height: -99.8 and -100.2 both round to -100, so walking along a
        // level floor adds nothing after the first.
        if (std::round(safe.y) == std::round(position.y)) {
            return;
        }
    }
    // The newest place goes to the front, so trimming the back drops the oldest.
    _safeRespawnPositions.insert(_safeRespawnPositions.begin(), position);
    if (_safeRespawnPositions.size() > size_t(kMaxSafeRespawnPositions)) {
        _safeRespawnPositions.pop_back();
    }
}

// --- Engine -------------------------------------------------------------------------------

void ZUObjectPlayer::setPosition(const engine::Vec2& position) {
    ZUObject::setPosition(position);
    // A dead player's node can still be moved, but its cell and claim stay where they were.
    if (!_isAlive) {
        return;
    }
    const engine::Vec2 anchor = getAnchorPointInPoints();
    // The cell is that of the top left corner, found by stepping from the position by the anchor.
    const int column = ZUGridView::columnOf(position.x - anchor.x);
    const int row = ZUGridView::rowOf(position.y + anchor.y);
    const bool moved = column != _subBlockX || row != _subBlockY;
    _subBlockX = column;
    _subBlockY = row;
    // Nothing to claim again while the player stays in the same cell, unless it has no claim yet.
    if ((!moved && _isAttachedToGrid) || _gameScene == nullptr) {
        return;
    }
    const engine::Size size = sizeInSubBlocks();
    const engine::Size room = grid().sizeInSubBlocks();
    // Sizes are rounded up to whole cells: a player 1.5 wide needs two, so in a room 20 wide
    // column 18 fits and 19 does not. Outside the room the old claim is kept, though the stored
    // cell has already changed.
    if (column < 0 || row < 0 || float(column) + std::ceil(size.width) > room.width ||
        float(row) + std::ceil(size.height) > room.height) {
        return;
    }
    // The old cells are released before the new ones are claimed, as the two areas usually
    // overlap.
    detachFromGrid();
    attachToGridAtCoord(engine::Vec2(float(column), float(row)));
}

void ZUObjectPlayer::setOpacity(uint8_t opacity) {
    ZUObject::setOpacity(opacity);
    // The fist does not exist until partway through init, so an early call has to cope without it.
    if (_fistSprite != nullptr) {
        _fistSprite->setOpacity(opacity);
    }
    if (_vehicleBubble) {
        _vehicleBubble->setOpacity(opacity);
    }
}

void ZUObjectPlayer::onEnter() {
    // The player follows its position, not the cell of its first claim.
    _initialGridCoord = engine::Vec2(0.0f, 0.0f);
    ZUObject::onEnter();
    // A dead player put into a scene again stays paused.
    if (!_isAlive) {
        pause();
    }
}

void ZUObjectPlayer::onEntryFinished() {
    ZUObject::onEntryFinished();
    if (_isFlying && !isInShopRoom()) {
        engine::Audio& audio = engine::Platform::instance().audio();
        // setIsFlying may have started the loop before the entry finished, so it is stopped first
        // to avoid two at once.
        audio.stopEffect(_flightSoundId);
        _flightSoundId = audio.playEffect(kFlightSound, true);
    }
}

void ZUObjectPlayer::onExitStarted() {
    ZUObject::onExitStarted();
    if (_isFlying && !isInShopRoom()) {
        engine::Platform::instance().audio().stopEffect(_flightSoundId);
    }
}

// --- The frame ----------------------------------------------------------------------------

void ZUObjectPlayer::update(float dt) {
    setCurrentSpriteFrame();
    // Saved before the flags are cleared below; isOnFloor needs it.
    _isOnFloor = _hitFloor;

    engine::Vec2 position = getPosition() + engine::Vec2(_velocityX, _velocityY);
    if (_isFlying && _ladderState == kZUObjectPlayer_LadderStateNone) {
        // A flyer bobs by up to 1 point a frame, a little over three times a second. The sway goes
        // into the position, so it never builds up in the velocity.
        _flightTime += dt;
        position.y += std::sin(20.0f * _flightTime);
    }
    setPosition(position);

    // Cleared right before the collision, which only ever adds hits to these flags.
    _hitCeiling = _hitFloor = _hitWallLeft = _hitWallRight = false;
    processCollision();

    if (_hitFloor) {
        _velocityY = 0.0f;
    } else {
        if (_isInWater) {
            _velocityY = (_isShuddering || _hitCeiling) ? 0.0f : 2.0f * _gravity;
        } else if (_isFlying) {
            // A flyer hangs level by default; processInput sets a climb or a dive afresh each
            // frame.
            _velocityY = 0.0f;
        } else {
            _velocityY -= _gravity;
        }
        // Falling speeds are negative, so the larger value is the slower fall.
        _velocityY = std::max(_velocityY, kTerminalFallSpeed);
    }

    // Runs after gravity so that a jump, a climb or a dive overrides the vertical speed chosen
    // above.
    processInput(false);

    if (_isInWater) {
        // Only diving stops a swimmer's rise.
        if (!isDownHeld() && !_hitCeiling && !_isShuddering) {
            // Repeated after the input so that a swimmer resting on the floor, whose speed was
            // zeroed above, lifts off when down is released.
            _velocityY = 2.0f * _gravity;
        }
        const float speed = std::hypot(_velocityX, _velocityY);
        if (speed > kTopSwimSpeed) {
            // Both parts shrink by the same factor, which keeps the direction: (3, 4) has speed 5,
            // and a limit of 2.5 makes it (1.5, 2).
            _velocityX *= kTopSwimSpeed / speed;
            _velocityY *= kTopSwimSpeed / speed;
        }
    }

    recordSafeRespawnPositions();

    updateLadderState();

    if (canUseRing() && _hasRing && _isPunching) {
        updateRingPunch();
    }

    if (_playerType == kZUObjectPlayerTypeStandard && !_isInWater) {
        crawlUnderLowCeilings();
    }

    // Being off screen is not enough; the position must also be below the room's bottom edge.
    if (_isAlive && _gameScene != nullptr && !_gameScene->objectIsOnScreen(this, false) &&
        getPositionY() < -ZUGridView::kSubBlockSize * grid().sizeInSubBlocks().height) {
        _gameScene->playerDieWithForce(true);
    }

    if (_isFlying) {
        updateFlightProgressBar();
        // This may pass below zero before the timer ends the flight; the bar clamps its share for
        // that reason.
        _flightCountdown -= dt;
    }
    if (_isInvincible) {
        _invincibilityCountdown = std::max(0.0f, _invincibilityCountdown - dt);
    }
}

// --- Collision and the grid -----------------------------------------------------------------

const ZUGridView& ZUObjectPlayer::grid() const {
    // An empty grid stands in when there is no scene, so callers can ask about cells without a
    // test of their own.
    static const ZUGridView kNoRoom;
    return _gameScene != nullptr ? _gameScene->gridView() : kNoRoom;
}

bool ZUObjectPlayer::isObstacle(int column, int row) const {
    return grid().isSolid(column, row, &_subBlocks);
}

bool ZUObjectPlayer::boundingBoxIntersectsWithSubBlockRect(const engine::Rect& rect) const {
    return ZUPlayerCollision::boxMeetsCell(getBoundingBox(), rect);
}

void ZUObjectPlayer::processCollision() {
    if (_gameScene == nullptr) {
        return;
    }
    // The player as the collision's box: its node, its cell and its claim.
    class Body : public ZUCollisionBody {
    public:
        // A class local to a method has that method's access, so it can read the player's private
        // cell and claim.
        explicit Body(ZUObjectPlayer& player) : _player(player) {}
        engine::Vec2 collisionPosition() const override { return _player.getPosition(); }
        engine::Vec2 collisionAnchor() const override { return _player.getAnchorPointInPoints(); }
        engine::Rect collisionBox() const override { return _player.getBoundingBox(); }
        engine::Vec2 collisionCell() const override {
            return engine::Vec2(float(_player._subBlockX), float(_player._subBlockY));
        }
        const ZUGridView::Cells* collisionOwnCells() const override { return &_player._subBlocks; }
        void moveCollisionBodyTo(const engine::Vec2& position) override {
            // Goes through setPosition so that each push also updates the cell that collisionCell
            // reports.
            _player.setPosition(position);
        }

    private:
        ZUObjectPlayer& _player;
    };

    Body body(*this);
    // A working copy that resolve may alter; the result is written back to the fields below.
    engine::Vec2 velocity(_velocityX, _velocityY);
    const ZUCollisionShape shape{_collisionColumns, sizeInSubBlocks().height, _collidesOnRight};
    const ZUCollisionHits hits = ZUPlayerCollision::resolve(body, velocity, shape, grid());
    _velocityX = velocity.x;
    _velocityY = velocity.y;
    _hitFloor = _hitFloor || hits.floor;
    _hitCeiling = _hitCeiling || hits.ceiling;
    _hitWallLeft = _hitWallLeft || hits.wallLeft;
    _hitWallRight = _hitWallRight || hits.wallRight;
    if (hits.ceiling) {
        // Bumping the head ends the push, or a held button would keep driving the player into the
        // ceiling.
        _isJumping = false;
    }
}

void ZUObjectPlayer::crawlUnderLowCeilings() {
    if (_gameScene == nullptr) {
        return;
    }
    const int firstColumn = _subBlockX;
    const int topRow = _subBlockY;
    const float height = sizeInSubBlocks().height;
    const engine::Rect box = getBoundingBox();
    const float roomWidth = grid().sizeInSubBlocks().width;
    auto takesPart = [&](int column) {
        const float left = ZUGridView::kSubBlockSize * float(column);
        // Edges that merely touch count as overlapping.
        return column >= 0 && float(column) < roomWidth && left <= box.maxX() &&
               left + ZUGridView::kSubBlockSize >= box.minX();
    };

    if (!_isForcedDucking) {
        // A head inside a solid cell while standing on ground: the ceiling is too low. The
        // wall push keeps a head that walks into a low passage just out of its ceiling, so
        // the mouth it is pressed against counts as well.
        const int floorRow = topRow + ZUGridView::wholeCells(height + 1.0f);
        const std::optional<int> mouth = touchedPassageMouth(box, floorRow);
        bool head = false;
        bool floor = false;
        for (int column = firstColumn - 1; column <= firstColumn + _collisionColumns; ++column) {
            const bool inner = column >= firstColumn && column < firstColumn + _collisionColumns;
            // Besides the columns the box meets, only the touched mouth is looked at. With no
            // mouth, the comparison is true for every column.
            if (!(inner && takesPart(column)) && column != mouth) {
                continue;
            }
            // The two findings are gathered across columns, so a low ceiling over one and ground
            // under another are enough.
            head = head || isObstacle(column, topRow);
            floor = floor || isObstacle(column, floorRow);
            if (head && floor) {
                setDucking(true, true);
                break;
            }
        }
        return;
    }

    const int floorRow = topRow + ZUGridView::wholeCells(height);
    const std::optional<int> mouth = touchedPassageMouth(box, floorRow);
    bool above = false;
    bool floor = false;
    for (int column = firstColumn - 1; column <= firstColumn + _collisionColumns; ++column) {
        const bool inner = column >= firstColumn && column < firstColumn + _collisionColumns;
        if (!(inner && takesPart(column)) && column != mouth) {
            continue;
        }
        // The ducking player's own top row is clear, so the row above it is tested, where the head
        // would go on standing up.
        above = above || isObstacle(column, topRow - 1);
        floor = floor || isObstacle(column, floorRow);
    }
    if (above && floor) {
        return;
    }
    // Either there is headroom again or the floor has ended; both let the player stand.
    setDucking(false);
    _isForcedDucking = false;
    // The crawl has reached a drop: the player leaves the passage from rest.
    if (above) {
        _velocityY = 0.0f;
    }
}

std::optional<int> ZUObjectPlayer::touchedPassageMouth(const engine::Rect& box,
                                                       int floorRow) const {
    // A box pushed off a wall stops kWallPushMargin short of it; rounding may add a little.
    constexpr float kTouch = 2.0f * ZUPlayerCollision::kWallPushMargin;
    constexpr float kCell = ZUGridView::kSubBlockSize;
    // Part of a row counts as a whole one, so the passage must hold the entire ducking body.
    const int bodyRows = ZUGridView::wholeCells(std::ceil(kDuckingSize.height));
    auto isMouth = [&](int column) {
        // With a body of 2 rows and the floor at row 10, row 7 must be solid and rows 8 and 9
        // free. The floor itself is left to the caller to test.
        if (!isObstacle(column, floorRow - bodyRows - 1)) {
            return false;
        }
        for (int row = floorRow - bodyRows; row < floorRow; ++row) {
            if (!grid().isFree(column, row, &_subBlocks)) {
                return false;
            }
        }
        return true;
    };
    const int right = ZUGridView::columnOf(box.maxX() + kTouch);
    const float rightGap = kCell * float(right) - box.maxX();
    // With 16-point cells and a kTouch of 1, a right edge at 31.5 reaches column 2, whose near
    // side is at 32: the gap of 0.5 is accepted. An edge at 20 stays in column 1 and gives -4,
    // which is no touch.
    if (rightGap > 0.0f && rightGap <= kTouch && isMouth(right)) {
        return right;
    }
    const int left = ZUGridView::columnOf(box.minX() - kTouch);
    // Measured to the far side of the left column, which is the side facing the player. The right
    // is tried first and wins if both would fit.
    const float leftGap = box.minX() - kCell * float(left + 1);
    if (leftGap > 0.0f && leftGap <= kTouch && isMouth(left)) {
        return left;
    }
    return std::nullopt;
}
