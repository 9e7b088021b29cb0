// The boss's arrival, announced over the field: WARNING between two hazard stripes, then the
// boss's name on a plate, fading out. It only shows; the fight itself starts as always.
// It lies on the sky, under every sprite of the fight, so no shot hides behind it. Its
// sprites hang under `root`, so hiding the card is one switch.
#pragma once
#include <string>
#include "gfx/look.h"
#include "gfx/view.h"
#include "platform/scene.h"

class BossCard {
public:
    static constexpr double WARN_S = 1.0;   // the warning, then
    static constexpr double NAME_S = 1.6;   // the name card, its last FADE_S fading
    static constexpr double FADE_S = 0.4;
    static constexpr double BLINK_S = 0.2;  // warning on and off: 2.5 flashes a second
    static constexpr double TOTAL_S = WARN_S + NAME_S;

    BossCard(Scene& scene, Look& look, const View& view) : scene_(scene), look_(look), view_(view) {}
    BossCard(const BossCard&) = delete;
    BossCard& operator=(const BossCard&) = delete;

    void build();
    // `label` is the card's word for a boss, `name` the boss's own; `steady`: no blinking.
    void show(const std::string& warning, const std::string& label, const std::string& name, Color name_col,
              bool steady = false);
    void update(double delta);  // in game time: a paused run holds the card
    void hide();
    void relayout();            // a new window height: the card stays at the field's middle
    bool shown() const { return root && root->visible; }
    bool warning_lit() const { return shown() && warn && warn->visible; }
    bool name_shown() const { return shown() && name && name->visible; }
    double age() const { return age_; }

    Sprite* root = nullptr;
    Sprite* warn = nullptr;
    Sprite* name = nullptr;

private:
    void place();
    Scene& scene_;
    Look& look_;
    const View& view_;
    Sprite* stripe_top_ = nullptr;
    Sprite* stripe_bottom_ = nullptr;
    Sprite* plate_ = nullptr;
    Sprite* label_ = nullptr;
    double age_ = 0;
    bool steady_ = false;
};
