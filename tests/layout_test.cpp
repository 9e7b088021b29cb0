// Layout rules every screen keeps, checked by where the ink really lands: banners hide no
// button and no ship.
#include <gtest/gtest.h>
#include <functional>
#include "harness.h"
#include "ink_box.h"
#include "l10n/l10n.h"

namespace {

// What a player may need to see or touch on the current screen while a banner shows.
std::vector<std::pair<std::string, const Sprite*>> must_stay_seen(Game& g) {
    std::vector<std::pair<std::string, const Sprite*>> out;
    auto add = [&](const std::string& what, const Sprite* s) {
        if (s && s->visible) out.push_back({what, s});
    };
    add("ship", g.ship);
    add("left pod", g.pod_a);
    add("right pod", g.pod_b);
    add("START", g.menu_btn);
    add("CHANGE WEAPON", g.wpn_btn);
    for (size_t i = 0; i < g.hangar_rows.size(); ++i) add("hangar row " + std::to_string(i), g.hangar_rows[i]["plate"]);
    for (size_t i = 0; i < g.ars_rows.size(); ++i) add("arsenal row " + std::to_string(i), g.ars_rows[i]["plate"]);
    for (size_t i = 0; i < g.lvl_frames.size(); ++i) add("level tile " + std::to_string(i + 1), g.lvl_frames[i]);
    for (size_t i = 0; i < g.title_frames.size(); ++i) add("title item " + std::to_string(i), g.title_frames[i]);
    add("title ship", g.title_ship);
    return out;
}

}  // namespace

TEST(Layout, BannersHideNoButtonAndNoShip) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::function<void(Harness&)> act;
    };
    auto tap = [](Harness& h, Vec2 p) {
        h.press(p);
        h.release(p);
        h.step();
    };
    const Case cases[] = {
        {"upgrade bought", {"--hangar"}, [&](Harness& h) { h.game->money = 1000; tap(h, {144, 77}); }},
        {"upgrade too dear", {"--hangar"}, [&](Harness& h) { h.game->money = 0; tap(h, {144, 119}); }},
        {"upgrade at its top", {"--hangar"}, [&](Harness& h) { h.game->rocket_lvl = 10; tap(h, {144, 203}); }},
        {"weapon level bought", {"--hangar"}, [&](Harness& h) { h.game->money = 1000; tap(h, {144, 265}); }},
        {"weapon bought in the arsenal, told in the hangar", {"--arsenal"},
         [&](Harness& h) { h.game->money = 1000; tap(h, {120, 44 + 42 + 21}); }},
        {"arsenal chip too dear", {"--arsenal"}, [&](Harness& h) { h.game->money = 0; tap(h, {250, 44 + 42 * 9 + 21}); }},
        {"arsenal level bought", {"--arsenal"}, [&](Harness& h) { h.game->money = 1000; tap(h, {250, 44 + 21}); }},
        {"locked level", {"--levels"}, [&](Harness& h) { tap(h, h.game->_lvl_center(24)); }},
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
            ASSERT_TRUE(g.banner_text->visible) << at;
            const InkBox plate = ink_box(g.scene, g.banner_plate, true);
            const InkBox text = ink_box(g.scene, g.banner_text);
            EXPECT_TRUE(text.x0 >= plate.x0 && text.x1 <= plate.x1 && text.y0 >= plate.y0 && text.y1 <= plate.y1) << at;
            EXPECT_GE(plate.y0, 0) << at;
            EXPECT_LE(plate.y1, g.VIEW_H_DYN) << at;
            for (const auto& [what, s] : must_stay_seen(g))
                EXPECT_FALSE(plate.near(ink_box(g.scene, s))) << at << ": the banner " << plate.str() << " hides "
                                                                   << what << " " << ink_box(g.scene, s).str();
        }
}
