#include "engine/sdl/SdlShareService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

using engine::SdlShareService;
using engine::ShareService;

namespace {

// Any non-null handle will do where the box is stood in for: it is only passed on.
SDL_Window* const kSomeWindow = reinterpret_cast<SDL_Window*>(0x1);

// The clipboard check below spells out this text and link again, so a change here must be made
// there too.
engine::ShareInfo someShare() {
    engine::ShareInfo info;
    info.text = "Try to beat my score on Bopwick: 120pts !!";
    info.title = "Bopwick";
    info.link = "https://bopwick.example/play";
    info.imagePath = "/home/player/.local/share/bopwick/social_promo_image.png";
    info.platform = 1;
    return info;
}

// The stand-in box picks a button by its text, so the test holds no button ids.
TEST(SdlShareServiceTest, OnlySharedReportsAShareThatWentThrough) {
    struct Case {
        const char* press;  // a button's text; null: closed without a button
        int boxAnswer;      // what showing the box answers: 0, or negative when it cannot
        bool copied;
        int state;
    };
    // The fourth row hands back the id of "Shared" along with -1, so the failure must outweigh the
    // button. The last row shows that a failed copy alone does not cancel.
    const std::vector<Case> cases = {
        {"Shared", 0, true, ShareService::kStateCompleted},
        {"Cancel", 0, true, ShareService::kStateCancelled},
        {nullptr, 0, true, ShareService::kStateCancelled},
        {"Shared", -1, true, ShareService::kStateCancelled},
        {"Shared", 0, false, ShareService::kStateCompleted},  // the text is in the box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press != nullptr ? c.press : "closed");
        std::string clipboard;
        std::string message;
        std::vector<std::string> buttons;
        SdlShareService service(
            kSomeWindow,
            [&](const SDL_MessageBoxData* data, int* buttonId) {
                message = data->message;
                *buttonId = -1;
                // With no match the id stays -1, which stands for a box closed without a button.
                for (int i = 0; i < data->numbuttons; ++i) {
                    buttons.push_back(data->buttons[i].text);
                    if (c.press != nullptr && std::strcmp(data->buttons[i].text, c.press) == 0) {
                        *buttonId = data->buttons[i].buttonid;
                    }
                }
                return c.boxAnswer;
            },
            [&](const char* text) {
                // Kept even when the copy is to fail, since the checks below compare this text in
                // every row.
                clipboard = text;
                return c.copied ? 0 : -1;
            });
        // Empty until the listener is called, so silence cannot pass for a state.
        std::optional<int> heard;
        service.setListener([&](int state, const std::string&) { heard = state; });
        service.share(someShare());
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard, c.state);
        // Text and link are joined by one space; the title is left out.
        EXPECT_EQ(clipboard,
                  "Try to beat my score on Bopwick: 120pts !! https://bopwick.example/play");
        EXPECT_EQ(buttons, (std::vector<std::string>{"Shared", "Cancel"}));
        EXPECT_NE(message.find(clipboard), std::string::npos) << "the text is shown too";
        EXPECT_NE(message.find(someShare().imagePath), std::string::npos) << "the picture is named";
        // Checked both ways: the box mentions the failure when the copy failed, and must not when
        // it worked.
        EXPECT_EQ(message.find("could not") != std::string::npos, !c.copied);
    }
}

TEST(SdlShareServiceTest, WithoutAWindowTheShareIsCancelledAtOnceAndNothingIsCopied) {
    bool shown = false;
    bool copied = false;
    SdlShareService service(
        nullptr,
        [&](const SDL_MessageBoxData*, int*) {
            shown = true;
            return 0;
        },
        [&](const char*) {
            copied = true;
            return 0;
        });
    // A list rather than a single value, so a state reported twice would fail too.
    std::vector<int> heard;
    service.setListener([&](int state, const std::string&) { heard.push_back(state); });
    service.share(someShare());
    EXPECT_EQ(heard, std::vector<int>{ShareService::kStateCancelled});
    EXPECT_FALSE(shown);
    EXPECT_FALSE(copied);

    // No listener: the share still ends quietly.
    service.setListener({});
    service.share(someShare());
    // Still one entry: the replaced listener was not called again.
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
