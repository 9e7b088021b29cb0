// A save that did not load, could not be read or could not be written: the old file is
// kept aside or left alone, the player is told on standard error and in a banner in their
// language, and progress not yet on disk is written at the next save or at the quit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ctime>
#include <functional>
#include <regex>
#include <nlohmann/json.hpp>
#include "gfx/pixel_font.h"
#include "l10n/l10n.h"
#include "save_fixture.h"

using namespace save_fixture;

namespace {

// Puts good, damaged or unreadable saves in a temporary folder, or makes file operations fail with
// files::inject_fault, and then loads, saves and quits a game. Three things are compared after
// each step: the bytes in the folder, the lines on standard error and the banner in the HUD. A
// fault stays in force until it is set back to None, so each test switches it off before it goes
// on to the steps that should succeed. Harnesses built with false have not started their game,
// which leaves time to place the file first.
const char* const GOOD = R"({"money":5000,"unlocked":9,"speed":3})";

// The copies of damaged saves beside the save.
std::vector<std::string> kept(const std::string& dir) {
    std::vector<std::string> out;
    // Matches by prefix, so copies with a number added to the name count too.
    for (const std::string& n : folder(dir))
        if (n.rfind("tarvic_save.damaged-", 0) == 0) out.push_back(n);
    return out;
}

// The name a copy made within a few seconds of now may have (local time), without a suffix.
std::vector<std::string> names_near_now() {
    std::vector<std::string> out;
    // Three seconds either way, because the clock can move on between the copy being made and the
    // check.
    for (int d = -3; d <= 3; ++d) {
        time_t t = time(nullptr) + d;
        struct tm local;
        localtime_r(&t, &local);
        char buf[64];
        strftime(buf, sizeof buf, "tarvic_save.damaged-%Y%m%d-%H%M%S.json", &local);
        out.push_back(buf);
    }
    return out;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The standard-error lines of the save (a started game also names the sounds it lacks).
std::vector<std::string> saves(const std::vector<std::string>& err) {
    std::vector<std::string> out;
    for (const std::string& l : err)
        if (l.rfind("sound file", 0) != 0) out.push_back(l);
    return out;
}

// The banner's second line as drawn: it shows with the first.
std::string sub_line(const Game& g) {
    // The second line's own flag may still be set when the banner is gone, so both lines must be
    // visible and have a texture.
    const bool drawn = g.hud.parts().banner_text->visible && g.hud.parts().banner_sub && g.hud.parts().banner_sub->visible && g.hud.parts().banner_sub->texture;
    return drawn ? pixel_font::text_of(*g.hud.parts().banner_sub->texture) : "";
}

bool banner_shown(const Game& g) { return g.hud.parts().banner_text && g.hud.parts().banner_text->visible && g.hud.banner_life() > 0; }

// A started game on its own platform whose data folder is `data` ("" for none).
struct Elsewhere {
    // Only lends its temporary folder, and comes first because the platform below takes its path
    // from it while being built.
    Harness scratch{{}, 512, false};
    HeadlessPlatform plat;
    Game game;
    std::vector<std::string> err;
    explicit Elsewhere(const std::string& data) : plat(512, data, scratch.dir + "/"), game(plat, {}, 1) {
        // The sinks are set before start(), since loading the save already writes to them.
        game.logger.out_sink = [](const std::string&) {};
        game.logger.err_sink = [this](const std::string& l) { err.push_back(l); };
        game.start();
    }
    void step() {
        game.frame(Harness::DT);
        // Closes the scene's frame after the game's own, as one full step of the harness would.
        plat.scene().end_frame();
    }
};

}  // namespace

TEST(SaveDamaged, AFileThatDidNotLoadIsKeptAsideAndTheNextSaveReplacesIt) {
    // Each text fails in its own way: a control byte at index 8, a cut after 20 characters, a
    // number beyond the range of a double, a trailing comma, valid JSON that is not an object, and
    // a zero byte in the middle.
    std::string bad_byte = GOOD;
    bad_byte[8] = '\x01';  // the colon after "money"
    std::string truncated = std::string(GOOD).substr(0, 20);
    const std::string damaged[] = {bad_byte, truncated, R"({"money":1e400,"unlocked":9})",
                                   R"({"money":5000,"unlocked":9,})", "[1,2,3]", "\"text\"", "42", "null",
                                   std::string("{\"money\":5\0}", 12)};
    // No number after the time: the plain name is used while it is free.
    const std::regex plain_name(R"(tarvic_save\.damaged-\d{8}-\d{6}\.json)");
    for (const std::string& bad : damaged) {
        SCOPED_TRACE(bad);
        Loaded h(bad);
        EXPECT_EQ(h.game->prog.money, 0);
        // Loading only adds a copy. The original is replaced by the first save, not before.
        EXPECT_EQ(read(h.save_path()), bad) << "loading leaves the file as it was";
        const std::vector<std::string> copies = kept(h.data());
        ASSERT_EQ(copies.size(), 1u);
        const std::string& name = copies[0];
        EXPECT_TRUE(std::regex_match(name, plain_name)) << name;
        const auto near = names_near_now();
        EXPECT_NE(std::find(near.begin(), near.end(), name), near.end()) << name << ": not the local time of now";
        EXPECT_EQ(read(h.data() + "/" + name), bad);
        // The name is kept by the game too, because the banner shows it on the title.
        EXPECT_EQ(h.game->save_file.kept_as(), name);
        ASSERT_EQ(h.err.size(), 1u);
        EXPECT_TRUE(contains(h.err[0], h.save_path()) && contains(h.err[0], name)) << h.err[0];

        h.game->prog.money = 40;
        h.game->_save();
        // Loads the new file in a second game, which proves that it is a whole save and not merely
        // different bytes.
        EXPECT_EQ(Loaded(read(h.save_path()).c_str()).game->prog.money, 40);
        EXPECT_EQ(read(h.data() + "/" + name), bad) << "the copy outlives the save that replaced the file";
        EXPECT_EQ(kept(h.data()).size(), 1u);
        // A save that goes through adds no second message.
        EXPECT_EQ(h.err.size(), 1u) << h.err.back();
    }
}

TEST(SaveDamaged, TheTitleSaysWhereInThePlayersLanguage) {
    for (const char* lang : {"en", "de", "ru", "tr"}) {
        SCOPED_TRACE(lang);
        Harness h({}, 512, false);
        // The language has to be set before start(), which picks it from the platform.
        h.plat->set_locales({lang});
        write(h.save_path(), "{\"money\":5000,\"unlo");
        h.game->start();
        h.step();
        Game& g = *h.game;
        ASSERT_EQ(g.screen, Screen::Title);
        ASSERT_FALSE(g.save_file.kept_as().empty());
        EXPECT_TRUE(banner_shown(g));
        EXPECT_EQ(g.hud.banner_msg(), l10n::tx("save_kept", lang));
        // The file name appears as it is, not translated, so the player can look for it.
        EXPECT_EQ(sub_line(g), g.save_file.kept_as());
        // Long enough to read the name, then gone, and not shown again.
        h.run_until(4.0);
        EXPECT_TRUE(banner_shown(g));
        h.run_until(8.0);
        EXPECT_FALSE(g.hud.parts().banner_text->visible);
        EXPECT_EQ(sub_line(g), "");
        // Leaving the title and coming back must not bring the same news again.
        g._open_settings();
        h.step();
        g._goto_title();
        h.steps(2);
        EXPECT_FALSE(g.hud.parts().banner_text->visible);
    }
}

TEST(SaveDamaged, TheNewsWaitsForTheTitle) {
    Harness h({}, 512, false);
    write(h.save_path(), "not json");
    h.game->start();
    // Leaves the title before any frame has run, so the banner has had no chance to show there.
    h.game->_goto_hangar();
    h.steps(3);
    EXPECT_NE(h.game->hud.banner_msg(), l10n::tx("save_kept"));
    h.game->_goto_title();
    // The news was held back, not dropped: it appears on the first frame of the title.
    h.step();
    EXPECT_EQ(h.game->hud.banner_msg(), l10n::tx("save_kept"));
}

TEST(SaveDamaged, KeptOnceHoweverOftenItFailsToLoad) {
    Loaded first("{\"money\":5000,\"unlo");
    first.game->finish();  // nothing changed: the file stays as it is
    const std::vector<std::string> copies = kept(first.data());
    ASSERT_EQ(copies.size(), 1u);
    // Every round is a new game on the same folder with the same damaged file. It recognises the
    // copy already made, names it again and makes no other.
    for (int start = 0; start < 3; ++start) {
        Game g(*first.plat, {}, 1);
        std::vector<std::string> err;
        g.logger.out_sink = [](const std::string&) {};
        g.logger.err_sink = [&](const std::string& l) { err.push_back(l); };
        // Loads without starting the game, so standard error holds only the save's line and can be
        // counted directly.
        g._load_save();
        EXPECT_EQ(g.save_file.kept_as(), copies[0]);
        ASSERT_EQ(err.size(), 1u);
        EXPECT_TRUE(contains(err[0], copies[0])) << err[0];
        // Quitting with unchanged progress must not write either, or the next round would find a
        // good save.
        g.finish();
    }
    EXPECT_EQ(kept(first.data()), copies);
    // Damaged otherwise, it is another copy.
    write(first.save_path(), "{\"money\":7000,\"unlo");
    Game g(*first.plat, {}, 1);
    g.logger.out_sink = g.logger.err_sink = [](const std::string&) {};
    g._load_save();
    // Copies are told apart by their contents: the file now says 7000 instead of 5000, so it gets
    // one of its own.
    EXPECT_EQ(kept(first.data()).size(), 2u);
}

TEST(SaveDamaged, ATakenNameIsNeverOverwritten) {
    // With hard links, and on a file system without them (the browser's).
    for (files::Fault f : {files::Fault::None, files::Fault::Link}) {
        SCOPED_TRACE(int(f));
        Harness h({}, 512, false);
        const std::string data = h.dir + "/data";
        // Every name the copy could take in these seconds, and the first suffixes, are taken.
        std::vector<std::string> theirs;
        // Seven seconds with two names each give 14 taken files, so the copy must move on to a
        // later number.
        for (const std::string& n : names_near_now()) {
            theirs.push_back(n);
            // Cuts off the five characters of .json to put the number before the extension.
            theirs.push_back(n.substr(0, n.size() - 5) + "-2.json");
        }
        for (const std::string& n : theirs) write(data + "/" + n, "a player's own notes");
        write(h.save_path(), "{broken");
        files::inject_fault(f);
        h.game->_load_save();
        // The fault covers the load alone; the checks after it read files themselves.
        files::inject_fault(files::Fault::None);
        ASSERT_FALSE(h.game->save_file.kept_as().empty());
        EXPECT_EQ(std::find(theirs.begin(), theirs.end(), h.game->save_file.kept_as()), theirs.end()) << h.game->save_file.kept_as();
        EXPECT_EQ(read(data + "/" + h.game->save_file.kept_as()), "{broken");
        for (const std::string& n : theirs) EXPECT_EQ(read(data + "/" + n), "a player's own notes") << n;
        // The 14 taken names, the damaged save and its copy make 16; a leftover temporary would be
        // a 17th.
        EXPECT_EQ(folder(data).size(), theirs.size() + 2) << "no temporary left behind";
    }
}

TEST(SaveDamaged, UntilItIsCopiedAsideNothingReplacesIt) {
    Harness h({}, 512, false);
    write(h.save_path(), "{broken");
    files::inject_fault(files::Fault::Open);
    // The damaged file can still be read, but no new file can be opened, so the copy fails and the
    // message gives that reason.
    h.game->_load_save();
    ASSERT_EQ(h.err.size(), 1u);
    EXPECT_TRUE(contains(h.err[0], "Read-only file system")) << h.err[0];
    EXPECT_TRUE(kept(h.dir + "/data").empty());
    h.game->prog.money = 70;
    // This save must refuse, because the only copy of the player's old progress is the file it
    // would replace.
    h.game->_save();
    files::inject_fault(files::Fault::None);
    EXPECT_EQ(read(h.save_path()), "{broken");
    // One message from the load and one from the refused save.
    EXPECT_EQ(h.err.size(), 2u);
    // The copy can be made now: it is, and then the save goes through.
    h.game->_save();
    const std::vector<std::string> copies = kept(h.dir + "/data");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(read(h.dir + "/data/" + copies[0]), "{broken");
    EXPECT_EQ(Loaded(read(h.save_path()).c_str()).game->prog.money, 70);
}

TEST(SaveDamaged, AMissingOrEmptyFileIsNothingToKeep) {
    Loaded none(nullptr);
    EXPECT_TRUE(none.err.empty());
    Loaded empty("");
    // An empty file is reported, unlike a missing one, but there is nothing in it worth a copy.
    EXPECT_EQ(empty.err.size(), 1u);
    for (const Loaded* h : {&none, &empty}) {
        EXPECT_TRUE(kept(h->data()).empty());
        // No copy means no news for the title either.
        EXPECT_FALSE(h->game->save_file.note_due());
        h->game->_save();
        EXPECT_EQ(read(h->save_path()), NEW_GAME);
    }
}

TEST(SaveUnreadable, AFileThatCannotBeReadIsNeverSavedOver) {
    struct Case {
        const char* what;
        // make runs before the game starts and mend right after it, so the fault exists only while
        // the save is being loaded.
        std::function<void(Harness&)> make, mend;
        const char* reason;
    };
    const Case cases[] = {
        {"no permission", [](Harness& h) { write(h.save_path(), GOOD); files::inject_fault(files::Fault::Read); },
         [](Harness&) { files::inject_fault(files::Fault::None); }, "Permission denied"},
        {"a folder in its place", [](Harness& h) { ASSERT_EQ(mkdir(h.save_path().c_str(), 0755), 0); },
         [](Harness&) {}, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h({}, 512, false);
        h.plat->set_locales({"pl"});
        c.make(h);
        h.game->start();
        // The cause is gone from here on and a write could succeed. The game must still hold back,
        // since it never saw what the file contains.
        c.mend(h);
        Game& g = *h.game;
        ASSERT_EQ(saves(h.err).size(), 1u);
        EXPECT_TRUE(contains(saves(h.err)[0], c.reason)) << saves(h.err)[0];
        h.step();
        EXPECT_EQ(g.hud.banner_msg(), l10n::tx("save_unreadable", "pl"));
        // The second line tells the player that progress will not be saved, in place of a copy's
        // name.
        EXPECT_EQ(sub_line(g), l10n::tx("save_wont", "pl"));
        const std::string before = read(h.save_path());
        g.prog.money = 99;
        g._save();
        g.finish();
        EXPECT_EQ(read(h.save_path()), before);
        // One line from loading, one from _save() and one from finish().
        EXPECT_EQ(saves(h.err).size(), 3u) << "the save and the quit each say why they wrote nothing";
        EXPECT_TRUE(kept(h.dir + "/data").empty());
    }
}

// The failures: each is told once, the file and saved_text stay as they were, and the next
// save or the quit writes what is owed once the cause is gone.
struct Cause {
    // make brings the failure about and mend takes it away; reason is the system's text expected
    // in the message.
    const char* what;
    std::function<void(Harness&)> make, mend;
    const char* reason;
};

const Cause CAUSES[] = {
    {"a read-only folder", [](Harness&) { files::inject_fault(files::Fault::Open); },
     [](Harness&) { files::inject_fault(files::Fault::None); }, "Read-only file system"},
    {"a full disk", [](Harness&) { files::inject_fault(files::Fault::Write); },
     [](Harness&) { files::inject_fault(files::Fault::None); }, "No space left on device"},
    {"a folder in the save's place",
     [](Harness& h) {
         // mkdir fails while the save file has the name, so the file goes first.
         std::remove(h.save_path().c_str());
         ASSERT_EQ(mkdir(h.save_path().c_str(), 0755), 0);
     },
     [](Harness& h) { rmdir(h.save_path().c_str()); }, "Is a directory"},
};

TEST(SaveFailed, EachFailureIsToldOnceAndChangesNothingOnDisk) {
    for (const Cause& c : CAUSES) {
        SCOPED_TRACE(c.what);
        Harness h({}, 512, false);
        h.plat->set_locales({"de"});
        write(h.save_path(), GOOD);
        h.game->start();
        Game& g = *h.game;
        // Leaves the title so that the purchase below is made in the hangar.
        g._goto_hangar();
        h.step();
        // Both are noted before the fault: the file's bytes and the game's own idea of what is on
        // disk.
        const std::string on_disk = read(h.save_path()), saved = g.save_file.saved_text();
        c.make(h);
        // Buying saves at once, so the failure happens inside this call. The level goes from 3 to
        // 4 in memory all the same.
        g.purchases.buy(Upgrade::Speed);
        ASSERT_EQ(g.prog.speed_lvl, 4) << "the purchase stands in memory";
        ASSERT_EQ(saves(h.err).size(), 1u);
        EXPECT_TRUE(contains(saves(h.err)[0], c.reason)) << saves(h.err)[0];
        // If this moved on after a failed write, the game would think the purchase was stored and
        // skip it at the quit.
        EXPECT_EQ(g.save_file.saved_text(), saved);
        // The banner is put up by a frame, not by the failed save itself.
        h.step();
        EXPECT_EQ(g.hud.banner_msg(), l10n::tx("save_failed", "de"));
        EXPECT_TRUE(banner_shown(g));
        const double life = g.hud.banner_life();
        h.steps(30);
        EXPECT_EQ(saves(h.err).size(), 1u);
        // A banner started again on each frame would still have its full life; exactly 30 steps
        // must have been used up.
        EXPECT_NEAR(g.hud.banner_life(), life - 30 * Harness::DT, 1e-9) << "shown once, not every frame";
        g.purchases.buy(Upgrade::Armor);  // a second failure is told again
        h.step();
        EXPECT_EQ(saves(h.err).size(), 2u);
        EXPECT_EQ(g.hud.banner_msg(), l10n::tx("save_failed", "de"));
        // The second failure starts a new banner, with at least the life the first had after its
        // first frame, give or take one step.
        EXPECT_GT(g.hud.banner_life(), life - Harness::DT - 1e-9);
        c.mend(h);
        // For the folder cause the test itself removed the file, so nothing is there to read; for
        // the others the old bytes are intact.
        EXPECT_EQ(read(h.save_path()), c.reason == std::string("Is a directory") ? "" : on_disk);
        EXPECT_EQ(g.save_file.saved_text(), saved);
    }
}

TEST(SaveFailed, WhatFailedIsWrittenAtTheQuit) {
    for (const Cause& c : CAUSES) {
        SCOPED_TRACE(c.what);
        Harness h({}, 512, false);
        write(h.save_path(), GOOD);
        h.game->start();
        Game& g = *h.game;
        c.make(h);
        g.purchases.buy(Upgrade::Speed);
        // The cause goes away without any save in between, so the purchase is owed until the quit.
        c.mend(h);
        g.finish();
        Loaded back(read(h.save_path()).c_str());
        EXPECT_EQ(back.game->prog.speed_lvl, 4);
        // The price is that of the step from level 3, and it is taken once although two writes
        // were tried.
        EXPECT_EQ(back.game->prog.money, 5000 - g.purchases.upg_cost(3));
        // After a write that went through, the remembered text and the file agree again.
        EXPECT_EQ(g.save_file.saved_text(), read(h.save_path()));
        EXPECT_EQ(saves(h.err).size(), 1u) << "the quit's write went through";
    }
}

TEST(SaveFailed, WhatFailedIsWrittenAtTheNextSave) {
    Harness h({}, 512, false);
    write(h.save_path(), GOOD);
    h.game->start();
    Game& g = *h.game;
    // Here the failure comes at the last step, when the new file should take the old one's place.
    files::inject_fault(files::Fault::Rename);
    g.purchases.buy(Upgrade::Speed);
    files::inject_fault(files::Fault::None);
    // A save holds the whole progress, so this one brings the earlier speed purchase to disk with
    // it.
    g.purchases.buy(Upgrade::Armor);
    Loaded back(read(h.save_path()).c_str());
    EXPECT_EQ(back.game->prog.speed_lvl, 4);
    EXPECT_EQ(back.game->prog.armor_lvl, 1);
    // Only the first purchase failed; the second has nothing to report.
    EXPECT_EQ(saves(h.err).size(), 1u);
}

TEST(SaveFailed, NoFolderOrAnUnwritablePathIsAFailureToo) {
    Harness spare({}, 512, false);
    // An ordinary file where a folder should be: any path leading through it fails with Not a
    // directory, whatever the user's permissions.
    write(spare.dir + "/plain_file", "");
    struct Case {
        std::string data;
        const char* reason;
    };
    // An empty name stands for a platform without a data folder, which has its own message since
    // no system call fails.
    const Case cases[] = {{"", "no data folder"}, {spare.dir + "/plain_file/tarvic/", "Not a directory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Elsewhere e(c.data);
        EXPECT_TRUE(saves(e.err).empty()) << "nothing to load is no fault";
        // Gives enough money for the purchase, whose save is the first write to be tried.
        e.game.prog.money = 1000;
        e.game.purchases.buy(Upgrade::Speed);
        ASSERT_EQ(saves(e.err).size(), 1u);
        EXPECT_TRUE(contains(saves(e.err)[0], c.reason)) << saves(e.err)[0];
        e.step();
        EXPECT_EQ(e.game.hud.banner_msg(), l10n::tx("save_failed", "en"));
        e.game.finish();
        // The quit tries to write what is still owed, fails for the same reason and says so again.
        EXPECT_EQ(saves(e.err).size(), 2u);
    }
}
