// The desktop menu's pages over the frozen room: the room dimmed under each page's heading in
// the game's font. Kept as /tmp/bopwick_menu_<page>.png to be looked at.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "desktop/ZUDesktopMenu.h"
#include "desktop/ZUDesktopSettings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

using Pixel = engine::SdlImage::Pixel;
using ZUPage = ZUDesktopMenu::ZUPage;

class ZUDesktopMenuScreenTest : public PlayFixture {};

// Bright pixels along one row of the picture, between two columns.
int litAlong(const engine::SdlImage& image, int row, int from, int to) {
    int lit = 0;
    for (int column = from; column < to; ++column) {
        const Pixel p = image.pixel(column, row);
        lit += (p.r + p.g + p.b) > 3 * 180 ? 1 : 0;
    }
    return lit;
}

TEST_F(ZUDesktopMenuScreenTest, EachPageDimsTheStillRoomUnderItsHeading) {
    launch();
    step(30);
    engine::Director& director = engine::Director::instance();
    director.redraw();
    const engine::SdlImage running = frame();
    const uint64_t frames = director.frameCount();

    const struct {
        const char* name;
        std::vector<ZUPage> pages;
    } cases[] = {
        {"title", {ZUPage::Title}},
        {"pause", {ZUPage::Pause}},
        {"options", {ZUPage::Pause, ZUPage::Options}},
        {"keys", {ZUPage::Pause, ZUPage::Options, ZUPage::Keys}},
        {"help", {ZUPage::Help}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZUDesktopSettings choices;
        ZUDesktopMenu menu(choices);
        for (ZUPage page : c.pages) {
            menu.open(page);
        }
        engine::Node* overlay = menu.build(director.getWinSize());
        ASSERT_NE(overlay, nullptr);
        director.setOverlay(overlay);
        director.redraw();
        const engine::SdlImage shown = frame(std::string("/tmp/bopwick_menu_") + c.name + ".png");
        EXPECT_EQ(director.frameCount(), frames) << "drawing a page does not step the game";

        // A spot away from the text and the HUD: the room at 40 % of its light.
        const int x = 8, y = 200;
        const Pixel before = running.pixel(x, y);
        const Pixel after = shown.pixel(x, y);
        const double kept = (255.0 - ZUDesktopMenu::kDimOpacity) / 255.0;
        EXPECT_NEAR(after.r, before.r * kept, 2.0);
        EXPECT_NEAR(after.g, before.g * kept, 2.0);
        EXPECT_NEAR(after.b, before.b * kept, 2.0);

        // The heading's glyphs are light somewhere across the top third, about the middle.
        int lit = 0;
        for (int row = 20; row < 120; ++row) {
            lit += litAlong(shown, row, 220, 420);
        }
        EXPECT_GT(lit, 100) << "the heading is written across the top";
    }

    director.setOverlay(nullptr);
    director.redraw();
    EXPECT_EQ(frame().pixel(8, 200), running.pixel(8, 200)) << "closed, the room shows as it was";
}

}  // namespace
