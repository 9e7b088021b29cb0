// The WAV reader: RIFF chunks walked from byte 12, "fmt " for the format, channels and rate,
// "data" for the samples. Only 16-bit PCM in one or two channels is played; anything else
// would sound as noise.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "platform/mixer.h"

namespace wav {

// Null when the bytes hold no usable clip (too short, no data, a rate of 0, not 16-bit PCM in
// one or two channels). `why`, when given, says in English what was wrong: why there is no
// clip, or that the sound data was cut off (the clip then holds what is there).
std::shared_ptr<AudioClip> parse(const std::string& bytes, std::string* why = nullptr);
// The same from a file, reading the samples straight into the clip. `opened` tells a file
// that cannot be opened from one that holds no clip; a pipe or a folder in the file's place
// counts as there, and is refused at once as "not a regular file"; so do a file that may not
// be read and a loop of symbolic links, each named as such in `why`.
std::shared_ptr<AudioClip> load(const std::string& path, bool& opened, std::string* why = nullptr);
// The other way: a 16-bit PCM WAV file of `count` interleaved samples.
std::string encode(const int16_t* samples, size_t count, int rate, int channels);

}  // namespace wav
