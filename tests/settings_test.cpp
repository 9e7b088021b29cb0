// The settings screen: its rows, the confirmed progress reset, the keys and the tap bands.
#include <gtest/gtest.h>
#include <filesystem>
#include "audio/audio.h"
#include "gfx/colors.h"
#include "gfx/pixel_font.h"
#include "harness.h"
#include "l10n/l10n.h"
#include "platform/files.h"

namespace {

// Plays the settings screen through the harness: the tests open it, send taps, keys or pad input,
// step whole frames and then check the progress, the sound object, the drawn texts and often the
// save file. The y values here go to tap(), which needs the screen already open. A text is checked
// by building the expected texture and comparing it with the node's. Two tests copy the save into
// a second harness to see what a restart loads.
constexpr float SND = 109, MUS = 167, DIFF = 225, LANG = 261, CALM = 297, RESET = 345;  // on the rows' switches

void open(Harness& h) {
    h.game->_open_settings();
    h.step();
}

// One frame handles both press and release. On menus a touch near the left or right side acts only
// when lifted, so a press alone would not do for points such as x 5.
void tap(Harness& h, float x, float y) {
    h.press({x, y});
    h.release({x, y});
    h.step();
}

// Takes pos.x as the left edge, so it holds only for a sprite that is not centred.
double right_edge(const Sprite* s) { return s->pos.x + s->texture->width() * s->scale.x; }

}  // namespace

TEST(Settings, SecondResetTapWithinThreeSecondsWipesProgressAndRewritesTheSave) {
    Harness h({"--lang=pl"});
    Game& g = *h.game;
    g.prog.money = 5000;
    g.prog.speed_lvl = 3;
    g.prog.armor_lvl = 2;
    g.prog.rocket_lvl = 4;
    g.prog.owned = {{0, 5}, {3, 2}};
    g.prog.gun_sel = g.run.weapon_idx = 3;
    g.prog.unlocked = 9;
    g.sel_level = 6;
    g.prog.medals["2"] = 3;
    g.prog.ach["2"] = {1, 1, 0};
    g.prog.diff_setting = 3;
    g.prog.sfx_on = false;
    g.prog.lang_pref = "pl";
    // The file now holds the seeded progress, and the test never saves again itself, so the
    // restart below can read a wiped state only if the reset rewrote the save.
    g._save();
    open(h);
    tap(h, 144, RESET);
    EXPECT_TRUE(g.settings.armed());
    EXPECT_EQ(g.settings.vals()[SettingsScreen::RESET]->texture, pixel_font::make_texture(l10n::tx("sure", "pl"), COL_RESET));
    EXPECT_EQ(g.prog.money, 5000);
    h.steps(120);  // 2 s
    tap(h, 144, RESET);
    EXPECT_FALSE(g.settings.armed());
    EXPECT_EQ(g.prog.money, 0);
    EXPECT_EQ(g.prog.speed_lvl + g.prog.armor_lvl + g.prog.magnet_lvl + g.prog.rocket_lvl, 0);
    EXPECT_EQ(g.prog.owned, (std::map<int64_t, int64_t>{{0, 0}}));
    EXPECT_EQ(g.prog.gun_sel, 0);
    EXPECT_EQ(g.run.weapon_idx, 0);
    EXPECT_EQ(g.prog.unlocked, 1);
    EXPECT_EQ(g.sel_level, 1);
    EXPECT_EQ(g.prog.diff_setting, 1);
    EXPECT_TRUE(g.prog.medals.empty());
    EXPECT_TRUE(g.prog.ach.empty());
    EXPECT_EQ(g.run.hp_max, 4);
    EXPECT_EQ(g.run.hp, 4);
    EXPECT_FALSE(g.prog.sfx_on) << "sound settings survive a reset";
    EXPECT_EQ(g.lang, "pl");
    EXPECT_EQ(g.settings.vals()[2]->texture, pixel_font::make_texture(l10n::tx("easy", "pl"), COL_CASH));
    EXPECT_EQ(g.settings.vals()[SettingsScreen::RESET]->texture, pixel_font::make_texture(l10n::tx("tap", "pl"), BADGE_DIM));

    // What a restart reads back is the reset state.
    Harness again({}, 512, false);
    // The third argument left this harness unstarted, so the file is in place before start() loads
    // it. copy_file without options fails if the target already exists.
    std::filesystem::copy_file(h.save_path(), again.save_path());
    again.game->start();
    EXPECT_EQ(again.game->prog.money, 0);
    EXPECT_EQ(again.game->prog.unlocked, 1);
    EXPECT_EQ(again.game->prog.diff_setting, 1);
    EXPECT_EQ(again.game->prog.owned, (std::map<int64_t, int64_t>{{0, 0}}));
    EXPECT_TRUE(again.game->prog.medals.empty());
    EXPECT_FALSE(again.game->prog.sfx_on);
    // This harness got no --lang flag, so Polish can come only from the saved preference.
    EXPECT_EQ(again.game->lang, "pl");
}

// After 240 frames the three seconds are over, so the next tap counts as a first one: it arms anew
// and the 70 stays.
TEST(Settings, AnExpiredArmingOnlyArmsAgain) {
    Harness h;
    Game& g = *h.game;
    g.prog.money = 70;
    open(h);
    tap(h, 144, RESET);
    h.steps(240);  // 4 s: the arming ran out after 3
    EXPECT_FALSE(g.settings.armed());
    EXPECT_EQ(g.settings.vals()[SettingsScreen::RESET]->texture, pixel_font::make_texture(l10n::tx("tap"), BADGE_DIM));
    tap(h, 144, RESET);
    EXPECT_TRUE(g.settings.armed());
    EXPECT_EQ(g.prog.money, 70);
}

// Only a few frames lie between the two taps, far less than three seconds, so it is the leaving
// and not the timer that has to drop the arming.
TEST(Settings, LeavingDisarmsTheReset) {
    Harness h;
    Game& g = *h.game;
    g.prog.money = 70;
    open(h);
    tap(h, 144, RESET);
    h.back();
    h.step();
    EXPECT_EQ(g.screen, Screen::Title);
    open(h);
    EXPECT_FALSE(g.settings.armed());
    tap(h, 144, RESET);
    EXPECT_EQ(g.prog.money, 70);
}

TEST(Settings, RowsSwitchAndSave) {
    Harness h;
    Game& g = *h.game;
    open(h);
    // A switch has to reach both the saved preference and the live sound object, or the row and
    // what is heard would differ.
    tap(h, 144, SND);
    EXPECT_FALSE(g.prog.sfx_on);
    EXPECT_FALSE(g.snd->sfx_on);
    EXPECT_EQ(g.settings.vals()[0]->texture, pixel_font::make_texture(l10n::tx("off"), BADGE_DIM));
    tap(h, 144, MUS);
    EXPECT_FALSE(g.prog.music_on);
    EXPECT_FALSE(g.snd->music_on);
    std::string text;
    ASSERT_TRUE(files::read(h.save_path(), text));
    EXPECT_NE(text.find("\"sfx\":0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"music\":0"), std::string::npos) << text;
    // EASY -> NORMAL -> HARD -> EASY, from the default NORMAL.
    const int64_t want[3] = {3, 1, 2};
    // The stored numbers are 1 for EASY, 2 for NORMAL and 3 for HARD: from 2 the taps give 3, wrap
    // to 1 and return to 2.
    for (int64_t w : want) {
        tap(h, 144, DIFF);
        EXPECT_EQ(g.prog.diff_setting, w);
    }
    EXPECT_FLOAT_EQ(right_edge(g.settings.vals()[2]), 266);
    EXPECT_FLOAT_EQ(g.settings.vals()[2]->pos.y, 208 + 12);
    // Calmer effects: off for a new game, on after a tap, and in the file at once.
    EXPECT_FALSE(g.prog.reduce_fx);
    tap(h, 144, CALM);
    EXPECT_TRUE(g.prog.reduce_fx);
    EXPECT_EQ(g.settings.vals()[SettingsScreen::CALM]->texture, pixel_font::make_texture(l10n::tx("on"), COL_CASH));
    ASSERT_TRUE(files::read(h.save_path(), text));
    EXPECT_NE(text.find("\"reduce_fx\":1"), std::string::npos) << text;
    tap(h, 144, CALM);
    EXPECT_FALSE(g.prog.reduce_fx);
}

// Texts are kept as ready textures, so a change of language must also rebuild those of the hangar
// and the pause panel, which are not the open screen.
TEST(Settings, LanguageCyclesThroughAllTenAndRerendersKeptTexts) {
    Harness h;
    Game& g = *h.game;
    open(h);
    tap(h, 144, LANG);
    EXPECT_EQ(g.lang, "ru");
    EXPECT_EQ(g.prog.lang_pref, "ru");
    EXPECT_EQ(g.settings.vals()[3]->texture, pixel_font::make_texture("РУССКИЙ", COL_CASH));
    EXPECT_EQ(g.settings.nodes()[1]->texture, pixel_font::make_texture(l10n::tx("sound", "ru"), COL_TEXT));
    EXPECT_EQ(g.hangar.menu_btn_text->texture, pixel_font::make_texture(l10n::tx("start", "ru"), COL_TEXT));
    EXPECT_EQ(g.pause_panel.title->texture, pixel_font::make_texture(l10n::tx("quit", "ru"), COL_TEXT));
    // With the tap above this makes ten, one full round back to English. The languages in between
    // are not checked.
    for (int i = 0; i < 9; ++i) tap(h, 144, LANG);
    EXPECT_EQ(g.lang, "en");
}

// What a tap hit is read from the result: sfx false means SOUND's switch, Title means the back
// area, anything else neither. The switch takes x 10 to 278 and y 92 to 119. The back area depends
// on the view's height: y 400 goes back at 512 but not at 612, where 480 does.
TEST(Settings, TapBands) {
    struct Case { float view_h; Vec2 at; Screen screen; bool sfx; };
    const Case cases[] = {
        {512, {144, 92}, Screen::Settings, false},  {512, {144, 119}, Screen::Settings, false},  // both ends of SOUND's switch
        {512, {10, 100}, Screen::Settings, false},  {512, {278, 100}, Screen::Settings, false},
        {512, {144, 91}, Screen::Settings, true},   {512, {144, 320}, Screen::Settings, true},   // above, and a gap
        {512, {144, 121}, Screen::Settings, true},  {512, {144, 148}, Screen::Settings, true},   // its volume bar's line
        {512, {5, 100}, Screen::Settings, true},    {512, {144, 345}, Screen::Settings, true},
        {512, {144, 400}, Screen::Title, true},     {512, {5, 380}, Screen::Title, true},        // beside the rows, low
        {612, {144, 400}, Screen::Settings, true},  {612, {144, 480}, Screen::Title, true},
    };
    for (const auto& c : cases) {
        Harness h({}, c.view_h);
        open(h);
        tap(h, c.at.x, c.at.y);
        EXPECT_EQ(h.game->screen, c.screen) << c.at.x << "," << c.at.y << " on " << c.view_h;
        EXPECT_EQ(h.game->prog.sfx_on, c.sfx) << c.at.x << "," << c.at.y << " on " << c.view_h;
    }
}

TEST(Settings, KeysOnePerFrameInOrder) {
    Harness h;
    Game& g = *h.game;
    open(h);
    h.tap_key(Key::M);
    EXPECT_FALSE(g.prog.music_on);
    h.tap_key(Key::L);
    EXPECT_EQ(g.lang, "ru");
    h.key_down(Key::M);
    h.key_down(Key::L);
    h.step();
    EXPECT_TRUE(g.prog.music_on);
    EXPECT_EQ(g.lang, "ru") << "L waits while M is pressed";
    h.key_up(Key::M);
    h.key_up(Key::L);
    h.step();
    h.tap_key(Key::Enter);
    EXPECT_EQ(g.screen, Screen::Title);
}

TEST(Settings, BackAreaMovesDownOnTallScreens) {
    Harness h({}, 612);
    Game& g = *h.game;
    open(h);
    // The first row's frame keeps y 92, where SOUND's tap band also begins at height 512, so the
    // rows stay put. Row labels start at nodes()[1], which puts the back label at 1 + ROWS.
    EXPECT_FLOAT_EQ(g.settings.frames()[0]->pos.y, 505);
    EXPECT_FLOAT_EQ(g.settings.nodes()[1 + SettingsScreen::ROWS]->pos.y, 522);
    EXPECT_FLOAT_EQ(g.settings.frames()[1]->pos.y, 92);
    EXPECT_FLOAT_EQ(g.settings.nodes()[1 + SettingsScreen::RESET]->pos.y, 340);
    EXPECT_FALSE(g.settings.nodes()[2 + SettingsScreen::ROWS]->visible);
}

TEST(Settings, ThePadTheKeysAndTapsTurnTheVolumesWhichAreSavedAndBackAfterARestart) {
    Harness h({"--settings"});
    Game& g = *h.game;
    ASSERT_EQ(g.settings.cursor(), SettingsScreen::BACK);
    // Six rows and two page buttons lie above BACK, hence eight steps. The cursor is asserted next
    // because Left on another row would not turn the volume.
    for (int i = 0; i < 8; ++i) h.pad_tap(PadButton::Up);  // over the two page buttons too
    ASSERT_EQ(g.settings.cursor(), SettingsScreen::SND);
    h.pad_tap(PadButton::Left);
    EXPECT_EQ(g.prog.sfx_vol, 90);
    h.tap_key(Key::Left);
    EXPECT_EQ(g.prog.sfx_vol, 80);
    h.stick(-1, 0);
    h.step();
    h.stick(0, 0);
    h.step();
    EXPECT_EQ(g.prog.sfx_vol, 70);
    EXPECT_EQ(g.snd->sfx_vol, 70) << "the sound follows";
    EXPECT_TRUE(g.prog.sfx_on);
    h.pad_tap(PadButton::Down);
    h.pad_tap(PadButton::Right);
    EXPECT_EQ(g.prog.music_vol, 100) << "held at the top";
    // x 40 is at the left of the bar's line: it lowers the volume by one step, 100 to 90, and must
    // not flip the MUSIC switch.
    tap(h, 40, SettingsScreen::MUS_Y + SettingsScreen::PIPS_DY + 6);
    EXPECT_EQ(g.prog.music_vol, 90);
    EXPECT_EQ(g.snd->music_vol, 90);
    EXPECT_TRUE(g.prog.music_on);
    std::string text;
    ASSERT_TRUE(files::read(h.save_path(), text));
    EXPECT_NE(text.find("\"sfx_vol\":70"), std::string::npos) << text;
    EXPECT_NE(text.find("\"music_vol\":90"), std::string::npos) << text;

    Harness again({}, 512, false);
    std::filesystem::copy_file(h.save_path(), again.save_path());
    again.game->start();
    EXPECT_EQ(again.game->prog.sfx_vol, 70);
    EXPECT_EQ(again.game->prog.music_vol, 90);
    EXPECT_EQ(again.game->snd->sfx_vol, 70);
    EXPECT_EQ(again.game->snd->music_vol, 90);
}
