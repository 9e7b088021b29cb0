// The list of sounds the site ships as Ogg Vorbis (clips.txt) and the WAV bytes they turn
// back into. Shared by the build-time encoder and the page's decoder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace clip_list {

struct Entry {
    std::string name;
    int rate = 0, channels = 0;
    long frames = 0;   // frames of the original clip
    long lead = 0;     // frames encoded before it (the loop's own tail), cut off after decoding
};

// One line: "NAME RATE CHANNELS FRAMES LEAD". False for anything else.
bool parse_line(const std::string& line, Entry& out);
std::string format_line(const Entry& e);

// A 16-bit PCM WAV file of interleaved samples.
std::string wav_bytes(const int16_t* samples, size_t count, int rate, int channels);

}  // namespace clip_list
