// The game frame: tall screens, go-back routing, play sub-states, the menu dimmer.
#include <gtest/gtest.h>
#include "harness.h"

// At 640 the surplus over 512 is 128. The play limit, start row and button row move by all of it
// (468 to 596), the level grid and the decoration by half (104 to 168). At 480 the surplus is held
// at 0, not -32.
TEST(TallScreen, MembersFollowTheVisibleHeight) {
    struct Case { float view_h; double extra, play_max, start_y, btn_y, lvl_y0, deco; };
    const Case cases[] = {
        {512, 0, 468, 440, 386, 104, 0},
        {480, 0, 468, 440, 386, 104, 0},      // shorter than the base: nothing shrinks
        {640, 128, 596, 568, 514, 168, 64},
    };
    for (const auto& c : cases) {
        Harness h({}, c.view_h);
        Game& g = *h.game;
        EXPECT_DOUBLE_EQ(g.view.extra_y, c.extra) << c.view_h;
        EXPECT_DOUBLE_EQ(g.view.h, 512 + c.extra);
        EXPECT_DOUBLE_EQ(g.view.play_y_max, c.play_max);
        EXPECT_DOUBLE_EQ(g.view.player_start_y, c.start_y);
        EXPECT_DOUBLE_EQ(g.view.btn_y, c.btn_y);
        EXPECT_DOUBLE_EQ(g.view.lvl_y0, c.lvl_y0);
        EXPECT_DOUBLE_EQ(g.view.deco_dy, c.deco);
        EXPECT_DOUBLE_EQ(g.view.sy(430), 430 + c.extra);  // the quit banner's row
    }
}

// Each request is followed by a step because the frame is what acts on it.
TEST(GoBack, RequestsWithin400msActOnce) {
    Harness h({"--hangar"});
    ASSERT_EQ(h.game->screen, Screen::Hangar);
    h.back();
    h.step();
    EXPECT_EQ(h.game->screen, Screen::Levels);
    h.advance_ms(300);
    h.back();
    h.step();
    EXPECT_EQ(h.game->screen, Screen::Levels) << "a second request 300 ms later must be ignored";
    // 500 ms is past the 400 ms window whether it is counted from the accepted request or from the
    // ignored one.
    h.advance_ms(500);
    h.back();
    h.step();
    EXPECT_EQ(h.game->screen, Screen::Title);
}

// Two separate harnesses: a second press after 1000 ms quits, one after 3000 ms counts as a first
// press again and only brings the banner back.
TEST(GoBack, TitleQuitsOnlyOnASecondPressWithin2500ms) {
    {
        Harness h;
        ASSERT_EQ(h.game->screen, Screen::Title);
        h.back();
        h.step();
        EXPECT_FALSE(h.game->quit_requested());
        EXPECT_GT(h.game->hud.banner_life(), 0);
        EXPECT_EQ(h.game->hud.banner_msg(), "PRESS BACK AGAIN TO EXIT");
        EXPECT_FLOAT_EQ(h.game->hud.parts().banner_text->pos.y, 468) << "under QUIT";
        h.advance_ms(1000);
        h.back();
        h.step();
        EXPECT_TRUE(h.game->quit_requested());
    }
    {
        Harness h;
        h.back();
        h.step();
        h.advance_ms(3000);
        h.back();
        h.step();
        EXPECT_FALSE(h.game->quit_requested());
        EXPECT_GT(h.game->hud.banner_life(), 1.5) << "the banner is shown again";
    }
}

TEST(GoBack, RoutesEveryScreen) {
    struct Case { Screen from; Screen to; };
    const Case cases[] = {{Screen::Settings, Screen::Title}, {Screen::Levels, Screen::Title}, {Screen::Hangar, Screen::Levels},
                          {Screen::Arsenal, Screen::Hangar}, {Screen::Complete, Screen::Hangar}, {Screen::GameOver, Screen::Hangar}};
    for (const auto& c : cases) {
        Harness h;
        Game& g = *h.game;
        Screen from = c.from;
        // Menu screens are entered through their own openers; the two result screens are simply
        // assigned, which is enough for routing.
        if (from == Screen::Settings) g._open_settings();
        else if (from == Screen::Levels) g._open_levels();
        else if (from == Screen::Hangar) g._goto_hangar();
        else if (from == Screen::Arsenal) { g._goto_hangar(); g._open_arsenal(); }
        else g.screen = from;
        // Called directly, with no request queued and no frame stepped, so the screen has to
        // change within the call itself.
        g._on_back();
        EXPECT_EQ(g.screen, c.to) << name(c.from);
    }
}

TEST(Play, BackPausesAndResumes) {
    Harness h({"--hangar"});
    h.tap_key(Key::Space);
    ASSERT_EQ(h.game->screen, Screen::Play);
    h.back();
    h.step();
    EXPECT_TRUE(h.game->paused);
    EXPECT_TRUE(h.game->pause_panel.root->visible);
    // Read after the frame that paused, so that frame's own progress does not count against the
    // freeze.
    double clock = h.game->run.level_clock;
    h.steps(30);
    EXPECT_DOUBLE_EQ(h.game->run.level_clock, clock) << "nothing of play moves while paused";
    // Without this wait the second request could fall inside the 400 ms window and be ignored,
    // leaving the game paused.
    h.advance_ms(500);
    h.back();
    h.step();
    EXPECT_FALSE(h.game->paused);
    EXPECT_FALSE(h.game->pause_panel.root->visible);
    h.step();
    EXPECT_GT(h.game->run.level_clock, clock);
}

TEST(Play, PauseFreezesTheBossWinCountdown) {
    Harness h({"--hangar"});
    Game& g = *h.game;
    h.tap_key(Key::Space);
    // The win is set by hand, so the countdown runs without a boss having been fought.
    g.run.boss_dead = true;
    g.run.boss_win_t = BossFight::WIN_TIME;
    h.steps(60);  // one second of countdown
    double left = g.run.boss_win_t;
    EXPECT_NEAR(left, 2.0, 1e-9);
    h.back();
    // The first of these frames is the one that takes the back request, so the pause must take
    // hold before that frame's countdown.
    h.steps(120);
    EXPECT_TRUE(g.paused);
    EXPECT_DOUBLE_EQ(g.run.boss_win_t, left);
    h.advance_ms(500);
    h.back();
    h.steps(60);  // the frame that resumes runs the countdown too
    // One second more has run: about 2.0 down to 1.0, still short of the fly-off.
    EXPECT_NEAR(g.run.boss_win_t, left - 60 * Harness::DT, 1e-9) << "resumed where it stopped";
    EXPECT_FALSE(g.run.ship_fly);
    h.steps(61);  // one frame of slack for rounding in the sum of 1/60 s
    EXPECT_TRUE(g.run.ship_fly) << "the countdown ran out: the fly-off begins";
    EXPECT_EQ(g.screen, Screen::Play);
}

TEST(Play, FlyOffRisesAndCompletesTheLevel) {
    Harness h({"--hangar"});
    Game& g = *h.game;
    h.tap_key(Key::Space);
    g.run.ship_fly = true;
    double y0 = g.run.player_y;
    h.step();
    // One frame of climb: y grows downwards, so rising subtracts FLY_SPEED / 60.
    EXPECT_NEAR(g.run.player_y, y0 - Run::FLY_SPEED * Harness::DT, 1e-9);
    // The sprite sits on whole units while the run keeps the fraction; rounding the run's own
    // position would distort the speed over many frames.
    EXPECT_FLOAT_EQ(g.ship->pos.y, std::round(float(g.run.player_y)));
    h.steps(200);
    EXPECT_EQ(g.screen, Screen::Complete);
    EXPECT_LT(g.run.player_y, -16);
    // Finishing level 1 opens level 2.
    EXPECT_EQ(g.prog.unlocked, 2);
    EXPECT_TRUE(h.saw("УРОВЕНЬ 1 пройден"));
}

TEST(Play, QuittingFromPauseKeepsTheRunsCoins) {
    Harness h({"--hangar"});
    Game& g = *h.game;
    h.tap_key(Key::Space);
    g.prog.money += 120;  // collected during the run
    h.back();
    h.step();
    // Y answers YES on the pause panel, whatever its cursor is on.
    h.tap_key(Key::Y);
    EXPECT_EQ(g.screen, Screen::Hangar);
    EXPECT_FALSE(g.paused);
    // The total is exactly the 120 added above, so quitting neither takes coins away nor pays them
    // twice.
    EXPECT_EQ(g.prog.money, 120);
}

TEST(GameOver, AnyTapGoesToTheHangarAtOnce) {
    Harness h;
    Game& g = *h.game;
    g.screen = Screen::GameOver;
    g.run.game_over = true;
    // The caption delay is still running, which is the point: a touch need not wait for it, unlike
    // the keys in the next test.
    g.run.go_delay = 1.3;
    h.press({144, 300});
    h.step();
    EXPECT_EQ(g.screen, Screen::Hangar);
    EXPECT_FALSE(g.run.game_over);
}

TEST(GameOver, KeysWaitForTheCaption) {
    Harness h;
    Game& g = *h.game;
    g.screen = Screen::GameOver;
    g.run.go_delay = 1.3;
    h.tap_key(Key::R);
    EXPECT_EQ(g.screen, Screen::GameOver) << "keys do nothing before the caption";
    // 80 frames are 1.33 s, just past the 1.3 s delay.
    h.steps(80);
    h.tap_key(Key::R);
    EXPECT_EQ(g.screen, Screen::Hangar);
}

TEST(MenuDimmer, FadesOutOnTheTitleAndInOnMenus) {
    Harness h;
    Game& g = *h.game;
    EXPECT_DOUBLE_EQ(g.ui_filter_mult, 1.0) << "never faded before the first frame";
    h.steps(15);  // 0.25 s
    // A quarter of a second takes off half, so a full fade lasts 0.5 s. The opacity of 0.19 at
    // half strength means 0.38 at full.
    EXPECT_NEAR(g.ui_filter_mult, 0.5, 1e-9);
    EXPECT_NEAR(g.ui_filter->opacity, 0.19, 1e-6);
    EXPECT_TRUE(g.ui_filter->visible);
    // 31 frames in all would come to 1 - 31/30, slightly below zero, so this reaches the clamp.
    h.steps(16);
    EXPECT_DOUBLE_EQ(g.ui_filter_mult, 0.0) << "never past the target";
    EXPECT_FALSE(g.ui_filter->visible);
    g._open_settings();
    h.steps(6);
    // Six frames are 0.1 s, which at the same rate of 2 per second gives 0.2 on the way in.
    EXPECT_NEAR(g.ui_filter_mult, 0.2, 1e-9);
    h.steps(60);
    EXPECT_DOUBLE_EQ(g.ui_filter_mult, 1.0);
}

TEST(ShipVelocity, SmoothsTowardTheFrameVelocity) {
    Harness h({"--hangar"});
    Game& g = *h.game;
    h.step();
    // Clears the smoothed velocity and marks the present position as the last one, so the next
    // frame measures the 3 unit move and nothing earlier.
    g.run.pvel = {};
    g.run.ppos = {float(g.run.player_x), float(g.run.player_y)};
    g.run.player_x += 3;  // 3 units in one 1/60 s frame: 180 units/s
    h.step();
    // Each frame moves the value 35% of the way to the measured velocity: 0 to 63 here. With the
    // ship still, the target is 0 and 65% remains, 40.95.
    EXPECT_NEAR(g.run.pvel.x, 0.35 * 180, 1e-3);
    h.step();  // standing still now
    EXPECT_NEAR(g.run.pvel.x, 0.65 * 0.35 * 180, 1e-3);
}

TEST(Title, KeysMoveTheCursorAndOpenScreens) {
    Harness h;
    Game& g = *h.game;
    h.tap_key(Key::Down);
    EXPECT_EQ(g.title.cursor(), 1);
    h.tap_key(Key::Enter);
    EXPECT_EQ(g.screen, Screen::Settings);
    h.tap_key(Key::Escape);
    EXPECT_EQ(g.screen, Screen::Title);
    // The title kept its cursor on item 1 while the settings were open, so one step up lands on 0.
    h.tap_key(Key::W);
    EXPECT_EQ(g.title.cursor(), 0);
    h.tap_key(Key::Space);
    EXPECT_EQ(g.screen, Screen::Levels);
    h.tap_key(Key::Enter);
    EXPECT_EQ(g.screen, Screen::Hangar);
    h.tap_key(Key::Space);
    EXPECT_EQ(g.screen, Screen::Play);
}

TEST(Keys, AHeldKeyDoesNotFireAgainOnTheNextScreen) {
    Harness h;
    Game& g = *h.game;
    // Held down with no release, unlike tap_key, so the same press is still down when the level
    // grid opens.
    h.key_down(Key::Enter);
    h.step();
    EXPECT_EQ(g.screen, Screen::Levels);
    h.steps(5);  // still held: the level grid must not take it as a new press
    EXPECT_EQ(g.screen, Screen::Levels);
}

TEST(Results, CarryingOutChoosesTheLevel) {
    struct Case { int64_t level, unlocked, btn, want_sel; };
    // Button 0 goes on to the next level (3 to 4) and button 1 repeats the same one. From 24 going
    // on stays at 24.
    const Case cases[] = {{3, 7, 0, 4}, {3, 7, 1, 3}, {24, 24, 0, 24}};
    for (const auto& c : cases) {
        Harness h;
        Game& g = *h.game;
        g.screen = Screen::Complete;
        g.run.level = c.level;
        g.prog.unlocked = c.unlocked;
        g.run.diff = 3;
        g.results.set_cursor(c.btn);
        g.results.act();
        EXPECT_EQ(g.screen, Screen::Hangar);
        EXPECT_EQ(g.sel_level, c.want_sel) << c.level << " btn " << c.btn;
        // The run's difficulty must become the setting when the same level is chosen again; for a
        // move to another level nothing is checked here.
        if (c.want_sel == c.level) { EXPECT_EQ(g.prog.diff_setting, 3); }
    }
}
