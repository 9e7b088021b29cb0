// The economy's closed sets: the ship upgrades, the three achievements of a level and where
// a coin came from.
#pragma once
#include "platform/name_table.h"

enum class Upgrade { Speed, Armor, Magnet, Rocket };
// The words also build the upgrade's text key ("upg_" + word) and its icon's cache key.
inline constexpr NameRow<Upgrade> UPGRADE_NAMES[] = {
    {Upgrade::Speed, "speed"}, {Upgrade::Armor, "armor"}, {Upgrade::Magnet, "magnet"}, {Upgrade::Rocket, "rocket"}};
inline const char* name(Upgrade u) { return name_in(UPGRADE_NAMES, u); }
inline bool parse(std::string_view text, Upgrade& out) { return parse_in(UPGRADE_NAMES, text, out); }

// A level's achievements by their badge: no damage taken, no enemy escaped, no coin lost.
enum class AchKind { Shield, Enemy, Dollar };
inline constexpr NameRow<AchKind> ACH_KIND_NAMES[] = {
    {AchKind::Shield, "shield"}, {AchKind::Enemy, "enemy"}, {AchKind::Dollar, "dollar"}};
inline const char* name(AchKind k) { return name_in(ACH_KIND_NAMES, k); }
inline bool parse(std::string_view text, AchKind& out) { return parse_in(ACH_KIND_NAMES, text, out); }

// What dropped a coin; the result screen counts the boss's coins apart.
enum class CoinSource { Kill, Boss };
inline constexpr NameRow<CoinSource> COIN_SOURCE_NAMES[] = {{CoinSource::Kill, "kill"}, {CoinSource::Boss, "boss"}};
inline const char* name(CoinSource s) { return name_in(COIN_SOURCE_NAMES, s); }
inline bool parse(std::string_view text, CoinSource& out) { return parse_in(COIN_SOURCE_NAMES, text, out); }
