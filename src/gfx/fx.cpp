#include "gfx/fx.h"

FxLayer::FxLayer(Scene& scene, int layer, double px_, double vh_) : px(px_), vh(vh_) {
    node = scene.create();
    node->layer = layer;
    node->centered = false;
}

void FxLayer::update(double) {}
