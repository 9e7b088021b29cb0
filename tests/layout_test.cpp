// Layout rules every screen keeps, checked by where the ink really lands: banners hide no
// button and no ship; in every language every text keeps 4 units from the screen's edges,
// stays inside its frame, and texts sharing a screen never run into one another, long
// numbers included.
#include <gtest/gtest.h>
#include <functional>
#include <tuple>
#include "harness.h"
#include "ink_box.h"
#include "l10n/l10n.h"
#include "l10n/l10n_data.h"
#include "tables/weapons_data.h"

namespace {

// What a player may need to see or touch on the current screen while a banner shows.
std::vector<std::pair<std::string, const Sprite*>> must_stay_seen(Game& g) {
    // Sprites of all the screens are offered at once, and add() keeps those visible now. The
    // caller need not know which screen a banner appeared on, which matters when a purchase moves
    // the player from the arsenal to the hangar.
    std::vector<std::pair<std::string, const Sprite*>> out;
    auto add = [&](const std::string& what, const Sprite* s) {
        // A null sprite is passed over like a hidden one, so parts that do not exist at the moment
        // need no check of their own.
        if (s && s->visible) out.push_back({what, s});
    };
    add("ship", g.ship);
    add("left pod", g.combat.pod_a());
    add("right pod", g.combat.pod_b());
    add("START", g.hangar.menu_btn);
    add("CHANGE WEAPON", g.hangar.wpn_btn);
    // The plate stands for its whole row: a banner clear of the plate is clear of what lies on it.
    for (size_t i = 0; i < g.hangar.rows.size(); ++i) add("hangar row " + std::to_string(i), g.hangar.rows[i][RowPart::Plate]);
    for (size_t i = 0; i < g.arsenal.rows.size(); ++i) add("arsenal row " + std::to_string(i), g.arsenal.rows[i][RowPart::Plate]);
    // Numbered from 1 so that a failure names the level as the player sees it, while the frames
    // are indexed from 0.
    for (size_t i = 0; i < g.level_select.frames().size(); ++i) add("level tile " + std::to_string(i + 1), g.level_select.frames()[i]);
    for (size_t i = 0; i < g.title.frames().size(); ++i) add("title item " + std::to_string(i), g.title.frames()[i]);
    add("title QUIT", g.title.quit_frame());
    add("title ship", g.title.ship());
    add("levels back", g.level_select.back_btn());
    add("hangar back", g.hangar.bar.back);
    add("arsenal back", g.arsenal.bar.back);
    add("settings corner back", g.settings.back_btn());
    return out;
}

// One text as drawn, kept with its words so that a failure can quote it beside its box.
struct Shown {
    std::string text;
    InkBox box;
    bool overlay;  // the banner: it covers what lies under its plate for a moment
};

// Every text sprite drawn now, with where its ink is.
std::vector<Shown> texts_drawn(Game& g) {
    std::vector<Shown> out;
    std::vector<Scene::Drawn> drawn;
    // Starts from what the scene would draw, not from a list of known sprites, so a text added to
    // a screen later is checked without a change here.
    g.scene.collect(drawn);
    for (const auto& d : drawn) {
        std::string t = shown_text(d.s);
        // Empty and all-space texts leave no ink, so they have no place to check.
        if (t.find_first_not_of(' ') == std::string::npos) continue;
        // The banner is known by its sprite and not by its words, which differ between languages.
        out.push_back({t, ink_box(d), d.s == g.hud.parts().banner_text});
    }
    return out;
}

// A rich player far into the game: every level high, prices of five digits, a balance of
// nineteen digits.
void rich(Game& g) {
    // INT64_MAX is 9223372036854775807, the widest balance the type can hold without a minus sign.
    g.prog.money = INT64_MAX;
    // Level 9 is one short of the top level 10, so the rows still have a next level to sell and
    // show its price beside a high level.
    g.prog.speed_lvl = g.prog.armor_lvl = g.prog.magnet_lvl = g.prog.rocket_lvl = 9;
    for (int64_t w = 0; w < weapons_data::WEAPON_COUNT; ++w) g.prog.owned[w] = 9;
    g.prog.unlocked = 24;
    g.sel_level = 24;
}

// A named way to bring a freshly started game to one screen. The name goes into the failure
// message; show() may use the Harness to set up the platform and press back as well as the game
// itself.
struct Screenful {
    const char* what;
    std::function<void(Harness&)> show;
};

const std::vector<Screenful>& screenfuls() {
    static const std::vector<Screenful> s = {
        {"title", [](Harness& h) { h.game->_goto_title(); }},
        {"settings", [](Harness& h) { h.game->_goto_title(); h.game->_open_settings(); }},
        {"settings in a desktop window",
         [](Harness& h) {
             // Set before the settings open, so that the page is built for a platform that can go
             // fullscreen.
             h.plat->set_can_fullscreen(true);
             h.game->_goto_title();
             h.game->_open_settings();
         }},
        {"controls in a desktop window",
         [](Harness& h) {
             h.plat->set_can_fullscreen(true);
             h.game->_goto_title();
             h.game->_open_settings();
             h.game->_open_controls();
         }},
        {"controls in a browser", [](Harness& h) { h.game->_goto_title(); h.game->_open_settings(); h.game->_open_controls(); }},
        {"about", [](Harness& h) { h.game->_goto_title(); h.game->_open_settings(); h.game->_open_about(); }},
        {"level select", [](Harness& h) { rich(*h.game); h.game->_open_levels(); }},
        {"hangar, rich", [](Harness& h) { rich(*h.game); h.game->_goto_hangar(); }},
        {"hangar, new", [](Harness& h) { h.game->_goto_hangar(); }},
        {"arsenal, rich", [](Harness& h) { rich(*h.game); h.game->_goto_hangar(); h.game->_open_arsenal(); }},
        {"arsenal, new", [](Harness& h) { h.game->_goto_hangar(); h.game->_open_arsenal(); }},
        {"play, level 24 hard, six-digit money, boss",
         [](Harness& h) {
             Game& g = *h.game;
             g.prog.unlocked = g.sel_level = 24;
             g.prog.diff_setting = 3;
             g._goto_hangar();
             g._start_level();
             // Money is set only after the level has started and is written straight into the
             // progress, so hud.refresh() below is needed to bring the new amount into the HUD's
             // text.
             g.prog.money = 987654;
             // Starts the boss fight at once, so its label and the long money count share the top
             // of the screen, which is the tightest case for them.
             g.boss_fight.start(g.lang);
             g.hud.refresh();
         }},
        {"play, level 24 easy, longest money",
         [](Harness& h) {
             Game& g = *h.game;
             g.prog.unlocked = g.sel_level = 24;
             g.prog.diff_setting = 1;
             g._goto_hangar();
             g._start_level();
             // Nineteen digits beside the level label test the HUD at its widest balance, again
             // set after the start and followed by a refresh.
             g.prog.money = INT64_MAX;
             g.hud.refresh();
         }},
        {"pause",
         [](Harness& h) {
             h.game->_goto_hangar();
             h.game->_start_level();
             // Back during play brings up the pause panel; the step after it lets the game act on
             // the press.
             h.back();
             h.step();
         }},
        {"level 24 cleared",
         [](Harness& h) {
             // Builds the result screen without playing the level: the run's figures are filled
             // with wide numbers first, because open() makes its rows from them.
             Game& g = *h.game;
             g.run.level = 24;
             g.run.diff = 3;
             g.run.run_spawn = g.run.run_killed = 999;
             g.run.run_dmg = 99;
             g.run.run_cash_lost = 99999;
             g.run.run_money_kills = g.run.run_money_boss = g.run.ach_bonus_money = 99999;
             g.prog.money = 999999;
             // The screen is switched and the HUD hidden by hand, since the normal end of a level
             // is bypassed here. With the HUD left showing, its texts would be measured along with
             // the results.
             g.screen = Screen::Complete;
             g.hud.hide();
             g.results.open();
         }},
        {"hangar, the longest message",
         [](Harness& h) {
             Game& g = *h.game;
             rich(g);
             g._goto_hangar();
             // The weapon whose name is longest in the language, bought up to its top level.
             int64_t longest = 0;
             // Compares drawn widths, with all names at the same scale, so the result is right
             // whatever scale the banner uses. A strict comparison keeps the lower index on a tie.
             for (int64_t w = 0; w < weapons_data::WEAPON_COUNT; ++w)
                 if (pixel_font::text_width(weapons_data::weapon_name(w, g.lang), 1) >
                     pixel_font::text_width(weapons_data::weapon_name(longest, g.lang), 1))
                     longest = w;
             // The gun is selected before it is bought. rich() left it at level 9 with ample
             // money, so this purchase takes it to 10 and the banner has its longest name and its
             // two-digit level.
             g.prog.gun_sel = longest;
             g.purchases.buy_gun(longest);
         }},
        {"title, back once", [](Harness& h) { h.game->_goto_title(); h.back(); h.step(); }},
        {"game over",
         [](Harness& h) {
             Game& g = *h.game;
             g._goto_hangar();
             g._start_level();
             h.step();
             g.screen = Screen::GameOver;
             // Leaves only a tiny rest of the delay, so that it can run out in the steps the test
             // takes after show() and the whole game over screen is measured.
             g.run.go_delay = 0.01;
         }},
    };
    return s;
}

// Every framed text with its frame (or the plate it belongs to).
std::vector<std::tuple<std::string, const Sprite*, const Sprite*>> framed(Game& g) {
    std::vector<std::tuple<std::string, const Sprite*, const Sprite*>> out;
    auto add = [&](const std::string& what, const Sprite* frame, const Sprite* text) {
        // Both must be visible: a hidden button keeps its old place and would give a meaningless
        // comparison.
        if (frame && text && frame->visible && text->visible) out.emplace_back(what, frame, text);
    };
    add("START", g.hangar.menu_btn, g.hangar.menu_btn_text);
    add("CHANGE WEAPON", g.hangar.wpn_btn, g.hangar.wpn_btn_text);
    // Frames and texts are two lists in the same order, paired by index.
    for (size_t i = 0; i < g.title.frames().size(); ++i) add("title item", g.title.frames()[i], g.title.nodes()[i]);
    add("title QUIT", g.title.quit_frame(), g.title.quit_text());
    add("result button", g.results.parts().btn_frame, g.results.parts().btn_texts[0]);
    add("game over button", g.hud.parts().go_btn, g.hud.parts().go_btn_text);
    add("pause YES", g.pause_panel.yes_btn, g.pause_panel.yes_txt);
    add("pause NO", g.pause_panel.no_btn, g.pause_panel.no_txt);
    // The pause title has no frame of its own, so the panel's plate is its limit.
    add("pause title", g.pause_panel.plate, g.pause_panel.title);
    add("pause CONTROLS", g.pause_panel.ctl_btn, g.pause_panel.ctl_txt);
    add("controls back", g.controls_page.shell().back_frame, g.controls_page.shell().back_text);
    add("about back", g.about_page.shell().back_frame, g.about_page.shell().back_text);
    const size_t rows = SettingsScreen::ROWS;
    // The highest indices read below are frames()[rows], nodes()[rows + 1] and vals()[rows - 1],
    // and these sizes cover them. When the settings have not been built, the whole block is
    // skipped.
    if (g.settings.frames().size() > rows && g.settings.nodes().size() > rows + 1 && g.settings.vals().size() >= rows) {
        // The two lists are offset differently: the back button's frame comes first, at 0, but its
        // text comes after the row labels, at rows + 1. Row i has both its frame and its label at
        // 1 + i.
        add("settings back", g.settings.frames()[0], g.settings.nodes()[1 + rows]);
        for (size_t i = 0; i < rows; ++i) {
            add("settings label", g.settings.frames()[1 + i], g.settings.nodes()[1 + i]);
            add("settings value", g.settings.frames()[1 + i], g.settings.vals()[i]);
        }
        // The volume bars (- pips +) in the sound row, then the music row.
        for (size_t k = 0; k < g.settings.bars().size(); ++k)
            add("settings volume", g.settings.frames()[1 + k / 3], g.settings.bars()[k]);
    }
    for (size_t i = 0; i < g.level_select.frames().size() && i < g.level_select.numbers().size(); ++i)
        add("level tile", g.level_select.frames()[i], g.level_select.numbers()[i]);
    // The hangar and the arsenal build their rows from the same parts, so one loop serves both.
    for (auto* rows : {&g.hangar.rows, &g.arsenal.rows})
        for (auto& r : *rows)
            for (auto part : {RowPart::Name, RowPart::Lvl})
                add("shop row text", r[RowPart::Plate], r[part]);
    return out;
}

}  // namespace

TEST(Layout, EveryTextKeepsClearOfTheEdgesItsFrameAndTheOtherTextsInEveryLanguage) {
    // Every language on the usual screen, and English on a taller one as well.
    std::vector<std::pair<std::string, float>> runs;
    for (const std::string& lang : l10n_data::LANG_ORDER) runs.push_back({lang, 512.0f});
    runs.push_back({"en", 640.0f});
    for (const auto& [lang, view_h] : runs)
        for (const Screenful& sf : screenfuls()) {
            // A new game for every pair of language and screen, because the setups change money,
            // levels and the current screen and would otherwise affect one another.
            Harness h({"--lang=" + lang, "--norhythm"}, view_h);
            Game& g = *h.game;
            h.step();
            sf.show(h);
            // Gives the screen time to place its texts and to run out short delays before anything
            // is measured.
            h.steps(2);
            const std::string at = lang + ", " + sf.what + ", " + std::to_string(int(view_h)) + " tall";
            const std::vector<Shown> texts = texts_drawn(g);
            // Without this a screen that failed to open and drew nothing would pass all the loops
            // below.
            EXPECT_GE(texts.size(), 2u) << at;
            for (const Shown& t : texts) {
                // The lower edge comes from g.view.h and not from a constant, since the view's
                // height differs between runs while the width stays the same.
                const InkBox& b = t.box;
                // Ink right at the margin still touches it: every text keeps clear of it.
                EXPECT_TRUE(b.x0 > 4 && b.x1 < VIEW_W - 4 && b.y0 > 4 && b.y1 < g.view.h - 4)
                    << at << ": \"" << t.text << "\" at " << b.str();
            }
            // Framed texts keep 2 units of air inside their frame's two-unit ring.
            for (const auto& [what, frame, text] : framed(g)) {
                // The frame's box is its outer edge, so the 4 below is 2 units of ring and 2 of
                // air: in a frame from 100 to 200 a text may reach from 104 to 196.
                const InkBox f = ink_box(g.scene, frame, true), t = ink_box(g.scene, text);
                if (t.empty()) continue;
                EXPECT_TRUE(t.x0 >= f.x0 + 4 && t.x1 <= f.x1 - 4 && t.y0 >= f.y0 + 4 && t.y1 <= f.y1 - 4)
                    << at << ", " << what << ": \"" << shown_text(text) << "\" " << t.str() << " in " << f.str();
            }
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    // The banner may lie over other texts while it shows, so pairs with it are
                    // left out; its own margins were still checked above.
                    if (texts[i].overlay || texts[j].overlay) continue;
                    // Not touching is not enough: two texts closer than 2 units would read as one.
                    EXPECT_FALSE(texts[i].box.near(texts[j].box, 2))
                        << at << ": \"" << texts[i].text << "\" " << texts[i].box.str() << " and \"" << texts[j].text
                        << "\" " << texts[j].box.str();
                }
        }
}

TEST(Layout, BannersHideNoButtonAndNoShip) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::function<void(Harness&)> act;
    };
    // A full tap is a press and a release at the same point, and the step lets the game handle it.
    auto tap = [](Harness& h, Vec2 p) {
        h.press(p);
        h.release(p);
        h.step();
    };
    // The middle of hangar row i, wherever a tall screen has spread it.
    auto row = [](Harness& h, int i) { return Vec2(144, h.game->hangar.rows[size_t(i)][RowPart::Plate]->pos.y + 21); };
    // Each case sets up what its message needs, such as 1000 money for a purchase or 0 for a
    // refusal, and then taps. Arsenal rows are met by fixed positions: the first starts at 44 and
    // each is 42 high, so the tenth has its middle at 44 + 42 * 9 + 21 = 443.
    const Case cases[] = {
        {"upgrade bought", {"--hangar"}, [&](Harness& h) { h.game->prog.money = 1000; tap(h, row(h, 0)); }},
        {"upgrade too dear", {"--hangar"}, [&](Harness& h) { h.game->prog.money = 0; tap(h, row(h, 1)); }},
        {"upgrade at its top", {"--hangar"}, [&](Harness& h) { h.game->prog.rocket_lvl = 10; tap(h, row(h, 3)); }},
        {"weapon level bought", {"--hangar"}, [&](Harness& h) { h.game->prog.money = 1000; tap(h, row(h, 4)); }},
        {"weapon bought in the arsenal, told in the hangar", {"--arsenal"},
         [&](Harness& h) { h.game->prog.money = 1000; tap(h, {120, 44 + 42 + 21}); }},
        {"arsenal chip too dear", {"--arsenal"}, [&](Harness& h) { h.game->prog.money = 0; tap(h, {250, 44 + 42 * 9 + 21}); }},
        {"arsenal level bought", {"--arsenal"}, [&](Harness& h) { h.game->prog.money = 1000; tap(h, {250, 44 + 21}); }},
        {"locked level", {"--levels"}, [&](Harness& h) { tap(h, h.game->level_select.center(24)); }},
        {"back once on the title", {}, [&](Harness& h) { h.back(); h.step(); }},
    };
    for (float view_h : {512.0f, 640.0f})
        for (const Case& c : cases) {
            const std::string at = std::string(c.what) + " on a screen " + std::to_string(int(view_h)) + " tall";
            Harness h(c.args, view_h);
            Game& g = *h.game;
            h.step();
            c.act(h);
            h.step();
            // An assertion that ends the test, since without a banner the boxes below would say
            // nothing about what it hides.
            ASSERT_TRUE(g.hud.parts().banner_text->visible) << at;
            const InkBox plate = ink_box(g.scene, g.hud.parts().banner_plate, true);
            const InkBox text = ink_box(g.scene, g.hud.parts().banner_text);
            EXPECT_TRUE(text.x0 >= plate.x0 && text.x1 <= plate.x1 && text.y0 >= plate.y0 && text.y1 <= plate.y1) << at;
            // The plate may touch the upper and lower edges but not pass them; the 4-unit margin
            // of the other test is for texts.
            EXPECT_GE(plate.y0, 0) << at;
            EXPECT_LE(plate.y1, g.view.h) << at;
            // Asked after the action, so the list holds what is visible together with the banner
            // and not what was there before the tap.
            for (const auto& [what, s] : must_stay_seen(g))
                EXPECT_FALSE(plate.near(ink_box(g.scene, s))) << at << ": the banner " << plate.str() << " hides "
                                                                   << what << " " << ink_box(g.scene, s).str();
        }
}
