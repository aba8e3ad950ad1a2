// The paused window: the frozen room dimmed under PAUSED and the keys to go on or quit, in the
// game's font. Kept at /tmp/bopwick_pause_overlay.png to be looked at.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "desktop/PauseOverlay.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

using Pixel = engine::SdlImage::Pixel;

class PauseOverlayScreenTest : public PlayFixture {};

TEST_F(PauseOverlayScreenTest, ThePausedRoomIsDimmedUnderTheNotice) {
    launch();
    step(30);
    engine::Director& director = engine::Director::instance();
    director.redraw();
    const engine::SdlImage running = frame();
    const uint64_t frames = director.frameCount();

    engine::Node* overlay = PauseOverlay::create(director.getWinSize());
    ASSERT_NE(overlay, nullptr);
    director.setOverlay(overlay);
    director.redraw();
    const engine::SdlImage paused = frame("/tmp/bopwick_pause_overlay.png");
    EXPECT_EQ(director.frameCount(), frames) << "drawing the pause does not step the game";

    // A corner away from the text and the HUD: the room at 40 % of its light.
    const int x = 320, y = 300;
    const Pixel before = running.pixel(x, y);
    const Pixel after = paused.pixel(x, y);
    const double kept = (255.0 - PauseOverlay::kDimOpacity) / 255.0;
    EXPECT_NEAR(after.r, before.r * kept, 2.0);
    EXPECT_NEAR(after.g, before.g * kept, 2.0);
    EXPECT_NEAR(after.b, before.b * kept, 2.0);

    // The title's glyphs are light over the dimmed room across the middle of the window.
    int lit = 0;
    const int titleRow = 360 - 1 - int(180 + 0.1f * 360);
    for (int column = 250; column < 390; ++column) {
        const Pixel p = paused.pixel(column, titleRow);
        lit += (p.r + p.g + p.b) > 3 * 180 ? 1 : 0;
    }
    EXPECT_GT(lit, 20) << "PAUSED is written across the middle";

    director.setOverlay(nullptr);
    director.redraw();
    EXPECT_EQ(frame().pixel(x, y), before) << "resumed, the room shows as it was";
}

}  // namespace
