// The WAV reader: RIFF chunks walked from byte 12, "fmt " for channels and rate, "data" for
// the samples, always read as 16-bit little-endian PCM.
#pragma once
#include <memory>
#include <string>
#include "platform/mixer.h"

namespace wav {

// Null when the bytes hold no usable clip (too short, no data, a rate of 0).
std::shared_ptr<AudioClip> parse(const std::string& bytes);
// The same from a file, reading the samples straight into the clip. `opened` tells a file
// that cannot be opened from one that holds no clip.
std::shared_ptr<AudioClip> load(const std::string& path, bool& opened);

}  // namespace wav
