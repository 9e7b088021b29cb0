// The enemy catalogue: tiers, squadron schemes, formation schemes and lone attackers.
// Plain constant tables; the ids are the ones the level bands name.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "platform/types.h"

namespace enemy_data {

constexpr int64_t TIER_FRAGILE = 0, TIER_MEDIUM = 1, TIER_TOUGH = 2;
extern const std::array<double, 3> ENEMY_TIER_HP;
extern const std::array<int64_t, 3> POINTS;
extern const std::array<const char*, 3> TIER_COLORS;     // "rrggbb", mask letter "A" and glow
extern const std::array<const char*, 3> TIER_NAME_KEYS;  // localisation keys
extern const std::array<int64_t, 3> ENEMY_TIER_BY_ROW;   // formation row 0 (top) .. 2
extern const std::array<const char*, 3> SINGLE_SHAPES;   // lone-attacker shape by tier

int64_t clamp_tier(int64_t tier);
// max(1, enemy hit points x the tier's factor, halves away from zero).
int64_t tier_hp(int64_t base_hp, int64_t tier);

// One cubic Bézier: p0 (start), p1, p2, p3 (end), in field units.
using Route = std::array<Vec2, 4>;

struct GroupPart {
    std::vector<Vec2> offsets;
    Route route{};
};

struct GroupExtra {
    int64_t diff = 1;   // added from this difficulty on
    Vec2 offset;
    int64_t tier = 0;
};

// A squadron. Exactly one of three shapes is used: `parts` when not empty, else `route_all`
// when not empty, else `offsets` with `route`. A scheme with `mirror` set is that scheme
// mirrored left to right and carries nothing else.
struct GroupScheme {
    std::string name;
    std::vector<Vec2> offsets;
    Route route{};
    std::vector<GroupPart> parts;
    std::vector<Route> route_all;
    double dur = 0;
    double stagger = 0;
    std::vector<int64_t> tiers;
    std::vector<GroupExtra> extra;
    bool aim_player = false;
    std::string mirror;

    bool empty() const { return name.empty() && offsets.empty() && parts.empty() && route_all.empty(); }
};

struct FormScheme {
    std::string name;
    std::string kind;
    std::map<int64_t, std::array<int64_t, 3>> rows;  // difficulty -> tiers of rows 0..2
};

struct SingleSpec {
    std::string name;
    Vec2 hover;
    std::string move;   // "static", "swing", "circle", "dive"
    std::string fire;
    std::string dir;    // "down", "up", "left", "right"
    std::string entry = "top";
    std::string leave;
    double dur = 3.0;
    int64_t tier = 0;
};

extern const std::map<std::string, GroupScheme> GROUP_SCHEMES;
extern const std::map<std::string, FormScheme> FORM_SCHEMES;
extern const std::map<std::string, SingleSpec> SINGLE_SPEC;

// A deep copy of the scheme with every route point at (288 - x, y) and every offset's x negated.
GroupScheme mirrored(const GroupScheme& s);
// The scheme a squadron id flies: its record, or the mirror of the scheme it names;
// an empty record for an unknown id.
GroupScheme group_scheme(const std::string& id);

}  // namespace enemy_data
