// The run as a page: the field's frame, steering by finger, and the pause panel over it while
// paused. It is the root's own screen (the field, the subsystems and the ship are the root's
// to compose), so it calls back into the game directly.
#pragma once
#include "core/page.h"

class Game;

class PlayPage : public Page {
public:
    explicit PlayPage(Game& game) : game_(game) {}
    void close() override;
    void update(double delta) override;
    void input(const InputEvent& e, Vec2 p) override;
    void hover(Vec2 p) override;
    void back() override;
    void relayout() override;

private:
    Game& game_;
};
