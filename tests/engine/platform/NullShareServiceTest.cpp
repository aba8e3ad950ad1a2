/*
 * Checks that a NullShareService records each post and sends answers to its listener only when
 * told to. The fixture's listener stores every state and message in answers. An answer can come
 * from share(), once answerWith has set one, or directly from notify(), which needs no share
 * before it. The tests also replace and remove the listener between and during these calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/null/NullShareService.h"

using engine::NullShareService;
using engine::ShareInfo;
using engine::ShareService;

namespace {

class NullShareServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.setListener([this](int state, const std::string& message) {
            answers.emplace_back(state, message);
        });
    }

    // The four texts all differ, so a test comparing them field by field would notice two that
    // were swapped.
    static ShareInfo promoPost() {
        ShareInfo info;
        info.text = "Playing Bopwick!";
        info.title = "Bopwick";
        info.imagePath = "/storage/social_promo_image.png";
        info.link = "https://example.invalid/store-page";
        info.platform = 1;
        info.showDialog = true;
        return info;
    }

    NullShareService service;
    std::vector<std::pair<int, std::string>> answers;
};

TEST_F(NullShareServiceTest, RecordsWhatWasSharedAndAnswersNothingByDefault) {
    EXPECT_FALSE(service.lastShared().has_value());
    service.share(promoPost());

    ASSERT_EQ(service.shared().size(), 1u);
    const ShareInfo shared = *service.lastShared();
    EXPECT_EQ(shared.text, "Playing Bopwick!");
    EXPECT_EQ(shared.title, "Bopwick");
    EXPECT_EQ(shared.imagePath, "/storage/social_promo_image.png");
    EXPECT_EQ(shared.link, "https://example.invalid/store-page");
    EXPECT_EQ(shared.platform, 1);
    EXPECT_TRUE(shared.showDialog);
    EXPECT_TRUE(answers.empty());
}

TEST_F(NullShareServiceTest, SetAnswerReachesTheListenerOnEveryShareUntilCleared) {
    service.answerWith(ShareService::kStateCompleted, "posted");
    service.share(promoPost());
    service.share(promoPost());
    ASSERT_EQ(answers.size(), 2u);
    // kStateCompleted is compared as the plain number 3, so changing the constant's value breaks
    // this test.
    EXPECT_EQ(answers[0], std::make_pair(3, std::string("posted")));

    service.answerNothing();
    service.share(promoPost());
    EXPECT_EQ(answers.size(), 2u);
    // Clearing the answer stops the callbacks, not the recording: three posts are kept against two
    // answers.
    EXPECT_EQ(service.shared().size(), 3u);
}

TEST_F(NullShareServiceTest, LateNotifyReachesTheCurrentListenerOnly) {
    service.notify(1, "cancelled");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, 1);

    std::vector<int> second;
    // The listener refers to a local vector while the service belongs to the fixture, so it must
    // not be called after this test body ends.
    service.setListener([&second](int state, const std::string&) { second.push_back(state); });
    service.notify(ShareService::kStateCompleted);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(second, std::vector<int>{3});

    service.setListener(nullptr);
    EXPECT_FALSE(service.hasListener());
    service.notify(3);  // nobody listening: ignored
    service.answerWith(3);
    // With no listener, an answer that is set must be dropped quietly; the post itself can still
    // be shared.
    service.share(promoPost());
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(NullShareServiceTest, ListenerMayRemoveItselfWhileAnswering) {
    int calls = 0;
    service.setListener([this, &calls](int, const std::string&) {
        ++calls;
        // This replaces the listener while it is running, so the service must not depend on its
        // stored copy until the call returns. The second share then finds nobody listening, which
        // leaves calls at 1.
        service.setListener(nullptr);
    });
    service.answerWith(ShareService::kStateCompleted);
    service.share(promoPost());
    service.share(promoPost());
    EXPECT_EQ(calls, 1);
}

}  // namespace
