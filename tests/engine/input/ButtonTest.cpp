/*
 * Drives a button through the director's event dispatcher with made-up touches, and checks the
 * events its handler reports, the picture it shows and the touches it lets through. The fixture
 * registers three named frames, runs a scene and puts a listener that never claims on the scene
 * itself. A touch is offered to the button first and reaches that listener only if the button does
 * not swallow it. Two shared logs, `events` and `reachedBelow`, collect the outcome, so a loop
 * that compares one of them must clear it for the next case.
 */
#include "engine/input/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"

using namespace engine;

namespace {

// Size of the three pictures, and so of a button without scaling. Literal touch positions in the
// tests, such as the corners (80, 90) and (120, 110), are worked out from it and must change with
// it.
constexpr float kWidth = 40;
constexpr float kHeight = 20;

// Previous and start location equal the current one. `moved` and `ended` use this too, so their
// touches carry no trace of where the finger came from.
Touch touchAt(int id, float x, float y) {
    Touch t;
    t.id = id;
    t.location = Vec2(x, y);
    t.previousLocation = t.location;
    t.startLocation = t.location;
    return t;
}

// Frames on plain textures (no files), a running scene, and a listener under everything that
// records which touches got past the buttons.
class ButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The frame name is also the texture's path, which is how `shown` tells the pictures
        // apart.
        for (const char* name : {"normal", "selected", "disabled"}) {
            Texture* texture = Texture::createPlain(name, int(kWidth), int(kHeight));
            SpriteFrameCache::instance().addSpriteFrame(
                SpriteFrame::create(texture, Rect(0, 0, kWidth, kHeight)), name);
        }
        scene = Scene::create();
        Director::instance().runWithScene(scene);

        // Sits on the scene node, which is drawn before its children, so it is asked after the
        // buttons. Returning false lets it take note of a touch without claiming it.
        TouchListener* below = TouchListener::create();
        below->onBegan = [this](const Touch& t) {
            reachedBelow.push_back(t.id);
            return false;
        };
        dispatcher().addListenerWithSceneGraphPriority(below, scene);
    }

    EventDispatcher& dispatcher() { return Director::instance().eventDispatcher(); }

    // A 40 × 20 button centred on `centre` in `parent` (the scene by default).
    Button* addButton(Vec2 centre, Node* parent = nullptr, const std::string& selected = "selected",
                      const std::string& disabled = "disabled") {
        // Relies on the frames from `SetUp`. An empty selected or disabled name leaves that
        // picture out.
        Button* button =
            Button::create("normal", selected, disabled, ButtonPictureSource::SpriteFrame);
        EXPECT_NE(button, nullptr);
        button->setPosition(centre);
        // Logs just the kind of event; the sender has a test of its own.
        button->setTouchHandler([this](Button*, ButtonEvent type) { events.push_back(type); });
        (parent != nullptr ? parent : scene)->addChild(button);
        // A borrowed pointer: the parent keeps the button alive, so it is good only while the
        // button stays in the tree or the caller retains it.
        return button;
    }

    // The default id makes successive calls in a test act as one finger; a second finger needs an
    // id of its own.
    void began(float x, float y, int id = 1) {
        dispatcher().dispatchTouchesBegan({touchAt(id, x, y)});
    }
    void moved(float x, float y, int id = 1) {
        dispatcher().dispatchTouchesMoved({touchAt(id, x, y)});
    }
    void ended(float x, float y, int id = 1) {
        dispatcher().dispatchTouchesEnded({touchAt(id, x, y)});
    }
    void cancelled(float x, float y, int id = 1) {
        dispatcher().dispatchTouchesCancelled({touchAt(id, x, y)});
    }

    // Which picture shows.
    static std::string shown(const Button* button) {
        // Pictures that were never made are null and skipped. The normal one is asked first, so it
        // would win if two were visible at once.
        for (Sprite* picture : {button->getNormalPicture(), button->getSelectedPicture(),
                                button->getDisabledPicture()}) {
            if (picture != nullptr && picture->isVisible()) {
                return picture->getTexture()->path();
            }
        }
        return "none";
    }

    // Borrowed; the director holds the running scene.
    Scene* scene = nullptr;
    // What the handler set by `addButton` reported, oldest first.
    std::vector<ButtonEvent> events;
    // Ids of the touches whose began got through to the listener under the buttons.
    std::vector<int> reachedBelow;
};

using Events = std::vector<ButtonEvent>;

TEST_F(ButtonTest, TakesTheNormalPicturesSizeAndHoldsThePicturesAtItsOrigin) {
    Button* button = addButton(Vec2(100, 100));
    EXPECT_EQ(button->getContentSize(), Size(kWidth, kHeight));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The anchor is the middle, so the box starts half a size before the position: 100 - 20 = 80
    // and 100 - 10 = 90.
    EXPECT_EQ(button->getBoundingBox(), Rect(100 - kWidth / 2, 100 - kHeight / 2, kWidth, kHeight));
    EXPECT_EQ(button->getChildrenCount(), 3u);
    for (Sprite* picture :
         {button->getNormalPicture(), button->getSelectedPicture(), button->getDisabledPicture()}) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getParent(), button);
        // In the button's own space, whose origin is its lower-left corner and not its anchor.
        EXPECT_EQ(picture->getBoundingBox(), Rect(0, 0, kWidth, kHeight));
    }
    EXPECT_EQ(shown(button), "normal");
}

// Given only a path, the button loads that one picture and takes its size. The other two stay null
// instead of becoming copies of the normal one.
TEST_F(ButtonTest, LoosePictureFile) {
    std::string file = std::string(BOPWICK_TEST_DATA) + "/sprites/tile.png";  // 16 × 8
    Button* button = Button::create(file);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(16, 8));
    EXPECT_EQ(button->getSelectedPicture(), nullptr);
    EXPECT_EQ(button->getDisabledPicture(), nullptr);
    EXPECT_EQ(button->getChildrenCount(), 1u);
}

// A picture that is named but cannot be made fails the whole button, while an empty selected or
// disabled name merely means there is no such picture. The normal picture cannot be left out.
TEST_F(ButtonTest, PicturesThatCannotBeMadeGiveNoButton) {
    using Source = ButtonPictureSource;
    struct Case {
        const char* name;
        std::string normal, selected, disabled;
        Source source;
    };
    // In the row that takes a frame name as a file, the frame "normal" does exist. Creation must
    // fail all the same, as the source is obeyed and the frame cache is no fallback.
    const Case cases[] = {
        {"empty normal", "", "selected", "", Source::SpriteFrame},
        {"unknown normal frame", "nope", "", "", Source::SpriteFrame},
        {"unknown selected frame", "normal", "nope", "", Source::SpriteFrame},
        {"unknown disabled frame", "normal", "", "nope", Source::SpriteFrame},
        {"frame name taken as a file", "normal", "", "", Source::File},
        {"missing file", std::string(BOPWICK_TEST_DATA) + "/sprites/absent.png", "", "",
         Source::File},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Button::create(c.normal, c.selected, c.disabled, c.source), nullptr) << c.name;
    }
}

// Where the finger lifts decides the last event: inside gives Ended, outside gives Cancelled,
// although the dispatcher was told of a plain end both times. Moves are reported inside and
// outside the box alike.
TEST_F(ButtonTest, ReportsEachPhaseOfATouchThatBeganInside) {
    // Box: x 80..120, y 90..110.
    struct Case {
        const char* name;
        std::function<void()> play;
        Events expected;
    };
    const Case cases[] = {
        {"tap",
         [this] {
             began(100, 100);
             ended(101, 101);
         },
         {ButtonEvent::Began, ButtonEvent::Ended}},
        {"slide around, lift inside",
         [this] {
             began(100, 100);
             moved(200, 200);
             moved(110, 95);
             ended(110, 95);
         },
         {ButtonEvent::Began, ButtonEvent::Moved, ButtonEvent::Moved, ButtonEvent::Ended}},
        {"lift outside",
         [this] {
             began(100, 100);
             // x = 200 lies beyond the right edge at 120.
             ended(200, 100);
         },
         {ButtonEvent::Began, ButtonEvent::Cancelled}},
        {"cancelled",
         [this] {
             began(100, 100);
             cancelled(100, 100);
         },
         {ButtonEvent::Began, ButtonEvent::Cancelled}},
        {"began outside",
         [this] {
             // The button turned this touch down at its start, so sliding onto it later reports
             // nothing.
             began(10, 10);
             moved(100, 100);
             ended(100, 100);
         },
         {}},
    };
    for (const Case& c : cases) {
        Button* button = addButton(Vec2(100, 100));
        events.clear();
        c.play();
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_FALSE(button->isPressed()) << c.name;
        // Keeps a single button on the spot, so the next case's touches cannot reach an old one.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, HandlerGetsTheButtonAsSender) {
    Button* button = addButton(Vec2(100, 100));
    Button* sender = nullptr;
    // Takes the place of the logging handler from `addButton`, so `events` stays empty here.
    button->setTouchHandler([&](Button* b, ButtonEvent) { sender = b; });
    began(100, 100);
    EXPECT_EQ(sender, button);
}

// The pressed look follows the finger, not the claim: leaving the box drops it and coming back
// restores it, all within one touch.
TEST_F(ButtonTest, ShowsTheSelectedPictureWhilePressedInside) {
    Button* button = addButton(Vec2(100, 100));
    began(100, 100);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(shown(button), "selected");
    moved(200, 200);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(shown(button), "normal");
    moved(100, 100);
    EXPECT_EQ(shown(button), "selected");
    ended(100, 100);
    EXPECT_EQ(shown(button), "normal");

    button->setEnabled(false);
    EXPECT_EQ(shown(button), "disabled");
    button->setEnabled(true);
    EXPECT_EQ(shown(button), "normal");
}

// Without a selected or disabled picture the button still changes state; only the look stays the
// same.
TEST_F(ButtonTest, MissingPicturesFallBackToTheNormalOne) {
    Button* button = addButton(Vec2(100, 100), nullptr, "", "");
    EXPECT_EQ(button->getChildrenCount(), 1u);
    began(100, 100);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(shown(button), "normal");
    ended(100, 100);
    button->setEnabled(false);
    EXPECT_EQ(shown(button), "normal");
}

TEST_F(ButtonTest, WhoGetsATouchThatBeginsNearTheButton) {
    // Box: x 80..120, y 90..110, edges inside.
    struct Case {
        const char* name;
        // Runs once the button is in the tree and before the touch begins.
        std::function<void(Button*)> prepare;
        Vec2 at;
        // Whether the button reports Began. Whether the touch also travels on is worked out
        // separately from the swallow setting.
        bool claimed;
    };
    const Case cases[] = {
        {"centre", [](Button*) {}, {100, 100}, true},
        {"bottom-left corner", [](Button*) {}, {80, 90}, true},
        {"top-right corner", [](Button*) {}, {120, 110}, true},
        {"just left", [](Button*) {}, {79.9f, 100}, false},
        {"just above", [](Button*) {}, {100, 110.1f}, false},
        {"disabled", [](Button* b) { b->setEnabled(false); }, {100, 100}, false},
        {"hidden", [](Button* b) { b->setVisible(false); }, {100, 100}, false},
        {"hidden parent", [](Button* b) { b->getParent()->setVisible(false); }, {100, 100}, false},
        {"not swallowing", [](Button* b) { b->setSwallowTouches(false); }, {100, 100}, true},
    };
    for (const Case& c : cases) {
        Node* holder = Node::create();
        // A holder of its own for each case, so that hiding the button's parent does not hide the
        // scene.
        scene->addChild(holder, 1);
        Button* button = addButton(Vec2(100, 100), holder);
        c.prepare(button);
        events.clear();
        reachedBelow.clear();

        began(c.at.x, c.at.y);
        EXPECT_EQ(events, c.claimed ? Events{ButtonEvent::Began} : Events{}) << c.name;
        // A touch gets through when the button refuses it, or when it claims it without
        // swallowing. The last row is the second kind: Began is reported and the id still arrives
        // below.
        bool passesThrough = !c.claimed || !button->isSwallowTouches();
        EXPECT_EQ(reachedBelow, passesThrough ? std::vector<int>{1} : std::vector<int>{}) << c.name;
        // Finishes touch 1, as the next case begins a touch with the same id.
        ended(c.at.x, c.at.y);
        holder->removeFromParent();
    }
}

// A touch arrives in world coordinates, so the hit test has to take in the parent's position and
// scale as well as the button's own scale.
TEST_F(ButtonTest, HitAreaFollowsTheParentsPositionAndScale) {
    constexpr float kParentX = 200, kParentY = 50, kParentScale = 2;
    constexpr float kButtonX = 10, kButtonY = 10;
    struct Case {
        const char* name;
        float buttonScale;
    };
    const Case cases[] = {{"unscaled button", 1}, {"half-size button", 0.5f}};
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setPosition(kParentX, kParentY);
        parent->setScale(kParentScale);
        scene->addChild(parent);
        Button* button = addButton(Vec2(kButtonX, kButtonY), parent);
        button->setScale(c.buttonScale);

        // The box in the parent's space, then in the world.
        float halfW = kWidth * c.buttonScale / 2, halfH = kHeight * c.buttonScale / 2;
        // The button's centre lands at 200 + 2 × 10 = 220 and 50 + 2 × 10 = 70. Unscaled, its half
        // size of 20 × 10 doubles, giving x 180..260 and y 50..90; at half size the box is x
        // 200..240 and y 60..80.
        float left = kParentX + kParentScale * (kButtonX - halfW);
        float right = kParentX + kParentScale * (kButtonX + halfW);
        float bottom = kParentY + kParentScale * (kButtonY - halfH);
        float top = kParentY + kParentScale * (kButtonY + halfH);
        float midY = (bottom + top) / 2, midX = (left + right) / 2;
        struct Probe {
            Vec2 at;
            bool inside;
        };
        // Probes keep half a unit away from the edges, so rounding in the transforms cannot decide
        // the answer.
        const Probe probes[] = {
            {{left + 0.5f, bottom + 0.5f}, true}, {{right - 0.5f, top - 0.5f}, true},
            {{left - 0.5f, midY}, false},         {{right + 0.5f, midY}, false},
            {{midX, bottom - 0.5f}, false},       {{midX, top + 0.5f}, false},
        };
        int id = 0;
        for (const Probe& p : probes) {
            events.clear();
            // A new id for each probe keeps the touches apart.
            ++id;
            began(p.at.x, p.at.y, id);
            EXPECT_EQ(!events.empty(), p.inside) << c.name << " at " << p.at.x << "," << p.at.y;
            ended(p.at.x, p.at.y, id);
        }
        parent->removeFromParent();
    }
}

TEST_F(ButtonTest, FollowsOnlyTheFingerItClaimed) {
    Button* button = addButton(Vec2(100, 100));
    began(100, 100, 1);
    // A second finger on the button is not claimed and reaches what lies below.
    began(105, 105, 2);
    // Finger 1 is missing from the list because the button claimed and swallowed it.
    EXPECT_EQ(reachedBelow, std::vector<int>{2});
    moved(300, 300, 2);
    ended(300, 300, 2);
    // Finger 2 moved away and lifted outside the box, which would have ended the press had the
    // button followed it.
    EXPECT_TRUE(button->isPressed());
    ended(100, 100, 1);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(events, (Events{ButtonEvent::Began, ButtonEvent::Ended}));
}

// It is left open whether the change itself or the next touch event brings the Cancelled. What
// counts is that exactly one comes and that the rest of the touch stays silent.
TEST_F(ButtonTest, DisabledOrHiddenWhilePressedCancelsOnce) {
    struct Case {
        const char* name;
        std::function<void(Button*)> change;
    };
    const Case cases[] = {
        {"disabled", [](Button* b) { b->setEnabled(false); }},
        {"hidden", [](Button* b) { b->setVisible(false); }},
    };
    for (const Case& c : cases) {
        Button* button = addButton(Vec2(100, 100));
        events.clear();
        began(100, 100);
        c.change(button);
        moved(101, 101);
        moved(102, 102);
        ended(102, 102);
        EXPECT_EQ(events, (Events{ButtonEvent::Began, ButtonEvent::Cancelled})) << c.name;
        EXPECT_FALSE(button->isPressed()) << c.name;
        button->removeFromParent();
    }
}

// The button's listener is registered when it enters the running scene and dropped when it leaves,
// so a button on its own costs the dispatcher nothing.
TEST_F(ButtonTest, ListensOnlyWhileInARunningScene) {
    size_t base = dispatcher().listenerCount();  // the fixture's own listener
    Button* button = Button::create("normal", "", "", ButtonPictureSource::SpriteFrame);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(dispatcher().listenerCount(), base);
    scene->addChild(button);
    EXPECT_EQ(dispatcher().listenerCount(), base + 1);
    // Our own reference carries the button over the gap between leaving the scene and coming back;
    // it is given up once the scene holds the button again.
    button->retain();
    button->removeFromParent();
    EXPECT_EQ(dispatcher().listenerCount(), base);
    scene->addChild(button);
    button->release();
    EXPECT_EQ(dispatcher().listenerCount(), base + 1);
}

TEST_F(ButtonTest, HandlerMayRemoveTheButton) {
    Button* button = addButton(Vec2(100, 100));
    button->setTouchHandler([this](Button* sender, ButtonEvent type) {
        events.push_back(type);
        sender->removeFromParent();
    });
    began(100, 100);
    // The handler took the button out of the scene during Began, so this end must report nothing
    // more.
    ended(100, 100);
    Director::instance().stepFrame();  // the button is freed here
    began(100, 100, 2);
    EXPECT_EQ(events, Events{ButtonEvent::Began});
    // Only the new finger gets below. Touch 1 does not, because the button's claim still swallowed
    // it although the button had just removed itself.
    EXPECT_EQ(reachedBelow, std::vector<int>{2});
}

}  // namespace
