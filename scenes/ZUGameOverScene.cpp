/*
 * Builds and runs the screen after the last life and leads from there back into a level. The
 * stored level number decides its form during set-up: below 2 no room is loaded and a tap or key
 * restarts, otherwise a room built in code is loaded and its doors ask questions in alert boxes.
 * Both forms end in returnToGame, which reads the stored level name again, so whoever wants level
 * 1 must delete that key first. Flags keep the steps apart: taps count only after the entry has
 * finished, one alert is open at a time, and the way back is taken once.
 */
#include "scenes/ZUGameOverScene.h"

#include <cstdio>
#include <string>

#include "engine/base/ColorRGBA.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"
#include "engine/input/Touch.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageFiles.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareService.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/schedule/Scheduler.h"
#include "hud/ZUHudLayer.h"
#include "level/BWLevel.h"
#include "level/BWObjDesc.h"
#include "player/ZUObjectPlayer.h"
#include "state/ZUGlobalData.h"
#include "ui/ZUAlertBox.h"
#include "ui/ZUBMFont.h"
#include "world/eZUObjectType.h"

using engine::Vec2;

namespace {

// The room as built in code.
constexpr unsigned kInvisibleGround = 18;
constexpr unsigned kCloud = 0;
// Besides being a picture index, 14 is the number enterDoor compares its argument with, so
// changing the picture of this door also changes which door asks for coins.
constexpr unsigned kReturnDoor = 14;
constexpr unsigned kStartOverDoor = 15;
constexpr float kLedgeColumns[] = {1, 3, 27, 29};
constexpr float kLedgeRow = 16;
constexpr float kFloorRow = 22;
const Vec2 kStartCell(17, 13);
// Stored as the room's scroll direction, which chooseScaleMode reads when it decides between
// fitting the height and fitting the width.
constexpr int kScrollRight = 1;
const engine::ColorRGBA kClearColor(0.0f, 0.0f, 0.8f, 1.0f);
const engine::ColorRGBA kBlack(0.0f, 0.0f, 0.0f, 1.0f);

// The HUD's four opacity targets here: faint, so that the room stays in front.
constexpr float kPadUsedOpacity = 102.0f;
constexpr float kButtonPressedOpacity = 51.0f;
constexpr float kPadIdleOpacity = 153.0f;
constexpr float kButtonReleasedOpacity = 102.0f;

// Window shares and a-units of the labels.
constexpr float kTitleScale = 4.0f;
constexpr float kScoreScale = 2.2f;
constexpr float kButtonScale = 0.5f;
constexpr float kDoorLabelScale = 1.4f;
constexpr float kShareLabelScaleY = 1.2f;
constexpr float kStartOverWrapWidth = 48.0f;
// In a-units, multiplied by a where the labels are made: on a window 1024 wide a is 2 and this one
// lands at (96, 440).
const Vec2 kReturnLabelAt(48, 220);
const Vec2 kStartOverLabelAt(464, 224);

constexpr const char* kReadKeysKey = "readKeysAsTap";

// Appends one description to the room. The order of the calls matters for drawing, since layout
// adds the objects to the layer in list order, all with z 0. When no description can be made the
// room simply lacks that object.
void addDesc(BWRoom* room, eZUObjectType type, const Vec2& cell, unsigned texture) {
    BWObjDesc* desc = BWObjDesc::create();
    if (desc == nullptr) {
        return;
    }
    // The reset has to come before the fields are filled in, or it could wipe them again.
    desc->reset();
    desc->_type = type;
    desc->_subBlockCoord = cell;
    desc->_textureIndex = int(texture);
    room->_objDescs.pushBack(desc);
}

// Answers null when the font cannot be made, so callers test the result before they use it or add
// it as a child.
ZUBMFont* label(const std::string& text, float scaleX, float scaleY, const Vec2& at) {
    ZUBMFont* font = ZUBMFont::createWithString(text, false);
    if (font != nullptr) {
        font->setScaleX(scaleX);
        font->setScaleY(scaleY);
        font->setPosition(at);
    }
    return font;
}

// Cuts the result at 255 characters. A pattern with two placeholders leaves c unused, which
// printf-style functions allow.
std::string formatted(const char* pattern, int a, int b, int c = 0) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

engine::Settings& settings() {
    return engine::Platform::instance().settings();
}

}  // namespace

// --- Set-up ----------------------------------------------------------------------------------

ZUGameOverScene* ZUGameOverScene::create() {
    return engine::make<ZUGameOverScene>();
}

// Lays the room out on a grid whose rows count downwards: the floor is row 22 and the ledges, at
// row 16, lie six rows above it. The result is not yet owned by the scene; init puts it into a
// RefPtr at once.
BWRoom* ZUGameOverScene::createGameOverRoom() {
    BWRoom* room = BWRoom::create();
    if (room == nullptr) {
        return nullptr;
    }
    room->_flipX = false;
    room->_startupPlayerType = kZUObjectPlayerTypeStandard;
    room->_startupPlayerSubblockPosition = kStartCell;
    room->_scrollDirection = kScrollRight;
    room->_backgroundClearColor = kClearColor;
    // Sixteen blocks at columns 0, 2, ... 30. With blocks two cells wide they close the floor from
    // column 0 up to column 32 without a gap.
    for (int x = 0; x <= 30; x += 2) {
        addDesc(room, kZUObjectType2x2, Vec2(float(x), kFloorRow), kInvisibleGround);
    }
    // Columns 1 and 3 form the left ledge, 27 and 29 the right one, each a pair of neighbouring
    // blocks below one of the doors.
    for (float x : kLedgeColumns) {
        addDesc(room, kZUObjectType2x2, Vec2(x, kLedgeRow), kInvisibleGround);
    }
    // These share the floor's row but come later in the list, so they are drawn over the ground
    // blocks.
    for (int x = 0; x <= 28; x += 4) {
        addDesc(room, kZUObjectTypeBckgndGfx, Vec2(float(x), kFloorRow), kCloud);
    }
    addDesc(room, kZUObjectTypeBckgndGfx, Vec2(1, kLedgeRow), kCloud);
    addDesc(room, kZUObjectTypeBckgndGfx, Vec2(27, kLedgeRow), kCloud);
    // The fractions shift the doors by part of a cell against the ledges, whose blocks start at
    // columns 1 and 27.
    addDesc(room, kZUObjectTypeBckgndGfx, Vec2(1.5f, 11.25f), kReturnDoor);
    addDesc(room, kZUObjectTypeBckgndGfx, Vec2(27.5f, 11.25f), kStartOverDoor);
    // The last two hang free: no ground block is added at their cells.
    addDesc(room, kZUObjectTypeBckgndGfx, Vec2(2, 3), kCloud);
    addDesc(room, kZUObjectTypeBckgndGfx, Vec2(26, 5), kCloud);
    return room;
}

int ZUGameOverScene::storedLevelNumber() {
    // The check has to come before the number is cut out, because std::stoi throws on text without
    // digits. Skipping the five letters of "level" turns "level12" into 12.
    const std::string name = ZUGlobalData::checkedLevelName(
        settings().getString(ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName));
    return std::stoi(name.substr(5));
}

// Takes one of two ways. Below level 2 it calls Scene::init directly, so _room stays null, which
// is what isStillScreen tests later. From level 2 on it goes through initWithRoom with the room
// made here. The labels and the share button are made for both and then placed for the one that
// applies.
bool ZUGameOverScene::init() {
    _acceptsTapToRestart = false;
    const int n = storedLevelNumber();
    if (n < 2) {
        if (!Scene::init()) {
            return false;
        }
    } else {
        engine::RefPtr<BWRoom> room(createGameOverRoom());
        if (!room) {
            return false;
        }
        // Must be set before initWithRoom: the scale is chosen during room set-up, and without the
        // flag decidingRoom would take the first room of the current level instead of this one.
        _isScaledByOwnRoom = true;
        if (!initWithRoom(room.get())) {
            return false;
        }
        // The local reference ends with this block, so the member takes over and holds the room
        // for the life of the scene.
        _gameOverRoom = room;
    }

    const engine::Size window = engine::Director::instance().getWinSize();
    const float W = window.width;
    const float H = window.height;
    const float a = W / 512.0f;
    ZUGlobalData* globals = ZUGlobalData::getInstance();
    _titleLabel = label(kTitleText, kTitleScale * a, kTitleScale * a, Vec2(0.51f * W, 0.9f * H));
    // The score is shown at ten times its stored value, so 125 reads "SCORE: 1250". share uses the
    // same factor, and the two must agree.
    _scoreLabel = label(kScorePrefix + std::to_string(globals->_score * 10), kScoreScale * a,
                        kScoreScale * a, Vec2(0.5f * W, 0.725f * H));
    _shareButton = engine::Button::create(kShareButtonPicture);
    if (_shareButton != nullptr) {
        // The tag is more than a name: share passes it on as the platform number of the share
        // request.
        _shareButton->setTag(kShareButtonTag);
        _shareButton->setScale(kButtonScale * a);
        _shareButton->setTouchHandler(
            [this](engine::Button* sender, engine::ButtonEvent event) { share(sender, event); });
    }
    // The same flag that shareResult checks before it pays, so coins are offered only while they
    // can still be earned.
    const bool hadShareCoins = settings().getBool(ZUGlobalData::kHadFreeShareCoinsKey, false);
    _shareLabel = label(hadShareCoins ? kShareText : kShareForCoinsText, a, kShareLabelScaleY * a,
                        Vec2(0.5f * W, 0.6f * H));

    // The still screen keeps z 0. With a room it becomes -1, which puts the labels and the button
    // behind the room layer.
    int z = 0;
    // The still screen has no room to leave space for, so the title moves down from 0.9 to 0.66 of
    // the height and the others are spread out below it.
    if (n < 2) {
        _clearColor = kBlack;
        if (_titleLabel != nullptr) {
            _titleLabel->setPosition(0.5f * W, 0.66f * H);
        }
        if (_scoreLabel != nullptr) {
            _scoreLabel->setPosition(0.5f * W, 0.5f * H);
        }
        if (_shareLabel != nullptr) {
            _shareLabel->setPosition(0.5f * W, 0.22f * H);
        }
        if (_shareButton != nullptr) {
            _shareButton->setPosition(0.5f * W, 0.13f * H);
        }
    } else {
        z = kBehindRoomZOrder;
        _returnLabel =
            label(kReturnText, kDoorLabelScale * a, kDoorLabelScale * a, kReturnLabelAt * a);
        // Made empty because the wrap width must be known before the text is set.
        _startOverLabel =
            label("", kDoorLabelScale * a, kDoorLabelScale * a, kStartOverLabelAt * a);
        if (_startOverLabel != nullptr) {
            // The width is not multiplied by a, unlike the position, and the height is left at 0.
            // The text follows as the last step so that it is set with this width in place.
            _startOverLabel->_dimensions = engine::Size(kStartOverWrapWidth, 0.0f);
            _startOverLabel->setString(kStartOverText);
        }
        for (ZUBMFont* doorLabel : {_returnLabel, _startOverLabel}) {
            if (doorLabel != nullptr) {
                addChild(doorLabel, z);
            }
        }
        if (_shareButton != nullptr) {
            _shareButton->setPosition(0.5f * W, 0.5f * H);
        }
        // The pad and the jump button keep their use here, for walking to the doors, while pause,
        // lives and punch are switched off.
        if (_hudLayer != nullptr) {
            _hudLayer->setVisible(false);
            _hudLayer->_padUsedOpacity = kPadUsedOpacity;
            _hudLayer->_buttonPressedOpacity = kButtonPressedOpacity;
            _hudLayer->_padIdleOpacity = kPadIdleOpacity;
            _hudLayer->_buttonReleasedOpacity = kButtonReleasedOpacity;
            _hudLayer->showPause(false);
            _hudLayer->showLives(false);
            _hudLayer->showPunch(false);
        }
    }
    // The casts give the braced list a single element type; with fonts and a button mixed the
    // compiler could not deduce one. Labels that could not be made are skipped.
    for (engine::Node* node :
         {static_cast<engine::Node*>(_titleLabel), static_cast<engine::Node*>(_scoreLabel),
          static_cast<engine::Node*>(_shareButton), static_cast<engine::Node*>(_shareLabel)}) {
        if (node != nullptr) {
            addChild(node, z);
        }
    }
    return true;
}

// What the room does once it is on its way in (not while it is only made): the still screen
// stops its frame and listens for a tap, the share answers come here, the game is saved and
// the game-over music plays.
void ZUGameOverScene::onEnter() {
    ZUGameScenePlay::onEnter();
    // What follows is done on the first entry only, so entering again does not start the music or
    // schedule the keys a second time.
    if (_hasEntered) {
        return;
    }
    _hasEntered = true;
    if (isStillScreen()) {
        // Without a room there is nothing for the frame update to move. The keys are polled by a
        // callback of their own instead, at interval 0 because readKeys asks for presses of the
        // current frame.
        unscheduleUpdate();
        setUserInteractionEnabled(true);
        schedule([this](float) { readKeys(); }, 0.0f, engine::Scheduler::kForever, 0.0f,
                 kReadKeysKey);
    }
    // The listener must capture the weak pointer. A shared one would keep the token alive itself,
    // and the test for a vanished scene could never succeed.
    std::weak_ptr<int> alive = _shareAnswerToken;
    engine::Platform::instance().share().setListener([this, alive](int state, const std::string&) {
        if (!alive.expired()) {
            shareResult(state);
        }
    });
    ZUGlobalData::getInstance()->syncToKeychain();
    engine::Audio& audio = engine::Platform::instance().audio();
    audio.playBackgroundMusic(kMusic, true);
    audio.setBackgroundMusicVolume(kMusicVolume);
}

void ZUGameOverScene::onEntryFinished() {
    ZUGameScenePlay::onEntryFinished();
    // From here on a tap or key restarts the game. Presses made while the scene is still coming in
    // are dropped, so a button still being hammered from the lost level does not skip the screen.
    _acceptsTapToRestart = true;
}

void ZUGameOverScene::onExit() {
    // The listener's callback holds a plain pointer to this scene, so it is taken out of the
    // dispatcher when the scene leaves.
    setUserInteractionEnabled(false);
    ZUGameScenePlay::onExit();
}

// --- The level-1 screen ----------------------------------------------------------------------

void ZUGameOverScene::setUserInteractionEnabled(bool enabled) {
    // Asking for the state already in force does nothing, so onExit may call this even when the
    // tap was never switched on, as with the room.
    if (enabled == _tapEnabled) {
        return;
    }
    _tapEnabled = enabled;
    engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
    if (enabled) {
        if (_tapListener == nullptr) {
            _tapListener = engine::TouchListener::create();
            if (_tapListener == nullptr) {
                return;
            }
            // The touch is passed on to other listeners as well, since the share button lies on
            // the same screen and needs it too.
            _tapListener->setSwallowTouches(false);
            _tapListener->onBegan = [this](const engine::Touch& touch) {
                return onTapBegan(touch);
            };
            dispatcher.addListenerWithSceneGraphPriority(_tapListener.get(), this);
        }
    } else if (_tapListener != nullptr) {
        dispatcher.removeListener(_tapListener.get());
        _tapListener = nullptr;
    }
}

bool ZUGameOverScene::onTapBegan(const engine::Touch&) {
    // Deleting the key makes returnToGame fall back to the default level name. The touch counts as
    // taken whether or not it restarts the game.
    if (_acceptsTapToRestart) {
        settings().deleteKey(ZUGlobalData::kCurrentLevelKey);
        returnToGame();
    }
    return true;
}

void ZUGameOverScene::readKeys() {
    if (!_acceptsTapToRestart) {
        return;
    }
    const engine::GameButtons& buttons = engine::GameButtons::instance();
    for (engine::GameButton button :
         {engine::GameButton::Left, engine::GameButton::Right, engine::GameButton::Up,
          engine::GameButton::Down, engine::GameButton::Jump, engine::GameButton::Punch,
          engine::GameButton::Shop}) {
        // One press is enough: with two keys down in the same frame the loop stops at the first.
        // The position of the touch is never read, so an empty one will do.
        if (buttons.wasPressedThisFrame(button)) {
            onTapBegan(engine::Touch());
            return;
        }
    }
}

// --- The doors -------------------------------------------------------------------------------

void ZUGameOverScene::enterDoor(int doorIndex) {
    if (isStillScreen() || engine::Director::instance().getRunningScene() != this) {
        return;  // no doors, or fading in or out: the doors are not in reach
    }
    // Every number other than the return door's leads to the start-over question.
    if (doorIndex == int(kReturnDoor)) {
        returnToPreviousLevel();
    } else {
        startOver();
    }
}

void ZUGameOverScene::openAlert(const std::string& title, const std::string& message,
                                const std::string& button1, const std::string& button2, int tag) {
    ZUAlertBox* box = ZUAlertBox::createWithTitle(title, message, button1, button2);
    // The callers have set _isAlertOpen before the box exists. If it cannot be made the flag must
    // fall again, or neither door would ever ask anything.
    if (box == nullptr) {
        _isAlertOpen = false;
        return;
    }
    box->setTag(tag);
    box->setCallback([this](engine::Node* node, int button) { alertViewCallback(node, button); });
    const engine::Size window = engine::Director::instance().getWinSize();
    box->setPosition(window.width / 2.0f, window.height / 2.0f);
    addChild(box, kAlertZOrder);
    // Touches the HUD is still following are dropped, as the box now takes the input.
    if (_hudLayer != nullptr) {
        _hudLayer->resetTouches();
    }
}

void ZUGameOverScene::returnToPreviousLevel() {
    ZUGlobalData* globals = ZUGlobalData::getInstance();
    const int n = globals->getCurrentLevelNumber();
    if (n < 2 || _isAlertOpen) {
        return;
    }
    _isAlertOpen = true;
    // Level 2 costs 10 coins, level 3 costs 20, level 16 costs 150. Having exactly the price is
    // enough.
    const int price = returnPrice(n);
    if (globals->_coins < price) {
        // For level 3 with 15 coins the text names level 3 and 20 coins. Its tag has no branch in
        // alertViewCallback, so any answer just closes the question. The two formats take their
        // numbers in different orders.
        openAlert(kReturnTitle, formatted(kNotEnoughFormat, n, price), "", "cancel",
                  kReturnNotEnoughTag);
    } else {
        // Nothing is charged yet; the coins go when alertViewCallback gets the affirmative answer.
        openAlert(kReturnTitle, formatted(kEnoughFormat, globals->_coins, price, n), "GO!",
                  "No thanks", kReturnTag);
    }
}

// A door jump and an up press in front of the same door would each ask again: one question
// at a time, as for the return door.
void ZUGameOverScene::startOver() {
    if (_isAlertOpen) {
        return;
    }
    _isAlertOpen = true;
    openAlert(kStartOverTitle, kStartOverMessage, "start over", "cancel", kStartOverTag);
}

void ZUGameOverScene::alertViewCallback(engine::Node* node, int buttonIndex) {
    // Done for each answer, cancel included, so that the player can go on walking to either door.
    if (_player != nullptr) {
        _player->setAlive(true);
    }
    if (node != nullptr && buttonIndex == ZUAlertBox::kAffirmativeButton) {
        ZUGlobalData* globals = ZUGlobalData::getInstance();
        if (node->getTag() == kStartOverTag) {
            settings().deleteKey(ZUGlobalData::kCurrentLevelKey);
            returnToGame();
        } else if (node->getTag() == kReturnTag) {
            // The price is worked out anew and taken before returnToGame, which saves the globals
            // and then replaces the current level the price depends on.
            globals->_coins -= returnPrice(globals->getCurrentLevelNumber());
            returnToGame();
        }
    }
    _isAlertOpen = false;
}

// --- Back into the game ----------------------------------------------------------------------

void ZUGameOverScene::returnToGame() {
    if (_hasReturned) {
        return;  // a second tap or key during the fade out
    }
    engine::Platform::instance().audio().stopBackgroundMusic();
    ZUGlobalData* globals = ZUGlobalData::getInstance();
    // The count goes up and is saved before resetGlobals, so what is saved is the state from
    // before the reset.
    ZUGlobalData::addToCount(globals->_gameOvers, 1);
    globals->syncToKeychain();
    globals->resetGlobals();
    const std::string name = ZUGlobalData::checkedLevelName(
        settings().getString(ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName));
    BWLevel* level = BWLevel::levelWithFilename(ZUGlobalData::levelFilename(name));
    if (level == nullptr || level->_rooms.empty()) {
        return;  // nothing to go back to: the room stays
    }
    // Has to precede sceneWithRoom, because a scene being set up looks at the current level to
    // find its own level and the room that decides the scale.
    globals->setCurrentLevel(level);
    ZUGameScenePlay* scene = sceneWithRoom(level->_rooms.at(0));
    if (scene == nullptr) {
        return;
    }
    // Set only once there is a scene to go to. After one of the early returns above, a further tap
    // or door can try again.
    _hasReturned = true;
    // The delay of 0.875 is half the fade of 1.75 seconds, so the window colour changes while the
    // screen is black and the switch is not seen.
    scene->scheduleOnce([scene](float) { scene->setClearColor(); }, kReturnClearColorDelay,
                        kSetClearColorKey);
    pause();
    engine::TransitionFade* fade =
        engine::TransitionFade::create(kReturnFadeDuration, scene, engine::ColorRGB(0, 0, 0));
    // Without a fade the scene is shown at once. The cast is needed because the two pointer types
    // have no conversion to each other, only to their common base.
    engine::Director::instance().replaceScene(fade != nullptr ? static_cast<engine::Scene*>(fade)
                                                              : scene);
}

// --- Sharing ---------------------------------------------------------------------------------

void ZUGameOverScene::share(engine::Button* sender, engine::ButtonEvent eventType) {
    // Reacts to the start of the press only, so one press sends one request.
    if (sender == nullptr || eventType != engine::ButtonEvent::Began) {
        return;
    }
    engine::Platform& platform = engine::Platform::instance();
    engine::ShareInfo info;
    char text[256];
    std::snprintf(text, sizeof text, kShareTextFormat, ZUGlobalData::getInstance()->_score * 10);
    info.text = text;
    info.title = kShareTitle;
    const std::string picture = platform.files().fullPath(kPromoPicture);
    // No shared storage is no folder at all, not the root of the file system.
    const std::string storage = platform.files().externalStorageDirectory();
    const std::string external = storage + "/";
    // The picture is optional. Without a writable folder, or when the copy fails, imagePath stays
    // unset and the text and link are still shared.
    if (!storage.empty() && platform.files().isWritableDirectory(external)) {
        const std::string saved = external + kPromoFileName;
        if (platform.images().copyAsPng(picture, saved)) {
            info.imagePath = saved;
        }
    }
    info.link = kStoreLink;
    info.platform = sender->getTag();
    info.showDialog = true;
    platform.share().share(info);
}

void ZUGameOverScene::shareResult(int state) {
    if (settings().getBool(ZUGlobalData::kHadFreeShareCoinsKey, false) ||
        state != engine::ShareService::kStateCompleted) {
        return;
    }
    // The flag is raised before the coins are added, so a repeated answer finds it set and pays
    // nothing.
    settings().setBool(ZUGlobalData::kHadFreeShareCoinsKey, true);
    ZUGlobalData* globals = ZUGlobalData::getInstance();
    ZUGlobalData::addToCount(globals->_coins, kShareReward);
    globals->syncToKeychain();
}
