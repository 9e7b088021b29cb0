// The 25 sound effects, mono; the tesla hum loops seamlessly over its whole length.
#pragma once
#include <string>
#include <vector>

struct Effect {
    std::string name;
    std::vector<float> samples;
};

std::vector<Effect> make_effects();
