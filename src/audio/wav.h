// The WAV reader: RIFF chunks walked from byte 12, "fmt " for channels and rate, "data" for
// the samples, always read as 16-bit little-endian PCM.
#pragma once
#include <string>
#include "platform/mixer.h"

namespace wav {

// Null when the bytes hold no usable clip (too short, no data, a rate of 0).
ClipPtr parse(const std::string& bytes);

}  // namespace wav
