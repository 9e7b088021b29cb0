// Debug entry states, scripted test drivers, the metric file and the screenshot.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "core/format.h"
#include "core/game.h"
#include "core/sat.h"
#include "tables/levels.h"
#include "gfx/colors.h"
#include "platform/files.h"
#include "platform/dice.h"

namespace {

// A driver step runs in the first frame after its moment once the step before it has run.
bool due(int64_t& step, int64_t idx, double now, double moment) {
    // step holds the index of the next step to run, so a step fires once and strictly in turn.
    // When a slow frame passes several moments, calls written in ascending order all run in that
    // frame: with steps at 0.7 and 1.3, a frame at 2.0 runs step 0, moves the counter to 1, then
    // runs step 1. The counter moves before the caller acts, so a step is spent whatever its
    // action does.
    if (step != idx || now < moment) return false;
    ++step;
    return true;
}

}  // namespace

// The first half sets values, and those switches combine. The second half picks one entry: play
// wins over the hangar, and the hangar over the title, because the first two branches return.
void Game::_apply_debug_start() {
    if (sw.debug_level_set) {
        // Both the run and the level selection take the clamped number, so they agree: 30 gives 24
        // and 0 gives 1. The line below only ever raises the unlocked level, so a start on level 3
        // does not take away progress up to 7.
        run.level = sel_level = std::clamp<int64_t>(sw.debug_level, 1, 24);
        prog.unlocked = std::max(prog.unlocked, run.level);
    }
    if (sw.debug_diff_set) run.diff = std::clamp<int64_t>(sw.debug_diff, 1, 3);
    // The switch counts weapons from 1 and the index from 0, which leaves 0 free to mean "not
    // given": 3 selects index 2.
    if (sw.debug_wpn) prog.gun_sel = run.weapon_idx = sw.debug_wpn - 1;
    if (sw.upg_debug_set) {
        // A negative level would steer backwards or leave the ship without hit points.
        int64_t n = std::max<int64_t>(0, sw.upg_debug);
        prog.speed_lvl = prog.armor_lvl = prog.magnet_lvl = prog.rocket_lvl = n;
        // Gun levels stop at 10 while the four ship upgrades take n as it is: 14 gives the
        // upgrades 14 and each gun 10, and -3 gives 0 throughout.
        int64_t g = std::min<int64_t>(10, n);
        for (int64_t i = 0; i < WEAPON_COUNT; ++i) prog.owned[i] = g;
        // Worked out after the levels above are in place, so the maximum can reflect them; the
        // ship then starts with full hit points.
        run.hp_max = _max_hp();
        run.hp = run.hp_max;
    }
    if (sw.debug_levelinfo) _print_levelinfo();
    if (sw.mask_test) _mask_test();
    if (sw.roster_print) _print_roster();
    if (sw.debug_fake) {
        // Overwrites what the level switch unlocked above: with level 20 asked for, run.level
        // stays 20 but unlocked ends at 7. Medals are given for 1 to 6 only, so the top unlocked
        // entry is left without one.
        prog.unlocked = 7;
        prog.medals = {{"1", 3}, {"2", 2}, {"3", 3}, {"4", 1}, {"5", 1}, {"6", 1}};
        prog.ach["1-1"] = {1, 1, 1}; prog.ach["1-2"] = {1, 0, 0}; prog.ach["1-3"] = {0, 0, 0};
        prog.ach["2-1"] = {1, 1, 0}; prog.ach["2-2"] = {0, 1, 0}; prog.ach["2-3"] = {0, 0, 0};
        prog.ach["3-1"] = {1, 1, 1}; prog.ach["3-2"] = {1, 1, 1}; prog.ach["3-3"] = {1, 1, 1};
    }
    // Setting auto_play here also chooses the entry: the death, big and achievement tests reach
    // the play branch below only through this flag.
    if (sw.debug_death) auto_play = demo = true;
    if (sw.boss_test || sw.big_test || sw.ach_test) auto_play = true;

    if (auto_play || sw.magnet_test || sw.debug_boss || sw.boss_test) {
        // The level starts first, so the boss and the coins below are added to a run already set
        // up.
        _start_level();
        if (sw.debug_boss || sw.boss_test) _start_boss();
        if (sw.big_show) {
            _drop_money({110, 210}, 1, 1);
            _drop_money({178, 210}, 10, 1, CoinSource::Kill, true);
            // This loop and the one for the magnet test go over all pick-ups on the field, not
            // just their own. With both switches on, the second loop sets the delay of 99 back to
            // 0.
            for (auto& p : field.pickups) { p->delay = 99; p->vel = {}; }
        }
        if (sw.magnet_test) {
            // Three coins in a column straight above the ship, since y grows downwards: for a ship
            // at y 400 they lie at 330, 290 and 250.
            for (double dy : {70.0, 110.0, 150.0}) _drop_money({float(run.player_x), float(run.player_y - dy)}, 1, 1);
            for (auto& p : field.pickups) { p->delay = 0; p->vel = {}; }
        }
        return;
    }
    if (sw.debug_shop || sw.debug_arsenal || sw.debug_hangar) {
        if (sw.ars_test) prog.money = 240;
        _goto_hangar();
        if (sw.debug_shop) {
            // Replaces the 240 of the arsenal test when both switches are on. It is set before the
            // purchases, so they start from this sum.
            prog.money = 600;
            _refresh_hud();
            _goto_hangar();
            if (sw.debug_buy) {
                _buy(Upgrade::Speed);
                _buy(Upgrade::Armor);
                _buy(Upgrade::Magnet);
                _buy_gun(1);
                _buy_gun(1);
            }
        }
        if (sw.debug_arsenal) {
            _open_arsenal();
            // Counted from 1 in the switch: 3 puts the cursor on index 2, and 0 leaves it where
            // opening the arsenal put it.
            if (sw.debug_cursor > 0) _arsenal_set_cursor(sw.debug_cursor - 1);
        }
        return;
    }
    _goto_title();
    // These switches are not exclusive: each screen opens over the one before, and the result
    // screen comes last, so it is the one that remains.
    if (sw.debug_settings) {
        _open_settings();
        if (sw.tap_check) _tap_check();
    }
    if (sw.debug_levels) _open_levels();
    if (sw.debug_result) {
        // The sample figures add up as a real run's would: 29 coins taken and 2 lost make the 31
        // dropped, and 42 of 44 enemies were killed. They are set before _show_complete(), which
        // opens the screen that reports them.
        run.run_dmg = 2; run.run_spawn = 44; run.run_killed = 42; run.run_cash_spawn = 31; run.run_cash_taken = 29;
        run.run_cash_lost = 2; run.run_money_kills = 26; run.run_money_boss = 40; run.ach_bonus_money = 14;
        // Where a real completion leaves the ship: above the top after its fly-off, so its
        // pods and engine flames stay out of the picture.
        run.player_y = FLY_OFF_Y;
        // The anchor is a separate copy of the ship's position, so it has to follow the new
        // player_y before the ship is placed.
        run.ship_anchor = {float(run.player_x), float(run.player_y)};
        _place_ship();
        screen = Screen::Complete;
        _hide_hud();
        _show_complete();
    }
}

void Game::_after_start() {
    // Calls the back handler directly, with no key event and no frame in between, so the two log
    // lines differ only by what _on_back() did at once.
    if (sw.back_test) {
        log(std::string("BACK перед: ") + name(screen) + " пауза=" + bool_str(paused));
        _on_back();
        log(std::string("BACK после: ") + name(screen) + " пауза=" + bool_str(paused) + " панель=" + bool_str(pause_root && pause_root->visible));
    }
    if (!sw.shot_path.empty()) _start_capture();
}

// Queues the key press and books its release 0.15 s ahead; test_tick() sends the release. A press
// at 0.70 ends in the first frame at or after 0.85, and pressing the same key again before that
// moves the release later.
void Game::_ptest(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    plat.input().push(e);
    test_hold[k] = time + 0.15;
}

void Game::_release(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = k;
    plat.input().push(e);
}

// The freed flag is tested before visible, so a sprite already given up counts as not shown even
// if its visible flag is still set. A null pointer gives the same answer.
std::string Game::_vis(const Sprite* s) const { return (s && !s->freed && s->visible) ? "да" : "нет"; }

// Unlike _ptest(), this bypasses the queue: press and release are both handled before the call
// returns. They share one event, so finger and position are identical and the tap contains no
// movement.
void Game::_tap(Vec2 field_pos) {
    InputEvent e;
    e.type = InputEvent::Type::Press;
    e.finger = 0;
    e.pos = _game_to_event(field_pos);
    handle_event(e);
    e.type = InputEvent::Type::Release;
    handle_event(e);
}

void Game::test_tick() {
    // A negative resize_at means that no resize is pending.
    if (resize_at >= 0) _resize_tick();
    if (sw.rocket_log) _sidelog_tick();
    // Due releases go out before the drivers below press anything new. erase() returns the next
    // entry, so the iterator is advanced by hand only when nothing was removed.
    for (auto it = test_hold.begin(); it != test_hold.end();) {
        if (time >= it->second) { _release(it->first); it = test_hold.erase(it); }
        else ++it;
    }
    if (sw.ui_flow) _ui_flow_tick();
    if (sw.rocket_test) _rocket_test_tick();
    if (sw.beam_test) _beam_test_tick();
    // The key is only queued at 0.7, so its effect is read at 1.3, after later frames have had
    // time to poll it. The longer scripts below are built the same way: one step presses, the next
    // reports.
    if (sw.esc_test) {
        if (due(esc_step, 0, time, 0.7)) {
            log(std::string("ESC до: ") + name(screen) + " пауза=" + bool_str(paused));
            _ptest(Key::Escape);
        }
        if (due(esc_step, 1, time, 1.3))
            log(std::string("ESC после: ") + name(screen) + " пауза=" + bool_str(paused) + " панель=" +
                bool_str(pause_root && pause_root->visible));
    }
    if (sw.swipe_test) _swipe_test_tick();
    if (sw.ars_debug) _ars_debug_tick();
    if (sw.ars_test) _ars_test_tick();
    if (sw.big_test) _big_test_tick();
    if (sw.ach_test) _ach_test_tick();
    // Even steps press and odd steps report the screen reached beside the one expected. Each
    // script has its own counter, so scripts switched on together do not use up each other's
    // steps.
    if (sw.flow_test) {
        if (due(flow_step, 0, time, 0.9)) _ptest(Key::Enter);
        if (due(flow_step, 1, time, 1.6)) log(fmt("flow 1: ENTER на титульном -> экран %s (ждём levels)", name(screen)));
        if (due(flow_step, 2, time, 2.2)) _ptest(Key::Enter);
        if (due(flow_step, 3, time, 2.9))
            log(fmt("flow 2: ENTER на плитке -> экран %s (ждём hangar), уровень %d, diff_setting=%d", name(screen),
                    int(sel_level), int(prog.diff_setting)));
        if (due(flow_step, 4, time, 3.4)) _ptest(Key::Space);
        if (due(flow_step, 5, time, 7.2))
            log(fmt("flow 3: SPACE (START) в ангаре -> экран %s (ждём play), уровень %lld, сложность %d", name(screen),
                    (long long)(run.level), int(run.diff)));
    }
    if (sw.debug_death) _death_test_tick();
    if (sw.boss_test) _boss_test_tick();
    // Walks from the title to settings and back, then on through the levels and the hangar into
    // play. Each press relies on the screen left by the one before, so the order and the gaps
    // matter.
    if (sw.title_test) {
        if (due(test_step, 0, time, 0.8)) _ptest(Key::Down);
        if (due(test_step, 1, time, 1.3))
            log(fmt("тест 1: DOWN -> экран %s, курсор %d (ждём title, 1 = SETTINGS)", name(screen), int(title_cursor)));
        if (due(test_step, 2, time, 1.8)) _ptest(Key::Enter);
        if (due(test_step, 3, time, 2.4)) log(fmt("тест 2: ENTER -> экран %s (ждём settings)", name(screen)));
        if (due(test_step, 4, time, 2.9)) _ptest(Key::A);
        if (due(test_step, 5, time, 3.4))
            log(fmt("тест 3: A -> экран %s, курсор %d (ждём title, 1)", name(screen), int(title_cursor)));
        if (due(test_step, 6, time, 3.9)) _ptest(Key::Up);
        if (due(test_step, 7, time, 4.3)) log(fmt("тест 4: UP -> курсор %d (ждём 0 = START GAME)", int(title_cursor)));
        if (due(test_step, 8, time, 4.7)) _ptest(Key::Enter);
        if (due(test_step, 9, time, 5.3)) log(fmt("тест 5: ENTER (START GAME) -> экран %s (ждём levels)", name(screen)));
        if (due(test_step, 10, time, 5.8)) _ptest(Key::Enter);
        if (due(test_step, 11, time, 6.4))
            log(fmt("тест 6: ENTER на плитке -> экран %s (ждём hangar), уровень %d, diff_setting=%d", name(screen),
                    int(sel_level), int(prog.diff_setting)));
        if (due(test_step, 12, time, 6.9)) _ptest(Key::Space);
        if (due(test_step, 13, time, 7.7))
            log(fmt("тест 7: SPACE (START) в ангаре -> экран %s (ждём play), уровень %lld, сложность %d", name(screen),
                    (long long)(run.level), int(run.diff)));
    }
}

void Game::_replay_tick() {
    // Counts frames, not seconds. The button is chosen at frame 20 and acted on at frame 24, and
    // the exact comparisons keep either block from running twice.
    ++replay_frames;
    if (replay_frames == 20) result_btn = 1;
    if (replay_frames == 24) {
        log(std::string("replaytest: экран до=") + name(screen));
        _complete_action();
        log(fmt("replaytest: после REPLAY экран=%s уровень=%d", name(screen), int(sel_level)));
        _quit(0);
    }
}

void Game::_idle_tick() {
    // The first frame turns the demo off and sets a finger target 20 px to the right of the ship;
    // later frames only watch the ship move.
    if (idle_frames == 0) {
        demo = false;
        finger_target = {float(run.player_x + 20), float(run.player_y)};
        finger_follow = true;
    }
    // Logs frames 0, 10 and so on up to 110, then quits after 120. The exact position is printed
    // beside the rounded one, so motion smaller than a pixel can be seen: 100.500 shows as 101.
    if (idle_frames % 10 == 0)
        log(fmt("idle кадр %d: x=%.3f y=%.3f (на экране %d,%d)", int(idle_frames), run.player_x, run.player_y,
                int(std::lround(run.player_x)), int(std::lround(run.player_y))));
    if (++idle_frames >= 120) _quit(0);
}

void Game::_touch_tick() {
    if (touch_frames == 0) {
        demo = false;
        // The point passes through the same clamp function by name that limits a finger, so the
        // target logged below is the clamped one and may differ from (144, 400).
        finger_target = _clamp_finger({144, 400});
        finger_follow = true;
    }
    if (touch_frames % 10 == 0)
        log(fmt("touch кадр %d: цель=(%.1f,%.1f) корабль=(%.1f,%.1f)", int(touch_frames), finger_target.x,
                finger_target.y, run.player_x, run.player_y));
    if (++touch_frames >= 120) _quit(0);
}

void Game::_metric_line(const std::string& line) {
    const char* env = std::getenv("BAL_METRIC");
    std::string name = (env && *env) ? env : "metrics.log";
    // The variable names a file, not a path: keep only its last component so it cannot
    // write outside the log folder.
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    // Cutting the path can leave nothing usable: "logs/" becomes empty and "x/.." becomes "..".
    // Both fall back to the default name, while "a/run.log" gives "run.log".
    if (name.empty() || name == "." || name == "..") name = "metrics.log";
    std::string tools = files::join(plat.resource_dir(), "tools");
    std::string dir = files::join(tools, "bal-logs");
    // Creates only the last folder, and only inside a tools folder that already exists.
    if (files::is_dir(tools) && !files::is_dir(dir)) files::make_dir(dir);
    files::append(files::join(dir, name), line + "\n");
}

// The delay runs on game time, like the drivers, so a screenshot taken after a driver's
// last step sees that step on a slow machine too.
void Game::_start_capture() {
    shot_armed = true;
    shot_at = time + sw.shot_delay;
}

// Works in stages over several frames: wait for shot_at, note the count of drawn frames, then wait
// for that count to grow. If it is 300 when the time comes, the picture is taken at 301 or later,
// so it shows a frame drawn after the moment.
void Game::_capture_tick() {
    if (!shot_armed) return;
    if (!shot_waiting_frame) {
        if (time < shot_at) return;
        shot_waiting_frame = true;
        shot_frame = plat.frames_drawn();
        return;
    }
    if (plat.frames_drawn() > shot_frame) _capture();
}

void Game::_capture() {
    // Disarmed first, so _capture_tick() cannot take a second picture.
    shot_armed = false;
    Image img;
    // Starts as a failure: if the frame cannot be read, nothing is written and the log shows
    // err=1.
    int err = 1;
    if (plat.read_frame(img)) err = write_png(sw.shot_path, img);
    log(fmt("shot: %s err=%d size=%dx%d", sw.shot_path.c_str(), err, img.w, img.h));
    log(fmt("поле: bullets=%d ebullets=%d enemies=%d nodes=%d", int(field.bullets.size()), int(field.ebullets.size()),
            int(field.enemies.size()), int(scene.count())));
    _quit(0);
}

void Game::_stats_tick() {
    // Once per 10 s of play; a new run starts the count again.
    double prev = stats_last_clock;
    // Stored before the early return, so the mark follows the clock in every call. When a new run
    // drops the clock from 47 to 0, that call returns and the next compares with 0.
    stats_last_clock = run.level_clock;
    // A line is due when the clock enters another block of ten seconds: 19.98 to 20.01 goes from
    // block 1 to block 2. A clock that stands still gives none, and a jump over several blocks
    // gives just one.
    if (!sw.stats_test || run.level_clock <= prev || std::floor(run.level_clock / 10) <= std::floor(prev / 10)) return;
    std::string boss_hp = boss ? fmt("%d/%d", int(boss->hp), int(boss->hp_max)) : "нет";
    std::string line = fmt("стат t=%.0f волна %lld/%lld hp %lld/%lld враги %lld/%lld деньги %lld урон %lld босс %s (%s)", run.level_clock,
                           (long long)(run.wave), (long long)(levels::waves_for(run.level, run.diff)), (long long)(run.hp), (long long)(run.hp_max), (long long)(run.run_killed),
                           (long long)(run.run_spawn), (long long)(prog.money), (long long)(run.run_dmg), boss ? "да" : "нет", boss_hp.c_str());
    log(line);
    _metric_line(line);
}
// _rhythm_tick and _sound_test_tick live with the sound, in src/audio/sound_drivers.cpp.
// The coin and achievement drivers live in src/economy/economy_drivers.cpp.

// Drivers of subsystems not built yet.
void Game::_sidelog_tick() {
    if (screen != Screen::Play || time < sidelog_next) return;
    // Aims at the next whole second: a line at 12.4 sets the next for 13. Seconds missed outside
    // play are not made up.
    sidelog_next = std::floor(time) + 1;
    int64_t in_flight = 0;
    for (const auto& b : field.bullets)
        if (b->rocket && b->max_life == 3.0) ++in_flight;  // side rockets live 3 s, missiles 5 s
    Vec2 ship_pt = run.ship_anchor;
    // How far the left pod is from where it wants to be, both measured as offsets from the ship.
    // In the log below the recoil is taken out of the vertical distance and printed by itself, so
    // a kick is not mistaken for drift.
    Vec2 lag = _pod_want_offset(-1, pod_ship_vel) - pod_off_a;
    log(fmt("sidelog: t=%.1f lvl=%lld темп=%.2f с урон=%.2f залпов=%d ракет на поле=%d | блок: отставание=%.1f, "
            "удаление=%.1f, по вертикали=%.1f px | отдача блока=%.2f px",
            time, (long long)(prog.rocket_lvl), _side_rocket_rate(), _side_rocket_dmg(), int(rocket_salvos), int(in_flight),
            double(lag.length()), double((pod_pos_a - ship_pt).length()),
            double(pod_pos_a.y - ship_pt.y) - pod_kick_a, pod_kick_a));
}
void Game::_rocket_test_tick() {
    // Counts enemy rockets within reach of the ship's present position; a reach of 1e9 takes in
    // the whole field.
    auto rockets_near = [this](double reach) {
        int n = 0;
        for (const auto& b : field.ebullets)
            if (b->kind == enemy_data::ShotKind::Rocket && std::hypot(b->pos.x - run.player_x, b->pos.y - run.player_y) <= reach) ++n;
        return n;
    };
    if (due(rocket_step, 0, time, 1.0)) {
        // Starts 130 px above the ship at 22 px/s, so by the check 1.4 s later it has fallen only
        // about 31 px. It cannot have reached a ship that stayed in place, so a count of 0 points
        // to a shot.
        _ebullet({float(run.player_x), float(run.player_y - 130)}, {0, 22}, 1, enemy_data::ShotKind::Rocket);
        log(fmt("rockettest: ракета выпущена t=%.2f (игрок %.0f,%.0f)", time, run.player_x, run.player_y));
    }
    if (due(rocket_step, 1, time, 2.4))
        log(fmt("rockettest: ракет на поле=%d (ждали 0 — сбита своим выстрелом)", rockets_near(1e9)));
    if (due(rocket_step, 2, time, 3.0)) {
        // Only 8 px away at 60 px/s, so it should touch within about 0.13 s. Had it passed through
        // a ship that kept still, it would be some 22 px beyond at the check, still inside the 60
        // px counted.
        _ebullet({float(run.player_x), float(run.player_y - 8)}, {0, 60}, 1, enemy_data::ShotKind::Rocket);
        log(fmt("rockettest: ракета выпущена вплотную к кораблю t=%.2f", time));
    }
    if (due(rocket_step, 3, time, 3.5))
        log(fmt("rockettest: ракет рядом с кораблём=%d (ждали 0 — исчезла при касании)", rockets_near(60)));
}

void Game::_beam_test_tick() {
    // The replay variant of the UI flow needs a quiet field.
    if (sw.ui_replay || time < 1.0 || !field.ebeams.empty()) return;
    _ebeam({144, 80}, {0, 1}, 380, 1);
}
// The menu drivers (tap check, UI flow, swipe and arsenal tests) are in src/ui/menu_drivers.cpp.
void Game::_death_test_tick() {
    // Counts only pick-ups that are worth something; the pickups.size() in the same log lines
    // counts all of them.
    auto valued = [this] {
        int n = 0;
        for (const auto& p : field.pickups) n += p->value > 0;
        return n;
    };
    if (due(death_step, 0, time, 5.0)) {
        prog.money = sat::add(prog.money, 5);
        _drop_money({144, 200}, 3, 1);
        log(fmt("до смерти: монет на поле=%d, деньги=%lld", int(field.pickups.size()), (long long)(prog.money)));
        // Read after the 5 are added, so it is the sum held at the moment of death. Clearing
        // invuln lets the hit land, and the lines up to the next step show the state before
        // another frame runs.
        int64_t before = prog.money;
        run.invuln = 0;
        _hit_player(99);
        log(fmt("смерть: hp=%lld, монет=%d, деньги=%lld (было %lld), экран=%s, задержка=%.1f", (long long)(run.hp), int(field.pickups.size()),
                (long long)(prog.money), (long long)(before), name(screen), run.go_delay));
        log(fmt("на экране в момент смерти: %lld (ждём %lld — старт падения)", (long long)(_shown_money()), (long long)(before)));
        log(fmt("ценных звёзд после смерти: %d (ждём 0)", valued()));
    }
    if (due(death_step, 1, time, 5.6))
        log(fmt("через 0.6 с после смерти: на экране %lld, реально %lld, анимация идёт=%s", (long long)(_shown_money()), (long long)(prog.money),
                money_drop_t >= 0 ? "да" : "нет"));
    if (due(death_step, 2, time, 7.0)) {
        // By now the 1.3 s game-over delay has run out, so the title and button can be checked.
        // The money is compared with what the level began with, and a missing button reports y as
        // 0.
        log(fmt("через 2.1 с после смерти: экран %s, монет %d, деньги=%lld (ждём %lld), на экране %lld, GAME OVER=%s, "
                "кнопка=%s y=%.0f",
                name(screen), int(field.pickups.size()), (long long)(prog.money), (long long)(run.level_start_money), (long long)(_shown_money()),
                _vis(go_title).c_str(), _vis(go_btn).c_str(), go_btn ? double(go_btn->pos.y) : 0.0));
        log("значки после смерти: " + ach.hud_state());
    }
    if (due(death_step, 3, time, 8.5)) _ptest(Key::R);
    // The key is read by the next frames' polling, so the screen is reported a little later.
    if (due(death_step, 4, time, 8.6)) log(fmt("после R: экран %s (ждём hangar)", name(screen)));
    if (due(death_step, 5, time, 9.5)) {
        // Counts the achievement icons still visible, passing over entries with no node or a freed
        // one.
        int shown = 0;
        for (const auto& a : ach.hud) shown += a.node && !a.node->freed && a.node->visible;
        log(fmt("в ангаре: экран %s, GAME OVER=%s, кнопка=%s, подпись=%s, значков на экране=%d (ждём 0)", name(screen),
                _vis(go_title).c_str(), _vis(go_btn).c_str(), _vis(go_btn_text).c_str(), shown));
    }
}
void Game::_boss_test_tick() {
    // The same switch has already started the level and the boss in _apply_debug_start(). The
    // later steps check that play goes on during the fly-off and that the result screen follows
    // it.
    if (due(boss_step, 0, time, 1.0)) {
        _damage_boss(9999);
        log(fmt("сразу после убийства: деньги=%lld, звёзд на поле=%d", (long long)(prog.money), int(field.pickups.size())));
    }
    if (due(boss_step, 1, time, 4.5))
        log(fmt("после сбора: экран %s (ждём play — полёт), деньги=%lld, y корабля=%.0f", name(screen), (long long)(prog.money),
                run.player_y));
    if (due(boss_step, 2, time, 8.0))
        log(fmt("после полёта: экран %s (ждём complete), деньги=%lld", name(screen), (long long)(prog.money)));
}

void Game::_fx_demo_tick(double delta) {
    if (!sw.fx_demo) return;
    fx_demo_t += delta;
    if (fx_demo_t < 0.4) return;
    // Subtracting keeps the remainder, so the average pace holds: 0.412 leaves 0.012. One effect
    // is made per call, so after a 1 s frame the 0.6 left over gives the next one in the following
    // frame.
    fx_demo_t -= 0.4;
    Vec2 p{float(dice::uniform_real(rng, 40, 248)), float(dice::uniform_real(rng, 120, 380))};
    look.burst(p, FX_COLORS(), 16, 0.6);
    look.ring(p, ENEMY_GLOW[dice::uniform_int(rng, 0, 2)]);
}
