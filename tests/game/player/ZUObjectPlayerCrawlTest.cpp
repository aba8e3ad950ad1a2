// Walking into the mouth of a passage two rows high ducks the hero, and he crawls in; walking
// into a wall does not duck him.
#include <string>
#include <vector>

#include "PlayerFixture.h"

using engine::GameButton;

namespace {

class ZUObjectPlayerCrawlTest : public PlayerFixture {};

// Passages two rows high (rows 4 and 5, y −64 … −96) under a ceiling in row 3 on the floor of
// row 6: one opening to the left at column 12 (x 192), one opening to the right ending at
// column 7 (x 128).
const std::vector<std::string> kMouthOnTheLeft = {
    "........................",  //
    "........................",  //
    "........................",  //
    "............############",  // row 3
    "........................",  //
    "........................",  //
    "########################",  // row 6
    "########################",  //
};
const std::vector<std::string> kMouthOnTheRight = {
    "........................",  //
    "........................",  //
    "........................",  //
    "########................",  // row 3
    "........................",  //
    "........................",  //
    "########################",  // row 6
    "########################",  //
};
// A wall three rows high in column 12: head, body and feet all meet it.
const std::vector<std::string> kWall = {
    "........................",  //
    "........................",  //
    "........................",  //
    "............#...........",  // row 3
    "............#...........",  //
    "............#...........",  //
    "########################",  // row 6
    "########################",  //
};

TEST_F(ZUObjectPlayerCrawlTest, WalkingIntoAPassageMouthDucksTheHeroAndHeCrawlsIn) {
    struct Case {
        const char* what;
        const std::vector<std::string>& rows;
        GameButton walk;
        float startLeft;     // the box's left edge, standing still on the floor
        float insideBeyond;  // the box must end past this x (right: its left edge; left: its
                             // right edge)
    };
    const std::vector<Case> cases = {
        {"from far off at full speed, rightwards", kMouthOnTheLeft, GameButton::Right, 16, 192},
        {"from a stand at the mouth, rightwards", kMouthOnTheLeft, GameButton::Right, 192 - 26,
         192},
        {"from a stand a cell away, rightwards", kMouthOnTheLeft, GameButton::Right, 192 - 41, 192},
        {"from far off at full speed, leftwards", kMouthOnTheRight, GameButton::Left, 330, 128},
        {"from a stand at the mouth, leftwards", kMouthOnTheRight, GameButton::Left, 129, 128},
        {"from a stand a cell away, leftwards", kMouthOnTheRight, GameButton::Left, 144, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid(c.rows);
        ZUObjectPlayer* player = standOn(c.startLeft, 6);
        player->_velocityX = 0;
        player->setFlippedX(c.walk == GameButton::Left);
        run();
        frames(1);
        press(c.walk);
        bool ducked = false;
        for (int frame = 0; frame < 600 && !ducked; ++frame) {
            frames(1);
            ducked = player->_isForcedDucking;
        }
        ASSERT_TRUE(ducked) << "the mouth never ducked him";
        frames(240);  // a crawl of about 0.2 points a frame
        EXPECT_TRUE(player->_isDucking);
        if (c.walk == GameButton::Right) {
            EXPECT_GT(leftOf(player), c.insideBeyond) << "wholly inside";
        } else {
            EXPECT_LT(rightOf(player), c.insideBeyond) << "wholly inside";
        }
        EXPECT_FLOAT_EQ(bottomOf(player), -96.0f);
        EXPECT_LE(topOf(player), -64.0f);
        release(c.walk);
        restart();
    }
}

TEST_F(ZUObjectPlayerCrawlTest, WalkingIntoTheLogThenPressingDownCrawlsInToo) {
    grid(kMouthOnTheLeft);
    ZUObjectPlayer* player = standOn(100, 6);
    player->_velocityX = 0;
    run();
    press(GameButton::Right);
    frames(60);
    release(GameButton::Right);
    press(GameButton::Down);
    frames(10);
    release(GameButton::Down);
    press(GameButton::Right);
    frames(300);
    EXPECT_TRUE(player->_isForcedDucking);
    EXPECT_GT(leftOf(player), 192.0f);
    release(GameButton::Right);
}

TEST_F(ZUObjectPlayerCrawlTest, WalkingIntoAWallDoesNotDuckTheHero) {
    grid(kWall);
    ZUObjectPlayer* player = standOn(100, 6);
    player->_velocityX = 0;
    run();
    press(GameButton::Right);
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        ASSERT_FALSE(player->_isDucking) << "frame " << frame;
    }
    EXPECT_NEAR(rightOf(player), 192 - 0.001f, 1e-3f);
    release(GameButton::Right);
}

}  // namespace
