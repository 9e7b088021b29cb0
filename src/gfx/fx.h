// The effects layer: stars on the back instance; sparks, rings, blasts and bolts on the
// front one. It advances and redraws itself every frame, on every screen.
#pragma once
#include <random>
#include <vector>
#include "core/records.h"
#include "gfx/units.h"
#include "platform/scene.h"

class FxLayer {
public:
    // px: units of a size-1 spark; vh: the height at which stars wrap.
    FxLayer(Scene& scene, int layer, double px = 2.0, double vh = VIEW_H);
    void update(double delta);
    // Adders call this; the layer redraws on its next update.
    void queue_redraw() { dirty_ = true; }
    // Clears the canvas and draws every live effect into it.
    void redraw();

    // Fills the side bands of a wide window (band units each side) with stars as dense as
    // the field's. They draw from the layer's own generator: the window's shape never
    // changes the game's random sequence.
    void set_bands(double band);

    std::vector<Star> stars;
    std::vector<Star> band_stars;
    // The near star layer: `n` stars of `side` units, faster than the far ones, drawn from
    // the layer's own generator; they wrap within the field.
    void add_near_stars(int n, double side, Color col);
    std::vector<Star> near_stars;
    double near_side = 4;
    Color near_color{1, 1, 1, 1};
    double band = 0;
    std::vector<Spark> sparks;
    std::vector<Ring> rings;
    std::vector<Blast> blasts;
    std::vector<Bolt> bolts;
    double px = 2;
    double vh = 512;
    Sprite* node = nullptr;          // draws everything through its canvas
    std::mt19937_64* rng = nullptr;  // the game's generator, for the x of wrapped stars

private:
    bool any() const;
    double rand_x();
    bool dirty_ = false;
    std::mt19937_64 own_rng_{1};     // used only when no generator is given
    std::mt19937_64 band_rng_{7};    // the band stars' own
    std::mt19937_64 near_rng_{11};   // the near layer's own
    double band_x();
};
