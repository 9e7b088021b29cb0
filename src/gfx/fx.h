// The effects layer: stars on the back instance; sparks, rings, blasts and bolts on the
// front one. It advances and redraws itself every frame, on every screen.
#pragma once
#include <vector>
#include "core/records.h"
#include "platform/scene.h"

class FxLayer {
public:
    FxLayer(Scene& scene, int layer, double px, double vh);
    void update(double delta);

    std::vector<Star> stars;
    std::vector<Spark> sparks;
    std::vector<Ring> rings;
    std::vector<Blast> blasts;
    std::vector<Bolt> bolts;
    double px = 2;
    double vh = 512;
    Sprite* node = nullptr;  // draws everything through its canvas
};
