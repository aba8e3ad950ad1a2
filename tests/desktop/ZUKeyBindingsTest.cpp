/*
 * Checks the table that gives each control up to two keys, and how it is changed, saved and read.
 * A key belongs to one control at a time, which rebind() keeps by refusing a key in use and
 * reading keeps by taking defaults away from controls that lose them. Saved keys stand under the
 * control's name, with a 2 added for the second slot. Comparing with a newly made ZUKeyBindings
 * shows that nothing has changed or that the defaults are back.
 */
#include "desktop/ZUKeyBindings.h"

#include <gtest/gtest.h>

#include "engine/null/MemorySettings.h"

namespace {

using engine::GameButton;
using Result = ZUKeyBindings::ZURebindResult;

TEST(ZUKeyBindingsTest, DefaultsGiveEachControlTwoKeysOfItsOwn) {
    const ZUKeyBindings keys;
    EXPECT_EQ(keys.controlOf(SDL_SCANCODE_A), GameButton::Left);
    EXPECT_EQ(keys.controlOf(SDL_SCANCODE_SPACE), GameButton::Jump);
    EXPECT_EQ(keys.controlOf(SDL_SCANCODE_ESCAPE), GameButton::Pause);
    // F1 is kept for help, so it belongs to no control.
    EXPECT_EQ(keys.controlOf(SDL_SCANCODE_F1), std::nullopt);
    EXPECT_EQ(keys.describe(GameButton::Punch), "Z OR J");
}

TEST(ZUKeyBindingsTest, ANewKeyTakesTheSlotAndFreesTheOldOne) {
    ZUKeyBindings keys;
    // Slots count from 0, so this replaces Space, the second key of Jump.
    const auto outcome = keys.rebind(GameButton::Jump, 1, SDL_SCANCODE_L);
    EXPECT_EQ(outcome.result, Result::Bound);
    EXPECT_TRUE(outcome.message.empty());
    EXPECT_EQ(keys.controlOf(SDL_SCANCODE_L), GameButton::Jump);
    EXPECT_EQ(keys.controlOf(SDL_SCANCODE_SPACE), std::nullopt) << "the old key is let go";
    EXPECT_EQ(keys.keysOf(GameButton::Jump)[0], SDL_SCANCODE_X) << "the other slot stays";
}

TEST(ZUKeyBindingsTest, RefusedKeysAndCancelChangeNothing) {
    // Escape is a default key of Pause, yet it gives Cancelled and not Taken, so cancelling comes
    // before the check for a holder. A control's own other key counts as taken too, since it would
    // otherwise fill both slots.
    const struct {
        const char* name;
        GameButton control;
        size_t slot;
        SDL_Scancode key;
        Result result;
        const char* message;
    } cases[] = {
        {"held by another control", GameButton::Jump, 0, SDL_SCANCODE_A, Result::Taken,
         "A ALREADY PRESSES LEFT"},
        {"the control's other key", GameButton::Jump, 0, SDL_SCANCODE_SPACE, Result::Taken,
         "SPACE ALREADY IS JUMP"},
        {"the fullscreen key", GameButton::Shop, 1, SDL_SCANCODE_F11, Result::Reserved,
         "F11 IS KEPT FOR FULLSCREEN"},
        {"the help key", GameButton::Shop, 1, SDL_SCANCODE_F1, Result::Reserved,
         "F1 IS KEPT FOR HELP"},
        {"escape cancels", GameButton::Left, 0, SDL_SCANCODE_ESCAPE, Result::Cancelled, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZUKeyBindings keys;
        const auto outcome = keys.rebind(c.control, c.slot, c.key);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(keys, ZUKeyBindings()) << "nothing changed";
    }
    ZUKeyBindings keys;
    // The holder is reported along with the message, so a caller need not search for it.
    EXPECT_EQ(keys.rebind(GameButton::Jump, 0, SDL_SCANCODE_A).holder, GameButton::Left);
}

TEST(ZUKeyBindingsTest, RestoreDefaultsAndClearingKeepOneKeyAtLeast) {
    ZUKeyBindings keys;
    ASSERT_EQ(keys.rebind(GameButton::Left, 0, SDL_SCANCODE_H).result, Result::Bound);
    // The order matters: slot 1 can be cleared while H is in slot 0, after which H is the only key
    // left and cannot be.
    EXPECT_TRUE(keys.clear(GameButton::Left, 1));
    EXPECT_FALSE(keys.clear(GameButton::Left, 0)) << "the last key of a control stays";
    EXPECT_EQ(keys.describe(GameButton::Left), "H");
    keys.restoreDefaults();
    EXPECT_EQ(keys, ZUKeyBindings());
}

TEST(ZUKeyBindingsTest, WrittenKeysReadBackTheSame) {
    ZUKeyBindings keys;
    keys.rebind(GameButton::Shop, 1, SDL_SCANCODE_COMMA);
    keys.rebind(GameButton::Up, 0, SDL_SCANCODE_KP_8);
    // The cleared slot has to survive the round trip. A slot missing from the settings keeps its
    // default, so without a trace of the clearing S would return to Down.
    keys.clear(GameButton::Down, 1);
    engine::MemorySettings settings;
    keys.write(settings);
    EXPECT_EQ(settings.getString("KeyShop2"), ",");
    EXPECT_EQ(settings.getString("KeyUp"), "Keypad 8");
    EXPECT_EQ(settings.getString("KeyDown2"), "");

    ZUKeyBindings read;
    std::vector<std::string> warnings;
    read.read(settings, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(read, keys);
}

// Up saved with both of Jump's default keys leaves Jump none; written and read again, the
// bindings are the same and nothing is warned of.
TEST(ZUKeyBindingsTest, AControlLeftWithNoKeyReadsBackTheSame) {
    engine::MemorySettings settings;
    settings.setString("KeyUp", "X");
    settings.setString("KeyUp2", "Space");
    ZUKeyBindings keys;
    std::vector<std::string> warnings;
    keys.read(settings, warnings);
    ASSERT_TRUE(warnings.empty());
    // SDL_SCANCODE_UNKNOWN marks a slot without a key. clear() refuses to take a control's last
    // key, but reading can still leave a control with none.
    ASSERT_EQ(keys.keysOf(GameButton::Jump)[0], SDL_SCANCODE_UNKNOWN);
    ASSERT_EQ(keys.keysOf(GameButton::Jump)[1], SDL_SCANCODE_UNKNOWN);

    keys.write(settings);
    ZUKeyBindings again;
    again.read(settings, warnings);
    // The list is the one from the first read, still empty. front() is evaluated only when the
    // check fails, and then there is a warning to show.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(again, keys);
}

TEST(ZUKeyBindingsTest, ABadSavedPairKeepsItsDefaultsLessKeysTakenAndNothingElse) {
    engine::MemorySettings settings;
    settings.setString("KeyJump", "A");  // Left's default key, taken first by a saved binding
    settings.setString("KeyJump2", "");
    settings.setString("KeyPunch", "Hyperspace");
    settings.setString("KeyShop", "L");
    settings.setString("KeyShop2", "L");  // the same key twice
    settings.setString("KeyPause", "F12");
    settings.setString("KeyDown", "M");
    ZUKeyBindings keys;
    std::vector<std::string> warnings;
    keys.read(settings, warnings);
    // The three are Punch with an unknown key name, Shop with one key in both slots and Pause with
    // F12. Left losing A to Jump is not warned of, as the saved binding is a valid one.
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_EQ(keys.describe(GameButton::Jump), "A");
    EXPECT_EQ(keys.describe(GameButton::Left), "LEFT") << "its default A is Jump's now";
    EXPECT_EQ(keys.describe(GameButton::Punch), "Z OR J");
    // A bad pair is dropped as a whole, so L is not kept in one slot either.
    EXPECT_EQ(keys.describe(GameButton::Shop), "RETURN OR KEYPAD ENTER");
    EXPECT_EQ(keys.describe(GameButton::Pause), "ESCAPE OR P");
    EXPECT_EQ(keys.describe(GameButton::Down), "M OR S")
        << "a good binding is kept; the slot left out keeps its default";
}

}  // namespace
