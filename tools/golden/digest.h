// Hashes for the golden output: a scene as it would be drawn, an image, a run of audio.
// Only what a player can see or hear goes in; ids, addresses and creation counters stay out,
// so a program that builds the same picture another way hashes the same.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "platform/scene.h"

class Hasher {
public:
    void word(uint64_t v) {
        h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xff51afd7ed558ccdull;
        h_ ^= h_ >> 33;
    }
    void real(float f);  // -0 as 0, every NaN as one
    void real(double d) { real(float(d)); }
    void bytes(const void* data, size_t n);
    void text(const std::string& s) { word(s.size()); bytes(s.data(), s.size()); }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0x243F6A8885A308D3ull;
};

std::string hex(uint64_t v);

// The visible sprites of a scene in draw order: texture pixels, region, anchor, world
// transform, tint, opacity, layer, blend, glow material and canvas shapes. Texture pixel
// hashes are kept per texture and version, so a second of play does not rehash the backdrop.
class SceneDigest {
public:
    struct Result {
        uint64_t hash = 0;
        size_t sprites = 0;
    };
    Result of(const Scene& scene);

private:
    uint64_t texture_hash(const Texture& t);
    std::map<uint64_t, std::pair<uint64_t, uint64_t>> tex_;  // id -> (version, pixel hash)
    std::vector<Scene::Drawn> drawn_;
};

uint64_t image_hash(const Image& img);
