// A private folder of our own under $TMPDIR (or /tmp), removed with everything in it when the
// object goes, unless asked to keep it.
#pragma once
#include <string>

class ScratchDir {
public:
    // Makes `prefix` plus six random characters; `ok()` says whether it worked, `error()` why not.
    explicit ScratchDir(const std::string& prefix);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }  // ends in '/'; "" when none was made
    const std::string& error() const { return error_; }
    // The temporary folder it was made in (or would have been).
    const std::string& root() const { return root_; }

    // Copies the regular files at the top of `dir` that are not hidden (a folder's own files,
    // not its lock or temporaries). False when one could not be copied.
    bool copy_files_from(const std::string& dir);
    void keep(bool on) { keep_ = on; }

private:
    std::string root_, path_, error_;
    bool keep_ = false;
};
