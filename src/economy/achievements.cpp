// Level achievements: the recorded flags per level, the three in-play icons that go out when
// their condition breaks, and the level-select marks.
#include <algorithm>
#include <cmath>
#include "core/format.h"
#include "core/game.h"
#include "gfx/colors.h"

const std::array<const char*, 3> Game::ACH_NAMES = {"ach_no_damage", "ach_all_enemies", "ach_all_money"};
const std::array<AchKind, 3> Game::ACH_ICON_KINDS = {AchKind::Shield, AchKind::Enemy, AchKind::Dollar};

std::string Game::_ach_key(int64_t lvl) const { return std::to_string(lvl); }

std::array<int64_t, 3> Game::_ach_get(int64_t lvl) const {
    auto it = prog.ach.find(_ach_key(lvl));
    if (it == prog.ach.end()) return {0, 0, 0};
    return it->second;
}

void Game::_ach_merge(int64_t lvl, const std::array<int64_t, 3>& flags) {
    std::array<int64_t, 3> a = _ach_get(lvl);
    // Once earned, an achievement stays earned.
    for (size_t k = 0; k < 3; ++k) a[k] = std::max(a[k], flags[k] > 0 ? int64_t(1) : int64_t(0));
    prog.ach[_ach_key(lvl)] = a;
}

int64_t Game::_ach_count(int64_t lvl) const {
    int64_t n = 0;
    for (int64_t v : _ach_get(lvl)) n += v > 0 ? 1 : 0;
    return n;
}

int64_t Game::_alive_counted() const {
    int64_t n = 0;
    for (const auto& e : field.enemies)
        if (e->alive && e->counted) ++n;
    return n;
}

bool Game::_ach_hud_lost(AchKind kind) const {
    if (kind == AchKind::Shield) return run.run_dmg > 0;
    if (kind == AchKind::Dollar) return run.run_cash_lost > 0;
    // Enemies neither killed nor still on the field have escaped.
    return run.run_spawn - run.run_killed - _alive_counted() > 0;
}

void Game::_build_ach_hud() {
    ach_hud.clear();
    double widths[3], x = VIEW_W - ACH_HUD_MARGIN + ACH_HUD_GAP;
    for (size_t k = 0; k < 3; ++k) {
        const MaskRows& rows = ach_rows(ACH_ICON_KINDS[k]);
        widths[k] = double(rows.empty() ? 0 : rows[0].size()) * BADGE_PX[k];
        x -= widths[k] + ACH_HUD_GAP;
    }
    const double bottom = VIEW_H_DYN - ACH_HUD_MARGIN;
    for (size_t k = 0; k < 3; ++k) {
        AchIcon ic;
        ic.kind = ACH_ICON_KINDS[k];
        const MaskRows& rows = ach_rows(ic.kind);
        const int px = BADGE_PX[k];
        ic.tex_on = look.mono(rows, BADGE_ON, px);
        ic.tex_dim = look.mono(rows, BADGE_DIM, px);
        ic.node = scene.create();
        ic.node->texture = ic.tex_on;
        ic.node->centered = false;
        // The texture's transparent border sits above and left of the mask itself.
        const double border = TEX_PAD * px;
        ic.node->pos = {float(x - border), float(bottom - double(rows.size()) * px - border)};
        ic.node->layer = Z_ACH;
        ic.node->visible = false;
        x += widths[k] + ACH_HUD_GAP;
        ach_hud.push_back(std::move(ic));
    }
}

void Game::_reset_ach_hud() {
    for (auto& ic : ach_hud) {
        ic.alive = true;
        ic.blink = 0;
        if (ic.node) ic.node->texture = ic.tex_on;
    }
}

static void ach_out_log(Game& g, const Game::AchIcon& ic) {
    if (g.sw.ach_log) g.log(fmt("достижение погасло: %s (t=%.2f, урон %d, враги %d/%d, потеряно монет %d)", name(ic.kind),
                             g.run.level_clock, int(g.run.run_dmg), int(g.run.run_killed), int(g.run.run_spawn), int(g.run.run_cash_lost)));
}

void Game::_update_ach_hud(double delta) {
    for (auto& ic : ach_hud) {
        if (!ic.node) continue;
        if (ic.blink > 0) {
            ic.blink = std::max(0.0, ic.blink - delta);
            if (ic.blink > 0) {
                ic.node->texture = ic.tex_on;
                ic.node->visible = std::fmod(ic.blink, 2 * ACH_BLINK_HALF) > ACH_BLINK_HALF;
            } else {
                ic.node->texture = ic.tex_dim;
                ic.node->visible = true;
            }
        } else if (ic.alive) {
            if (_ach_hud_lost(ic.kind)) {
                ic.alive = false;
                ic.blink = ACH_BLINK_TIME;
                ach_out_log(*this, ic);
            }
        } else {
            ic.node->texture = ic.tex_dim;
            ic.node->visible = true;
        }
    }
}

void Game::_lose_all_achievements() {
    for (auto& ic : ach_hud) {
        if (!ic.alive) continue;
        ic.alive = false;
        ic.blink = ACH_BLINK_TIME;
        ach_out_log(*this, ic);
    }
}

std::string Game::_ach_hud_state() const {
    std::string s;
    for (const auto& ic : ach_hud) {
        if (!s.empty()) s += " ";
        const char* st = ic.alive ? "горит" : ic.blink > 0 ? "мигает" : "погас";
        s += std::string(name(ic.kind)) + "=" + st;
    }
    return s;
}

TexturePtr Game::_ach_marks_tex(int64_t got) {
    const std::string key = "achmarks|" + std::to_string(std::clamp<int64_t>(got, 0, 3));
    auto it = look.tex_cache.find(key);
    if (it != look.tex_cache.end()) return it->second;
    Image img(int(_marks_w()), ACH_MARK_SIDE);
    for (int k = 0; k < 3; ++k)
        img.fill_rect(k * (ACH_MARK_SIDE + ACH_MARK_GAP), 0, ACH_MARK_SIDE, ACH_MARK_SIDE,
                      k < got ? TROPHY_GOLD : BADGE_DIM.with_alpha(0.45f));
    TexturePtr t = make_texture(std::move(img));
    look.tex_cache[key] = t;
    return t;
}
