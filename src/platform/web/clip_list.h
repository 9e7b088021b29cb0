// The list of sounds the site ships as Ogg Vorbis (clips.txt). Shared by the build-time
// encoder and the page's decoder, which turn them to and from WAV with wav::encode.
#pragma once
#include <string>

namespace clip_list {

struct Entry {
    std::string name;
    int rate = 0, channels = 0;
    long frames = 0;   // frames of the original clip
    long lead = 0;     // frames encoded before it (the loop's own tail) and as many after it
                       // (its head), cut off after decoding
};

// One line: "NAME RATE CHANNELS FRAMES LEAD". False for anything else.
bool parse_line(const std::string& line, Entry& out);
std::string format_line(const Entry& e);

}  // namespace clip_list
