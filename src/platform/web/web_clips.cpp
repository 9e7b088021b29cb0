#include "platform/web/web_clips.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>
#include "platform/wav.h"
#include "platform/files.h"

// The decoder's implementation is compiled here: the browser has no stb library to link.
#include <stb_vorbis.h>

namespace web_clips {

std::string decode(const std::string& ogg, const clip_list::Entry& e) {
    int channels = 0, rate = 0;
    short* out = nullptr;
    int got = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(ogg.data()), int(ogg.size()),
                                       &channels, &rate, &out);
    if (got < 0 || !out || channels != e.channels || rate != e.rate) {
        std::free(out);
        return "";
    }
    // The frames of the original clip: the lead is cut off, a shortfall at the end would be
    // silence.
    std::vector<int16_t> pcm(size_t(e.frames) * size_t(channels), 0);
    long have = std::max(0L, std::min(e.frames, long(got) - e.lead));
    std::copy(out + size_t(e.lead) * size_t(channels), out + size_t(e.lead + have) * size_t(channels), pcm.begin());
    std::free(out);
    return wav::encode(pcm.data(), pcm.size(), rate, channels);
}

int decode_all(const std::string& dir) {
    std::string list;
    if (!files::read(files::join(dir, "clips.txt"), list)) {
        std::printf("tarvic: no sound list in %s\n", dir.c_str());
        return 0;
    }
    int done = 0;
    std::istringstream lines(list);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        clip_list::Entry e;
        if (!clip_list::parse_line(line, e)) {
            std::printf("tarvic: bad line in the sound list: %s\n", line.c_str());
            continue;
        }
        std::string ogg, path = files::join(dir, e.name + ".ogg");
        if (!files::read(path, ogg)) {
            std::printf("tarvic: no sound file %s\n", path.c_str());
            continue;
        }
        files::remove(path);  // the decoded clip takes its place in memory
        std::string wav = decode(ogg, e);
        if (wav.empty()) std::printf("tarvic: cannot decode %s\n", path.c_str());
        else if (files::write_atomic(files::join(dir, e.name + ".wav"), wav)) ++done;
    }
    return done;
}

}  // namespace web_clips
