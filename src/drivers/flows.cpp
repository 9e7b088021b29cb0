// Drivers that walk the screens by keys and report where each step lands: the title and its
// menus (--titletest, --flowtest), Escape and the back request (--esctest, --goback), a death
// and the way back to the hangar (--deathtest), a boss's end (--bosstest), the result screen's
// REPLAY (--replaytest) and START in the hangar (--shopauto). Each line says what it expects.
#include "core/format.h"
#include "core/sat.h"
#include "drivers/kit.h"

namespace drivers {
namespace {

// Walks title, settings, title, level tiles, hangar and play by pressing a key in one step and
// logging the result in the next, 0.4 to 0.8 s later. Nothing is compared in code: the expected
// value stands in the line after "ждём" (expecting), and the walk goes on by the clock even when a
// screen is not the expected one.
class TitleTest : public Driver {
public:
    // The Kit is a local of attach, so the references are taken out of it and the Kit itself is
    // not kept.
    explicit TitleTest(Kit& k) : g(k.g), keys(k.keys) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame) return;
        const double t = g.time;
        // Numbers and times both rise down the list, so a step put in between needs the ones after
        // it renumbered. The same holds for the other drivers here that use due.
        if (due(step_, 0, t, 0.8)) keys.press(Key::Down);
        if (due(step_, 1, t, 1.3))
            g.log(fmt("тест 1: DOWN -> экран %s, курсор %d (ждём title, 1 = SETTINGS)", name(g.screen), int(g.title.cursor())));
        if (due(step_, 2, t, 1.8)) keys.press(Key::Enter);
        if (due(step_, 3, t, 2.4)) g.log(fmt("тест 2: ENTER -> экран %s (ждём settings)", name(g.screen)));
        // Leaving the settings should bring back the title with the cursor still on SETTINGS, not
        // reset to the top.
        if (due(step_, 4, t, 2.9)) keys.press(Key::Escape);
        if (due(step_, 5, t, 3.4))
            g.log(fmt("тест 3: ESC -> экран %s, курсор %d (ждём title, 1)", name(g.screen), int(g.title.cursor())));
        // Needed because the cursor is expected on 1 after Escape; without it the Enter of step 8
        // would open the settings again instead of starting the game.
        if (due(step_, 6, t, 3.9)) keys.press(Key::Up);
        if (due(step_, 7, t, 4.3)) g.log(fmt("тест 4: UP -> курсор %d (ждём 0 = START GAME)", int(g.title.cursor())));
        if (due(step_, 8, t, 4.7)) keys.press(Key::Enter);
        if (due(step_, 9, t, 5.3)) g.log(fmt("тест 5: ENTER (START GAME) -> экран %s (ждём levels)", name(g.screen)));
        if (due(step_, 10, t, 5.8)) keys.press(Key::Enter);
        if (due(step_, 11, t, 6.4))
            g.log(fmt("тест 6: ENTER на плитке -> экран %s (ждём hangar), уровень %d, diff_setting=%d", name(g.screen),
                      int(g.sel_level), int(g.prog.diff_setting)));
        if (due(step_, 12, t, 6.9)) keys.press(Key::Space);
        if (due(step_, 13, t, 7.7))
            g.log(fmt("тест 7: SPACE (START) в ангаре -> экран %s (ждём play), уровень %lld, сложность %d", name(g.screen),
                      (long long)(g.run.level), int(g.run.diff)));
    }

private:
    Game& g;
    // attach hands the unique_ptr of the held keys to the game, but the object itself does not
    // move, so this reference stays good afterwards.
    HeldKeys& keys;
    int64_t step_ = 0;
};

// The short way from title to play, without the detour through the settings. The first Enter
// relies on the title cursor standing on START GAME.
class FlowTest : public Driver {
public:
    explicit FlowTest(Kit& k) : g(k.g), keys(k.keys) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame) return;
        const double t = g.time;
        if (due(step_, 0, t, 0.9)) keys.press(Key::Enter);
        if (due(step_, 1, t, 1.6)) g.log(fmt("flow 1: ENTER на титульном -> экран %s (ждём levels)", name(g.screen)));
        if (due(step_, 2, t, 2.2)) keys.press(Key::Enter);
        if (due(step_, 3, t, 2.9))
            g.log(fmt("flow 2: ENTER на плитке -> экран %s (ждём hangar), уровень %d, diff_setting=%d", name(g.screen),
                      int(g.sel_level), int(g.prog.diff_setting)));
        if (due(step_, 4, t, 3.4)) keys.press(Key::Space);
        // Looks 3.8 s after SPACE, where TitleTest looks after 0.8 s, so this line also shows
        // whether play is still the current screen some seconds into the level.
        if (due(step_, 5, t, 7.2))
            g.log(fmt("flow 3: SPACE (START) в ангаре -> экран %s (ждём play), уровень %lld, сложность %d", name(g.screen),
                      (long long)(g.run.level), int(g.run.diff)));
    }

private:
    Game& g;
    HeldKeys& keys;
    int64_t step_ = 0;
};

// Presses Escape once on whatever screen the other switches opened, and logs the screen and pause
// state on both sides of it. No expected result is printed, as it depends on that screen.
class EscTest : public Driver {
public:
    explicit EscTest(Kit& k) : g(k.g), keys(k.keys) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame) return;
        if (due(step_, 0, g.time, 0.7)) {
            // Logged before the press, so the line shows the state Escape has not yet touched.
            g.log(std::string("ESC до: ") + name(g.screen) + " пауза=" + bool_str(g.paused));
            keys.press(Key::Escape);
        }
        // Waits 0.6 s, since a pressed key is acted on only when the game polls its keys. The
        // panel's root is tested first, so a panel that has none prints as not visible.
        if (due(step_, 1, g.time, 1.3))
            g.log(std::string("ESC после: ") + name(g.screen) + " пауза=" + bool_str(g.paused) + " панель=" +
                  bool_str(g.pause_panel.root && g.pause_panel.root->visible));
    }

private:
    Game& g;
    HeldKeys& keys;
    int64_t step_ = 0;
};

// One back request as the start-up ends, reported before and after.
class BackTest : public Driver {
public:
    explicit BackTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        // Start comes once, as the start-up ends, so no step counter is needed.
        if (m != Moment::Start) return;
        g.log(std::string("BACK перед: ") + name(g.screen) + " пауза=" + bool_str(g.paused));
        // Called directly and not through a key, so the line after it already shows what the call
        // changed, within the same frame.
        g._on_back();
        g.log(std::string("BACK после: ") + name(g.screen) + " пауза=" + bool_str(g.paused) + " панель=" +
              bool_str(g.pause_panel.root && g.pause_panel.root->visible));
    }

private:
    Game& g;
};

// Kills the ship at 5.0 s, then follows the money display as it falls, the GAME OVER screen, and
// the R key back to the hangar, where nothing of the GAME OVER screen or the badges should be left
// showing.
class DeathTest : public Driver {
public:
    explicit DeathTest(Kit& k) : g(k.g), keys(k.keys) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame) return;
        // Counts only pickups that are worth something; the plain size of the list also includes
        // those with no value. Each comparison adds 0 or 1.
        auto valued = [this] {
            int n = 0;
            for (const auto& p : g.field.pickups) n += p->value > 0;
            return n;
        };
        const double t = g.time;
        if (due(step_, 0, t, 5.0)) {
            // Gives the death something to take away. With 100 at the start of the level and
            // nothing else earned or spent, the money stands at 105 here, and step 2 expects it to
            // be back at 100.
            g.prog.money = sat::add(g.prog.money, 5);
            // Puts at least one coin of value on the field, so the count of 0 expected after the
            // death means something.
            g.coins.drop({144, 200}, 3, 1);
            g.log(fmt("до смерти: монет на поле=%d, деньги=%lld", int(g.field.pickups.size()), (long long)(g.prog.money)));
            // Taken after the 5 is added and before the hit: the display is expected to start its
            // fall from this amount.
            int64_t before = g.prog.money;
            // Has to come before the hit, so that invulnerability left from earlier play does not
            // stand in its way. AchTest does the same.
            g.run.invuln = 0;
            g.combat.hit_player(99);
            // This line and the two after it are read in the same frame as the hit, so they show
            // what the death does at once, before any animation has moved.
            g.log(fmt("смерть: hp=%lld, монет=%d, деньги=%lld (было %lld), экран=%s, задержка=%.1f", (long long)(g.run.hp),
                      int(g.field.pickups.size()), (long long)(g.prog.money), (long long)(before), name(g.screen), g.run.go_delay));
            g.log(fmt("на экране в момент смерти: %lld (ждём %lld — старт падения)", (long long)(g.coins.shown_money()),
                      (long long)(before)));
            g.log(fmt("ценных звёзд после смерти: %d (ждём 0)", valued()));
        }
        // In the middle of the fall: the shown amount may still differ from the real one. A
        // negative money_drop_t means that no animation is running.
        if (due(step_, 1, t, 5.6))
            g.log(fmt("через 0.6 с после смерти: на экране %lld, реально %lld, анимация идёт=%s", (long long)(g.coins.shown_money()),
                      (long long)(g.prog.money), g.coins.money_drop_t() >= 0 ? "да" : "нет"));
        if (due(step_, 2, t, 7.0)) {
            // By now the money should equal what the level started with. The button may not exist,
            // in which case its y is printed as 0.
            g.log(fmt("через 2.1 с после смерти: экран %s, монет %d, деньги=%lld (ждём %lld), на экране %lld, GAME OVER=%s, "
                      "кнопка=%s y=%.0f",
                      name(g.screen), int(g.field.pickups.size()), (long long)(g.prog.money), (long long)(g.run.level_start_money),
                      (long long)(g.coins.shown_money()), g._vis(g.hud.parts().go_title).c_str(), g._vis(g.hud.parts().go_btn).c_str(),
                      g.hud.parts().go_btn ? double(g.hud.parts().go_btn->pos.y) : 0.0));
            g.log("значки после смерти: " + g.ach.hud_state());
        }
        if (due(step_, 3, t, 8.5)) keys.press(Key::R);
        // The key is read by the next frames' polling, so the screen is reported a little later.
        if (due(step_, 4, t, 8.6)) g.log(fmt("после R: экран %s (ждём hangar)", name(g.screen)));
        // A second after the first look at the hangar, checks for leftovers: the title, the button
        // and its caption, then the badges still drawn.
        if (due(step_, 5, t, 9.5)) {
            int shown = 0;
            // The tests run left to right, so a badge without a node is never dereferenced; freed
            // or hidden ones do not count.
            for (const auto& a : g.ach.hud()) shown += a.node && !a.node->freed && a.node->visible;
            g.log(fmt("в ангаре: экран %s, GAME OVER=%s, кнопка=%s, подпись=%s, значков на экране=%d (ждём 0)", name(g.screen),
                      g._vis(g.hud.parts().go_title).c_str(), g._vis(g.hud.parts().go_btn).c_str(), g._vis(g.hud.parts().go_btn_text).c_str(), shown));
        }
    }

private:
    Game& g;
    HeldKeys& keys;
    int64_t step_ = 0;
};

// Presses no keys: strikes the boss directly and then watches the stars being collected, the
// flight out and the result screen.
class BossTest : public Driver {
public:
    explicit BossTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::Frame) return;
        if (due(step_, 0, g.time, 1.0)) {
            g.boss_fight.damage(9999);
            // Read right after the blow, so the money is the amount before the stars it threw are
            // gathered; the line at 4.5 s shows it after.
            g.log(fmt("сразу после убийства: деньги=%lld, звёзд на поле=%d", (long long)(g.prog.money),
                      int(g.field.pickups.size())));
        }
        // The screen should still be play here, with the ship flying off; its y tells how far it
        // has got. Only at 8.0 s is the complete screen expected.
        if (due(step_, 1, g.time, 4.5))
            g.log(fmt("после сбора: экран %s (ждём play — полёт), деньги=%lld, y корабля=%.0f", name(g.screen),
                      (long long)(g.prog.money), g.run.player_y));
        if (due(step_, 2, g.time, 8.0))
            g.log(fmt("после полёта: экран %s (ждём complete), деньги=%lld", name(g.screen), (long long)(g.prog.money)));
    }

private:
    Game& g;
    int64_t step_ = 0;
};

// Counts the result screen's frames: REPLAY takes the cursor at the 20th, is chosen at the 24th.
class ReplayTest : public Driver {
public:
    explicit ReplayTest(Kit& k) : g(k.g) {}
    void at(Moment m, double) override {
        if (m != Moment::Complete) return;
        // Raised before the comparisons, so the first frame counts as 1. Counting frames, not
        // seconds, ties the steps to the screen's own updates at any frame rate.
        ++frames_;
        if (frames_ == 20) g.results.set_cursor(1);
        if (frames_ == 24) {
            // The screen is logged before act, because act is what changes it; the line after it
            // can already name the new one.
            g.log(std::string("replaytest: экран до=") + name(g.screen));
            g.results.act();
            g.log(fmt("replaytest: после REPLAY экран=%s уровень=%d", name(g.screen), int(g.sel_level)));
            // Ends the run with code 0 whatever screen REPLAY led to, so the outcome has to be
            // read from the log.
            g._quit(0);
        }
    }

private:
    Game& g;
    int64_t frames_ = 0;
};

// SPACE once the hangar has been open 1.2 s.
class ShopAuto : public Driver {
public:
    explicit ShopAuto(Kit& k) : g(k.g), keys(k.keys) {}
    void at(Moment m, double delta) override {
        if (m != Moment::Hangar) return;
        // Only hangar frames add to the sum and it is never reset: a visit cut short is continued
        // by the next, and once past 1.3 s no later visit presses again.
        t_ += delta;
        // A window, not a single moment: at 60 frames a second about five frames fall inside, and
        // each presses the key and writes the line.
        if (t_ > 1.2 && t_ < 1.3) {
            keys.press(Key::Space);
            g.log("автотест: нажал SPACE в ангаре");
        }
    }

private:
    Game& g;
    HeldKeys& keys;
    double t_ = 0;  // seconds spent on the hangar screen
};

}  // namespace

// The classes are private to this file, so other code reaches them only through these makers. All
// share one signature, which lets the driver table hold them as Maker pointers.
std::unique_ptr<Driver> make_title_test(Kit& k) { return std::make_unique<TitleTest>(k); }
std::unique_ptr<Driver> make_flow_test(Kit& k) { return std::make_unique<FlowTest>(k); }
std::unique_ptr<Driver> make_esc_test(Kit& k) { return std::make_unique<EscTest>(k); }
std::unique_ptr<Driver> make_back_test(Kit& k) { return std::make_unique<BackTest>(k); }
std::unique_ptr<Driver> make_death_test(Kit& k) { return std::make_unique<DeathTest>(k); }
std::unique_ptr<Driver> make_boss_test(Kit& k) { return std::make_unique<BossTest>(k); }
std::unique_ptr<Driver> make_replay_test(Kit& k) { return std::make_unique<ReplayTest>(k); }
std::unique_ptr<Driver> make_shop_auto(Kit& k) { return std::make_unique<ShopAuto>(k); }

}  // namespace drivers
