// The result screen after a cleared level (its run figures, NEXT LEVEL and REPLAY) and the
// game-over page, whose caption shows once the death's delay has run out. The result screen
// owns its sprites and its cursor; the game-over caption's sprites are built with the HUD
// and only placed and shown here. The game hands both the services they draw with, the run
// they report and, as hooks, the calls that lead back into the rest of the game.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "core/page.h"
#include "core/progress.h"
#include "core/run.h"
#include "gfx/look.h"
#include "gfx/view.h"
#include "platform/scene.h"
#include "screens/menu_keys.h"
#include "screens/ui_kit.h"
#include "tables/sfx.h"

struct ResultHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<void(double)> drive;        // the drivers' moment, before the screen's own update
    std::function<void()> hide_menus;         // the title and the level select make way
    std::function<void(int64_t)> pick_level;  // the level the hangar opens on
    std::function<void()> to_hangar;
};

class ResultScreen : public Page {
public:
    static constexpr double BTN_W = 168.0, BTN_H = 42.0, BTN_Y = 380.0;

    // Its sprites, for the tests and drivers that look at them.
    struct Parts {
        std::array<Sprite*, 2> head{};                // LEVEL N CLEARED, the difficulty
        std::array<std::array<Sprite*, 2>, 8> rows{};  // label, value
        std::array<Sprite*, 3> ach_text{};
        Sprite* btn_frame = nullptr;                   // round NEXT LEVEL only
        std::array<Sprite*, 2> btn_texts{};            // NEXT LEVEL, REPLAY
        Sprite* cash = nullptr;
        Sprite* cash_num = nullptr;
    };

    ResultScreen(Scene& scene, Look& look, UiKit& kit, const View& view, const Run& run, Progress& prog,
                 MenuKeys keys, ResultHooks hooks);
    ResultScreen(const ResultScreen&) = delete;
    ResultScreen& operator=(const ResultScreen&) = delete;

    void build();
    void open() override;  // draws the run's figures and the cursor
    void close() override;
    void update(double delta) override;
    void input(const InputEvent& e, Vec2 p) override;
    void hover(Vec2 p) override;
    void back() override;

    void act();  // the button under the cursor
    // 0 NEXT LEVEL, 1 REPLAY; a new run starts on NEXT LEVEL. Setting it does not redraw.
    int64_t cursor() const { return cursor_; }
    void set_cursor(int64_t c) { cursor_ = c; }
    const Parts& parts() const { return parts_; }

private:
    void set_row(int i, const std::string& label, const std::string& value, double y, Color col);
    void set_btn(int i, const std::string& text, bool active, double y, bool framed, double scale);
    void tap(Vec2 p);

    Scene& scene_;
    Look& look_;
    UiKit& kit_;
    const View& view_;
    const Run& run_;
    Progress& prog_;
    MenuKeys keys_;
    ResultHooks hooks_;
    Parts parts_;
    int64_t cursor_ = 0;
};

// The game-over caption's sprites, which the HUD builds.
struct CaptionSprites {
    Sprite* title = nullptr;
    Sprite* btn = nullptr;
    Sprite* btn_text = nullptr;
};

struct GameOverHooks {
    std::function<void(double)> settle;    // coins, the money drop and the medal icons go on moving
    std::function<CaptionSprites()> caption;
    std::function<void()> to_hangar;
};

class GameOverPage : public Page {
public:
    GameOverPage(Look& look, UiKit& kit, Run& run, MenuKeys keys, GameOverHooks hooks);
    GameOverPage(const GameOverPage&) = delete;
    GameOverPage& operator=(const GameOverPage&) = delete;

    void update(double delta) override;  // the caption shows on its own clock, the run's go_delay
    void input(const InputEvent& e, Vec2 p) override;
    void back() override;
    void relayout() override {}  // its places stay put on taller screens

    void show_caption();
    void hide_caption();

private:
    Look& look_;
    UiKit& kit_;
    Run& run_;
    MenuKeys keys_;
    GameOverHooks hooks_;
};
