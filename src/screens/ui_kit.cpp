// The UI building blocks every screen is made of.
#include "screens/ui_kit.h"
#include <algorithm>
#include <cmath>
#include "tables/weapons_data.h"
#include "gfx/colors.h"
#include "gfx/mask_data.h"
#include "gfx/pixel_font.h"
#include "gfx/units.h"
#include "l10n/l10n.h"
#include "l10n/numbers.h"

namespace {

// Builds and lays out the pieces that screens share: frames, level pips, weapon and upgrade
// pictures, shop rows, the shop's top bar, the back button and the cash display. Generated
// pictures go through look_.cached() under a text key holding what sets them apart, so asking
// again for the same one is cheap. Sprites are made once by the building methods and later only
// retextured, moved, shown or hidden. A shop row comes from row(), gets its content from
// fill_row(), and then row_cursor() and shift_row() rely on the y that fill_row() stored.
const Color CYAN_END = Color::hex("7df9ff");
const Color NAME_GREY = Color::hex("8b96ab");
constexpr double NAME_CELL = 5.0 * 2;  // one character cell at the rows' text scale
const Color CHIP_DEAR = Color::hex("ff3b3b");
const Color PIP_DIM(0.44f, 0.5f, 0.65f, 0.32f);
const Color ROW_PLATE(0.04f, 0.02f, 0.09f, 0.62f);
// The two ends of the cursor frame's gradient, used by both fill_row() and row_cursor() so that
// the two draw the same frame.
const Color CURSOR_A(1.0f, 0.25f, 0.85f), CURSOR_B(0.13f, 0.85f, 1.0f);

// The key includes the alpha, so colours that differ only in opacity do not share a cached
// texture.
std::string key_of(const Color& c) { return pixel_font::hex_rgba(c); }

// Width as drawn, scale included; 0 without a sprite or texture, so layouts can add it up
// unchecked. The texture and scale must be set before measuring.
float sprite_w(const Sprite* s) { return s && s->texture ? float(s->texture->width()) * s->scale.x : 0.0f; }
// Height from the text's top line: marks lifted over capitals do not count.
float sprite_h(const Sprite* s) {
    return s && s->texture ? float(s->texture->height() - s->texture->lift) * s->scale.y : 0.0f;
}

}  // namespace

// Only the border, th texels thick, is drawn, its colour running from a0 at the left to a1 at the
// right. Sizes are raised to at least 1 before the key is made, so 0 and 1 share one entry. Every
// parameter is in the key; a new one that changes the picture has to join it.
TexturePtr UiKit::frame_tex(int w, int h, Color a0, Color a1, int th) {
    w = std::max(1, w);
    h = std::max(1, h);
    th = std::max(1, th);
    std::string key = "fr|" + std::to_string(w) + "|" + std::to_string(h) + "|" + key_of(a0) + "|" + key_of(a1) + "|" +
                      std::to_string(th);
    return look_.cached(key, [&] {
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < th || y < th || x >= w - th || y >= h - th)
                    img.set(x, y, a0.lerp(a1, float(x) / float(std::max(1, w - 1))));
        return make_texture(std::move(img));
    });
}

// The level is clamped before it enters the key, so any level past UPG_COLS shares the full bar's
// texture.
TexturePtr UiKit::pips_tex(int64_t lvl, Color col) {
    int filled = int(std::clamp<int64_t>(lvl, 0, UPG_COLS));
    std::string key = "pips|" + std::to_string(filled) + "|" + key_of(col);
    return look_.cached(key, [&] {
        const int seg = int(UPG_SEG), step = int(UPG_SEG + UPG_GAP);
        // There is one gap fewer than there are segments, so the bar ends flush with its last
        // segment.
        Image img(UPG_COLS * seg + (UPG_COLS - 1) * int(UPG_GAP), int(UPG_BAR_H));
        for (int i = 0; i < UPG_COLS; ++i) img.fill_rect(i * step, 0, seg, img.h, i < filled ? col : PIP_DIM);
        return make_texture(std::move(img));
    });
}

void UiKit::plot_rect(Image& img, int x0, int y0, int w, int h, Color col) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) img.set(x, y, col);  // set() skips texels outside
}

// Draws one salvo of the weapon as a small picture, with shots rising from a base line at y 30
// around x 20. The key is the index alone, so a change to the weapon's data would not show once
// its picture is cached.
TexturePtr UiKit::salvo_tex(int64_t idx) {
    const weapons_data::Weapon& w = weapons_data::weapon(idx);
    std::string key = "salvo|" + std::to_string(idx);
    return look_.cached(key, [&] {
        const Color c = Color::hex(w.color.c_str());
        const Color b = c.lerp(Color(1, 1, 1, 1), 0.55f);
        const int cx = 20, base = 30;
        Image img(SALVO_BOX_W + 6, SALVO_BOX_H + 6);
        if (w.kind == weapons_data::WeaponKind::Beam) {
            int bw = std::max(2, int(w.beam_w));
            for (double o : w.beam_offsets) plot_rect(img, int(cx + o) - bw / 2, base - 24, bw, 24, c);
        } else if (w.kind == weapons_data::WeaponKind::Tesla) {
            // A zigzag of five pieces, each 5 high, from y 4 down to 28; the lighter foot is drawn
            // last and covers the row they share.
            const int xs[5] = {19, 16, 19, 16, 19};
            for (int i = 0; i < 5; ++i) plot_rect(img, xs[i], 4 + 5 * i, 3, 5, c);
            plot_rect(img, 14, 28, 7, 3, b);
        } else {
            const int bw = std::max(2, int(w.w)), bh = std::max(3, int(w.h));
            const int64_t shots = std::max<int64_t>(1, w.shots);
            for (int64_t i = 0; i < shots; ++i) {
                // With fewer offsets than shots the last offset serves the remaining ones; with
                // none, all shots start from the centre.
                double o = w.offsets.empty() ? 0 : w.offsets[size_t(std::min<int64_t>(i, int64_t(w.offsets.size()) - 1))];
                // Spread is the angle in degrees between neighbours, fanned evenly about the
                // middle: three shots at 10 give -10, 0 and 10. The outer two then sit about 2.1
                // units to either side and 1.8 higher.
                double a = shots > 1 ? (double(i) - double(shots - 1) / 2.0) * w.spread * M_PI / 180.0 : 0.0;
                double x = cx + o + std::tan(a) * 12.0;
                double top = base - bh - std::fabs(std::tan(a)) * 10.0;
                int left = int(x) - bw / 2, t0 = int(top);
                plot_rect(img, left, t0, bw, bh, c);
                // The top third is painted over in the lighter colour, so it must follow the full
                // shot.
                plot_rect(img, left, t0, bw, std::max(1, bh / 3), b);
            }
        }
        return make_texture(std::move(img));
    });
}

// A null palette means the rows are drawn in the single colour; with a palette, upg_icon_tex()
// ignores the colour. Magnet leaves the switch for the return below, so every path returns an
// icon.
UpgIcon UiKit::upg_icon(Upgrade kind) {
    switch (kind) {
        case Upgrade::Speed: return {SPEEDO_ROWS, Color::hex("ffd75e"), nullptr};
        case Upgrade::Armor: return {SHIELD_ROWS, Color::hex("8be9ff"), nullptr};
        case Upgrade::Rocket: return {POD_ROWS, Color::hex("ffe9b0"), &POD_PAL};
        case Upgrade::Magnet: break;
    }
    return {MAGNET_ROWS, Color::hex("ff8ad8"), &MAGNET_PAL};
}

TexturePtr UiKit::upg_icon_tex(Upgrade kind) {
    std::string key = std::string("upg|") + name(kind);
    return look_.cached(key, [&] {
        UpgIcon ic = upg_icon(kind);
        return ic.pal ? look_.tex(ic.rows, *ic.pal) : look_.mono(ic.rows, ic.col);
    });
}

// The texture is one strip of 64 by 1 stretched by the sprite's scale, so the key needs only the
// colours and plates of any size share it. A plate 128 wide gets an x scale of 2.
Sprite* UiKit::grad_plate(double w, double h, Color a0, Color a1) {
    std::string key = "grad|" + key_of(a0) + "|" + key_of(a1);
    const TexturePtr t = look_.cached(key, [&] {
        Image img(64, 1);
        // Dividing by 63 rather than 64 makes the last texel exactly a1.
        for (int x = 0; x < 64; ++x) img.set(x, 0, a0.lerp(a1, float(x) / 63.0f));
        return make_texture(std::move(img));
    });
    Sprite* s = scene_.create();
    s->texture = t;
    s->centered = false;
    s->scale = {float(w / 64.0), float(h)};
    s->layer = Z_PLATE;
    return s;
}

Sprite* UiKit::btn_frame(double x, double y, double w, double h, Color a0, Color a1) {
    Sprite* s = scene_.create();
    s->texture = frame_tex(int(std::lround(w)), int(std::lround(h)), a0, a1, BTN_FRAME_TH);
    s->centered = false;
    s->pos = {float(std::round(x)), float(std::round(y))};
    s->layer = Z_TEXT;
    return s;
}

// Makes every part hidden and at a provisional place; fill_row() gives them their real positions,
// textures and visibility. The frame is moved from the text layer btn_frame() chose down to the
// plate's.
ShopRow UiKit::row() {
    ShopRow r;
    ShopRow& p = r;
    p[RowPart::Plate] = look_.rect_sprite(ROW_X, 0, VIEW_W - 2 * ROW_X, ROW_H, ROW_PLATE, Z_PLATE);
    p[RowPart::Frame] = btn_frame(ROW_X, 0, VIEW_W - 2 * ROW_X, ROW_H);
    p[RowPart::Frame]->layer = Z_PLATE;
    p[RowPart::Icon] = scene_.create();
    p[RowPart::Icon]->layer = Z_TEXT;
    p[RowPart::Pips] = scene_.create();
    p[RowPart::Pips]->centered = false;
    p[RowPart::Pips]->layer = Z_TEXT;
    p[RowPart::Name] = look_.text("", COL_TEXT, 2, 54, 0);
    p[RowPart::Lvl] = look_.text("", COL_TEXT, 2, 194, 0);
    p[RowPart::ChipOk] = btn_frame(0, 0, BUY_W, BUY_H);
    p[RowPart::ChipIcon] = scene_.create();
    p[RowPart::ChipIcon]->texture = look_.tex_dollar;
    p[RowPart::ChipIcon]->layer = Z_TEXT;
    p[RowPart::ChipNum] = look_.text("", COL_TEXT, 2, 0, 0);
    set_visible(r.parts, false);
    return r;
}

// Lights or dims through tint and opacity only, so the texture is left alone and the call can be
// repeated freely.
void UiKit::set_btn_frame(Sprite* fr, bool on) {
    if (!fr) return;
    fr->tint = on ? Color(1, 1, 1, 1) : Color(0.52f, 0.66f, 0.9f);
    fr->opacity = on ? 1.0f : 0.9f;
}

// The frame is as wide as the text plus padding on both sides, so the text must already have its
// final texture and scale. Visibility is left to the caller.
void UiKit::set_title_frame(Sprite* tf, Sprite* s, double y) {
    if (!tf) return;
    int w = int(std::lround(sprite_w(s) + 2 * TITLE_FRAME_PAD));
    tf->texture = frame_tex(w, int(TITLE_BTN_H), Color(1, 1, 1, 1), CYAN_END);
    tf->centered = false;
    tf->pos = {float(std::round((VIEW_W - w) / 2)), float(y)};
}

double UiKit::title_text_y(int64_t i, double sc) const {
    // Centres text 5 cells high in the button: at scale 4 it is 20 units tall, at scale 3 it is
    // 15, and half the remaining height goes above it.
    return std::round(TITLE_BTN_Y0 + double(i) * TITLE_BTN_DY + (TITLE_BTN_H - 5 * sc) / 2) + view_.extra_y;
}

// Sets the whole row anew, so it can be called again after any change. A negative lvl means not
// owned and shows the word instead of pips; a negative price means nothing left to buy and hides
// the chip. frame_kind 1 is the cursor, 2 the cash colour, 3 the text colour, anything else no
// frame. The name is lit when the price is affordable or frame_kind is above 0.
void UiKit::fill_row(ShopRow& r, double y, TexturePtr icon, MaterialPtr icon_mat, const std::string& name, int64_t lvl,
                     int64_t price, bool afford, int frame_kind, double right_pad, double chip_cw) {
    const double ry = std::round(y);
    const bool lit = afford || frame_kind > 0;
    const bool maxed = price < 0;
    // Kept rounded for shift_row() and row_cursor(), which work from it.
    r.y = ry;
    auto at = [](Sprite* s, double x, double yy) {
        if (s) s->pos = {float(x), float(yy)};
    };
    at(r[RowPart::Plate], ROW_X, ry);
    if (Sprite* s = r[RowPart::Icon]) {
        s->texture = icon;
        s->material = icon_mat;
        s->centered = true;
        at(s, 32, ry + 21);
    }
    if (Sprite* s = r[RowPart::Name]) {
        s->texture = pixel_font::make_texture(name, lit ? COL_TEXT : NAME_GREY);
        // A name that would run into its price chip (a cell of air kept) is set a half
        // step smaller, on the same middle line.
        const double room = (maxed ? VIEW_W - ROW_X : VIEW_W - ROW_X - chip_w(price) - right_pad) - 54 - NAME_CELL;
        const double sc = pixel_font::text_width(name, 2) > room ? 1.5 : 2.0;
        const float k = float(pixel_font::ts(sc));
        s->scale = {k, k};
        // The smaller name moves down by half the height it lost; at scale 2.0 the shift is 0.
        at(s, 54, std::round(ry + 8 + pixel_font::GH * pixel_font::CELL * (2.0 - sc) / 2));
    }
    if (Sprite* s = r[RowPart::Pips]) {
        s->texture = pips_tex(std::max<int64_t>(0, lvl), maxed ? COL_CASH : COL_GOLD);
        at(s, 54, ry + 29);
    }
    // A weapon not owned has no level to show: the word for "new" stands where its bar
    // would be, with the room of the whole bar for the longer languages.
    if (Sprite* s = r[RowPart::Lvl]) {
        s->texture = pixel_font::make_texture(lvl < 0 ? l10n::tx("new") : "", lit ? COL_TEXT : NAME_GREY);
        at(s, 54, ry + 28);
    }
    // Everything is shown first, then the parts that do not apply are hidden; moving this call
    // further down would bring them back.
    set_visible(r.parts, true);
    if (Sprite* s = r[RowPart::Lvl]) s->visible = lvl < 0;
    if (Sprite* s = r[RowPart::Pips]) s->visible = lvl >= 0;

    Sprite* chip = r[RowPart::ChipOk];
    Sprite* chip_icon = r[RowPart::ChipIcon];
    Sprite* chip_num = r[RowPart::ChipNum];
    if (maxed) {
        set_visible({chip, chip_icon, chip_num}, false);
    } else {
        const Color c = afford ? COL_TEXT : CHIP_DEAR;
        // A chip has no room for a group mark beside the pip bar: its digits stay whole.
        if (chip_num) chip_num->texture = pixel_font::make_texture(std::to_string(price), c);
        if (chip_icon) chip_icon->texture = afford ? look_.tex_dollar : dollar_tex(CHIP_DEAR);
        // Measured only now, as both textures were just replaced and the widths follow them.
        const double iw = sprite_w(chip_icon), nw = sprite_w(chip_num);
        // The screen's column width, so chips of short and long prices share both edges.
        const double cw = std::max(chip_w(price), chip_cw);
        // The right edge is fixed and a wider chip grows to the left.
        const double cx = std::round(VIEW_W - ROW_X - cw - right_pad), cy = ry + 3;
        if (chip) {
            chip->texture = frame_tex(int(cw), int(BUY_H), c, afford ? CYAN_END : c);
            at(chip, cx, cy);
        }
        // Icon, a gap of 4 and digits are centred as one group: in a chip of 60, an icon of 14 and
        // digits of 20 make 38 and leave 11 on each side.
        const double left = std::round(cx + (cw - (iw + 4 + nw)) / 2);
        const double mid = ry + ROW_H / 2;
        if (chip_icon) {
            chip_icon->tint = Color(1, 1, 1, 1);  // the texture has the chip's colour
            chip_icon->centered = true;
            // The icon is placed by its middle, the digits by their top left corner, hence the
            // half width here and the half height below.
            at(chip_icon, left + iw / 2, mid);
        }
        at(chip_num, left + iw + 4, std::round(mid - sprite_h(chip_num) / 2));
    }

    if (Sprite* f = r[RowPart::Frame]) {
        f->visible = frame_kind >= 1 && frame_kind <= 3;
        const int w = int(VIEW_W - 2 * ROW_X), h = int(ROW_H);
        if (frame_kind == 1) f->texture = frame_tex(w, h, CURSOR_A, CURSOR_B);
        else if (frame_kind == 2) f->texture = frame_tex(w, h, COL_CASH, COL_CASH);
        else if (frame_kind == 3) f->texture = frame_tex(w, h, COL_TEXT, COL_TEXT);
        at(f, ROW_X, ry);
    }
}

// Works on the same frame fill_row() uses, so switching off also hides a frame of another kind,
// and switching on replaces its texture. The row needs a current y from fill_row() or shift_row().
void UiKit::row_cursor(ShopRow& r, bool on) {
    Sprite* f = r[RowPart::Frame];
    if (!f) return;
    f->visible = on;
    if (on) {
        f->texture = frame_tex(int(VIEW_W - 2 * ROW_X), int(ROW_H), CURSOR_A, CURSOR_B);
        f->pos = {float(ROW_X), float(r.y)};
    }
}

double UiKit::chip_w(int64_t price) const {
    // The "$" (its texture, border included), 4 units, the digits at text scale 2, and
    // 2 units of air inside each side of the frame; never narrower than the usual chip.
    const double icon = look_.tex_dollar ? look_.tex_dollar->width() : 14.0;
    const double digits = pixel_font::text_width(std::to_string(price), 2);
    return std::max(BUY_W, std::ceil(icon + 4 + digits + 2 * (BTN_FRAME_TH + 2)));
}

// The widest chip of a column, to be passed to fill_row() as chip_cw. Negative prices, which show
// no chip, are measured as 0, and an empty list gives BUY_W.
double UiKit::chip_col(const std::vector<int64_t>& prices) const {
    double w = BUY_W;
    for (int64_t p : prices) w = std::max(w, chip_w(std::max<int64_t>(0, p)));
    return w;
}

TexturePtr UiKit::dollar_tex(Color col) {
    // The small "$" drawn in a colour of its own: tinting the green one would mix the two.
    std::string key = "dollar|" + key_of(col);
    return look_.cached(key, [&] {
        return look_.tex(DOLLAR_ROWS, MaskPalette{{'X', col}}, 1, 2);
    });
}

// Showing turns on every part alike, including those fill_row() had hidden; a fill_row()
// afterwards sorts them out again.
void UiKit::rows_visible(std::vector<ShopRow>& rows, bool on) {
    for (auto& r : rows)
        set_visible(r.parts, on);
}

void UiKit::hide_row(ShopRow& r) {
    set_visible(r.parts, false);
}

// Moves all parts by the same whole distance, hidden ones too, so the layout survives without a
// refill: from 100 to 87.6 rounds to 88 and shifts by -12. Parts are not checked for null, so the
// row must come from row().
void UiKit::shift_row(ShopRow& r, double y) {
    const double ny = std::round(y);
    const float dy = float(ny - r.y);
    if (dy == 0) return;
    for (Sprite* s : r.parts) s->pos.y += dy;
    r.y = ny;
}

Sprite* UiKit::back_button() {
    const int w = int(BACK_ROWS[0].size()), h = int(BACK_ROWS.size());
    const double border = TEX_PAD * PX;  // the texture's clear frame, room for the glow
    Sprite* b = scene_.create();
    b->texture = look_.mono(BACK_ROWS, COL_TEXT);
    b->material = look_.glow(COL_TEXT, {float(w), float(h)}, 2.0, 0.6);
    b->centered = false;
    // The clear border is subtracted so that the drawn arrow itself, not its texture's corner,
    // lands on BACK_INK_X and BACK_INK_Y.
    b->pos = {float(BACK_INK_X - border), float(BACK_INK_Y - border)};
    b->layer = Z_TEXT;
    b->visible = false;
    return b;
}

void UiKit::show_back(Sprite* b, bool on) {
    if (!b) return;
    // Coming into view it starts unlit; a redraw of a screen already shown keeps its light.
    if (on && !b->visible) light_back(b, false);
    b->visible = on;
}

void UiKit::light_back(Sprite* b, bool lit) {
    // The pixels stay white; the halo brightens, as the pause button's does.
    if (b) b->tint = lit ? Color(1.8f, 1.8f, 1.8f, 1) : Color(1, 1, 1, 1);
}

// The callback runs between the making of the title and of the cash, so sprites it creates fall
// between them in creation order. The bar comes back hidden.
ShopBar UiKit::shop_bar(const std::function<void()>& texts) {
    ShopBar b;
    b.plate = grad_plate(VIEW_W, SHOP_BAR_H);
    b.plate->pos = {0, 0};
    b.title = look_.text("", COL_TEXT, 2, 0, 8);
    texts();
    b.cash = scene_.create();
    b.cash->texture = look_.tex_dollar;
    b.cash->layer = Z_TEXT;
    b.cash_num = look_.text("", COL_CASH, 2, 26, 8);
    b.back = back_button();
    hide_shop_bar(b);
    return b;
}

void UiKit::show_shop_bar(const ShopBar& b, const std::string& title) {
    b.plate->visible = true;
    show_back(b.back, true);
    // The cash comes before share_bar(), which needs the number's current texture to divide the
    // width between it and the title.
    show_cash_left(b.cash, b.cash_num, CASH_BESIDE_BACK);
    b.title->texture = pixel_font::make_texture(title, COL_TEXT);
    Look::share_bar(b.cash_num, b.title, 26 + CASH_BESIDE_BACK, VIEW_W - 4);
    b.title->visible = true;
}

// Hiding the back button here also means the next show_shop_bar() starts it unlit.
void UiKit::hide_shop_bar(const ShopBar& b) { set_visible({b.plate, b.title, b.cash, b.cash_num, b.back}, false); }

// Strictly inside: the arsenal's list begins at 44.
bool UiKit::back_hit(Vec2 p) { return p.x >= 0 && p.x < BACK_HIT && p.y >= 0 && p.y < BACK_HIT; }

// Reads the money at the moment of the call, so it has to be called again after the amount
// changes. dx moves icon and number together, keeping them 18 units apart.
void UiKit::show_cash_left(Sprite* icon, Sprite* num, double dx) {
    if (num) {
        num->texture = pixel_font::make_texture(l10n::grouped(prog_.money), COL_CASH);
        num->pos = {float(26 + dx), 8};
        num->visible = true;
    }
    if (icon) {
        icon->centered = false;
        icon->pos = {float(8 + dx), 3};
        icon->visible = true;
    }
}

void UiKit::show_cash(Sprite* icon, Sprite* num, double y) {
    // The new digits go in before the widths are taken, or the pair would be centred for the old
    // amount.
    if (num) num->texture = pixel_font::make_texture(l10n::grouped(prog_.money), COL_CASH);
    const double iw = sprite_w(icon), nw = sprite_w(num);
    const double x = std::round((VIEW_W - iw - 6 - nw) / 2);
    if (icon) {
        icon->centered = false;
        icon->pos = {float(x), float(y)};
        icon->visible = true;
    }
    if (num) {
        num->pos = {float(x + iw + 6), float(y + 4)};
        num->visible = true;
    }
}

// Call it after the text has its texture. The height leaves out marks lifted over capitals, so an
// accented label sits on the same line as a plain one.
void UiKit::center_btn_text(Sprite* s, double y) {
    if (!s) return;
    s->pos = {float(std::round((VIEW_W - sprite_w(s)) / 2)), float(std::round(y + (BTN_H - sprite_h(s)) / 2))};
}

// Either sprite may be null. The text is centred again on each call, so a label in a new language
// needs only its texture changed first.
void UiKit::show_btn(Sprite* frame, Sprite* text, double y) {
    if (frame) {
        frame->pos = {float(std::round((VIEW_W - BTN_W) / 2)), float(y)};
        frame->visible = true;
    }
    if (text) {
        center_btn_text(text, y);
        text->visible = true;
    }
}
