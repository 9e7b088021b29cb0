// The title screen: the logo, the localised title, a small swaying scene and its items
// (START GAME, SETTINGS, and QUIT where the game can end itself: not in a browser tab). It owns its sprites, its cursor and the clock of its scene; the
// game hands it the scene, the look, the kit, the view, how menus read keys and, as hooks,
// the calls that lead into the rest of the game.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "core/page.h"
#include "gfx/look.h"
#include "gfx/view.h"
#include "platform/scene.h"
#include "screens/menu_keys.h"
#include "screens/ui_kit.h"
#include "tables/sfx.h"

struct TitleHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<void()> open_levels, open_settings;  // what the two items lead to
    std::function<void()> hide_settings;  // the settings are drawn over the title's backdrop
    std::function<int64_t()> back_ms;     // when the back request being handled came, in ms
    std::function<InputDevice()> device;  // what the player plays with (none: a finger)
    std::function<void(int)> quit;        // the game ends with this exit code
    std::function<void()> quit_game;      // QUIT: the progress written, then the end; none: no QUIT
    std::function<void(const std::string&, Color, double, double)> banner;  // text, colour, scale, y
};

class TitleScreen : public Page {
public:
    static constexpr int64_t ITEMS = 2;  // START GAME, SETTINGS; QUIT comes third where it is offered
    static constexpr int64_t QUIT = 2;
    static constexpr int64_t BACK_QUIT_MS = 2500;  // a second back within this quits

    TitleScreen(Scene& scene, Look& look, UiKit& kit, const View& view, MenuKeys keys, TitleHooks hooks);
    TitleScreen(const TitleScreen&) = delete;
    TitleScreen& operator=(const TitleScreen&) = delete;

    void build();
    void open() override;  // texts are drawn anew, so a language chosen in the settings shows at once
    void close() override;
    void update(double delta) override;
    void input(const InputEvent& e, Vec2 p) override;
    void hover(Vec2 p) override;
    void back() override;

    int64_t cursor() const { return cursor_; }  // 0 START GAME, 1 SETTINGS, 2 QUIT
    int64_t items() const { return hooks_.quit_game ? ITEMS + 1 : ITEMS; }
    void set_cursor(int64_t c) { cursor_ = c; }

    // What tests and drivers look at.
    Sprite* logo() const { return logo_; }
    const std::array<Sprite*, 2>& copies() const { return copies_; }  // coloured fringes behind the logo
    // The gold title under the logo shows only where it reads otherwise (another script).
    static bool subtitle_says_more(const std::string& localised);
    const std::array<Sprite*, 6>& nodes() const { return nodes_; }    // 0 START GAME, 1 SETTINGS, 2 the title
    const std::array<Sprite*, 2>& frames() const { return frames_; }
    Sprite* ship() const { return ship_; }
    Sprite* quit_frame() const { return quit_frame_; }
    Sprite* quit_text() const { return quit_text_; }

private:
    void place_scene();
    void activate();
    void tap(Vec2 p);
    int64_t item_at(Vec2 p) const;  // -1: none

    Scene& scene_;
    Look& look_;
    UiKit& kit_;
    const View& view_;
    MenuKeys keys_;
    TitleHooks hooks_;

    Sprite* logo_ = nullptr;
    std::array<Sprite*, 2> copies_{};
    std::array<Sprite*, 6> nodes_{};
    std::array<Sprite*, 2> frames_{};
    Sprite* quit_frame_ = nullptr;
    Sprite* quit_text_ = nullptr;
    Sprite* ship_ = nullptr;
    std::array<Sprite*, 3> deco_{};
    double phase_ = 0;
    int64_t cursor_ = 0;
    int64_t back_ms_ = -3000;  // the last back that only warned
};
