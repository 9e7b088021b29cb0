#include "platform/web/web_clips.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include "platform/wav.h"
#include "platform/files.h"

// The decoder's implementation is compiled here: the browser has no stb library to link.
#include <stb_vorbis.h>

namespace web_clips {

Decoder::Decoder(std::string ogg, const clip_list::Entry& e) : ogg_(std::move(ogg)), e_(e) {
    int err = 0;
    v_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(ogg_.data()), int(ogg_.size()), &err, nullptr);
    if (!v_) {
        bad_ = true;
        return;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v_);
    if (info.channels != e_.channels || int(info.sample_rate) != e_.rate) bad_ = true;
    else pcm_.resize(size_t(e_.frames) * size_t(e_.channels), 0);
}

Decoder::~Decoder() {
    if (v_) stb_vorbis_close(v_);
}

bool Decoder::more(long frames) {
    if (done_ || bad_) return false;
    const long ch = e_.channels, first = e_.lead, end = e_.lead + e_.frames;
    // Vorbis packets are a few thousand frames at most: a buffer this size never truncates one.
    short block[2 * 8192];
    for (long n = 0; n < frames;) {
        int k = stb_vorbis_get_frame_short_interleaved(v_, int(ch), block, int(sizeof block / sizeof block[0]));
        if (k <= 0) {
            done_ = true;
            break;
        }
        // Only the original's frames are kept: the lead before them (and the tail after) are the
        // loop's context for the codec.
        long from = std::max(got_, first), to = std::min(got_ + k, end);
        if (to > from)
            std::copy(block + (from - got_) * ch, block + (to - got_) * ch, pcm_.begin() + (from - first) * ch);
        got_ += k;
        n += k;
    }
    if (done_) {
        // The list says how long the stream is: a loop carries its lead before and after it.
        const long expected = e_.frames + 2 * e_.lead;
        if (got_ != expected) bad_ = true;
        stb_vorbis_close(v_);
        v_ = nullptr;
    }
    return !done_ && !bad_;
}

std::string Decoder::wav() const {
    if (!done_ || bad_) return "";
    return wav::encode(pcm_.data(), pcm_.size(), e_.rate, e_.channels);
}

std::shared_ptr<AudioClip> Decoder::take_clip() {
    if (!done_ || bad_) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->rate = e_.rate;
    c->channels = e_.channels;
    c->samples = std::move(pcm_);
    bad_ = true;  // nothing left to hand over twice
    return c;
}

std::string decode(const std::string& ogg, const clip_list::Entry& e) {
    Decoder d(ogg, e);
    while (d.more(1L << 20)) {}
    return d.wav();
}

std::vector<clip_list::Entry> read_list(const std::string& dir) {
    std::vector<clip_list::Entry> out;
    std::string list;
    if (!files::read(files::join(dir, "clips.txt"), list)) {
        std::printf("tarvic: no sound list in %s\n", dir.c_str());
        return out;
    }
    std::istringstream lines(list);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        clip_list::Entry e;
        if (clip_list::parse_line(line, e)) out.push_back(e);
        else std::printf("tarvic: bad line in the sound list: %s\n", line.c_str());
    }
    return out;
}

std::unique_ptr<Decoder> open(const std::string& dir, const clip_list::Entry& e) {
    std::string ogg, path = files::join(dir, e.name + ".ogg");
    if (!files::read(path, ogg)) {
        std::printf("tarvic: no sound file %s\n", path.c_str());
        return nullptr;
    }
    files::remove(path);  // the decoded clip takes its place in memory
    return std::make_unique<Decoder>(std::move(ogg), e);
}

namespace {
void say_refused(const std::string& dir, const Decoder& d) {
    std::printf("tarvic: cannot decode %s (not the clip its list describes)\n",
                files::join(dir, d.entry().name + ".ogg").c_str());
}
}  // namespace

bool finish(const std::string& dir, const Decoder& d) {
    std::string wav = d.wav();
    if (wav.empty()) {
        say_refused(dir, d);
        return false;
    }
    return files::write_atomic(files::join(dir, d.entry().name + ".wav"), wav);
}

std::shared_ptr<AudioClip> take(const std::string& dir, Decoder& d) {
    std::shared_ptr<AudioClip> c = d.take_clip();
    if (!c) say_refused(dir, d);
    return c;
}

int decode_all(const std::string& dir) {
    int done = 0;
    for (const clip_list::Entry& e : read_list(dir))
        if (auto d = open(dir, e)) {
            while (d->more(1L << 20)) {}
            if (finish(dir, *d)) ++done;
        }
    return done;
}

}  // namespace web_clips
