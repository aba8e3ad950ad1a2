// The HUD driven by touches through the engine's dispatcher, as the desktop and a phone
// deliver them.
#include <optional>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/scene/TransitionFade.h"

using engine::GameButton;
using engine::GameButtons;
using engine::InputSource;
using engine::Vec2;
using enum ZUHudControl;

namespace {

class ZUHudLayerTouchTest : public HudFixture {};

TEST_F(ZUHudLayerTouchTest, LayoutOnTheVirtualScreen) {
    EXPECT_EQ(_hud->getScale(), kScale);
    EXPECT_FLOAT_EQ(_hud->_viewWidth, 512);
    EXPECT_FLOAT_EQ(_hud->_viewHeight, 320 / kScale);
    // The expected view size, restated so that each box below is a fraction of it. Left ends at
    // 0.11w and right starts at 0.18w, and the centre region's 0.07w fills that gap exactly. Up
    // spans 0.295h to 0.45h and lies over the top of left and part of right, so one point can
    // press two directions.
    const float w = 512;
    const float h = 320 / kScale;
    struct Box {
        const char* name;
        const engine::Sprite* sprite;
        float x, y, width, height;
    };
    const std::vector<Box> boxes = {
        {"left", region(Left), 0, 0, 0.11f * w, 0.45f * h},
        {"right", region(Right), 0.18f * w, 0, 0.15f * w, 0.45f * h},
        {"up", region(Up), 0, 0.295f * h, 0.29f * w, 0.155f * h},
        {"down", region(Down), 0, -0.025f * h, 0.29f * w, 0.155f * h},
        {"centre", _hud->_padCentreRegion, 0.11f * w, 0.21f * h - 0.065f * w, 0.07f * w, 0.13f * w},
        {"jump", region(Jump), 0.84f * w, 0.18f * h - 0.09f * w, 0.18f * w, 0.18f * w},
        {"punch", region(Punch), 0.64f * w, 0.18f * h - 0.09f * w, 0.18f * w, 0.18f * w},
        // Fixture frames: shop button 24 × 16, anchored at its top right.
        {"shop", _hud->_shopButton, 0.9875f * w - 24, h - 0.0125f * w - 16, 24, 16},
    };
    // Some boxes run off the screen on purpose of the numbers: jump starts at 0.84w and is 0.18w
    // wide, so it ends at 1.02w, about 10 units past the right edge, and down starts at -0.025h.
    // The shop button keeps 0.0125w, or 6.4 units, from the top and right edges.
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        engine::Rect box = b.sprite->getBoundingBox();
        // Compared with a tolerance, because the expected edges and the sprite's box reach the
        // same place through different float arithmetic.
        EXPECT_NEAR(box.origin.x, b.x, 1e-3);
        EXPECT_NEAR(box.origin.y, b.y, 1e-3);
        EXPECT_NEAR(box.size.width, b.width, 1e-3);
        EXPECT_NEAR(box.size.height, b.height, 1e-3);
    }
    const std::vector<const engine::Sprite*> regions = {
        region(Left),           region(Right), region(Up),   region(Down),
        _hud->_padCentreRegion, region(Jump),  region(Punch)};
    // The regions only catch touches. What the player sees are the separate pad, jump and punch
    // pictures checked further down.
    for (const engine::Sprite* invisible : regions) {
        EXPECT_EQ(invisible->getOpacity(), 0);
    }
    // Up and down are drawn just below the left region.
    EXPECT_LT(region(Up)->getLocalZOrder(), region(Left)->getLocalZOrder());
    EXPECT_LT(region(Down)->getLocalZOrder(), region(Left)->getLocalZOrder());
    // The picture's x, 0.145w, is the middle of the centre region: 0.11w plus half of 0.07w. Its
    // y, 0.22h, sits slightly above that region's middle at 0.21h.
    EXPECT_EQ(_hud->_dPadSprite->getPosition(), Vec2(0.145f * w, 0.22f * h));
    EXPECT_EQ(picture(Punch)->getPosition(), region(Punch)->getPosition());
    EXPECT_EQ(picture(Jump)->getPosition(), region(Jump)->getPosition());
    EXPECT_TRUE(shows(_hud->_dPadSprite, "DPad_Neutral.png"));
    EXPECT_TRUE(shows(picture(Punch), "Button_A_Up.png"));
    EXPECT_TRUE(shows(picture(Jump), "Button_B_Up.png"));
    EXPECT_EQ(_hud->_shopButton->getOpacity(), 229);
    EXPECT_EQ(_hud->_dPadSprite->getOpacity(), 153);
}

struct RegionCase {
    const char* name;
    Vec2 point;
    const char* flags;
    bool fromTouch;                     // what processInput hears
    std::optional<ZUHudControl> owner;  // none: the pad's centre when it owns the pad
    // Whether the finger becomes _padTouchId, the one finger that steers the pad. On a diagonal
    // two flags rise, and the owner checked in the table is the horizontal control.
    bool ownsPad;
};

TEST_F(ZUHudLayerTouchTest, EachRegionSetsItsFlagUntilReleased) {
    const std::vector<RegionCase> cases = {
        {"left", kLeft, "L-----", false, Left, true},
        {"right", kRight, "-R----", false, Right, true},
        {"up", kUp, "--U---", false, Up, true},
        {"down", kDown, "---D--", false, Down, true},
        {"up-left", kUpLeft, "L-U---", false, Left, true},
        {"down-right", kDownRight, "-R-D--", false, Right, true},
        {"centre", kCentre, "------", false, std::nullopt, true},
        {"jump", kJump, "----J-", true, Jump, false},
        {"punch", kPunch, "-----P", true, Punch, false},
        {"nowhere", kNowhere, "------", false, std::nullopt, false},
    };
    int id = 0;
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id for each case, so an id left over from the previous touch cannot pass for this
        // one.
        ++id;
        // False only for the touch that hits nothing; there holder() would fall back to the
        // centre's id, which says nothing about that case.
        const bool held = c.owner || c.ownsPad;
        // Reads the HUD at each call, so the same lambda checks the id after the touch lands and
        // again after it lifts.
        auto holder = [&] {
            return c.owner ? _hud->control(*c.owner).touchId : _hud->_centreTouchId;
        };
        _player->calls.clear();
        began(id, c.point);
        EXPECT_EQ(flags(_hud), c.flags);
        // Exactly one call for any of these touches, even one that hits no control. What differs
        // is fromTouch, which is set only for jump and punch.
        ASSERT_EQ(_player->calls.size(), 1u);
        EXPECT_EQ(_player->calls[0].fromTouch, c.fromTouch);
        if (held) {
            EXPECT_EQ(holder(), id);
        }
        // An id of -1 means that no finger holds the control.
        EXPECT_EQ(_hud->_padTouchId, c.ownsPad ? id : -1);
        ended(id, c.point);
        EXPECT_EQ(flags(_hud), "------");
        if (held) {
            EXPECT_EQ(holder(), -1);
        }
        EXPECT_EQ(_hud->_padTouchId, -1);
    }
}

TEST_F(ZUHudLayerTouchTest, AFingerSlidingAcrossThePadHandsTheControlOver) {
    struct Step {
        const char* name;
        Vec2 point;
        const char* flags;
        const char* pad;  // the picture after a frame
    };
    const std::vector<Step> steps = {
        {"lands left", kLeft, "L-----", "DPad_Left.png"},
        {"slides right", kRight, "-R----", "DPad_Right.png"},
        {"onto the diagonal", kDownRight, "-R-D--", "DPad_RightDown.png"},
        {"down", kDown, "---D--", "DPad_Down.png"},
        {"up and left", kUpLeft, "L-U---", "DPad_UpLeft.png"},
        {"off the pad, still owning it", kNowhere, "------", "DPad_Neutral.png"},
        {"back on the pad", kUp, "--U---", "DPad_Up.png"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        // One finger with one id for the whole path: it lands once, and every later step is a
        // move.
        if (i == 0) {
            began(7, steps[i].point);
        } else {
            moved(7, steps[i].point);
        }
        EXPECT_EQ(flags(_hud), steps[i].flags);
        // Ownership lasts until the finger lifts, whatever lies under it. That is why the step off
        // the pad clears the flags but the step back on raises up again without a new touch.
        EXPECT_EQ(_hud->_padTouchId, 7);
        frame();
        EXPECT_TRUE(shows(_hud->_dPadSprite, steps[i].pad));
    }
    ended(7, kUp);
    EXPECT_EQ(flags(_hud), "------");
    EXPECT_EQ(_hud->_padTouchId, -1);
    // Left is where the finger first landed, so this catches an id left behind when the control
    // was handed over.
    EXPECT_EQ(_hud->control(Left).touchId, -1);
}

TEST_F(ZUHudLayerTouchTest, TwoFingersPadAndJumpAtOnce) {
    began(1, kLeft);
    began(2, kJump);
    EXPECT_EQ(flags(_hud), "L---J-");
    frame();
    EXPECT_TRUE(shows(_hud->_dPadSprite, "DPad_Left.png"));
    EXPECT_TRUE(shows(picture(Jump), "Button_B_Down.png"));

    // Finger 2 has also left the jump button here, yet jump stays held: it ends with the finger,
    // not with its position.
    moved(2, kRight);  // only the pad's finger steers the pad
    EXPECT_EQ(flags(_hud), "L---J-");
    moved(1, kRight);
    EXPECT_EQ(flags(_hud), "-R--J-");

    ended(1, kRight);
    EXPECT_EQ(flags(_hud), "----J-");
    // A cancelled touch lets go of its button just as a lifted one does.
    cancelled(2, kJump);
    EXPECT_EQ(flags(_hud), "------");
    frame();
    EXPECT_TRUE(shows(_hud->_dPadSprite, "DPad_Neutral.png"));
    EXPECT_TRUE(shows(picture(Jump), "Button_B_Up.png"));
}

TEST_F(ZUHudLayerTouchTest, ASecondFingerOnThePadDoesNotChangeTheDirections) {
    began(1, kLeft);
    // Neither an opposite direction nor one that could form a diagonal is added while finger 1
    // owns the pad.
    began(2, kRight);
    EXPECT_EQ(flags(_hud), "L-----");
    began(3, kUp);
    EXPECT_EQ(flags(_hud), "L-----");
}

TEST_F(ZUHudLayerTouchTest, ATapOnPunchWhileJumpIsHeldPunchesAndKeepsTheJump) {
    began(1, kJump);
    // Drops the call made by the jump touch, so the count below is for punch alone.
    _player->calls.clear();
    began(2, kPunch);
    ASSERT_EQ(_player->calls.size(), 1u);
    EXPECT_TRUE(_player->calls[0].fromTouch);
    EXPECT_TRUE(_player->calls[0].punch);  // already pressed when the player is told
    EXPECT_TRUE(_player->calls[0].jump);
    ended(2, kPunch);
    EXPECT_EQ(flags(_hud), "----J-");  // releasing one button clears only that one
    // Finger 3 lands before finger 1 lifts, which tests the other direction: letting go of jump
    // must leave punch held.
    began(3, kPunch);
    ended(1, kJump);
    EXPECT_EQ(flags(_hud), "-----P");
}

TEST_F(ZUHudLayerTouchTest, HiddenControlsIgnoreTouches) {
    struct Case {
        const char* name;
        void (*show)(ZUHudLayer*, bool);
        Vec2 point;
        const char* flags;
        // Hiding one direction does not shut off the pad. With up hidden, a touch on the up-left
        // diagonal still takes the pad through left and sets that flag alone, while a touch on up
        // itself takes nothing.
        bool ownsPad;
    };
    const std::vector<Case> cases = {
        {"up hidden", [](ZUHudLayer* h, bool on) { h->showUp(on); }, kUp, "------", false},
        {"up hidden, diagonal", [](ZUHudLayer* h, bool on) { h->showUp(on); }, kUpLeft, "L-----",
         true},
        {"down hidden", [](ZUHudLayer* h, bool on) { h->showDown(on); }, kDown, "------", false},
        {"left hidden", [](ZUHudLayer* h, bool on) { h->showLeft(on); }, kLeft, "------", false},
        {"right hidden", [](ZUHudLayer* h, bool on) { h->showRight(on); }, kDownRight, "---D--",
         true},
        {"jump hidden", [](ZUHudLayer* h, bool on) { h->showJump(on); }, kJump, "------", false},
        {"punch hidden", [](ZUHudLayer* h, bool on) { h->showPunch(on); }, kPunch, "------", false},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(_hud, false);
        _player->calls.clear();
        began(++id, c.point);
        EXPECT_EQ(flags(_hud), c.flags);
        EXPECT_EQ(_hud->_padTouchId, c.ownsPad ? id : -1);
        EXPECT_EQ(_hud->control(Jump).touchId, -1);
        EXPECT_EQ(_hud->control(Punch).touchId, -1);
        // A touch on a hidden control still reaches the player once, but as an ordinary touch and
        // not as a button press.
        ASSERT_EQ(_player->calls.size(), 1u);
        EXPECT_FALSE(_player->calls[0].fromTouch);
        // Lifted before the control is shown again, so the next case starts with no finger down.
        ended(id, c.point);
        c.show(_hud, true);
    }

    // Jump is hidden by itself first, so that showAllButtons further down has to undo this as well
    // as hideAllButtons.
    _hud->showJump(false);
    EXPECT_FALSE(picture(Jump)->isVisible());
    _hud->hideAllButtons();
    EXPECT_FALSE(_hud->isMultipleTouchEnabled());
    _player->calls.clear();
    began(50, kLeft);
    began(51, kPunch);
    EXPECT_EQ(flags(_hud), "------");
    // Unlike a single hidden control, hiding everything stops the layer from hearing touches, so
    // the player gets no call at all.
    EXPECT_TRUE(_player->calls.empty());
    // The pad picture's visibility is checked after a frame here and again once the buttons are
    // back.
    frame();
    EXPECT_FALSE(_hud->_dPadSprite->isVisible());  // no direction region is shown

    _hud->showAllButtons();
    EXPECT_TRUE(picture(Jump)->isVisible());
    // A new id, because fingers 50 and 51 went down while the HUD was deaf and were never lifted.
    began(52, kLeft);
    EXPECT_EQ(flags(_hud), "L-----");
    frame();
    EXPECT_TRUE(_hud->_dPadSprite->isVisible());
}

TEST_F(ZUHudLayerTouchTest, ResetLetsGoOfEveryControl) {
    began(1, kUpLeft);
    began(2, kJump);
    began(3, kPunch);
    _hud->resetTouches();
    EXPECT_EQ(flags(_hud), "------");
    // Every place that can hold a finger id has to be free. One left over would let a finger that
    // is still down go on acting on its control.
    for (int id :
         {_hud->control(Left).touchId, _hud->control(Right).touchId, _hud->control(Up).touchId,
          _hud->control(Down).touchId, _hud->control(Jump).touchId, _hud->control(Punch).touchId,
          _hud->_padTouchId, _hud->_centreTouchId}) {
        EXPECT_EQ(id, -1);
    }
    moved(1, kRight);  // the old finger no longer steers
    EXPECT_EQ(flags(_hud), "------");

    began(4, kUpLeft);
    // Only the up half of the diagonal is dropped; the finger goes on holding left.
    _hud->clearUpPressed();  // what the shop does to the room it returns to
    EXPECT_EQ(flags(_hud), "L-----");
}

TEST_F(ZUHudLayerTouchTest, AFingerLiftedWhileAnotherSceneIsOnTopIsLetGoOnReturn) {
    began(1, kLeft);
    began(2, kJump);
    engine::Director& director = engine::Director::instance();
    director.pushScene(engine::Scene::create());  // as the shop is pushed over the room
    // Lets the push take effect, after which the HUD no longer hears touches.
    frame();
    EXPECT_FALSE(_hud->isMultipleTouchEnabled());
    // The HUD gets no end event for this finger, so its left flag stays up until it returns and
    // finds the finger gone.
    ended(1, kLeft);
    director.popScene();
    frame();
    EXPECT_TRUE(_hud->isMultipleTouchEnabled());
    EXPECT_EQ(flags(_hud), "----J-");  // the jump finger never lifted
    ended(2, kJump);
    EXPECT_EQ(flags(_hud), "------");
}

// A room change: the new room's HUD takes over the held controls and their fingers while the
// new room slides in, and the old HUD goes with its room.
class HudTransferTest : public HudFixture {
protected:
    ZUHudLayer* changeRoom() {
        engine::Scene* next = engine::Scene::create();
        ZUHudLayer* hud = addHud(next, addRoom(next));
        // Taken over before the scenes are swapped, while the old HUD still exists and its fingers
        // are still known. The incoming HUD therefore shows the held controls from its first
        // moment.
        hud->transferStateFromHud(_hud);
        engine::Director::instance().replaceScene(
            engine::TransitionFade::create(0.5f, next, engine::ColorRGB::black()));
        return hud;
    }
};

TEST_F(HudTransferTest, HeldControlsStayHeldAcrossARoomChange) {
    began(1, kLeft);
    began(2, kJump);
    ZUHudLayer* next = changeRoom();
    EXPECT_EQ(flags(next), "L---J-");
    // The finger ids move across along with the flags. Without them, later moves and releases of
    // the same fingers would find no control to act on.
    EXPECT_EQ(next->_padTouchId, 1);
    EXPECT_EQ(next->control(Left).touchId, 1);
    EXPECT_EQ(next->control(Jump).touchId, 2);

    // While the room slides in a key press reaches the player no more than a tap would.
    frame(2);
    GameButtons::instance().press(GameButton::Punch, InputSource::Keyboard, 1);
    // The call log to watch is that of the player the new HUD drives, not the one the fixture set
    // up for the old HUD.
    FakePlayer* player = static_cast<FakePlayer*>(next->_player);
    frame();
    EXPECT_TRUE(player->calls.empty());
    // Released during the slide; a punch key still down afterwards could add its flag to the ones
    // expected below.
    GameButtons::instance().release(GameButton::Punch, InputSource::Keyboard, 1);

    frame(40);  // the transition is over
    // The moves below reach the new HUD only once its own scene is running in place of the
    // transition.
    ASSERT_EQ(engine::Director::instance().getRunningScene(), next->getParent());
    EXPECT_EQ(flags(next), "L---J-");
    // Finger 1 landed on the old HUD and now steers the new one under its original id.
    moved(1, kRight);
    EXPECT_EQ(flags(next), "-R--J-");
    ended(2, kJump);
    EXPECT_EQ(flags(next), "-R----");
    ended(1, kRight);
    EXPECT_EQ(flags(next), "------");
}

TEST_F(HudTransferTest, AFingerLiftedDuringTheSlideIsLetGoWhenItEnds) {
    began(1, kLeft);
    began(2, kPunch);
    ZUHudLayer* next = changeRoom();
    frame(2);
    ended(1, kLeft);  // heard by no HUD: the transition is the running scene
    // Still shows left, although the finger is gone, because nothing checks the fingers again
    // until the slide ends.
    EXPECT_EQ(flags(next), "L----P");
    frame(40);
    EXPECT_EQ(flags(next), "-----P");
    // The pad itself is freed too, not just the left flag; otherwise no new finger could steer it.
    EXPECT_EQ(next->_padTouchId, -1);
    ended(2, kPunch);
    EXPECT_EQ(flags(next), "------");
}

TEST_F(HudTransferTest, ControlsWhoseFingersAreGoneAreNotTakenOver) {
    began(1, kRight);
    _hud->hideAllButtons();  // the old HUD stops hearing touches
    ended(1, kRight);
    // The old HUD missed the lift and keeps a stale flag. This is the state that the transfer must
    // not copy.
    EXPECT_EQ(flags(_hud), "-R----");
    engine::Scene* next = engine::Scene::create();
    ZUHudLayer* hud = addHud(next, addRoom(next));
    hud->transferStateFromHud(_hud);
    // No scene change happens in this test, so it is the transfer itself that leaves out a control
    // whose finger is no longer down.
    EXPECT_EQ(flags(hud), "------");
    EXPECT_EQ(hud->control(Right).touchId, -1);
}

}  // namespace
