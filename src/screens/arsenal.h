// The arsenal: every weapon as a shop row, a cursor, touch drags and a scroll bar. It owns its
// sprites, its cursor and the window of rows it shows, and the touch it tracks for a drag or
// a tap. The game hands it the progress (a pick selects the weapon), the run, the view and,
// as hooks, the weapons' state and prices, the purchases, the clock and the way back.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "core/page.h"
#include "core/progress.h"
#include "core/run.h"
#include "gfx/look.h"
#include "gfx/view.h"
#include "platform/scene.h"
#include "screens/menu_keys.h"
#include "screens/ui_kit.h"

struct ArsenalHooks {
    std::function<bool(int64_t)> gun_owned;
    std::function<int64_t(int64_t)> gun_lvl;
    std::function<int64_t(int64_t)> gun_price;                // to buy weapon i
    std::function<int64_t(int64_t, int64_t)> gun_up_cost;     // weapon i's next level from lvl
    // Buys or levels up weapon i (select_owned, with_banner as the purchases take them).
    std::function<bool(int64_t, bool, bool)> gun_purchase;
    std::function<void(int64_t)> bought_banner;
    std::function<void(int64_t)> buy;                         // the price chip's purchase
    std::function<void()> save;
    std::function<void()> back;                               // to the hangar
    std::function<void()> close_hangar, hide_wpn_btn;         // the hangar's sprites, as it shows
    std::function<int64_t()> now_ms;                          // the clock a tap is timed by
};

class ArsenalScreen : public Page {
public:
    static constexpr double LIST_Y = 44.0, SCROLL_SPEED = 900.0;
    static constexpr double MAX_GAP = 8.0;  // the most a tall screen spreads the rows apart

    // The language, view and ship sprite are the game's, read as they are when shown.
    ArsenalScreen(Scene& scene, Look& look, UiKit& kit, const View& view, Progress& prog, Run& run,
                  const std::string& lang, Sprite* const& ship, MenuKeys keys, ArsenalHooks hooks);
    ArsenalScreen(const ArsenalScreen&) = delete;
    ArsenalScreen& operator=(const ArsenalScreen&) = delete;

    void build();
    void open() override;  // entering, or redrawing in place after a purchase
    void close() override;
    void update(double delta) override;
    void input(const InputEvent& e, Vec2 p) override;  // wheel, drags; it taps on release
    void hover(Vec2 p) override;
    void back() override;
    void fit_rows();  // a new window height: as many rows as now fit

    int64_t price(int64_t idx) const;  // weapon idx's next step: buying it or its next level; -1 at the top
    double chip_col() const;           // the width of the price chips' column
    void move(int64_t d);              // the cursor d rows on
    void set_cursor(int64_t idx);      // the cursor on idx, the view on it at once
    double list_bottom() const;        // where the list of rows ends
    // Between CHANGE WEAPON and the way back to the hangar.
    void set_entered(bool on) { entered_ = on; }
    bool entered() const { return entered_; }

    int64_t cursor() const { return cursor_; }
    int64_t row0() const { return row0_; }
    double shift() const { return shift_; }
    int64_t touch_id() const { return touch_id_; }
    double drag_acc() const { return drag_acc_; }

    int64_t visible_rows = 11;  // rows in the list window; a test shortens it to see the scroll
    double pitch() const { return pitch_; }  // from one row's top to the next
    // Its sprites, read by tests; only the arsenal changes them.
    ShopBar bar;
    std::vector<Sprite*> nodes;  // the headings below the bar and the screen's other texts
    std::vector<ShopRow> rows;
    Sprite* track = nullptr;
    Sprite* thumb = nullptr;

private:
    void fit_pitch();
    double window_h() const;  // the list window: its rows, spread or not
    double pitch_ = UiKit::ROW_H;
    bool fill_row(int64_t v, double y);  // false past the catalogue
    int64_t row0_for_cursor() const;
    void refresh_rows();
    void layout_rows();
    void update_thumb();
    void tap(Vec2 p);
    void pick(int64_t idx);

    Scene& scene_;
    Look& look_;
    UiKit& kit_;
    const View& view_;
    Progress& prog_;
    Run& run_;
    const std::string& lang_;
    Sprite* const& ship_;
    MenuKeys keys_;
    ArsenalHooks hooks_;
    bool entered_ = false;
    int64_t cursor_ = 0, row0_ = 0;
    double shift_ = 0;
    // The touch tracked for a drag or a tap.
    int64_t touch_id_ = -1, touch_started_ = 0;
    double touch_moved_ = 0, drag_acc_ = 0;
    Vec2 touch_last_;  // its last seen point, field units
};
