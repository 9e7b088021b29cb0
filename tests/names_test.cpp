// The words of every closed set: each table names each of its values once, every word reads
// back as its value, and every kind the data tables hold has a word that reads back.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "audio/audio.h"
#include "tables/sfx.h"
#include "tables/boss_data.h"
#include "tables/weapons_data.h"
#include "core/game.h"
#include "core/screen.h"
#include "tables/economy_kinds.h"
#include "tables/enemy_data.h"
#include "tables/levels.h"

namespace {

// One value's word reads back as that value.
template <class E>
void round_trips(E v, const std::string& where) {
    // Shared by both tests. Each enum type brings its own name and parse overloads, so this one
    // template serves all the closed sets; where goes only into the failure text.
    const std::string word = name(v);
    EXPECT_FALSE(word.empty()) << where << ": value " << int(v) << " has no word";
    // back starts as v, so a refused word is caught by the check on parse's result, and the
    // comparison after it catches a parse that writes some other value.
    E back = v;
    EXPECT_TRUE(parse(word, back)) << where << ": " << word;
    EXPECT_EQ(int(back), int(v)) << where << ": " << word;
}

// Each value 0..N-1 once, each word once, and the same word both ways.
template <class E, size_t N>
void check_table(const char* what, const NameRow<E> (&rows)[N]) {
    // Both sets spot duplicates through insert, whose second member is false when the element is
    // already there.
    std::set<int> values;
    std::set<std::string> words;
    for (const auto& r : rows) {
        EXPECT_TRUE(values.insert(int(r.value)).second) << what << ": value " << int(r.value) << " twice";
        EXPECT_TRUE(words.insert(r.text).second) << what << ": word " << r.text << " twice";
        // Compares the characters, not the pointers, and ties name to this very row; round_trips
        // then takes the word back through parse.
        EXPECT_STREQ(name(r.value), r.text) << what;
        round_trips(r.value, what);
    }
    EXPECT_EQ(values.size(), N) << what;
    if (!values.empty()) {
        // N distinct values, none negative, with N - 1 as the largest, must be exactly 0 to N - 1.
        // For example, three rows holding 0, 1 and 3 pass the size check but fail here, since 3 is
        // not 2.
        EXPECT_EQ(*values.rbegin(), int(N) - 1) << what << ": the table skips a value";
    }
    // A word that names nothing is refused and leaves the caller's fallback in place.
    E keep = rows[N - 1].value;
    EXPECT_FALSE(parse("no such word", keep)) << what;
    EXPECT_FALSE(parse("", keep)) << what;
    // In a table listed in order the fallback is N - 1, so with more than one row a parse that
    // reset it to 0 would show.
    EXPECT_EQ(int(keep), int(rows[N - 1].value)) << what;
}

}  // namespace

// The row count and enum type are deduced from each array, so a new row is covered at once, while
// a new table needs its own line here.
TEST(Names, EveryTableNamesEachValueOnceBothWays) {
    check_table("screen", SCREEN_NAMES);
    check_table("weapon kind", weapons_data::WEAPON_KIND_NAMES);
    check_table("enemy shot", enemy_data::SHOT_KIND_NAMES);
    check_table("enemy shape", enemy_data::SHAPE_NAMES);
    check_table("formation kind", enemy_data::FORM_KIND_NAMES);
    check_table("dive mode", enemy_data::DIVE_MODE_NAMES);
    check_table("hover move", enemy_data::HOVER_MOVE_NAMES);
    check_table("single fire", enemy_data::SINGLE_FIRE_NAMES);
    check_table("heading", enemy_data::DIR_NAMES);
    check_table("entry", enemy_data::ENTRY_NAMES);
    check_table("wave kind", levels::WAVE_KIND_NAMES);
    check_table("boss move", boss_data::BOSS_MOVE_NAMES);
    check_table("boss pattern", boss_data::PATTERN_NAMES);
    check_table("boss parameter", boss_data::PARAM_NAMES);
    check_table("upgrade", UPGRADE_NAMES);
    check_table("achievement", ACH_KIND_NAMES);
    check_table("coin source", COIN_SOURCE_NAMES);
    check_table("sound effect", SFX_NAMES);
    check_table("music mode", MUSIC_MODE_NAMES);
    check_table("shop row part", ROW_PART_NAMES);
}

// The test above looks only at the rows of the tables. This one starts from the game data, so a
// kind that is used there but was never given a row is caught too.
TEST(Names, EveryKindInTheDataTablesReadsBack) {
    for (int64_t i = 0; i < weapons_data::WEAPON_COUNT; ++i) {
        const weapons_data::Weapon& w = weapons_data::weapon(i);
        round_trips(w.kind, w.name);
        // Must be an ASSERT: the next line dereferences the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(w.snd.has_value()) << w.name;
        round_trips(*w.snd, w.name);
    }
    for (const auto& b : boss_data::BOSSES) {
        round_trips(b.move_kind, b.name);
        for (const auto& a : b.atk) round_trips(a.pat, b.name);
        for (const auto* p : {&b.move, &b.mod, &b.armor})
            for (boss_data::Param k : p->keys()) round_trips(k, b.name);
    }
    for (const auto& [id, f] : enemy_data::FORM_SCHEMES) round_trips(f.kind, id);
    for (const auto& [id, s] : enemy_data::SINGLE_SPEC) {
        round_trips(s.move, id);
        round_trips(s.fire, id);
        round_trips(s.dir, id);
        round_trips(s.entry, id);
        round_trips(s.leave, id);
    }
    // These lists carry no id of their own, so a fixed label marks the failure.
    for (enemy_data::Shape s : enemy_data::SINGLE_SHAPES) round_trips(s, "single shapes");
    for (levels::WaveKind k : levels::WAVE_ROLE) round_trips(k, "wave roles");
    for (AchKind k : Achievements::ICON_KINDS) round_trips(k, "achievement badges");
}
