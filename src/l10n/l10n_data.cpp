#include "l10n/l10n_data.h"

namespace l10n_data {

const std::vector<std::string> LANG_ORDER = {"en", "ru", "pl", "es", "pt", "de", "fr", "it", "tr", "id"};

const std::map<std::string, std::string> LANG_SELF = {
    {"en", "ENGLISH"}, {"ru", "РУССКИЙ"}, {"pl", "POLSKI"}, {"es", "ESPAÑOL"}, {"pt", "PORTUGUÊS"},
    {"de", "DEUTSCH"}, {"fr", "FRANÇAIS"}, {"it", "ITALIANO"}, {"tr", "TÜRKÇE"}, {"id", "INDONESIA"}};

const std::map<std::string, std::map<std::string, std::string>>& DATA() {
    static const std::map<std::string, std::map<std::string, std::string>> data = {
        {"en",
         {
             {"ach_all_enemies", "ALL ENEMIES"}, {"ach_all_money", "ALL MONEY"}, {"ach_no_damage", "NO DAMAGE"},
             {"ach_bonus", "ACH BONUS"}, {"arsenal", "ARSENAL"}, {"back", "BACK"}, {"boss", "BOSS"},
             {"boss_kills", "BOSS"}, {"bought", "%s BOUGHT"}, {"change_weapon", "CHANGE WEAPON"},
             {"damage_taken", "DAMAGE TAKEN"}, {"diff_bonus", "DIFF BONUS"}, {"difficulty", "DIFFICULTY"},
             {"easy", "EASY"}, {"normal", "NORMAL"}, {"hard", "HARD"}, {"enemies_killed", "ENEMIES KILLED"},
             {"game_over", "GAME OVER"}, {"hangar", "HANGAR"}, {"kills", "KILLS"}, {"language", "LANGUAGE"},
             {"level", "LEVEL"}, {"level_cleared", "LEVEL %d CLEARED"}, {"locked", "LOCKED"},
             {"lvl", "%s LVL %d"}, {"max_level", "MAX LEVEL"}, {"money_lost", "MONEY LOST"}, {"music", "MUSIC"},
             {"need", "NEED %d"}, {"new", "NEW"}, {"next_level", "NEXT LEVEL"}, {"no", "NO"}, {"yes", "YES"},
             {"off", "OFF"}, {"on", "ON"}, {"press_back_exit", "PRESS BACK AGAIN - EXIT"}, {"quit", "QUIT?"},
             {"replay", "REPLAY"}, {"reset_progress", "RESET PROGRESS"}, {"tap", "TAP"}, {"sure", "SURE?"},
             {"select_level", "SELECT LEVEL"}, {"settings", "SETTINGS"}, {"ship_upgrades", "SHIP UPGRADES"},
             {"sound", "SOUND"}, {"start", "START"}, {"start_game", "START GAME"}, {"tier_fragile", "FRAGILE"},
             {"tier_medium", "MEDIUM"}, {"tier_tough", "TOUGH"}, {"title", "TARVIC"}, {"to_hangar", "TO HANGAR"},
             {"total", "TOTAL"}, {"upg_armor", "ARMOR"}, {"upg_magnet", "MAGNET"}, {"upg_rocket", "ROCKETS"},
             {"upg_speed", "SPEED"}, {"wave", "WAVE"}, {"weapon", "WEAPON"}, {"weapons", "WEAPONS %d"},
             {"wpn_VULCAN", "VULCAN"}, {"wpn_SPREAD3", "SPREAD3"}, {"wpn_PLASMA", "PLASMA"},
             {"wpn_MISSILE", "MISSILE"}, {"wpn_SMART", "SMART"}, {"wpn_LASER", "LASER"}, {"wpn_RAIL", "RAIL"},
             {"wpn_CHAIN", "CHAIN"}, {"wpn_FLAK", "FLAK"}, {"wpn_TESLA", "TESLA"},
         }},
    };
    return data;
}

}  // namespace l10n_data
