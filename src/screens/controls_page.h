// The controls page: every key, pad button and touch gesture the game answers to, grouped by
// where it acts, in the player's language. Reached from the settings and the pause panel; it
// goes back to where it came from.
#pragma once
#include <string>
#include <vector>
#include "screens/help_shell.h"

namespace controls_page {

// One line of the page: what to press and what it does. Both are words separated by single
// spaces: a lower-case word is a text key of the language tables, anything else is shown
// as written (the names printed on keys and buttons).
struct Binding {
    const char* keys;
    const char* does;
};
struct Group {
    const char* head;  // text key of the group's heading
    std::vector<Binding> lines;
};
const std::vector<Group>& groups();
// A binding's words in the current language.
std::string words(const char* line);

}  // namespace controls_page

class ControlsPage : public HelpPage {
public:
    static constexpr double TOP = 50.0, HEAD_DY = 17.0, LINE_DY = 13.0, GROUP_GAP = 4.0;
    static constexpr double KEY_X = 18.0, COL_GAP = 14.0, RIGHT = 272.0, LINE_SC = 1.6, SMALL_SC = 1.2;

    ControlsPage(Look& look, UiKit& kit, const View& view, MenuKeys keys, HelpHooks hooks);
    ControlsPage(const ControlsPage&) = delete;
    ControlsPage& operator=(const ControlsPage&) = delete;

    void build();
    void open() override;
    void close() override;

    // Tests read what is drawn: the group headings, and the key and action texts line by line.
    const std::vector<Sprite*>& heads() const { return heads_; }
    const std::vector<Sprite*>& key_texts() const { return keys_txt_; }
    const std::vector<Sprite*>& does_texts() const { return does_txt_; }

private:
    std::vector<Sprite*> heads_, keys_txt_, does_txt_;
};
