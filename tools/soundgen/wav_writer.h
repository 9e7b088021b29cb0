// Writes 16-bit PCM WAV files.
#pragma once
#include <string>
#include <vector>

// Interleaved samples in -1..1 (clamped); false when the file cannot be written.
bool write_wav(const std::string& path, const std::vector<float>& samples, int channels, int rate);
