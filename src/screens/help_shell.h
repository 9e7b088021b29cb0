// What the controls and about pages share: a dim over whatever lies behind (a menu or a
// paused run), the page's heading and a BACK button at the bottom. Its sprites sit above the
// pause panel, as a page may open from it.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "core/page.h"
#include "gfx/look.h"
#include "gfx/view.h"
#include "platform/scene.h"
#include "screens/menu_keys.h"
#include "screens/ui_kit.h"
#include "tables/sfx.h"

struct HelpHooks {
    std::function<void(Sfx, double, double)> sfx;
    std::function<void()> leave;             // back to the page it was opened from
    std::function<bool()> can_fullscreen;    // a desktop window (its F11), not a browser tab
};

class HelpShell {
public:
    static constexpr int Z = 24;  // over the HUD and the pause panel (20..23)
    static constexpr double BACK_Y = 452.0, BACK_H = 44.0, HEAD_Y = 22.0;

    HelpShell(Look& look, UiKit& kit, const View& view) : look_(look), kit_(kit), view_(view) {}

    void build();
    // Shows the shell with the heading of l10n key `head`; the page's own sprites follow.
    void open(const std::string& head);
    void close();
    // A new text sprite of the page at scale `sc`, in the shell's layers.
    Sprite* text(Color col, double sc);
    bool on_back(Vec2 p) const;   // the BACK button is under p
    void light_back(bool on);     // the focus on BACK (the page's only button)
    void hover(Vec2 p);           // the corner's chevron lights under the pointer
    double back_y() const { return view_.sy(BACK_Y); }

    Sprite* dim = nullptr;
    Sprite* head = nullptr;
    Sprite* back_frame = nullptr;
    Sprite* back_text = nullptr;
    Sprite* corner = nullptr;  // the menus' way back at the top-left corner

private:
    Look& look_;
    UiKit& kit_;
    const View& view_;
};

// A page on the shell: BACK is the only thing to press. Enter and Space press it, as Escape,
// the pad's B, a tap on it or on the corner's chevron do. The page draws its own content.
class HelpPage : public Page {
public:
    void update(double delta) override;
    void input(const InputEvent& e, Vec2 p) override;
    void hover(Vec2 p) override { shell_.hover(p); }
    void back() override;

    const HelpShell& shell() const { return shell_; }

protected:
    HelpPage(Look& look, UiKit& kit, const View& view, MenuKeys keys, HelpHooks hooks);

    HelpShell shell_;
    MenuKeys keys_;
    HelpHooks hooks_;
};
