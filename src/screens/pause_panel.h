// The pause panel over a run: QUIT? with YES and NO, and the way to the controls page below. Its sprites hang under `root`, so one
// switch shows or hides the whole panel. It owns its sprites and its cursor; the game hands
// it the scene, the look, the field's height and, as hooks, the calls that lead back into
// the rest of the game (sound, leaving or resuming the run, the shared button frames).
#pragma once
#include <cstdint>
#include <functional>
#include "gfx/look.h"
#include "platform/scene.h"
#include "tables/sfx.h"

struct PauseHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<void()> quit, resume;  // YES leaves the run; NO goes on with it
    std::function<void()> controls;      // the controls page, back to the panel when left
    std::function<Sprite*(double, double)> plate;  // the menus' gradient plate, w x h
    std::function<Sprite*(double, double, double, double, Color, Color)> btn_frame;
    std::function<void(Sprite*, bool)> set_btn_frame;  // lit or not
};

class PausePanel {
public:
    static constexpr double W = 240.0, H = 170.0, BTN_W = 92.0, BTN_H = 42.0;
    static constexpr double CTL_DY = 52.0, CTL_H = 36.0;  // the CONTROLS button, under YES and NO
    static constexpr int64_t YES = 0, NO = 1, CONTROLS = 2;

    // `field_h` is the field's height, read as a taller window changes it.
    PausePanel(Scene& scene, Look& look, const double& field_h, PauseHooks hooks);
    PausePanel(const PausePanel&) = delete;
    PausePanel& operator=(const PausePanel&) = delete;

    void build();
    void show();  // also lays it out again, in place
    void hide();
    void tap(Vec2 p);
    void hover(Vec2 p);
    int64_t item_at(Vec2 p) const;  // -1: none, 0 YES, 1 NO, 2 CONTROLS
    void activate(int64_t item);
    // The cursor by arrows: left and right between YES and NO, down to CONTROLS, up again.
    void move(int dx, int dy);
    double title_y() const;
    double row_y() const;
    static double btn_x(int i) { return 44.0 + 108.0 * i; }
    bool shown() const { return root && root->visible; }

    Sprite* root = nullptr;  // the panel; its parts are children
    Sprite* dim = nullptr;
    Sprite* plate = nullptr;
    Sprite* title = nullptr;
    Sprite* yes_btn = nullptr;
    Sprite* yes_txt = nullptr;
    Sprite* no_btn = nullptr;
    Sprite* no_txt = nullptr;
    Sprite* ctl_btn = nullptr;
    Sprite* ctl_txt = nullptr;
    int64_t cursor = 1;  // 0 YES, 1 NO, 2 CONTROLS; NO when the panel opens

private:
    Scene& scene_;
    Look& look_;
    const double& field_h_;
    PauseHooks hooks_;
};
