#pragma once

#include "engine/input/GameButtons.h"
#include "engine/input/OnScreenControls.h"
#include "level/BWLevel.h"
#include "state/ZUGlobalData.h"
#include "state/ZURandom.h"

// The game's global state as a test finds it and leaves it: no current level and none kept
// from before it (the game state holds the replaced one while its room may still fade out,
// so one `setCurrentLevel(nullptr)` is not enough), lives, score and prize afresh with coins
// from the installed settings, the random sequence from its start, no level or end
// presenter, no game button held and the on-screen controls shown.
class ZUTestGameState {
public:
    static void reset() {
        dropLevels();
        ZUGlobalData* data = ZUGlobalData::getInstance();
        data->resetGlobals();
        data->setLevelPresenter(nullptr);
        data->setEndPresenter(nullptr);
        ZURandom::reset();
        engine::GameButtons::instance().reset();
        engine::OnScreenControls::instance().reset();
    }

    // No current level, and none kept from before it.
    static void dropLevels() {
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
        ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
    }

    static BWLevel* currentLevel() { return ZUGlobalData::getInstance()->_currentLevel.get(); }
};
