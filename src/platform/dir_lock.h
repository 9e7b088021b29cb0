// An advisory lock on a folder for as long as the object lives: flock on a lock file inside it.
// Two programs that both take it never hold it at once; it goes with the process, however that
// ends, so a crash never leaves the folder locked.
#pragma once
#include <string>

class DirLock {
public:
    enum class State {
        Held,         // ours until the object goes
        Busy,         // another process holds it
        Unavailable,  // no lock file could be opened or locked (no folder, read-only, no flock)
    };
    // Tries once and never waits. The lock file stays in the folder: removing it would let a
    // third process lock a new file while the second still holds the old one.
    DirLock(const std::string& dir, const std::string& name);
    ~DirLock();
    DirLock(const DirLock&) = delete;
    DirLock& operator=(const DirLock&) = delete;

    State state() const { return state_; }
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string path_;
};
