/*
 * Converts the desktop's choices between a key-value settings store and a typed struct. read()
 * starts from the struct's defaults and replaces a value only if its text is valid; a bad one
 * leaves the default and adds a warning for the caller, so one wrong entry does not spoil the
 * rest. write() does the reverse, and deletes the window keys it has no value for, so that old
 * ones are not read back next time. The key bindings read and write themselves through the same
 * store.
 */
#include "desktop/ZUDesktopSettings.h"

#include <charconv>

#include "engine/platform/Settings.h"

namespace {

// The whole text as a decimal integer in [low, high], else nothing.
std::optional<int> integerIn(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading blank or plus sign and reports overflow as an error, and the
    // test of `rest` refuses trailing text: "7" passes, while " 7", "+7" and "7x" do not.
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Reads `key` with `parse` when present; a value it rejects leaves `value` and is warned of.
template <typename T, typename Parse>
void readKey(const engine::Settings& settings, const char* key, const char* expected, T& value,
             std::vector<std::string>& warnings, Parse parse) {
    if (!settings.hasKey(key)) {
        return;
    }
    const std::string text = settings.getString(key);
    if (std::optional<T> parsed = parse(text)) {
        value = *parsed;
    } else {
        warnings.push_back(std::string("setting ") + key + " is \"" + text + "\", not " + expected +
                           ": its default");
    }
}

}  // namespace

const char* ZUDesktopSettings::touchControlsName(ZUTouchControls mode) {
    switch (mode) {
        case ZUTouchControls::Always:
            return "always";
        case ZUTouchControls::Never:
            return "never";
        case ZUTouchControls::Auto:
            break;
    }
    // Auto leaves the switch by break, so this is also the result for a value outside the enum.
    return "auto";
}

std::optional<ZUTouchControls> ZUDesktopSettings::touchControlsFromName(const std::string& name) {
    for (ZUTouchControls mode :
         {ZUTouchControls::Auto, ZUTouchControls::Always, ZUTouchControls::Never}) {
        // Compares with the very names that write() stores, so the two directions cannot drift
        // apart; upper and lower case differ.
        if (name == touchControlsName(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

ZUDesktopSettings ZUDesktopSettings::read(const engine::Settings& settings,
                                          std::vector<std::string>& warnings) {
    ZUDesktopSettings read;
    const auto volume = [](const std::string& text) { return integerIn(text, 0, kMaxVolume); };
    readKey(settings, kMusicVolumeKey, "a volume from 0 to 10", read.musicVolume, warnings, volume);
    readKey(settings, kEffectsVolumeKey, "a volume from 0 to 10", read.effectsVolume, warnings,
            volume);
    readKey(settings, kFullscreenKey, "true or false", read.fullscreen, warnings,
            [](const std::string& text) -> std::optional<bool> {
                if (text == "true" || text == "false") {
                    return text == "true";
                }
                return std::nullopt;
            });
    readKey(settings, kTouchControlsKey, "always, never or auto", read.touchControls, warnings,
            touchControlsFromName);
    read.keys.read(settings, warnings);

    // The window is one choice: a size that cannot be used drops the place with it.
    if (settings.hasKey(kWindowWidthKey) || settings.hasKey(kWindowHeightKey)) {
        const std::string width = settings.getString(kWindowWidthKey);
        const std::string height = settings.getString(kWindowHeightKey);
        const std::optional<int> w = integerIn(width, kMinWindowSide, kMaxWindowSide);
        const std::optional<int> h = integerIn(height, kMinWindowSide, kMaxWindowSide);
        // One usable side is not enough: with either out of range, the warning below quotes both,
        // the default window stays and the place keys are not looked at.
        if (w && h) {
            ZUWindowGeometry window{*w, *h, std::nullopt, std::nullopt};
            // Two layers of optional: readKey() takes an empty outer one as rejected text, and the
            // inner one is the type of x and y, which stay empty when their key is absent.
            const auto place = [](const std::string& text) -> std::optional<std::optional<int>> {
                if (const std::optional<int> value =
                        integerIn(text, -kMaxWindowSide, kMaxWindowSide)) {
                    return std::optional<int>(*value);
                }
                return std::nullopt;
            };
            std::optional<int> x, y;
            readKey(settings, kWindowXKey, "a place on the desktop", x, warnings, place);
            readKey(settings, kWindowYKey, "a place on the desktop", y, warnings, place);
            // A place needs both coordinates. If just one is usable, the size is kept and the
            // place is left open.
            if (x && y) {
                window.x = x;
                window.y = y;
            }
            read.window = window;
        } else {
            warnings.push_back(std::string("settings ") + kWindowWidthKey + " and " +
                               kWindowHeightKey + " are \"" + width + "\" and \"" + height +
                               "\", not a window size: the default window");
        }
    }
    return read;
}

void ZUDesktopSettings::write(engine::Settings& settings) const {
    settings.setInteger(kMusicVolumeKey, musicVolume);
    settings.setInteger(kEffectsVolumeKey, effectsVolume);
    settings.setBool(kFullscreenKey, fullscreen);
    settings.setString(kTouchControlsKey, touchControlsName(touchControls));
    keys.write(settings);
    if (window) {
        settings.setInteger(kWindowWidthKey, window->width);
        settings.setInteger(kWindowHeightKey, window->height);
        // Keeps the pair whole: with a coordinate missing, both keys are deleted, so a place from
        // an earlier write cannot join a newer size.
        if (window->x && window->y) {
            settings.setInteger(kWindowXKey, *window->x);
            settings.setInteger(kWindowYKey, *window->y);
        } else {
            settings.deleteKey(kWindowXKey);
            settings.deleteKey(kWindowYKey);
        }
    } else {
        for (const char* key : {kWindowWidthKey, kWindowHeightKey, kWindowXKey, kWindowYKey}) {
            settings.deleteKey(key);
        }
    }
}
