// The shared services a subsystem is handed, and the records it works on, on a headless platform,
// with the sounds and lines it sent: for the suites that run one subsystem on its own, without a
// game.
#pragma once
#include <random>
#include <string>
#include <vector>
#include "core/field.h"
#include "core/log.h"
#include "core/progress.h"
#include "core/run.h"
#include "core/services.h"
#include "core/switches.h"
#include "gfx/look.h"
#include "platform/headless_platform.h"
#include "tables/sfx.h"

struct ServiceBench {
    HeadlessPlatform plat;
    Scene& scene = plat.scene();
    std::mt19937_64 rng{7};
    Look look{scene, rng};
    Log log;
    Run run;
    Field field;
    Progress prog;
    Switches sw;
    Services services{plat, scene, look, rng, log, sw};
    struct Sound { Sfx sfx; double pitch, db; };
    std::vector<Sound> sounds;
    std::vector<std::string> lines;
};
