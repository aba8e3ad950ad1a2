/*
 * Checks a scene transition that slides a picture of the incoming scene in while the outgoing
 * one's picture moves away. The fixture builds room scenes with known clear colours, hands the
 * transition to the director and steps one frame so that it enters; the tests then step on to
 * mid-slide or to the takeover. Set-up draws its pictures outside a frame, so those clears are
 * read from a recording renderer, while pictures redrawn during the slide are read from the
 * director's last draw list. The director is a shared singleton, so tear-down resets it and takes
 * the renderer away after each test.
 */
#include "scenes/ZUSceneTransition.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Rect.h"
#include "engine/null/NullRenderer.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/RoomFixture.h"

using engine::ColorRGBA;
using engine::DrawCommand;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace engine {
// Lives in engine, beside ColorRGBA, because GoogleTest finds a printer by argument-dependent
// lookup; a failed colour comparison then shows the four channels.
inline std::ostream& operator<<(std::ostream& out, const ColorRGBA& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

namespace {

// Alphas below 1 show which pictures keep their room's alpha (the outgoing one) and which are
// made opaque (the incoming one).
const ColorRGBA kOutColour{0.1f, 0.6f, 0.2f, 0.5f};
const ColorRGBA kInColour{0.9f, 0.3f, 0.1f, 0.25f};
// Differs from both rooms' colours, so a picture cleared with it must have taken the colour the
// renderer held, not a room's own.
const ColorRGBA kRendererColour{0.3f, 0.35f, 0.4f, 0.7f};
// A room that keeps whatever colour the renderer has.
const ColorRGBA kKeepColour{-0.1f, 0.5f, 0.5f, 1.0f};

// Gives the clear expected of an incoming picture: kInColour (0.9, 0.3, 0.1, 0.25) becomes (0.9,
// 0.3, 0.1, 1).
ColorRGBA opaque(const ColorRGBA& c) {
    return {c.r, c.g, c.b, 1.0f};
}

// A null renderer that keeps the clears of what is drawn outside a frame (the slide's set-up).
class OffscreenRecorder : public engine::NullRenderer {
public:
    struct Clear {
        // Kept to compare identity with a picture's texture; the record does not own it.
        const engine::Texture* target;
        ColorRGBA colour;
    };

    // Notes the target and colour of each BeginTarget in list order, then passes the list on so
    // the null renderer still handles it. Clears pile up across calls until a test empties the
    // vector.
    void renderOffscreen(const engine::DrawList& list) override {
        for (const DrawCommand& command : list.commands()) {
            if (command.kind == DrawCommand::Kind::BeginTarget) {
                clears.push_back({command.texture, command.clearColor});
            }
        }
        NullRenderer::renderOffscreen(list);
    }

    std::vector<Clear> clears;
};

// What one begin … end drew into a render target: its clear colour and the bottom-left
// corner of every quad.
struct TargetPass {
    ColorRGBA clear;
    std::vector<Vec2> corners;
};

// Walks the list once, opening a new entry at each BeginTarget for the wanted texture. A target
// drawn twice in a list gives two entries and one never drawn gives none, which is how the tests
// tell a redrawn picture from a kept one.
std::vector<TargetPass> passesInto(const engine::DrawList& list, const engine::Texture* target) {
    std::vector<TargetPass> passes;
    bool inside = false;
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::BeginTarget:
                // Beginning another target also ends the recording, so its quads are not credited
                // to the wanted one.
                inside = command.texture == target;
                if (inside) {
                    passes.push_back({command.clearColor, {}});
                }
                break;
            case DrawCommand::Kind::EndTarget:
                inside = false;
                break;
            case DrawCommand::Kind::Quads:
                // The inside test sits in the loop condition, so passes.back() is reached only
                // after a pass was pushed; quads drawn elsewhere are skipped.
                for (uint32_t q = 0; inside && q < command.quadCount; ++q) {
                    // Quads are stored as four vertices each, and the first is the bottom-left
                    // corner: quad 3 of a batch with firstQuad 10 starts at vertex 52.
                    const engine::DrawVertex& v = list.vertices()[4 * (command.firstQuad + q)];
                    passes.back().corners.push_back(Vec2(v.x, v.y));
                }
                break;
        }
    }
    return passes;
}

// The textures drawn on the screen (outside any target), one per batch, in order.
std::vector<const engine::Texture*> shownOnScreen(const engine::DrawList& list) {
    std::vector<const engine::Texture*> shown;
    bool inside = false;
    for (const DrawCommand& command : list.commands()) {
        if (command.kind == DrawCommand::Kind::BeginTarget) {
            inside = true;
        } else if (command.kind == DrawCommand::Kind::EndTarget) {
            inside = false;
        } else if (!inside) {
            // A texture drawn in two batches is listed twice, so comparing the whole vector also
            // catches extra draws.
            shown.push_back(command.texture);
        }
    }
    return shown;
}

bool contains(const std::vector<Vec2>& corners, Vec2 corner) {
    for (const Vec2& c : corners) {
        if (c == corner) {
            return true;
        }
    }
    return false;
}

// Owns the renderer that the director points to and the rooms that the scenes refer to, so both
// outlast the scenes a test runs.
class ZUSceneTransitionTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        engine::Director::instance().setRenderer(&_renderer);
    }

    void TearDown() override {
        // The director lets go of its scenes while the renderer is still attached, and loses its
        // pointer to the renderer before the fixture that holds it is destroyed.
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        RoomFixture::TearDown();
    }

    // A room scene with one floor block, cleared with `colour`.
    RefPtr<ZUGameScene> roomScene(const ColorRGBA& colour) {
        RefPtr<BWRoom> r = room({{.type = 1, .x = 0, .y = 20}});
        r->_backgroundClearColor = colour;
        _rooms.push_back(r);  // a scene does not own its room
        return scene(r.get());
    }

    // Shows `in` over the running scene with a transition; the transition enters on the
    // frame this runs.
    RefPtr<ZUSceneTransition> slideTo(engine::Scene* in, int direction = 2,
                                      float duration = 0.9375f, bool push = false) {
        RefPtr<ZUSceneTransition> transition = ZUSceneTransition::create(direction, duration, in);
        // A null result is reported here but does not stop the calling test, so callers assert on
        // the returned pointer before using it.
        if (!transition) {
            ADD_FAILURE() << "no transition";
            return transition;
        }
        engine::Director& director = engine::Director::instance();
        if (push) {
            director.pushScene(transition);
        } else {
            director.replaceScene(transition);
        }
        // Replacing or pushing takes effect on the next frame. This step therefore counts as the
        // first frame of the slide in the callers' frame counts.
        director.stepFrame();
        EXPECT_EQ(director.getRunningScene(), transition.get());
        return transition;
    }

    std::vector<RefPtr<BWRoom>> _rooms;
    OffscreenRecorder _renderer;
};

TEST_F(ZUSceneTransitionTest, EachDirectionStartsTheIncomingPictureBesideTheWindowAndSlidesItIn) {
    // A 640 × 360 window: the pictures sit half a point closer than a full window.
    struct Case {
        int direction;
        // Worked from the window's centre (320, 180): 320 + 639.5 = 959.5 on the right, 320 -
        // 639.5 = -319.5 on the left, 180 - 359.5 = -179.5 below and 180 + 359.5 = 539.5 above.
        // The move is the same distance back.
        Vec2 inStart;
        Vec2 move;
    } const cases[] = {
        {kZUTransitionDirectionDown, {320, -179.5f}, {0, 359.5f}},
        {kZUTransitionDirectionUp, {320, 539.5f}, {0, -359.5f}},
        {kZUTransitionDirectionRight, {959.5f, 180}, {-639.5f, 0}},
        {kZUTransitionDirectionLeft, {-319.5f, 180}, {639.5f, 0}},
        {kZUTransitionDirectionNone, {959.5f, 180}, {-639.5f, 0}},
        {7, {959.5f, 180}, {-639.5f, 0}},
        {-2, {959.5f, 180}, {-639.5f, 0}},
    };
    engine::Director& director = engine::Director::instance();
    director.runWithScene(roomScene(kOutColour));
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction));
        RefPtr<ZUGameScene> in = roomScene(kInColour);
        RefPtr<ZUSceneTransition> transition = slideTo(in, c.direction);
        ASSERT_TRUE(transition);
        // The direction is kept as given, even for None, 7 and -2, which slide like Right.
        EXPECT_EQ(transition->_direction, c.direction);
        ASSERT_NE(transition->_slideNode, nullptr);
        ASSERT_NE(transition->_inSceneTexture, nullptr);
        ASSERT_NE(transition->_outSceneTexture, nullptr);
        EXPECT_EQ(transition->_inSceneTexture->getPosition(), c.inStart);
        EXPECT_EQ(transition->_outSceneTexture->getPosition(), Vec2(320, 180));
        EXPECT_EQ(transition->_slideNode->getPosition(), Vec2(0, 0));

        RefPtr<engine::MoveBy> move(transition->moveAction());
        ASSERT_TRUE(move);
        EXPECT_EQ(move->getDelta(), c.move);
        // 0.9375 is 15/16, exact in binary, so it compares equal without a tolerance.
        EXPECT_EQ(move->getDuration(), 0.9375);

        // Both pictures travel on the slide node: it ends one move away, with the incoming
        // picture centred on the window.
        RefPtr<engine::Node> slide(transition->_slideNode);
        RefPtr<engine::Node> inPicture(transition->_inSceneTexture);
        // 0.9375 s at 60 frames a second is 56.25 frames, rounded up to 57; the entering frame was
        // already stepped in slideTo.
        director.runFrames(57);
        ASSERT_EQ(director.getRunningScene(), in.get());
        EXPECT_EQ(slide->getPosition(), c.move);
        // Start plus move must give the centre: for Down, -179.5 + 359.5 = 180.
        EXPECT_EQ(slide->getPosition() + inPicture->getPosition(), Vec2(320, 180));
    }
}

TEST_F(ZUSceneTransitionTest, TheSlideNodeCarriesBothWindowSizedPicturesOverTheScenes) {
    engine::Director& director = engine::Director::instance();
    // The fractions show how sizes are made whole: 640.75 must give a picture 640 wide, where
    // rounding to nearest would give 641.
    director.setDesignSize(Size(640.75f, 360.5f));
    director.runWithScene(roomScene(kOutColour));
    RefPtr<ZUSceneTransition> transition = slideTo(roomScene(kInColour));
    ASSERT_TRUE(transition);
    engine::Node* slide = transition->_slideNode;
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->getParent(), transition.get());
    EXPECT_EQ(slide->getLocalZOrder(), 2);
    ASSERT_EQ(slide->getChildrenCount(), 2u);
    EXPECT_EQ(slide->getChildren().at(0), transition->_inSceneTexture);
    EXPECT_EQ(slide->getChildren().at(1), transition->_outSceneTexture);
    EXPECT_EQ(transition->_inSceneTexture->getLocalZOrder(), 0);
    // The highest possible order keeps the outgoing picture above the incoming one where they
    // overlap by half a point.
    EXPECT_EQ(transition->_outSceneTexture->getLocalZOrder(), INT_MAX);
    for (engine::RenderTexture* texture :
         {transition->_inSceneTexture, transition->_outSceneTexture}) {
        // Whole points of the window, centred on the texture's position.
        EXPECT_EQ(texture->getContentSize(), Size(640, 360));
        EXPECT_EQ(texture->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(texture->getSprite()->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(texture->getSprite()->getBoundingBox(), engine::Rect(0, 0, 640, 360));
    }
    // The centre keeps the fraction that the picture's size drops: 640.75 / 2 = 320.375 and 360.5
    // / 2 = 180.25.
    EXPECT_EQ(transition->_outSceneTexture->getPosition(), Vec2(320.375f, 180.25f));
}

TEST_F(ZUSceneTransitionTest, TheIncomingSceneTakesOverOnTheFrameTheDurationRunsOut) {
    // At 60 frames a second a slide of d seconds moves for ceil(60 d) frames after the one it
    // entered on, and the incoming scene runs from that last frame.
    struct Case {
        const char* what;
        float duration;
        // Counts the entering frame too: 0.8 s is 48 moving frames plus one, 49. Zero and negative
        // durations still need one frame after entry, hence 2.
        int framesToTakeOver;
    } const cases[] = {
        {"room change", 0.9375f, 58},
        {"shop", 0.8f, 49},
        {"no time", 0.0f, 2},
        {"a time the move cannot take still ends", -1.0f, 2},
    };
    engine::Director& director = engine::Director::instance();
    director.runWithScene(roomScene(kOutColour));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // After the first case this is the previous case's incoming scene. The reference keeps it
        // alive once replaced, so its state can be checked.
        RefPtr<engine::Scene> out(director.getRunningScene());
        RefPtr<ZUGameScene> in = roomScene(kInColour);
        RefPtr<ZUSceneTransition> transition = slideTo(in, 2, c.duration);
        ASSERT_TRUE(transition);
        // Two frames are left out: the one slideTo stepped and the one stepped below. With 58 this
        // runs 56 and stops just before the takeover.
        director.runFrames(c.framesToTakeOver - 2);
        ASSERT_EQ(director.getRunningScene(), transition.get());
        // Both scenes run throughout the slide, which is what lets their pictures stay live.
        EXPECT_TRUE(in->isRunning());
        EXPECT_TRUE(out->isRunning());
        EXPECT_TRUE(out->isVisible());

        director.stepFrame();
        EXPECT_EQ(director.getRunningScene(), in.get());
        EXPECT_FALSE(out->isRunning());
        EXPECT_TRUE(in->isVisible());
        EXPECT_FALSE(transition->isRunning());
        // The transition is still held by this test, so its emptied state can be read after the
        // director has moved on.
        EXPECT_EQ(transition->_slideNode, nullptr);
        EXPECT_EQ(transition->getChildrenCount(), 0u);
        // The incoming room heard that its entry finished.
        EXPECT_EQ(director.getClearColor(), kInColour);
    }
}

TEST_F(ZUSceneTransitionTest, ReplacingCleansTheOutgoingSceneUpWhilePushingKeepsIt) {
    engine::Director& director = engine::Director::instance();
    director.runWithScene(roomScene(kOutColour));
    for (bool push : {false, true}) {
        SCOPED_TRACE(push ? "push (the shop)" : "replace (a room change)");
        RefPtr<engine::Scene> out(director.getRunningScene());
        // A 100-second action far outlasts the slide, so it can disappear only through cleanup;
        // the action count below tells a replaced scene from a kept one.
        out->runAction(engine::DelayTime::create(100));
        const size_t depth = director.sceneStackDepth();
        RefPtr<ZUGameScene> in = roomScene(kInColour);
        const float duration = push ? 0.8f : 0.9375f;
        const int frames = push ? 48 : 57;
        ASSERT_TRUE(slideTo(in, push ? 2 : 0, duration, push));
        director.runFrames(frames);
        ASSERT_EQ(director.getRunningScene(), in.get());
        EXPECT_FALSE(out->isRunning());
        EXPECT_EQ(out->getNumberOfRunningActions(), push ? 1u : 0u);
        // The incoming scene takes the transition's place on the stack, so a push adds one level
        // in total, not two.
        EXPECT_EQ(director.sceneStackDepth(), push ? depth + 1 : depth);
        if (push) {
            director.popScene();
            // Popping, like pushing, is carried out on the next frame.
            director.stepFrame();
            EXPECT_EQ(director.getRunningScene(), out.get());
            EXPECT_TRUE(out->isRunning());
            EXPECT_TRUE(out->isVisible());
        }
    }
}

TEST_F(ZUSceneTransitionTest, CreateAnswersNothingWithoutADifferentIncomingScene) {
    EXPECT_EQ(ZUSceneTransition::create(2, 0.9375f, nullptr), nullptr);
    // The scene has to be running for the second refusal: the same pointer as both outgoing and
    // incoming gives null.
    RefPtr<ZUGameScene> running = roomScene(kOutColour);
    engine::Director::instance().runWithScene(running);
    EXPECT_EQ(ZUSceneTransition::create(2, 0.9375f, running), nullptr);
}

TEST_F(ZUSceneTransitionTest, SetUpTakesTheIncomingRoomsColourAndDrawsTheOutgoingOverTheOldOne) {
    engine::Director& director = engine::Director::instance();
    director.runWithScene(roomScene(kOutColour));
    // Set after the outgoing scene starts, so the old colour in force differs from that room's
    // own.
    director.setClearColor(kRendererColour);
    // Drops anything recorded earlier, so the two clears counted below come from the slide's
    // set-up.
    _renderer.clears.clear();
    RefPtr<ZUSceneTransition> transition = slideTo(roomScene(kInColour));
    ASSERT_TRUE(transition);
    EXPECT_EQ(director.getClearColor(), kInColour);
    ASSERT_EQ(_renderer.clears.size(), 2u);
    EXPECT_EQ(_renderer.clears[0].target, transition->_inSceneTexture->getTexture());
    EXPECT_EQ(_renderer.clears[0].colour, opaque(kInColour));
    // The incoming picture is drawn first. The outgoing one is cleared with the renderer's
    // previous colour, alpha 0.7 included, although the renderer itself has by then switched to
    // the incoming room's colour.
    EXPECT_EQ(_renderer.clears[1].target, transition->_outSceneTexture->getTexture());
    EXPECT_EQ(_renderer.clears[1].colour, kRendererColour);
}

TEST_F(ZUSceneTransitionTest, EveryFrameRedrawsBothLiveRoomsInTheirOwnColoursBeforeShowingThem) {
    engine::Director& director = engine::Director::instance();
    RefPtr<ZUGameScene> out = roomScene(kOutColour);
    RefPtr<ZUGameScene> in = roomScene(kInColour);
    // A small box in each room, moved between frames as anything in a live room moves.
    auto marker = [](engine::Scene* scene) {
        engine::Sprite* box = engine::Sprite::create();
        box->setTextureRect(engine::Rect(0, 0, 4, 4));
        // With the anchor at its corner, a box's position is its bottom-left corner, the very
        // point passesInto records.
        box->setAnchorPoint(Vec2(0, 0));
        scene->addChild(box, 10);
        return box;
    };
    engine::Sprite* outBox = marker(out.get());
    engine::Sprite* inBox = marker(in.get());
    director.runWithScene(out);
    RefPtr<ZUSceneTransition> transition = slideTo(in);
    ASSERT_TRUE(transition);
    const engine::Texture* inTarget = transition->_inSceneTexture->getTexture();
    const engine::Texture* outTarget = transition->_outSceneTexture->getTexture();

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The outgoing box goes to x = 100, 105, 110 and the incoming one to y = 60, 67, 74, so a
        // picture left over from an earlier frame would miss the current corner.
        outBox->setPosition(100.0f + 5 * frame, 50);
        inBox->setPosition(200, 60.0f + 7 * frame);
        director.stepFrame();
        const engine::DrawList& list = director.lastDrawList();
        std::vector<TargetPass> inPasses = passesInto(list, inTarget);
        std::vector<TargetPass> outPasses = passesInto(list, outTarget);
        ASSERT_EQ(inPasses.size(), 1u);
        ASSERT_EQ(outPasses.size(), 1u);
        EXPECT_EQ(inPasses[0].clear, opaque(kInColour));
        // During the slide the outgoing picture uses its room's own colour with alpha 0.5 kept,
        // unlike the set-up picture.
        EXPECT_EQ(outPasses[0].clear, kOutColour);
        EXPECT_TRUE(contains(inPasses[0].corners, inBox->getPosition()));
        EXPECT_TRUE(contains(outPasses[0].corners, outBox->getPosition()));
        // Guards against both scenes being drawn into one picture.
        EXPECT_FALSE(contains(inPasses[0].corners, outBox->getPosition()));

        // Only the two pictures reach the screen, the outgoing one over the incoming one,
        // after both are filled: the scenes themselves are not drawn there.
        EXPECT_EQ(shownOnScreen(list), (std::vector<const engine::Texture*>{inTarget, outTarget}));
        const auto& commands = list.commands();
        ASSERT_GE(commands.size(), 2u);
        // The screen batches must be the last two commands, which proves that both targets were
        // filled earlier in the list.
        EXPECT_EQ(commands[commands.size() - 2].texture, inTarget);
        EXPECT_EQ(commands.back().texture, outTarget);
    }
}

TEST_F(ZUSceneTransitionTest, PicturesOfScenesWithoutAColourOfTheirOwnAndOfAPausedScene) {
    enum class Kind { room, plainScene, keepColourRoom, pausedRoom };
    struct Case {
        const char* what;
        Kind out;
        Kind in;
        ColorRGBA inClear;
        std::optional<ColorRGBA> outClear;  // nothing: not redrawn during the slide
        // The director's clear colour once the transition has entered: the incoming room's, or the
        // one set before if that scene brings none.
        ColorRGBA rendererDuringSlide;
    } const cases[] = {
        {"outgoing scene without a room takes the incoming colour", Kind::plainScene, Kind::room,
         opaque(kInColour), kInColour, kInColour},
        {"incoming scene without a room keeps the renderer's colour", Kind::room, Kind::plainScene,
         opaque(kRendererColour), kOutColour, kRendererColour},
        {"a room that keeps the current colour does not clear to its own", Kind::room,
         Kind::keepColourRoom, opaque(kRendererColour), kOutColour, kRendererColour},
        {"the paused room under the shop keeps its first picture", Kind::pausedRoom, Kind::room,
         opaque(kInColour), std::nullopt, kInColour},
    };
    engine::Director& director = engine::Director::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto make = [&](Kind kind, const ColorRGBA& colour) -> RefPtr<engine::Scene> {
            switch (kind) {
                case Kind::plainScene:
                    return RefPtr<engine::Scene>(engine::Scene::create());
                case Kind::keepColourRoom:
                    return RefPtr<engine::Scene>(roomScene(kKeepColour).get());
                // Also serves pausedRoom, which is built like any room and paused later, once it
                // is running.
                default:
                    return RefPtr<engine::Scene>(roomScene(colour).get());
            }
        };
        RefPtr<engine::Scene> out = make(c.out, kOutColour);
        RefPtr<engine::Scene> in = make(c.in, kInColour);
        director.runWithScene(out);
        director.stepFrame();
        // Comes after a full frame of the outgoing scene, so the colour in force at the start of
        // the slide is known and belongs to neither room.
        director.setClearColor(kRendererColour);
        if (c.out == Kind::pausedRoom) {
            out->pause();
        }
        // Only the paused room is covered by a push, so it stays on the stack beneath the incoming
        // scene.
        RefPtr<ZUSceneTransition> transition = slideTo(in, 2, 0.8f, c.out == Kind::pausedRoom);
        ASSERT_TRUE(transition);
        EXPECT_EQ(director.getClearColor(), c.rendererDuringSlide);
        // Looks at a frame after the entering one, where a live outgoing scene is redrawn and a
        // paused one is not.
        director.stepFrame();
        const engine::DrawList& list = director.lastDrawList();
        std::vector<TargetPass> inPasses =
            passesInto(list, transition->_inSceneTexture->getTexture());
        std::vector<TargetPass> outPasses =
            passesInto(list, transition->_outSceneTexture->getTexture());
        ASSERT_EQ(inPasses.size(), 1u);
        EXPECT_EQ(inPasses[0].clear, c.inClear);
        // No pass at all is expected for the paused room, so its picture still holds what set-up
        // drew.
        ASSERT_EQ(outPasses.size(), c.outClear ? 1u : 0u);
        if (c.outClear) {
            EXPECT_EQ(outPasses[0].clear, *c.outClear);
        }
        // The next case calls runWithScene again, so the director must first let go of this case's
        // unfinished slide.
        director.reset();
    }
}

}  // namespace
