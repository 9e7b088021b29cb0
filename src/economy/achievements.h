// Level achievements: the flags recorded per level in the progress, the three in-play icons
// that go out when their condition breaks, and the level-select marks. It owns the icons;
// the game hands it the scene, the look, the log and the run, field and progress it reads.
#pragma once
#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>
#include "core/field.h"
#include "core/log.h"
#include "core/progress.h"
#include "core/run.h"
#include "core/services.h"
#include "core/switches.h"
#include "gfx/look.h"
#include "platform/scene.h"
#include "tables/economy_kinds.h"

class Achievements {
public:
    static constexpr double MONEY_STEP = 0.5, HUD_MARGIN = 8.0, HUD_GAP = 7.0;
    static constexpr double BLINK_TIME = 1.1, BLINK_HALF = 0.11;
    static constexpr int MARK_SIDE = 6, MARK_GAP = 4;
    static const std::array<const char*, 3> NAMES;       // the achievements' text keys
    static const std::array<AchKind, 3> ICON_KINDS;
    static constexpr std::array<int, 3> BADGE_PX{2, 1, 3};
    struct Icon {
        AchKind kind = AchKind::Shield;
        Sprite* node = nullptr;
        bool alive = true;
        double blink = 0;
        TexturePtr tex_on, tex_dim;
    };

    Achievements(const Services& s, const Run& run, const Field& field, Progress& prog)
        : scene_(s.scene), look_(s.look), log_(s.log), prog_(prog), run_(run), field_(field), sw_(s.sw) {}
    Achievements(const Achievements&) = delete;
    Achievements& operator=(const Achievements&) = delete;

    // ---- Recorded flags ------------------------------------------------------------------
    std::string key(int64_t lvl) const;
    std::array<int64_t, 3> get(int64_t lvl) const;
    void merge(int64_t lvl, const std::array<int64_t, 3>& flags);
    int64_t count(int64_t lvl) const;

    // ---- The in-play icons, bottom right of a field field_h units tall ---------------------
    void build_hud(double field_h);
    void update_hud(double delta);
    void reset_hud();
    void lose_all();
    int64_t alive_counted() const;  // enemies on the field that count towards the run
    bool hud_lost(AchKind kind) const;
    std::string hud_state() const;  // "shield=горит enemy=мигает dollar=погас", for drivers
    const std::vector<Icon>& hud() const { return hud_; }
    // The top-left corner of the shown icons' masks (they sit in the field's bottom-right
    // corner); none while they are hidden.
    std::optional<Vec2> hud_corner() const;
    // The icons show with the HUD, each lit or dim as its achievement stands, and hide with it.
    void show_hud();
    void hide_hud();
    // They keep their distance to the field's bottom edge when it moves by dy.
    void shift_hud(double dy);

    // ---- Level-select marks ----------------------------------------------------------------
    TexturePtr marks_tex(int64_t got);
    static constexpr int64_t marks_w() { return 3 * MARK_SIDE + 2 * MARK_GAP; }

private:
    void out_log(const Icon& ic) const;

    Scene& scene_;
    Look& look_;
    const Log& log_;
    Progress& prog_;
    const Run& run_;
    const Field& field_;
    const Switches& sw_;
    std::vector<Icon> hud_;
};
