// The pause button on the HUD plate: a tap on it pauses as back does, a finger that starts
// on it never steers, one that only passes over it never pauses; it keeps clear of the rest
// of the HUD in every window shape and language, follows a resize, and shows only where
// Escape would pause.
#include <gtest/gtest.h>
#include <functional>
#include "harness.h"
#include "ink_box.h"
#include "l10n/l10n_data.h"

namespace {

struct Window { int w, h; };
// A phone-shaped window, a tall one like many phones of today, and a wide desktop one.
const Window WINDOWS[] = {{432, 768}, {1080, 2340}, {1280, 720}};

// A run under way in a window of that shape (0 × 0: the harness's own 288 × 512).
struct InRun : Harness {
    explicit InRun(Window win = {0, 0}) : Harness({"--hangar", "--noside"}) {
        if (win.w > 0) {
            plat->set_window(win.w, win.h);
            step();
        }
        tap_key(Key::Space);
        EXPECT_EQ(game->screen, Screen::Play);
        steps(3);
    }
};

// The middle of the bars, where a player aims.
Vec2 glyph_centre(Game& g) {
    const InkBox b = ink_box(g.scene, g.hud.parts().pause_btn);
    EXPECT_FALSE(b.empty()) << "the pause button is not drawn";
    return {float((b.x0 + b.x1) / 2), float((b.y0 + b.y1) / 2)};
}

void tap(Harness& h, Vec2 p, int finger = 0) {
    h.press(p, finger);
    h.step();
    h.release(p, finger);
    h.step();
}

}  // namespace

TEST(PauseButton, ATapOnItOpensThePausePanelAndThePressAloneDoesNotSteer) {
    struct Case { const char* what; std::function<Vec2(Game&)> at; bool second_finger; };
    const Case cases[] = {
        {"on the bars", glyph_centre, false},
        {"on the bars, a second finger while the first steers", glyph_centre, true},
        // The target is larger than the bars: its inner corner and the field's corner.
        {"the target's inner corner", [](Game&) { return Vec2(float(288 - Hud::PAUSE_HIT_W + 1), float(Hud::PAUSE_HIT_H - 1)); }, false},
        {"the field's corner", [](Game&) { return Vec2(287, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InRun h;
        Game& g = *h.game;
        if (c.second_finger) {
            h.press({100, 400}, 0);
            h.step();
        }
        const int64_t steering = g.controls.touch_id;
        const Vec2 target = g.controls.finger_target;
        const double x = g.run.player_x, y = g.run.player_y;
        const Vec2 at = c.at(g);
        const int finger = c.second_finger ? 1 : 0;
        h.press(at, finger);
        h.steps(10);
        EXPECT_FALSE(g.paused) << "a press is not yet a tap";
        EXPECT_EQ(g.controls.touch_id, steering);
        EXPECT_EQ(g.controls.finger_target, target);
        if (!c.second_finger) {
            EXPECT_FALSE(g.controls.finger_follow);
            EXPECT_DOUBLE_EQ(g.run.player_x, x);
            EXPECT_DOUBLE_EQ(g.run.player_y, y);
        }
        h.release(at, finger);
        h.step();
        EXPECT_TRUE(g.paused);
        EXPECT_TRUE(g.pause_panel.root->visible);
        EXPECT_EQ(g.pause_panel.cursor, 1) << "the panel opens on NO, as it does for back";
        EXPECT_EQ(g.screen, Screen::Play);
    }
}

TEST(PauseButton, JustOutsideItsTargetATouchSteers) {
    for (Vec2 at : {Vec2(float(288 - Hud::PAUSE_HIT_W - 1), 10), Vec2(280, float(Hud::PAUSE_HIT_H + 1))}) {
        InRun h;
        Game& g = *h.game;
        tap(h, at);
        EXPECT_FALSE(g.paused) << at.x << "," << at.y;
        EXPECT_TRUE(g.controls.finger_follow) << at.x << "," << at.y;
    }
}

TEST(PauseButton, OnlyAFingerThatWentDownOnItAndCameUpOnItPauses) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // press at the first point, drag through the rest, release at the last
        bool pauses, steers;
    };
    const Vec2 B{272, 12};  // replaced by the bars' centre below
    const Case cases[] = {
        {"a steering drag that crosses it and lifts on it", {{100, 300}, B, {200, 20}, B}, false, true},
        {"a steering drag that only passes over it", {{60, 300}, B, {150, 250}}, false, true},
        {"down on it, slid off into the field", {B, {144, 300}, {144, 400}}, false, false},
        {"down on it, off and back on", {B, {144, 300}, B}, true, false},
        {"down on it, a tremble", {B, B + Vec2(3, 2), B}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InRun h;
        Game& g = *h.game;
        const Vec2 centre = glyph_centre(g);
        std::vector<Vec2> path = c.path;
        for (Vec2& p : path)
            if (p == B) p = centre;
        const double x = g.run.player_x, y = g.run.player_y;
        h.press(path.front());
        h.step();
        for (size_t i = 1; i < path.size(); ++i) {
            h.drag(path[i]);
            h.step();
            EXPECT_FALSE(g.paused);
        }
        EXPECT_EQ(g.hud.pause_btn_lit(), !c.steers && path.back() == centre) << "lit only under the finger that holds it";
        h.release(path.back());
        h.steps(30);
        EXPECT_EQ(g.paused, c.pauses);
        if (c.steers) {
            EXPECT_EQ(g.controls.finger_target, g.controls.clamp_finger(path.back())) << "the drag steered to its end";
        } else {
            EXPECT_FALSE(g.controls.finger_follow);
            EXPECT_DOUBLE_EQ(g.run.player_x, x);
            EXPECT_DOUBLE_EQ(g.run.player_y, y);
        }
    }
}

// Level 24 hard with the boss and six-digit money: the longest plate the HUD has, with
// both bars and the boss label showing.
TEST(PauseButton, ItKeepsClearOfEveryHudItemInEveryWindowShapeAndLanguage) {
    for (const Window& win : WINDOWS)
        for (const std::string& lang : l10n_data::LANG_ORDER) {
            SCOPED_TRACE(testing::Message() << win.w << "x" << win.h << " " << lang);
            Harness h({"--lang=" + lang, "--norhythm", "--noside"});
            Game& g = *h.game;
            h.plat->set_window(win.w, win.h);
            h.step();
            g.prog.unlocked = g.sel_level = 24;
            g.prog.diff_setting = 3;
            g._goto_hangar();
            g._start_level();
            g.prog.money = 987654;
            g.boss_fight.start(g.lang);
            g.hud.refresh();
            h.steps(2);
            const InkBox bars = ink_box(g.scene, g.hud.parts().pause_btn);
            ASSERT_FALSE(bars.empty());
            EXPECT_TRUE(g.hud.parts().pause_btn->material) << "drawn through the glow";
            // On the plate, clear of its edges and of the field's right edge.
            const InkBox plate = ink_box(g.scene, g.hud.parts().plate, true);
            EXPECT_TRUE(bars.y0 >= plate.y0 + 4 && bars.y1 <= plate.y1 - 4 && bars.x1 <= VIEW_W - 8) << bars.str();
            std::vector<std::pair<const char*, const Sprite*>> others = {
                {"coin icon", g.hud.parts().cash}, {"money", g.hud.parts().money}, {"level label", g.hud.parts().level},
                {"boss label", g.hud.parts().wave}, {"hit points", g.hud.parts().hp}, {"boss bar", g.hud.parts().boss_bar}};
            for (const auto& ic : g.ach.hud()) others.push_back({"achievement icon", ic.node});
            for (const auto& [what, s] : others) {
                const InkBox b = ink_box(g.scene, s);
                EXPECT_FALSE(b.empty()) << what << " is not drawn";
                EXPECT_FALSE(bars.near(b, 6)) << what << " " << b.str() << " and the bars " << bars.str();
            }
            // The target: a thumb's width, inside the field, reaching none of the bars, the
            // boss label or the icons (the level label's end may lie under it: it is no control).
            InkBox target;
            target.add(VIEW_W - Hud::PAUSE_HIT_W, 0);
            target.add(VIEW_W, Hud::PAUSE_HIT_H);
            EXPECT_GE(target.w(), 36);
            EXPECT_GE(target.y1 - target.y0, 36);
            std::vector<const Sprite*> kept_free = {g.hud.parts().hp, g.hud.parts().boss_bar, g.hud.parts().wave};
            for (const auto& ic : g.ach.hud()) kept_free.push_back(ic.node);
            for (const Sprite* s : kept_free) EXPECT_FALSE(target.near(ink_box(g.scene, s))) << ink_box(g.scene, s).str();
        }
}

TEST(PauseButton, ATapFindsItWhereverAResizePutsTheField) {
    InRun h(WINDOWS[0]);
    Game& g = *h.game;
    const Vec2 before_px = h.plat->event_view().to_pixels(glyph_centre(g));
    h.plat->set_window(1280, 720);
    h.step();
    // Where the button was in the narrow window now lies in the backdrop beside the field.
    tap(h, h.plat->event_view().to_field(before_px));
    EXPECT_FALSE(g.paused);
    const Vec2 wide_px = h.plat->event_view().to_pixels(glyph_centre(g));
    EXPECT_GT(wide_px.x, before_px.x + 400) << "the field's corner moved right with the field";
    tap(h, glyph_centre(g));
    EXPECT_TRUE(g.paused);
    h.back();
    h.step();
    ASSERT_FALSE(g.paused);
    for (const Window& win : {WINDOWS[1], WINDOWS[0]}) {
        h.plat->set_window(win.w, win.h);
        h.step();
        tap(h, glyph_centre(g));
        EXPECT_TRUE(g.paused) << win.w << "x" << win.h;
        h.advance_ms(500);
        h.back();
        h.step();
    }
}

// In each state: the button shows exactly where Escape pauses, and a tap on where it stands
// does what Escape does to the pause.
TEST(PauseButton, ItShowsAndActsExactlyWhereEscapePauses) {
    struct Case { const char* what; std::function<void(Harness&)> into; bool shown; };
    const Case cases[] = {
        {"title", [](Harness& h) { h.game->_goto_title(); }, false},
        {"hangar", [](Harness& h) { h.game->_goto_hangar(); }, false},
        {"play", [](Harness& h) { h.game->_goto_hangar(); h.game->_start_level(); }, true},
        {"boss-win countdown",
         [](Harness& h) { h.game->_goto_hangar(); h.game->_start_level(); h.game->run.boss_win_t = 2.5; }, true},
        {"fly-off", [](Harness& h) { h.game->_goto_hangar(); h.game->_start_level(); h.game->run.ship_fly = true; }, true},
        {"game over",
         [](Harness& h) {
             Game& g = *h.game;
             g._goto_hangar();
             g._start_level();
             g.run.invuln = 0;
             g.combat.hit_player(g.run.hp);
             ASSERT_EQ(g.screen, Screen::GameOver);
         },
         false},
        {"level complete",
         [](Harness& h) { h.game->_goto_hangar(); h.game->_start_level(); h.game->_complete_level(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness by_key({"--noside"}), by_tap({"--noside"});
        for (Harness* h : {&by_key, &by_tap}) {
            h->step();
            c.into(*h);
            h->step();
        }
        EXPECT_EQ(by_tap.game->hud.parts().pause_btn->visible, c.shown);
        by_key.tap_key(Key::Escape);
        tap(by_tap, {272, 12});
        EXPECT_EQ(by_key.game->paused, c.shown);
        EXPECT_EQ(by_tap.game->paused, by_key.game->paused);
        EXPECT_EQ(by_tap.game->pause_panel.root->visible, by_tap.game->paused);
    }
}

// A finger held on the button while Escape pauses and resumes belongs to the old screen:
// lifted on the button afterwards it pauses nothing.
TEST(PauseButton, AHoldCarriedThroughAPauseIsLetGo) {
    InRun h;
    Game& g = *h.game;
    const Vec2 at = glyph_centre(g);
    h.press(at);
    h.step();
    h.tap_key(Key::Escape);
    ASSERT_TRUE(g.paused);
    h.advance_ms(500);
    h.tap_key(Key::Escape);
    ASSERT_FALSE(g.paused);
    EXPECT_FALSE(g.hud.pause_btn_lit());
    h.release(at);
    h.step();
    EXPECT_FALSE(g.paused);
}

TEST(PauseButton, UnderThePanelItStaysInertAndItsSpotIsNoPanelButton) {
    InRun h;
    Game& g = *h.game;
    const Vec2 at = glyph_centre(g);
    tap(h, at);
    ASSERT_TRUE(g.paused);
    EXPECT_TRUE(g.hud.parts().pause_btn->visible) << "it stays with the HUD, under the dim";
    tap(h, at);
    EXPECT_TRUE(g.paused);
    EXPECT_TRUE(g.pause_panel.root->visible);
    // NO resumes; the lift of that tap lands in the run and neither steers nor pauses.
    tap(h, {200, 276});
    EXPECT_FALSE(g.paused);
    tap(h, at);
    EXPECT_TRUE(g.paused) << "and it works again after the pause";
}

// The pointer is hidden in a run, so the mouse could not be aimed at the button: it shows
// while it rests on the button, which lights up, and hides again off it. A steering drag
// over the button shows neither.
TEST(PauseButton, ThePointerShowsOnItAndItLightsUp) {
    InRun h;
    Game& g = *h.game;
    const Vec2 at = glyph_centre(g);
    const Color rest = g.hud.parts().pause_btn->tint;
    h.hover({150, 300});
    h.step();
    h.hover({160, 310});
    h.step();
    EXPECT_FALSE(h.plat->pointer_shown());
    h.hover(at);
    h.step();
    EXPECT_TRUE(h.plat->pointer_shown());
    EXPECT_TRUE(g.hud.pause_btn_lit());
    EXPECT_GT(g.hud.parts().pause_btn->tint.r, rest.r);
    h.hover({270, 60});
    h.step();
    EXPECT_FALSE(h.plat->pointer_shown());
    EXPECT_EQ(g.hud.parts().pause_btn->tint, rest);
    h.press({150, 300});
    h.step();
    h.drag(at);
    h.step();
    EXPECT_FALSE(h.plat->pointer_shown());
    EXPECT_FALSE(g.hud.pause_btn_lit());
    h.release(at);
    h.step();
    EXPECT_FALSE(g.paused);
    // Clicked: the panel opens, and shows the pointer as every menu does.
    h.hover({200, 200});
    h.step();
    h.hover(at);
    h.step();
    tap(h, at);
    EXPECT_TRUE(g.paused);
    EXPECT_TRUE(h.plat->pointer_shown());
}
