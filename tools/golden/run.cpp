/*
 * Plays a case one fixed frame at a time and turns what happened into text that can be compared
 * byte for byte. Both entry points set up a platform at a fixed start time, a mixer on that
 * platform's clock and a Stepper, then step the game until its frames run out or a quit is
 * requested. run_case does this once per start on the same folders, so a later start finds the
 * files an earlier one left, and it logs printed lines, digests and files. run_shot keeps the game
 * silent and reports only its last frame. Text collects the lines for both.
 */
#include "run.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include "core/game.h"
#include "digest.h"
#include "drivers/drivers.h"
#include "platform/headless_platform.h"
#include "platform/mixer.h"
#include "platform/sdl_platform.h"

namespace fs = std::filesystem;

namespace {

// Seconds per frame. The platform clock counts whole milliseconds and catches up with this every
// third frame.
constexpr double DT = 1.0 / 60.0;
constexpr int64_t START_MS = 10000;  // well past the first back and quit marks, as the tests start

// The desktop platform on a clock of our own: its window and renderer are real, but time
// moves only by the frames we step, and its folders are the case's scratch folders.
class FixedClockWindow : public SdlPlatform {
public:
    FixedClockWindow(std::string data, std::string res) : data_(std::move(data)), res_(std::move(res)) {}
    int64_t now_ms() override { return now_; }
    std::string data_dir() override { return data_; }
    std::string resource_dir() override { return res_; }
    // An empty list keeps the language settings of the machine out of the picture.
    std::vector<std::string> preferred_locales() override { return {}; }
    void set_now_ms(int64_t ms) { now_ = ms; }
    void advance_ms(int64_t ms) { now_ += ms; }
    // Stepper calls this by name on whichever platform type it was built with, so both types need
    // it.
    void frame_drawn() { present(); }

private:
    std::string data_, res_;
    int64_t now_ = 0;
};

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void replace_all(std::string& s, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so it has to return early. The search resumes
    // behind the inserted text, so a replacement that contains the pattern is not expanded again.
    if (from.empty()) return;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// Golden text of one case; the scratch folders' names are replaced by $DATA and $RES, so
// the bytes do not depend on where the case ran.
class Text {
public:
    explicit Text(const Dirs& d) : dirs_(d) {}
    void line(const std::string& s) {
        std::string t = s;
        // Both folders must end in '/', since the second replacement drops the last character to
        // get the bare name. With data "/tmp/g/0/data/", a path "/tmp/g/0/data/a.json" becomes
        // "$DATA/a.json" and a lone "/tmp/g/0/data" becomes "$DATA".
        for (const auto& [from, to] : {std::pair{dirs_.data, std::string("$DATA/")}, std::pair{dirs_.res, std::string("$RES/")}}) {
            replace_all(t, from, to);
            replace_all(t, from.substr(0, from.size() - 1), to.substr(0, to.size() - 1));  // without the slash
        }
        out_ += t;
        out_ += '\n';
    }
    // Moves the text out, so it is the last call on the object.
    std::string take() { return std::move(out_); }

private:
    // Held by reference: the Dirs must outlive this object.
    const Dirs& dirs_;
    std::string out_;
};

// Right-aligned to six places so the columns line up: frame 60 gives four spaces, "60" and a
// space.
std::string frame_tag(int64_t frame) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%6lld ", (long long)frame);
    return buf;
}

// Steps one start of the game: input at its moments, the frame, the drawn frame, the clock
// advanced as tools/replay does (50 ms every three frames) and the mixer rendering what a
// device would have taken in that time.
template <class P>
class Stepper {
public:
    Stepper(P& plat, Mixer& mixer, std::vector<Timed> input) : plat_(plat), mixer_(mixer), input_(std::move(input)) {
        // Stable, so events with the same time, such as a press and its release, keep the order
        // the case lists them in.
        std::stable_sort(input_.begin(), input_.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });
    }

    void step(Game& game) {
        const double t = double(frame_) * DT;
        // Events are due at the first frame whose time reaches theirs: 0.5 s goes in at frame 30,
        // 0.51 s at frame 31. The small tolerance keeps rounding in frame_ * DT from pushing an
        // event one frame late.
        while (next_ < input_.size() && input_[next_].at <= t + 1e-9) {
            InputEvent e = input_[next_++].e;
            using T = InputEvent::Type;
            // Only pointer events carry a position to convert from view units to the platform's
            // pixels; other events pass unchanged.
            if (e.type == T::Press || e.type == T::Release || e.type == T::Drag || e.type == T::Hover)
                e.pos = plat_.event_view().to_pixels(e.pos);
            plat_.input().push(e);
        }
        game.pump_input();
        game.frame(DT);
        plat_.frame_drawn();
        plat_.scene().end_frame();
        // 17 + 17 + 16 = 50 ms, exactly three frames of 1/60 s, so the clock never drifts from the
        // frame count by more than a millisecond.
        const int64_t ms = frame_ % 3 == 2 ? 16 : 17;
        plat_.advance_ms(ms);
        const int n = int(ms * Mixer::RATE / 1000);
        // Two floats per audio frame, one for each channel.
        buf_.resize(size_t(n) * 2);
        mixer_.render(buf_.data(), n);
        for (float f : buf_) audio_.real(f);
        ++frame_;
    }
    int64_t frame() const { return frame_; }
    // The sound since the last call.
    uint64_t take_audio() {
        // Starting a fresh hasher makes each value cover its own stretch of sound, so a change in
        // one second does not alter the hashes of later ones.
        uint64_t v = audio_.value();
        audio_ = Hasher();
        return v;
    }

private:
    P& plat_;
    Mixer& mixer_;
    std::vector<Timed> input_;  // in time order
    int64_t frame_ = 0;
    size_t next_ = 0;
    std::vector<float> buf_;
    Hasher audio_;
};

void prepare_mixer(Mixer& mixer, Platform& plat) {
    // The mixer keeps a reference to the platform, so the platform must live as long as the mixer
    // may ask for the time.
    mixer.set_clock([&plat] { return double(plat.now_ms()) / 1000.0; });
    // What the SDL backend estimates for its 512-frame buffer: one playing, one queued.
    mixer.set_output_latency(2.0 * 512 / Mixer::RATE);
}

void list_files(Text& text, const Dirs& dirs) {
    // Every file the game left in its data folder and its log folder, by name, with the save's text.
    std::vector<fs::path> found;
    for (const std::string& root : {dirs.data, dirs.res + "tools/"}) {
        // A folder that does not exist sets ec and simply adds no files.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file()) found.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the listing repeatable.
    std::sort(found.begin(), found.end());
    for (const fs::path& p : found) {
        const std::string body = slurp(p.string());
        text.line("  file " + p.string() + " (" + std::to_string(body.size()) + " bytes)");
        // Splitting into lines hides whether the file ends in a newline; the byte count above
        // still shows it.
        std::istringstream lines(body);
        for (std::string l; std::getline(lines, l);) text.line("  | " + l);
    }
}

}  // namespace

std::string run_case(const Case& c, const Dirs& dirs) {
    Text text(dirs);
    text.line("== " + c.name + " | seed " + std::to_string(c.seed) +
              (c.view_h != 512 ? " | view " + std::to_string(int(c.view_h)) : "") +
              (c.locales.empty() ? "" : " | locales " + joined(c.locales)));
    for (size_t si = 0; si < c.starts.size(); ++si) {
        const Start& st = c.starts[si];
        text.line("-- start " + std::to_string(si + 1) + ": " + joined(st.args) + " | cap " +
                  std::to_string(int(st.cap)) + " s" + (st.input.empty() ? "" : " | " + std::to_string(st.input.size()) + " input events"));
        // Written before the platform and game exist, so this start meets the broken save from its
        // first read. The JSON stops inside an array and cannot parse.
        if (st.damage_save) {
            std::ofstream(dirs.data + "tarvic_save.json", std::ios::binary) << "{\"money\": 12, \"unlocked\": [";
            text.line("  (the save replaced by a broken file)");
        }
        HeadlessPlatform plat(c.view_h, dirs.data, dirs.res);
        plat.set_now_ms(START_MS);
        plat.set_locales(c.locales);
        Mixer mixer;
        prepare_mixer(mixer, plat);
        plat.set_mixer(&mixer);
        Stepper<HeadlessPlatform> stepper(plat, mixer, st.input);
        SceneDigest digest;
        // Reads the frame number when a line is printed. Lines from within the first step are
        // tagged 0, while digests are taken after the step and count it as done.
        auto emit = [&](const char* kind, const std::string& l) { text.line(frame_tag(stepper.frame()) + kind + " " + l); };
        {
            Game game(plat, st.args, c.seed);
            // Set before attach() and start(), so lines printed there are caught too.
            game.logger.out_sink = [&](const std::string& l) { emit("out", l); };
            game.logger.err_sink = [&](const std::string& l) { emit("ERR", l); };
            drivers::attach(game);
            game.start();
            // Adding a half rounds to the nearest frame: a cap of 2.5 s is 150 frames.
            const int64_t cap = int64_t(st.cap * 60 + 0.5);
            auto quit = [&] { return game.quit_requested() || plat.quit_requested(); };
            while (stepper.frame() < cap && !quit()) {
                stepper.step(game);
                // A quit between whole seconds still gets a closing digest, so the last frames
                // before it are covered.
                if (stepper.frame() % 60 == 0 || quit()) {
                    SceneDigest::Result r = digest.of(plat.scene());
                    text.line(frame_tag(stepper.frame()) + "scene " + hex(r.hash) + " sprites " +
                              std::to_string(r.sprites) + " sound " + hex(stepper.take_audio()));
                }
            }
            game.finish();
            // Comes after finish(), so anything the game prints while finishing stands above this
            // line. The game is then destroyed before the files are listed.
            text.line(frame_tag(stepper.frame()) + (quit() ? "quit" : "cap") + ", exit code " +
                      std::to_string(game.exit_code()) + ", pointer " + (plat.pointer_shown() ? "shown" : "hidden"));
        }
        list_files(text, dirs);
    }
    return text.take();
}

std::string run_shot(const Shot& s, const Dirs& dirs, const std::string& png_dir) {
    Text text(dirs);
    FixedClockWindow plat(dirs.data, dirs.res);
    // Failing to open a window is reported as the case's text, which then differs from a recorded
    // hash.
    if (!plat.open({432, 768, true, false})) {
        text.line("screen " + s.name + ": no window (" + plat.error() + ")");
        return text.take();
    }
    plat.set_now_ms(START_MS);
    Mixer mixer;
    prepare_mixer(mixer, plat);
    plat.set_mixer(&mixer);
    Stepper<FixedClockWindow> stepper(plat, mixer, s.input);
    SceneDigest digest;
    Image img;
    bool read = false;
    {
        Game game(plat, s.args, s.seed);
        // The sinks swallow the game's output; a screen case is judged by its picture and scene
        // alone.
        game.logger.out_sink = [](const std::string&) {};
        game.logger.err_sink = [](const std::string&) {};
        drivers::attach(game);
        game.start();
        const int64_t frames = int64_t(s.seconds * 60 + 0.5);
        while (stepper.frame() < frames && !game.quit_requested() && !plat.quit_requested()) stepper.step(game);
        // Frame and scene are read before finish(), while they still show the last step. The frame
        // count in the line reveals a run that quit early.
        read = plat.read_frame(img);
        SceneDigest::Result r = digest.of(plat.scene());
        text.line("screen " + s.name + " | " + joined(s.args) + " | " + std::to_string(stepper.frame()) + " frames | " +
                  (read ? std::to_string(img.w) + "x" + std::to_string(img.h) + " pixels " + hex(image_hash(img))
                        : std::string("no frame read")) +
                  " | scene " + hex(r.hash) + " sprites " + std::to_string(r.sprites));
        game.finish();
    }
    if (read && !png_dir.empty()) write_png(png_dir + "/" + s.name + ".png", img);
    return text.take();
}
