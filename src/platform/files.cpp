#include "platform/files.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

static Fault g_fault = Fault::None;
void inject_fault(Fault f) { g_fault = f; }

static bool fault(Fault f) { return g_fault == f; }

static void (*g_change_hook)(const std::string&) = nullptr;
static int64_t (*g_wall_clock)() = nullptr;
void set_wall_clock(int64_t (*now)()) { g_wall_clock = now; }
void set_change_hook(void (*hook)(const std::string& path)) { g_change_hook = hook; }
static bool changed(const std::string& path, bool ok) {
    if (ok && g_change_hook) g_change_hook(path);
    return ok;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool is_dir(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::FILE* open_read(const std::string& path, bool* not_file) {
    if (not_file) *not_file = false;
    // Non-blocking, so that opening a pipe returns at once; fstat then tells what it is.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (not_file) *not_file = true;
        ::close(fd);
        return nullptr;
    }
    // A regular file ignores the flag; cleared all the same, so reads are the ordinary kind.
    int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

bool read(const std::string& path, std::string& out, int* err) {
    out.clear();
    auto fail = [&](int e) {
        if (err) *err = e;
        return false;
    };
    if (fault(Fault::Read)) return fail(EACCES);
    bool not_file = false;
    FILE* f = open_read(path, &not_file);
    if (!f) return fail(not_file ? (is_dir(path) ? EISDIR : EINVAL) : errno);
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const int e = std::ferror(f) ? (errno ? errno : EIO) : 0;
    std::fclose(f);
    if (e) {
        out.clear();
        return fail(e);
    }
    return true;
}

namespace {

std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A symlinked file is written where the link points, so the link stays a link. A link whose
// target does not exist yet is followed by hand, since realpath needs the target.
std::string through_links(const std::string& path) {
    std::string p = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        if (char* real = ::realpath(p.c_str(), nullptr)) {
            std::string r = real;
            std::free(real);
            return r;
        }
        char buf[4096];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return p;
        std::string to(buf, size_t(n));
        p = to[0] == '/' ? to : join(folder_of(p), to);
    }
    return p;
}

std::string name_of(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A temporary of `path` is ".NAME.tmp-" and the six characters mkostemp fills in: a hidden
// name with a fixed marker, which no one keeping a file of their own beside the save chooses.
std::string temp_prefix(const std::string& path) { return "." + name_of(path) + ".tmp-"; }

// Temporaries a killed write left behind. Only old ones go: a fresh one may belong to
// another game saving at this moment.
void sweep_leftovers(const std::string& path) {
    const std::string dir = folder_of(path);
    const std::string mark = temp_prefix(path);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const time_t now = ::time(nullptr);
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name.size() != mark.size() + 6 || name.compare(0, mark.size(), mark) != 0) continue;
        std::string full = join(dir, name);
        struct stat st;
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > 60)
            ::unlink(full.c_str());
    }
    ::closedir(d);
}

void sync_folder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The step that failed and the system's reason, for the caller to pass on.
bool failed(std::string* why, const char* step, int err) {
    if (why) *why = std::string(step) + ": " + std::strerror(err);
    return false;
}

// `data` in a new temporary of `path`, flushed and synced, with the mode `path` has (or the
// usual one); false with nothing left behind when a step fails.
bool write_temp(const std::string& path, const std::string& data, std::string& tmp, std::string* why) {
    // A name of our own in the same folder: two games saving at once never share a temporary,
    // and the rename stays within one file system.
    tmp = join(folder_of(path), temp_prefix(path) + "XXXXXX");
    int fd = fault(Fault::Open) ? -1 : ::mkostemp(&tmp[0], O_CLOEXEC);
    if (fd < 0) return failed(why, "create a temporary file", fault(Fault::Open) ? EROFS : errno);
    // mkstemp makes the file private; the save keeps the mode it had, or the usual one.
    struct stat old;
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    const char* step = nullptr;
    int err = 0;
    if (::fchmod(fd, mode) != 0) step = "chmod", err = errno;
    size_t done = 0;
    while (!step && done < data.size()) {
        ssize_t n = fault(Fault::Write) ? -1 : ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR && !fault(Fault::Write)) continue;
        if (n < 0) step = "write", err = fault(Fault::Write) ? ENOSPC : errno;
        else if (n == 0) step = "write", err = ENOSPC;
        else done += size_t(n);
    }
    // Our writes are unbuffered; flush = the write itself.
    if (!step && fault(Fault::Flush)) step = "flush", err = ENOSPC;
    if (!step && (fault(Fault::Sync) || ::fsync(fd) != 0)) step = "fsync", err = fault(Fault::Sync) ? EIO : errno;
    if (::close(fd) != 0 && !step) step = "close", err = errno;
    if (!step) return true;
    ::unlink(tmp.c_str());
    return failed(why, step, err);
}

}  // namespace

bool write_atomic(const std::string& path_in, const std::string& data, std::string* why) {
    const std::string path = through_links(path_in);
    std::string tmp;
    if (!write_temp(path, data, tmp, why)) return false;
    if (fault(Fault::Rename) || std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = fault(Fault::Rename) ? EACCES : errno;
        ::unlink(tmp.c_str());
        return failed(why, "rename", err);
    }
    // The rename itself lives in the folder: without this a power cut can undo it.
    sync_folder(folder_of(path));
    sweep_leftovers(path);
    return changed(path, true);
}

namespace {

// The name of a file of `dir` that starts with `prefix`, ends with `ext` and holds exactly
// `data`; "" when there is none.
std::string same_copy(const std::string& dir, const std::string& prefix, const std::string& ext,
                      const std::string& data) {
    std::string found;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return found;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() < prefix.size() + ext.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        const std::string full = join(dir, name);
        struct stat st;
        std::string text;
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) == data.size() &&
            read(full, text) && text == data) {
            found = name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

}  // namespace

std::string keep_copy_beside(const std::string& path_in, const std::string& prefix, const std::string& ext,
                             const std::string& data, std::string* why) {
    const std::string path = through_links(path_in);
    const std::string dir = folder_of(path);
    std::string name = same_copy(dir, prefix, ext, data);
    if (!name.empty()) return name;
    char stamp[32];
    const time_t now = g_wall_clock ? time_t(g_wall_clock()) : ::time(nullptr);
    struct tm local;
    if (!::localtime_r(&now, &local) || !std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local))
        std::snprintf(stamp, sizeof stamp, "%lld", (long long)now);
    std::string tmp;
    if (!write_temp(path, data, tmp, why)) return "";
    for (int n = 1; n <= 100; ++n) {
        name = prefix + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ext;
        const std::string full = join(dir, name);
        // A link never replaces what is there. A file system without hard links (the
        // browser's) gets a rename onto a name just seen to be free.
        int err = 0;
        if (fault(Fault::Rename)) err = EACCES;
        else if (fault(Fault::Link)) err = EMLINK;
        else if (::link(tmp.c_str(), full.c_str()) != 0) err = errno;
        if (err == EEXIST) continue;
        const bool no_links = err == EMLINK || err == EPERM || err == ENOSYS || err == EOPNOTSUPP;
        if (no_links) {
            if (exists(full)) continue;
            err = std::rename(tmp.c_str(), full.c_str()) == 0 ? 0 : errno;
        }
        ::unlink(tmp.c_str());
        if (err) {
            failed(why, "link", err);
            return "";
        }
        sync_folder(dir);
        changed(full, true);
        return name;
    }
    ::unlink(tmp.c_str());
    failed(why, "link", EEXIST);
    return "";
}

bool append(const std::string& path, const std::string& data) {
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    return changed(path, ok);
}

bool remove(const std::string& path) { return changed(path, ::unlink(path.c_str()) == 0); }

bool make_dir(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0 || is_dir(path); }

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::vector<std::string> resource_dirs_for(const std::string& exe_dir) {
    if (exe_dir.empty()) return {exe_dir};
    std::vector<std::string> dirs{exe_dir};
    std::string dir = exe_dir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos) dirs.push_back(join(dir.substr(0, slash + 1), "share/tarvic/"));
    return dirs;
}

std::string resource_dir_for(const std::string& exe_dir) {
    for (const std::string& d : resource_dirs_for(exe_dir))
        if (is_dir(join(d, "audio"))) return d;
    return exe_dir;
}

}  // namespace files
