// webclips: encodes the game's WAV clips as Ogg Vorbis for the browser build and lists them
// in clips.txt with the frame counts the page's decoder cuts them back to.
//
// A looping clip is encoded with its own last frames before it and its first frames after
// it, so the codec sees the loop as the endless signal it is: the frames kept after decoding
// join at the loop point as smoothly as anywhere else.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "platform/wav.h"
#include "platform/files.h"
#include "platform/web/clip_list.h"

namespace {

// Frames of wrap-round context on each side of a loop: two of the codec's long blocks.
constexpr long LOOP_CONTEXT = 4096;

int usage() {
    std::fprintf(stderr,
                 "usage: webclips [--quality=Q] [--loops=NAME,NAME...] IN_DIR OUT_DIR\n"
                 "  encodes IN_DIR/*.wav as OUT_DIR/NAME.ogg with oggenc (quality Q, default 3) and\n"
                 "  writes OUT_DIR/clips.txt; the named clips are encoded as seamless loops\n");
    return 2;
}

std::string shell_quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

int main(int argc, char** argv) {
    std::string quality = "3";
    std::set<std::string> loops;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--quality=", 0) == 0) quality = a.substr(10);
        else if (a.rfind("--loops=", 0) == 0) {
            std::istringstream in(a.substr(8));
            std::string n;
            while (std::getline(in, n, ',')) if (!n.empty()) loops.insert(n);
        } else if (a == "--help" || a == "-h") return usage();
        else rest.push_back(a);
    }
    if (rest.size() != 2) return usage();
    const std::string in_dir = rest[0], out_dir = rest[1];
    std::vector<std::string> names;
    if (DIR* d = opendir(in_dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string f = e->d_name;
            if (f.size() > 4 && f.compare(f.size() - 4, 4, ".wav") == 0) names.push_back(f.substr(0, f.size() - 4));
        }
        closedir(d);
    }
    if (names.empty()) {
        std::fprintf(stderr, "webclips: no .wav files in %s\n", in_dir.c_str());
        return 1;
    }
    std::sort(names.begin(), names.end());
    files::make_dir(out_dir);
    std::string list = "# name rate channels frames lead\n";
    for (const std::string& name : names) {
        bool opened = false;
        auto clip = wav::load(files::join(in_dir, name + ".wav"), opened);
        if (!clip) {
            std::fprintf(stderr, "webclips: cannot read %s.wav\n", name.c_str());
            return 1;
        }
        const long frames = long(clip->frames());
        const int ch = clip->channels;
        clip_list::Entry e{name, clip->rate, ch, frames, 0};
        std::vector<int16_t> pcm;
        if (loops.count(name) && frames > 0) {
            e.lead = std::min(LOOP_CONTEXT, frames);
            const long tail = e.lead;
            pcm.reserve(size_t(frames + e.lead + tail) * size_t(ch));
            pcm.insert(pcm.end(), clip->samples.end() - e.lead * ch, clip->samples.end());
            pcm.insert(pcm.end(), clip->samples.begin(), clip->samples.end());
            pcm.insert(pcm.end(), clip->samples.begin(), clip->samples.begin() + tail * ch);
            loops.erase(name);
        } else {
            pcm = clip->samples;
        }
        const std::string tmp = files::join(out_dir, name + ".in.wav");
        const std::string ogg = files::join(out_dir, name + ".ogg");
        if (!files::write_atomic(tmp, wav::encode(pcm.data(), pcm.size(), e.rate, ch))) {
            std::fprintf(stderr, "webclips: cannot write %s\n", tmp.c_str());
            return 1;
        }
        std::string cmd = "oggenc -Q -q " + shell_quote(quality) + " -o " + shell_quote(ogg) + " " + shell_quote(tmp);
        int rc = std::system(cmd.c_str());
        files::remove(tmp);
        if (rc != 0) {
            std::fprintf(stderr, "webclips: oggenc failed on %s (is vorbis-tools installed?)\n", name.c_str());
            return 1;
        }
        list += clip_list::format_line(e) + "\n";
    }
    for (const std::string& missing : loops) std::fprintf(stderr, "webclips: warning: no loop named %s\n", missing.c_str());
    if (!files::write_atomic(files::join(out_dir, "clips.txt"), list)) {
        std::fprintf(stderr, "webclips: cannot write clips.txt\n");
        return 1;
    }
    return 0;
}
