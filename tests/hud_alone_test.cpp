// The HUD on its own, without a game: it shows the money its hook counts, hands what else
// shows and hides with it back through its hooks, and its pause button pauses through a hook
// only in an unpaused run.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"
#include "screens/hud.h"
#include "screens/ui_kit.h"
#include "services_bench.h"

namespace {

struct Bench : ServiceBench {
    View view;
    UiKit kit{scene, look, prog, view};
    std::unique_ptr<Boss> boss;
    Screen screen = Screen::Play;
    bool paused = false;
    std::string lang = "en";
    int64_t money = 0;
    int pauses = 0, shown = 0, hidden = 0;
    Hud hud{scene, look, kit, run, boss, screen, paused, lang, hooks()};

    HudHooks hooks() {
        HudHooks h;
        h.sfx = [this](Sfx s, double pitch, double db) { sounds.push_back({s, pitch, db}); };
        h.pause = [this] { ++pauses; };
        h.money = [this] { return money; };
        h.shown = [this] { ++shown; };
        h.hidden = [this] { ++hidden; };
        return h;
    }
    Bench() {
        look.build_textures();
        hud.build();
    }
    bool tap(Vec2 at) {
        InputEvent e;
        e.type = InputEvent::Type::Press;
        const bool took = hud.pause_btn_input(e, at);
        e.type = InputEvent::Type::Release;
        return hud.pause_btn_input(e, at) && took;
    }
};

TEST(HudAlone, ShowsTheHookedMoneyAndHandsTheRestOfShowingAndHidingBack) {
    Bench b;
    b.hud.show();
    EXPECT_EQ(b.shown, 1);
    EXPECT_EQ(b.hidden, 0);
    EXPECT_TRUE(b.hud.parts().plate->visible);
    b.money = 12345;
    b.hud.refresh_money();
    EXPECT_EQ(b.hud.parts().money->texture->width(), pixel_font::make_texture("12,345", COL_CASH)->width());
    b.hud.hide();
    EXPECT_EQ(b.hidden, 1);
    EXPECT_FALSE(b.hud.parts().plate->visible);
    EXPECT_FALSE(b.hud.parts().go_title->visible);
}

TEST(HudAlone, APauseTapPausesThroughItsHookOnlyInAnUnpausedRun) {
    struct Case { Screen screen; bool paused; int pauses; };
    for (const Case c : {Case{Screen::Play, false, 1}, Case{Screen::Play, true, 0}, Case{Screen::Hangar, false, 0}}) {
        Bench b;
        b.hud.show();
        b.screen = c.screen;
        b.paused = c.paused;
        const Vec2 on{float(VIEW_W - 8), 8}, off{float(VIEW_W - Hud::PAUSE_HIT_W - 2), 8};
        EXPECT_EQ(b.tap(on), c.pauses == 1) << name(c.screen) << " paused " << c.paused;
        EXPECT_EQ(b.pauses, c.pauses) << name(c.screen) << " paused " << c.paused;
        ASSERT_EQ(b.sounds.size(), size_t(c.pauses));
        if (c.pauses) { EXPECT_EQ(b.sounds[0].sfx, Sfx::Tap); }
        EXPECT_FALSE(b.tap(off));  // just outside its target the press is not the button's
        EXPECT_EQ(b.pauses, c.pauses);
    }
}

}  // namespace
