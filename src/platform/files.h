// Whole-file reads, atomic writes and appends. Paths come from the platform, never from
// outside input.
#pragma once
#include <cstdio>
#include <string>

namespace files {

bool exists(const std::string& path);
bool is_dir(const std::string& path);
// Opens a regular file to read. Anything else (a named pipe, a device, a folder) is refused
// at once, `not_file` set: opened the ordinary way a pipe nobody writes to waits for ever.
std::FILE* open_read(const std::string& path, bool* not_file = nullptr);
// The whole of a regular file (through open_read).
bool read(const std::string& path, std::string& out);
// Writes to a unique temporary file in the same folder, flushes, fsyncs, renames it over
// `path` and fsyncs the folder. A symlinked `path` is written through to its target. When any
// step fails the old file stays as it was and false is returned. After a success, temporaries
// of `path` older than a minute (left by a write that was killed) are removed.
bool write_atomic(const std::string& path, const std::string& data);
// Appends and flushes; false when the file cannot be opened.
bool append(const std::string& path, const std::string& data);
bool remove(const std::string& path);
bool make_dir(const std::string& path);
std::string join(const std::string& dir, const std::string& name);

// Called with the path after every successful atomic write, append and removal (the
// browser platform stores its data folder then). None by default.
void set_change_hook(void (*hook)(const std::string& path));

// The folder of the game's own files for an executable in `exe_dir`: beside it when it holds
// audio/ (a build folder), else ../share/tarvic relative to it (an installed game), else
// `exe_dir` itself, so a missing file is reported where it belongs. Never the working
// directory: a game started from a stranger's folder must not play the stranger's files.
std::string resource_dir_for(const std::string& exe_dir);

// Test hook: make the n-th step of the next atomic writes fail.
enum class Fault { None, Open, Write, Flush, Sync, Rename };
void inject_fault(Fault f);

}  // namespace files
