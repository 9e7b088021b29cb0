// Play-field records: plain field sets with their defaults, no behaviour.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "tables/economy_kinds.h"
#include "tables/enemy_data.h"
#include "platform/scene.h"
#include "platform/types.h"

struct Enemy;
struct Boss;

// Every projectile, the player's (`bullets`) and the enemies' (`ebullets`).
struct Bullet {
    Sprite* node = nullptr;
    Vec2 pos;
    Vec2 vel;
    double w = 4.0;
    double h = 8.0;
    double dmg = 1.0;
    double life = 0.0;
    double max_life = 6.0;
    double homing = 0.0;
    double wave_amp = 0.0;
    double wave_freq = 0.0;
    double explode = 0.0;
    double range = 0.0;
    Vec2 start;
    bool ricochet = false;
    int64_t pierce = 0;
    int64_t chain = 0;
    enemy_data::ShotKind kind = enemy_data::ShotKind::Bolt;  // enemy shots only
    double t = 0.0;
    int64_t bounce = 0;
    bool hittable = false;
    bool rocket = false;
    std::vector<Enemy*> hit;
    bool boss_hit = false;
    bool hot = false;
    Enemy* lock = nullptr;       // an enemy; the boss is flagged by lock_boss
    bool lock_boss = false;
    bool aim = false;
    bool explode_core = false;
    Color core_color{0, 0, 0, 0};
    double aoe_scale = 1.0;
    Color flash{0, 0, 0, 0};
    bool intercept = false;
    Vec2 travel;                 // its last step of flight: contacts are tested along it
};

// A Bézier segment: start, two controls, end.
using Seg = std::vector<Vec2>;

struct Enemy {
    Sprite* node = nullptr;
    Vec2 home;
    Vec2 pos;
    int64_t tier = 0;
    double hp = 1.0;
    bool alive = true;
    bool returning = false;
    bool entering = false;
    bool raid = false;
    double enter_t = 0.0;
    double enter_dur = 1.15;
    double enter_delay = 0.0;
    bool counted = true;
    double hit_flash = 0.0;
    Vec2 p0, p1, p2;
    std::vector<Seg> segs;
    std::vector<Vec2> path;
    double path_t = 0.0;
    double path_dur = 1.6;
    bool path_return = true;
    bool single = false;
    double hover_t = 0.0;
    double hover_dur = 3.0;
    Vec2 leave_dir;
    enemy_data::SingleFire fire_spec = enemy_data::SingleFire::Straight;
    enemy_data::Dir fire_dir = enemy_data::Dir::Down;
    double fire_cd = 0.0;
    std::string single_id;
};

// An attack waiting to be echoed: a small map of named values.
using AttackSpec = std::map<std::string, double>;

struct Boss {
    Sprite* node = nullptr;
    Vec2 pos;
    double hp = 1.0;
    double hp_max = 1.0;
    int64_t phase = 1;
    double shoot_cd = 1.4;
    double dir = 1.0;
    bool alive = true;
    double flash = 0.0;
    double rush_cd = 3.0;
    bool rushing = false;
    double blink_cd = 3.2;
    double spin_acc = 0.0;
    double echo_t = 0.0;
    AttackSpec echo_atk;
    double rocket_cd = 2.6;
    double echo_cool = 0.0;
};

struct EBeam {
    Sprite* node = nullptr;
    Vec2 from;
    Vec2 dir{0, 1};
    double length = 200.0;
    double warn = 0.55;
    double fire = 0.32;
    double t = 0.0;
    int64_t dmg = 1;
    bool done = false;
};

struct Pickup {
    Sprite* node = nullptr;
    Vec2 pos;
    Vec2 vel;
    double delay = 0.25;
    int64_t value = 1;
    bool big = false;
    CoinSource src = CoinSource::Kill;
    bool pulled = false;
};

struct Flash {
    Sprite* node = nullptr;
    double t = 0.0;
    double life = 0.07;
};

// A rising "+N" text over a collected big coin.
struct Floater {
    Sprite* node = nullptr;
    double t = 0.0;
};

// Effect records, drawn by an effects layer without sprites of their own.
struct Spark {
    Vec2 pos;
    Vec2 vel;
    double life = 0.0;
    double max_life = 0.4;
    Color color{1, 1, 1, 1};
    double size = 1.0;
};

struct Ring {
    Vec2 pos;
    double radius = 0.0;
    double max_radius = 26.0;
    double life = 0.0;
    double max_life = 0.35;
    Color color{1, 1, 1, 1};
};

struct Blast {
    Vec2 pos;
    double max_radius = 20.0;
    double life = 0.0;
    double max_life = 0.24;
    Color color{1, 1, 1, 1};
    Color core{0, 0, 0, 0};
};

struct Bolt {
    Vec2 a;
    Vec2 b;
    double life = 0.0;
    double max_life = 0.18;
    Color color{1, 1, 1, 1};
    double width = 1.0;
    std::vector<Vec2> pts;
    std::vector<std::vector<Vec2>> branches;
    // Its strokes on the pixel grid, worked out on its first drawing (it never moves): each
    // run's top-left and size in pairs, the glow's up to glow_end, the core's up to core_end,
    // then the branches'.
    std::vector<Vec2> runs;
    size_t glow_end = 0, core_end = 0;
};

struct Star {
    Vec2 pos;
    double speed = 20.0;
    Color color{1, 1, 1, 1};
    uint8_t tone = 2;  // 0 the sky's dim tone, 1 its warm one, 2 white: a new sky recolours it
};
