// The play field's records: every projectile, enemy, beam, coin, muzzle flash and floating
// text of the run. Plain lists; the subsystems that fly, hit and collect them walk them.
#pragma once
#include <memory>
#include <vector>
#include "core/records.h"

struct Field {
    std::vector<std::unique_ptr<Bullet>> bullets;   // the player's shots
    std::vector<std::unique_ptr<Bullet>> ebullets;  // the enemies' and the boss's shots
    std::vector<std::unique_ptr<Enemy>> enemies;    // stable addresses: records point into it
    std::vector<std::unique_ptr<EBeam>> ebeams;
    std::vector<std::unique_ptr<Pickup>> pickups;
    std::vector<std::unique_ptr<Flash>> muzzle_flashes;
    std::vector<Floater> floaters;
};
