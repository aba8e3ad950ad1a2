/*
 * Takes the game through launch, going to the background, coming back and quitting, and keeps the
 * saved level name in step with the level being played. Launch turns the saved name into a level
 * file, puts the loaded level in ZUGlobalData and runs its first room, or else an empty scene. The
 * later calls read the level back from ZUGlobalData, so launch has to come first. Going to the
 * background deletes the level key; coming back or quitting derives it again from the level's
 * filename.
 */
#include "app/ZUApplication.h"

#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "level/BWLevel.h"
#include "scenes/ZUCreditsScene.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"

bool ZUApplication::applicationDidFinishLaunching(const engine::Size& frameSizeInPixels) {
    engine::Director& director = engine::Director::instance();
    engine::Platform& platform = engine::Platform::instance();

    director.setAnimationInterval(1.0f / kFramesPerSecond);
    // One point is two pixels each way; the design area is stretched over the whole frame.
    director.setDesignSize(
        engine::Size(frameSizeInPixels.width / 2.0f, frameSizeInPixels.height / 2.0f));

    for (const char* effect : kPreloadedEffects) {
        platform.audio().preloadEffect(effect);
    }

    // The store is plain text the user can reach: only a known level name is used, and it is
    // written back so that the key exists from the first launch on.
    engine::Settings& settings = platform.settings();
    const std::string levelName = ZUGlobalData::checkedLevelName(
        settings.getString(ZUGlobalData::kCurrentLevelKey, ZUGlobalData::kDefaultLevelName));
    settings.setString(ZUGlobalData::kCurrentLevelKey, levelName);
    settings.flush();

    // Cleared first because the fallback below writes a reason only while this is empty: a sprite
    // sheet problem reported here is kept over a level problem found later.
    _startupProblem.clear();
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSpriteSheetList,
                                                                 &_startupProblem);

    const std::string levelFile = ZUGlobalData::levelFilename(levelName);
    BWLevel* level = BWLevel::levelWithFilename(levelFile);
    ZUGlobalData::getInstance()->setCurrentLevel(level);
    ZUGlobalData::getInstance()->setLevelPresenter(&ZUGameScenePlay::showFirstRoomOfLevel);
    ZUGlobalData::getInstance()->setEndPresenter(&ZUCreditsScene::show);

    engine::Scene* first = nullptr;
    // A null level, a level without rooms and a null scene from sceneWithRoom all end in the same
    // fallback below.
    if (level != nullptr && !level->_rooms.empty()) {
        first = ZUGameScenePlay::sceneWithRoom(level->_rooms.at(0));
    }
    if (first == nullptr) {
        // Nothing to play (the level file is missing or holds no room): an empty screen keeps
        // the program alive and answering its window rather than ending it.
        platform.log().debugf("main", "no playable room in %s", levelFile.c_str());
        if (_startupProblem.empty()) {
            const std::string path = platform.files().fullPath(levelFile);
            // The most exact reason wins: the level's own problem text, then a general one for a
            // file that exists, then a missing file.
            _startupProblem =
                path + (level != nullptr && !level->_problem.empty() ? ": " + level->_problem
                        : platform.files().exists(path)
                            ? " holds no playable room (unreadable or broken)"
                            : " is missing");
        }
        first = engine::Scene::create();
    }
    director.runWithScene(first);
    return true;
}

void ZUApplication::applicationDidEnterBackground() {
    engine::Platform& platform = engine::Platform::instance();
    engine::Director::instance().stopAnimation();
    platform.audio().pauseBackgroundMusic();
    ZUGlobalData::getInstance()->syncToKeychain();
    // The current level stays set in ZUGlobalData, which lets the return to the foreground write
    // this key again.
    platform.settings().deleteKey(ZUGlobalData::kCurrentLevelKey);
}

void ZUApplication::applicationWillEnterForeground() {
    engine::Platform& platform = engine::Platform::instance();
    engine::Director::instance().startAnimation();
    platform.audio().resumeBackgroundMusic();
    if (storeCurrentLevelName()) {
        platform.settings().flush();
    }
}

void ZUApplication::applicationWillTerminate() {
    // Set before the sync, which does the flushing; the result is ignored because the game state
    // is saved with or without a level.
    storeCurrentLevelName();
    ZUGlobalData::getInstance()->syncToKeychain();  // flushes the level name with it
}

bool ZUApplication::storeCurrentLevelName() {
    const BWLevel* level = ZUGlobalData::getInstance()->_currentLevel.get();
    if (level == nullptr) {
        return false;
    }
    const std::string name = levelNameFromFilename(level->_filename);
    // A filename that yields no name leaves the stored key as it is.
    if (name.empty()) {
        return false;
    }
    engine::Platform::instance().settings().setString(ZUGlobalData::kCurrentLevelKey, name);
    return true;
}

std::string ZUApplication::levelNameFromFilename(std::string_view filename) {
    const std::string_view folder(kLevelFolder);
    const size_t start = filename.find(folder);
    if (start == std::string_view::npos) {
        return {};
    }
    // For "res/Levels/XML/level1.xml" the folder is found at 0, the name starts at 15 and ".xml"
    // is at 21, so the 6 characters "level1" are returned. Text before the folder is skipped, so a
    // full path gives the same name.
    const size_t nameStart = start + folder.size();
    const size_t end = filename.find(kLevelExtension, nameStart);
    if (end == std::string_view::npos) {
        return {};
    }
    return std::string(filename.substr(nameStart, end - nameStart));
}
