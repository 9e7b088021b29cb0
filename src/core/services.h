// The services the root hands every subsystem, built once: the platform, the scene, the look,
// the one random generator, the log and the command line. The records a subsystem works on
// (the run, the field, the progress) are handed beside it, each only as far as it may use them.
#pragma once
#include <random>

class Platform;
class Scene;
class Look;
struct Log;
struct Switches;

struct Services {
    Platform& plat;
    Scene& scene;
    Look& look;
    std::mt19937_64& rng;
    const Log& log;
    const Switches& sw;
};
