// Start-up, the frame update and one frame of play.
#include "core/game.h"
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>
#include "audio/audio.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"

Game::Game(Platform& platform, std::vector<std::string> a, uint64_t seed)
    : plat(platform), scene(platform.scene()), rng(seed), sw(switches::parse(a)),
      save_file(platform.data_dir(), [this](const std::string& line) { warn(line); }) {
    // Plates, text and menus stay at the window's resolution where the field is drawn at less.
    scene.overlay_layer = Z_PLATE;
    _hook_enemies();
    _build_pages();
}

void Game::_hook_enemies() {
    EnemyHooks h;
    h.sfx = [this](Sfx sfx, double pitch, double db) { _sfx(sfx, pitch, db); };
    h.music_t = [this] { return beat_clock.music_t(); };
    h.rhythm_wait = [this](double grid) { return beat_clock.wait(grid); };
    h.rhythm_ready = [this](double grid) { return beat_clock.ready(grid); };
    h.beat_pulse = [this] { return beat_clock.pulse(); };
    h.sway_phase = [this] { return beat_clock.sway_phase(); };
    h.hit_player = [this](int64_t dmg) { combat.hit_player(dmg); };
    h.start_boss = [this] { _start_boss(); };
    h.refresh_hud = [this] { hud.refresh(); };
    h.waves_due = [this] { return screen == Screen::Play && !boss_fight.boss(); };
    h.clock = [this] { return time; };
    enemies.attach(std::move(h), [this] { return EnemyView{view.h, view.player_start_y}; });
}

Game::Game(Platform& platform, std::vector<std::string> a)
    : Game(platform, std::move(a),
           uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

Game::~Game() = default;

void Game::log(const std::string& line) { logger.line(line); }

void Game::warn(const std::string& line) { logger.warn(line); }

void Game::_quit(int code) {
    exit_code_ = code;
    quit_ = true;
    plat.request_quit();
}

void Game::start() {
    // 1. The generator is seeded by the constructor (clock or test seed).
    _apply_screen_size();
    _apply_switches();
    _load_save();
    window_at_start = plat.window_state();
    if (!sw.lang_arg.empty()) lang = sw.lang_arg;
    _set_lang();
    snd = std::make_unique<Audio>(plat, logger);
    beat_clock.listen(snd.get());
    snd->set_sfx(prog.sfx_on);
    snd->set_sfx_volume(prog.sfx_vol);
    snd->set_music_volume(prog.music_vol);
    if (sw.no_layers) snd->use_single_mix();
    snd->set_music(prog.music_on);
    look.build_textures();
    // The backdrop's layers fill the side bands of a wide window; the rest keeps to the field.
    scene.backdrop_layer = Z_FX_BACK;
    scene.still_layer = Z_BG_GLOW;
    look.build_background(view.shape());
    look.build_stars(view.shape());
    look.build_band_dim(view.shape());
    _build_ship();
    combat.build_flames();
    combat.build_side_pods();
    combat.build_beams();
    combat.build_tesla_aura();
    _build_menu_dimmer();
    hud.build();
    ach.build_hud(view.h);
    hangar.build();
    arsenal.build();
    results.build();
    title.build();
    settings.build();
    level_select.build();
    pause_panel.build();
    controls_page.build();
    about_page.build();
    boss_card.build();
    look.build_fx_front();
    run.hp_max = _max_hp();
    run.hp = run.hp_max;
    hud.refresh();
    _apply_debug_start();
    _drive(Moment::Start, 0);
}

void Game::_drive(Moment m, double delta) {
    for (const auto& d : drivers_) d->at(m, delta);
}

void Game::_apply_screen_size() {
    _tall_members();
    run.player_x = VIEW_W / 2;
    run.player_y = view.player_start_y;
}

void Game::_tall_members() {
    const ViewFit v = plat.view();
    view.fit(double(v.field_h), double(v.band));
}

void Game::pump_input() {
    InputEvent e;
    // Each event is applied to the key state only after a screen changed by the one
    // before it has set aside what was held.
    for (controls.check_new_screen(); plat.input().pop(e); controls.check_new_screen()) handle_event(e);
}

void Game::handle_event(const InputEvent& e) {
    using T = InputEvent::Type;
    controls.check_new_screen();
    if (e.type == T::Back) { _on_back(); return; }
    // The right button goes back a menu. A run has no use for it (its hand steers), and the
    // title has no menu to go back to: it would only ask to quit.
    if (e.type == T::RightPress) {
        if (screen != Screen::Play && screen != Screen::Title) _on_back();
        return;
    }
    if (e.type == T::Resize) { _on_resize(); return; }
    if (e.type == T::Away) { _on_away(); return; }
    if (e.type == T::Return) { _on_return(); return; }
    if (e.type == T::PadRemoved) { _on_pad_lost(); return; }
    controls.event(e);
}

void Game::frame(double delta) {
    time += delta;
    combat.update_flames(delta);
    combat.update_muzzle(delta);
    combat.update_side_pods(delta);
    _update_music_mode();
    _drive(Moment::Frame, delta);
    if (quit_) return;
    if (controls.once(Key::Escape)) _on_back();
    // The pad's Start pauses and resumes a run; on a menu it confirms, as A does.
    if (controls.once(Key::Start)) {
        if (screen == Screen::Play) _on_back();
        else plat.input().latch_press(Key::Enter);
    }
    hud.update_banner(delta);
    _update_menu_dimmer(delta);
    // A run shows its group of levels' sky, up to its result; the menus have the first.
    const bool in_run = screen == Screen::Play || screen == Screen::Complete || screen == Screen::GameOver;
    look.set_sky(in_run ? levels::band_of(run.level) : 0);
    // The side bands darken as the field does under both dimmers.
    look.update_band_dim(ui_filter && ui_filter->visible ? double(ui_filter->opacity) : 0.0,
                         pause_panel.root && pause_panel.root->visible && pause_panel.dim ? double(pause_panel.dim->opacity) : 0.0,
                         pause_panel.dim ? pause_panel.dim->tint : MENU_DIM, view.side_band);
    _page().update(delta);
    hud.update_progress(_level_share());
    _save_notices();
    if (screen != Screen::Play || run.ship_fly) combat.weapon_fx_off();
    // The boss's aim lead reads this smoothed velocity.
    Vec2 pos{float(run.player_x), float(run.player_y)};
    // 35 % of the way a frame at 60 Hz, the same share per second at any frame rate.
    if (delta > 0) run.pvel = run.pvel + ((pos - run.ppos) / float(delta) - run.pvel) * float(1.0 - std::pow(0.65, delta * 60.0));
    run.ppos = pos;
    look.update_fx(delta);
    look.update_shake(delta, prog.reduce_fx);
    if (snd) snd->update(delta);
    _drive(Moment::FrameEnd, delta);
    hud.sync_pause_btn();
    // Hidden over a run, the pointer shows on the pause button so that it can be aimed.
    plat.show_pointer(!(screen == Screen::Play && !paused) || hud.pause_btn_lit());
    controls.check_new_screen();  // before the next frame's events: a screen opened late in this one
    plat.input().end_frame();
}

void Game::_build_menu_dimmer() {
    // One texel stretched over the whole field.
    Image px(1, 1);
    px.set(0, 0, MENU_DIM);
    ui_filter = scene.create();
    ui_filter->texture = make_texture(std::move(px));
    ui_filter->centered = false;
    ui_filter->pos = {0, 0};
    ui_filter->scale = {float(VIEW_W), float(view.h)};
    ui_filter->layer = Z_FX_FRONT;
    ui_filter->opacity = 0.38f;
}

void Game::_update_menu_dimmer(double delta) {
    double target = (screen == Screen::Settings || screen == Screen::Levels || screen == Screen::Hangar || screen == Screen::Arsenal ||
                     screen == Screen::Complete) ? 1.0 : 0.0;
    double step = 2.0 * delta;
    if (ui_filter_mult < target) ui_filter_mult = std::min(target, ui_filter_mult + step);
    else if (ui_filter_mult > target) ui_filter_mult = std::max(target, ui_filter_mult - step);
    if (ui_filter) {
        ui_filter->opacity = float(0.38 * ui_filter_mult);
        ui_filter->visible = ui_filter_mult > 0.005;
    }
}

void Game::_update_play_screen(double delta) {
    if (paused) {
        if (controls.once_typed(Key::Y)) { _pause_quit(); return; }
        if (controls.once_typed(Key::N)) { _pause_resume(); return; }
        // Enter and Space act on the focused button, NO unless the player moved to YES.
        if (controls.once(Key::Enter) || controls.once(Key::Space)) {
            if (pause_panel.cursor == PausePanel::YES) _pause_quit();
            else if (pause_panel.cursor == PausePanel::CONTROLS) _open_controls();
            else _pause_resume();
            return;
        }
        bool across = false;
        for (Key k : {Key::Left, Key::Right, Key::A, Key::D}) across ^= controls.menu_key(k);
        const bool down = controls.menu_key(Key::Down), s = controls.menu_key(Key::S);
        const bool up = controls.menu_key(Key::Up), w = controls.menu_key(Key::W);
        pause_panel.move(across ? 1 : 0, (down || s) ? 1 : (up || w) ? -1 : 0);
        return;
    }
    // A hit-stop holds the field's clock; the part of the frame past its end runs on.
    delta = run.spend_hold(delta);
    if (!(delta > 0)) return;
    if (run.boss_win_t > 0) {
        run.boss_win_t -= delta;
        _update_play(delta);
        if (screen == Screen::Play && run.boss_win_t <= 0) {
            _clear_bullets();
            run.ship_fly = true;
        }
        return;
    }
    if (run.ship_fly) {
        run.player_y -= Run::FLY_SPEED * delta;
        run.ship_anchor = {float(run.player_x), float(run.player_y)};
        _place_ship();
        coins.update(delta, view.h);
        if (run.player_y < Run::FLY_OFF_Y) _complete_level();
        return;
    }
    _update_play(delta);
}

void Game::_update_play(double delta) {
    run.level_clock += delta;
    ach.update_hud(delta);
    _drive(Moment::PlayClock, delta);
    _update_player(delta);
    coins.update(delta, view.h);
    _drive(Moment::PlayCoins, delta);
    combat.update_beam(delta);
    combat.update_tesla_aura(delta);
    _drive(Moment::PlayWeapons, delta);
    combat.update_bullets(delta);
    enemies.update_ebullets(delta);
    enemies.update_ebeams(delta);
    enemies.update_enemies(delta);
    boss_fight.update(delta);
    boss_card.update(delta);
    combat.check_collisions();
    if (screen != Screen::Play) return;
    _drive(Moment::PlayHits, delta);
    enemies.check_wave(delta);
}

void Game::_place_ship() {
    if (ship) ship->pos = {std::round(float(run.player_x)), std::round(float(run.player_y))};
}

void Game::_build_ship() {
    ship = scene.create();
    ship->layer = Z_FIELD;
    ship->texture = look.tex_player;
    ship->material = look.glow(PLAYER_GLOW, {float(P_MASK_W), float(P_MASK_H)});
    ship->visible = false;
    _place_ship();
}

void Game::_set_lang() {
    lang = l10n::normalize(lang);
    l10n::set_lang(lang);
}

// Texts that other screens keep between showings; everything else is drawn on showing.
void Game::_relang_ui() {
    _set_lang();
    auto set_text = [](Sprite* s, const char* key, Color col) {
        if (s) s->texture = pixel_font::make_texture(l10n::tx(key), col);
    };
    hangar.relang();
    set_text(pause_panel.title, "quit", COL_TEXT);
    set_text(pause_panel.yes_txt, "yes", COL_TEXT);
    set_text(pause_panel.no_txt, "no", COL_TEXT);
    set_text(pause_panel.ctl_txt, "controls", COL_TEXT);
    set_text(hud.parts().go_title, "game_over", COL_DANGER);
    set_text(hud.parts().go_btn_text, "to_hangar", COL_TEXT);
    hud.refresh();
}
