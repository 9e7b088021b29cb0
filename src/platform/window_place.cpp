/*
 * Decides whether a saved window place is still usable, by measuring its overlap with each display
 * in turn.
 */
#include "platform/window_place.h"
#include <algorithm>

bool on_a_display(const WindowRect& win, const std::vector<WindowRect>& displays) {
    if (win.empty()) return false;
    for (const WindowRect& d : displays) {
        const long long w = std::min<long long>(win.x + (long long)win.w, d.x + (long long)d.w) - std::max(win.x, d.x);
        const long long h = std::min<long long>(win.y + (long long)win.h, d.y + (long long)d.h) - std::max(win.y, d.y);
        // A window smaller than the grip must show whole: one 30 wide needs 30, not 48.
        if (w >= std::min(WINDOW_GRIP, win.w) && h >= std::min(WINDOW_GRIP, win.h)) return true;
    }
    return false;
}
