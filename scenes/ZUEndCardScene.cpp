/*
 * Shows two centred lines, the title and the score, and after a wait starts level 1 again. init
 * builds the lines and drops the saved level, show brings the card in from the paused room,
 * onEntryFinished starts the timer, and leave resets the game state, loads the default level and
 * shows its first room. _hasLeft makes leave do its work only once.
 */
#include "scenes/ZUEndCardScene.h"

#include <string>

#include "engine/base/ColorRGB.h"
#include "engine/base/ColorRGBA.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "level/BWLevel.h"
#include "scenes/ZUGameScene.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"
#include "ui/ZUBMFont.h"

namespace {

// Centres the text on (x, y). Answers false when the label cannot be made, which makes init, and
// so the whole card, fail.
bool addLine(engine::Node* scene, const std::string& text, float x, float y, float scale) {
    ZUBMFont* label = ZUBMFont::createWithString(text, true);
    if (label == nullptr) {
        return false;
    }
    label->setHorizontalAlignment(ZUBMFont::kTextAlignmentCenter, true);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setScale(scale);
    label->setPosition(x, y);
    scene->addChild(label);
    return true;
}

}  // namespace

ZUEndCardScene* ZUEndCardScene::create() {
    return engine::make<ZUEndCardScene>();
}

bool ZUEndCardScene::init() {
    if (!Scene::init()) {
        return false;
    }
    const engine::Size window = engine::Director::instance().getWinSize();
    // A window 1024 points wide gives a unit of 2, so the title is drawn at a scale of 8.
    const float unit = window.width / 512.0f;
    // The score is kept in tens: a stored 125 is shown as 1250.
    const int score = ZUGlobalData::getInstance()->_score * 10;
    if (!addLine(this, kTitle, 0.5f * window.width, 0.6f * window.height, 4.0f * unit) ||
        !addLine(this, kScorePrefix + std::to_string(score), 0.5f * window.width,
                 0.42f * window.height, 2.2f * unit)) {
        return false;
    }
    // The game is over: the next start, and the level that follows the card, are level 1.
    engine::Platform::instance().settings().deleteKey(ZUGlobalData::kCurrentLevelKey);
    engine::Platform::instance().settings().flush();
    return true;
}

bool ZUEndCardScene::show(float fadeDuration, float clearColorDelay) {
    auto* running = dynamic_cast<ZUGameScene*>(engine::Director::instance().getRunningScene());
    ZUEndCardScene* card = create();
    if (card == nullptr) {
        return false;
    }
    // Paused only once the card exists, so a failed creation leaves the room running.
    if (running != nullptr) {
        running->pause();
    }
    card->scheduleOnce([card](float) { card->setClearColor(); }, clearColorDelay,
                       ZUGameScenePlay::kSetClearColorKey);
    engine::TransitionFade* fade =
        engine::TransitionFade::create(fadeDuration, card, engine::ColorRGB(0, 0, 0));
    engine::Director::instance().replaceScene(fade != nullptr ? static_cast<engine::Scene*>(fade)
                                                              : card);
    return true;
}

void ZUEndCardScene::onEntryFinished() {
    Scene::onEntryFinished();
    // Counted from the end of the entry, so a longer fade does not shorten the time the card can
    // be read.
    scheduleOnce([this](float) { leave(); }, kShowSeconds, kLeaveKey);
}

void ZUEndCardScene::setClearColor() {
    engine::Director::instance().setClearColor(engine::ColorRGBA(0, 0, 0, 1));
}

void ZUEndCardScene::leave() {
    if (_hasLeft) {
        return;
    }
    _hasLeft = true;
    // As a start over from the game-over room: the saved level is forgotten once more (a
    // return from the background while the card showed has written the finished one back).
    engine::Settings& settings = engine::Platform::instance().settings();
    settings.deleteKey(ZUGlobalData::kCurrentLevelKey);
    settings.flush();
    ZUGlobalData* globals = ZUGlobalData::getInstance();
    globals->resetGlobals();
    BWLevel* level =
        BWLevel::levelWithFilename(ZUGlobalData::levelFilename(ZUGlobalData::kDefaultLevelName));
    // Checked before the current level is set, because a level that did not load or has no rooms
    // has no first room to show.
    if (level == nullptr || level->_rooms.empty()) {
        return;
    }
    globals->setCurrentLevel(level);
    pause();
    // The clear colour's delay of 0.875 seconds is half of the 1.75 second fade.
    ZUGameScenePlay::showFirstRoomOfLevel(level, kFadeToLevelOne, kLevelOneClearColorDelay, false);
}
