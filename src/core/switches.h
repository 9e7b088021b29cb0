// What each switch of the command line is for, in one table. The entry points ask it whether a
// start may write the player's save.
#pragma once
#include <string>
#include <vector>

namespace switches {

// The groups of the README's "Switches" and of --help; `Language` is the one switch of "Where
// to start" that is never saved.
enum class Group { None, Screenshot, Window, Start, Language, Play, Diagnostics, Driver, Help };

// The group of one argument; None for anything the game does not read (ignored).
Group group_of(const std::string& arg);

// True when any argument fakes progress or drives the game (where to start, play, diagnostics,
// test drivers). Such a start keeps its save in a scratch copy: the player's file is never
// written. A screenshot, the window, the language and the help change nothing by themselves.
bool fakes_progress(const std::vector<std::string>& args);

}  // namespace switches
