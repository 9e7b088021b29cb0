// The ways back with a mouse: the corner's back button, the right button and the mouse's
// back button, on every menu; and what the two buttons do in a run and on the title.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "l10n/l10n.h"
#include "platform/files.h"

namespace {

void push(Harness& h, InputEvent::Type t, Vec2 field = {144, 256}) {
    InputEvent e;
    e.type = t;
    e.pos = h.plat->event_view().to_pixels(field);
    h.plat->input().push(e);
}

void click(Harness& h, Vec2 p) {
    h.press(p);
    h.step();
    h.release(p);
    h.step();
}

enum class Way { Corner, CornerFar, Right, MouseBack };
const char* name(Way w) {
    switch (w) {
        case Way::Corner: return "corner";
        case Way::CornerFar: return "corner's far end";
        case Way::Right: return "right button";
        case Way::MouseBack: return "mouse back";
    }
    return "?";
}

void go_back(Harness& h, Way w) {
    switch (w) {
        case Way::Corner: click(h, {14, 12}); break;
        case Way::CornerFar: click(h, {UiKit::BACK_HIT - 1, UiKit::BACK_HIT - 1}); break;
        case Way::Right: push(h, InputEvent::Type::RightPress); h.step(); break;
        case Way::MouseBack: h.back(); h.step(); break;
    }
}

struct Menu {
    const char* name;
    std::vector<std::string> args;
    Screen parent;
    std::function<Sprite*(Game&)> button;  // none: the screen draws no corner button
};

const Menu MENUS[] = {
    {"levels", {"--levels"}, Screen::Title, [](Game& g) { return g.level_select.back_btn(); }},
    {"hangar", {"--hangar"}, Screen::Levels, [](Game& g) { return g.hangar.bar.back; }},
    {"arsenal", {"--arsenal"}, Screen::Hangar, [](Game& g) { return g.arsenal.bar.back; }},
    {"settings", {"--settings"}, Screen::Title, [](Game& g) { return g.settings.back_btn(); }},
    {"result", {"--result"}, Screen::Hangar, nullptr},
};

}  // namespace

TEST(MenuBack, EveryWayBackReachesTheParentOfEachMenu) {
    for (const Menu& m : MENUS) {
        for (Way w : {Way::Corner, Way::CornerFar, Way::Right, Way::MouseBack}) {
            if (!m.button && (w == Way::Corner || w == Way::CornerFar)) continue;
            Harness h(m.args);
            const Screen here = h.game->screen;
            ASSERT_NE(here, m.parent) << m.name;
            if (m.button) {
                Sprite* b = m.button(*h.game);
                ASSERT_NE(b, nullptr) << m.name;
                EXPECT_TRUE(b->visible) << m.name;
            }
            go_back(h, w);
            EXPECT_EQ(h.game->screen, m.parent) << m.name << " by the " << name(w);
            EXPECT_FALSE(h.game->quit_requested()) << m.name;
        }
    }
}

TEST(MenuBack, ThePressJustOutsideTheCornerStaysAndTheButtonHidesWithItsScreen) {
    for (const Menu& m : MENUS) {
        if (!m.button) continue;
        Harness h(m.args);
        const Screen here = h.game->screen;
        click(h, {UiKit::BACK_HIT + 3, 12});
        EXPECT_EQ(h.game->screen, here) << m.name;
        if (here != Screen::Arsenal) {
            click(h, {30, UiKit::BACK_HIT});
            EXPECT_EQ(h.game->screen, here) << m.name << " below the corner";
        }
        h.game->_goto_title();
        h.step();
        EXPECT_FALSE(m.button(*h.game)->visible) << m.name << " after the title opened";
    }
}

// The arsenal's list begins where the corner ends: a tap on the first row's top line picks
// that weapon rather than going back with the old one.
TEST(MenuBack, TheArsenalsFirstRowBeginsWhereTheCornerEnds) {
    Harness h({"--hangar"});
    Game& g = *h.game;
    g.prog.owned[2] = 0;
    g.prog.gun_sel = g.run.weapon_idx = 2;
    g._open_arsenal();
    h.step();
    ASSERT_EQ(g.arsenal.row0(), 0);
    click(h, {30, ArsenalScreen::LIST_Y});
    EXPECT_EQ(g.screen, Screen::Hangar);
    EXPECT_EQ(g.prog.gun_sel, 0) << "the first row was picked";
}

TEST(MenuBack, TheCornerLightsUnderThePointer) {
    Harness h({"--hangar"});
    Sprite* b = h.game->hangar.bar.back;
    h.hover({100, 200});
    h.step();
    h.hover({20, 14});
    h.step();
    EXPECT_GT(b->tint.r, 1.0f) << "lit under the pointer";
    h.hover({100, 200});
    h.step();
    EXPECT_FLOAT_EQ(b->tint.r, 1.0f);
}

// In a run the right button does nothing (a player's hand is on the mouse to steer); the
// mouse's back button pauses and resumes as Escape does. On the title, where there is no way
// back, the right button does nothing, and the back button asks before it quits.
TEST(MenuBack, TheTwoButtonsInARunAndOnTheTitle) {
    {
        Harness h({"--hangar"});
        h.tap_key(Key::Space);
        ASSERT_EQ(h.game->screen, Screen::Play);
        push(h, InputEvent::Type::RightPress);
        h.step();
        EXPECT_FALSE(h.game->paused);
        h.back();
        h.step();
        EXPECT_TRUE(h.game->paused);
        h.advance_ms(500);
        push(h, InputEvent::Type::RightPress);
        h.step();
        EXPECT_TRUE(h.game->paused) << "the right button does not resume either";
        EXPECT_EQ(h.game->screen, Screen::Play);
        h.back();
        h.step();
        EXPECT_FALSE(h.game->paused);
    }
    {
        Harness h;
        for (int i = 0; i < 3; ++i) {
            push(h, InputEvent::Type::RightPress);
            h.step();
            h.advance_ms(500);
        }
        EXPECT_EQ(h.game->screen, Screen::Title);
        EXPECT_FALSE(h.game->quit_requested());
        h.back();
        h.step();
        EXPECT_FALSE(h.game->quit_requested()) << "the first back only warns";
        h.advance_ms(500);
        h.back();
        h.step();
        EXPECT_TRUE(h.game->quit_requested());
    }
}

// QUIT on the desktop's title: by the pointer and by the keys, each with what changed written.
TEST(TitleQuit, QuitEndsTheGameWithTheProgressWritten) {
    struct Case { const char* name; std::function<void(Harness&)> choose; };
    const Case cases[] = {
        {"click", [](Harness& h) { click(h, {144, UiKit::TITLE_BTN_Y0 + 2 * UiKit::TITLE_BTN_DY + 21}); }},
        {"Up round to it, Enter", [](Harness& h) { h.tap_key(Key::Up); h.tap_key(Key::Enter); }},
        {"Down twice, Space", [](Harness& h) { h.tap_key(Key::Down); h.tap_key(Key::S); h.tap_key(Key::Space); }},
    };
    for (const Case& c : cases) {
        Harness h;
        Game& g = *h.game;
        ASSERT_EQ(g.title.items(), 3) << c.name;
        ASSERT_TRUE(g.title.quit_frame()->visible) << c.name;
        EXPECT_EQ(g.title.quit_text()->texture, pixel_font::make_texture(l10n::tx("quit_game"), COL_TEXT));
        g.prog.money = 4321;  // earned, not yet written
        c.choose(h);
        EXPECT_TRUE(g.quit_requested()) << c.name;
        EXPECT_EQ(g.exit_code(), 0) << c.name;
        std::string saved;
        ASSERT_TRUE(files::read(h.save_path(), saved)) << c.name;
        EXPECT_NE(saved.find("4321"), std::string::npos) << c.name << ": " << saved;
    }
}

TEST(TitleQuit, TheOtherItemsStillLeadOnAndTheBackWarningSitsUnderQuit) {
    {
        Harness h;
        h.tap_key(Key::Down);
        EXPECT_EQ(h.game->title.cursor(), 1);
        h.tap_key(Key::Enter);
        EXPECT_EQ(h.game->screen, Screen::Settings);
        EXPECT_FALSE(h.game->title.quit_frame()->visible);
        EXPECT_FALSE(h.game->quit_requested());
    }
    {
        Harness h;
        h.back();
        h.step();
        const Sprite* q = h.game->title.quit_frame();
        const Sprite* plate = h.game->hud.parts().banner_plate;
        ASSERT_TRUE(plate->visible);
        const double plate_top = plate->pos.y - plate->scale.y / 2, plate_bottom = plate->pos.y + plate->scale.y / 2;
        EXPECT_GE(plate_top, q->pos.y + UiKit::TITLE_BTN_H) << "it covers no item";
        EXPECT_LE(plate_bottom, h.game->view.h);
    }
}
