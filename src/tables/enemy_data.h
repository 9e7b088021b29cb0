// The enemy catalogue: tiers, squadron schemes, formation schemes and lone attackers.
// Plain constant tables; the ids are the ones the level bands name.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "platform/name_table.h"
#include "platform/types.h"

namespace enemy_data {

// What an enemy fires: the plain bolt, a homing rocket the ship can shoot down, a weaving wave.
enum class ShotKind { Bolt, Rocket, Wave };
inline constexpr NameRow<ShotKind> SHOT_KIND_NAMES[] = {
    {ShotKind::Bolt, "bolt"}, {ShotKind::Rocket, "rocket"}, {ShotKind::Wave, "wave"}};
inline const char* name(ShotKind k) { return name_in(SHOT_KIND_NAMES, k); }
inline bool parse(std::string_view text, ShotKind& out) { return parse_in(SHOT_KIND_NAMES, text, out); }

// The drawings an enemy can wear; Attacker is the one a diving enemy switches to.
enum class Shape { Bat, Attacker, Jelly, Ghost, Skull };
inline constexpr NameRow<Shape> SHAPE_NAMES[] = {{Shape::Bat, "bat"},     {Shape::Attacker, "rocket"},
                                                 {Shape::Jelly, "jelly"}, {Shape::Ghost, "ghost"},
                                                 {Shape::Skull, "skull"}};
inline const char* name(Shape s) { return name_in(SHAPE_NAMES, s); }
inline bool parse(std::string_view text, Shape& out) { return parse_in(SHAPE_NAMES, text, out); }

// How a formation scheme sends its enemies down; One (a single random diver) is the default.
enum class FormKind {
    One, Dendi, Two, Row, Volley, Edges, Nearest, Lure, Spiral, Exit, Parallel, Cross, Chain, Three,
    Reinforce, Zigzag, Meteor
};
inline constexpr NameRow<FormKind> FORM_KIND_NAMES[] = {
    {FormKind::One, "one"},         {FormKind::Dendi, "dendi"},         {FormKind::Two, "two"},
    {FormKind::Row, "row"},         {FormKind::Volley, "volley"},       {FormKind::Edges, "edges"},
    {FormKind::Nearest, "nearest"}, {FormKind::Lure, "lure"},           {FormKind::Spiral, "spiral"},
    {FormKind::Exit, "exit"},       {FormKind::Parallel, "parallel"},   {FormKind::Cross, "cross"},
    {FormKind::Chain, "chain"},     {FormKind::Three, "three"},         {FormKind::Reinforce, "reinforce"},
    {FormKind::Zigzag, "zigzag"},   {FormKind::Meteor, "meteor"}};
inline const char* name(FormKind k) { return name_in(FORM_KIND_NAMES, k); }
inline bool parse(std::string_view text, FormKind& out) { return parse_in(FORM_KIND_NAMES, text, out); }

// The path of one attack run out of the formation; only Exit leaves for good.
enum class DiveMode { Return, Cross, Spiral, Zigzag, Exit };
inline constexpr NameRow<DiveMode> DIVE_MODE_NAMES[] = {{DiveMode::Return, "return"}, {DiveMode::Cross, "cross"},
                                                        {DiveMode::Spiral, "spiral"}, {DiveMode::Zigzag, "zigzag"},
                                                        {DiveMode::Exit, "exit"}};
inline const char* name(DiveMode m) { return name_in(DIVE_MODE_NAMES, m); }
inline bool parse(std::string_view text, DiveMode& out) { return parse_in(DIVE_MODE_NAMES, text, out); }

// A lone attacker's motion while it hovers.
enum class HoverMove { Static, Swing, Circle, Dive };
inline constexpr NameRow<HoverMove> HOVER_MOVE_NAMES[] = {{HoverMove::Static, "static"}, {HoverMove::Swing, "swing"},
                                                          {HoverMove::Circle, "circle"}, {HoverMove::Dive, "dive"}};
inline const char* name(HoverMove m) { return name_in(HOVER_MOVE_NAMES, m); }
inline bool parse(std::string_view text, HoverMove& out) { return parse_in(HOVER_MOVE_NAMES, text, out); }

// A lone attacker's fire pattern. Straight (one shot along the base direction) is what an
// enemy without a pattern fires.
enum class SingleFire {
    Straight, Aimed, Fan3, Fan5, Burst, Volley, Sweep, Ring, Cross, Diag, Spiral, Homing, Ricochet, Drop, Laser
};
inline constexpr NameRow<SingleFire> SINGLE_FIRE_NAMES[] = {
    {SingleFire::Straight, "straight"}, {SingleFire::Aimed, "aimed"},   {SingleFire::Fan3, "fan3"},
    {SingleFire::Fan5, "fan5"},         {SingleFire::Burst, "burst"},   {SingleFire::Volley, "volley"},
    {SingleFire::Sweep, "sweep"},       {SingleFire::Ring, "ring"},     {SingleFire::Cross, "cross"},
    {SingleFire::Diag, "diag"},         {SingleFire::Spiral, "spiral"}, {SingleFire::Homing, "homing"},
    {SingleFire::Ricochet, "ricochet"}, {SingleFire::Drop, "drop"},     {SingleFire::Laser, "laser"}};
inline const char* name(SingleFire f) { return name_in(SINGLE_FIRE_NAMES, f); }
inline bool parse(std::string_view text, SingleFire& out) { return parse_in(SINGLE_FIRE_NAMES, text, out); }

// A heading along the field's axes: a lone attacker's fire direction and the way it leaves.
enum class Dir { Down, Up, Left, Right };
inline constexpr NameRow<Dir> DIR_NAMES[] = {
    {Dir::Down, "down"}, {Dir::Up, "up"}, {Dir::Left, "left"}, {Dir::Right, "right"}};
inline const char* name(Dir d) { return name_in(DIR_NAMES, d); }
inline bool parse(std::string_view text, Dir& out) { return parse_in(DIR_NAMES, text, out); }

// The edge a lone attacker flies in from.
enum class Entry { Top, Left, Right };
inline constexpr NameRow<Entry> ENTRY_NAMES[] = {{Entry::Top, "top"}, {Entry::Left, "left"}, {Entry::Right, "right"}};
inline const char* name(Entry e) { return name_in(ENTRY_NAMES, e); }
inline bool parse(std::string_view text, Entry& out) { return parse_in(ENTRY_NAMES, text, out); }

constexpr int64_t TIER_FRAGILE = 0, TIER_MEDIUM = 1, TIER_TOUGH = 2;
extern const std::array<double, 3> ENEMY_TIER_HP;
extern const std::array<int64_t, 3> POINTS;
extern const std::array<const char*, 3> TIER_COLORS;     // "rrggbb", mask letter "A" and glow
extern const std::array<const char*, 3> TIER_NAME_KEYS;  // localisation keys
extern const std::array<int64_t, 3> ENEMY_TIER_BY_ROW;   // formation row 0 (top) .. 2
extern const std::array<Shape, 3> SINGLE_SHAPES;        // lone-attacker shape by tier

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
    FormKind kind = FormKind::One;
    std::map<int64_t, std::array<int64_t, 3>> rows;  // difficulty -> tiers of rows 0..2
};

struct SingleSpec {
    std::string name;
    Vec2 hover;
    HoverMove move = HoverMove::Static;
    SingleFire fire = SingleFire::Straight;
    Dir dir = Dir::Down;
    Entry entry = Entry::Top;
    Dir leave = Dir::Down;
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
