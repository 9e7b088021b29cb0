// Level achievements: the recorded flags per level, the three in-play icons that go out when
// their condition breaks, and the level-select marks.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "economy/achievements.h"
#include "platform/image.h"
#include "gfx/colors.h"

// Keeps three yes-or-no results per level in the progress and shows, during play, which of them
// can still be earned. The recorded side rests on get(), which merge() and count() both read
// through. The icon side starts with build_hud(); after that update_hud() polls the run's counters
// through hud_lost() and takes an icon from lit through blinking to dim, while lose_all() starts
// the same fade at once. ICON_KINDS, BADGE_PX and the built icons share one index, so their order
// must change together.
const std::array<const char*, 3> Achievements::NAMES = {"ach_no_damage", "ach_all_enemies", "ach_all_money"};
const std::array<AchKind, 3> Achievements::ICON_KINDS = {AchKind::Shield, AchKind::Enemy, AchKind::Dollar};

std::string Achievements::key(int64_t lvl) const { return std::to_string(lvl); }

std::array<int64_t, 3> Achievements::get(int64_t lvl) const {
    auto it = prog_.ach.find(key(lvl));
    // A level with no record reads as all zeros, and find() keeps the lookup from adding an entry.
    if (it == prog_.ach.end()) return {0, 0, 0};
    return it->second;
}

void Achievements::merge(int64_t lvl, const std::array<int64_t, 3>& flags) {
    // Stored {1, 0, 0} merged with {0, 5, -1} becomes {1, 1, 0}: positive flags shrink to 1 and
    // nothing is taken back.
    std::array<int64_t, 3> a = get(lvl);
    // Once earned, an achievement stays earned.
    for (size_t k = 0; k < 3; ++k) a[k] = std::max(a[k], flags[k] > 0 ? int64_t(1) : int64_t(0));
    prog_.ach[key(lvl)] = a;
}

int64_t Achievements::count(int64_t lvl) const {
    int64_t n = 0;
    for (int64_t v : get(lvl)) n += v > 0 ? 1 : 0;
    return n;
}

int64_t Achievements::alive_counted() const {
    int64_t n = 0;
    for (const auto& e : field_.enemies)
        if (e->alive && e->counted) ++n;
    return n;
}

// With 10 spawned, 7 killed and 2 counted enemies alive, 10 - 7 - 2 = 1 has escaped, so the enemy
// icon is lost.
bool Achievements::hud_lost(AchKind kind) const {
    if (kind == AchKind::Shield) return run_.run_dmg > 0;
    if (kind == AchKind::Dollar) return run_.run_cash_lost > 0;
    // Enemies neither killed nor still on the field have escaped.
    return run_.run_spawn - run_.run_killed - alive_counted() > 0;
}

void Achievements::build_hud(double field_h) {
    hud_.clear();
    // Starts one gap too far right because the loop subtracts a gap for each icon; three
    // subtractions less this one leave the two gaps between them.
    double widths[3], x = VIEW_W - HUD_MARGIN + HUD_GAP;
    for (size_t k = 0; k < 3; ++k) {
        const MaskRows& rows = ach_rows(ICON_KINDS[k]);
        widths[k] = double(rows.empty() ? 0 : rows[0].size()) * BADGE_PX[k];
        x -= widths[k] + HUD_GAP;
    }
    const double bottom = field_h - HUD_MARGIN;
    for (size_t k = 0; k < 3; ++k) {
        Icon ic;
        ic.kind = ICON_KINDS[k];
        const MaskRows& rows = ach_rows(ic.kind);
        const int px = BADGE_PX[k];
        ic.tex_on = look_.mono(rows, BADGE_ON, px);
        ic.tex_dim = look_.mono(rows, BADGE_DIM, px);
        ic.node = scene_.create();
        ic.node->texture = ic.tex_on;
        ic.node->centered = false;
        // The texture's transparent border sits above and left of the mask itself.
        const double border = TEX_PAD * px;
        // Subtracting each mask's own height lines up the bottoms of icons of different sizes.
        ic.node->pos = {float(x - border), float(bottom - double(rows.size()) * px - border)};
        ic.node->layer = Z_ACH;
        ic.node->visible = false;
        x += widths[k] + HUD_GAP;
        hud_.push_back(std::move(ic));
    }
}

std::optional<Vec2> Achievements::hud_corner() const {
    std::optional<Vec2> c;
    for (size_t k = 0; k < hud_.size(); ++k) {
        const Sprite* n = hud_[k].node;
        if (!n || !n->visible) continue;
        const float border = float(TEX_PAD * BADGE_PX[k]);
        const Vec2 at = n->pos + Vec2{border, border};
        // Takes the smallest x and y separately, so the corner may belong to no single icon when
        // heights differ.
        c = c ? Vec2{std::min(c->x, at.x), std::min(c->y, at.y)} : at;
    }
    return c;
}

void Achievements::reset_hud() {
    for (auto& ic : hud_) {
        ic.alive = true;
        ic.blink = 0;
        if (ic.node) ic.node->texture = ic.tex_on;
    }
}

void Achievements::out_log(const Icon& ic) const {
    if (sw_.ach_log) log_.line(fmt("достижение погасло: %s (t=%.2f, урон %d, враги %d/%d, потеряно монет %d)", name(ic.kind),
                                   run_.level_clock, int(run_.run_dmg), int(run_.run_killed), int(run_.run_spawn), int(run_.run_cash_lost)));
}

void Achievements::update_hud(double delta) {
    for (auto& ic : hud_) {
        if (!ic.node) continue;
        // Tested before alive, because a blinking icon is already marked lost and would otherwise
        // go dim at once.
        if (ic.blink > 0) {
            ic.blink = std::max(0.0, ic.blink - delta);
            if (ic.blink > 0) {
                ic.node->texture = ic.tex_on;
                // One cycle is 0.22 s: with 1.0 s left the remainder is 0.12 and the icon shows;
                // with 0.95 s left it is 0.07 and it hides.
                ic.node->visible = std::fmod(ic.blink, 2 * BLINK_HALF) > BLINK_HALF;
            } else {
                ic.node->texture = ic.tex_dim;
                // The last blink frame may have left the icon hidden.
                ic.node->visible = true;
            }
        } else if (ic.alive) {
            if (hud_lost(ic.kind)) {
                ic.alive = false;
                ic.blink = BLINK_TIME;
                out_log(ic);
            }
        } else {
            ic.node->texture = ic.tex_dim;
            ic.node->visible = true;
        }
    }
}

void Achievements::lose_all() {
    for (auto& ic : hud_) {
        // Icons already out are skipped, so their blink doesn't restart and no second log line
        // appears.
        if (!ic.alive) continue;
        ic.alive = false;
        ic.blink = BLINK_TIME;
        out_log(ic);
    }
}

std::string Achievements::hud_state() const {
    std::string s;
    for (const auto& ic : hud_) {
        if (!s.empty()) s += " ";
        const char* st = ic.alive ? "горит" : ic.blink > 0 ? "мигает" : "погас";
        s += std::string(name(ic.kind)) + "=" + st;
    }
    return s;
}

TexturePtr Achievements::marks_tex(int64_t got) {
    // Clamping the key limits the cache to four pictures; a count of 5 draws the same three gold
    // squares as 3.
    const std::string key = "achmarks|" + std::to_string(std::clamp<int64_t>(got, 0, 3));
    return look_.cached(key, [&] {
        Image img(int(marks_w()), MARK_SIDE);
        for (int k = 0; k < 3; ++k)
            img.fill_rect(k * (MARK_SIDE + MARK_GAP), 0, MARK_SIDE, MARK_SIDE,
                          k < got ? TROPHY_GOLD : BADGE_DIM.with_alpha(0.45f));
        return make_texture(std::move(img));
    });
}

void Achievements::show_hud() {
    for (auto& ic : hud_) {
        if (!ic.node) continue;
        ic.node->texture = ic.alive ? ic.tex_on : ic.tex_dim;
        ic.node->visible = true;
    }
}

void Achievements::hide_hud() {
    for (auto& ic : hud_) set_visible({ic.node}, false);
}

void Achievements::shift_hud(double dy) {
    for (auto& ic : hud_)
        if (ic.node) ic.node->pos.y += dy;
}
