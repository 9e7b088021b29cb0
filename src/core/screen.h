// The screens of the game; exactly one is current.
#pragma once
#include "platform/name_table.h"

enum class Screen { Title, Settings, Levels, Hangar, Arsenal, Play, Complete, GameOver, Controls, About };

// The words the diagnostic lines print for each screen.
inline constexpr NameRow<Screen> SCREEN_NAMES[] = {
    {Screen::Title, "title"},     {Screen::Settings, "settings"}, {Screen::Levels, "levels"},
    {Screen::Hangar, "hangar"},   {Screen::Arsenal, "arsenal"},   {Screen::Play, "play"},
    {Screen::Complete, "complete"}, {Screen::GameOver, "gameover"}, {Screen::Controls, "controls"},
    {Screen::About, "about"},
};

inline const char* name(Screen s) { return name_in(SCREEN_NAMES, s); }
inline bool parse(std::string_view text, Screen& out) { return parse_in(SCREEN_NAMES, text, out); }
