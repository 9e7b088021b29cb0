// The about page: the game's name, its version, its licence and the copyright line. Reached
// from the settings; it goes back there.
#pragma once
#include <string>
#include <vector>
#include "screens/help_shell.h"

class AboutPage : public HelpPage {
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

    // Tests read the lines: the name, the version, the licence, its gist, the copyright.
    const std::vector<Sprite*>& lines() const { return lines_; }

private:
    Look& look_;
    std::string version_;
    std::vector<Sprite*> lines_;
};
