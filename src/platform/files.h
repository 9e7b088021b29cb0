// Whole-file reads, atomic writes and appends. Paths come from the platform, never from
// outside input.
#pragma once
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace files {

bool exists(const std::string& path);
bool is_dir(const std::string& path);
// Opens a regular file to read. Anything else (a named pipe, a device, a folder) is refused
// at once, `not_file` set: opened the ordinary way a pipe nobody writes to waits for ever.
std::FILE* open_read(const std::string& path, bool* not_file = nullptr);
// The whole of a regular file (through open_read); false when it cannot be read, with the
// reason in *err: errno's value (ENOENT: there is no such file), EISDIR for a folder, EINVAL
// for anything else that is not a regular file.
bool read(const std::string& path, std::string& out, int* err = nullptr);
// Writes to a unique temporary file in the same folder, flushes, fsyncs, renames it over
// `path` and fsyncs the folder. A symlinked `path` is written through to its target. When any
// step fails the old file stays as it was, false is returned and *why says which step failed
// and the system's reason ("rename: Is a directory"). After a success, temporaries of `path`
// older than a minute (left by a write that was killed) are removed.
// The temporaries are named ".NAME.tmp-XXXXXX", hidden and marked so that no file a person
// keeps beside NAME is ever taken for one.
bool write_atomic(const std::string& path, const std::string& data, std::string* why = nullptr);
// Keeps `data` beside `path` under a new name: `prefix`, the local time as YYYYMMDD-HHMMSS,
// "-2", "-3", ... when that name is taken, then `ext`. Never replaces a file: when a file of
// that prefix and extension already holds exactly `data`, its name is the answer and nothing
// is written. Written through `path`'s temporaries, so a killed copy is swept with them.
// Returns the new file's name (without the folder), or "" with the reason in *why.
std::string keep_copy_beside(const std::string& path, const std::string& prefix, const std::string& ext,
                             const std::string& data, std::string* why = nullptr);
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
// The folders resource_dir_for looks in, in its order.
std::vector<std::string> resource_dirs_for(const std::string& exe_dir);

// Test hook: make that step of every read or write fail until it is set back to None, with
// the reason a real failure of it would give: Open (the temporary) EROFS, Write and Flush
// ENOSPC, Sync EIO, Rename EACCES (and the link of a kept copy with it), Read EACCES. Link
// makes hard links fail with EMLINK, as on a file system without them (the browser's).
enum class Fault { None, Open, Write, Flush, Sync, Rename, Read, Link };
void inject_fault(Fault f);
// Test hook: the wall clock that dates kept copies (null: the system's).
void set_wall_clock(int64_t (*now)());

}  // namespace files
