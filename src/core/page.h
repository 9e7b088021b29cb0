// One screen of the game as the frame sees it. The frame, the event path, the pointer and a
// new window size reach the current screen only through this; each screen is one Page.
#pragma once
#include "platform/input.h"
#include "platform/types.h"

class Page {
public:
    virtual ~Page() = default;
    virtual void open() {}                   // show its sprites (again, in place, when already shown)
    virtual void close() {}                  // hide its sprites
    virtual void update(double /*delta*/) {} // once a frame while it is current
    virtual void input(const InputEvent& /*e*/, Vec2 /*p*/) {}  // a press, drag or release at p
    virtual void hover(Vec2 /*p*/) {}        // the pointer moved to p
    virtual void back() {}                   // the back button, Escape or an edge swipe
    virtual void relayout() { open(); }      // the window changed size while it is current
};
