// The sound object: effects, layered music, the boss track and the music clock.
#pragma once
#include <string>

class Game;

class Audio {
public:
    explicit Audio(Game& game) : game_(game) {}
    void set_sfx(bool on) { sfx_on_ = on; }
    void set_music(bool on) { music_on_ = on; }
    void use_single_mix() { single_mix_ = true; }
    void update(double delta) {}

private:
    Game& game_;
    bool sfx_on_ = true, music_on_ = true, single_mix_ = false;
};
