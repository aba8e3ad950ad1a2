#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"
#include "level/eZUObjectPlayerType.h"
#include "objects/ZUObject.h"
#include "player/ZUPlayerCapabilities.h"
#include "world/ZUGravity.h"
#include "world/ZUGridView.h"
#include "world/ZUHudInput.h"
#include "world/ZUHudPlayerDelegate.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"
#include "world/eZUObjectPlayer_LadderState.h"

// The hero: a grid object that reads the HUD's six buttons every frame, moves under simple
// per-frame physics and resolves its box against the room's solid cells.
//
// Units are points of the room layer; a cell is 16 points, rows grow downwards while y grows
// upwards. Speeds are points per frame and never scaled by the frame time: the game assumes
// 60 frames per second. The anchor is the centre, and the box is the shown frame's size, so
// the frames' sizes are part of the physics.
//
// The cells the player covers are claimed on the grid as it moves (the position setter), and
// those cells never count as obstacles to it.
//
// The class is spread over files by job: this one's source holds creation, input and the
// frame; ZUObjectPlayerPoses.cpp the frames, sizes and the vehicle bubble;
// ZUObjectPlayerLadder.cpp the ladder states; ZUObjectPlayerPowers.cpp punching, items, timed
// powers and death; the collision itself is ZUPlayerCollision.
class ZUObjectPlayer : public ZUObject, public ZUHudPlayerDelegate, public ZUWorldPlayer {
public:
    // --- Constants of the movement -----------------------------------------------------------
    static constexpr float kGravity = ZUGravity::kPerFrame;
    static constexpr float kTerminalFallSpeed = -20.0f;
    static constexpr float kWalkAcceleration = 0.15f;
    static constexpr float kCrawlAcceleration = 0.075f;
    static constexpr float kTopWalkSpeed = 4.5f;
    static constexpr float kFriction = 0.85f;
    static constexpr int kLongestJumpPush = 17;
    static constexpr float kTopSwimSpeed = 3.1819806f;
    static constexpr float kClimbSpeed = 3.0f;
    // Ducking lowers the centre by half the height it loses: 4.4 for a box of 2.55 and 2
    // cells. The player's box is its frame, so the drop is taken from the standing and
    // ducking frames where the sheet has both (41 and 32 points: 4.5), and the feet stay
    // exactly on the floor.
    static constexpr float kDuckDrop = 4.4f;
    // A flying player stays at least two rows below the room's top.
    static constexpr float kFlightCeilingY = -32.0f;
    static constexpr int kMaxSafeRespawnPositions = 3;

    // A jump's upward speed, pushed every frame the button is held: 5 standing, 6.25 at the
    // top walking speed.
    static float jumpSpeed(float velocityX) {
        return 5.0f + (velocityX < 0.0f ? -velocityX : velocityX) / kTopWalkSpeed * 2.5f * 0.5f;
    }

    static inline const engine::Size kStandingSize{1.55f, 2.55f};
    static inline const engine::Size kDuckingSize{1.55f, 2.0f};
    static inline const engine::Size kSwimmingSize{2.55f, 1.55f};

    // A ring punch's fist flies this many points a frame.
    static constexpr float kProjectileSpeed = 8.0f;
    // The frame time a ring punch's least duration is counted in.
    static constexpr float kProjectileFrameTime = 0.0167f;
    static constexpr float kShudderDuration = 1.0f;
    static constexpr float kShudderVibration = 0.5f;
    // The flight bar is full (32 points wide, white) at this many seconds left.
    static constexpr float kFullFlightBarSeconds = 30.0f;
    static constexpr float kFullFlightBarWidth = 32.0f;
    static constexpr uint8_t kFlightBarOpacity = 229;
    static constexpr uint8_t kDeadOpacity = 128;

    static constexpr const char* kJumpSound = "res/Sounds/Jump.wav";
    static constexpr const char* kPunchSound = "res/Sounds/Punch.wav";
    static constexpr const char* kRingPunchSound = "res/Sounds/PunchGloveFire.wav";
    static constexpr const char* kRingSound = "res/Sounds/GloveCollect.wav";
    static constexpr const char* kLifeSound = "res/Sounds/CollectLife2.wav";
    static constexpr const char* kCoinSound = "res/Sounds/Coin Pickup.wav";
    static constexpr float kCoinSoundGain = 0.4f;
    static constexpr const char* kShudderSound = "res/Sounds/Shudder 1.wav";
    static constexpr const char* kFlightSound = "res/Sounds/flight_loop2.wav";
    static constexpr const char* kExplosionSound = "res/Sounds/Block Fall Apart 4.wav";
    static constexpr const char* kFloatUpFrame = "FloatUpToHeaven00.png";
    static constexpr const char* kFallingIntoWaterFrame = "FallingIntoWater.png";
    static constexpr const char* kShotFrame = "FistSprite_Projectile.png";
    static constexpr float kShotScale = 2.0f;
    static constexpr const char* kFistFrame = "FistSprite.png";
    static constexpr const char* kRingFistFrame = "FistSpriteBoxing.png";
    static constexpr const char* kBubbleFrame = "ThoughtBubble.png";
    static constexpr const char* kProgressBarFrame = "Progress_Bar.png";
    static constexpr const char* kProgressBarOutlineFrame = "Progress_Bar_Outline.png";

    // The frames of eligibleTextures, by index.
    enum Frame : unsigned int {
        kFrameStanding = 0,
        kFrameFalling = 1,
        kFramePunching = 2,
        kFrameDucking = 3,
        kFrameWalk0 = 4,
        kFrameWalk1 = 5,
        kFrameWalk2 = 6,
        kFrameSwim0 = 7,
        kFrameSwim1 = 8,
        kFrameSwimPunching = 9,
        kFrameClimb0 = 10,
        kFrameClimb1 = 11,
    };

    // The class of the form: a plain player for a number that names no other form.
    static ZUObjectPlayer* createWithType(eZUObjectPlayerType type);
    ~ZUObjectPlayer() override;

    // --- Operations the forms override, in this order ----------------------------------------
    virtual bool initWithType(eZUObjectPlayerType type);
    // What the form allows (its _capabilities); out of water only, except ladders.
    virtual bool canUseCopter();
    virtual bool canUseMotorbike();
    virtual bool canFly();
    bool canUseRing() override;
    bool canUseLadder() override;
    // Turns the HUD's buttons into movement. `fromTouch` is true for a press of jump or punch
    // delivered by the HUD; the update calls it with false every frame.
    void processInput(bool fromTouch) override;
    // Keeps up to three recent places where the player stood on solid ground.
    virtual void recordSafeRespawnPositions();
    // Kills the player unless it is invincible and `force` is false, or dead already; answers
    // whether it died. Flight ends either way. What follows (floating up, the life lost, the
    // restart) is the play scene's.
    virtual bool die(bool force);
    // True faces left. Moves the fist to the facing side.
    void setFlippedX(bool flipped) override;
    void setInWater(bool inWater) override;
    // A floor found this frame or the one before.
    virtual bool isOnFloor();
    bool isAlive() override;
    // Going down into the water-fall room below after a crash (the copter and the boat).
    bool isSinking() const { return _isSinking; }
    // Picks the frame for the pose; called first in every update.
    virtual void setCurrentSpriteFrame();
    virtual void moveRight();
    virtual void moveLeft();
    // A second of shaking in place after punching a shudder block; input is ignored.
    virtual void shudder();
    // A jab of the fist for _punchDuration, or with a usable ring a fist that flies on until
    // it meets a wall or the window's edge. Nothing while the fist is out.
    virtual void punch();
    virtual void jump();

    // --- ZUObject -----------------------------------------------------------------------------
    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    // After ordinary objects (0) and ladder pieces (1), so their offers are in place.
    int updatePriority() const override;

    // --- Engine -------------------------------------------------------------------------------
    // Also moves the player's claim on the grid to the cells it now covers.
    void setPosition(const engine::Vec2& position) override;
    using ZUObject::setPosition;
    // The fist and the bubble blink and fade with the player.
    void setOpacity(uint8_t opacity) override;
    void update(float dt) override;
    void onEnter() override;
    void onEntryFinished() override;
    void onExitStarted() override;

    // --- ZUHudPlayerDelegate, ZUWorldPlayer ---------------------------------------------------
    bool hasRing() const override { return _hasRing; }
    const engine::Node* playerNode() const override { return this; }
    eZUObjectPlayerType playerType() const override { return _playerType; }
    ZUObject* playerObject() override { return this; }
    void collectItem(eZUCollectableItem item) override;
    bool isInWater() const override { return _isInWater; }
    eZUObjectPlayer_LadderState ladderState() const override { return _ladderState; }
    void setLadderPiece(ZUObject* piece) override { _ladderPiece = piece; }
    bool isTouchingLadder() const override { return _isTouchingLadder; }
    void setTouchingLadder(bool touching) override { _isTouchingLadder = touching; }

    // --- State --------------------------------------------------------------------------------
    // Half the height the frames lose when ducking (see kDuckDrop).
    float duckDrop() const { return _duckDrop; }
    // Also sets _collisionColumns to ceil(width) + 1.
    virtual void setSizeInSubBlocks(const engine::Size& size);
    // Pauses (false) or resumes (true) the player's updates and actions.
    void setAlive(bool alive) override;
    void setHitFloor(bool hitFloor) override { _hitFloor = hitFloor; }
    void setDucking(bool ducking);
    // With `forced`, also marks the duck as kept by a low ceiling (or not).
    void setDucking(bool ducking, bool forced);
    void setLadderState(eZUObjectPlayer_LadderState state) override;
    // Not owned. Shows all of the HUD's buttons.
    void setHudInputDelegate(ZUHudInput* hud);
    // Starts or ends flight: its tint, its loop sound and its bar. No timer.
    void setIsFlying(bool flying);
    // The thought bubble with a vehicle the game state allows.
    void setShowSuggestedVehicleBubble(bool show) override;
    void moveDown();
    void moveUp();
    // Calls moveRight; an adapter for scheduled calls.
    void moveRightForScheduler(float dt);

    // --- Punches and timed powers (ZUObjectPlayerPowers.cpp) -----------------------------------
    void stopPunching();
    // Puts the player back where the shake began.
    void stopShuddering();
    // Invincible, blinking, for `seconds`. Each call adds its own end: an earlier pending
    // end is not cancelled and ends a later invincibility at its own time.
    void setInvincibilityCountdown(float seconds);
    // The state and the blink only, no timer.
    void setInvincible(bool invincible);
    void stopInvincibility();
    // Flying for `seconds`; as with invincibility, each call adds its own end.
    void setCanFlyCountdown(float seconds);
    void stopFlying();

    // --- Collision ----------------------------------------------------------------------------
    // `rect` is a cell: top-left corner (x, y), width and a negative height. Edges touching
    // count as meeting.
    bool boundingBoxIntersectsWithSubBlockRect(const engine::Rect& rect) const;
    // One pass of ZUPlayerCollision over the cells around the player.
    void processCollision();

    // --- Fields, in declaration order ---------------------------------------------------------
    int _collisionColumns = 3;
    bool _collidesOnRight = true;
    float _punchDuration = 0.175f;
    float _velocityY = 0.0f;
    float _velocityX = 0.01f;
    float _gravity = kGravity;
    ZUHudInput* _hudInputDelegate = nullptr;
    eZUObjectPlayerType _playerType = kZUObjectPlayerTypeStandard;
    bool _hitCeiling = false;
    bool _hitFloor = false;
    bool _hitWallLeft = false;
    bool _hitWallRight = false;
    engine::Sprite* _fistSprite = nullptr;  // child
    float _animationTime = 0.0f;
    bool _isJumping = false;
    bool _isPunching = false;
    float _friction = kFriction;
    engine::RefPtr<engine::Sprite> _vehicleBubble;
    bool _showsVehicleBubble = false;
    std::vector<engine::Vec2> _safeRespawnPositions;  // newest first
    bool _hasRing = false;
    engine::Size _sizeInSubBlocks = kStandingSize;
    bool _isDucking = false;
    bool _isForcedDucking = false;
    bool _isAtLadder = false;
    bool _isAlive = true;
    int _subBlockX = 0;
    int _subBlockY = 0;
    bool _isOnFloor = false;
    bool _isFlying = false;
    float _flightTime = 0.0f;
    eZUObjectPlayer_LadderState _ladderState = kZUObjectPlayer_LadderStateNone;
    ZUObject* _ladderPiece = nullptr;          // not owned
    ZUObject* _climbingLadderPiece = nullptr;  // not owned
    bool _isInWater = false;
    bool _isShuddering = false;
    int _jumpFrames = 0;
    bool _isTouchingLadder = false;
    engine::Sprite* _heldFistSprite = nullptr;  // child
    int _projectileFrames = 0;                  // since the last ring punch was thrown
    float _projectileSpeed = 0.0f;              // ±8, points per frame
    engine::Vec2 _punchStartPosition;           // the player's, when the ring punch was thrown
    engine::Vec2 _fistStartPosition;            // the fist's, in the player's space
    float _invincibilityCountdown = 0.0f;
    bool _isInvincible = false;
    engine::RefPtr<engine::Action> _blinkAction;
    engine::RefPtr<engine::Action> _flightTintAction;
    float _flightCountdown = 0.0f;
    float _shudderX = 0.0f;
    unsigned _flightSoundId = 0;
    engine::RefPtr<engine::Sprite> _flightProgressBar;  // built at once, shown while flying
    // Set by each form's initialisation.
    ZUPlayerCapabilities _capabilities;
    float _duckDrop = kDuckDrop;

protected:
    friend struct engine::Access;
    ZUObjectPlayer() = default;
    bool init() override;

    // The HUD's buttons; nothing is pressed without a HUD.
    bool isLeftHeld() const { return isHeld(&ZUHudInput::isLeftPressed); }
    bool isRightHeld() const { return isHeld(&ZUHudInput::isRightPressed); }
    bool isUpHeld() const { return isHeld(&ZUHudInput::isUpPressed); }
    bool isDownHeld() const { return isHeld(&ZUHudInput::isDownPressed); }
    bool isJumpHeld() const { return isHeld(&ZUHudInput::isJumpPressed); }
    bool isPunchHeld() const { return isHeld(&ZUHudInput::isPunchPressed); }
    bool isHeld(bool (ZUHudInput::*pressed)() const) const {
        return _hudInputDelegate != nullptr && (_hudInputDelegate->*pressed)();
    }

    // The flight of the ring's fist, each frame while it is out.
    virtual void updateRingPunch();
    // Redraws the flight bar from the time left.
    virtual void updateFlightProgressBar();

    // The ladder state after this frame's move: climbing starts, ends or is offered anew.
    void updateLadderState();

    // The fist's box in the room layer's space.
    engine::Rect fistRectInRoom() const;
    // The fist of a plain punch becomes a shot: the shot's picture at twice the size.
    void showFistAsShot();
    // Hands the shot's box to the room; a shot that hits something is gone.
    void deliverShot();

    // --- Crashing a vehicle (ZUObjectPlayer+Powers.cpp) ------------------------------------
    // The vehicles' crash: one bang now and, on the room, two pairs after it.
    static void playExplosionSFX();
    void playExplosionPattern();
    // Whether the room after this one in the level's file is entered by falling into water.
    bool isAboveWaterFallRoom() const;
    // The copter's and the boat's death: the bangs, and over a water-fall room the sink to
    // the room's bottom showing `sinkingFrame`, alive until the next room takes over. False
    // while sinking or when `die` refuses.
    bool crashOrSink(bool force, unsigned int sinkingFrame);
    // No HUD, full opacity, `frame`'s 2 × 2 box at rest, easing down to the room's bottom
    // edge at 250 points a second at most. For a player `die` has just stopped: the move is
    // started after the pause and so plays.
    void sinkToRoomBottom(unsigned int frame);
    // Sinking into the room below: alive meanwhile, so the camera and the exit follow.
    bool _isSinking = false;

private:
    // The shake of a shuddering player; shared by every player.
    static float s_shudderOffset;

    // The room's grid, empty without a room.
    const ZUGridView& grid() const;
    // Solid, in the room and not one of the player's own cells.
    bool isObstacle(int column, int row) const;
    void crawlUnderLowCeilings();
    // The column the player's box is pressed against from the side (within the wall push),
    // when its cells make the mouth of a passage the ducked player fits: solid in the row
    // over the ducked head, free in the rows of the ducked body above `floorRow`.
    std::optional<int> touchedPassageMouth(const engine::Rect& box, int floorRow) const;
    void placeFist(engine::Sprite* fist);
    // Runs `then` after `seconds` on the player, as one of its actions (paused with it).
    void after(float seconds, void (ZUObjectPlayer::*then)());
    // Whether the room the player is in is the shop.
    bool isInShopRoom() const { return _gameScene != nullptr && _gameScene->isShopRoom(); }
    // The flight bar's full frame, before its width follows the time left.
    engine::Rect _flightBarFullRect;
    void showFrame(unsigned int index);
};
