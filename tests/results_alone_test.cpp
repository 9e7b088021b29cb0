// The result screen and the game-over page on their own, without a game: what they choose
// and when, told through their hooks.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include <vector>
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"
#include "screens/results.h"
#include "services_bench.h"

namespace {

// Keys as a test presses them: each pressed key answers once, as the input owner's do.
struct Keys {
    std::set<Key> down;
    std::vector<std::string> asked;  // "once Enter", ... in the order the screen asked
    bool take(Key k) { return down.erase(k) > 0; }
    MenuKeys menu() {
        return {[this](Key k) { asked.push_back("once"); return take(k); },
                [this](Key k) { asked.push_back("typed"); return take(k); },
                [this](Key k) { asked.push_back("repeat"); return take(k); }};
    }
};

struct Bench : ServiceBench {
    View view;
    UiKit kit{scene, look, prog, view};
    Keys keys;
    std::vector<std::string> calls;  // the hooks in the order they ran
    std::vector<int64_t> picked;
    std::function<void()> at_drive = [] {};
    ResultScreen results{scene, look, kit, view, run, prog, keys.menu(), result_hooks()};
    CaptionSprites caption;
    GameOverPage game_over{look, kit, run, keys.menu(), over_hooks()};

    ResultHooks result_hooks() {
        ResultHooks h;
        h.sfx = [this](Sfx s, double pitch, double db) { sounds.push_back({s, pitch, db}); };
        h.drive = [this](double) { calls.push_back("drive"); at_drive(); };
        h.hide_menus = [this] { calls.push_back("hide_menus"); };
        h.pick_level = [this](int64_t lvl) { picked.push_back(lvl); };
        h.to_hangar = [this] { calls.push_back("to_hangar"); };
        return h;
    }
    GameOverHooks over_hooks() {
        GameOverHooks h;
        h.settle = [this](double) { calls.push_back("settle"); };
        h.caption = [this] { return caption; };
        h.to_hangar = [this] { calls.push_back("to_hangar"); };
        return h;
    }
    Bench() { look.build_textures(); }
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

InputEvent press(Vec2 at) {
    InputEvent e;
    e.type = InputEvent::Type::Press;
    e.pos = at;
    return e;
}

}  // namespace

TEST(ResultsAlone, TheChoiceSetsTheLevelAndDifficultyTheHangarOpensOn) {
    struct Case { int64_t level, unlocked, cursor, picked, diff_setting; };
    // The run was level `level` on HARD while the setting says EASY.
    const Case cases[] = {
        {3, 4, 0, 4, 1},    // NEXT LEVEL: the next level, the setting kept
        {3, 4, 1, 3, 3},    // REPLAY: the same level at the difficulty it was played on
        {3, 3, 0, 3, 3},    // NEXT LEVEL with the next one locked replays
        {24, 24, 0, 24, 3}, // after the last level there is no next
    };
    for (const auto& c : cases) {
        Bench b;
        b.run.level = c.level;
        b.run.diff = 3;
        b.prog.unlocked = c.unlocked;
        b.prog.diff_setting = 1;
        b.results.set_cursor(c.cursor);
        b.results.act();
        EXPECT_EQ(b.picked, std::vector<int64_t>{c.picked}) << c.level << " " << c.cursor;
        EXPECT_EQ(b.prog.diff_setting, c.diff_setting) << c.level << " " << c.cursor;
        ASSERT_EQ(b.sounds.size(), 1u);
        EXPECT_EQ(b.sounds[0].sfx, Sfx::Tap);
        EXPECT_EQ(b.sounds[0].db, -9);
        EXPECT_EQ(b.calls, std::vector<std::string>{"to_hangar"});
    }
}

TEST(ResultsAlone, TheDriversMomentComesBeforeTheKeysOfTheSameFrame) {
    // A driver that moves the cursor and presses keys at this screen's moment is obeyed in
    // the same frame; Enter and Space pressed together are both taken, so neither is left
    // over for the hangar, where Space would start the level.
    Bench b;
    b.run.level = 3;
    b.prog.unlocked = 4;
    b.results.build();
    b.results.open();
    b.calls.clear();
    b.at_drive = [&b] {
        b.results.set_cursor(1);
        b.keys.down = {Key::Enter, Key::Space};
    };
    b.results.update(1.0 / 60);
    EXPECT_EQ(b.calls, (std::vector<std::string>{"drive", "to_hangar"}));
    EXPECT_EQ(b.picked, std::vector<int64_t>{3}) << "REPLAY";
    EXPECT_TRUE(b.keys.down.empty());
}

TEST(ResultsAlone, AMovingKeyTogglesTheCursorAndRelightsTheButtons) {
    Bench b;
    b.results.build();
    const ResultScreen::Parts& p = b.results.parts();
    b.keys.down = {Key::S};
    b.results.update(1.0 / 60);
    EXPECT_EQ(b.results.cursor(), 1);
    EXPECT_EQ(b.count("hide_menus"), 1) << "the title and the level select make way";
    EXPECT_EQ(p.btn_texts[1]->texture, pixel_font::make_texture(l10n::tx("replay"), Color::hex("7df9ff")));
    EXPECT_EQ(p.btn_texts[0]->texture, pixel_font::make_texture(l10n::tx("next_level"), COL_TEXT));
    EXPECT_TRUE(p.btn_frame->visible);
    b.keys.down = {Key::Up};
    b.results.update(1.0 / 60);
    EXPECT_EQ(b.results.cursor(), 0);
    EXPECT_TRUE(b.picked.empty()) << "moving chooses nothing";
    b.results.close();
    EXPECT_FALSE(p.btn_texts[0]->visible || p.btn_frame->visible || p.rows[0][0]->visible || p.cash->visible);
}

TEST(ResultsAlone, TapBandsFollowATallerWindow) {
    struct Case { float y; int64_t picked; };  // -1: nothing chosen, the hangar opens all the same
    const Case cases[] = {{400, -1}, {480, 4}, {522, 4}, {525, -1}, {528, 3}, {570, 3}, {571, -1}};
    for (const auto& c : cases) {
        Bench b;
        b.view.fit(612, 0);
        b.run.level = 3;
        b.prog.unlocked = 4;
        b.results.build();
        b.results.input(press({144, c.y}), {144, c.y});
        EXPECT_EQ(b.count("to_hangar"), 1) << c.y;
        EXPECT_EQ(b.picked, c.picked < 0 ? std::vector<int64_t>{} : std::vector<int64_t>{c.picked}) << c.y;
        EXPECT_EQ(b.sounds.size(), c.picked < 0 ? 0u : 1u) << c.y;
    }
}

TEST(GameOverAlone, TheCaptionWaitsForTheDelayAndOnlyThenAKeyLeaves) {
    Bench b;
    b.caption = {b.look.text("", COL_DANGER, 4, 0, 0), b.kit.btn_frame(0, 0, 124, 44), b.look.text("", COL_TEXT, 3, 0, 0)};
    b.game_over.hide_caption();
    b.run.go_delay = 0.04;  // runs out in the third frame
    for (int i = 0; i < 2; ++i) {
        b.keys.down = {Key::Enter};
        b.game_over.update(1.0 / 60);
        EXPECT_FALSE(b.caption.title->visible) << i;
        EXPECT_TRUE(b.keys.asked.empty()) << "no key is read while the delay runs";
    }
    b.game_over.update(1.0 / 60);
    EXPECT_TRUE(b.caption.title->visible && b.caption.btn->visible && b.caption.btn_text->visible);
    EXPECT_EQ(b.caption.title->texture, pixel_font::make_texture(l10n::tx("game_over"), COL_DANGER));
    EXPECT_EQ(b.count("to_hangar"), 0) << "the frame that shows the caption reads no key";
    b.game_over.update(1.0 / 60);
    EXPECT_EQ(b.count("to_hangar"), 1) << "Enter, pressed during the delay";
    EXPECT_EQ(b.count("settle"), 4) << "the coins move on every frame";
    b.game_over.hide_caption();
    EXPECT_FALSE(b.caption.title->visible || b.caption.btn->visible || b.caption.btn_text->visible);
}

TEST(GameOverAlone, ATapOrBackLeavesAtOnceAndMissingSpritesAreSkipped) {
    Bench b;  // no caption sprites: the HUD is not built
    b.run.go_delay = 1.3;
    b.game_over.show_caption();
    b.game_over.hide_caption();
    b.game_over.input(press({144, 300}), {144, 300});
    b.game_over.back();
    EXPECT_EQ(b.count("to_hangar"), 2);
}
