// Steering the ship: touch following with the finger lift, keys, the stick, and the demo's
// own flight.
#include <algorithm>
#include <cmath>
#include "controls/controls.h"

// Level 0 gives 135 units a second, level 5 gives 216.
double Controls::move_speed() const { return PLAYER_SPEED * (1 + SPEED_STEP * double(prog_.speed_lvl)); }

Vec2 Controls::clamp_finger(Vec2 p) const {
    double x = std::clamp<double>(p.x, PLAYER_W / 2, VIEW_W - PLAYER_W / 2);
    // The lift is taken off before clamping, so the ship flies above the finger: a touch at y 400
    // aims for 348, if that is within the limits.
    double y = std::clamp<double>(p.y - TOUCH_LIFT, View::PLAY_Y_MIN, view_.play_y_max);
    return {float(x), float(y)};
}

void Controls::play_input(const InputEvent& e, Vec2 p) {
    using T = InputEvent::Type;
    // The latest finger takes over, and drags of an earlier one are ignored from then on.
    if (e.type == T::Press) {
        touch_id = e.finger;
        finger_follow = true;
        finger_target = clamp_finger(p);
    } else if (e.type == T::Drag && e.finger == touch_id) {
        finger_target = clamp_finger(p);
    } else if (e.type == T::Release && e.finger == touch_id) {
        touch_id = -1;  // the ship completes its flight to the last target
    }
}

static double sgn(double v) { return (v > 0) - (v < 0); }

void Controls::steer(double delta) {
    double s = move_speed();
    Vec2 d;
    if (demo) {
        const Boss* boss = hooks_.boss();
        if (boss && boss->alive) {
            d.x = float(sgn(boss->pos.x - run_.player_x));
            d.y = float(sgn(view_.player_start_y - run_.player_y));
        } else {
            // Full speed one way, then the other: about 4.5 seconds per direction across and 7.3
            // up and down, which gives a wandering path.
            d.x = float(sgn(std::sin(0.7 * time_)));
            d.y = float(sgn(std::sin(0.43 * time_)));
        }
    } else {
        Vec2 k;
        // Must come before the reads below, or a key held since the last screen would steer the
        // ship.
        check_new_screen();
        auto& in = plat_.input();
        // The stick steers by how far it leans, from its dead zone to full speed at the rim.
        const Vec2 st = in.stick();
        const double lean = st.length();
        if (lean > STICK_DEAD) {
            // Dividing by lean leaves only the direction. With a dead zone of 0.2, a lean of 0.6
            // gives half speed.
            k = st * float(std::min(1.0, (lean - STICK_DEAD) / (1 - STICK_DEAD)) / lean);
        } else {
            if (in.down(Key::Left) || in.down(Key::A)) k.x -= 1;
            if (in.down(Key::Right) || in.down(Key::D)) k.x += 1;
            if (in.down(Key::Up) || in.down(Key::W)) k.y -= 1;
            if (in.down(Key::Down) || in.down(Key::S)) k.y += 1;
        }
        if (k.x != 0 || k.y != 0) {
            // Keys and stick win over the finger, and following resumes only with a new press,
            // even if the finger never lifted.
            finger_follow = false;
            d = k;
        } else if (finger_follow) {
            double vx = finger_target.x - run_.player_x, vy = finger_target.y - run_.player_y;
            double len = std::sqrt(vx * vx + vy * vy);
            // Within one frame's travel the ship is set on the target and d stays zero. Flying on
            // would overshoot and tremble around it.
            if (len <= std::max(s * delta, 0.6)) {
                run_.player_x = std::clamp<double>(finger_target.x, PLAYER_W / 2, VIEW_W - PLAYER_W / 2);
                run_.player_y = std::clamp<double>(finger_target.y, View::PLAY_Y_MIN, view_.play_y_max);
            } else {
                d = {float(vx / len), float(vy / len)};
            }
        }
    }
    double dl = std::sqrt(double(d.x) * d.x + double(d.y) * d.y);
    double dx = d.x, dy = d.y;
    // Only lengths above 1 are cut, so diagonal keys are no faster than straight ones while a
    // light lean of the stick stays slow.
    if (dl > 1) { dx /= dl; dy /= dl; }
    run_.player_x = std::clamp(run_.player_x + dx * s * delta, PLAYER_W / 2, VIEW_W - PLAYER_W / 2);
    run_.player_y = std::clamp(run_.player_y + dy * s * delta, View::PLAY_Y_MIN, view_.play_y_max);
    run_.ship_anchor = {float(run_.player_x), float(run_.player_y)};
}
