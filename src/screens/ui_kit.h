// The UI building blocks every screen is made of (beside the look's plain rectangles and
// texts): gradient plates, hollow button frames, pip bars, weapon volley icons, shop rows and
// the money displays. It keeps no state of its own: images that depend only on their
// parameters live in the look's texture cache.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "core/progress.h"
#include "gfx/look.h"
#include "gfx/mask_data.h"
#include "gfx/view.h"
#include "platform/name_table.h"
#include "platform/scene.h"
#include "tables/economy_kinds.h"

// The sprites of a shop row, in the order they are created (and so drawn).
enum class RowPart { Plate, Frame, Icon, Pips, Name, Lvl, ChipOk, ChipIcon, ChipNum };
inline constexpr NameRow<RowPart> ROW_PART_NAMES[] = {
    {RowPart::Plate, "plate"}, {RowPart::Frame, "frame"},     {RowPart::Icon, "icon"},
    {RowPart::Pips, "pips"},   {RowPart::Name, "name"},       {RowPart::Lvl, "lvl"},
    {RowPart::ChipOk, "chip_ok"}, {RowPart::ChipIcon, "chip_icon"}, {RowPart::ChipNum, "chip_num"}};
inline const char* name(RowPart p) { return name_in(ROW_PART_NAMES, p); }
inline bool parse(std::string_view text, RowPart& out) { return parse_in(ROW_PART_NAMES, text, out); }

// A shop row: its sprites by part and its current top.
struct ShopRow {
    std::array<Sprite*, std::size(ROW_PART_NAMES)> parts{};
    double y = 0;
    Sprite* operator[](RowPart k) const { return parts[size_t(k)]; }
    Sprite*& operator[](RowPart k) { return parts[size_t(k)]; }
};

// A shop's top bar: the plate, its title, the money and the way back.
struct ShopBar {
    Sprite* plate = nullptr;
    Sprite* title = nullptr;
    Sprite* cash = nullptr;  // the money's icon
    Sprite* cash_num = nullptr;
    Sprite* back = nullptr;
};

struct UpgIcon {
    MaskRows rows;
    Color col;
    const MaskPalette* pal = nullptr;  // none: the mask is drawn in the colour
};

class UiKit {
public:
    static constexpr int BTN_FRAME_TH = 2;
    static constexpr double ROW_H = 42.0, ROW_X = 10.0;
    static constexpr int UPG_COLS = 10;
    static constexpr double UPG_SEG = 12.0, UPG_GAP = 2.0, UPG_BAR_H = 6.0;
    static constexpr double BUY_W = 56.0, BUY_H = 36.0, BTN_W = 156.0, BTN_H = 34.0, WPN_BTN_Y = 300.0;
    static constexpr int SALVO_BOX_W = 34, SALVO_BOX_H = 30;
    static constexpr double TITLE_BTN_Y0 = 280.0, TITLE_BTN_DY = 60.0, TITLE_BTN_H = 42.0, TITLE_FRAME_PAD = 16.0;

    // The money shown is the progress's; the view places what moves down on tall screens.
    UiKit(Scene& scene, Look& look, const Progress& prog, const View& view)
        : scene_(scene), look_(look), prog_(prog), view_(view) {}
    UiKit(const UiKit&) = delete;
    UiKit& operator=(const UiKit&) = delete;

    TexturePtr frame_tex(int w, int h, Color a0, Color a1, int th = BTN_FRAME_TH);
    TexturePtr pips_tex(int64_t lvl, Color col);
    TexturePtr salvo_tex(int64_t idx);
    static void plot_rect(Image& img, int x0, int y0, int w, int h, Color col);
    static UpgIcon upg_icon(Upgrade kind);
    TexturePtr upg_icon_tex(Upgrade kind);
    // The plates under the top bars' and the pause panel's texts: deep magenta to deep cyan,
    // dark enough that white and the money's green read at 4.5:1 or more over both ends.
    static inline const Color PLATE_A{0.50f, 0.08f, 0.42f, 0.95f}, PLATE_B{0.04f, 0.38f, 0.48f, 0.95f};
    Sprite* grad_plate(double w, double h, Color a0 = PLATE_A, Color a1 = PLATE_B);
    Sprite* btn_frame(double x, double y, double w, double h, Color a0 = Color(1, 1, 1, 1),
                      Color a1 = Color::hex("7df9ff"));
    ShopRow row();
    static void set_btn_frame(Sprite* fr, bool on);
    void set_title_frame(Sprite* tf, Sprite* s, double y);
    double title_text_y(int64_t i, double sc) const;
    double chip_w(int64_t price) const;  // a price chip's width: the usual 56, wider for long prices
    // The width of a column of chips: the widest any of the prices needs (no price: the usual).
    double chip_col(const std::vector<int64_t>& prices) const;
    TexturePtr dollar_tex(Color col);
    void fill_row(ShopRow& r, double y, TexturePtr icon, MaterialPtr icon_mat, const std::string& name, int64_t lvl,
                  int64_t price, bool afford, int frame_kind = 0, double right_pad = 0, double chip_cw = 0);
    void row_cursor(ShopRow& r, bool on);  // a shop row's frame as the focus cursor
    static void rows_visible(std::vector<ShopRow>& rows, bool on);
    static void hide_row(ShopRow& r);
    static void shift_row(ShopRow& r, double y);
    void show_cash_left(Sprite* icon, Sprite* num, double dx = 0);  // dx: room for a back button
    void show_cash(Sprite* icon, Sprite* num, double y);
    static void center_btn_text(Sprite* s, double y);
    // A menu button's frame centred at `y`, its text centred in it.
    static void show_btn(Sprite* frame, Sprite* text, double y);

    // The way back on a menu: a chevron at the top-left corner, where a run has its pause
    // button on the right, and as wide a tap area. Built hidden; the screen shows it and
    // asks back_hit on a press. Lit while the pointer is on it.
    static constexpr double BACK_HIT = 44.0;          // the tap area, a square from the corner
    static constexpr double BACK_INK_X = 10.0, BACK_INK_Y = 5.0;  // the chevron's ink, as the pause button's
    static constexpr double CASH_BESIDE_BACK = 20.0;  // how far a top bar's money moves for it
    Sprite* back_button();
    // The hangar's and the arsenal's top bar, built hidden; shown with its title beside the
    // money, which makes room for the way back. `texts` makes the screen's own texts between
    // the title and the money, where they have their place in the scene's order.
    static constexpr double SHOP_BAR_H = 22.0;
    ShopBar shop_bar(const std::function<void()>& texts);
    void show_shop_bar(const ShopBar& b, const std::string& title);
    static void hide_shop_bar(const ShopBar& b);
    static void show_back(Sprite* b, bool on);
    static void light_back(Sprite* b, bool lit);
    static bool back_hit(Vec2 p);

private:
    Scene& scene_;
    Look& look_;
    const Progress& prog_;
    const View& view_;
};
