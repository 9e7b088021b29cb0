// The save file: the player's Progress as one JSON object in the data folder. Works on a
// Progress and a folder alone: no window, no game.
#pragma once
#include <functional>
#include <string>
#include "core/progress.h"

// The file's text for a progress: what a save writes.
std::string save_text(const Progress& p);
// The window kept in the save in folder dir, read before the window opens; nothing else of
// the file is touched, and a missing or damaged file gives the default window.
WindowState saved_window(const std::string& dir);

class SaveFile {
public:
    static constexpr const char* NAME = "tarvic_save.json";
    using Warn = std::function<void(const std::string&)>;

    // dir: the data folder ("" when there is none: nothing loads and every save fails).
    // warn: one English line for each fault the player should know of.
    SaveFile(const std::string& dir, Warn warn);

    const std::string& path() const { return path_; }
    // Reads the file into p; true when it loaded. A file that did not load leaves p as it was,
    // and is copied aside (or, unreadable, never written over) before anything replaces it.
    bool load(Progress& p);
    // Writes p over the file; false with the reason when it could not, the file and
    // saved_text() then as they were, so that the next save tries again.
    bool save(const Progress& p, std::string& why);
    // Whether p is other than what the file holds as far as we know.
    bool differs(const Progress& p) const { return save_text(p) != saved_text_; }
    const std::string& saved_text() const { return saved_text_; }  // last written or loaded

    const std::string& kept_as() const { return kept_as_; }        // the damaged file's copy; "" none
    const std::string& unreadable() const { return unreadable_; }  // why the file could not be read
    // The title is yet to tell of a damaged or unreadable file found at start-up.
    bool note_due() const { return note_due_; }
    void note_told() { note_due_ = false; }

private:
    bool keep_damaged(std::string& why);
    void warn(const std::string& line) const;

    std::string path_;
    Warn warn_;
    std::string saved_text_;
    std::string damaged_;     // the bytes of a file that did not load, until they are kept
    std::string kept_as_;     // the name of the copy they are kept in, beside the save
    std::string unreadable_;  // why the file could not be read at start-up; "" when it could
    bool note_due_ = false;
};
