// The weapons' own state between frames: the laser beams and the tesla aura, the side pods
// and engine flames, and the counters the combat diagnostics print. The combat code (firing,
// beams, pods, flight and contacts) is its one writer; the rest of the game reads it.
#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "core/records.h"

struct CombatState {
    // ---- Laser beams and tesla aura ------------------------------------------------------
    static constexpr int TESLA_AURA_TEX = 256;
    std::array<Sprite*, 3> beam_nodes{};
    double beam_tick = 0;      // seconds to the next laser damage tick
    double beam_hit_t = 0;     // brighter, wider look of a beam that is hitting
    double beam_ring_t = 0;    // pause before another hit ring
    Vec2 beam_hit_at{-9999, -9999};  // last hit point of the tick; far off-field: none
    Sprite* tesla_aura = nullptr;
    double tesla_pulse = 0;    // 0..1, raised by every tesla strike
    double tesla_spark_t = 0;  // seconds to the next burst of nose sparks
    int64_t aura_log_frame = 0;  // frames of aura shown, for its periodic diagnostic line

    // ---- Flight, contacts and damage -----------------------------------------------------
    static constexpr double INTERCEPT_RADIUS = 60.0;
    static constexpr double HIT_W = 20.0, HIT_H = 16.0;  // the ship's hit box
    static constexpr int64_t HP_HIT = 1, HP_RAM = 3;
    static constexpr int64_t BIG_DOLLAR_ONE_IN = 25, BIG_DOLLAR_MULT = 10;
    int64_t intercept_hits = 0;  // enemy projectiles shot down, for diagnostics
    struct PathHit { double t; Enemy* e; };
    std::vector<PathHit> path_hits;   // scratch of the contact pass, kept between frames

    // ---- Side pods, rockets, muzzle flashes and engine flames -----------------------------
    static constexpr double POD_DX = 20.0, POD_DY = 0.0, POD_TOP = 9.0, POD_REST_DX = 26.0, POD_MIN_DX = 20.0,
                            POD_MAX_SEP = 62.0, POD_KICK = 3.4, POD_KICK_DAMP = 11.0;
    static constexpr double ROCKET_RATE = 1.3, ROCKET_RATE_STEP = 0.055, ROCKET_DMG = 1.0, ROCKET_DMG_STEP = 0.22;
    static constexpr double MUZZLE_LIFE = 0.07;
    static constexpr int MUZZLE_SPARKS = 3;
    static constexpr double FLAME_DX = 4.0, FLAME_TOP = 13.0, FLAME_SPARK_GAP = 0.07;
    Sprite* pod_a = nullptr;
    Sprite* pod_b = nullptr;
    Vec2 pod_pos_a, pod_pos_b;
    Vec2 pod_off_a{-26, 0}, pod_off_b{26, 0};
    double pod_kick_a = 0, pod_kick_b = 0;
    Vec2 pod_ship_prev;
    Vec2 pod_ship_vel;          // the ship's velocity as the pods saw it last frame
    Sprite* flame_a = nullptr;
    Sprite* flame_b = nullptr;
    double flame_spark_t = 0;
    int64_t rocket_salvos = 0;  // side-rocket volleys fired, for the side-rocket log
    int64_t gun_volleys = 0;    // volleys of the main gun since start-up (tesla: strikes)
};
