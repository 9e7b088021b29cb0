#include "core/save_folder.h"
#include <cstdlib>
#include "core/switches.h"
#include "platform/dir_lock.h"
#include "platform/scratch_dir.h"

SaveFolder::SaveFolder(const std::string& real_dir, const std::vector<std::string>& args, Lock lock)
    : real_(real_dir), dir_(real_dir) {
    if (real_.empty()) return;  // nowhere to save: nothing to protect
    std::string why, tail;
    if (switches::fakes_progress(args)) {
        why = "test switches given";
        tail = "the player's save is not touched";
    } else {
        if (lock == Lock::Platform) return;
        lock_ = std::make_unique<DirLock>(real_, LOCK_NAME);
        // A folder that cannot be locked at all (read-only, no flock) is still the player's.
        if (lock_->state() != DirLock::State::Busy) return;
        lock_.reset();
        why = "another tarvic is playing on the save in " + real_;
        tail = "nothing this game earns is kept";
    }
    copy_ = std::make_unique<ScratchDir>("tarvic-scratch-");
    if (!copy_->ok()) {
        dir_.clear();
        notice_ = why + "; no scratch folder in " + copy_->root() + " (" + copy_->error() + "): playing without a save; " + tail;
        return;
    }
    const char* keep = std::getenv("TARVIC_KEEP_SCRATCH");
    const bool kept = keep && *keep;
    copy_->keep(kept);
    dir_ = copy_->path();
    // A copy that failed leaves the scratch a new game: still never the player's file.
    const bool copied = copy_->copy_files_from(real_);
    notice_ = why + ": playing on a scratch copy of the save in " + dir_ + (kept ? " (kept at exit)" : " (removed at exit)") +
              (copied ? "" : ", not all of it copied") + "; " + tail;
}

SaveFolder::~SaveFolder() = default;
