// The in-play HUD: money, level, hit points, the BOSS label and bar, and the pause button at
// the plate's right end. The banner and the game-over caption's sprites are built with it
// and owned here; the game-over page places and shows the caption. The game hands it what it
// reads (the run, the boss, the screen, the language) and, as hooks, the calls that lead back
// into the rest of the game.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "core/records.h"
#include "core/run.h"
#include "core/screen.h"
#include "gfx/look.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "screens/ui_kit.h"
#include "tables/sfx.h"

struct HudHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<void()> pause;              // a tap on the pause button: the run pauses
    std::function<int64_t()> money;           // the money the HUD shows, as it counts up
    std::function<void()> shown, hidden;      // what else shows and hides with the HUD
};

class Hud {
public:
    static constexpr int BOSS_BAR_FILL_W = 268;  // texels inside the boss bar's frame
    // The pause button at the plate's right end: a small glyph, a touch target of its own
    // in the field's top-right corner (where a finger would only pin the ship to the top).
    static constexpr double PAUSE_ICON_MARGIN = 10.0;  // its ink from the right edge, as the coin's from the left
    static constexpr double PAUSE_HIT_W = 40.0, PAUSE_HIT_H = 38.0;  // clear of the boss bar

    // Its sprites, for the pages, tests and drivers that look at them.
    struct Parts {
        Sprite* plate = nullptr;
        Sprite* cash = nullptr;
        Sprite* money = nullptr;
        Sprite* wave = nullptr;  // the BOSS label
        Sprite* level = nullptr;
        Sprite* hp = nullptr;
        Sprite* boss_bar = nullptr;   // its frame
        Sprite* boss_fill = nullptr;  // child of boss_bar: the share of hit points left
        Sprite* pause_btn = nullptr;
        Sprite* banner_plate = nullptr;
        Sprite* banner_text = nullptr;
        Sprite* banner_sub = nullptr;  // a banner's second, smaller line; a child of banner_text
        Sprite* go_title = nullptr;    // the game-over caption
        Sprite* go_btn = nullptr;
        Sprite* go_btn_text = nullptr;
        // How far the level is to its boss: a thin line under the plate, and the wave's count
        // at the right end of the row below, where the ship never flies.
        Sprite* progress_track = nullptr;
        Sprite* progress_fill = nullptr;
        Sprite* wave_count = nullptr;
    };
    static constexpr double PROGRESS_Y = 24, PROGRESS_H = 2;

    Hud(Scene& scene, Look& look, UiKit& kit, const Run& run, const std::unique_ptr<Boss>& boss,
        const Screen& screen, const bool& paused, const std::string& lang, HudHooks hooks);
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    void build();  // the banner, the HUD, the pause button, the game-over caption, in that order
    void show();
    void hide();   // with the banner and the caption
    void refresh();        // every text in the current language, the money and the hit points
    void refresh_hp();
    void refresh_money();  // the money text from the hook's count
    void hide_boss_bar();
    void refresh_boss_bar();
    // Once a frame in a run: `share` of the level's waves behind it (0..1). It shows while the
    // waves run and gives way to the boss bar when the boss comes.
    void update_progress(double share);
    Image hp_bar_image() const;  // the hit-point bar from hp and hp_max
    const Parts& parts() const { return parts_; }

    // A banner for `life` seconds; `sub`, when given, is a second line in the smallest text.
    // A new banner replaces the one showing and restarts its time.
    void banner(const std::string& text, Color col, double scale, double y, double life = 1.6,
                const std::string& sub = "");
    void update_banner(double delta);  // its time runs out
    void drop_banner();                // gone at once
    void shift_banner(float dy);       // a taller window: it keeps its distance to the bottom
    const std::string& banner_msg() const { return banner_msg_; }  // what it says (until the font draws it)
    void forget_banner_msg() { banner_msg_.clear(); }  // a test's way to see the same banner said again
    double banner_life() const { return banner_life_; }

    // The pause button (screens/pause_btn.cpp).
    void sync_pause_btn();  // once a frame: shown with the HUD in a run; lit as it is pointed at
    bool pause_btn_input(const InputEvent& e, Vec2 p);  // true when the event was the button's
    void pause_btn_hover(Vec2 p);  // the pointer over a run, no button down
    void drop_pause_btn();         // a new screen: no finger holds it, nothing lights it
    bool pause_btn_lit() const { return pause_btn_lit_; }  // the pointer rests on it, or its finger is over it

private:
    Image boss_bar_frame() const;  // the boss bar's background and frame ring
    void layout_bar();             // money, level label and boss label on the plate
    void gameover_texts();
    void build_pause_btn();
    bool pause_btn_live() const;  // a tap on it pauses now
    static bool pause_btn_hit(Vec2 p);
    static double pause_btn_left();  // where its ink begins: the level label ends short of it

    Scene& scene_;
    Look& look_;
    UiKit& kit_;
    const Run& run_;
    const std::unique_ptr<Boss>& boss_;
    const Screen& screen_;
    const bool& paused_;
    const std::string& lang_;
    HudHooks hooks_;
    Parts parts_;
    std::string banner_msg_;
    std::string wave_text_;  // what the wave count's texture says
    double banner_life_ = 0;
    int64_t pause_btn_finger_ = -1;  // the finger that went down on it, until it lifts
    bool pause_btn_lit_ = false;
};
