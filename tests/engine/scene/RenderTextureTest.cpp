/*
 * Checks drawing into an off-screen texture and showing the result through a child sprite. Drawing
 * is bracketed by begin() and end(), with visitNode() calls between them. Where the commands go
 * depends on the moment: during a frame they join that frame's list, otherwise the renderer gets a
 * separate list at end(). The tests tell the two apart by the director's last draw list and the
 * null renderer's counters.
 */
#include "engine/scene/RenderTexture.h"

#include <new>

#include "EngineTest.h"
#include "engine/null/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

using Kind = DrawCommand::Kind;

class RenderTextureTest : public EngineTest {
protected:
    void TearDown() override {
        // The renderers are locals of the test bodies and already gone when this runs. The
        // director outlives them, so it has to drop its pointer before the base class tears down.
        Director::instance().setRenderer(nullptr);
        EngineTest::TearDown();
    }

    // A tree of two sprites on one picture: what gets drawn into the target.
    Node* pictureTree() {
        // Both sprites share one texture, so their quads can go into a single command. Each call
        // makes a new texture.
        picture = Texture::createPlain("picture", 8, 8);
        Node* root = Node::create();
        root->addChild(Sprite::createWithTexture(picture));
        root->addChild(Sprite::createWithTexture(picture));
        return root;
    }

    // The texture of the latest tree, kept so that a test can look for it in the commands.
    RefPtr<Texture> picture;
};

// Fills its render texture while the frame is drawn, as a transition does.
class SnapshotLayer : public Node {
public:
    static SnapshotLayer* create(RenderTexture* target, Node* content) {
        auto* layer = new (std::nothrow) SnapshotLayer();
        // The nothrow new may give null, so layer is tested before initWith() is called on it.
        return autoreleasedOrNull(layer, layer && layer->initWith(target, content));
    }
    void visit(DrawList& list, const VisitState& state) override {
        // The target has to be filled before Node::visit(), which draws the child sprite that
        // shows it.
        _target->begin(ColorRGBA(0.25f, 0.5f, 0.75f, 1));
        _target->visitNode(_content);
        _target->end();
        Node::visit(list, state);
    }

private:
    bool initWith(RenderTexture* target, Node* content) {
        if (!Node::init() || target == nullptr || content == nullptr) {
            return false;
        }
        _target = target;
        _content = content;
        // As a child the target is kept by the tree, so a plain pointer will do. The content is
        // never added to the tree and needs the RefPtr.
        addChild(target);
        return true;
    }
    RenderTexture* _target = nullptr;
    RefPtr<Node> _content;
};

TEST_F(RenderTextureTest, ShowsItsTargetThroughAChildSprite) {
    RenderTexture* texture = RenderTexture::create(32, 16);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->getTexture(), nullptr);
    EXPECT_EQ(texture->getTexture()->pixelsWide(), 32);
    EXPECT_EQ(texture->getTexture()->pixelsHigh(), 16);
    EXPECT_EQ(texture->getContentSize(), Size(32, 16));
    Sprite* sprite = texture->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), texture);
    EXPECT_EQ(sprite->getTexture(), texture->getTexture());
    EXPECT_EQ(sprite->getBoundingBox(), Rect(0, 0, 32, 16));

    // A zero or negative side gives no texture at all.
    EXPECT_EQ(RenderTexture::create(0, 16), nullptr);
    EXPECT_EQ(RenderTexture::create(16, -1), nullptr);
}

TEST_F(RenderTextureTest, InsideAFrameCommandsGoIntoTheFramesList) {
    NullRenderer renderer;
    Director::instance().setRenderer(&renderer);
    RenderTexture* target = RenderTexture::create(32, 16);
    ASSERT_NE(target, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(SnapshotLayer::create(target, pictureTree()));
    Director::instance().runWithScene(scene);

    Director::instance().stepFrame();

    const auto& commands = Director::instance().lastDrawList().commands();
    // Begin, one command for the two sprites of the tree, end, and the sprite that shows the
    // target.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, Kind::BeginTarget);
    EXPECT_EQ(commands[0].texture, target->getTexture());
    EXPECT_EQ(commands[0].clearColor, ColorRGBA(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(commands[1].kind, Kind::Quads);
    EXPECT_EQ(commands[1].texture, picture.get());
    EXPECT_EQ(commands[1].quadCount, 2u);
    EXPECT_EQ(commands[2].kind, Kind::EndTarget);
    // Then the sprite that shows the target.
    EXPECT_EQ(commands[3].kind, Kind::Quads);
    EXPECT_EQ(commands[3].texture, target->getTexture());
    EXPECT_EQ(renderer.framesRendered(), 1u);
    // Two quads inside the target and one to show it. Nothing went to the renderer as a separate
    // off-screen list.
    EXPECT_EQ(renderer.lastFrameQuads(), 3u);
    EXPECT_EQ(renderer.offscreenRenders(), 0u);
}

TEST_F(RenderTextureTest, OutsideAFrameTheRendererGetsAListOfItsOwn) {
    NullRenderer renderer;
    Director::instance().setRenderer(&renderer);
    RenderTexture* target = RenderTexture::create(32, 16);
    ASSERT_NE(target, nullptr);

    // No frame is being drawn here, so the commands are collected apart from the director's list.
    target->begin(ColorRGBA(0, 0, 0, 0));
    EXPECT_TRUE(target->isDrawingInto());
    target->begin(ColorRGBA(1, 1, 1, 1));  // already begun: ignored
    target->visitNode(pictureTree());
    target->visitNode(nullptr);
    target->end();
    target->end();  // not begun: ignored

    EXPECT_FALSE(target->isDrawingInto());
    // One render despite two calls of end(), and three commands despite two of begin(): the
    // ignored calls leave no trace.
    EXPECT_EQ(renderer.offscreenRenders(), 1u);
    EXPECT_EQ(renderer.lastOffscreenCommands(), 3u);  // begin, the quads, end
    EXPECT_EQ(renderer.lastOffscreenQuads(), 2u);
    EXPECT_EQ(renderer.framesRendered(), 0u);
    EXPECT_EQ(Director::instance().lastDrawList().commands().size(), 0u);

    // Drawing before begin goes nowhere.
    target->visitNode(pictureTree());
    // Still the two quads from the finished pass; the late visit added none.
    EXPECT_EQ(renderer.totalQuads(), 2u);
}

TEST_F(RenderTextureTest, WithoutARendererNothingIsDrawnAndNothingBreaks) {
    RenderTexture* target = RenderTexture::create(8, 8);
    ASSERT_NE(target, nullptr);
    target->begin(ColorRGBA());
    target->visitNode(pictureTree());
    target->end();
    // end() closes the pass even with no renderer to hand the list to, so the target could be
    // begun again.
    EXPECT_FALSE(target->isDrawingInto());
    EXPECT_EQ(Director::instance().lastDrawList().commands().size(), 0u);
}

}  // namespace
