/*
 * Fits a saved window to the present displays: it picks the display holding the saved corner, or
 * else the first, then shrinks the window, then moves it.
 */
#include "desktop/ZUWindowPlacement.h"

#include <algorithm>
#include <cmath>

ZUWindowGeometry ZUWindowPlacement::fit(const ZUWindowGeometry& saved,
                                        const std::vector<SDL_Rect>& displays) {
    ZUWindowGeometry fitted = saved;
    if (displays.empty()) {
        return fitted;
    }
    const SDL_Rect* display = &displays.front();
    bool placed = false;
    if (saved.x && saved.y) {
        const SDL_Point corner{*saved.x, *saved.y};
        for (const SDL_Rect& candidate : displays) {
            if (SDL_PointInRect(&corner, &candidate)) {
                display = &candidate;
                placed = true;
                break;
            }
        }
    }
    if (fitted.width > display->w || fitted.height > display->h) {
        // The smaller ratio serves both sides: 2000x1000 on a 1000x800 display scales by 0.5 to
        // 1000x500.
        const double scale =
            std::min(double(display->w) / fitted.width, double(display->h) / fitted.height);
        fitted.width = std::max(1, int(std::floor(fitted.width * scale)));
        fitted.height = std::max(1, int(std::floor(fitted.height * scale)));
    }
    if (placed) {
        // Needs the shrinking done first, or the upper bound could fall below the lower. A 600
        // wide window at 700 on a 1000 wide display starting at 0 moves to 400.
        fitted.x = std::clamp(*saved.x, display->x, display->x + display->w - fitted.width);
        fitted.y = std::clamp(*saved.y, display->y, display->y + display->h - fitted.height);
    } else {
        fitted.x.reset();
        fitted.y.reset();
    }
    return fitted;
}
