// Where this start keeps its save. A plain start plays on the player's own data folder and
// holds its lock for the game's life. A start whose switches fake progress or drive the game,
// and a second game while the first holds the folder, play on a scratch copy of it in a
// temporary folder instead: they never write the player's save, and what they checked or
// changed stays readable in the copy until the game ends (TARVIC_KEEP_SCRATCH keeps it after).
#pragma once
#include <memory>
#include <string>
#include <vector>

class DirLock;
class ScratchDir;

class SaveFolder {
public:
    // Who keeps two games off one folder: the folder's own lock, or the platform (the
    // browser's one tab that owns the save), in which case no lock file is made.
    enum class Lock { Folder, Platform };
    // `real_dir`: the player's data folder ("" when there is none).
    SaveFolder(const std::string& real_dir, const std::vector<std::string>& args, Lock lock = Lock::Folder);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // The folder the game saves in; "" means no save at all.
    const std::string& dir() const { return dir_; }
    bool scratch() const { return dir_ != real_; }
    // One line for standard error when the player's folder is not used; empty otherwise.
    const std::string& notice() const { return notice_; }

    static constexpr const char* LOCK_NAME = ".tarvic.lock";

private:
    std::string real_, dir_, notice_;
    std::unique_ptr<DirLock> lock_;
    std::unique_ptr<ScratchDir> copy_;
};
