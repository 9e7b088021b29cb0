// The one table from each screen to its page, and the calls each screen makes back into the
// game (its hooks), filled here as the root builds it.
#include <utility>
#include "audio/audio.h"
#include "core/game.h"
#include "core/help.h"
#include "core/page.h"

// The table is indexed by the value of Screen and holds plain pointers: it owns no page, so each
// page must live as long as its entry is used.
void Game::_build_pages() {
    pages_[size_t(Screen::Title)] = &title;
    pages_[size_t(Screen::Settings)] = &settings;
    pages_[size_t(Screen::Levels)] = &level_select;

    pages_[size_t(Screen::Hangar)] = &hangar;
    pages_[size_t(Screen::Arsenal)] = &arsenal;

    pages_[size_t(Screen::Play)] = &play_page;

    pages_[size_t(Screen::Complete)] = &results;
    pages_[size_t(Screen::GameOver)] = &game_over;

    pages_[size_t(Screen::Controls)] = &controls_page;
    pages_[size_t(Screen::About)] = &about_page;
}

// The hooks here and below capture this, so they must not be called once this Game is gone.
HelpHooks Game::_help_hooks() {
    HelpHooks h;
    h.sfx = [this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); };
    h.leave = [this] { _help_back(); };
    h.can_fullscreen = [this] { return plat.can_fullscreen(); };
    return h;
}

std::string Game::_version() { return help::version(); }

PauseHooks Game::_pause_hooks() {
    PauseHooks h;
    h.sfx = [this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); };
    h.quit = [this] { _pause_quit(); };
    // PlayPage::back resumes through the same _pause_resume, so the panel's button and the back
    // button cannot drift apart.
    h.resume = [this] { _pause_resume(); };
    h.controls = [this] { _open_controls(); };
    h.plate = [this](double w, double ht) { return kit.grad_plate(w, ht); };
    h.btn_frame = [this](double x, double y, double w, double ht, Color a0, Color a1) { return kit.btn_frame(x, y, w, ht, a0, a1); };
    h.set_btn_frame = [this](Sprite* fr, bool on) { kit.set_btn_frame(fr, on); };
    return h;
}

ResultHooks Game::_results_hooks() {
    ResultHooks h;
    h.sfx = [this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); };
    // The moment tells _drive which screen is asking: the hangar's hook makes the same call with
    // Moment::Hangar.
    h.drive = [this](double d) { _drive(Moment::Complete, d); };
    h.hide_menus = [this] {
        level_select.close();
        title.close();
    };
    // Only the selection changes. run.level follows when _start_level copies it, clamped to 1..24,
    // so a level picked here leaves the finished run's figures alone.
    h.pick_level = [this](int64_t lvl) { sel_level = lvl; };
    h.to_hangar = [this] { _goto_hangar(); };
    return h;
}

GameOverHooks Game::_game_over_hooks() {
    GameOverHooks h;
    // Steps just the coins, the money drop and the achievement icons by the frame's time; the
    // field is not advanced from here.
    h.settle = [this](double d) {
        coins.update(d, view.h);
        coins.update_money_drop(d);
        ach.update_hud(d);
    };
    // The sprites are looked up in the HUD at each call, not when the hooks are built, so the page
    // gets the ones the HUD holds at that moment.
    h.caption = [this] { return CaptionSprites{hud.parts().go_title, hud.parts().go_btn, hud.parts().go_btn_text}; };
    h.to_hangar = [this] { _goto_hangar(); };
    return h;
}

// quit_game is filled only outside the browser build. In a browser it keeps its default, so the
// title cannot count on it being set.
TitleHooks Game::_title_hooks() {
    TitleHooks h;
    h.sfx = [this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); };
    h.open_levels = [this] { _open_levels(); };
    h.open_settings = [this] { _open_settings(); };
    h.hide_settings = [this] { settings.close(); };
    h.back_ms = [this] { return back_last_ms; };
    h.device = [this] { return plat.input().device(); };
    h.quit = [this](int code) { _quit(code); };
#ifndef __EMSCRIPTEN__
    // A browser tab is closed by the browser, not by the game.
    h.quit_game = [this] {
        // finish() has to come before _quit: it takes over the window's place and saves progress
        // that differs from the file. The plain quit hook above goes to _quit alone.
        finish();
        _quit(0);
    };
#endif
    h.banner = [this](const std::string& text, Color col, double scale, double y) { hud.banner(text, col, scale, y); };
    return h;
}

LevelSelectHooks Game::_level_select_hooks() {
    LevelSelectHooks h;
    h.sfx = [this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); };
    h.goto_hangar = [this] { _goto_hangar(); };
    h.goto_title = [this] { _goto_title(); };
    h.banner = [this](const std::string& text, Color col, double scale, double y) { hud.banner(text, col, scale, y); };
    h.max_diff_for = [this](int64_t lvl) { return _max_diff_for(lvl); };
    return h;
}

HudHooks Game::_hud_hooks() {
    HudHooks h;
    h.sfx = [this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); };
    h.pause = [this] { _pause_run(); };
    h.money = [this] { return coins.shown_money(); };
    // The level's medal icons show with the HUD; the menus make way for it.
    h.shown = [this] {
        ach.show_hud();
        title.close();
        level_select.close();
        hangar.close();
        arsenal.close();
    };
    h.hidden = [this] {
        // Undoes more than the shown hook sets up: besides the same four menus it closes the
        // results and hides the beams, so nothing of the run or its outcome stays behind without
        // the HUD.
        combat.hide_beams();
        ach.hide_hud();
        results.close();
        hangar.close();
        arsenal.close();
        title.close();
        level_select.close();
    };
    return h;
}

SettingsHooks Game::_settings_hooks() {
    SettingsHooks h;
    h.sfx = [this](Sfx s, double pitch, double db) { _sfx(s, pitch, db); };
    h.save = [this] { _save(); };
    // snd may be null. The four sound hooks then do nothing, and the settings page needs no check
    // of its own.
    h.sfx_bus = [this](bool on) { if (snd) snd->set_sfx(on); };
    h.music_bus = [this](bool on) { if (snd) snd->set_music(on); };
    h.sfx_level = [this](int64_t v) { if (snd) snd->set_sfx_volume(v); };
    h.music_level = [this](int64_t v) { if (snd) snd->set_music_volume(v); };
    // Stores the code only. Refreshing the interface is the separate relang hook, to be called
    // after this one so that it finds the new language.
    h.set_lang = [this](const std::string& l) { lang = l; };
    h.relang = [this] { _relang_ui(); };
    h.max_hp = [this] { return _max_hp(); };
    h.first_level = [this] { sel_level = 1; };
    h.leave = [this] { _goto_title(); };
    h.device = [this] { return plat.input().device(); };
    h.can_fullscreen = [this] { return plat.can_fullscreen(); };
    h.fullscreen = [this] { return plat.fullscreen(); };
    h.set_fullscreen = [this](bool on) {
        plat.set_fullscreen(on);
        // Must follow the switch, because _keep_window asks the platform for the window's present
        // state. It only updates prog; writing the file is left to a later save.
        _keep_window();
    };
    h.open_controls = [this] { _open_controls(); };
    h.open_about = [this] { _open_about(); };
    return h;
}

HangarHooks Game::_hangar_hooks() {
    HangarHooks h;
    h.drive = [this](double d) { _drive(Moment::Hangar, d); };
    // Gives the level held and the price of the next one. At UPG_LVL_MAX or above the price is -1,
    // which means nothing is left to buy, and upg_cost is not asked about a level past the end.
    h.upg_offer = [this](Upgrade k) {
        const int64_t lvl = purchases.upg_level(k);
        return UpgOffer{lvl, lvl >= Purchases::UPG_LVL_MAX ? -1 : purchases.upg_cost(lvl)};
    };
    h.buy = [this](Upgrade k) { purchases.buy(k); };
    h.buy_gun = [this](int64_t i) { purchases.buy_gun(i); };
    h.gun_lvl = [this](int64_t i) { return combat.gun_lvl(i); };
    // The price comes from the arsenal page, so the hangar needs no price rule of its own.
    h.gun_next_price = [this](int64_t i) { return arsenal.price(i); };
    // Asks about the selected level, not run.level. After level 3 is completed the selection may
    // already be 4, and the hangar then shows the achievements of 4.
    h.achievements = [this] { return ach.get(sel_level); };
    h.start_level = [this] { _start_level(); };
    h.open_arsenal = [this] { _open_arsenal(); };
    h.back = [this] { _open_levels(); };
    // The counterpart of close_hangar in the arsenal's hooks: each of the two pages can put the
    // other away without knowing its type.
    h.close_arsenal = [this] { arsenal.close(); };
    return h;
}

ArsenalHooks Game::_arsenal_hooks() {
    ArsenalHooks h;
    h.gun_owned = [this](int64_t i) { return combat.gun_owned(i); };
    h.gun_lvl = [this](int64_t i) { return combat.gun_lvl(i); };
    h.gun_price = [this](int64_t i) { return combat.gun_price(i); };
    h.gun_up_cost = [this](int64_t i, int64_t lvl) { return combat.gun_up_cost(i, lvl); };
    h.gun_purchase = [this](int64_t i, bool select_owned, bool with_banner) {
        // Both flags go through unchanged and the result is handed back, so the purchase rules
        // stay in purchases and the page only reacts to the outcome.
        return purchases.gun_purchase(i, select_owned, with_banner);
    };
    h.bought_banner = [this](int64_t i) { purchases.bought_banner(i); };
    h.buy = [this](int64_t i) { purchases.arsenal_buy(i); };
    h.save = [this] { _save(); };
    h.back = [this] { _arsenal_back(); };
    h.close_hangar = [this] { hangar.close(); };
    h.hide_wpn_btn = [this] { hangar.hide_wpn_btn(); };
    h.now_ms = [this] { return plat.now_ms(); };
    return h;
}

MenuKeys Game::_menu_keys() {
    return controls.menu_keys();
}
