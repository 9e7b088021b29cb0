/*
 * Holds the enemy tables: numbers for the three toughness tiers, and three maps of schemes
 * (groups, forms and singles) looked up by a text id. Each map is filled once by its build
 * function, with short helpers that turn one table line into a record. Group schemes should be
 * fetched through group_scheme, because an entry may be only a reference to another scheme that
 * has to be flipped left to right. That flip is done on a copy at each lookup, so the maps stay as
 * built.
 */
#include "tables/enemy_data.h"

#include <algorithm>
#include <cmath>

namespace enemy_data {

// Indexed by tier, like POINTS, TIER_COLORS and TIER_NAME_KEYS below; the four must keep the same
// order, from the weakest tier to the toughest.
const std::array<double, 3> ENEMY_TIER_HP = {0.7, 1.0, 1.6};
const std::array<int64_t, 3> POINTS = {20, 40, 60};
const std::array<const char*, 3> TIER_COLORS = {"35e6ff", "ffc93c", "ff4fd8"};
const std::array<const char*, 3> TIER_NAME_KEYS = {"tier_fragile", "tier_medium", "tier_tough"};
// Indexed by row and not by tier: row 0 is the tough one, row 2 the fragile one.
const std::array<int64_t, 3> ENEMY_TIER_BY_ROW = {TIER_TOUGH, TIER_MEDIUM, TIER_FRAGILE};
const std::array<Shape, 3> SINGLE_SHAPES = {Shape::Jelly, Shape::Ghost, Shape::Skull};

// Keeps a tier usable as an index into the three-entry tables: -1 becomes 0 and 7 becomes 2. A
// fourth tier would need this limit raised too.
int64_t clamp_tier(int64_t tier) { return std::clamp<int64_t>(tier, 0, 2); }

// Scales, rounds to the nearest whole number and never goes below 1. A base of 3 gives 2 in tier 0
// (2.1) and 5 in tier 2 (4.8); a base of 0 still gives 1.
int64_t tier_hp(int64_t base_hp, int64_t tier) {
    double v = static_cast<double>(base_hp) * ENEMY_TIER_HP[static_cast<size_t>(clamp_tier(tier))];
    return std::max<int64_t>(1, static_cast<int64_t>(std::round(v)));
}

namespace {

Route R(Vec2 a, Vec2 b, Vec2 c, Vec2 d) { return {a, b, c, d}; }

// Fills just the fields common to most schemes; parts, route_all, extra, mirror and aim_player are
// left for the caller to set. Where a scheme has its own offsets, tiers must have as many entries
// as offsets, as in all lines below.
GroupScheme G(const char* name, std::vector<int64_t> tiers, double dur, double stagger, Route route,
              std::vector<Vec2> offsets) {
    GroupScheme s;
    s.name = name;
    s.tiers = std::move(tiers);
    s.dur = dur;
    s.stagger = stagger;
    s.route = route;
    s.offsets = std::move(offsets);
    return s;
}

// The tier comes first, the count second: all(1, 5) is five enemies of tier 1. The round brackets
// matter, since braces would make a list of the two numbers.
std::vector<int64_t> all(int64_t tier, size_t n) { return std::vector<int64_t>(n, tier); }

std::map<std::string, GroupScheme> build_groups() {
    std::map<std::string, GroupScheme> m;
    m["klin"] = G("КЛИН", {2, 1, 1, 1, 1, 1}, 3.2, 0.04, R({144, -70}, {144, 40}, {40, 210}, {120, 560}),
                  {{0, 0}, {-40, -34}, {40, -34}, {-80, -68}, {0, -68}, {80, -68}});
    m["liniya"] = G("ЛИНИЯ", {1, 1, 1, 1, 1, 0}, 3.0, 0.03, R({-120, 90}, {144, 60}, {144, 130}, {420, 150}),
                    {{-100, 0}, {-60, 0}, {-20, 0}, {20, 0}, {60, 0}, {100, 0}});
    m["kolonna"] = G("КОЛОННА", all(1, 5), 3.4, 0.12, R({144, -90}, {144, 120}, {144, 320}, {150, 560}),
                     {{0, 0}, {0, -34}, {0, -68}, {0, -102}, {0, -136}});
    m["eshelon"] = G("ЭШЕЛОН", {0, 1, 1, 1, 1}, 3.2, 0.05, R({-90, -80}, {60, 60}, {200, 300}, {150, 570}),
                     {{0, 0}, {40, -34}, {80, -68}, {120, -102}, {160, -136}});
    m["kare"] = G("КАРЕ", {2, 2, 1, 1}, 4.2, 0, R({144, -80}, {144, 120}, {100, 300}, {144, 350}),
                  {{-23, -18}, {23, -18}, {-23, 18}, {23, 18}});
    // Six points at 60 degree steps on a circle of radius 66: half of it is 33, and 66 * 0.866 is
    // about 57. The spiral scheme below does the same with radius 26.
    m["koltso"] = G("КОЛЬЦО", all(1, 6), 3.6, 0, R({-100, 200}, {144, 120}, {144, 260}, {400, 300}),
                    {{66, 0}, {33, 57}, {-33, 57}, {-66, 0}, {-33, -57}, {33, -57}});
    m["zmeyka"] = G("ЗМЕЙКА", all(1, 7), 4.2, 0.06, R({-120, 60}, {100, 120}, {200, 260}, {-60, 330}),
                    {{0, 0}, {-34, -8}, {-68, -16}, {-102, -24}, {-136, -32}, {-170, -24}, {-204, -8}});
    m["veer"] = G("ВЕЕР", {1, 1, 2, 1, 1}, 3.2, 0, R({144, -70}, {144, 60}, {144, 140}, {144, 240}),
                  {{0, 0}, {-50, 26}, {50, 26}, {-100, 60}, {100, 60}});
    m["petlya"] = G("ПЕТЛЯ", {1, 1, 1, 1, 0}, 4.2, 0.04, R({144, -60}, {144, 300}, {30, 300}, {30, 140}),
                    {{-60, 0}, {-24, 0}, {12, 0}, {48, 0}, {84, 0}});

    GroupScheme rashod = G("РАСХОД", all(1, 6), 3.6, 0.05, Route{}, {});
    // Route and offsets stay empty above because each part brings its own. Both parts start with
    // the same two points and then split left and right; their three offsets each add up to the
    // six tiers. Parts must be set before the map takes its copy.
    rashod.parts = {{{{0, 0}, {0, -34}, {0, -68}}, R({144, -80}, {144, 150}, {20, 190}, {-40, 560})},
                    {{{0, 0}, {0, -34}, {0, -68}}, R({144, -80}, {144, 150}, {268, 190}, {330, 560})}};
    m["rashod"] = rashod;

    GroupScheme skhod = G("СХОД", {1, 1, 2}, 3.4, 0.05, Route{}, {});
    skhod.parts = {{{{-34, 0}, {0, 0}, {34, 0}}, R({-70, 110}, {90, 140}, {210, 210}, {350, 250})},
                   {{{-34, 0}, {0, 0}, {34, 0}}, R({-70, 260}, {90, 230}, {210, 160}, {350, 120})}};
    m["skhod"] = skhod;

    GroupScheme duga = G("ДУГА", {0, 0, 0}, 1.7, 0.08, Route{}, {{0, 0}, {0, -34}, {0, -68}});
    // Each leg starts at the exact point where the one before ends, (60, 341) and then (242, 341),
    // so moving a joint means changing it in two places.
    duga.route_all = {R({58, -40}, {58, 130}, {56, 270}, {60, 341}),
                      R({60, 341}, {66, 430}, {232, 430}, {242, 341}),
                      R({242, 341}, {248, 210}, {246, 100}, {244, -46})};
    // These carry on the column's spacing of 34 from -68 to -102 and -136. Their x is 0, so they
    // fit the mirrored scheme as well, although mirrored() copies extra unchanged.
    duga.extra = {{2, {0, -102}, 1}, {3, {0, -136}, 2}};
    m["duga"] = duga;

    // Only a name and the id of the scheme to flip. Read straight from the map it has no route or
    // tiers; group_scheme fills them in from duga.
    GroupScheme duga_r;
    duga_r.name = "ДУГА (справа)";
    duga_r.mirror = "duga";
    m["duga_r"] = duga_r;

    m["garpun"] = G("ГАРПУН", {0, 0, 1, 1}, 4.0, 0, R({110, -60}, {110, 330}, {250, 330}, {250, -80}),
                    {{-23, -18}, {23, -18}, {-23, 18}, {23, 18}});
    m["mayatnik"] = G("МАЯТНИК", all(1, 6), 4.6, 0.03, R({30, 90}, {250, 100}, {60, 150}, {180, 560}),
                      {{-100, 0}, {-60, 12}, {-20, 24}, {20, 24}, {60, 12}, {100, 0}});
    m["spiral"] = G("СПИРАЛЬ", all(1, 6), 4.6, 0, R({60, -60}, {250, 120}, {20, 220}, {230, 560}),
                    {{26, 0}, {13, 22}, {-13, 22}, {-26, 0}, {-13, -22}, {13, -22}});
    m["shchit"] = G("ЩИТ", {2, 2, 2, 1, 1, 0}, 5.0, 0, R({144, 90}, {144, 130}, {144, 180}, {144, 215}),
                    {{-105, 0}, {-63, 0}, {-21, 0}, {21, 0}, {63, 0}, {105, 0}});
    m["staya"] = G("СТАЯ", {1, 1, 1, 0, 0, 0, 0, 0}, 4.2, 0.08, R({144, -70}, {60, 120}, {220, 220}, {120, 560}),
                   {{-70, -40}, {10, -55}, {60, -20}, {-30, -5}, {85, 15}, {-95, 30}, {25, 35}, {-10, 60}});
    GroupScheme taran = G("ТАРАН", {1, 1, 0, 0}, 2.6, 0, R({144, -60}, {144, 140}, {144, 300}, {144, 470}),
                          {{-23, -18}, {23, -18}, {-23, 18}, {23, 18}});
    taran.aim_player = true;
    m["taran"] = taran;
    m["karusel"] = G("КАРУСЕЛЬ", {1, 1, 1, 1, 1, 2}, 6.0, 0.05, R({260, 420}, {20, 380}, {20, 80}, {240, 40}),
                     {{-60, 0}, {-42, -30}, {0, -40}, {42, -30}, {60, 0}, {30, 20}});
    m["desant"] = G("ДЕСАНТ", all(1, 5), 4.5, 0.02, R({144, -70}, {144, 90}, {144, 170}, {144, 215}),
                    {{-80, 0}, {-40, 26}, {0, 0}, {40, 26}, {80, 0}});
    return m;
}

FormScheme F(const char* name, FormKind kind) { return FormScheme{name, kind, {}}; }

// Some ids share a kind, such as stenka and hor or meteor and shchel, and then differ here in name
// alone.
std::map<std::string, FormScheme> build_forms() {
    std::map<std::string, FormScheme> m;
    m["klassika"] = F("КЛАССИКА", FormKind::One);
    m["dendi"] = F("КОЛОННА (денди)", FormKind::Dendi);
    FormScheme dendi2 = F("КОЛОННА 2", FormKind::Dendi);
    // The one form that fills rows; it has the same kind as dendi, which leaves them empty.
    dendi2.rows = {{1, {0, 0, 1}}, {2, {0, 1, 1}}, {3, {0, 0, 2}}};
    m["dendi2"] = dendi2;
    m["dvoyka"] = F("ДВОЙКА", FormKind::Two);
    m["ryad"] = F("РЯД", FormKind::Row);
    m["stenka"] = F("СТЕНКА", FormKind::Volley);
    m["voronka"] = F("ВОРОНКА", FormKind::Edges);
    m["karusel_stroya"] = F("КАРУСЕЛЬ СТРОЯ", FormKind::Nearest);
    m["lovushka"] = F("ЛОВУШКА", FormKind::Lure);
    m["blizhniy"] = F("БЛИЖНИЙ", FormKind::Nearest);
    m["yula"] = F("ЮЛА", FormKind::Spiral);
    m["otskok"] = F("ОТСКОК", FormKind::Exit);
    m["parallel"] = F("ПАРАЛЛЕЛЬ", FormKind::Parallel);
    m["krest"] = F("КРЕСТ", FormKind::Cross);
    m["konveyer"] = F("КОНВЕЙЕР", FormKind::Chain);
    m["triumvirat"] = F("ТРИУМВИРАТ", FormKind::Three);
    m["zamena"] = F("ЗАМЕНА", FormKind::Reinforce);
    m["hor"] = F("ХОР", FormKind::Volley);
    m["pila"] = F("ПИЛА", FormKind::Zigzag);
    m["meteor"] = F("МЕТЕОР", FormKind::Meteor);
    m["shchel"] = F("ЩЕЛЬ", FormKind::Meteor);
    m["dezertir"] = F("ДЕЗЕРТИР", FormKind::Exit);
    return m;
}

SingleSpec S(const char* name, Vec2 hover, HoverMove move, SingleFire fire, Dir dir, Entry entry, Dir leave,
             double dur, int64_t tier) {
    return SingleSpec{name, hover, move, fire, dir, entry, leave, dur, tier};
}

// Ids are unique within one map only: veer, mayatnik and spiral are also groups, and krest is also
// a form.
std::map<std::string, SingleSpec> build_singles() {
    std::map<std::string, SingleSpec> m;
    m["vyshka"] = S("ВЫШКА", {144, 130}, HoverMove::Static, SingleFire::Aimed, Dir::Down, Entry::Top, Dir::Up, 3.0, 2);
    m["razvod"] = S("РАЗВОД", {144, 140}, HoverMove::Static, SingleFire::Fan3, Dir::Down, Entry::Top, Dir::Right, 3.0, 2);
    m["veer"] = S("ВЕЕР", {144, 150}, HoverMove::Static, SingleFire::Fan5, Dir::Down, Entry::Top, Dir::Up, 3.2, 0);
    m["ochered"] = S("ОЧЕРЕДЬ", {60, 150}, HoverMove::Static, SingleFire::Burst, Dir::Right, Entry::Top, Dir::Left, 3.0, 2);
    m["kosa"] = S("КОСА", {70, 110}, HoverMove::Static, SingleFire::Sweep, Dir::Down, Entry::Top, Dir::Down, 3.4, 2);
    m["koltso_ognya"] = S("КОЛЬЦО ОГНЯ", {144, 210}, HoverMove::Static, SingleFire::Ring, Dir::Down, Entry::Top, Dir::Up, 3.2, 2);
    m["samonavod"] = S("САМОНАВОД", {144, 120}, HoverMove::Static, SingleFire::Homing, Dir::Down, Entry::Top, Dir::Up, 3.6, 0);
    m["drob"] = S("ДРОБЬ", {144, 270}, HoverMove::Static, SingleFire::Drop, Dir::Down, Entry::Top, Dir::Down, 3.4, 0);
    m["krest"] = S("КРЕСТ", {144, 180}, HoverMove::Static, SingleFire::Cross, Dir::Down, Entry::Top, Dir::Left, 3.0, 2);
    m["mayatnik"] = S("МАЯТНИК", {144, 110}, HoverMove::Swing, SingleFire::Aimed, Dir::Down, Entry::Top, Dir::Up, 4.0, 2);
    m["kacheli"] = S("КАЧЕЛЬ", {144, 190}, HoverMove::Circle, SingleFire::Aimed, Dir::Down, Entry::Top, Dir::Down, 4.0, 2);
    m["pritsel"] = S("ПРИЦЕЛ", {144, 140}, HoverMove::Static, SingleFire::Aimed, Dir::Down, Entry::Top, Dir::Up, 2.6, 1);
    m["zalp"] = S("ЗАЛП", {144, 170}, HoverMove::Static, SingleFire::Volley, Dir::Down, Entry::Top, Dir::Left, 3.0, 2);
    m["spiral"] = S("СПИРАЛЬ", {144, 160}, HoverMove::Static, SingleFire::Spiral, Dir::Down, Entry::Top, Dir::Right, 3.4, 2);
    m["okhotnik"] = S("ОХОТНИК", {144, 230}, HoverMove::Dive, SingleFire::Fan3, Dir::Down, Entry::Top, Dir::Up, 3.0, 2);
    m["ten"] = S("ТЕНЬ", {144, 330}, HoverMove::Static, SingleFire::Aimed, Dir::Up, Entry::Top, Dir::Left, 3.0, 2);
    m["pauk"] = S("ПАУК", {144, 200}, HoverMove::Static, SingleFire::Diag, Dir::Down, Entry::Top, Dir::Down, 3.4, 2);
    m["rikoshet"] = S("РИКОШЕТ", {144, 130}, HoverMove::Static, SingleFire::Ricochet, Dir::Down, Entry::Top, Dir::Up, 3.2, 0);
    m["lazer"] = S("ЛАЗЕР", {144, 130}, HoverMove::Static, SingleFire::Laser, Dir::Down, Entry::Top, Dir::Up, 3.2, 2);
    // The three duo entries share height, duration and tier, at x 48, 144 and 240; the outer two
    // mirror each other about the middle and enter from their own sides.
    m["duo_left"] = S("ДУО СЛЕВА", {48, 205}, HoverMove::Static, SingleFire::Aimed, Dir::Down, Entry::Left, Dir::Up, 3.2, 0);
    m["duo_center"] = S("ДУО ЦЕНТР", {144, 205}, HoverMove::Static, SingleFire::Aimed, Dir::Down, Entry::Top, Dir::Up, 3.2, 0);
    m["duo_right"] = S("ДУО СПРАВА", {240, 205}, HoverMove::Static, SingleFire::Aimed, Dir::Down, Entry::Right, Dir::Up, 3.2, 0);
    m["strazh"] = S("СТРАЖ", {216, 150}, HoverMove::Static, SingleFire::Aimed, Dir::Left, Entry::Top, Dir::Up, 3.0, 2);
    return m;
}

// Mirrors about x = 144: 58 becomes 230, and -40 becomes 328. The height stays.
Vec2 flip_point(Vec2 p) { return {288.0f - p.x, p.y}; }
// An offset is relative to the route, so only its sign changes; flip_point would push it 288 units
// aside.
Vec2 flip_offset(Vec2 p) { return {-p.x, p.y}; }
void flip_route(Route& r) { for (Vec2& p : r) p = flip_point(p); }
void flip_offsets(std::vector<Vec2>& v) { for (Vec2& p : v) p = flip_offset(p); }

}  // namespace

// The maps are filled during start-up, so initialisers in other files must not rely on them.
const std::map<std::string, GroupScheme> GROUP_SCHEMES = build_groups();
const std::map<std::string, FormScheme> FORM_SCHEMES = build_forms();
const std::map<std::string, SingleSpec> SINGLE_SPEC = build_singles();

// Flips all routes and offsets but keeps their order, so tiers still match the same places.
// Flipping twice gives the scheme back.
GroupScheme mirrored(const GroupScheme& s) {
    GroupScheme m = s;
    flip_route(m.route);
    for (Route& r : m.route_all) flip_route(r);
    for (GroupPart& p : m.parts) {
        flip_route(p.route);
        flip_offsets(p.offsets);
    }
    flip_offsets(m.offsets);
    return m;
}

// Returns a copy the caller may change. An unknown id gives a default scheme and not an error, so
// the caller has to allow for an empty one.
GroupScheme group_scheme(const std::string& id) {
    auto it = GROUP_SCHEMES.find(id);
    if (it == GROUP_SCHEMES.end()) return {};
    if (it->second.mirror.empty()) return it->second;
    auto base = GROUP_SCHEMES.find(it->second.mirror);
    // Mirrors go one level deep: a missing base or a base that is itself a mirror gives a default
    // scheme, which also rules out endless chains.
    if (base == GROUP_SCHEMES.end() || !base->second.mirror.empty()) return {};
    GroupScheme m = mirrored(base->second);
    // The copy still bears the base's name. The name is all that is taken from the mirror entry,
    // so other fields set there would have no effect.
    m.name = it->second.name;
    return m;
}

}  // namespace enemy_data
