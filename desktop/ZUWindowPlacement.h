#pragma once

#include <SDL_rect.h>

#include <vector>

#include "desktop/ZUDesktopSettings.h"

// Where a window left on a past run opens on this one's screens.
class ZUWindowPlacement {
public:
    // `saved` fitted to `displays` (their usable areas, the first the primary): a window
    // larger than its display shrinks, keeping its shape, to fit; a place on one of the
    // displays is kept, moved in as far as needed for the whole window to show; a place on
    // no display (a monitor since unplugged) is dropped, and the window opens centred.
    static ZUWindowGeometry fit(const ZUWindowGeometry& saved,
                                const std::vector<SDL_Rect>& displays);
};
