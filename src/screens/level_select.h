// The level grid: 24 numbered tiles, the achievement marks on the open ones, locks on the
// rest. It owns its sprites and the grid's shape; the selected level is the game's (the
// hangar, the run and the results read and move it too), and the game hands it that and, as
// hooks, the calls that lead into the rest of the game.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "core/page.h"
#include "core/progress.h"
#include "economy/achievements.h"
#include "gfx/look.h"
#include "gfx/view.h"
#include "platform/scene.h"
#include "screens/menu_keys.h"
#include "screens/ui_kit.h"
#include "tables/sfx.h"

struct LevelSelectHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<void()> goto_hangar;  // the chosen level's hangar
    std::function<void()> goto_title;   // back
    std::function<void(const std::string&, Color, double, double)> banner;  // text, colour, scale, y
    std::function<int64_t(int64_t)> max_diff_for;  // the hardest difficulty a level allows
};

class LevelSelect : public Page {
public:
    static constexpr int64_t COLS = 4, COUNT = 24;
    static constexpr double X0 = 51.0, DX = 62.0, DY = 68.0;  // the first row's y is the view's lvl_y0
    static constexpr double TILE_W = 54.0, TILE_H = 56.0;

    // `sel_level` is the game's selected level; the grid shows it and moves it.
    LevelSelect(Scene& scene, Look& look, UiKit& kit, const View& view, Progress& prog, Achievements& ach,
                int64_t& sel_level, MenuKeys keys, LevelSelectHooks hooks);
    LevelSelect(const LevelSelect&) = delete;
    LevelSelect& operator=(const LevelSelect&) = delete;

    void build();
    void open() override;
    void close() override;
    void update(double delta) override;
    void input(const InputEvent& e, Vec2 p) override;
    void hover(Vec2 p) override;
    void back() override;

    Vec2 center(int64_t n) const;  // tile centre of level n (1..24)
    static int64_t rows() { return (COUNT + COLS - 1) / COLS; }

    // What tests look at, one sprite per level (the hints: the heading, then spares).
    const std::vector<Sprite*>& numbers() const { return nodes_; }
    const std::vector<Sprite*>& marks() const { return marks_; }
    const std::vector<Sprite*>& locks() const { return locks_; }
    const std::vector<Sprite*>& frames() const { return frames_; }
    const std::vector<Sprite*>& hints() const { return hint_; }
    Sprite* back_btn() const { return back_btn_; }

private:
    void move(int64_t to);
    void tap(Vec2 p);

    Scene& scene_;
    Look& look_;
    UiKit& kit_;
    const View& view_;
    Progress& prog_;
    Achievements& ach_;
    int64_t& sel_;
    MenuKeys keys_;
    LevelSelectHooks hooks_;

    std::vector<Sprite*> nodes_, marks_, locks_, frames_, hint_;
    Sprite* back_btn_ = nullptr;
};
