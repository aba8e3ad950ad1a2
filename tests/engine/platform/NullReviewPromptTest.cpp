/*
 * Checks which callbacks a NullReviewPrompt runs when shown, and in what order. The fixture
 * installs a listener whose callbacks each add a word to heard, so a test can compare the whole
 * sequence of a show: first the displayed report, then the chosen answer. The other tests cover
 * the recorded state, callbacks left unset, and a listener replaced in the middle of a show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/null/NullReviewPrompt.h"

using engine::NullReviewPrompt;
using engine::ReviewPromptAnswer;
using engine::ReviewPromptListener;

namespace {

class NullReviewPromptTest : public ::testing::Test {
protected:
    void SetUp() override { prompt.setListener(recordingListener()); }

    // The callbacks capture this and write to heard, so they must not be called once the fixture
    // is gone.
    ReviewPromptListener recordingListener() {
        ReviewPromptListener listener;
        listener.onRate = [this] { heard.push_back("rate"); };
        listener.onDisplayed = [this] { heard.push_back("displayed"); };
        listener.onDeclined = [this] { heard.push_back("declined"); };
        listener.onRemindLater = [this] { heard.push_back("remind later"); };
        return listener;
    }

    NullReviewPrompt prompt;
    std::vector<std::string> heard;
};

TEST_F(NullReviewPromptTest, ShowReportsDisplayedThenDeclinedByDefault) {
    prompt.show(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "declined"}));
}

TEST_F(NullReviewPromptTest, ShowReportsDisplayedThenTheChosenAnswer) {
    const std::vector<std::pair<ReviewPromptAnswer, std::string>> cases = {
        {ReviewPromptAnswer::declined, "declined"},
        {ReviewPromptAnswer::rate, "rate"},
        {ReviewPromptAnswer::remindLater, "remind later"},
    };
    for (const auto& [answer, expected] : cases) {
        // The same prompt serves all three cases, so the words of the previous show have to go
        // first.
        heard.clear();
        prompt.setAnswer(answer);
        prompt.show(false);
        EXPECT_EQ(heard, (std::vector<std::string>{"displayed", expected})) << expected;
    }
}

TEST_F(NullReviewPromptTest, KeepsTheMessageShowsAndForce) {
    EXPECT_EQ(prompt.showCount(), 0u);
    prompt.setMessage("Rate it and receive free coins!");
    prompt.show(false);
    prompt.show(true);
    EXPECT_EQ(prompt.message(), "Rate it and receive free coins!");
    EXPECT_EQ(prompt.showCount(), 2u);
    EXPECT_TRUE(prompt.lastForce());
    // Two shows with two callbacks each, displayed and declined, make four entries.
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(NullReviewPromptTest, MissingCallBacksAreSkipped) {
    NullReviewPrompt bare;
    bare.show(true);  // no listener at all
    EXPECT_EQ(bare.showCount(), 1u);

    ReviewPromptListener onlyDisplayed;
    onlyDisplayed.onDisplayed = [this] { heard.push_back("displayed"); };
    bare.setListener(onlyDisplayed);
    bare.show(true);
    // The answer is still the default, declined, but that callback is unset, so only the displayed
    // report arrives.
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed"}));
}

TEST_F(NullReviewPromptTest, ListenerReplacedFromItsOwnCallBackFinishesThisShow) {
    ReviewPromptListener replacing = recordingListener();
    // setListener runs here while show() is still busy with the old listener. The rest of that
    // show must still use the old callbacks, so "declined" follows and not "next declined".
    replacing.onDisplayed = [this] {
        heard.push_back("displayed");
        ReviewPromptListener next;
        next.onDeclined = [this] { heard.push_back("next declined"); };
        prompt.setListener(next);
    };
    prompt.setListener(replacing);
    prompt.show(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "declined"}));
    prompt.show(true);
    // The second show uses the new listener, which has no onDisplayed, so its declined report is
    // the only entry added.
    EXPECT_EQ(heard.back(), "next declined");
}

}  // namespace
