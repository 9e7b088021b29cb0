// The settings screen: sound, music, difficulty, language, calmer effects, fullscreen, the progress reset and
// the ways to the controls and about pages. It owns its
// sprites, its focus cursor and the reset's arming; it writes the switches it shows into the
// progress, and reaches the rest of the game (saving, the sound's buses, the language of the
// other screens, leaving for the title) through its hooks.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "core/page.h"
#include "core/progress.h"
#include "core/run.h"
#include "gfx/look.h"
#include "gfx/view.h"
#include "platform/scene.h"
#include "screens/menu_keys.h"
#include "screens/ui_kit.h"
#include "tables/sfx.h"

struct SettingsHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<void()> save;
    std::function<void(bool)> sfx_bus, music_bus;   // the sound's buses follow the switches
    std::function<void(int64_t)> sfx_level, music_level;  // and their volumes, percent
    std::function<void(const std::string&)> set_lang;  // the game's language from now on
    std::function<void()> relang;     // the texts other screens keep, in the new language
    std::function<int64_t()> max_hp;  // the ship's hit points from the upgrades
    std::function<void()> first_level;  // the level choice back on level 1
    std::function<void()> leave;      // back to the title
    std::function<InputDevice()> device;  // what the player plays with (none: a finger)
    // The window: whether it can go fullscreen at all (not in a browser), whether it is, and
    // the switch; the platform owns the state.
    std::function<bool()> can_fullscreen, fullscreen;
    std::function<void(bool)> set_fullscreen;
    std::function<void()> open_controls, open_about;  // the help pages, back here when left
};

class SettingsScreen : public Page {
public:
    // Row tops, their height and where the labels start. The sound and music rows are taller:
    // their switch on the first line, their volume bar (- pips +) on a second from VOL_DY down.
    // CONTROLS and ABOUT share the last row, side by side. Without a fullscreen choice (a
    // browser) they move up into its place, and BACK with them.
    static constexpr double SND_Y = 92.0, MUS_Y = 150.0, DIFF_Y = 208.0, LANG_Y = 244.0, CALM_Y = 280.0,
                            RESET_Y = 328.0, FULL_Y = 364.0, PAGES_Y = 400.0, ROW_H = 34.0, VOL_ROW_H = 56.0,
                            VOL_DY = 28.0, TEXT_X = 18.0;
    static constexpr double BACK_Y = 440.0, BACK_Y_NO_FULL = 405.0;  // the BACK frame's top
    static constexpr double PIPS_X = 75.0, PIPS_DY = 32.0;  // the bar: 138 x 12, centred
    // sound, music, difficulty, language, calm effects, reset, fullscreen, controls, about
    static constexpr int64_t ROWS = 9;
    static constexpr int64_t SND = 0, MUS = 1, LANG = 3, CALM = 4, RESET = 5, FULL = 6, CONTROLS = 7, ABOUT = 8;
    // The focus cursor: rows 0-8, then BACK (9), where it starts so that Enter and Space go back.
    static constexpr int64_t BACK = ROWS;
    static constexpr double ARM_S = 3.0;  // how long a first reset tap waits for the second

    // `lang` is the game's language, read for the language row.
    SettingsScreen(Look& look, UiKit& kit, const View& view, Progress& prog, Run& run,
                   const std::string& lang, MenuKeys keys, SettingsHooks hooks);
    SettingsScreen(const SettingsScreen&) = delete;
    SettingsScreen& operator=(const SettingsScreen&) = delete;

    void build();
    void open() override;   // shows every row with its value and the lit cursor
    void close() override;
    void update(double delta) override;
    void input(const InputEvent& e, Vec2 p) override;  // a press acts on the row under it
    void hover(Vec2 p) override;
    void back() override { leave(); }

    void rewind();   // as it opens from the title: disarmed, the cursor on BACK
    void refit();    // a new window height: BACK keeps its place above the bottom
    void leave();    // disarms and goes back to the title

    void toggle_sfx();
    void toggle_music();
    void toggle_diff();
    void step_diff(int64_t dir);      // the next (+1) or the one before (-1), round the three
    void toggle_lang();
    void lang_back();                 // the language before, as Left on its row
    void step_sfx_vol(int64_t dir);   // a step of 10 down (-1) or up (+1), stopping at the ends
    void step_music_vol(int64_t dir);
    void toggle_calm();     // fewer flashes, no shaking and no hit-stop
    void toggle_fullscreen();
    void reset_tap();       // the first tap arms the reset, a second within ARM_S wipes
    void reset_progress();  // the progress back to a new game's, saved at once

    int64_t cursor() const { return cursor_; }
    bool armed() const { return armed_; }
    // Tests read the sprites: frames (0 BACK, 1..ROWS the rows), nodes (0 heading, 1..ROWS the
    // row labels, then BACK and two spare) and the ROWS values.
    const std::vector<Sprite*>& frames() const { return frames_; }
    const std::vector<Sprite*>& nodes() const { return nodes_; }
    const std::vector<Sprite*>& vals() const { return vals_; }
    // The volume bars: minus, pips, plus for the sound row, then the same for music.
    const std::vector<Sprite*>& bars() const { return bars_; }
    Sprite* back_btn() const { return back_btn_; }  // the corner's way back, beside the BACK row
    static double row_h(int64_t row) { return row == SND || row == MUS ? VOL_ROW_H : ROW_H; }
    double row_top(int64_t row) const;    // where a row is on this platform
    double back_top() const;              // and the BACK frame
    bool has_row(int64_t row) const;      // the fullscreen row only where there is a window

private:
    int64_t item_at(Vec2 p) const;  // -1: none
    void activate(int64_t item);
    void step_cursor(int64_t dir);  // up (-1) or down (+1), over rows that are not shown
    void turn(int64_t row, int64_t dir);  // Left (-1) or Right (+1) on a row with a value
    void set_lang(const std::string& code);
    void show_bars();

    Look& look_;
    UiKit& kit_;
    const View& view_;
    Progress& prog_;
    Run& run_;
    const std::string& lang_;
    MenuKeys keys_;
    SettingsHooks hooks_;

    std::vector<Sprite*> frames_, nodes_, vals_, bars_;
    Sprite* back_btn_ = nullptr;
    int64_t cursor_ = BACK;
    bool armed_ = false;
    double arm_t_ = 0;
    InputDevice device() const;
    InputDevice shown_device_ = InputDevice::Touch;  // the device the reset hint names
    bool full_shown_ = false;  // the fullscreen row as last drawn
};
