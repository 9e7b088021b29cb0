// The language tables: every text the game shows, in ten languages. Texts are upper case,
// keep the English placeholders in the same order, and use only characters the font draws
// (French writes OE for the ligature). The room each text has on its screen is checked by
// tests/l10n_test.cpp.
#include "l10n/l10n_data.h"
#include "l10n/l10n_help.h"

namespace l10n_data {

// The cycle that next_lang and prev_lang follow, wrapping at both ends: after id comes en, and
// before en comes id. It must not be empty, because both take its front or back without a check.
// Each code needs a table in DATA(), or normalize turns it into en and the cycle starts over
// before it reaches the later entries. A language with a table but no place here can still be set;
// from it next_lang goes to en and prev_lang to id.
const std::vector<std::string> LANG_ORDER = {"en", "ru", "pl", "es", "pt", "de", "fr", "it", "tr", "id"};

// Each name is written in its own language, so players can find theirs whatever language is
// current. self_name searches here after normalize, so the keys are the short lower-case codes of
// DATA(): pt_BR arrives as pt. A language with a table but no entry here shows its code in
// capitals, as PL for pl. The map sorts by code; the cycling order comes from LANG_ORDER. A new
// language needs a table function, an entry in DATA(), a place in LANG_ORDER and a name here.
const std::map<std::string, std::string> LANG_SELF = {
    {"en", "ENGLISH"}, {"ru", "РУССКИЙ"}, {"pl", "POLSKI"}, {"es", "ESPAÑOL"}, {"pt", "PORTUGUÊS"},
    {"de", "DEUTSCH"}, {"fr", "FRANÇAIS"}, {"it", "ITALIANO"}, {"tr", "TÜRKÇE"}, {"id", "INDONESIA"}};

using Table = std::map<std::string, std::string>;

// English
static Table en() {
    // tx comes here when the chosen language lacks a key, and a key missing here too is shown raw,
    // such as upg_speed, so a new key belongs in this table first. Keys match exactly, case
    // included: wpn_VULCAN is found, wpn_vulcan is not. A key written twice keeps its first text,
    // with no error. Five texts carry placeholders: bought takes %s, lvl takes %s and then %d, and
    // level_cleared, need and weapons take %d. The keys ending in _key and _pad are read through
    // hint, which adds the ending to the plain key.
    return {
        {"ach_all_enemies", "ALL ENEMIES"}, {"ach_all_money", "ALL COINS"}, {"ach_no_damage", "NO DAMAGE"},
        {"ach_bonus", "ACHIEVEMENT BONUS"}, {"arsenal", "ARSENAL"}, {"back", "BACK"}, {"boss", "BOSS"}, {"boss_warning", "WARNING"}, {"reduce_fx", "REDUCE FLASHING"},
        {"boss_kills", "FROM BOSS"}, {"bought", "%s BOUGHT"}, {"change_weapon", "CHANGE WEAPON"},
        {"damage_taken", "DAMAGE TAKEN"}, {"diff_bonus", "DIFFICULTY BONUS"}, {"difficulty", "DIFFICULTY"},
        {"easy", "EASY"}, {"normal", "NORMAL"}, {"hard", "HARD"}, {"enemies_killed", "ENEMIES KILLED"},
        {"game_over", "GAME OVER"}, {"hangar", "HANGAR"}, {"kills", "FROM KILLS"}, {"language", "LANGUAGE"},
        {"level", "LEVEL"}, {"level_cleared", "LEVEL %d CLEARED"}, {"locked", "LOCKED"}, {"lvl", "%s LVL %d"},
        {"max_level", "MAX LEVEL"}, {"money_lost", "COINS LOST"}, {"music", "MUSIC"}, {"need", "NEED %d"},
        {"new", "NEW"}, {"next_level", "NEXT LEVEL"}, {"no", "NO"}, {"yes", "YES"}, {"off", "OFF"},
        {"on", "ON"}, {"press_back_exit", "PRESS BACK AGAIN TO EXIT"}, {"quit", "QUIT?"}, {"quit_game", "QUIT"}, {"replay", "REPLAY"},
        {"reset_progress", "RESET PROGRESS"},
        {"save_failed", "PROGRESS NOT SAVED"}, {"save_kept", "DAMAGED SAVE KEPT AS"},
        {"save_unreadable", "CANNOT READ THE SAVE"}, {"save_wont", "PROGRESS WILL NOT BE SAVED"},
        {"tap", "TAP"}, {"sure", "SURE?"},
        {"select_level", "SELECT LEVEL"}, {"settings", "SETTINGS"}, {"ship_upgrades", "SHIP UPGRADES"},
        {"sound", "SOUND"}, {"start", "START"}, {"start_game", "START GAME"}, {"tier_fragile", "FRAGILE"},
        {"tier_medium", "MEDIUM"}, {"tier_tough", "TOUGH"}, {"title", "TARVIC"}, {"to_hangar", "TO HANGAR"},
        {"total", "TOTAL"}, {"upg_armor", "ARMOR"}, {"upg_magnet", "MAGNET"}, {"upg_rocket", "ROCKETS"},
        {"upg_speed", "SPEED"}, {"wave", "WAVE"}, {"weapon", "WEAPON"}, {"weapons", "WEAPONS %d"},
        {"wpn_VULCAN", "VULCAN"}, {"wpn_SPREAD3", "SPREAD3"}, {"wpn_PLASMA", "PLASMA"},
        {"wpn_MISSILE", "MISSILE"}, {"wpn_SMART", "SMART"}, {"wpn_LASER", "LASER"}, {"wpn_RAIL", "RAIL"},
        {"wpn_CHAIN", "CHAIN"}, {"wpn_FLAK", "FLAK"}, {"wpn_TESLA", "TESLA"},
        {"press_back_exit_key", "PRESS ESC AGAIN TO EXIT"}, {"press_back_exit_pad", "PRESS (B) AGAIN TO EXIT"}, {"tap_key", "ENTER"}, {"tap_pad", "(A)"},
    };
}

// Russian
static Table ru() {
    // Cyrillic letters take two bytes each in UTF-8, so a string's size() is not its width: ЯЗЫК
    // is four letters and eight bytes. bought says that the weapon is in the arsenal, which fits a
    // name of either gender; a participle would have to agree with it, and ВУЛКАН is masculine
    // while ПЛАЗМА is feminine. weapon and weapons share the word ОРУЖИЕ, and the colon sets the
    // count apart. The title is transliterated here, while the other nine tables keep TARVIC.
    return {
        {"ach_all_enemies", "ВСЕ ВРАГИ"}, {"ach_all_money", "ВСЕ МОНЕТЫ"}, {"ach_no_damage", "БЕЗ УРОНА"},
        {"ach_bonus", "ЗА ДОСТИЖЕНИЯ"}, {"arsenal", "АРСЕНАЛ"}, {"back", "НАЗАД"}, {"boss", "БОСС"}, {"boss_warning", "ВНИМАНИЕ"}, {"reduce_fx", "МЕНЬШЕ ВСПЫШЕК"},
        {"boss_kills", "ЗА БОССА"}, {"bought", "%s В АРСЕНАЛЕ"}, {"change_weapon", "СМЕНИТЬ ОРУЖИЕ"},
        {"damage_taken", "ПОЛУЧЕНО УРОНА"}, {"diff_bonus", "БОНУС ЗА СЛОЖНОСТЬ"}, {"difficulty", "СЛОЖНОСТЬ"},
        {"easy", "ЛЕГКО"}, {"normal", "НОРМАЛЬНО"}, {"hard", "СЛОЖНО"}, {"enemies_killed", "ВРАГОВ УБИТО"},
        {"game_over", "КОНЕЦ ИГРЫ"}, {"hangar", "АНГАР"}, {"kills", "ЗА ВРАГОВ"}, {"language", "ЯЗЫК"},
        {"level", "УРОВЕНЬ"}, {"level_cleared", "УРОВЕНЬ %d ПРОЙДЕН"}, {"locked", "ЗАКРЫТО"},
        {"lvl", "%s УР. %d"}, {"max_level", "МАКС. УРОВЕНЬ"}, {"money_lost", "МОНЕТ ПОТЕРЯНО"},
        {"music", "МУЗЫКА"}, {"need", "НУЖНО %d"}, {"new", "НОВОЕ"}, {"next_level", "ДАЛЬШЕ"}, {"no", "НЕТ"},
        {"yes", "ДА"}, {"off", "ВЫКЛ"}, {"on", "ВКЛ"}, {"press_back_exit", "НАЖМИТЕ ЕЩЁ РАЗ ДЛЯ ВЫХОДА"},
        {"quit", "ВЫЙТИ?"}, {"quit_game", "ВЫХОД"}, {"replay", "ПОВТОРИТЬ"}, {"reset_progress", "СБРОС ПРОГРЕССА"},
        {"save_failed", "ПРОГРЕСС НЕ СОХРАНЁН"}, {"save_kept", "ПОВРЕЖДЁННЫЙ ФАЙЛ СОХРАНЁН"},
        {"save_unreadable", "СОХРАНЕНИЕ НЕ ЧИТАЕТСЯ"}, {"save_wont", "ПРОГРЕСС НЕ БУДЕТ СОХРАНЯТЬСЯ"},
        {"tap", "НАЖМИТЕ"},
        {"sure", "ТОЧНО?"}, {"select_level", "ВЫБОР УРОВНЯ"}, {"settings", "НАСТРОЙКИ"},
        {"ship_upgrades", "УЛУЧШЕНИЯ КОРАБЛЯ"}, {"sound", "ЗВУК"}, {"start", "В БОЙ"},
        {"start_game", "НАЧАТЬ ИГРУ"}, {"tier_fragile", "ХРУПКИЙ"}, {"tier_medium", "СРЕДНИЙ"},
        {"tier_tough", "КРЕПКИЙ"}, {"title", "ТАРВИК"}, {"to_hangar", "В АНГАР"}, {"total", "ИТОГО"},
        {"upg_armor", "БРОНЯ"}, {"upg_magnet", "МАГНИТ"}, {"upg_rocket", "РАКЕТЫ"}, {"upg_speed", "СКОРОСТЬ"},
        {"wave", "ВОЛНА"}, {"weapon", "ОРУЖИЕ"}, {"weapons", "ОРУЖИЕ: %d"}, {"wpn_VULCAN", "ВУЛКАН"},
        {"wpn_SPREAD3", "ВЕЕР-3"}, {"wpn_PLASMA", "ПЛАЗМА"}, {"wpn_MISSILE", "РАКЕТА"},
        {"wpn_SMART", "ИСКАТЕЛЬ"}, {"wpn_LASER", "ЛАЗЕР"}, {"wpn_RAIL", "РЕЛЬСОТРОН"}, {"wpn_CHAIN", "ЦЕПЬ"},
        {"wpn_FLAK", "ЗЕНИТКА"}, {"wpn_TESLA", "ТЕСЛА"},
        {"press_back_exit_key", "ДЛЯ ВЫХОДА ЕЩЁ РАЗ ESC"}, {"press_back_exit_pad", "ДЛЯ ВЫХОДА ЕЩЁ РАЗ (B)"}, {"tap_key", "ENTER"}, {"tap_pad", "(A)"},
    };
}

// Polish
static Table pl() {
    // The difficulty names are masculine adjectives that agree with TRYB GRY, game mode: ŁATWY,
    // NORMALNY, TRUDNY. Another noun under difficulty could change their endings. bought uses the
    // impersonal KUPIONO with the name after it, so no ending depends on the weapon. new says KUP,
    // which means buy, so it does not fit a place that needs the adjective. BROŃ serves for one
    // weapon and for the count, with a colon before the number. The full stops in on and off mark
    // abbreviations and belong to the text.
    return {
        {"ach_all_enemies", "WSZYSCY WROGOWIE"}, {"ach_all_money", "WSZYSTKIE MONETY"},
        {"ach_no_damage", "BEZ OBRAŻEŃ"}, {"ach_bonus", "BONUS OSIĄGNIĘĆ"}, {"arsenal", "ARSENAŁ"},
        {"back", "POWRÓT"}, {"boss", "BOSS"}, {"boss_warning", "UWAGA"}, {"reduce_fx", "MNIEJ BŁYSKÓW"}, {"boss_kills", "ZA BOSSA"}, {"bought", "KUPIONO %s"},
        {"change_weapon", "ZMIEŃ BROŃ"}, {"damage_taken", "OTRZYMANE OBRAŻENIA"},
        {"diff_bonus", "BONUS TRUDNOŚCI"}, {"difficulty", "TRYB GRY"}, {"easy", "ŁATWY"},
        {"normal", "NORMALNY"}, {"hard", "TRUDNY"}, {"enemies_killed", "ZABITO WROGÓW"},
        {"game_over", "KONIEC GRY"}, {"hangar", "HANGAR"}, {"kills", "ZA WROGÓW"}, {"language", "JĘZYK"},
        {"level", "POZIOM"}, {"level_cleared", "POZIOM %d UKOŃCZONY"}, {"locked", "ZABLOKOWANY"},
        {"lvl", "%s POZ. %d"}, {"max_level", "MAKS. POZIOM"}, {"money_lost", "UTRACONE MONETY"},
        {"music", "MUZYKA"}, {"need", "POTRZEBUJESZ %d"}, {"new", "KUP"}, {"next_level", "DALEJ"}, {"no", "NIE"},
        {"yes", "TAK"}, {"off", "WYŁ."}, {"on", "WŁ."}, {"press_back_exit", "NACIŚNIJ PONOWNIE, BY WYJŚĆ"},
        {"quit", "WYJŚĆ?"}, {"quit_game", "WYJDŹ"}, {"replay", "JESZCZE RAZ"}, {"reset_progress", "RESETUJ POSTĘP"},
        {"save_failed", "NIE ZAPISANO POSTĘPU"}, {"save_kept", "KOPIA USZKODZONEGO ZAPISU"},
        {"save_unreadable", "NIE MOŻNA ODCZYTAĆ ZAPISU"}, {"save_wont", "POSTĘP NIE BĘDZIE ZAPISYWANY"},
        {"tap", "DOTKNIJ"},
        {"sure", "NA PEWNO?"}, {"select_level", "WYBIERZ POZIOM"}, {"settings", "USTAWIENIA"},
        {"ship_upgrades", "ULEPSZENIA STATKU"}, {"sound", "DŹWIĘK"}, {"start", "START"}, {"start_game", "GRAJ"},
        {"tier_fragile", "KRUCHY"}, {"tier_medium", "ŚREDNI"}, {"tier_tough", "TWARDY"}, {"title", "TARVIC"},
        {"to_hangar", "DO HANGARU"}, {"total", "RAZEM"}, {"upg_armor", "PANCERZ"}, {"upg_magnet", "MAGNES"},
        {"upg_rocket", "RAKIETY"}, {"upg_speed", "PRĘDKOŚĆ"}, {"wave", "FALA"}, {"weapon", "BROŃ"},
        {"weapons", "BROŃ: %d"}, {"wpn_VULCAN", "WULKAN"}, {"wpn_SPREAD3", "ROZRZUT3"},
        {"wpn_PLASMA", "PLAZMA"}, {"wpn_MISSILE", "RAKIETA"}, {"wpn_SMART", "TROPICIEL"},
        {"wpn_LASER", "LASER"}, {"wpn_RAIL", "RAILGUN"}, {"wpn_CHAIN", "ŁAŃCUCH"}, {"wpn_FLAK", "SZRAPNEL"},
        {"wpn_TESLA", "TESLA"},
        {"press_back_exit_key", "JESZCZE RAZ ESC, BY WYJŚĆ"}, {"press_back_exit_pad", "JESZCZE RAZ (B), BY WYJŚĆ"}, {"tap_key", "ENTER"}, {"tap_pad", "(A)"},
    };
}

// Spanish
static Table es() {
    // Questions open with ¿ as well as closing with ?, so quit and sure need both signs, while
    // quit_game is the plain command SALIR. bought says HAS COMPRADO, you have bought, which stays
    // the same before masculine MISIL and feminine CADENA. tap_key is INTRO, the usual Spanish
    // name of the Enter key, so it should not be copied from the English table. BAJAS stands for
    // kills both in the count, enemies_killed, and in the coins earned, kills; change the two
    // together.
    return {
        {"ach_all_enemies", "TODOS LOS ENEMIGOS"}, {"ach_all_money", "TODAS LAS MONEDAS"},
        {"ach_no_damage", "SIN DAÑO"}, {"ach_bonus", "BONO POR LOGROS"}, {"arsenal", "ARSENAL"},
        {"back", "VOLVER"}, {"boss", "JEFE"}, {"boss_warning", "ATENCIÓN"}, {"reduce_fx", "MENOS FLASH"}, {"boss_kills", "POR EL JEFE"}, {"bought", "HAS COMPRADO %s"},
        {"change_weapon", "CAMBIAR ARMA"}, {"damage_taken", "DAÑO RECIBIDO"}, {"diff_bonus", "BONO DE DIFICULTAD"},
        {"difficulty", "DIFICULTAD"}, {"easy", "FÁCIL"}, {"normal", "NORMAL"}, {"hard", "DIFÍCIL"},
        {"enemies_killed", "BAJAS ENEMIGAS"}, {"game_over", "FIN DEL JUEGO"}, {"hangar", "HANGAR"},
        {"kills", "POR BAJAS"}, {"language", "IDIOMA"}, {"level", "NIVEL"}, {"level_cleared", "NIVEL %d SUPERADO"},
        {"locked", "BLOQUEADO"}, {"lvl", "%s NIV. %d"}, {"max_level", "NIVEL MÁXIMO"},
        {"money_lost", "MONEDAS PERDIDAS"}, {"music", "MÚSICA"}, {"need", "NECESITAS %d"}, {"new", "NUEVO"},
        {"next_level", "SIGUIENTE"}, {"no", "NO"}, {"yes", "SÍ"}, {"off", "DESACTIVADO"}, {"on", "ACTIVADO"},
        {"press_back_exit", "PULSA OTRA VEZ PARA SALIR"}, {"quit", "¿SALIR?"}, {"quit_game", "SALIR"}, {"replay", "REPETIR"},
        {"reset_progress", "BORRAR PROGRESO"},
        {"save_failed", "PROGRESO NO GUARDADO"}, {"save_kept", "COPIA DE LA PARTIDA DAÑADA"},
        {"save_unreadable", "NO SE PUEDE LEER LA PARTIDA"}, {"save_wont", "EL PROGRESO NO SE GUARDARÁ"},
        {"tap", "TOCA"}, {"sure", "¿SEGURO?"},
        {"select_level", "ELIGE UN NIVEL"}, {"settings", "AJUSTES"}, {"ship_upgrades", "MEJORAS DE LA NAVE"},
        {"sound", "SONIDO"}, {"start", "EMPEZAR"}, {"start_game", "JUGAR"}, {"tier_fragile", "FRÁGIL"},
        {"tier_medium", "MEDIO"}, {"tier_tough", "DURO"}, {"title", "TARVIC"}, {"to_hangar", "AL HANGAR"},
        {"total", "TOTAL"}, {"upg_armor", "BLINDAJE"}, {"upg_magnet", "IMÁN"}, {"upg_rocket", "COHETES"},
        {"upg_speed", "VELOCIDAD"}, {"wave", "OLEADA"}, {"weapon", "ARMA"}, {"weapons", "ARMAS %d"},
        {"wpn_VULCAN", "VULCANO"}, {"wpn_SPREAD3", "ABANICO3"}, {"wpn_PLASMA", "PLASMA"},
        {"wpn_MISSILE", "MISIL"}, {"wpn_SMART", "GUIADO"}, {"wpn_LASER", "LÁSER"}, {"wpn_RAIL", "CAÑÓN DE RIEL"},
        {"wpn_CHAIN", "CADENA"}, {"wpn_FLAK", "ANTIAÉREO"}, {"wpn_TESLA", "TESLA"},
        {"press_back_exit_key", "ESC OTRA VEZ PARA SALIR"}, {"press_back_exit_pad", "(B) OTRA VEZ PARA SALIR"}, {"tap_key", "INTRO"}, {"tap_pad", "(A)"},
    };
}

// Portuguese (Brazil first)
static Table pt() {
    // Both pt_br and pt_pt lead here, and so does another regional code once it is cut at the
    // underscore, so the wording has to serve them all. need keeps the DE that PRECISA takes
    // before an amount. quit and quit_game differ by the question mark alone: SAIR? asks and SAIR
    // commands. The loanword SAVE names the saved file in save_kept and save_unreadable, while
    // save_failed and save_wont speak of PROGRESSO, so the two pairs keep apart the file and what
    // it holds.
    return {
        {"ach_all_enemies", "TODOS OS INIMIGOS"}, {"ach_all_money", "TODAS AS MOEDAS"},
        {"ach_no_damage", "SEM DANO"}, {"ach_bonus", "BÔNUS DE CONQUISTAS"}, {"arsenal", "ARSENAL"},
        {"back", "VOLTAR"}, {"boss", "CHEFE"}, {"boss_warning", "ATENÇÃO"}, {"reduce_fx", "MENOS CLARÕES"}, {"boss_kills", "POR CHEFE"}, {"bought", "VOCÊ COMPROU %s"},
        {"change_weapon", "TROCAR ARMA"}, {"damage_taken", "DANO SOFRIDO"}, {"diff_bonus", "BÔNUS DE DIFICULDADE"},
        {"difficulty", "DIFICULDADE"}, {"easy", "FÁCIL"}, {"normal", "NORMAL"}, {"hard", "DIFÍCIL"},
        {"enemies_killed", "ABATIDOS"}, {"game_over", "FIM DE JOGO"}, {"hangar", "HANGAR"}, {"kills", "POR ABATES"},
        {"language", "IDIOMA"}, {"level", "NÍVEL"}, {"level_cleared", "NÍVEL %d CONCLUÍDO"},
        {"locked", "BLOQUEADO"}, {"lvl", "%s NÍV. %d"}, {"max_level", "NÍVEL MÁXIMO"},
        {"money_lost", "MOEDAS PERDIDAS"}, {"music", "MÚSICA"}, {"need", "PRECISA DE %d"}, {"new", "NOVO"},
        {"next_level", "PRÓXIMO"}, {"no", "NÃO"}, {"yes", "SIM"}, {"off", "DESLIGADO"}, {"on", "LIGADO"},
        {"press_back_exit", "PRESSIONE DE NOVO PARA SAIR"}, {"quit", "SAIR?"}, {"quit_game", "SAIR"}, {"replay", "JOGAR DE NOVO"},
        {"reset_progress", "ZERAR PROGRESSO"},
        {"save_failed", "PROGRESSO NÃO SALVO"}, {"save_kept", "CÓPIA DO SAVE DANIFICADO"},
        {"save_unreadable", "O SAVE NÃO PODE SER LIDO"}, {"save_wont", "O PROGRESSO NÃO SERÁ SALVO"},
        {"tap", "TOQUE"}, {"sure", "CERTEZA?"},
        {"select_level", "ESCOLHA O NÍVEL"}, {"settings", "OPÇÕES"}, {"ship_upgrades", "MELHORIAS DA NAVE"},
        {"sound", "SOM"}, {"start", "INICIAR"}, {"start_game", "JOGAR"}, {"tier_fragile", "FRÁGIL"},
        {"tier_medium", "MÉDIO"}, {"tier_tough", "RESISTENTE"}, {"title", "TARVIC"}, {"to_hangar", "AO HANGAR"},
        {"total", "TOTAL"}, {"upg_armor", "BLINDAGEM"}, {"upg_magnet", "ÍMÃ"}, {"upg_rocket", "FOGUETES"},
        {"upg_speed", "VELOCIDADE"}, {"wave", "ONDA"}, {"weapon", "ARMA"}, {"weapons", "ARMAS %d"},
        {"wpn_VULCAN", "VULCANO"}, {"wpn_SPREAD3", "LEQUE3"}, {"wpn_PLASMA", "PLASMA"},
        {"wpn_MISSILE", "MÍSSIL"}, {"wpn_SMART", "TELEGUIADO"}, {"wpn_LASER", "LASER"}, {"wpn_RAIL", "RAILGUN"},
        {"wpn_CHAIN", "CORRENTE"}, {"wpn_FLAK", "ANTIAÉREO"}, {"wpn_TESLA", "TESLA"},
        {"press_back_exit_key", "ESC DE NOVO PARA SAIR"}, {"press_back_exit_pad", "(B) DE NOVO PARA SAIR"}, {"tap_key", "ENTER"}, {"tap_pad", "(A)"},
    };
}

// German
static Table de() {
    // Two words stand for level and must not be mixed: LEVEL in level, level_cleared and
    // select_level, but STUFE in lvl and max_level. With 3, level_cleared reads LEVEL 3 GESCHAFFT;
    // with VULKAN and 2, lvl reads VULKAN STUFE 2. press_back_exit ends in ZURÜCK, the same word
    // that back shows, so change them together. Compounds make long words with no space to break
    // at: SCHWIERIGKEITSBONUS has 19 letters, while DIFFICULTY BONUS has 16 characters with a
    // space. save_wont runs to 34 characters against 26 in English.
    return {
        {"ach_all_enemies", "ALLE GEGNER"}, {"ach_all_money", "ALLE MÜNZEN"}, {"ach_no_damage", "OHNE SCHADEN"},
        {"ach_bonus", "ERFOLGSBONUS"}, {"arsenal", "ARSENAL"}, {"back", "ZURÜCK"}, {"boss", "BOSS"}, {"boss_warning", "WARNUNG"}, {"reduce_fx", "WENIGER BLITZE"},
        {"boss_kills", "FÜR DEN BOSS"}, {"bought", "%s GEKAUFT"}, {"change_weapon", "WAFFE WECHSELN"},
        {"damage_taken", "ERLITTENER SCHADEN"}, {"diff_bonus", "SCHWIERIGKEITSBONUS"},
        {"difficulty", "SCHWIERIGKEIT"}, {"easy", "LEICHT"}, {"normal", "NORMAL"}, {"hard", "SCHWER"},
        {"enemies_killed", "GEGNER BESIEGT"}, {"game_over", "SPIEL VORBEI"}, {"hangar", "HANGAR"},
        {"kills", "FÜR ABSCHÜSSE"}, {"language", "SPRACHE"}, {"level", "LEVEL"},
        {"level_cleared", "LEVEL %d GESCHAFFT"}, {"locked", "GESPERRT"}, {"lvl", "%s STUFE %d"},
        {"max_level", "MAX. STUFE"}, {"money_lost", "VERLORENE MÜNZEN"}, {"music", "MUSIK"},
        {"need", "DU BRAUCHST %d"}, {"new", "NEU"}, {"next_level", "WEITER"}, {"no", "NEIN"}, {"yes", "JA"},
        {"off", "AUS"}, {"on", "AN"}, {"press_back_exit", "ZUM BEENDEN NOCHMAL ZURÜCK"}, {"quit", "BEENDEN?"}, {"quit_game", "BEENDEN"},
        {"replay", "NOCHMAL"}, {"reset_progress", "ALLES LÖSCHEN"},
        {"save_failed", "SPEICHERN FEHLGESCHLAGEN"}, {"save_kept", "DEFEKTER SPIELSTAND KOPIERT"},
        {"save_unreadable", "SPIELSTAND NICHT LESBAR"}, {"save_wont", "FORTSCHRITT WIRD NICHT GESPEICHERT"},
        {"tap", "TIPPEN"}, {"sure", "SICHER?"},
        {"select_level", "LEVEL WÄHLEN"}, {"settings", "EINSTELLUNGEN"}, {"ship_upgrades", "SCHIFF-UPGRADES"},
        {"sound", "EFFEKTE"}, {"start", "START"}, {"start_game", "SPIELEN"}, {"tier_fragile", "ZERBRECHLICH"},
        {"tier_medium", "MITTEL"}, {"tier_tough", "ZÄH"}, {"title", "TARVIC"}, {"to_hangar", "ZUM HANGAR"},
        {"total", "GESAMT"}, {"upg_armor", "PANZERUNG"}, {"upg_magnet", "MAGNET"}, {"upg_rocket", "RAKETEN"},
        {"upg_speed", "TEMPO"}, {"wave", "WELLE"}, {"weapon", "WAFFE"}, {"weapons", "WAFFEN %d"},
        {"wpn_VULCAN", "VULKAN"}, {"wpn_SPREAD3", "FÄCHER3"}, {"wpn_PLASMA", "PLASMA"},
        {"wpn_MISSILE", "RAKETE"}, {"wpn_SMART", "SUCHER"}, {"wpn_LASER", "LASER"}, {"wpn_RAIL", "RAILGUN"},
        {"wpn_CHAIN", "KETTE"}, {"wpn_FLAK", "FLAK"}, {"wpn_TESLA", "TESLA"},
        {"press_back_exit_key", "ZUM BEENDEN NOCHMAL ESC"}, {"press_back_exit_pad", "ZUM BEENDEN NOCHMAL (B)"}, {"tap_key", "ENTER"}, {"tap_pad", "(A)"},
    };
}

// French
static Table fr() {
    // French puts a space before ? and :, so the gaps in quit, sure and bought are part of the
    // spelling and not stray. bought reads NOUVELLE ARME : %s, where the adjective agrees with
    // ARME and not with the name filled in. kills and boss_kills name the coins, PIÈCES, where
    // English has just FROM. The key labels are the French ones, ÉCHAP and ENTRÉE. save_wont is 38
    // characters, the longest of the ten versions of that text, so it is a good one to try when
    // its screen changes.
    return {
        {"ach_all_enemies", "TOUS LES ENNEMIS"}, {"ach_all_money", "TOUTES LES PIÈCES"},
        {"ach_no_damage", "SANS DÉGÂTS"}, {"ach_bonus", "BONUS DE SUCCÈS"}, {"arsenal", "ARSENAL"},
        {"back", "RETOUR"}, {"boss", "BOSS"}, {"boss_warning", "ALERTE"}, {"reduce_fx", "MOINS D'ÉCLATS"}, {"boss_kills", "PIÈCES DU BOSS"}, {"bought", "NOUVELLE ARME : %s"},
        {"change_weapon", "CHANGER D'ARME"}, {"damage_taken", "DÉGÂTS SUBIS"},
        {"diff_bonus", "BONUS DE DIFFICULTÉ"}, {"difficulty", "DIFFICULTÉ"}, {"easy", "FACILE"},
        {"normal", "NORMAL"}, {"hard", "DIFFICILE"}, {"enemies_killed", "ENNEMIS TUÉS"},
        {"game_over", "FIN DE PARTIE"}, {"hangar", "HANGAR"}, {"kills", "PIÈCES DES ENNEMIS"}, {"language", "LANGUE"},
        {"level", "NIVEAU"}, {"level_cleared", "NIVEAU %d TERMINÉ"}, {"locked", "VERROUILLÉ"},
        {"lvl", "%s NIV. %d"}, {"max_level", "NIVEAU MAX"}, {"money_lost", "PIÈCES PERDUES"},
        {"music", "MUSIQUE"}, {"need", "IL FAUT %d"}, {"new", "NOUVEAU"}, {"next_level", "SUIVANT"}, {"no", "NON"},
        {"yes", "OUI"}, {"off", "DÉSACTIVÉ"}, {"on", "ACTIVÉ"}, {"press_back_exit", "APPUYEZ ENCORE POUR QUITTER"},
        {"quit", "QUITTER ?"}, {"quit_game", "QUITTER"}, {"replay", "REJOUER"}, {"reset_progress", "RÉINITIALISER"},
        {"save_failed", "PROGRESSION NON SAUVEGARDÉE"}, {"save_kept", "SAUVEGARDE CORROMPUE COPIÉE"},
        {"save_unreadable", "SAUVEGARDE ILLISIBLE"}, {"save_wont", "LA PROGRESSION NE SERA PAS SAUVEGARDÉE"},
        {"tap", "TOUCHEZ"},
        {"sure", "SÛR ?"}, {"select_level", "CHOISIR UN NIVEAU"}, {"settings", "OPTIONS"},
        {"ship_upgrades", "AMÉLIORATIONS"}, {"sound", "SON"}, {"start", "DÉCOLLER"}, {"start_game", "JOUER"},
        {"tier_fragile", "FRAGILE"}, {"tier_medium", "MOYEN"}, {"tier_tough", "COSTAUD"}, {"title", "TARVIC"},
        {"to_hangar", "AU HANGAR"}, {"total", "TOTAL"}, {"upg_armor", "BLINDAGE"}, {"upg_magnet", "AIMANT"},
        {"upg_rocket", "ROQUETTES"}, {"upg_speed", "VITESSE"}, {"wave", "VAGUE"}, {"weapon", "ARME"},
        {"weapons", "ARMES %d"}, {"wpn_VULCAN", "VULCAIN"}, {"wpn_SPREAD3", "ÉVENTAIL3"},
        {"wpn_PLASMA", "PLASMA"}, {"wpn_MISSILE", "MISSILE"}, {"wpn_SMART", "CHERCHEUR"},
        {"wpn_LASER", "LASER"}, {"wpn_RAIL", "CANON RAIL"}, {"wpn_CHAIN", "CHAÎNE"}, {"wpn_FLAK", "DCA"},
        {"wpn_TESLA", "TESLA"},
        {"press_back_exit_key", "ÉCHAP ENCORE POUR QUITTER"}, {"press_back_exit_pad", "(B) ENCORE POUR QUITTER"}, {"tap_key", "ENTRÉE"}, {"tap_pad", "(A)"},
    };
}

// Italian
static Table it() {
    // sound is EFFETTI, the effects, which sets it apart from MUSICA beside it. bought says HAI
    // ACQUISTATO, you have bought, whose participle stays the same whether the name after it is
    // LASER or CATENA. quit and quit_game use different forms, the question USCIRE? and the
    // command ESCI, so one cannot be made from the other by dropping the question mark. SÌ takes a
    // grave accent, unlike the Spanish SÍ. tap_key is INVIO, the Italian name of the Enter key.
    // ALL'HANGAR needs the apostrophe.
    return {
        {"ach_all_enemies", "TUTTI I NEMICI"}, {"ach_all_money", "TUTTE LE MONETE"},
        {"ach_no_damage", "NESSUN DANNO"}, {"ach_bonus", "BONUS OBIETTIVI"}, {"arsenal", "ARSENALE"},
        {"back", "INDIETRO"}, {"boss", "BOSS"}, {"boss_warning", "ATTENZIONE"}, {"reduce_fx", "MENO LAMPI"}, {"boss_kills", "PER IL BOSS"}, {"bought", "HAI ACQUISTATO %s"},
        {"change_weapon", "CAMBIA ARMA"}, {"damage_taken", "DANNI SUBITI"}, {"diff_bonus", "BONUS DIFFICOLTÀ"},
        {"difficulty", "DIFFICOLTÀ"}, {"easy", "FACILE"}, {"normal", "NORMALE"}, {"hard", "DIFFICILE"},
        {"enemies_killed", "NEMICI UCCISI"}, {"game_over", "FINE PARTITA"}, {"hangar", "HANGAR"},
        {"kills", "PER UCCISIONI"}, {"language", "LINGUA"}, {"level", "LIVELLO"},
        {"level_cleared", "LIVELLO %d SUPERATO"}, {"locked", "BLOCCATO"}, {"lvl", "%s LIV. %d"},
        {"max_level", "LIVELLO MASSIMO"}, {"money_lost", "MONETE PERSE"}, {"music", "MUSICA"},
        {"need", "SERVONO %d"}, {"new", "NUOVO"}, {"next_level", "AVANTI"}, {"no", "NO"}, {"yes", "SÌ"},
        {"off", "DISATTIVO"}, {"on", "ATTIVO"}, {"press_back_exit", "PREMI DI NUOVO PER USCIRE"}, {"quit", "USCIRE?"}, {"quit_game", "ESCI"},
        {"replay", "RIGIOCA"}, {"reset_progress", "AZZERA PROGRESSI"},
        {"save_failed", "PROGRESSI NON SALVATI"}, {"save_kept", "COPIA DEL SALVATAGGIO ROTTO"},
        {"save_unreadable", "SALVATAGGIO ILLEGGIBILE"}, {"save_wont", "I PROGRESSI NON VERRANNO SALVATI"},
        {"tap", "TOCCA"}, {"sure", "SICURO?"},
        {"select_level", "SCEGLI IL LIVELLO"}, {"settings", "IMPOSTAZIONI"},
        {"ship_upgrades", "POTENZIAMENTI NAVE"}, {"sound", "EFFETTI"}, {"start", "PARTI"},
        {"start_game", "GIOCA"}, {"tier_fragile", "FRAGILE"}, {"tier_medium", "MEDIO"},
        {"tier_tough", "RESISTENTE"}, {"title", "TARVIC"}, {"to_hangar", "ALL'HANGAR"}, {"total", "TOTALE"},
        {"upg_armor", "CORAZZA"}, {"upg_magnet", "MAGNETE"}, {"upg_rocket", "RAZZI"}, {"upg_speed", "VELOCITÀ"},
        {"wave", "ONDATA"}, {"weapon", "ARMA"}, {"weapons", "ARMI %d"}, {"wpn_VULCAN", "VULCANO"},
        {"wpn_SPREAD3", "VENTAGLIO3"}, {"wpn_PLASMA", "PLASMA"}, {"wpn_MISSILE", "MISSILE"},
        {"wpn_SMART", "CERCATORE"}, {"wpn_LASER", "LASER"}, {"wpn_RAIL", "RAILGUN"}, {"wpn_CHAIN", "CATENA"},
        {"wpn_FLAK", "CONTRAEREA"}, {"wpn_TESLA", "TESLA"},
        {"press_back_exit_key", "ESC DI NUOVO PER USCIRE"}, {"press_back_exit_pad", "(B) DI NUOVO PER USCIRE"}, {"tap_key", "INVIO"}, {"tap_pad", "(A)"},
    };
}

// Turkish
static Table tr() {
    return {
        {"ach_all_enemies", "TÜM DÜŞMANLAR"}, {"ach_all_money", "TÜM PARALAR"}, {"ach_no_damage", "HASARSIZ"},
        {"ach_bonus", "BAŞARIM BONUSU"}, {"arsenal", "CEPHANELİK"}, {"back", "GERİ"}, {"boss", "BOSS"}, {"boss_warning", "DİKKAT"}, {"reduce_fx", "AZ PARLAMA"},
        {"boss_kills", "BOSSTAN"}, {"bought", "%s ALINDI"}, {"change_weapon", "SİLAH DEĞİŞTİR"},
        {"damage_taken", "ALINAN HASAR"}, {"diff_bonus", "ZORLUK BONUSU"}, {"difficulty", "ZORLUK"},
        {"easy", "KOLAY"}, {"normal", "NORMAL"}, {"hard", "ZOR"}, {"enemies_killed", "VURULAN DÜŞMAN"},
        {"game_over", "OYUN BİTTİ"}, {"hangar", "HANGAR"}, {"kills", "DÜŞMANLARDAN"}, {"language", "DİL"},
        {"level", "SEVİYE"}, {"level_cleared", "SEVİYE %d GEÇİLDİ"}, {"locked", "KİLİTLİ"},
        {"lvl", "%s SEVİYE %d"}, {"max_level", "MAKS. SEVİYE"}, {"money_lost", "KAYBEDİLEN PARA"},
        {"music", "MÜZİK"}, {"need", "GEREKEN %d"}, {"new", "AL"}, {"next_level", "SONRAKİ"}, {"no", "HAYIR"},
        {"yes", "EVET"}, {"off", "KAPALI"}, {"on", "AÇIK"}, {"press_back_exit", "ÇIKMAK İÇİN TEKRAR BAS"},
        {"quit", "ÇIKILSIN MI?"}, {"quit_game", "ÇIKIŞ"}, {"replay", "TEKRAR OYNA"}, {"reset_progress", "İLERLEMEYİ SIFIRLA"},
        {"save_failed", "İLERLEME KAYDEDİLEMEDİ"}, {"save_kept", "BOZUK KAYIT YEDEKLENDİ"},
        {"save_unreadable", "KAYIT OKUNAMIYOR"}, {"save_wont", "İLERLEME KAYDEDİLMEYECEK"},
        {"tap", "DOKUN"},
        {"sure", "EMİN?"}, {"select_level", "SEVİYE SEÇ"}, {"settings", "AYARLAR"},
        {"ship_upgrades", "GEMİ GELİŞTİRMELERİ"}, {"sound", "SES"}, {"start", "BAŞLA"},
        {"start_game", "OYUNA BAŞLA"}, {"tier_fragile", "KIRILGAN"}, {"tier_medium", "ORTA"},
        {"tier_tough", "DAYANIKLI"}, {"title", "TARVIC"}, {"to_hangar", "HANGARA"}, {"total", "TOPLAM"},
        {"upg_armor", "ZIRH"}, {"upg_magnet", "MIKNATIS"}, {"upg_rocket", "ROKETLER"}, {"upg_speed", "HIZ"},
        {"wave", "DALGA"}, {"weapon", "SİLAH"}, {"weapons", "SİLAHLAR %d"}, {"wpn_VULCAN", "VULKAN"},
        {"wpn_SPREAD3", "YELPAZE3"}, {"wpn_PLASMA", "PLAZMA"}, {"wpn_MISSILE", "FÜZE"},
        {"wpn_SMART", "GÜDÜMLÜ"}, {"wpn_LASER", "LAZER"}, {"wpn_RAIL", "RAYLI TOP"}, {"wpn_CHAIN", "ZİNCİR"},
        {"wpn_FLAK", "UÇAKSAVAR"}, {"wpn_TESLA", "TESLA"},
        {"press_back_exit_key", "ÇIKMAK İÇİN TEKRAR ESC"}, {"press_back_exit_pad", "ÇIKMAK İÇİN TEKRAR (B)"}, {"tap_key", "ENTER"}, {"tap_pad", "(A)"},
    };
}

// Indonesian
static Table id() {
    // This table uses plain ASCII letters, as English does, so bytes and characters match here.
    // save_kept ends in KE, to, just as the English ends in AS, so it reads as the start of a
    // phrase; in the other eight languages the text is complete in itself. hangar and to_hangar
    // happen to be the same word, but both keys are needed, since the other languages tell them
    // apart. BOS with one S is the Indonesian spelling. The old code "in" reaches this table
    // through ALIAS.
    return {
        {"ach_all_enemies", "SEMUA MUSUH"}, {"ach_all_money", "SEMUA KOIN"},
        {"ach_no_damage", "TANPA TERKENA"}, {"ach_bonus", "BONUS PRESTASI"}, {"arsenal", "ARSENAL"},
        {"back", "KEMBALI"}, {"boss", "BOS"}, {"boss_warning", "AWAS"}, {"reduce_fx", "KURANGI KILAT"}, {"boss_kills", "DARI BOS"}, {"bought", "%s DIBELI"},
        {"change_weapon", "GANTI SENJATA"}, {"damage_taken", "TERKENA SERANGAN"},
        {"diff_bonus", "BONUS KESULITAN"}, {"difficulty", "KESULITAN"}, {"easy", "MUDAH"}, {"normal", "NORMAL"},
        {"hard", "SULIT"}, {"enemies_killed", "MUSUH TUMBANG"}, {"game_over", "PERMAINAN USAI"},
        {"hangar", "HANGAR"}, {"kills", "DARI MUSUH"}, {"language", "BAHASA"}, {"level", "LEVEL"},
        {"level_cleared", "LEVEL %d SELESAI"}, {"locked", "TERKUNCI"}, {"lvl", "%s LEVEL %d"},
        {"max_level", "LEVEL MAKS"}, {"money_lost", "KOIN HILANG"}, {"music", "MUSIK"}, {"need", "BUTUH %d"},
        {"new", "BARU"}, {"next_level", "LANJUT"}, {"no", "TIDAK"}, {"yes", "YA"}, {"off", "NONAKTIF"},
        {"on", "AKTIF"}, {"press_back_exit", "TEKAN LAGI UNTUK KELUAR"}, {"quit", "KELUAR?"}, {"quit_game", "KELUAR"},
        {"replay", "ULANGI"}, {"reset_progress", "RESET PROGRES"},
        {"save_failed", "KEMAJUAN GAGAL DISIMPAN"}, {"save_kept", "SIMPANAN RUSAK DISALIN KE"},
        {"save_unreadable", "SIMPANAN TIDAK TERBACA"}, {"save_wont", "KEMAJUAN TIDAK AKAN DISIMPAN"},
        {"tap", "KETUK"}, {"sure", "YAKIN?"},
        {"select_level", "PILIH LEVEL"}, {"settings", "PENGATURAN"}, {"ship_upgrades", "PENINGKATAN KAPAL"},
        {"sound", "SUARA"}, {"start", "MULAI"}, {"start_game", "MULAI MAIN"}, {"tier_fragile", "RAPUH"},
        {"tier_medium", "SEDANG"}, {"tier_tough", "TANGGUH"}, {"title", "TARVIC"}, {"to_hangar", "HANGAR"},
        {"total", "TOTAL"}, {"upg_armor", "ZIRAH"}, {"upg_magnet", "MAGNET"}, {"upg_rocket", "ROKET"},
        {"upg_speed", "KECEPATAN"}, {"wave", "GELOMBANG"}, {"weapon", "SENJATA"}, {"weapons", "SENJATA %d"},
        {"wpn_VULCAN", "VULCAN"}, {"wpn_SPREAD3", "SEBAR3"}, {"wpn_PLASMA", "PLASMA"}, {"wpn_MISSILE", "MISIL"},
        {"wpn_SMART", "PEMBURU"}, {"wpn_LASER", "LASER"}, {"wpn_RAIL", "RAILGUN"}, {"wpn_CHAIN", "RANTAI"},
        {"wpn_FLAK", "FLAK"}, {"wpn_TESLA", "TESLA"},
        {"press_back_exit_key", "TEKAN ESC LAGI UNTUK KELUAR"}, {"press_back_exit_pad", "TEKAN (B) LAGI UNTUK KELUAR"}, {"tap_key", "ENTER"}, {"tap_pad", "(A)"},
    };
}

// The single way to the finished tables, outer key the language and inner key the text. Since the
// map sits inside the function, it is built on the first call, even if that comes while other
// globals are still being set up. LANG_ORDER and LANG_SELF are ordinary globals without that
// protection, so functions that read them, such as next_lang and self_name, should wait until
// start-up initialisation is over. resolve counts a language as present when its code is a key of
// this map.
const std::map<std::string, std::map<std::string, std::string>>& DATA() {
    // The lambda is called at once and its result initialises the static, so the merging below
    // runs a single time and the map can be const afterwards. The language makes threads that
    // arrive together wait for one of them to finish building. If building throws, for instance
    // when memory runs out, the static stays unset and the next call tries again. The lambda must
    // not call DATA() itself, since entering the same initialisation again is undefined.
    static const std::map<std::string, Table> data = [] {
        // The codes must be lower case with an underscore before a region, because resolve brings
        // its input to that form before it searches: a key written "pt-BR" would never match,
        // since the input has become pt_br by then. The tables are copied from the initialiser
        // list into the map, a cost paid once. A table function that is left out here is not
        // reachable, even with its code in LANG_ORDER.
        std::map<std::string, Table> d = {
            {"en", en()}, {"ru", ru()}, {"pl", pl()}, {"es", es()}, {"pt", pt()},
            {"de", de()}, {"fr", fr()}, {"it", it()}, {"tr", tr()}, {"id", id()},
        };
        // insert adds just the keys that are not there yet, so a text in the tables above wins
        // over a help text with the same key: if the help had its own "back", English would still
        // show BACK. d[code] creates an empty table for a code it does not know. Such a language
        // would hold help texts alone, would be accepted by resolve, and would take its other
        // texts from English through tx. This has to happen before the map becomes const.
        for (const auto& [code, texts] : HELP_DATA()) d[code].insert(texts.begin(), texts.end());
        // Returned by value, so the static gets the map by a move or with no copy, and the long
        // lists are not duplicated again.
        return d;
    }();
    // A reference, so a lookup costs no copy of the tables. The map lives until the program exits
    // and is not changed after it is built, so pointers into it stay valid from one call to the
    // next; table and lookup in l10n.cpp hand out such pointers. If the texts were ever reloaded
    // while running, those pointers would have to be fetched again.
    return data;
}

}  // namespace l10n_data
