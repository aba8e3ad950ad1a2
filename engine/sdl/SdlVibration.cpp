#include "engine/sdl/SdlVibration.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/SdlInput.h"

namespace engine {

void SdlVibration::vibrate(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        return;
    }
    // SDL counts rumble in milliseconds; no shudder of the game is longer than a second.
    const auto milliseconds = static_cast<unsigned>(std::min(seconds, 10.0f) * 1000.0f);
    _input.rumbleControllers(kStrength, kStrength, milliseconds);
}

}  // namespace engine
