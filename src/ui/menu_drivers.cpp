// Test drivers of the menu screens: the settings tap check, the result-screen flow, the
// arsenal swipe test, the arsenal test and the arsenal log line.
#include <algorithm>
#include <cmath>
#include "audio/audio.h"
#include "core/format.h"
#include "core/game.h"
#include "core/timers.h"
#include "platform/files.h"
#include "platform/mixer.h"

namespace {

// A driver step runs in the first frame after its moment once the step before it has run.
bool due(int64_t& step, int64_t idx, double now, double moment) {
    // The step counter moves on before the caller's body runs, so each step happens once. Several
    // steps can run in one frame after a long pause: if the time jumps from 0.5 to 1.7, the steps
    // set for 0.7 and 1.6 both run, in order.
    if (step != idx || now < moment) return false;
    ++step;
    return true;
}

std::string yes_no(bool b) { return b ? "да" : "нет"; }

}  // namespace

// Taps go through the input handler at once, exactly as a finger would.
void Game::_tap_check() {
    // Gives the mute state as the mixer has it, or the "no bus" text when there is no sound
    // object, no mixer or a negative bus index.
    auto bus = [this](bool music) {
        Mixer* m = snd ? snd->mixer() : nullptr;
        int b = snd ? (music ? snd->music_bus : snd->sfx_bus) : -1;
        return m && b >= 0 ? bool_str(m->bus_muted(b)) : std::string("нет шины");
    };
    // Logs the saved switches beside the real state of the buses, so that a switch that changed
    // without its bus shows up in one line.
    auto state = [&](const char* what) {
        log(fmt("тапы: %s -> экран=%s sfx=%s music=%s, шина эффектов заглушена=%s, шина музыки заглушена=%s", what,
                name(screen), bool_str(prog.sfx_on).c_str(), bool_str(prog.music_on).c_str(), bus(false).c_str(),
                bus(true).c_str()));
    };
    const float cx = float(VIEW_W / 2);
    log(fmt("тапы: старт sfx=%s music=%s", bool_str(prog.sfx_on).c_str(), bool_str(prog.music_on).c_str()));
    // Each tap aims at the middle of a row, its top plus half its height. The sound row is tapped
    // twice, with a log line after each tap, to record both results.
    _tap({cx, float(SET_SND_Y + SET_ROW_H / 2)});
    state("звук 1");
    _tap({cx, float(SET_SND_Y + SET_ROW_H / 2)});
    state("звук 2");
    _tap({cx, float(SET_MUS_Y + SET_ROW_H / 2)});
    state("музыка");
    _tap({cx, float(404 + EXTRA_Y)});
    state("ниже строк");
    // Opens the settings again so that the reset taps start from that screen, whatever the tap
    // below the rows did.
    _open_settings();
    // The reset row is also tapped twice. The armed flag is logged after each tap, and the second
    // line adds the progress and whether the save file exists on disk.
    _tap({cx, float(SET_RESET_Y + SET_ROW_H / 2)});
    log(fmt("тапы: сброс 1 -> взведён=%s", bool_str(reset_armed).c_str()));
    _tap({cx, float(SET_RESET_Y + SET_ROW_H / 2)});
    log(fmt("тапы: сброс 2 -> взведён=%s деньги=%lld открыто=%lld оружие=%d уровни=%lld/%lld/%lld/%lld сложность=%d "
            "достижений=%d сохранение=%s",
            bool_str(reset_armed).c_str(), (long long)(prog.money), (long long)(prog.unlocked), int(prog.owned.size()), (long long)(prog.speed_lvl),
            (long long)(prog.armor_lvl), (long long)(prog.magnet_lvl), (long long)(prog.rocket_lvl), int(prog.diff_setting), int(prog.ach.size()),
            yes_no(files::exists(save_file.path())).c_str()));
}

void Game::_ui_flow_tick() {
    // Only the first step waits for the result screen. The later ones must not, since the keys
    // pressed here are meant to leave it.
    if (ui_step == 0 && screen != Screen::Complete) return;
    if (due(ui_step, 0, time, 0.7)) {
        // The choice is written directly, so _show_complete has to follow to redraw the highlight
        // before Enter is pressed.
        result_btn = sw.ui_replay ? 1 : 0;
        _show_complete();
        if (sw.ui_replay) log(fmt("uiflow: выбрал REPLAY (виден=%s), жму ENTER", _vis(comp_btn_texts[1]).c_str()));
        else log(fmt("uiflow: выбран NEXT LEVEL (REPLAY виден=%s), жму ENTER", _vis(comp_btn_texts[1]).c_str()));
        _ptest(Key::Enter);
    }
    // Each step first logs the screen that the previous key led to, and only then presses the next
    // one.
    if (due(ui_step, 1, time, 1.6)) {
        log(fmt("uiflow: ENTER -> экран=%s, жму SPACE", name(screen)));
        _ptest(Key::Space);
    }
    if (due(ui_step, 2, time, 2.5)) {
        log(fmt("uiflow: SPACE -> экран=%s, жму SPACE ещё раз", name(screen)));
        _ptest(Key::Space);
    }
    if (due(ui_step, 3, time, 3.3))
        log(fmt("uiflow: экран=%s; в бою видно — NEXT=%s REPLAY=%s HUD=%s", name(screen),
                _vis(comp_btn_texts[0]).c_str(), _vis(comp_btn_texts[1]).c_str(), _vis(hud_plate).c_str()));
}

void Game::_swipe_test_tick() {
    // A finger put down mid-screen and dragged `dy` units in five moves, then lifted.
    auto swipe = [this](double dy) {
        // The start depends on the direction: a drag of 100 goes from 160 to 260, and one of -100
        // from 300 to 200.
        const Vec2 from{float(VIEW_W / 2), float(dy > 0 ? 160 : 300)};
        InputEvent e;
        // The press, the moves and the release carry the same finger number, which makes them one
        // gesture.
        e.finger = 3;
        e.type = InputEvent::Type::Press;
        e.pos = _game_to_event(from);
        plat.input().push(e);
        e.type = InputEvent::Type::Drag;
        for (int i = 1; i <= 5; ++i) {
            Vec2 at{from.x, float(from.y + dy * i / 5)};
            // The relative move is the difference of two converted points, so it is in event units
            // like the position. With dy = 100 the moves end at 20, 40, 60, 80 and 100 units from
            // the start.
            Vec2 prev = _game_to_event({from.x, float(from.y + dy * (i - 1) / 5)});
            e.pos = _game_to_event(at);
            e.rel = e.pos - prev;
            plat.input().push(e);
        }
        e.type = InputEvent::Type::Release;
        // The release keeps the last move's position and clears its relative part, so lifting the
        // finger adds no movement.
        e.rel = {};
        plat.input().push(e);
    };
    if (due(swipe_step, 0, time, 0.8)) {
        // The cursor counts from 0 and the log from 1, so 8 is logged as 9. The swipe only queues
        // its events; its effect is read in the next step, 0.4 seconds later.
        _arsenal_set_cursor(8);
        log(fmt("свайп: окно %dx%d, поле %.0fx%.0f, строк видно %d, курсор %lld", plat.window_w(), plat.window_h(),
                VIEW_W, VIEW_H_DYN, int(ars_visible), (long long)(arsenal_cursor + 1)));
        swipe(100);
    }
    if (due(swipe_step, 1, time, 1.2)) {
        log(fmt("свайп вниз на 100: курсор %lld (ждём 7)", (long long)(arsenal_cursor + 1)));
        swipe(-100);
    }
    if (due(swipe_step, 2, time, 1.6)) log(fmt("свайп вверх на 100: курсор %lld (ждём 9)", (long long)(arsenal_cursor + 1)));
}

void Game::_ars_debug_tick() {
    // On other screens the || stops before the cadence call, so ars_debug_t is left as it was.
    if (screen != Screen::Arsenal || !timers::cadence(ars_debug_t, time, 0.5)) return;
    log(fmt("арс: t=%.1f курсор %lld, окно с %d, сдвиг %d, тач %d, %.0f точек высоты", time, (long long)(arsenal_cursor + 1),
            int(ars_row0 + 1), int(ars_shift), int(ars_touch_id), VIEW_H_DYN));
}

void Game::_ars_test_tick() {
    static const char* const NAMES[13] = {"DOWN 1", "DOWN 2", "DOWN 3", "DOWN 4", "DOWN 5", "DOWN 6", "DOWN 7",
                                          "DOWN 8", "DOWN 9", "DOWN 10", "тап по цене", "тап по строке", "SPACE"};
    // Keeps the step's number, because due() raises ars_test_step before the code below uses it.
    const int64_t i = ars_test_step;
    // Steps 0 to 13 run 0.35 seconds apart, from 0.9 to 5.45. The first thirteen act: ten Downs, a
    // tap on the price, a tap on the row, then Space. Step 13 only logs what Space did. The bound
    // also keeps NAMES[i - 1] at index 12 or below.
    if (i > 13 || !due(ars_test_step, i, time, 0.9 + 0.35 * double(i))) return;
    if (i > 0)
        log(fmt("арсенал-тест: %s -> курсор %lld, деньги %lld, уровень %lld, экран %s", NAMES[i - 1],
                (long long)(arsenal_cursor + 1), (long long)(prog.money), (long long)(_gun_lvl(arsenal_cursor)), name(screen)));
    // The middle of the cursor's row, counted from the first row in the window: with the cursor at
    // 9 and ars_row0 at 5, four rows below the list's top. It is worked out anew at each step
    // because the Downs move both.
    const float row_y = float(ARS_LIST_Y + ROW_H * double(arsenal_cursor - ars_row0) + ROW_H / 2);
    if (i < 10) _ptest(Key::Down);
    else if (i == 10) _tap({float(VIEW_W - ROW_X - BUY_W / 2), row_y});
    else if (i == 11) _tap({120, row_y});
    else if (i == 12) _ptest(Key::Space);
}
