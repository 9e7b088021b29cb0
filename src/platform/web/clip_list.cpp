#include "platform/web/clip_list.h"
#include <sstream>

namespace clip_list {

namespace {

void put16(std::string& s, uint16_t v) {
    s += char(v & 0xff);
    s += char(v >> 8);
}

void put32(std::string& s, uint32_t v) {
    put16(s, uint16_t(v & 0xffff));
    put16(s, uint16_t(v >> 16));
}

}  // namespace

bool parse_line(const std::string& line, Entry& out) {
    std::istringstream in(line);
    Entry e;
    std::string rest;
    if (!(in >> e.name >> e.rate >> e.channels >> e.frames >> e.lead) || (in >> rest)) return false;
    if (e.name.find('/') != std::string::npos || e.name.find("..") != std::string::npos || e.rate <= 0 ||
        e.rate > 768000 || e.channels < 1 || e.channels > 2 || e.frames < 0 || e.lead < 0)
        return false;
    out = e;
    return true;
}

std::string format_line(const Entry& e) {
    return e.name + " " + std::to_string(e.rate) + " " + std::to_string(e.channels) + " " +
           std::to_string(e.frames) + " " + std::to_string(e.lead);
}

std::string wav_bytes(const int16_t* samples, size_t count, int rate, int channels) {
    std::string s;
    uint32_t data = uint32_t(count * 2);
    s.reserve(44 + data);
    s += "RIFF";
    put32(s, 36 + data);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, uint16_t(channels));
    put32(s, uint32_t(rate));
    put32(s, uint32_t(rate * channels * 2));
    put16(s, uint16_t(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, data);
    for (size_t i = 0; i < count; ++i) put16(s, uint16_t(samples[i]));
    return s;
}

}  // namespace clip_list
