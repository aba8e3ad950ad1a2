// Keys and controller buttons (the engine's game buttons) pressing the HUD's six flags, alone
// and together with touches.
#include <string>
#include <vector>

#include "HudFixture.h"

using engine::GameButton;
using engine::GameButtons;
using engine::InputSource;
using enum ZUHudControl;

namespace {

class ZUHudLayerKeysTest : public HudFixture {
protected:
    // One instance serves every HUD of a test, so a single press can reach several of them. It
    // also keeps a button down between the rounds of a loop, which is why each round releases what
    // it pressed.
    static GameButtons& buttons() { return GameButtons::instance(); }
    // Counts only the recorded calls with fromTouch set, so other calls in the log cannot upset
    // the exact counts compared below. A jump or punch key sets that mark too, although no finger
    // is involved.
    size_t pressCalls() const {
        size_t n = 0;
        for (const FakePlayer::Call& call : _player->calls) {
            n += call.fromTouch ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ZUHudLayerKeysTest, KeysPressTheSameFlagsAndLightTheSameControls) {
    struct Case {
        GameButton button;
        // One character for each flag, in the order left, right, up, down, jump, punch, with a
        // dash for a flag that is not held.
        const char* flags;
        const char* lit;
        const char* unlit;
        bool tellsPlayer;
    };
    const std::vector<Case> cases = {
        {GameButton::Left, "L-----", "DPad_Left.png", "DPad_Neutral.png", false},
        {GameButton::Right, "-R----", "DPad_Right.png", "DPad_Neutral.png", false},
        {GameButton::Up, "--U---", "DPad_Up.png", "DPad_Neutral.png", false},
        {GameButton::Down, "---D--", "DPad_Down.png", "DPad_Neutral.png", false},
        {GameButton::Jump, "----J-", "Button_B_Down.png", "Button_B_Up.png", true},
        {GameButton::Punch, "-----P", "Button_A_Down.png", "Button_A_Up.png", true},
    };
    for (InputSource source : {InputSource::Keyboard, InputSource::Controller}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "button " << int(c.button) << ", source " << int(source));
            // The four directions share one sprite that changes its frame; only jump and punch
            // have a picture of their own.
            const engine::Sprite* lit = _hud->_dPadSprite;
            if (c.button == GameButton::Jump) {
                lit = picture(Jump);
            } else if (c.button == GameButton::Punch) {
                lit = picture(Punch);
            }
            // Emptied before the press so that calls[0] below belongs to this press and not to an
            // earlier round.
            _player->calls.clear();
            buttons().press(c.button, source, 42);
            // The flag is up as soon as the key goes down; the picture is checked only after a
            // frame.
            EXPECT_EQ(flags(_hud), c.flags);
            frame();
            EXPECT_TRUE(shows(lit, c.lit));
            // Fatal on a wrong count, because calls[0] is read next and an empty log has no such
            // element.
            ASSERT_EQ(pressCalls(), c.tellsPlayer ? 1u : 0u);
            if (c.tellsPlayer) {
                // As a tap: the button reads as pressed when the player is told.
                EXPECT_EQ(_player->calls[0].jump, c.button == GameButton::Jump);
                EXPECT_EQ(_player->calls[0].punch, c.button == GameButton::Punch);
            }
            frame(3);  // held: told once, still pressed
            EXPECT_EQ(pressCalls(), c.tellsPlayer ? 1u : 0u);
            EXPECT_EQ(flags(_hud), c.flags);

            buttons().release(c.button, source, 42);
            // No frame is needed here: the press has already been through one, so its release
            // clears the flag at once. A release before that first frame behaves differently, as
            // the next test shows.
            EXPECT_EQ(flags(_hud), "------");
            frame();
            EXPECT_TRUE(shows(lit, c.unlit));
        }
    }
}

TEST_F(ZUHudLayerKeysTest, ATapShorterThanAFrameStillJumps) {
    buttons().press(GameButton::Jump, InputSource::Keyboard, 1);
    buttons().release(GameButton::Jump, InputSource::Keyboard, 1);
    // Key down and up within one frame: the flag outlives the release until the frame has told the
    // player, then drops. Clearing it at the release would lose the jump.
    EXPECT_EQ(flags(_hud), "----J-");
    frame();
    ASSERT_EQ(pressCalls(), 1u);
    EXPECT_TRUE(_player->calls[0].jump);
    EXPECT_EQ(flags(_hud), "------");
}

TEST_F(ZUHudLayerKeysTest, TouchesAndKeysNeverCancelEachOther) {
    // A touch elsewhere recomputes the pad's touch flags; the key keeps left held.
    buttons().press(GameButton::Left, InputSource::Keyboard, 1);
    // Gets the press past its first frame. Otherwise the key's release further down would be held
    // back like a short tap, and left would not clear when finger 2 lifts.
    frame();
    began(1, kJump);
    EXPECT_EQ(flags(_hud), "L---J-");

    // Both hold left: either alone keeps it.
    began(2, kLeft);
    buttons().release(GameButton::Left, InputSource::Keyboard, 1);
    EXPECT_EQ(flags(_hud), "L---J-");
    ended(2, kLeft);
    EXPECT_EQ(flags(_hud), "----J-");

    buttons().press(GameButton::Jump, InputSource::Controller, 3);
    // The same wait for the controller's press, so that jump stays up below because the button is
    // held and not because the tap is still pending.
    frame();
    ended(1, kJump);
    EXPECT_EQ(flags(_hud), "----J-");
    frame();
    EXPECT_TRUE(shows(picture(Jump), "Button_B_Down.png"));

    // A touch on punch while the key holds jump: the player hears both.
    _player->calls.clear();
    began(4, kPunch);
    // A touch reaches the player during its own dispatch, so the call is there without a frame.
    ASSERT_EQ(_player->calls.size(), 1u);
    EXPECT_TRUE(_player->calls[0].fromTouch);
    // Finger 1 has already lifted, so this jump can come only from the controller button.
    EXPECT_TRUE(_player->calls[0].jump);
    EXPECT_TRUE(_player->calls[0].punch);
}

TEST_F(ZUHudLayerKeysTest, AKeyCountsOnlyWhereATapWould) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        void (*show)(ZUHudLayer*, bool);
        GameButton button;
    };
    const std::vector<Case> cases = {
        {"jump hidden (in water)", [](ZUHudLayer* h, bool on) { h->showJump(on); },
         GameButton::Jump},
        {"punch hidden", [](ZUHudLayer* h, bool on) { h->showPunch(on); }, GameButton::Punch},
        {"up hidden (on a vehicle)", [](ZUHudLayer* h, bool on) { h->showUp(on); }, GameButton::Up},
        {"down hidden", [](ZUHudLayer* h, bool on) { h->showDown(on); }, GameButton::Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(_hud, false);
        _player->calls.clear();
        buttons().press(c.button, InputSource::Keyboard, 1);
        frame();
        EXPECT_EQ(flags(_hud), "------");
        EXPECT_EQ(pressCalls(), 0u);
        // Released before the control is shown again: a key still down at that moment would start
        // to count, as the end of this test shows for showAllButtons.
        buttons().release(c.button, InputSource::Keyboard, 1);
        c.show(_hud, true);
    }

    _hud->hideAllButtons();
    buttons().press(GameButton::Right, InputSource::Keyboard, 1);
    buttons().press(GameButton::Punch, InputSource::Keyboard, 2);
    _player->calls.clear();
    frame();
    EXPECT_EQ(flags(_hud), "------");
    EXPECT_EQ(pressCalls(), 0u);
    _hud->showAllButtons();
    // Hidden buttons hold keys back without forgetting them: both were pressed while everything
    // was hidden, and both count as soon as the buttons return, with no frame in between.
    EXPECT_EQ(flags(_hud), "-R---P");
}

TEST_F(ZUHudLayerKeysTest, KeysCountForTheHudTheyWerePressedOn) {
    buttons().press(GameButton::Right, InputSource::Keyboard, 1);
    frame();
    ASSERT_EQ(flags(_hud), "-R----");

    // A HUD made while the key is down does not see it, as it would not see a finger...
    ZUHudLayer* restarted = addHud(_scene, addRoom(_scene));
    EXPECT_EQ(flags(restarted), "------");
    // ...unless it takes over from the HUD that did.
    ZUHudLayer* nextRoom = addHud(_scene, addRoom(_scene));
    // The source has to be _hud, since it existed when the key went down; restarted never saw the
    // press and would have nothing to pass on.
    nextRoom->transferStateFromHud(_hud);
    EXPECT_EQ(flags(nextRoom), "-R----");

    buttons().release(GameButton::Right, InputSource::Keyboard, 1);
    frame();
    // A new press after a full release is what restarted needs in order to count the key.
    buttons().press(GameButton::Right, InputSource::Keyboard, 1);
    EXPECT_EQ(flags(restarted), "-R----");
}

TEST_F(ZUHudLayerKeysTest, ResetAndClearUpLetGoOfHeldKeysUntilPressedAgain) {
    buttons().press(GameButton::Left, InputSource::Keyboard, 1);
    buttons().press(GameButton::Up, InputSource::Keyboard, 2);
    frame();
    ASSERT_EQ(flags(_hud), "L-U---");

    // Drops up alone; left, held by another key, stays.
    _hud->clearUpPressed();
    EXPECT_EQ(flags(_hud), "L-----");
    // The up key is still down through these frames, so a HUD that simply read the current key
    // state would raise the flag again.
    frame(3);
    EXPECT_EQ(flags(_hud), "L-----");

    _hud->resetTouches();
    EXPECT_EQ(flags(_hud), "------");
    // Only up goes through a release and a new press. Left stays down throughout and so remains
    // ignored.
    buttons().release(GameButton::Up, InputSource::Keyboard, 2);
    frame();
    buttons().press(GameButton::Up, InputSource::Keyboard, 2);
    EXPECT_EQ(flags(_hud), "--U---");  // left is still held from before the reset
}

}  // namespace
