/*
 * Drives the desktop menu with made-up SDL events and checks the action each one returns, the page
 * it leads to and the settings it changes. The fixture holds one set of choices and a menu working
 * directly on it, so a key or volume changed through the menu is read back from the choices. Most
 * tests open a page, press keys or pad buttons and follow the selection. The mouse test builds the
 * page first and then searches for an item with the pointer.
 */
#include "desktop/ZUDesktopMenu.h"

#include <gtest/gtest.h>

#include "desktop/ZUDesktopSettings.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using Action = ZUDesktopMenu::ZUAction;
using Page = ZUDesktopMenu::ZUPage;
using engine::GameButton;

// Only the scancode is filled in; the other fields stay zero, so the menu has to recognise keys by
// scancode.
SDL_Event keyDown(SDL_Scancode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.scancode = key;
    return event;
}

SDL_Event padButton(Uint8 button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = button;
    return event;
}

// Stands in for the conversion from window to design coordinates. Returning the point unchanged
// lets the mouse test give design points directly.
engine::Vec2 asIs(float x, float y) {
    return engine::Vec2(x, y);
}

class ZUDesktopMenuTest : public ::testing::Test {
protected:
    Action press(SDL_Scancode key) { return menu.handle(keyDown(key), asIs); }
    Action pad(Uint8 button) { return menu.handle(padButton(button), asIs); }
    // The bindings page with the selection on `control`'s key in `slot`.
    void onBinding(GameButton control, size_t slot) {
        // The pages are opened one from another, so that Escape has somewhere to go back to: from
        // the keys to the options.
        menu.open(Page::Pause);
        menu.open(Page::Options);
        menu.open(Page::Keys);
        // The rows of controls follow the order of kControls, so the selection serves as an index.
        // If it moved past the last control, at() would throw.
        while (ZUKeyBindings::kControls.at(size_t(menu.selected())) != control) {
            press(SDL_SCANCODE_DOWN);
        }
        press(slot == 0 ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT);
    }

    // Declared before the menu, which refers to it: members are built in this order and destroyed
    // in reverse, so the choices outlive the menu.
    ZUDesktopSettings choices;
    ZUDesktopMenu menu{choices};
};

TEST_F(ZUDesktopMenuTest, RebindingTakesTheNextKeyPressed) {
    onBinding(GameButton::Jump, 1);
    EXPECT_EQ(press(SDL_SCANCODE_RETURN), Action::Redraw);
    EXPECT_TRUE(menu.isWaitingForKey());
    EXPECT_EQ(press(SDL_SCANCODE_L), Action::KeysChanged);
    EXPECT_FALSE(menu.isWaitingForKey());
    EXPECT_EQ(choices.keys.controlOf(SDL_SCANCODE_L), GameButton::Jump);
    // Slot 1 of Jump held Space, and binding L there leaves Space without a control.
    EXPECT_EQ(choices.keys.controlOf(SDL_SCANCODE_SPACE), std::nullopt);
}

TEST_F(ZUDesktopMenuTest, AKeyTakenElsewhereIsRefusedWithAMessage) {
    onBinding(GameButton::Jump, 0);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(press(SDL_SCANCODE_Z), Action::Redraw);
    EXPECT_EQ(menu.message(), "Z ALREADY PRESSES PUNCH");
    EXPECT_EQ(choices.keys, ZUKeyBindings());
}

TEST_F(ZUDesktopMenuTest, EscapeCancelsARebindingAndThenLeavesThePage) {
    onBinding(GameButton::Left, 0);
    press(SDL_SCANCODE_RETURN);
    // The first Escape only ends the wait for a key. It is not bound and does not leave the page;
    // the second one does.
    EXPECT_EQ(press(SDL_SCANCODE_ESCAPE), Action::Redraw);
    EXPECT_FALSE(menu.isWaitingForKey());
    EXPECT_EQ(choices.keys, ZUKeyBindings());
    EXPECT_EQ(menu.page(), Page::Keys);
    EXPECT_EQ(press(SDL_SCANCODE_ESCAPE), Action::Redraw);
    EXPECT_EQ(menu.page(), Page::Options);
}

TEST_F(ZUDesktopMenuTest, RestoreDefaultsPutsEveryKeyBack) {
    // Changed beforehand, so that there is something to restore.
    choices.keys.rebind(GameButton::Left, 0, SDL_SCANCODE_H);
    onBinding(GameButton::Pause, 0);
    // Pause is the last control, so one step down leads to the item below the bindings.
    press(SDL_SCANCODE_DOWN);
    ASSERT_EQ(menu.itemTexts().at(size_t(menu.selected())), "RESTORE DEFAULTS");
    EXPECT_EQ(press(SDL_SCANCODE_RETURN), Action::KeysChanged);
    EXPECT_EQ(choices.keys, ZUKeyBindings());
}

TEST_F(ZUDesktopMenuTest, TheTitleGoesOnWithAnyKeyAndAsksBeforeANewGame) {
    menu.setProgress({4, 120, true});
    menu.open(Page::Title);
    EXPECT_EQ(menu.itemTexts().front(), "CONTINUE LEVEL 4");
    EXPECT_EQ(press(SDL_SCANCODE_G), Action::Close) << "a key goes on with the saved game";
    EXPECT_FALSE(menu.isOpen());

    menu.open(Page::Title);
    press(SDL_SCANCODE_DOWN);
    // The second item of the title does not start a new game at once but opens the question.
    EXPECT_EQ(press(SDL_SCANCODE_RETURN), Action::Redraw);
    EXPECT_EQ(menu.page(), Page::NewGameQuestion);
    EXPECT_EQ(press(SDL_SCANCODE_RETURN), Action::Redraw) << "no, keep them: the first answer";
    EXPECT_EQ(menu.page(), Page::Title);
    // The title comes back with the new game item still selected, so Return asks again without
    // moving first. Down then picks the second answer, which starts over.
    press(SDL_SCANCODE_RETURN);
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(press(SDL_SCANCODE_RETURN), Action::NewGame);

    ZUDesktopMenu fresh(choices);
    fresh.open(Page::Title);
    EXPECT_EQ(fresh.itemTexts().front(), "NEW GAME") << "nothing saved: nothing to ask";
    // With nothing saved the first item just closes the menu; NewGame is returned only after the
    // question.
    EXPECT_EQ(fresh.handle(padButton(SDL_CONTROLLER_BUTTON_A), asIs), Action::Close);
}

TEST_F(ZUDesktopMenuTest, VolumesStepWithinTheirRangeFromKeysAndThePad) {
    menu.open(Page::Pause);
    menu.open(Page::Options);
    EXPECT_EQ(press(SDL_SCANCODE_RIGHT), Action::None) << "already at 10";
    EXPECT_EQ(press(SDL_SCANCODE_LEFT), Action::VolumeChanged);
    EXPECT_EQ(choices.musicVolume, 9);
    press(SDL_SCANCODE_DOWN);
    // Effects start at 10, so ten presses reach 0 and the last two must leave it there.
    for (int i = 0; i < 12; ++i) {
        pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    }
    EXPECT_EQ(choices.effectsVolume, 0);
    EXPECT_EQ(pad(SDL_CONTROLLER_BUTTON_B), Action::Redraw);
    EXPECT_EQ(menu.page(), Page::Pause);
    EXPECT_EQ(press(SDL_SCANCODE_Q), Action::Quit);
    EXPECT_EQ(press(SDL_SCANCODE_P), Action::Close) << "the pause key resumes";
}

TEST_F(ZUDesktopMenuTest, TheMouseHoversAndClicksItems) {
    menu.open(Page::Pause);
    ASSERT_NE(menu.build(engine::Size(640, 360)), nullptr);
    // Items run down the middle from the heading: the pointer goes down from the top (the
    // pointer's y here is taken as design points, which grow upwards).
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.yrel = 1;
    int hovered = -1;
    // The first item is selected at the start, so a hit on it, index 0, does not end the search.
    // It goes on until the pointer selects another item or reaches the bottom.
    for (int y = 360; y >= 0 && hovered <= 0; --y) {
        motion.motion.x = 320;
        motion.motion.y = y;
        if (menu.handle(motion, asIs) == Action::Redraw) {
            hovered = menu.selected();
        }
    }
    ASSERT_EQ(hovered, 1) << "the item under the first is picked by the pointer";
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 320;
    // The loop stops without moving the event again, so this is still the height at which the
    // second item was hit.
    click.button.y = motion.motion.y;
    EXPECT_EQ(menu.handle(click, asIs), Action::Redraw);
    EXPECT_EQ(menu.page(), Page::Options) << "the second item of the pause";
    engine::AutoreleasePool::instance().drain();  // the built page
}

}  // namespace
