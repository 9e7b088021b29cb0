// The game's side of the save file: when it is read and written, and the banners that tell
// the player of a damaged, unreadable or unwritable file.
#include <nlohmann/json.hpp>
#include "core/format.h"
#include "core/game.h"
#include "gfx/colors.h"
#include "l10n/l10n.h"
#include "platform/files.h"

using nlohmann::json;

namespace {

// The save's banners: a failed write where the shop's messages go; the news of a damaged or
// unreadable file under the title's items, for long enough to read the file's name.
constexpr double FAIL_LIFE = 3.0, NOTE_LIFE = 6.0, TITLE_NOTE_Y = 400;

}  // namespace

void Game::_save() {
    std::string why;
    if (save_file.save(prog, why)) return;
    // The progress stays in memory, and saved_text still says what the file holds, so the
    // next save and the quit try again.
    warn("progress not saved: " + why);
    save_fail_due = true;
}

void Game::_save_notices() {
    const double title_y = view.sy(TITLE_NOTE_Y);
    if (save_fail_due) {
        save_fail_due = false;
        hud.banner(l10n::tx("save_failed"), COL_DANGER, 2, screen == Screen::Title ? title_y : _banner_y(), FAIL_LIFE);
        return;
    }
    // The news of the file found at start-up waits for the title and for the banner showing.
    if (!save_file.note_due() || screen != Screen::Title || hud.banner_life() > 0) return;
    save_file.note_told();
    if (!save_file.kept_as().empty())
        hud.banner(l10n::tx("save_kept"), COL_DANGER, 2, title_y, NOTE_LIFE, save_file.kept_as());
    else
        hud.banner(l10n::tx("save_unreadable"), COL_DANGER, 2, title_y, NOTE_LIFE, l10n::tx("save_wont"));
}

void Game::finish() {
    _keep_window();
    // Only what changed: a damaged file stays as it was until there is progress to keep.
    if (save_file.differs(prog)) _save();
}

// Only a window the player changed is kept: a start that only looked leaves the file as it was.
void Game::_keep_window() {
    if (!plat.can_fullscreen()) return;  // no window of the player's to keep (a browser, a test)
    const WindowState w = plat.window_state();
    if (w == window_at_start) return;
    prog.fullscreen = w.fullscreen;
    if (!w.windowed.empty()) prog.window = w.windowed;
}

void Game::_load_save() {
    const bool loaded = save_file.load(prog);
    lang = prog.lang_pref.empty() || !loaded ? l10n::detect(plat.preferred_locales()) : l10n::normalize(prog.lang_pref);
    if (!loaded) return;
    run.weapon_idx = prog.gun_sel;
    log(fmt("сборка %s (волны по зачистке, пауза %.1f с)", "1.0", 1.0));
    json md = json::object();
    for (const auto& [k, v] : prog.medals) md[k] = v;
    log(fmt("сохранение загружено: денег=%lld уровни=%lld стволов=%d выбран=%lld медали=%s", (long long)prog.money,
            (long long)prog.unlocked, int(prog.owned.size()), (long long)(prog.gun_sel + 1), md.dump().c_str()));
}
