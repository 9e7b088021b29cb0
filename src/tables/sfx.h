// The sound effects. Each word is also the effect's file: audio/<word>.wav.
#pragma once
#include <cstddef>
#include "platform/name_table.h"

// A new effect needs both an enumerator here and a row in SFX_NAMES. SFX_COUNT counts rows rather
// than enumerators, so an effect without a row would be left out of that count and of the table's
// order.
enum class Sfx {
    Shot, EShot, BoomS, BoomL, Hurt, Coin, BigCoin, Buy, Deny, Wave, Boss, Win, Over, Tap,
    WpnVulcan, WpnSpread3, WpnPlasma, WpnMissile, WpnSmart, WpnLaser, WpnRail, WpnChain, WpnFlak,
    WpnTesla, WpnTeslaHum
};

// In the order the sound object loads them and the sound test plays them.
inline constexpr NameRow<Sfx> SFX_NAMES[] = {
    {Sfx::Shot, "shot"},
    {Sfx::EShot, "eshot"},
    {Sfx::BoomS, "boom_s"},
    {Sfx::BoomL, "boom_l"},
    {Sfx::Hurt, "hurt"},
    {Sfx::Coin, "coin"},
    {Sfx::BigCoin, "bigcoin"},
    {Sfx::Buy, "buy"},
    {Sfx::Deny, "deny"},
    {Sfx::Wave, "wave"},
    {Sfx::Boss, "boss"},
    {Sfx::Win, "win"},
    {Sfx::Over, "over"},
    {Sfx::Tap, "tap"},
    {Sfx::WpnVulcan, "wpn_vulcan"},
    {Sfx::WpnSpread3, "wpn_spread3"},
    {Sfx::WpnPlasma, "wpn_plasma"},
    {Sfx::WpnMissile, "wpn_missile"},
    {Sfx::WpnSmart, "wpn_smart"},
    {Sfx::WpnLaser, "wpn_laser"},
    {Sfx::WpnRail, "wpn_rail"},
    {Sfx::WpnChain, "wpn_chain"},
    {Sfx::WpnFlak, "wpn_flak"},
    {Sfx::WpnTesla, "wpn_tesla"},
    {Sfx::WpnTeslaHum, "wpn_tesla_hum"},
};
// The array's size over the size of one row, 25 as the table stands, so it follows the table at
// compile time.
constexpr std::size_t SFX_COUNT = sizeof(SFX_NAMES) / sizeof(SFX_NAMES[0]);

// Both directions read the same rows, so changing a word in the table changes what is written and
// what is recognised together.
inline const char* name(Sfx s) { return name_in(SFX_NAMES, s); }
inline bool parse(std::string_view text, Sfx& out) { return parse_in(SFX_NAMES, text, out); }
