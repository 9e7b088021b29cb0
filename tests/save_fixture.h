// What the save suites share: a game loaded from a given file, and the folder read back.
#pragma once
#include <dirent.h>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>
#include "harness.h"
#include "platform/files.h"

namespace save_fixture {

inline const char* const NEW_GAME =
    R"({"ach":{},"armor":0,"diff":2,"gun":"VULCAN","lang":"","magnet":0,"medals":{},"money":0,"music":1,"music_vol":100,"reduce_fx":0,)"
    R"("rocket":0,"sfx":1,"sfx_vol":100,"speed":0,"unlocked":1,"weapons":{"VULCAN":0}})";

inline void write(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

inline std::string read(const std::string& path) {
    std::string s;
    files::read(path, s);
    return s;
}

// A game whose save folder holds `text` (nothing when null), loaded but not started.
struct Loaded : Harness {
    explicit Loaded(const char* text, std::vector<std::string> locales = {}) : Harness({}, 512, false) {
        plat->set_locales(std::move(locales));
        if (text) write(save_path(), text);
        game->_load_save();
    }
    explicit Loaded(const std::string& text) : Harness({}, 512, false) {  // any bytes, NUL too
        write(save_path(), text);
        game->_load_save();
    }
    std::string data() const { return dir + "/data"; }
};

// The names in a folder, sorted.
inline std::vector<std::string> folder(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace save_fixture
