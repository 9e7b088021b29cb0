#include "platform/files.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

bool read(const std::string& path, std::string& out) {
    out.clear();
    FILE* f = open_read(path);
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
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

// Temporaries a killed write left behind (`name.XXXXXX`, as write_atomic makes them). Only
// old ones go: a fresh one may belong to another game saving at this moment.
void sweep_leftovers(const std::string& path) {
    const std::string dir = folder_of(path);
    const std::string base = path.substr(path.find_last_of('/') + 1) + ".";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const time_t now = ::time(nullptr);
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name.size() != base.size() + 6 || name.compare(0, base.size(), base) != 0) continue;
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

}  // namespace

bool write_atomic(const std::string& path_in, const std::string& data) {
    const std::string path = through_links(path_in);
    // A name of our own in the same folder: two games saving at once never share a temporary,
    // and the rename stays within one file system.
    std::string tmp = path + ".XXXXXX";
    int fd = fault(Fault::Open) ? -1 : ::mkostemp(&tmp[0], O_CLOEXEC);
    if (fd < 0) return false;
    // mkstemp makes the file private; the save keeps the mode it had, or the usual one.
    struct stat old;
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0;
    size_t done = 0;
    while (ok && done < data.size()) {
        ssize_t n = fault(Fault::Write) ? -1 : ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false; else done += size_t(n);
    }
    if (ok && fault(Fault::Flush)) ok = false;  // our writes are unbuffered; flush = the write itself
    if (ok && (fault(Fault::Sync) || ::fsync(fd) != 0)) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && (fault(Fault::Rename) || std::rename(tmp.c_str(), path.c_str()) != 0)) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself lives in the folder: without this a power cut can undo it.
    sync_folder(folder_of(path));
    sweep_leftovers(path);
    return changed(path, true);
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

std::string resource_dir_for(const std::string& exe_dir) {
    if (exe_dir.empty()) return exe_dir;
    if (is_dir(join(exe_dir, "audio"))) return exe_dir;
    std::string dir = exe_dir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos) {
        std::string shared = join(dir.substr(0, slash + 1), "share/tarvic/");
        if (is_dir(join(shared, "audio"))) return shared;
    }
    return exe_dir;
}

}  // namespace files
