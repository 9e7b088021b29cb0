// The site ships its sounds as Ogg Vorbis; the game reads WAV files. Before the game starts,
// every clip in the folder's clips.txt is decoded back into NAME.wav beside it, cut to the
// exact frame count of the WAV it was made from, so loops stay whole bars and stems stay
// sample-aligned.
#pragma once
#include <string>
#include "platform/web/clip_list.h"

namespace web_clips {

// Decodes one clip's Ogg bytes to the WAV bytes of the original; "" when they do not decode
// to the listed rate and channels.
std::string decode(const std::string& ogg, const clip_list::Entry& e);

// Decodes every listed clip in `dir` (NAME.ogg becomes NAME.wav); returns how many were
// written and prints a line for each that was not.
int decode_all(const std::string& dir);

}  // namespace web_clips
