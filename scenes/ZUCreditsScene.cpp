/*
 * Builds the whole column once in init, then moves only its parent node upwards, by _scrollSpeed
 * points per update, until the last item's y reaches the top of the window. Touches and held
 * buttons only switch that speed. layoutColumn leaves the last item's y in _endY, which update
 * uses as its finish line; there it switches to the game-over scene and sets _hasEnded so that
 * this happens once. show is the way in from a running room, and the first onEnter starts the
 * music and drops the saved progress.
 */
#include "scenes/ZUCreditsScene.h"

#include "engine/base/ColorRGB.h"
#include "engine/base/ColorRGBA.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/schedule/Scheduler.h"
#include "scenes/ZUGameOverScene.h"
#include "scenes/ZUGameScene.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"
#include "ui/ZUBMFont.h"

namespace {

constexpr double kHeading = 1.8333334;
constexpr double kName = 1.5;
constexpr double kSong = 1.25;
// A picture is followed by a quarter of its own height.
constexpr double kPictureGapShare = 0.25;

constexpr const char* kReadKeysKey = "readKeysToScroll";

}  // namespace

const std::vector<ZUCreditsScene::Item>& ZUCreditsScene::items() {
    // Built on the first call and shared by later ones. layoutColumn multiplies the scales by u
    // but takes the gaps as they are.
    static const std::vector<Item> column = {
        {"CREDITS", false, 3.5, 21, false},
        {"CODE, ART", false, kHeading, 3.6666667, false},
        {"THE BOPWICK TEAM", false, kName, 9, true},
        {"MUSIC", false, kHeading, 11, false},
        {"THE MEADOW BAND", false, kName, 3, false},
        {"\"MORNING ON THE MEADOW\"", false, kSong, 7.5, false},
        {"\"UNDER THE OLD TREES\"", false, kSong, 7.5, false},
        {"\"DOWN IN THE CAVES\"", false, kSong, 7.5, true},
        {"THE CASTLE QUARTET", false, kName, 9, false},
        {"\"SILVER TOWERS\"", false, kSong, 7.5, false},
        {"\"THE GOLDEN GATE\"", false, kSong, 7.5, false},
        {"\"THE BULL CHARGES\"", false, kSong, 7.5, true},
        {kLicencePicture, true, 1.0, 0, false},
        {"Sound", false, kHeading, 3.6666667, false},
        {"EFFECTS MADE WITH OUR OWN SYNTH", false, kName, 9, true},
        {"MADE WITH THE BOPWICK ENGINE", false, kHeading, 11, false},
        {kEngineLogo, true, 0.5, 0, false},
    };
    return column;
}

ZUCreditsScene* ZUCreditsScene::create() {
    return engine::make<ZUCreditsScene>();
}

bool ZUCreditsScene::show(float fadeDuration, float clearColorDelay) {
    engine::Director& director = engine::Director::instance();
    auto* running = dynamic_cast<ZUGameScene*>(director.getRunningScene());
    ZUCreditsScene* credits = create();
    if (credits == nullptr) {
        return false;
    }
    // Paused only once the credits exist, so a failed creation leaves the room running. The
    // pointer is null when the running scene is not a ZUGameScene, and then nothing is paused.
    if (running != nullptr) {
        running->pause();
    }
    credits->scheduleOnce([credits](float) { credits->setClearColor(); }, clearColorDelay,
                          ZUGameScenePlay::kSetClearColorKey);
    engine::TransitionFade* fade =
        engine::TransitionFade::create(fadeDuration, credits, engine::ColorRGB(0, 0, 0));
    // Without a fade the credits replace the room at once.
    director.replaceScene(fade != nullptr ? static_cast<engine::Scene*>(fade) : credits);
    return true;
}

bool ZUCreditsScene::init() {
    if (!Scene::init()) {
        return false;
    }
    _scrollSpeed = kSlowSpeed;
    setUserInteractionEnabled(true);
    _scrollNode = engine::Node::create();
    if (_scrollNode == nullptr) {
        return false;
    }
    _scrollNode->setPosition(0.0f, 0.0f);
    addChild(_scrollNode);
    // Needs _scrollNode, since each line becomes its child.
    layoutColumn();
    return true;
}

void ZUCreditsScene::layoutColumn() {
    const engine::Size window = engine::Director::instance().getWinSize();
    // A window 1024 points wide gives u = 2, so a heading is drawn at a scale of about 3.67.
    const double u = double(window.width) / 512.0;
    const float x = window.width / 2.0f;
    // A window 288 points high puts the first line at y = 160; the later ones go down from there,
    // soon below zero.
    double y = double(window.height) / kStartShareOfHeight;
    const std::vector<Item>& column = items();
    for (size_t i = 0; i < column.size(); ++i) {
        const Item& item = column[i];
        engine::Node* node = nullptr;
        if (item.picture) {
            node = engine::Sprite::create(item.text);
        } else {
            node = ZUBMFont::createWithString(item.text, false);
        }
        // Stays 0 when the node could not be made: a missing text then still leaves its gap, and a
        // missing picture takes no space.
        double height = 0.0;
        if (node != nullptr) {
            node->setScale(float(item.scale * u));
            node->setPosition(x, float(y));
            _scrollNode->addChild(node);
            _itemNodes.push_back(node);
            // Read after setScale, so that it is the height as drawn and not that of the unscaled
            // text or picture.
            height = double(node->getBoundingBox().size.height);
        }
        if (i + 1 == column.size()) {
            break;  // the last item: _endY keeps its y
        }
        // A text 20 high with a gap of 9 and a blank line moves y down by 20 + 9 + 20 = 49; a
        // picture 40 high moves it by 40 + 10 = 50.
        y -= height + (item.picture ? height * kPictureGapShare : item.gap);
        if (item.blankLine) {
            y -= height;
        }
    }
    _endY = float(y);
}

// Once it is on its way in: the game-complete track, and the saved level is forgotten. The
// game state lets go of the finished level too, so that neither a return from the background
// nor a quit writes it back: the game, finished, goes on at level 1.
void ZUCreditsScene::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
    schedule([this](float) { readKeys(); }, 0.0f, engine::Scheduler::kForever, 0.0f, kReadKeysKey);
    // The update and the key reading above are scheduled on each entry, but the music and the
    // forgetting of the level belong to the first one only.
    if (_hasEntered) {
        return;
    }
    _hasEntered = true;
    engine::Platform& platform = engine::Platform::instance();
    platform.audio().playBackgroundMusic(kMusic, true);
    platform.audio().setBackgroundMusicVolume(kMusicVolume);
    platform.settings().deleteKey(ZUGlobalData::kCurrentLevelKey);
    platform.settings().flush();
    ZUGlobalData::getInstance()->setCurrentLevel(nullptr);
}

void ZUCreditsScene::setUserInteractionEnabled(bool enabled) {
    // Asking for the present state again does nothing, so the listener is not added twice.
    if (enabled == _userInteractionEnabled) {
        return;
    }
    _userInteractionEnabled = enabled;
    engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
    if (enabled) {
        if (_touchListener == nullptr) {
            _touchListener = engine::TouchListener::create();
            if (_touchListener == nullptr) {
                return;
            }
            _touchListener->setSwallowTouches(false);
            _touchListener->onBegan = [this](const engine::Touch&) {
                _scrollSpeed = kFastSpeed;
                return true;
            };
            _touchListener->onEnded = [this](const engine::Touch&) { _scrollSpeed = kSlowSpeed; };
            dispatcher.addListenerWithSceneGraphPriority(_touchListener.get(), this);
        }
    } else if (_touchListener != nullptr) {
        // Removed from the dispatcher first, while the reference still gives the pointer to
        // remove.
        dispatcher.removeListener(_touchListener.get());
        _touchListener = nullptr;
    }
}

void ZUCreditsScene::setClearColor() {
    engine::Director::instance().setClearColor(engine::ColorRGBA(0, 0, 0, 1));
}

void ZUCreditsScene::readKeys() {
    const engine::GameButtons& buttons = engine::GameButtons::instance();
    bool held = false;
    // Stops at the first pressed button. Pause does not count as one that speeds up the scroll.
    for (size_t i = 0; i < engine::GameButtons::kButtonCount && !held; ++i) {
        const auto button = engine::GameButton(i);
        held = button != engine::GameButton::Pause && buttons.isPressed(button);
    }
    if (held) {
        _scrollSpeed = kFastSpeed;
    } else if (_keyHeld) {
        // Slows down only in the call that sees the release. Doing so whenever no button is held
        // would cancel, every frame, the fast speed set by a finger.
        _scrollSpeed = kSlowSpeed;
    }
    _keyHeld = held;
}

void ZUCreditsScene::update(float) {
    if (_hasEnded) {
        return;
    }
    const float H = engine::Director::instance().getWinSize().height;
    // With a window 288 high and _endY at -200, the node rises to 488: about 4880 updates at the
    // slow speed, 488 at the fast one.
    if (_scrollNode->getPositionY() < H - _endY) {
        // The step is per update and does not depend on the elapsed time.
        _scrollNode->setPositionY(_scrollNode->getPositionY() + _scrollSpeed);
        return;
    }
    ZUGameOverScene* gameOver = ZUGameOverScene::create();
    // _hasEnded is still false here, so the next update tries again.
    if (gameOver == nullptr) {
        return;
    }
    // Set before the switch, so that an update arriving during the fade does not make a second
    // game-over scene.
    _hasEnded = true;
    engine::TransitionFade* fade =
        engine::TransitionFade::create(kFadeToGameOver, gameOver, engine::ColorRGB(0, 0, 0));
    engine::Director::instance().replaceScene(fade != nullptr ? static_cast<engine::Scene*>(fade)
                                                              : gameOver);
    pause();
}
