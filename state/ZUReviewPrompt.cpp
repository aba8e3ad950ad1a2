/*
 * Matches the shared game-over count against the marks and, on a hit, sets up and shows the
 * platform's prompt; of the four answers, only choosing to rate changes the game state.
 */
#include "state/ZUReviewPrompt.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "state/ZUGlobalData.h"

void ZUReviewPrompt::showIfDue() {
    ZUGlobalData* globals = ZUGlobalData::getInstance();
    if (std::find(kGameOverMarks.begin(), kGameOverMarks.end(), globals->_gameOvers) ==
        kGameOverMarks.end()) {
        return;
    }
    engine::ReviewPrompt& prompt = engine::Platform::instance().reviewPrompt();
    prompt.setListener(reviewPromptListener());
    prompt.setMessage(kReviewMessage);
    prompt.show(true);
    // A count of 10 becomes 11, so the next room start finds no mark; saving it at once keeps a
    // restart from asking again.
    ZUGlobalData::addToCount(globals->_gameOvers, 1);
    globals->syncToKeychain();
}

void ZUReviewPrompt::reviewPromptUserChoseToRate() {
    // The gain saturates at kMaxCount and is not saved here; it reaches the store with the next
    // syncToKeychain.
    ZUGlobalData::addToCount(ZUGlobalData::getInstance()->_coins, kRateReward);
}

void ZUReviewPrompt::reviewPromptDisplayed() {}

void ZUReviewPrompt::reviewPromptUserDeclined() {}

void ZUReviewPrompt::reviewPromptUserRemindLater() {}

engine::ReviewPromptListener ZUReviewPrompt::reviewPromptListener() {
    return engine::ReviewPromptListener{&reviewPromptUserChoseToRate, &reviewPromptDisplayed,
                                        &reviewPromptUserDeclined, &reviewPromptUserRemindLater};
}
