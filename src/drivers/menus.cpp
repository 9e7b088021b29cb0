// Drivers of the menu screens: the settings tap check (--tapcheck), the result-screen flow
// (--uiflow), the arsenal's swipe test (--swipetest), its key and tap test (--arsenaltest)
// and its log line (--arsdebug).
#include "audio/audio.h"
#include "core/format.h"
#include "core/timers.h"
#include "drivers/kit.h"
#include "platform/files.h"
#include "platform/mixer.h"

namespace drivers {
namespace {

// Taps the settings rows as the start-up ends, reporting the switches and the buses after each.
class TapCheck : public Driver {
public:
    explicit TapCheck(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        // Only where the start-up left the settings open.
        if (m != Moment::Start || g.screen != Screen::Settings) return;
        // Sound object, mixer and bus can each be absent. A bus of -1 stands for no sound object,
        // and each of these cases prints "нет шины" instead of asking the mixer.
        auto bus = [this](bool music) {
            Mixer* mx = g.snd ? g.snd->mixer() : nullptr;
            int b = g.snd ? (music ? g.snd->music_bus : g.snd->sfx_bus) : -1;
            return mx && b >= 0 ? bool_str(mx->bus_muted(b)) : std::string("нет шины");
        };
        auto state = [&](const char* what) {
            g.log(fmt("тапы: %s -> экран=%s sfx=%s music=%s, шина эффектов заглушена=%s, шина музыки заглушена=%s", what,
                      name(g.screen), bool_str(g.prog.sfx_on).c_str(), bool_str(g.prog.music_on).c_str(),
                      bus(false).c_str(), bus(true).c_str()));
        };
        const float cx = float(VIEW_W / 2);
        const float snd_y = float(SettingsScreen::SND_Y + SettingsScreen::ROW_H / 2);
        const float reset_y = float(SettingsScreen::RESET_Y + SettingsScreen::ROW_H / 2);
        g.log(fmt("тапы: старт sfx=%s music=%s", bool_str(g.prog.sfx_on).c_str(), bool_str(g.prog.music_on).c_str()));
        // tap() calls the game's handler directly instead of queueing, so the whole check runs
        // inside this one Start call, with a line after each tap.
        tap(g, {cx, snd_y});
        state("звук 1");
        tap(g, {cx, snd_y});
        state("звук 2");
        tap(g, {cx, float(SettingsScreen::MUS_Y + SettingsScreen::ROW_H / 2)});
        state("музыка");
        tap(g, {cx, g.settings.frames()[0]->pos.y + 22});  // the middle of BACK
        state("ниже строк");
        // The last tap was aimed at BACK, so the settings are opened again before the reset row is
        // tried.
        g._open_settings();
        tap(g, {cx, reset_y});
        g.log(fmt("тапы: сброс 1 -> взведён=%s", bool_str(g.settings.armed()).c_str()));
        // Same point with no reopening in between: this tap meets whatever the first one left in
        // armed(). The progress and the save file are looked at only after it.
        tap(g, {cx, reset_y});
        const Progress& p = g.prog;
        g.log(fmt("тапы: сброс 2 -> взведён=%s деньги=%lld открыто=%lld оружие=%d уровни=%lld/%lld/%lld/%lld сложность=%d "
                  "достижений=%d сохранение=%s",
                  bool_str(g.settings.armed()).c_str(), (long long)(p.money), (long long)(p.unlocked), int(p.owned.size()),
                  (long long)(p.speed_lvl), (long long)(p.armor_lvl), (long long)(p.magnet_lvl), (long long)(p.rocket_lvl),
                  int(p.diff_setting), int(p.ach.size()), yes_no(files::exists(g.save_file.path())).c_str()));
    }

private:
    Game& g;
};

// On the result screen: NEXT LEVEL (or REPLAY with --uiflow=replay), then START in the hangar.
class UiFlow : public Driver {
public:
    explicit UiFlow(Kit& k) : g(k.g), keys(k.keys) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame) return;
        // The screen test guards step 0 alone. Later steps press keys that are meant to leave the
        // result screen, so testing it there would stall the script.
        if (step_ == 0 && g.screen != Screen::Complete) return;
        const double t = g.time;
        const bool replay = g.sw.ui_replay;
        // The moments are absolute `time`, not delays from the step before. The checks are
        // separate ifs in rising order, so one late frame can run several: at t = 1.7 with step_
        // still 0, steps 0 and 1 both run.
        if (due(step_, 0, t, 0.7)) {
            // Cursor 0 is NEXT LEVEL and 1 is REPLAY, the same order as btn_texts.
            g.results.set_cursor(replay ? 1 : 0);
            g.results.open();
            if (replay) g.log(fmt("uiflow: выбрал REPLAY (виден=%s), жму ENTER", g._vis(g.results.parts().btn_texts[1]).c_str()));
            else g.log(fmt("uiflow: выбран NEXT LEVEL (REPLAY виден=%s), жму ENTER", g._vis(g.results.parts().btn_texts[1]).c_str()));
            // The key goes through the input queue, so its outcome is logged by the next step.
            // That step is due at 1.6, well after the release at about 0.85.
            keys.press(Key::Enter);
        }
        if (due(step_, 1, t, 1.6)) {
            g.log(fmt("uiflow: ENTER -> экран=%s, жму SPACE", name(g.screen)));
            keys.press(Key::Space);
        }
        if (due(step_, 2, t, 2.5)) {
            g.log(fmt("uiflow: SPACE -> экран=%s, жму SPACE ещё раз", name(g.screen)));
            keys.press(Key::Space);
        }
        // Presses nothing, only reports. step_ is then 4, which no check matches, so the driver
        // stays idle.
        if (due(step_, 3, t, 3.3))
            g.log(fmt("uiflow: экран=%s; в бою видно — NEXT=%s REPLAY=%s HUD=%s", name(g.screen),
                      g._vis(g.results.parts().btn_texts[0]).c_str(), g._vis(g.results.parts().btn_texts[1]).c_str(), g._vis(g.hud.parts().plate).c_str()));
    }

private:
    Game& g;
    HeldKeys& keys;
    int64_t step_ = 0;
};

// Drags the arsenal list down and then up by 100 units and logs the cursor beside the row
// expected. The cursor counts from 0 and the log from 1: it is set to 8, printed as 9, expected at
// 7 after the first drag and at 9 again after the second.
class SwipeTest : public Driver {
public:
    explicit SwipeTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame) return;
        if (due(step_, 0, g.time, 0.8)) {
            g.arsenal.set_cursor(8);
            g.log(fmt("свайп: окно %dx%d, поле %.0fx%.0f, строк видно %d, курсор %lld", g.plat.window_w(), g.plat.window_h(),
                      VIEW_W, g.view.h, int(g.arsenal.visible_rows), (long long)(g.arsenal.cursor() + 1)));
            // All seven events are queued in this one frame; the result is read 0.4 s later, in
            // the next step.
            swipe(100);
        }
        if (due(step_, 1, g.time, 1.2)) {
            g.log(fmt("свайп вниз на 100: курсор %lld (ждём 7)", (long long)(g.arsenal.cursor() + 1)));
            swipe(-100);
        }
        if (due(step_, 2, g.time, 1.6))
            g.log(fmt("свайп вверх на 100: курсор %lld (ждём 9)", (long long)(g.arsenal.cursor() + 1)));
    }

private:
    // A finger put down mid-screen and dragged `dy` units in five moves, then lifted.
    void swipe(double dy) {
        // The start depends on the direction so that the drag stays mid-screen: 160 to 260 going
        // down, 300 to 200 going up.
        const Vec2 from{float(VIEW_W / 2), float(dy > 0 ? 160 : 300)};
        InputEvent e;
        e.finger = 3;
        e.type = InputEvent::Type::Press;
        e.pos = g.controls.game_to_event(from);
        g.plat.input().push(e);
        e.type = InputEvent::Type::Drag;
        for (int i = 1; i <= 5; ++i) {
            // dy is a double, so the division keeps fractions. For dy = 100 from 160 the moves end
            // at 180, 200, 220, 240 and 260.
            Vec2 to{from.x, float(from.y + dy * i / 5)};
            Vec2 prev = g.controls.game_to_event({from.x, float(from.y + dy * (i - 1) / 5)});
            e.pos = g.controls.game_to_event(to);
            // Both ends are converted before subtracting, so rel is in event units like pos, not
            // in field units.
            e.rel = e.pos - prev;
            g.plat.input().push(e);
        }
        e.type = InputEvent::Type::Release;
        // The event is reused: pos stays at the end of the last drag, while rel is cleared so the
        // release carries no movement.
        e.rel = {};
        g.plat.input().push(e);
    }

    Game& g;
    int64_t step_ = 0;
};

// Twice a second on the arsenal: the cursor, the window of rows and the tracked touch.
class ArsDebug : public Driver {
public:
    explicit ArsDebug(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        // cadence comes last in the condition, so last_ is left alone while another screen is up.
        if (m != Moment::Frame || g.screen != Screen::Arsenal || !timers::cadence(last_, g.time, 0.5)) return;
        g.log(fmt("арс: t=%.1f курсор %lld, окно с %d, сдвиг %d, тач %d, %.0f точек высоты", g.time,
                  (long long)(g.arsenal.cursor() + 1), int(g.arsenal.row0() + 1), int(g.arsenal.shift()),
                  int(g.arsenal.touch_id()), g.view.h));
    }

private:
    Game& g;
    double last_ = 0;  // `time` when the last line fell due
};

// DOWN ten times, a tap on the price, a tap on the row, SPACE; each reported in the next step.
class ArsTest : public Driver {
public:
    explicit ArsTest(Kit& k) : g(k.g), keys(k.keys) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame) return;
        static const char* const NAMES[13] = {"DOWN 1", "DOWN 2", "DOWN 3", "DOWN 4", "DOWN 5", "DOWN 6", "DOWN 7",
                                              "DOWN 8", "DOWN 9", "DOWN 10", "тап по цене", "тап по строке", "SPACE"};
        // Taken before due() raises step_, so the rest of the call works with the step that has
        // just fallen due. At most one step runs per frame.
        const int64_t i = step_;
        // Steps 0 to 12 act and step 13 only reports, so NAMES[i - 1] stays within its 13 entries.
        // Step 0 is due at 0.9, step 10 at 4.4 and step 13 at 5.45. The 0.35 s spacing outlasts
        // the 0.15 s hold, so each DOWN can be a fresh press.
        if (i > 13 || !due(step_, i, g.time, 0.9 + 0.35 * double(i))) return;
        if (i > 0)
            g.log(fmt("арсенал-тест: %s -> курсор %lld, деньги %lld, уровень %lld, экран %s", NAMES[i - 1],
                      (long long)(g.arsenal.cursor() + 1), (long long)(g.prog.money),
                      (long long)(g.combat.gun_lvl(g.arsenal.cursor())), name(g.screen)));
        // The middle of the cursor's row as it stands on screen, allowing for scrolling: with the
        // cursor at 8 and row0 at 5 it is the fourth visible row, three pitches below LIST_Y.
        const float row_y =
            float(ArsenalScreen::LIST_Y + g.arsenal.pitch() * double(g.arsenal.cursor() - g.arsenal.row0()) + UiKit::ROW_H / 2);
        // Keys wait in the input queue while taps reach the handler at once; either way the report
        // comes a step later. The price tap aims half of BUY_W in from the row's right edge.
        if (i < 10) keys.press(Key::Down);
        else if (i == 10) tap(g, {float(VIEW_W - UiKit::ROW_X - UiKit::BUY_W / 2), row_y});
        else if (i == 11) tap(g, {120, row_y});
        else if (i == 12) keys.press(Key::Space);
    }

private:
    Game& g;
    HeldKeys& keys;
    int64_t step_ = 0;
};

}  // namespace

// The classes are local to this file, so the makers are how the table reaches them, and their
// signatures must match Maker. A driver keeps references to the Game, and some to the HeldKeys,
// but not to the Kit: those two must outlive it.
std::unique_ptr<Driver> make_tap_check(Kit& k) { return std::make_unique<TapCheck>(k); }
std::unique_ptr<Driver> make_ui_flow(Kit& k) { return std::make_unique<UiFlow>(k); }
std::unique_ptr<Driver> make_swipe_test(Kit& k) { return std::make_unique<SwipeTest>(k); }
std::unique_ptr<Driver> make_ars_debug(Kit& k) { return std::make_unique<ArsDebug>(k); }
std::unique_ptr<Driver> make_ars_test(Kit& k) { return std::make_unique<ArsTest>(k); }

}  // namespace drivers
