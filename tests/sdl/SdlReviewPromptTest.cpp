#include "engine/sdl/SdlReviewPrompt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/SdlRenderer.h"

using engine::SdlReviewPrompt;

namespace {

// Any non-null handle will do where the box is stood in for: it is only passed on.
SDL_Window* const kSomeWindow = reinterpret_cast<SDL_Window*>(0x1);

class SdlReviewPromptTest : public ::testing::Test {
protected:
    // A listener that writes down each call-back by name.
    engine::ReviewPromptListener recorder() {
        return {[this] { _heard.push_back("rate"); }, [this] { _heard.push_back("displayed"); },
                [this] { _heard.push_back("declined"); },
                [this] { _heard.push_back("remind later"); }};
    }

    std::vector<std::string> _heard;
};

// The stand-in box picks a button by its text, so the test holds no button ids.
TEST_F(SdlReviewPromptTest, EachButtonOfTheBoxGivesItsOwnCallBackAfterDisplayed) {
    struct Case {
        const char* press;  // a button's text; null: closed without a button
        int result;         // what the box answers: negative when it cannot be shown
        const char* heard;
    } const cases[] = {
        {"Rate", 0, "rate"},          {"Remind me later", 0, "remind later"},
        {"No thanks", 0, "declined"}, {nullptr, 0, "declined"},
        {"Rate", -1, "declined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press ? c.press : "closed");
        _heard.clear();
        int boxes = 0;
        SdlReviewPrompt prompt(kSomeWindow, [&](const SDL_MessageBoxData* data, int* buttonId) {
            ++boxes;
            EXPECT_EQ(_heard, std::vector<std::string>{"displayed"}) << "the box is up";
            EXPECT_EQ(data->window, kSomeWindow);
            EXPECT_STREQ(data->message,
                         "Take a moment to rate it on Google Play AND RECEIVE 50 FREE COINS!");
            EXPECT_NE(data->title, nullptr);
            std::vector<std::string> texts;
            *buttonId = -1;
            for (int i = 0; i < data->numbuttons; ++i) {
                texts.push_back(data->buttons[i].text);
                if (c.press != nullptr && std::strcmp(data->buttons[i].text, c.press) == 0) {
                    *buttonId = data->buttons[i].buttonid;
                }
            }
            EXPECT_EQ(texts, (std::vector<std::string>{"Rate", "Remind me later", "No thanks"}));
            return c.result;
        });
        prompt.setListener(recorder());
        prompt.setMessage("Take a moment to rate it on Google Play AND RECEIVE 50 FREE COINS!");
        prompt.show(true);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(_heard, (std::vector<std::string>{"displayed", c.heard}));
    }
}

TEST_F(SdlReviewPromptTest, EnterRatesAndEscapeDeclines) {
    int returnKey = -2, escapeKey = -2;
    SdlReviewPrompt prompt(kSomeWindow, [&](const SDL_MessageBoxData* data, int* buttonId) {
        for (int i = 0; i < data->numbuttons; ++i) {
            if (data->buttons[i].flags & SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) {
                returnKey = data->buttons[i].buttonid;
            }
            if (data->buttons[i].flags & SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT) {
                escapeKey = data->buttons[i].buttonid;
            }
        }
        *buttonId = escapeKey;
        return 0;
    });
    prompt.setListener(recorder());
    prompt.show(false);
    EXPECT_EQ(returnKey, SdlReviewPrompt::kButtonRate);
    EXPECT_EQ(escapeKey, SdlReviewPrompt::kButtonNoThanks);
    EXPECT_EQ(_heard, (std::vector<std::string>{"displayed", "declined"}));
}

TEST_F(SdlReviewPromptTest, WithoutAWindowItDeclinesAtOnceWithoutABox) {
    int boxes = 0;
    SdlReviewPrompt prompt(nullptr, [&](const SDL_MessageBoxData*, int*) {
        ++boxes;
        return 0;
    });
    prompt.setListener(recorder());
    prompt.setMessage("Rate it");
    prompt.show(true);
    prompt.show(false);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(_heard, (std::vector<std::string>{"displayed", "declined", "displayed", "declined"}));
}

TEST_F(SdlReviewPromptTest, CallBacksMayReplaceTheListenerOrBeLeftEmpty) {
    SdlReviewPrompt prompt(nullptr);
    prompt.setListener({});
    prompt.show(true);  // nothing to call: must not crash

    prompt.setListener(
        {nullptr, [&] { prompt.setListener({}); }, [&] { _heard.push_back("declined"); }, nullptr});
    prompt.show(true);
    EXPECT_EQ(_heard, std::vector<std::string>{"declined"});
}

// SDL's dummy video driver has a window but no way to show a box: the real call fails and the
// player is taken to have declined. Only where no display could pop a real box up.
TEST_F(SdlReviewPromptTest, ABoxSdlCannotShowDeclines) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
        GTEST_SKIP() << "a display is there: a real box would wait for a click";
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::SdlRenderer::WindowOptions options;
    options.width = 64;
    options.height = 48;
    options.vsync = false;
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createWindowed(options);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0) {
        GTEST_SKIP() << "not on the dummy video driver";
    }
    SdlReviewPrompt prompt(renderer->window());
    prompt.setListener(recorder());
    prompt.show(true);
    EXPECT_EQ(_heard, (std::vector<std::string>{"displayed", "declined"}));
}

}  // namespace
