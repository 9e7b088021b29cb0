// The test drivers and the diagnostics that keep state between frames, each a small object
// of its own (core/driver.h), attached by the entry points from the switches.
#pragma once
#include "core/game.h"

namespace drivers {

// Attaches to the game, before its start(), the drivers its switches ask for, in the order
// the frame is to run them.
void attach(Game& g);

// True when a switch attached a driver: more than the held keys every game has.
bool any_attached(const Game& g);

// The attached driver of type D; null when there is none.
template <class D>
D* find(Game& g) {
    for (const auto& d : g.attached())
        if (D* p = dynamic_cast<D*>(d.get())) return p;
    return nullptr;
}

}  // namespace drivers
