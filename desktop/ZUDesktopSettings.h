#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/ZUKeyBindings.h"

namespace engine {
class Settings;
}

// The on-screen controls' choice: shown while a finger or the mouse is in use, always, never.
enum class ZUTouchControls { Auto, Always, Never };

// Where the window was left: its size, and its place where the desktop says.
struct ZUWindowGeometry {
    int width = 0;
    int height = 0;
    std::optional<int> x;
    std::optional<int> y;
    bool operator==(const ZUWindowGeometry&) const = default;
};

// The player's own choices, kept in the settings file beside the progress: volumes, the
// window, the on-screen controls, the keys. Reading a bad value keeps that one choice's
// default and says so; every other choice keeps what it read.
struct ZUDesktopSettings {
    static constexpr int kMaxVolume = 10;
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
    static constexpr const char* kFullscreenKey = "Fullscreen";
    static constexpr const char* kTouchControlsKey = "TouchControls";
    static constexpr const char* kWindowWidthKey = "WindowWidth";
    static constexpr const char* kWindowHeightKey = "WindowHeight";
    static constexpr const char* kWindowXKey = "WindowX";
    static constexpr const char* kWindowYKey = "WindowY";
    // Below this a window is not one a player left on purpose.
    static constexpr int kMinWindowSide = 160;
    static constexpr int kMaxWindowSide = 16384;

    int musicVolume = kMaxVolume;
    int effectsVolume = kMaxVolume;
    bool fullscreen = false;
    ZUTouchControls touchControls = ZUTouchControls::Auto;
    ZUKeyBindings keys;
    std::optional<ZUWindowGeometry> window;

    // Each choice from `settings`; `warnings` gets one line for each value not used.
    static ZUDesktopSettings read(const engine::Settings& settings,
                                  std::vector<std::string>& warnings);
    // Every choice back into `settings`; an unknown window leaves none.
    void write(engine::Settings& settings) const;

    static const char* touchControlsName(ZUTouchControls mode);
    static std::optional<ZUTouchControls> touchControlsFromName(const std::string& name);
    // A volume step (0 to 10) as the gain the sound device multiplies by.
    static float gain(int volume) { return float(volume) / float(kMaxVolume); }

    bool operator==(const ZUDesktopSettings&) const = default;
};
