// Where a desktop window sits between starts: fullscreen or not, and its place and size when
// windowed (screen coordinates). Pure values and arithmetic, so tests need no display.
#pragma once
#include <vector>

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const WindowRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

struct WindowState {
    bool fullscreen = false;
    WindowRect windowed;  // empty: none known (the default size, centred)
    bool operator==(const WindowState& o) const { return fullscreen == o.fullscreen && windowed == o.windowed; }
};

// The sizes a saved window may have; anything else in a save is not a window's.
constexpr int WINDOW_MIN = 16, WINDOW_MAX = 16384;
// A saved place must show at least this much of the window on one display (a grip to drag
// it by); one that is off every display, as after a monitor was unplugged, is not used.
constexpr int WINDOW_GRIP = 48;

bool on_a_display(const WindowRect& win, const std::vector<WindowRect>& displays);
