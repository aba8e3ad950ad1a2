#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/base/Size.h"

// The game's application object: the program makes one and calls it at the four moments of
// its life (context set-up, launch, going to the background, coming back).
class ZUApplication {
public:
    static constexpr const char* kViewName = "Bopwickapp";
    static constexpr const char* kSpriteSheetList = "res/InGameGFX/GameSprites.plist";
    static constexpr const char* kLevelFolder = "res/Levels/XML/";
    static constexpr const char* kLevelExtension = ".xml";
    static constexpr float kFramesPerSecond = 60.0f;
    // Red, green, blue, alpha, depth and stencil bits.
    static constexpr std::array<int, 6> kGLContextAttributes{8, 8, 8, 8, 24, 8};
    // In this order; the coin sound is asked for twice.
    static constexpr std::array<const char*, 12> kPreloadedEffects{
        "res/Sounds/Jump.wav",
        "res/Sounds/Punch.wav",
        "res/Sounds/Coin Pickup.wav",
        "res/Sounds/Block Fall Apart 4.wav",
        "res/Sounds/Block Fall Apart 3.wav",
        "res/Sounds/Enemy Dies 7.wav",
        "res/Sounds/Coin Pickup.wav",
        "res/Sounds/CollectLife2.wav",
        "res/Sounds/GloveCollect.wav",
        "res/Sounds/LightningBolt Sound.wav",
        "res/Sounds/Shudder 1.wav",
        "res/Sounds/Monkey Leaf Throw.wav",
    };

    // What the view asks for while its context is made.
    static std::array<int, 6> glContextAttributes() { return kGLContextAttributes; }

    // The start-up sequence for a view of `frameSizeInPixels`: frame rate, design size (half
    // the pixels, fitted exactly), sounds, sprite sheet, the saved level and its first room.
    // A level without rooms (its file missing or broken) runs an empty scene, and so does a
    // sprite sheet that cannot be read; either is kept as the start-up problem.
    bool applicationDidFinishLaunching(const engine::Size& frameSizeInPixels);
    // Why the game cannot be played, naming the file at fault; empty when it can. A program
    // with a console reports it and ends rather than show a blank screen.
    const std::string& startupProblem() const { return _startupProblem; }
    // Stops the frames and the music and saves; "CurrentLevel" is removed so that a process
    // ended in the background starts again at level 1 next time.
    void applicationDidEnterBackground();
    // Frames and music again, and "CurrentLevel" written back from the level being played.
    void applicationWillEnterForeground();
    // The player quits (a desktop's window closed, Q, a stop signal): unlike a phone's process
    // ended in the background, that keeps the level, so "CurrentLevel" is written back from
    // the level being played, even from a pause, and the game state is saved.
    void applicationWillTerminate();

    // The text between the first "res/Levels/XML/" and the first ".xml" after it; empty when
    // either is missing.
    static std::string levelNameFromFilename(std::string_view filename);

private:
    // "CurrentLevel" set from the level being played, not flushed; false without one.
    static bool storeCurrentLevelName();

    std::string _startupProblem;
};
