/*
 * Drives an alert box with touches and keys and checks its answers, its colours and when it leaves
 * the scene. The fixture puts a counting listener into a fresh scene; open() then adds the box
 * above it and runs frames until it has finished opening, because the touch helpers turn label
 * positions into window points through the box's current scale. Touches are dispatched at once,
 * while opening, closing and key presses need step() to run frames. An answer closes the box and
 * drops its labels, so the tests that loop over cases call restart() before each one.
 */
#include "ui/ZUAlertBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/support/ZUGameTest.h"
#include "hud/ZUHudLayer.h"
#include "ui/ZUBMFont.h"

using engine::GameButton;
using engine::Rect;
using engine::Touch;
using engine::Vec2;

namespace {

// A button's text has this colour while a finger is on it or the keys have chosen it, and white
// otherwise.
const engine::ColorRGB kGrey(128, 128, 128);
const engine::ColorRGB kWhite(255, 255, 255);

// An open box in the middle of a 512 × 384 window over a scene that has a listener of its own
// under the box (the HUD's place), with the built sheet.
class ZUAlertBoxTest : public ZUGameTest {
protected:
    // Runs from SetUp and again from each restart() on the same fixture object, so all that a case
    // leaves behind has to be cleared here.
    void setUpGame() override {
        useFiles(std::filesystem::path(BOPWICK_RES_DIR).parent_path().string());
        ASSERT_GT(loadSheet(), 0u);
        engine::Director::instance().setDesignSize(engine::Size(512, 384));
        // The tests compare exact counts and the whole of _calls, so a leftover from the case
        // before would fail the next one. The pointers are cleared because they refer to nodes of
        // the previous scene.
        _belowBegan = _belowEnded = 0;
        _calls.clear();
        _caller = _box = nullptr;
        _scene = engine::Scene::create();
        engine::Director::instance().runWithScene(_scene);
        _below = engine::Node::create();
        // The same order number that open() gives the box. The box counts as the upper one because
        // it is added later.
        _scene->addChild(_below, 2147483647);
        _belowListener = engine::TouchListener::create();
        // Counts the touch without claiming it. A release is still expected to reach onEnded after
        // this false, which the test of a finger already down relies on.
        _belowListener->onBegan = [this](const Touch&) {
            ++_belowBegan;
            return false;
        };
        _belowListener->onEnded = [this](const Touch&) { ++_belowEnded; };
        engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(
            _belowListener.get(), _below);
    }

    // Gives null when the box can't be created, so callers assert on the result before using it.
    // With `withCallback` false no callback is set at all, and _calls stays empty whatever is
    // pressed.
    ZUAlertBox* open(const std::string& button1 = "yes", const std::string& button2 = "no thanks",
                     bool withCallback = true) {
        ZUAlertBox* box = ZUAlertBox::createWithTitle(
            "buy Life?", "You have 40 Coins. Exchange 30 Coins for Life?", button1, button2);
        if (box == nullptr) {
            return nullptr;
        }
        if (withCallback) {
            box->setCallback([this](engine::Node* node, int button) {
                _calls.push_back(button);
                _caller = node;
            });
        }
        // The centre of the 512 × 384 window.
        box->setPosition(256, 192);
        _scene->addChild(box, 2147483647);
        _box = box;
        // The opening reaches its full scale of 2.5 within 16 frames, as the first test checks, so
        // 20 leave the box at rest and label positions stay put from here on.
        step(20);  // opened
        return box;
    }

    // A point of the box's own space, as a window touch.
    Vec2 window(const Vec2& inBox) const { return _box->convertToWorldSpace(inBox); }
    // The label's bounding box is in the space of its parent, the box, hence the conversion by
    // window(). It needs a box opened by open() and not yet answered, as closing sets the labels
    // to null.
    Vec2 centreOf(const ZUBMFont* label) const {
        const Rect box = label->getBoundingBox();
        return window(Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
    }

    // The id stands for the finger: a press, its drags and its release must carry the same one to
    // count as one gesture, and different ids are different fingers.
    static Touch touch(int id, const Vec2& at) {
        Touch t;
        t.id = id;
        t.location = at;
        return t;
    }
    static void began(int id, const Vec2& at) {
        engine::Director::instance().eventDispatcher().dispatchTouchesBegan({touch(id, at)});
    }
    static void moved(int id, const Vec2& at) {
        engine::Director::instance().eventDispatcher().dispatchTouchesMoved({touch(id, at)});
    }
    static void ended(int id, const Vec2& at) {
        engine::Director::instance().eventDispatcher().dispatchTouchesEnded({touch(id, at)});
    }

    // Looks for the box among the scene's children by address and never reads through _box, so it
    // can be asked after the box is gone. It is still true while an answered box shrinks.
    bool isOpen() const {
        for (engine::Node* child : _scene->getChildren()) {
            if (child == _box) {
                return true;
            }
        }
        return false;
    }

    engine::Scene* _scene = nullptr;
    engine::Node* _below = nullptr;
    // Held by the fixture as well, since the listener is made here and its callbacks write to the
    // fixture's counters.
    engine::RefPtr<engine::TouchListener> _belowListener;
    int _belowBegan = 0;
    int _belowEnded = 0;
    ZUAlertBox* _box = nullptr;
    // The button index of each callback in order, so a press that answered twice would show as two
    // entries.
    std::vector<int> _calls;
    engine::Node* _caller = nullptr;
};

TEST_F(ZUAlertBoxTest, ItOpensFromNothingWithItsSoundAndGivesTheMessageItsWrapWidth) {
    // Made directly instead of through open(), which would run past the first frames that this
    // test looks at.
    ZUAlertBox* box = ZUAlertBox::createWithTitle("title",
                                                  "a message long enough to wrap over "
                                                  "several lines of the panel",
                                                  "yes", "no");
    ASSERT_NE(box, nullptr);
    const engine::Size panel = box->getContentSize();
    ASSERT_GT(panel.width, 0);
    // Six points are kept free on each side, and the rest is divided by 0.5: a panel 212 wide
    // gives (212 - 12) / 0.5 = 400.
    EXPECT_EQ(box->_messageLabel->_dimensions.width, (panel.width - 12) / 0.5f);
    EXPECT_FALSE(box->_messageLabel->_lineBreaks.empty()) << "wrapped as it was set";
    EXPECT_EQ(box->_button1Label->_alignment, ZUBMFont::kTextAlignmentRight);
    EXPECT_EQ(box->_button2Label->_alignment, ZUBMFont::kTextAlignmentLeft);
    // Both buttons sit a quarter of the way up the panel, 9 points in from their own side. With
    // the alignments above, longer text grows towards the middle.
    EXPECT_EQ(box->_button2Label->getPosition(), Vec2(9, panel.height * 0.25f));
    EXPECT_EQ(box->_button1Label->getPosition(), Vec2(panel.width - 9, panel.height * 0.25f));

    _scene->addChild(box, 2147483647);
    step();
    EXPECT_LT(box->getScale(), 0.2f);
    EXPECT_EQ(_audio->effectCount(ZUAlertBox::kOpenSound), 1u);
    step(15);
    EXPECT_FLOAT_EQ(box->getScale(), 2.5f);
}

// The right-hand button calls back 1, the left-hand one 0; either closes the box.
TEST_F(ZUAlertBoxTest, EachButtonCallsBackItsIndexAndCloses) {
    for (const int button : {1, 0}) {
        restart();
        ZUAlertBox* box = open();
        ASSERT_NE(box, nullptr);
        const Vec2 at = centreOf(button == 1 ? box->_button1Label : box->_button2Label);
        began(1, at);
        EXPECT_TRUE(_calls.empty()) << "the press is on release";
        ended(1, at);
        EXPECT_EQ(_calls, std::vector<int>{button});
        EXPECT_EQ(_caller, box);
        // Closing: no listener, no labels, then gone after the shrink.
        EXPECT_EQ(box->_touchListener, nullptr);
        EXPECT_EQ(box->_titleLabel, nullptr);
        EXPECT_EQ(box->_button1Label, nullptr);
        EXPECT_EQ(box->getChildrenCount(), 0u);
        EXPECT_TRUE(isOpen());
        step(9);
        EXPECT_FALSE(isOpen());
        // A touch now goes where it would without the box.
        began(2, at);
        // One in total: the second touch arrived, and the first, made while the box was open, did
        // not.
        EXPECT_EQ(_belowBegan, 1);
    }
}

TEST_F(ZUAlertBoxTest, ADragGreysTheButtonUnderTheFingerAndAReleaseOutsideDoesNothing) {
    ZUAlertBox* box = open();
    ASSERT_NE(box, nullptr);
    began(1, centreOf(box->_button1Label));
    EXPECT_EQ(box->_button1Label->getColor(), kGrey);
    EXPECT_EQ(box->_button2Label->getColor(), kWhite);
    moved(1, centreOf(box->_button2Label));
    EXPECT_EQ(box->_button1Label->getColor(), kWhite);
    EXPECT_EQ(box->_button2Label->getColor(), kGrey);
    // The title belongs to neither button, so moving there must clear the grey without choosing
    // the other one.
    moved(1, centreOf(box->_titleLabel));
    EXPECT_EQ(box->_button2Label->getColor(), kWhite);
    ended(1, centreOf(box->_titleLabel));
    EXPECT_TRUE(_calls.empty());
    EXPECT_NE(box->_touchListener, nullptr);
    // More than twice the nine frames in which an answered box is gone, so a close begun by
    // mistake would show.
    step(20);
    EXPECT_TRUE(isOpen());
}

// Inside and outside the panel alike, nothing under the box hears a touch begin; a finger that
// was down before the box opened still gets its release.
TEST_F(ZUAlertBoxTest, NoTouchReachesBelowButAFingerAlreadyDownIsLetGo) {
    began(7, Vec2(20, 20));
    ASSERT_EQ(_belowBegan, 1);
    ZUAlertBox* box = open();
    ASSERT_NE(box, nullptr);
    // The middle of the panel, then two points near opposite corners of the window.
    for (const Vec2& at : {Vec2(256, 192), Vec2(5, 5), Vec2(500, 380)}) {
        began(1, at);
        ended(1, at);
    }
    EXPECT_EQ(_belowBegan, 1);
    // The releases of touches that began over the box are withheld too, so the one counted below
    // can only be finger 7's.
    EXPECT_EQ(_belowEnded, 0);
    ended(7, Vec2(20, 20));
    EXPECT_EQ(_belowEnded, 1);
}

// The hit area reaches 10 % of the text's width past each side and half its height above and
// below.
TEST_F(ZUAlertBoxTest, AButtonCountsWithinItsMargins) {
    struct Case {
        float x;  // share of the text's width, from its left edge
        float y;  // share of its height, from its bottom edge
        bool hits;
    };
    // Each edge is tried just inside and just outside. For text 100 wide the area runs from -10 to
    // 110, so -0.09 (-9) hits and -0.11 (-11) misses; for text 20 high it runs from -10 to 30, so
    // 1.49 (29.8) hits and 1.51 (30.2) misses.
    const std::vector<Case> cases = {
        {0.5f, 0.5f, true},   {-0.09f, 0.5f, true}, {-0.11f, 0.5f, false},
        {1.09f, 0.5f, true},  {1.11f, 0.5f, false}, {0.5f, 1.49f, true},
        {0.5f, 1.51f, false}, {0.5f, -0.49f, true}, {0.5f, -0.51f, false},
    };
    for (const Case& c : cases) {
        restart();
        ZUAlertBox* box = open();
        ASSERT_NE(box, nullptr);
        const Rect text = box->_button2Label->getBoundingBox();
        const Vec2 at = window(
            Vec2(text.origin.x + c.x * text.size.width, text.origin.y + c.y * text.size.height));
        began(1, at);
        ended(1, at);
        EXPECT_EQ(_calls.size(), c.hits ? 1u : 0u) << c.x << ", " << c.y;
    }
}

// An empty button has no hit area, not even a line; a hidden one neither.
TEST_F(ZUAlertBoxTest, AnEmptyOrHiddenButtonHasNoHitArea) {
    ZUAlertBox* box = open("", "no");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ZUAlertBox::hitArea(box->_button1Label), std::nullopt);
    const Vec2 at = window(box->_button1Label->getPosition());
    began(1, at);
    ended(1, at);
    EXPECT_TRUE(_calls.empty());
    // The press on the empty button closed nothing, so the second label still exists and can be
    // hidden.
    box->_button2Label->setVisible(false);
    EXPECT_EQ(ZUAlertBox::hitArea(box->_button2Label), std::nullopt);
}

TEST_F(ZUAlertBoxTest, WithoutACallBackAPressOnlyCloses) {
    ZUAlertBox* box = open("yes", "no", false);
    ASSERT_NE(box, nullptr);
    const Vec2 at = centreOf(box->_button1Label);
    began(1, at);
    ended(1, at);
    step(10);
    EXPECT_FALSE(isOpen());
}

// Left and right choose, jump or the shop key presses the chosen button, punch or pause the
// left-hand one; the keys are the box's while it is open and the answering key counts for
// nothing else until pressed anew.
TEST_F(ZUAlertBoxTest, KeysAnswerItAndNothingElse) {
    // Keys are pressed one after another, each let go before the next. No answer means that the
    // box must stay open.
    struct Case {
        std::vector<GameButton> keys;
        std::optional<int> answer;
    };
    // The latest choice counts, so right, left, shop gives 0. Pause gives 0 even after right was
    // chosen, and jump alone does nothing because no button is chosen at first.
    const std::vector<Case> cases = {
        {{GameButton::Right, GameButton::Jump}, 1},
        {{GameButton::Left, GameButton::Jump}, 0},
        {{GameButton::Right, GameButton::Shop}, 1},
        {{GameButton::Right, GameButton::Left, GameButton::Shop}, 0},
        {{GameButton::Punch}, 0},
        {{GameButton::Right, GameButton::Pause}, 0},
        {{GameButton::Jump}, std::nullopt},
        {{GameButton::Up, GameButton::Down}, std::nullopt},
    };
    for (const Case& c : cases) {
        restart();
        ZUAlertBox* box = open();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(engine::GameButtons::instance().isDialogOpen());
        for (GameButton key : c.keys) {
            press(key);
            // A key is read during a frame, so it has to be held across one; the step after the
            // release lets the box see it go up.
            step();
            // Once an answer has been given the label is null, so its colour is read only before
            // that.
            if (key == GameButton::Right && _calls.empty()) {
                EXPECT_EQ(box->_button1Label->getColor(), kGrey) << "the choice shows";
            }
            release(key);
            step();
        }
        if (c.answer) {
            EXPECT_EQ(_calls, std::vector<int>{*c.answer});
            EXPECT_FALSE(engine::GameButtons::instance().isDialogOpen());
        } else {
            EXPECT_TRUE(_calls.empty());
            EXPECT_TRUE(engine::GameButtons::instance().isDialogOpen());
        }
    }
}

// A HUD under the box reads no key while it is open, nor the key that answered it.
TEST_F(ZUAlertBoxTest, TheHudUnderAnOpenBoxReadsNoKeys) {
    ZUHudLayer* hud = ZUHudLayer::createWithScale(1.0f);
    ASSERT_NE(hud, nullptr);
    _scene->addChild(hud, 2147483647);
    step();
    press(GameButton::Left);
    step();
    // Shows that the HUD does hear keys with no box open; without this the false results below
    // would prove nothing.
    ASSERT_TRUE(hud->isLeftPressed());
    release(GameButton::Left);
    step();

    ZUAlertBox* box = open();
    ASSERT_NE(box, nullptr);
    press(GameButton::Right);
    step();
    EXPECT_FALSE(hud->isRightPressed());
    // Right is still held here, and both keys stay down past the answer. That is the case in which
    // the HUD could mistake them for a step and a jump.
    press(GameButton::Jump);
    step();
    EXPECT_EQ(_calls, std::vector<int>{1});
    step();
    EXPECT_FALSE(hud->isJumpPressed()) << "the answer is not a jump";
    EXPECT_FALSE(hud->isRightPressed()) << "the choice is not a step";
    release(GameButton::Jump);
    release(GameButton::Right);
    step();
    // Released and pressed again, the same key belongs to the HUD once more.
    press(GameButton::Jump);
    step();
    EXPECT_TRUE(hud->isJumpPressed());
}

}  // namespace
