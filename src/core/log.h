// The game's two output channels: diagnostic lines on standard output and the faults a
// player should know of on standard error. Tests and tools capture them through the sinks.
#pragma once
#include <functional>
#include <string>

struct Log {
    std::function<void(const std::string&)> out_sink;  // diagnostic lines; none: standard output
    std::function<void(const std::string&)> err_sink;  // warnings; none: standard error
    // One diagnostic line, flushed.
    void line(const std::string& text) const;
    // One English line, "tarvic: " before it on standard error.
    void warn(const std::string& text) const;
};
