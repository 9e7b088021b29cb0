// The desktop platform's own window matters: the window switches, fullscreen on F11 and
// Alt+Enter, and a new drawable size announced as a Resize event.
#include <gtest/gtest.h>
#include <SDL.h>
#include <string>
#include <vector>
#include "platform/sdl_platform.h"

TEST(SdlPlatformArgs, WindowSwitchesAreReadOrRefusedClearly) {
    // The fields hold the expected answer and size. A refused line expects 0, 0 and false, so a
    // bad value must not leave half a size behind, as "800x" could.
    struct Case { std::vector<std::string> args; bool ok; int w, h; bool full; };
    const Case cases[] = {
        {{}, true, 0, 0, false},
        {{"--window=540x960"}, true, 540, 960, false},
        {{"--window=1280X720", "--fullscreen"}, true, 1280, 720, true},
        {{"--window=800x600", "--window=640x480"}, true, 640, 480, false},  // the later wins
        {{"--window=abc"}, false, 0, 0, false},
        {{"--window=800x"}, false, 0, 0, false},
        {{"--window=800x600x2"}, false, 0, 0, false},
        {{"--window=0x600"}, false, 0, 0, false},
        {{"--window=99999x600"}, false, 0, 0, false},
        {{"--windowed", "--window"}, true, 0, 0, false},  // not ours
    };
    for (const Case& c : cases) {
        SdlPlatform::Options opt;
        std::string bad;
        // Arguments that are not window switches pass with true and are left for other readers:
        // "--windowed" only begins like one, and "--window" has no equals sign.
        EXPECT_EQ(SdlPlatform::parse_window_args(c.args, opt, bad), c.ok) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(opt.width, c.w);
        EXPECT_EQ(opt.height, c.h);
        EXPECT_EQ(opt.fullscreen, c.full);
        if (!c.ok) {
            // The refused argument comes back whole, so the caller can name it in a message.
            EXPECT_EQ(bad, c.args[0]);
        }
    }
}

namespace {

// Puts a key event into SDL's own queue, as the system would. The platform sees it only at the
// next pump, and the game's side only once drain pops what pump made of it.
void push_key(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// Drains the platform's queue: how many events of each interesting kind came out.
struct Seen { int resize = 0, enter_down = 0, away = 0, back = 0; };
// Empties the queue as it counts, so each call reports only what came since the last one. The
// tests call it once after opening to throw away the events of start-up.
Seen drain(SdlPlatform& p) {
    Seen s;
    InputEvent e;
    while (p.input().pop(e)) {
        if (e.type == InputEvent::Type::Resize) ++s.resize;
        if (e.type == InputEvent::Type::KeyDown && e.key == Key::Enter) ++s.enter_down;
        if (e.type == InputEvent::Type::Away) ++s.away;
        if (e.type == InputEvent::Type::Return) ++s.back;
    }
    return s;
}

}  // namespace

TEST(SdlPlatformWindow, FullscreenTogglesOnF11AndAltEnterNeverAsTheGamesEnter) {
    SdlPlatform p;
    // A machine that cannot open a window skips the test instead of failing it.
    if (!p.open({288, 512, true})) GTEST_SKIP() << "no window here: " << p.error();
    p.pump();
    drain(p);
    const int w0 = p.window_w(), h0 = p.window_h();
    ASSERT_EQ(w0, 288);

    struct Case { SDL_Scancode sc; SDL_Keycode sym; Uint16 mod; };
    const Case toggles[] = {
        {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT},
    };
    // Each shortcut is used twice, once to enter fullscreen and once to leave it, so every case
    // begins from the same window as the first.
    for (const Case& c : toggles) {
        SCOPED_TRACE(SDL_GetScancodeName(c.sc));
        push_key(c.sc, c.sym, c.mod, true);
        push_key(c.sc, c.sym, c.mod, false);
        p.pump();
        Seen on = drain(p);
        // Two of the shortcuts contain Enter. If that key reached the game as well, switching to
        // fullscreen would also choose a menu entry.
        EXPECT_EQ(on.enter_down, 0);
        // The display of the test machine may already be the window's size; only then
        // does the drawable keep its size.
        if (p.window_w() != w0 || p.window_h() != h0) {
            EXPECT_EQ(on.resize, 1);
        }
        EXPECT_TRUE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        push_key(c.sc, c.sym, c.mod, true);
        p.pump();
        drain(p);
        // SDL_WINDOW_FULLSCREEN is a bit within SDL_WINDOW_FULLSCREEN_DESKTOP, so this one test
        // rules out both kinds of fullscreen.
        EXPECT_FALSE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN);
        EXPECT_EQ(p.window_w(), w0);
        EXPECT_EQ(p.window_h(), h0);
    }
    // Enter alone is the game's.
    push_key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, true);
    // Without Alt the same key must get through, so the shortcut may not swallow Enter in general.
    p.pump();
    EXPECT_EQ(drain(p).enter_down, 1);
}

TEST(SdlPlatformWindow, ANewSizeIsAnnouncedAndTheFitFollows) {
    SdlPlatform p;
    if (!p.open({288, 512, true})) GTEST_SKIP() << "no window here: " << p.error();
    p.pump();
    drain(p);
    p.request_window_size(640, 360);
    p.pump();
    EXPECT_EQ(drain(p).resize, 1);
    EXPECT_EQ(p.window_w(), 640);
    EXPECT_EQ(p.window_h(), 360);
    const ViewFit v = p.view();
    // The smaller ratio decides: 640/288 is about 2.22 and 360/512 about 0.70, so the height sets
    // the scale. The picture is then about 202 pixels wide in a window of 640, which leaves a band
    // beside it.
    EXPECT_FLOAT_EQ(v.scale, 360.0f / 512.0f);
    EXPECT_GT(v.band, 0);
    // Asking for the size it already has announces nothing.
    p.request_window_size(640, 360);
    p.pump();
    // A repeated event would make the game lay itself out again for nothing.
    EXPECT_EQ(drain(p).resize, 0);
}

TEST(SdlPlatformWindow, LosingTheFocusMinimisingAndTheBackgroundAreAway) {
    SdlPlatform p;
    if (!p.open({288, 512, true})) GTEST_SKIP() << "no window here: " << p.error();
    p.pump();
    drain(p);
    struct Case { Uint32 type; Uint8 window_event; bool away; };
    // Losing the focus, being minimised and going to the background all arrive as the same Away
    // event, and their opposites as the same Return. Each is sent alone, so none may depend on
    // another coming with it.
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_APP_WILLENTERBACKGROUND, 0, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
        {SDL_APP_DIDENTERFOREGROUND, 0, false},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // SDL_Event is a union, and this field has a meaning only for window events; the two
        // application events carry 0 here.
        e.window.event = c.window_event;
        SDL_PushEvent(&e);
        p.pump();
        const Seen s = drain(p);
        // Both counts are checked, so an event may neither be missed, nor doubled, nor reported as
        // its opposite too.
        EXPECT_EQ(s.away, c.away ? 1 : 0) << c.type << "/" << int(c.window_event);
        EXPECT_EQ(s.back, c.away ? 0 : 1) << c.type << "/" << int(c.window_event);
    }
}

TEST(SdlPlatformMouse, TheRightAndBackButtonsGoBackOnTheirPressTheMiddleIsNoneOfOurs) {
    SdlPlatform p;
    if (!p.open({288, 512, true})) GTEST_SKIP() << "no window here: " << p.error();
    p.pump();
    drain(p);
    using T = InputEvent::Type;
    struct Case { Uint8 button; bool down; int presses, right, back; };
    // The left button shows that events do get through, which gives the zeros of the others their
    // meaning. The right button has an event of its own and is no ordinary press, and X1 means
    // back. Both act when pressed, so their releases must stay silent, or one click would go back
    // twice.
    const Case cases[] = {
        {SDL_BUTTON_LEFT, true, 1, 0, 0},  {SDL_BUTTON_RIGHT, true, 0, 1, 0}, {SDL_BUTTON_RIGHT, false, 0, 0, 0},
        {SDL_BUTTON_X1, true, 0, 0, 1},    {SDL_BUTTON_X1, false, 0, 0, 0},   {SDL_BUTTON_MIDDLE, true, 0, 0, 0},
        {SDL_BUTTON_X2, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = c.button;
        e.button.state = c.down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = 100;
        e.button.y = 100;
        SDL_PushEvent(&e);
        p.pump();
        int presses = 0, right = 0, back = 0;
        InputEvent ev;
        while (p.input().pop(ev)) {
            // A comparison yields 0 or 1, so adding it counts the events of that type.
            presses += ev.type == T::Press;
            right += ev.type == T::RightPress;
            back += ev.type == T::Back;
        }
        EXPECT_EQ(presses, c.presses) << int(c.button) << (c.down ? " down" : " up");
        EXPECT_EQ(right, c.right) << int(c.button) << (c.down ? " down" : " up");
        EXPECT_EQ(back, c.back) << int(c.button) << (c.down ? " down" : " up");
    }
}
