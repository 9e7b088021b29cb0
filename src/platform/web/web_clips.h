// The site ships its sounds as Ogg Vorbis; the game reads WAV files. Each clip in the folder's
// clips.txt is decoded back into NAME.wav beside it, cut to the exact frame count of the WAV
// it was made from, so loops stay whole bars and stems stay sample-aligned. The effects are
// decoded before the game starts; the music, which is most of the work, a slice at a time
// between frames once the first one is on the screen, and is handed to the game as clips in
// memory: some 30 MB written out as WAV and read back would stall a frame.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/web/clip_list.h"

struct AudioClip;

struct stb_vorbis;

namespace web_clips {

// One clip decoded a slice at a time. The decoded stream must hold exactly what the list says
// was encoded (rate, channels, lead + frames + lead): anything else is refused, never cut or
// padded into a sound of the wrong length.
class Decoder {
public:
    Decoder(std::string ogg, const clip_list::Entry& e);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Decodes at least `frames` more frames (fewer at the end); false once the clip is done or
    // refused.
    bool more(long frames);
    // The WAV bytes of the original once done; "" when refused or not done.
    std::string wav() const;
    // The original's samples as a clip once done, moved out without a copy (the decoder is
    // then empty); null when refused or not done.
    std::shared_ptr<AudioClip> take_clip();
    const clip_list::Entry& entry() const { return e_; }

private:
    std::string ogg_;
    clip_list::Entry e_;
    stb_vorbis* v_ = nullptr;
    std::vector<int16_t> pcm_;
    long got_ = 0;   // frames decoded so far, the lead included
    bool done_ = false, bad_ = false;
};

// Decodes one clip's Ogg bytes to the WAV bytes of the original; "" when they do not match
// the list.
std::string decode(const std::string& ogg, const clip_list::Entry& e);

// The clips listed in `dir`'s clips.txt; prints a line for a missing list and for each bad line.
std::vector<clip_list::Entry> read_list(const std::string& dir);

// Opens `dir`/NAME.ogg for decoding and removes it (the decoded clip takes its place in
// memory); null, with a line printed, when it cannot be read.
std::unique_ptr<Decoder> open(const std::string& dir, const clip_list::Entry& e);

// Writes a finished decoder's clip as `dir`/NAME.wav; false, with a line printed, when it was
// refused or cannot be written.
bool finish(const std::string& dir, const Decoder& d);

// A finished decoder's clip, moved out of it; null, with a line printed, when it was refused.
std::shared_ptr<AudioClip> take(const std::string& dir, Decoder& d);

// Decodes every listed clip in `dir` at once (NAME.ogg becomes NAME.wav); returns how many
// were written.
int decode_all(const std::string& dir);

}  // namespace web_clips
