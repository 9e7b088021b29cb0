// The about page: the game's name, its version, its licence and the copyright line. Reached
// from the settings; it goes back there.
#pragma once
#include <string>
#include <vector>
#include "core/page.h"
#include "screens/controls_page.h"
#include "screens/help_shell.h"
#include "screens/menu_keys.h"

class AboutPage : public Page {
public:
    // The licence's own words stay in English in every language, as in the file beside the game.
    static constexpr const char* COPYRIGHT_1 = "COPYRIGHT (C) 2026-2027";
    static constexpr const char* COPYRIGHT_2 = "TARVIC DEVELOPERS";
    static constexpr const char* LICENCE = "MIT";

    // `version`: "X.Y.Z", as --version prints it.
    AboutPage(Look& look, UiKit& kit, const View& view, std::string version, MenuKeys keys,
              HelpHooks hooks);
    AboutPage(const AboutPage&) = delete;
    AboutPage& operator=(const AboutPage&) = delete;

    void build();
    void open() override;
    void close() override;
    void update(double delta) override;
    void input(const InputEvent& e, Vec2 p) override;
    void hover(Vec2 p) override { shell_.hover(p); }
    void back() override;

    // Tests read the lines: the name, the version, the licence, its gist, the copyright.
    const std::vector<Sprite*>& lines() const { return lines_; }
    const HelpShell& shell() const { return shell_; }

private:
    Look& look_;
    HelpShell shell_;
    std::string version_;
    MenuKeys keys_;
    HelpHooks hooks_;
    std::vector<Sprite*> lines_;
};
