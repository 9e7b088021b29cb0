// The two side pods that trail the ship and fire slow-homing rockets, the muzzle flash of
// every shot, and the ship's flickering engine flames with their exhaust sparks.
#include <algorithm>
#include <cmath>
#include "audio/audio.h"
#include "core/format.h"
#include "combat/combat.h"
#include "gfx/shot_look.h"
#include "gfx/fx.h"
#include "platform/dice.h"

namespace {

const Color POD_GLOW = Color::hex("ffe9b0");
const Color FLAME_GLOW = Color::hex("ffd75e");
const Color ROCKET_COL = shot_look::pod_rocket();

// The x of a pod offset: at least POD_MIN_DX from the ship's centre line, on the side its
// sign (or, when it is about 0, the pod's own side) says.
float min_dx(float x, double side) {
    if (std::fabs(x) >= Combat::POD_MIN_DX) return x;
    // The band of 0.01 catches an offset lying on the centre line, where its own sign says
    // nothing: there an x of 0.005 with side -1 gives -POD_MIN_DX. A zero side counts as right.
    double s = std::fabs(x) <= 0.01 ? (side < 0 ? -1.0 : 1.0) : (x < 0 ? -1.0 : 1.0);
    return float(s * Combat::POD_MIN_DX);
}

}  // namespace

// Without the pod texture no sprites are made here and no positions are set. The other pod methods
// allow for null sprites: update_side_pods returns at once, snap_side_pods still works out
// positions, and fire_side_rockets leaves out the flash.
void Combat::build_side_pods() {
    if (!look.tex_pod) return;
    Vec2 size{float(look.tex_pod->width()), float(look.tex_pod->height())};
    MaterialPtr mat = look.glow_px(POD_GLOW, size, 1.6, 0.7);
    for (Sprite** p : {&pod_a_, &pod_b_}) {
        Sprite* s = scene.create();
        s->texture = look.tex_pod;
        s->material = mat;
        s->layer = Z_FIELD;  // created after the ship: drawn above it
        // Stays hidden until update_side_pods has looked at the current screen.
        s->visible = false;
        *p = s;
    }
    pod_off_a_ = {-float(POD_REST_DX), float(POD_DY)};
    pod_off_b_ = {float(POD_REST_DX), float(POD_DY)};
    Vec2 ship_pt = ship ? ship->pos : Vec2{float(run.player_x), float(run.player_y)};
    // Seeds the velocity estimate of update_side_pods. Left at another point, the first frame
    // would read the distance to the ship as a burst of speed and throw the pods sideways.
    pod_ship_prev_ = ship_pt;
    pod_pos_a_ = in_field(ship_pt + Vec2{-float(POD_DX), float(POD_DY)});
    pod_pos_b_ = in_field(ship_pt + Vec2{float(POD_DX), float(POD_DY)});
    pod_a_->pos = {std::round(pod_pos_a_.x), std::round(pod_pos_a_.y)};
    pod_b_->pos = {std::round(pod_pos_b_.x), std::round(pod_pos_b_.y)};
}

// The flames are children of the ship's sprite, so the ship must exist first and the positions
// below are offsets from it.
void Combat::build_flames() {
    if (!ship || !look.tex_flame) return;
    Vec2 size{float(look.tex_flame->width()), float(look.tex_flame->height())};
    MaterialPtr mat = look.glow_px(FLAME_GLOW, size, 3.0, 0.7);
    for (Sprite** p : {&flame_a_, &flame_b_}) {
        Sprite* s = scene.create(ship);
        s->texture = look.tex_flame;
        s->material = mat;
        s->layer = Z_FLAME;
        *p = s;
    }
    // The same pose update_flames gives at a scale of 1: half the texture's height less the clear
    // border puts the visible top edge on FLAME_TOP.
    flame_a_->pos = {-float(FLAME_DX), float(FLAME_TOP) + size.y / 2 - 2 * Look::FLAME_PAD};
    flame_b_->pos = {float(FLAME_DX), float(FLAME_TOP) + size.y / 2 - 2 * Look::FLAME_PAD};
}

void Combat::update_flames(double delta) {
    if (!flame_a_ || !flame_b_ || !look.fx_front) return;
    // While the engine is off the spark timer stands still and no dice are thrown.
    bool burn = (screen == Screen::Play || screen == Screen::Complete) && run.player_y > 0;
    flame_a_->visible = flame_b_->visible = burn;
    if (!burn) return;
    double t = time;
    // Scaled about the anchor: the flame's top edge stays put and it stretches downward.
    float drop = look.tex_flame ? float(look.tex_flame->height()) / 2 - 2 * Look::FLAME_PAD : 7.0f;
    // Different frequencies and phases keep the two flames from flickering in step. The length
    // factor swings between 0.80 and 1.30, the width between 0.95 and 1.05.
    Vec2 sa{float(1 + 0.05 * std::sin(13 * t)), float(1.05 + 0.25 * std::sin(23 * t))};
    Vec2 sb{float(1 + 0.05 * std::sin(11 * t + 2.1)), float(1.05 + 0.25 * std::sin(19 * t + 1.3))};
    const std::optional<Vec2> corner = hooks.hud_icons_corner ? hooks.hud_icons_corner() : std::nullopt;
    // Has to come after the visibility is set, since it may hide the flame, and before the scale
    // and position are written, since it may shorten sa.y and the top edge only stays put if drop
    // is multiplied by the final value.
    keep_off_icons(*flame_a_, -float(FLAME_DX), sa, corner);
    keep_off_icons(*flame_b_, float(FLAME_DX), sb, corner);
    flame_a_->scale = sa;
    flame_b_->scale = sb;
    flame_a_->pos = {-float(FLAME_DX), float(FLAME_TOP) + drop * sa.y};
    flame_b_->pos = {float(FLAME_DX), float(FLAME_TOP) + drop * sb.y};
    // A paused run still gets its flames posed, but it makes no sparks and draws nothing from the
    // run's dice.
    if (paused) return;
    flame_spark_t_ -= delta;
    if (flame_spark_t_ <= 0) {
        // Set afresh rather than added to, so one long frame gives a single pair of sparks and not
        // a burst to catch up.
        flame_spark_t_ = FLAME_SPARK_GAP;
        // A flame kept off the icons makes no sparks there either; the dice are thrown all
        // the same, so that the run plays out as it would elsewhere.
        engine_spark({float(run.player_x - FLAME_DX), float(run.player_y + 17)}, flame_a_->visible);
        engine_spark({float(run.player_x + FLAME_DX), float(run.player_y + 17)}, flame_b_->visible);
    }
}

void Combat::keep_off_icons(Sprite& flame, float dx, Vec2& scale, const std::optional<Vec2>& corner) const {
    if (!corner || !ship || !look.tex_flame) return;
    // The flame's mask, without the clear border: its top stays put, it stretches downward.
    const float pad = 2.0f * float(Look::FLAME_PAD);
    const float half_w = (float(look.tex_flame->width()) / 2 - pad) * scale.x;
    const float len = float(look.tex_flame->height()) - 2 * pad;
    const Vec2 at = ship->pos + Vec2{dx, float(FLAME_TOP)};
    if (at.x + half_w <= corner->x) return;  // left of the icons
    // Free length between the flame's top and the gap above the icons. It turns negative once the
    // ship is low enough.
    const float room = corner->y - float(FLAME_ICON_GAP) - at.y;
    // Example: a mask 20 long at scale 1.2 needs 24. With a room of 15, if that is no less than
    // FLAME_MIN_LEN, the scale becomes 0.75 and the flame ends exactly at the gap.
    if (room >= len * scale.y) return;
    if (room < float(FLAME_MIN_LEN)) flame.visible = false;
    else scale.y = room / len;
}

void Combat::engine_spark(Vec2 p, bool shown) {
    if (!look.fx_front) return;
    Spark s;
    // Six draws are made from the run's generator before `shown` is tested: place, velocity, life
    // and colour. Braced lists evaluate left to right, so x is drawn before y. Moving, adding or
    // skipping a draw changes every later result from the same generator.
    s.pos = p + Vec2{float(dice::uniform_real(rng, -1.5, 1.5)), float(dice::uniform_real(rng, 0, 2))};
    s.vel = {float(dice::uniform_real(rng, -10, 10)), float(dice::uniform_real(rng, 45, 85))};
    s.life = s.max_life = dice::uniform_real(rng, 0.09, 0.16);
    s.color = dice::chance(rng, 0.6) ? Color::hex("ffd75e") : Color::hex("ffab3d");
    if (!shown) return;
    look.fx_front->sparks.push_back(s);
    look.fx_front->queue_redraw();
}

// The same muzzle is given twice: `rel` in the owner's own space for the flash, which then moves
// with the owner, and `at` on the field for the sparks, which fly free of it.
void Combat::muzzle(Vec2 rel, Vec2 at, Color col, Sprite* owner) {
    if (!look.tex_muzzle) return;
    if (!owner) owner = ship;
    if (!owner) return;
    // One material per colour: muzzle flashes come by the dozen every second.
    std::string key = fmt("muzzle|%.3f|%.3f|%.3f", col.r, col.g, col.b);
    // A reference into the cache: an unknown key creates an empty slot, and the next line fills it
    // in place. Colours that agree to three decimals share a material.
    MaterialPtr& mat = look.glow_cache[key];
    if (!mat) mat = look.glow_px(col, {float(look.tex_muzzle->width()), float(look.tex_muzzle->height())}, 2.0, 1.0);
    Sprite* s = scene.create(owner);
    s->texture = look.tex_muzzle;
    s->material = mat;
    s->pos = rel;
    s->layer = owner->layer + 1;
    s->scale = {0.85f, 0.85f};
    auto f = std::make_unique<Flash>();
    f->node = s;
    f->life = MUZZLE_LIFE;
    // The list owns the Flash, while its sprite belongs to the scene. update_muzzle has to release
    // both.
    field.muzzle_flashes.push_back(std::move(f));
    if (!look.fx_front) return;
    Color spark_col = col.lerp(Color(1, 1, 1, col.a), 0.7f);
    for (int i = 0; i < MUZZLE_SPARKS; ++i) {
        Spark sp;
        sp.pos = at + Vec2{float(dice::uniform_real(rng, -2, 2)), float(dice::uniform_real(rng, -2, 1))};
        sp.vel = {float(dice::uniform_real(rng, -60, 60)), float(dice::uniform_real(rng, -190, -90))};
        sp.life = sp.max_life = dice::uniform_real(rng, 0.06, 0.12);
        sp.color = spark_col;
        look.fx_front->sparks.push_back(sp);
    }
    look.fx_front->queue_redraw();
}

void Combat::update_muzzle(double delta) {
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = field.muzzle_flashes.size(); i-- > 0;) {
        Flash& f = *field.muzzle_flashes[i];
        f.t += delta;
        // Share of the life used up, from 0 to 1. The floor of 0.01 keeps a zero life from
        // dividing by zero.
        double k = std::min(1.0, f.t / std::max(0.01, f.life));
        // The sprite may already be gone before the flash has run its time, so this is tested
        // before the node is written to. The erase destroys the object f refers to, hence the
        // continue.
        if (!f.node || f.node->freed || k >= 1) {
            scene.free(f.node);
            field.muzzle_flashes.erase(field.muzzle_flashes.begin() + long(i));
            continue;
        }
        // Shrinks from 1.4 to 0.85 while fading from 0.85 to nothing. Halfway, the scale is 1.125
        // and the opacity 0.425.
        float sc = float(0.85 + 0.55 * (1 - k));
        f.node->scale = {sc, sc};
        f.node->opacity = float(0.85 * (1 - k));
    }
}

Vec2 Combat::in_field(Vec2 pod) const {
    if (!look.tex_pod) return pod;
    // The pod's mask, without its border of one mask pixel, stays whole on the field: beside
    // a ship against the edge it tucks in over the wing rather than be cut off.
    const float half = float(look.tex_pod->width()) / 2 - 2;
    // Only x is held: a texture 24 wide gives a half of 10, so x stays from 10 to VIEW_W - 10.
    pod.x = std::clamp(pod.x, half, float(VIEW_W) - half);
    return pod;
}

Vec2 Combat::pod_want_offset(double side, Vec2 ship_vel) const {
    // The pods lag behind the ship's sideways motion: at 100 units a second to the right, both
    // wanted offsets move 11 to the left, before the limits apply.
    Vec2 off{min_dx(float(side * POD_REST_DX - 0.11 * ship_vel.x), side), 0};
    if (off.length() > POD_MAX_SEP) {
        off = off.normalized() * float(POD_MAX_SEP);
        off.x = min_dx(off.x, side);
    }
    return off;
}

void Combat::update_side_pods(double delta) {
    if (!pod_a_ || !pod_b_) return;
    bool play = screen == Screen::Play;
    bool show = play || screen == Screen::Hangar || (screen == Screen::Complete && run.player_y > 0);
    pod_a_->visible = pod_b_->visible = show;
    // In play the pods follow the anchor that Controls::steer writes, on other screens the ship's
    // sprite.
    Vec2 pt = play ? run.ship_anchor : (ship ? ship->pos : Vec2{float(run.player_x), float(run.player_y)});
    if (!show) {
        // Kept up to date while hidden, so that the pods do not reappear with a false velocity
        // from wherever the ship was last seen.
        pod_ship_prev_ = pt;
        return;
    }
    bool frozen = play && paused;
    Vec2 vel = (pt - pod_ship_prev_) / float(std::max(delta, 0.0001));
    pod_ship_prev_ = pt;
    if (frozen) vel = {};
    pod_ship_vel_ = vel;
    if (!frozen) {
        // Closes a share of the gap each frame: 0.15 at 60 frames a second. The cap at 1 makes a
        // long frame land on the wanted offset instead of overshooting it.
        float f = float(std::min(1.0, 9 * delta));
        pod_off_a_ += (pod_want_offset(-1, vel) - pod_off_a_) * f;
        pod_off_b_ += (pod_want_offset(1, vel) - pod_off_b_) * f;
    }
    // Capped likewise, so a long frame ends the kick rather than reversing it. This runs in a
    // pause too, unlike the easing above.
    double damp = 1 - std::min(1.0, POD_KICK_DAMP * delta);
    pod_kick_a_ *= damp;
    pod_kick_b_ *= damp;
    pod_off_a_.y = pod_off_b_.y = 0;
    // The clamp acts on the position and leaves the offset alone, so a pod pressed in at the edge
    // returns smoothly. The unrounded position is kept for firing; only the sprite is rounded to
    // whole pixels.
    pod_pos_a_ = in_field(pt + pod_off_a_ + Vec2{0, float(pod_kick_a_)});
    pod_pos_b_ = in_field(pt + pod_off_b_ + Vec2{0, float(pod_kick_b_)});
    pod_a_->pos = {std::round(pod_pos_a_.x), std::round(pod_pos_a_.y)};
    pod_b_->pos = {std::round(pod_pos_b_.x), std::round(pod_pos_b_.y)};
}

void Combat::snap_side_pods() {
    Vec2 anchor = (screen == Screen::Play || screen == Screen::Complete) ? Vec2{float(run.player_x), float(run.player_y)}
                                                             : (ship ? ship->pos : Vec2{float(run.player_x), float(run.player_y)});
    pod_off_a_ = {-float(POD_REST_DX), 0};
    pod_off_b_ = {float(POD_REST_DX), 0};
    // Makes the next update see no movement, so a jump of the ship does not swing the pods.
    pod_ship_prev_ = anchor;
    pod_pos_a_ = in_field(anchor + pod_off_a_);
    pod_pos_b_ = in_field(anchor + pod_off_b_);
    if (pod_a_) pod_a_->pos = {std::round(pod_pos_a_.x), std::round(pod_pos_a_.y)};
    if (pod_b_) pod_b_->pos = {std::round(pod_pos_b_.x), std::round(pod_pos_b_.y)};
}

// The floor of 0.45 holds the interval above zero at any level.
double Combat::side_rocket_rate() const { return std::max(0.45, ROCKET_RATE - ROCKET_RATE_STEP * double(prog.rocket_lvl)); }

double Combat::side_rocket_dmg() const { return ROCKET_DMG + ROCKET_DMG_STEP * double(prog.rocket_lvl); }

// Tests no cooldown itself: the caller decides when a salvo is due, and this sets the wait for the
// next. Each of the two rockets carries the full damage.
void Combat::fire_side_rockets() {
    run.rocket_cd = side_rocket_rate();
    pod_kick_a_ = pod_kick_b_ = POD_KICK;
    ++rocket_salvos_;
    double dmg = side_rocket_dmg();
    const std::pair<Vec2, Sprite*> pods[] = {{pod_pos_a_, pod_a_}, {pod_pos_b_, pod_b_}};
    for (const auto& [pos, node] : pods) {
        Vec2 start = pos - Vec2{0, float(POD_TOP)};
        spawn_side_rocket(start, dmg, ROCKET_COL);
        // A null owner would make muzzle fall back to the ship and put the flash there, so a
        // missing pod gets none.
        if (node) muzzle({0, -float(POD_TOP)}, start, ROCKET_COL, node);
    }
    hooks.sfx(Sfx::Shot, 1.12, -12);
}

void Combat::spawn_side_rocket(Vec2 start, double dmg, Color col) {
    Sprite* s = scene.create();
    s->layer = Z_FIELD;
    s->texture = procket_tex(col);
    s->material = look.glow(col, {9, 13}, 1.0, 0.5);
    s->scale = {0.6f, 0.6f};
    s->pos = start;
    auto b = std::make_unique<Bullet>();
    b->node = s;
    b->pos = b->start = start;
    // Up is negative y. Homing turns this velocity without changing its length, so over the 3
    // seconds of max_life a rocket covers at most about 1080 units.
    b->vel = {0, -360};
    b->w = 6;
    b->h = 12;
    b->dmg = dmg;
    // Share of the remaining angle turned per second, which update_bullets multiplies by delta:
    // 0.2 at level 0, 0.65 at level 5.
    b->homing = 0.2 + 0.09 * double(prog.rocket_lvl);
    // Makes update_bullets turn the sprite along its path and leave the missile trail.
    b->rocket = true;
    b->flash = col;
    b->max_life = 3.0;
    field.bullets.push_back(std::move(b));
}
