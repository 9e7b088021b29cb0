// Hints name what the player plays with: TAP and PRESS BACK for a finger (or the mouse),
// the key for the keyboard, the button for a pad, and they follow a change of device.
#include <gtest/gtest.h>
#include <functional>
#include "gfx/pixel_font.h"
#include "harness.h"
#include "l10n/l10n.h"

namespace {

// The same letters, whatever their colour.
bool reads(const Sprite* s, const std::string& text) {
    if (!s || !s->texture) return false;
    const TexturePtr want = pixel_font::make_texture(text, Color(1, 1, 1, 1));
    const Image& a = s->texture->image;
    const Image& b = want->image;
    if (a.w != b.w || a.h != b.h) return false;
    for (size_t i = 3; i < a.px.size(); i += 4)
        if ((a.px[i] > 0) != (b.px[i] > 0)) return false;
    return true;
}

struct Way {
    const char* name;
    std::function<void(Harness&)> act;  // does nothing but use the device
    const char* suffix;                 // the texts' key suffix for it
};

const Way WAYS[] = {
    {"touch", [](Harness& h) { h.press({144, 20}); h.release({144, 20}); h.step(); }, ""},
    {"keys", [](Harness& h) { h.tap_key(Key::Up); h.tap_key(Key::Down); }, "_key"},
    {"pad", [](Harness& h) { h.pad_plug(true); h.step(); h.pad_tap(PadButton::Y); }, "_pad"},
    {"stick", [](Harness& h) { h.pad_plug(true); h.stick(0.9f, 0); h.step(); h.stick(0, 0); h.step(); }, "_pad"},
};

}  // namespace

TEST(Hints, TheSecondBackWarningNamesTheWayBackOfTheDeviceUsed) {
    struct Back { const char* name; std::function<void(Harness&)> press; const char* suffix; };
    const Back backs[] = {
        {"phone back", [](Harness& h) { h.back(); h.step(); }, ""},
        {"Escape", [](Harness& h) { h.tap_key(Key::Escape); }, "_key"},
        {"pad B", [](Harness& h) { h.pad_plug(true); h.step(); h.pad_tap(PadButton::B); }, "_pad"},
    };
    for (const char* lang : {"en", "fr", "ru"})
        for (const Back& b : backs) {
            Harness h({std::string("--lang=") + lang});
            ASSERT_EQ(h.game->screen, Screen::Title);
            b.press(h);
            ASSERT_EQ(h.game->screen, Screen::Title) << "one back only warns";
            EXPECT_EQ(h.game->hud.banner_msg(), l10n::tx(std::string("press_back_exit") + b.suffix, lang))
                << lang << " " << b.name;
        }
    // The hints for keys and pads name the key or button, never the phone's BACK.
    for (const char* l : {"en", "de", "es"}) {
        EXPECT_EQ(l10n::tx("press_back_exit_key", l).find(l10n::tx("back", l)), std::string::npos) << l;
        EXPECT_NE(l10n::tx("press_back_exit_key", l).find("ESC"), std::string::npos) << l;
        EXPECT_NE(l10n::tx("press_back_exit_pad", l).find("(B)"), std::string::npos) << l;
    }
}

TEST(Hints, TheResetRowFollowsTheDeviceWhileTheScreenIsOpen) {
    for (const char* lang : {"en", "fr", "tr"}) {
        Harness h({"--settings", std::string("--lang=") + lang});
        Game& g = *h.game;
        ASSERT_EQ(g.screen, Screen::Settings);
        const Sprite* val = g.settings.vals()[SettingsScreen::RESET];
        EXPECT_TRUE(reads(val, l10n::tx("tap", lang))) << lang << ": a finger until told otherwise";
        // Each device in turn, and back to the finger: the row changes with no new screen.
        for (const Way& w : {WAYS[1], WAYS[0], WAYS[2], WAYS[1], WAYS[3], WAYS[0]}) {
            w.act(h);
            ASSERT_EQ(g.screen, Screen::Settings) << w.name;
            ASSERT_FALSE(g.settings.armed()) << w.name;
            EXPECT_TRUE(reads(val, l10n::tx(std::string("tap") + w.suffix, lang))) << lang << " after " << w.name;
        }
    }
}

TEST(Hints, AHintWithoutADeviceTextFallsBackToTheTouchText) {
    EXPECT_EQ(l10n::hint("press_back_exit", InputDevice::Touch, "de"), "ZUM BEENDEN NOCHMAL ZURÜCK");
    EXPECT_EQ(l10n::hint("press_back_exit", InputDevice::Keys, "de"), "ZUM BEENDEN NOCHMAL ESC");
    EXPECT_EQ(l10n::hint("tap", InputDevice::Pad, "en"), "(A)");
    EXPECT_EQ(l10n::hint("sure", InputDevice::Keys, "en"), "SURE?") << "no key text: the plain one";
}
