// The HUD's pause button: when it shows and lights, and what a tap on it does; the panel it
// opens is PausePanel (screens/pause_panel.cpp).
#include "screens/hud.h"

namespace {

const float PAUSE_LIT = 1.8f;  // the pause button's tint while lit: the pixels stay white, the halo brightens

}  // namespace

// Once a frame, from the screen and the HUD, so that no way into or out of a run can leave
// it showing where a tap could not pause; under the pause panel it stays, dimmed with the HUD.
void Hud::sync_pause_btn() {
    if (!parts_.pause_btn) return;
    parts_.pause_btn->visible = screen_ == Screen::Play && parts_.plate && parts_.plate->visible;
    if (!pause_btn_live()) pause_btn_lit_ = false;
    // At rest as white as the level label beside it; pointed at or held, its halo flares.
    parts_.pause_btn->tint = pause_btn_lit_ ? Color(PAUSE_LIT, PAUSE_LIT, PAUSE_LIT, 1) : Color(1, 1, 1, 1);
}

bool Hud::pause_btn_live() const { return screen_ == Screen::Play && !paused_ && parts_.plate && parts_.plate->visible; }

bool Hud::pause_btn_hit(Vec2 p) {
    return p.x >= VIEW_W - PAUSE_HIT_W && p.x <= VIEW_W && p.y >= 0 && p.y <= PAUSE_HIT_H;
}

// A tap is down on the button and up on it with the same finger, and pauses as back does.
// The finger that went down on it never steers, wherever it goes; one that went down
// elsewhere steers on over it and never pauses.
bool Hud::pause_btn_input(const InputEvent& e, Vec2 p) {
    using T = InputEvent::Type;
    if (e.type == T::Press) {
        if (!pause_btn_live() || !pause_btn_hit(p)) {
            if (pause_btn_finger_ < 0) pause_btn_lit_ = false;  // the mouse went down elsewhere
            return false;
        }
        pause_btn_finger_ = e.finger;
        pause_btn_lit_ = true;
        return true;
    }
    if (e.finger != pause_btn_finger_ || (e.type != T::Drag && e.type != T::Release)) return false;
    const bool over = pause_btn_hit(p);
    if (e.type == T::Drag) {
        pause_btn_lit_ = over;  // slid off, it lets go unless the finger comes back
        return true;
    }
    pause_btn_finger_ = -1;
    pause_btn_lit_ = false;
    if (over && pause_btn_live()) {
        hooks_.sfx(Sfx::Tap, 1.0, -9);
        hooks_.pause();
    }
    return true;
}

void Hud::pause_btn_hover(Vec2 p) {
    if (screen_ == Screen::Play && !paused_ && pause_btn_finger_ < 0) pause_btn_lit_ = pause_btn_live() && pause_btn_hit(p);
}

void Hud::drop_pause_btn() {
    pause_btn_finger_ = -1;
    pause_btn_lit_ = false;
}
