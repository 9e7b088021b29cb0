/*
 * Creates a uniquely named temporary folder, copies files into it on request and deletes it on
 * destruction, with an empty path_ marking failed creation and turning the later steps into
 * no-ops.
 */
#include "platform/scratch_dir.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include "platform/files.h"

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& prefix) {
    const char* t = std::getenv("TMPDIR");
    root_ = (t && *t && files::is_dir(t)) ? t : "/tmp";
    std::string name = files::join(root_, prefix + "XXXXXX");
    // mkdtemp writes the final name over the X's in place, so path_ can only be built afterwards.
    if (!::mkdtemp(&name[0])) {
        error_ = std::strerror(errno);
        return;
    }
    path_ = name + "/";
}

ScratchDir::~ScratchDir() {
    if (path_.empty() || keep_) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

bool ScratchDir::copy_files_from(const std::string& dir) {
    if (path_.empty()) return false;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    // A missing source folder counts as nothing to copy, hence true.
    if (ec) return ec == std::errc::no_such_file_or_directory;
    bool ok = true;
    // A failed increment sets ec and makes the iterator equal end, so the final return must check
    // ec too.
    for (; it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code type_ec;
        // is_regular_file follows a symlink to its file; a FIFO or a folder is skipped, never opened.
        if (name.empty() || name[0] == '.' || !fs::is_regular_file(it->path(), type_ec)) continue;
        std::error_code copy_ec;
        if (!fs::copy_file(it->path(), fs::path(path_) / name, copy_ec)) ok = false;
    }
    return ok && !ec;
}
