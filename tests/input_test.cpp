// The input layer on its own: presses between frames, places and printed letters, the pad
// standing in for keys, the stick's hysteresis, a pad pulled out mid-press.
#include <gtest/gtest.h>
#include "platform/input.h"

namespace {

void feed(Input& in, InputEvent e) {
    in.push(e);
    InputEvent out;
    while (in.pop(out)) {}
}

InputEvent key(Key place, Key letter, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = place;
    e.letter = letter;
    return e;
}

InputEvent pad(PadButton b, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
    e.button = b;
    return e;
}

InputEvent axis(PadAxis a, float v) {
    InputEvent e;
    e.type = InputEvent::Type::PadMove;
    e.axis = a;
    e.value = v;
    return e;
}

}  // namespace

TEST(Input, APressBetweenTwoFramesIsKeptForOneFrame) {
    Input in;
    feed(in, key(Key::Enter, Key::Count, true));
    feed(in, key(Key::Enter, Key::Count, false));
    EXPECT_FALSE(in.down(Key::Enter));
    EXPECT_TRUE(in.take_press(Key::Enter));
    EXPECT_FALSE(in.take_press(Key::Enter)) << "taken once";
    feed(in, key(Key::Space, Key::Count, true));
    in.end_frame();
    EXPECT_FALSE(in.take_press(Key::Space)) << "a press not looked at in its frame is dropped";
    EXPECT_TRUE(in.down(Key::Space));
}

TEST(Input, PlacesMoveAndPrintedLettersName) {
    struct Case { const char* layout; Key place, letter; Key down, not_down, typed, not_typed; };
    const Case cases[] = {
        // A German keyboard prints Y where QWERTY has Z: it is Y by its letter, no place of ours.
        {"de Y", Key::None, Key::Y, Key::Count, Key::Y, Key::Y, Key::Count},
        // AZERTY prints Z where QWERTY has W: the W place moves, but it is not the letter W.
        {"fr Z", Key::W, Key::None, Key::W, Key::Count, Key::Count, Key::W},
        // AZERTY prints A where QWERTY has Q: the letter A, not the A place (which is Q there).
        {"fr A", Key::None, Key::A, Key::Count, Key::A, Key::A, Key::Count},
        // QWERTY: the A place moves and is no letter, so no shortcut can sit on it.
        {"us A", Key::A, Key::Count, Key::A, Key::Count, Key::Count, Key::A},
        // Dvorak prints E at the D place: it only moves.
        {"dvorak E", Key::D, Key::E, Key::D, Key::Count, Key::Count, Key::E},
        // A letter key away from W A S D: both at once.
        {"us M", Key::M, Key::Count, Key::M, Key::Count, Key::M, Key::Count},
    };
    for (const Case& c : cases) {
        Input in;
        feed(in, key(c.place, c.letter, true));
        if (c.down != Key::Count) {
            EXPECT_TRUE(in.down(c.down)) << c.layout;
        }
        if (c.not_down != Key::Count) {
            EXPECT_FALSE(in.down(c.not_down)) << c.layout;
        }
        if (c.typed != Key::Count) {
            EXPECT_TRUE(in.typed_down(c.typed)) << c.layout;
            EXPECT_TRUE(in.take_typed(c.typed)) << c.layout;
        }
        if (c.not_typed != Key::Count) {
            EXPECT_FALSE(in.typed_down(c.not_typed)) << c.layout;
        }
        feed(in, key(c.place, c.letter, false));
        EXPECT_FALSE(in.down(Key::W) || in.down(Key::A) || in.typed_down(Key::Y) || in.typed_down(Key::A)) << c.layout;
    }
}

TEST(Input, PadButtonsStandForKeys) {
    struct Case { PadButton b; Key k; };
    const Case cases[] = {{PadButton::A, Key::Enter}, {PadButton::B, Key::Escape}, {PadButton::Back, Key::Escape},
                          {PadButton::Start, Key::Start}, {PadButton::Up, Key::Up}, {PadButton::Down, Key::Down},
                          {PadButton::Left, Key::Left}, {PadButton::Right, Key::Right},
                          {PadButton::X, Key::Second}};
    for (const Case& c : cases) {
        Input in;
        feed(in, pad(c.b, true));
        EXPECT_TRUE(in.down(c.k)) << key_name(c.k);
        EXPECT_TRUE(in.take_press(c.k)) << key_name(c.k);
        feed(in, pad(c.b, false));
        EXPECT_FALSE(in.down(c.k)) << key_name(c.k);
    }
    // Two buttons for one key: it is held while either is.
    Input in;
    feed(in, pad(PadButton::B, true));
    feed(in, pad(PadButton::Back, true));
    feed(in, pad(PadButton::B, false));
    EXPECT_TRUE(in.down(Key::Escape));
    feed(in, pad(PadButton::Back, false));
    EXPECT_FALSE(in.down(Key::Escape));
    // Y stands for no key.
    feed(in, pad(PadButton::Y, true));
    for (size_t k = 0; k < size_t(Key::Count); ++k) EXPECT_FALSE(in.down(Key(k))) << key_name(Key(k));
}

TEST(Input, TheStickPressesArrowsWithHysteresis) {
    Input in;
    struct Step { float x; bool right; };
    // On past 0.5, held down to 0.35, off below it; on again only past 0.5.
    const Step steps[] = {{0.3f, false}, {0.49f, false}, {0.51f, true}, {0.4f, true}, {0.36f, true},
                          {0.34f, false}, {0.45f, false}, {0.6f, true}, {0.0f, false}};
    for (const Step& s : steps) {
        feed(in, axis(PadAxis::LeftX, s.x));
        EXPECT_EQ(in.down(Key::Right), s.right) << s.x;
        EXPECT_FALSE(in.down(Key::Left)) << s.x;
    }
    feed(in, axis(PadAxis::LeftY, -0.9f));
    EXPECT_TRUE(in.down(Key::Up));
    EXPECT_FLOAT_EQ(in.stick().y, -0.9f);
    feed(in, axis(PadAxis::LeftY, -7.0f));  // out of range: the rim
    EXPECT_FLOAT_EQ(in.stick().y, -1.0f);
}

TEST(Input, APadPulledOutLetsGoOfEverything) {
    Input in;
    InputEvent plug;
    plug.type = InputEvent::Type::PadAdded;
    feed(in, plug);
    EXPECT_EQ(in.pads(), 1);
    feed(in, pad(PadButton::A, true));
    feed(in, axis(PadAxis::LeftX, -1));
    ASSERT_TRUE(in.down(Key::Enter));
    ASSERT_TRUE(in.down(Key::Left));
    plug.type = InputEvent::Type::PadRemoved;
    feed(in, plug);
    EXPECT_EQ(in.pads(), 0);
    EXPECT_FALSE(in.down(Key::Enter));
    EXPECT_FALSE(in.down(Key::Left));
    EXPECT_FLOAT_EQ(in.stick().x, 0);
}

TEST(Input, WhatIsSetAsideActsOnlyOnceLetGoAndPressedAgain) {
    Input in;
    feed(in, key(Key::Left, Key::Count, true));
    feed(in, key(Key::Y, Key::Count, true));
    feed(in, key(Key::Y, Key::Count, false));  // a press not yet taken
    in.set_aside_held();
    EXPECT_FALSE(in.down(Key::Left));
    EXPECT_FALSE(in.typed_down(Key::Left));
    EXPECT_FALSE(in.take_press(Key::Left));
    EXPECT_FALSE(in.take_typed(Key::Y)) << "a press from before is dropped";
    // The d-pad under the held key is no new press, and the key stays aside while either holds.
    feed(in, pad(PadButton::Left, true));
    EXPECT_FALSE(in.down(Key::Left));
    EXPECT_FALSE(in.take_press(Key::Left));
    feed(in, key(Key::Left, Key::Count, false));
    EXPECT_FALSE(in.down(Key::Left)) << "the d-pad still holds it";
    feed(in, pad(PadButton::Left, false));
    feed(in, key(Key::Left, Key::Count, true));
    EXPECT_TRUE(in.down(Key::Left));
    EXPECT_TRUE(in.take_press(Key::Left));
    // A key that went down after is not touched.
    in.end_frame();
    in.set_aside_held();
    feed(in, key(Key::Enter, Key::Count, true));
    EXPECT_TRUE(in.take_press(Key::Enter));
    // A letter set aside by its printed name, its place none of ours.
    in.set_aside_held();
    feed(in, key(Key::None, Key::M, true));
    in.set_aside_held();
    EXPECT_FALSE(in.typed_down(Key::M));
    feed(in, key(Key::None, Key::M, false));
    feed(in, key(Key::None, Key::M, true));
    EXPECT_TRUE(in.typed_down(Key::M));
    EXPECT_TRUE(in.take_typed(Key::M));
}

TEST(Input, ALeaningStickSetAsideSteersAgainAtRestOrLeaningANewWay) {
    struct Step { float x, y; Vec2 stick; bool left, right; };
    struct Case { const char* name; float lean; std::vector<Step> steps; };
    const Case cases[] = {
        {"back to rest", -1, {{-0.8f, 0, {}, false, false}, {-0.3f, 0, {}, false, false},
                               {-0.1f, 0, {-0.1f, 0}, false, false}, {-1, 0, {-1, 0}, true, false}}},
        {"flicked across", -1, {{1, 0, {1, 0}, false, true}}},
        {"leaning a little", 0.4f, {{0.3f, 0, {}, false, false}, {0.6f, 0, {0.6f, 0}, false, true}}},
        {"turned upward", -1, {{-1, -1, {-1, -1}, false, false}}},
    };
    for (const Case& c : cases) {
        Input in;
        feed(in, axis(PadAxis::LeftX, c.lean));
        in.set_aside_held();
        EXPECT_FLOAT_EQ(in.stick().x, 0) << c.name;
        EXPECT_FALSE(in.down(Key::Left) || in.down(Key::Right)) << c.name;
        for (const Step& s : c.steps) {
            feed(in, axis(PadAxis::LeftX, s.x));
            feed(in, axis(PadAxis::LeftY, s.y));
            EXPECT_FLOAT_EQ(in.stick().x, s.stick.x) << c.name << " at " << s.x;
            EXPECT_FLOAT_EQ(in.stick().y, s.stick.y) << c.name << " at " << s.x;
            EXPECT_EQ(in.take_press(Key::Left), s.left) << c.name << " at " << s.x;
            EXPECT_EQ(in.take_press(Key::Right), s.right) << c.name << " at " << s.x;
        }
    }
}
