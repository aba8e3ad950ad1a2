// Leaving a room through its edges, and the frame's hold on the player inside the window.
#include <vector>

#include "PlaySceneFixture.h"

namespace {

using engine::RefPtr;
using engine::Vec2;

// Every room here is 50 × 24 cells: 800 × 384 points, 750 × 360 on the window.
constexpr int kWidth = 50;
constexpr int kHeight = 24;
constexpr const char* kLevel = "res/Levels/XML/level3.xml";
constexpr const char* kLevel15 = "res/Levels/XML/level15.xml";
// The next room in file order comes in from this side when the exit names no direction.
constexpr int kNextRoomEntry = kZUTransitionDirectionUp;

enum class Edge { Bottom, Top, Right, Left };
enum class Goes { Nowhere, AcrossTheLink, ToTheNextRoom };

class ZUGameScenePlayExitTest : public PlaySceneFixture {
protected:
    // The level: a first room, the room the player leaves (`home`, file position 1) and,
    // unless it is the last, the room after it. Its four linked neighbours are not in the
    // file order, so a link and the file order cannot be taken for each other.
    void buildLevel(const char* filename, int homeScroll, bool linked, bool homeIsLast) {
        _first = emptyRoom(kWidth, kHeight);
        _home = emptyRoom(kWidth, kHeight, homeScroll);
        _next = emptyRoom(kWidth, kHeight);
        _next->_transitionEnterDirection = kNextRoomEntry;
        for (RefPtr<BWRoom>& neighbour : _neighbours) {
            neighbour = emptyRoom(kWidth, kHeight);
        }
        if (linked) {
            _home->_downRoom = across(Edge::Bottom);
            _home->_upRoom = across(Edge::Top);
            _home->_rightRoom = across(Edge::Right);
            _home->_leftRoom = across(Edge::Left);
        }
        if (homeIsLast) {
            currentLevel(filename, {_first.get(), _home.get()});
        } else {
            currentLevel(filename, {_first.get(), _home.get(), _next.get()});
        }
    }

    BWRoom* across(Edge edge) const { return _neighbours[size_t(edge)].get(); }

    // Where the player crosses the edge by the least that counts (`over`), or the nearest
    // place that does not: the feet or the head must pass the bottom or the top line, the
    // box's side need only reach the right or the left one.
    static Vec2 placeAt(Edge edge, bool over, const Vec2& a) {
        const float room = kCell * kWidth;
        const float bottom = -kCell * kHeight;
        switch (edge) {
            case Edge::Bottom:
                return Vec2(400, over ? bottom + a.y - 0.5f : bottom + a.y);
            case Edge::Top:
                return Vec2(400, over ? -a.y + 0.5f : -a.y);
            case Edge::Right:
                return Vec2(over ? room - a.x : room - a.x - 0.5f, -200);
            case Edge::Left:
                return Vec2(over ? a.x : a.x + 0.5f, -200);
        }
        return Vec2();
    }

    RefPtr<BWRoom> _first, _home, _next;
    RefPtr<BWRoom> _neighbours[4];  // by Edge
};

TEST_F(ZUGameScenePlayExitTest, EachEdgeLeadsAcrossItsLinkOrToTheNextRoomInFileOrder) {
    struct Case {
        const char* what;
        Edge edge;
        bool over;
        bool linked;
        Goes goes;
        int direction = -1;  // of the room change
        int scroll = 8;
        bool homeIsLast = false;
        const char* level = kLevel;
    };
    const std::vector<Case> cases = {
        {"bottom: linked", Edge::Bottom, true, true, Goes::AcrossTheLink,
         kZUTransitionDirectionDown},
        {"bottom: feet on the line", Edge::Bottom, false, true, Goes::Nowhere},
        {"bottom: no link, the next room from its own side", Edge::Bottom, true, false,
         Goes::ToTheNextRoom, kNextRoomEntry},
        {"bottom: no link, no next room", Edge::Bottom, true, false, Goes::Nowhere, -1, 8, true},

        {"top: linked", Edge::Top, true, true, Goes::AcrossTheLink, kZUTransitionDirectionUp},
        {"top: head on the line", Edge::Top, false, true, Goes::Nowhere},
        {"top: no link is no way out, even with a next room", Edge::Top, true, false,
         Goes::Nowhere},

        {"right: linked", Edge::Right, true, true, Goes::AcrossTheLink,
         kZUTransitionDirectionRight},
        {"right: half a point short", Edge::Right, false, true, Goes::Nowhere},
        {"right: no link, the next room from its own side", Edge::Right, true, false,
         Goes::ToTheNextRoom, kNextRoomEntry},
        {"right: no link, no next room", Edge::Right, true, false, Goes::Nowhere, -1, 8, true},
        {"right: no link in level 15 goes nowhere", Edge::Right, true, false, Goes::Nowhere, -1, 8,
         false, kLevel15},
        {"bottom: no link in level 15 still goes on", Edge::Bottom, true, false,
         Goes::ToTheNextRoom, kNextRoomEntry, 8, false, kLevel15},
        {"right: linked in level 15", Edge::Right, true, true, Goes::AcrossTheLink,
         kZUTransitionDirectionRight, 8, false, kLevel15},

        {"left: linked", Edge::Left, true, true, Goes::AcrossTheLink, kZUTransitionDirectionLeft},
        {"left: half a point short", Edge::Left, false, true, Goes::Nowhere},
        {"left: no link is no way out, even with a next room", Edge::Left, true, false,
         Goes::Nowhere},

        // Without the right-scroll bit only the bottom leads out.
        {"upward room: bottom", Edge::Bottom, true, true, Goes::AcrossTheLink,
         kZUTransitionDirectionDown, 1},
        {"upward room: bottom, no link", Edge::Bottom, true, false, Goes::ToTheNextRoom,
         kNextRoomEntry, 1},
        {"upward room: top", Edge::Top, true, true, Goes::Nowhere, -1, 1},
        {"upward room: right", Edge::Right, true, true, Goes::Nowhere, -1, 1},
        {"upward room: right, no link", Edge::Right, true, false, Goes::Nowhere, -1, 1},
        {"upward room: left", Edge::Left, true, true, Goes::Nowhere, -1, 1},
        {"up-and-right room: top", Edge::Top, true, true, Goes::AcrossTheLink,
         kZUTransitionDirectionUp, 9},
        {"up-and-right room: left", Edge::Left, true, true, Goes::AcrossTheLink,
         kZUTransitionDirectionLeft, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildLevel(c.level, c.scroll, c.linked, c.homeIsLast);
        ZUGameScenePlay* scene = play(_home.get());
        ASSERT_NE(scene, nullptr);
        ASSERT_FLOAT_EQ(scene->roomLayer()->getScale(), kScale);
        ZUObjectPlayer* player = scene->_player;
        ASSERT_EQ(player->getContentSize(), engine::Size(25, 41));
        player->setPosition(placeAt(c.edge, c.over, player->getAnchorPointInPoints()));
        scene->updateCamera(true);  // the view where walking there would have brought it
        step();

        if (c.goes == Goes::Nowhere) {
            EXPECT_EQ(runningScene(), scene);
            EXPECT_TRUE(player->isAlive());
        } else {
            ZUSceneTransition* change = roomChange();
            ASSERT_NE(change, nullptr);
            auto* entered = dynamic_cast<ZUGameScenePlay*>(change->getInScene());
            ASSERT_NE(entered, nullptr);
            EXPECT_EQ(entered->_room, c.goes == Goes::AcrossTheLink ? across(c.edge) : _next.get());
            EXPECT_EQ(change->_direction, c.direction);
        }
        restart();
    }
}

TEST_F(ZUGameScenePlayExitTest, NoRoomChangeWhileATransitionRuns) {
    buildLevel(kLevel, 8, true, false);
    ZUGameScenePlay* scene = play(_home.get());
    ASSERT_NE(scene, nullptr);
    ZUObjectPlayer* player = scene->_player;
    scene->_isInTransition = true;
    for (Edge edge : {Edge::Bottom, Edge::Top, Edge::Left, Edge::Right}) {
        player->setPosition(placeAt(edge, true, player->getAnchorPointInPoints()));
        scene->updateCamera(true);
        step();
        EXPECT_EQ(runningScene(), scene) << int(edge);
    }

    // Once it is over, the same place leads out.
    scene->_isInTransition = false;
    player->setPosition(placeAt(Edge::Bottom, true, player->getAnchorPointInPoints()));
    step();
    ASSERT_NE(roomChange(), nullptr);
}

// The frame first puts the player back inside the window as it stands before this frame's
// camera step: the box may reach out of it by nothing on the left and by a point on the right.
TEST_F(ZUGameScenePlayExitTest, TheFrameKeepsThePlayerInsideTheWindowSideways) {
    struct Case {
        const char* what;
        float layerX;
        int type;
        float x;
        float expected;
        bool inTransition = false;
    };
    // On the window: 640 / 0.9375 = 682.67 points; scrolled by 200 window units, 213.33.
    const std::vector<Case> cases = {
        {"left of the window", 0, kZUObjectPlayerTypeStandard, 5, 12.5f},
        {"right of the window", 0, kZUObjectPlayerTypeStandard, 700, 682.6667f - 12.5f + 1},
        {"inside", 0, kZUObjectPlayerTypeStandard, 300, 300},
        {"scrolled, left of the window", -200, kZUObjectPlayerTypeStandard, 100, 12.5f + 213.3333f},
        {"scrolled, right of the window", -200, kZUObjectPlayerTypeStandard, 950,
         896.0f - 12.5f + 1},
        {"the motorbike's half width, left", -200, kZUObjectPlayerTypeMotorbike, 100,
         24 + 213.3333f},
        {"the motorbike's half width, right", -200, kZUObjectPlayerTypeMotorbike, 950,
         896.0f - 24 + 1},
        {"not during a transition, left", -200, kZUObjectPlayerTypeStandard, 100, 100, true},
        {"not during a transition, right", 0, kZUObjectPlayerTypeStandard, 700, 700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<BWRoom> wide = emptyRoom(60, kHeight);  // 960 points: no edge in reach
        ZUGameScenePlay* scene = play(wide.get());
        ASSERT_NE(scene, nullptr);
        ASSERT_FLOAT_EQ(scene->roomLayer()->getScale(), kScale);
        scene->createPlayerOfType(c.type, Vec2(c.x, -200));
        scene->roomLayer()->setPositionX(c.layerX);
        scene->_isInTransition = c.inTransition;
        scene->update(0);
        EXPECT_NEAR(scene->_player->getPositionX(), c.expected, 1e-3f);
        restart();
    }
}

}  // namespace
