/*
 * Turns sound list lines into checked entries and back.
 */
#include "platform/web/clip_list.h"
#include <sstream>

namespace clip_list {

bool parse_line(const std::string& line, Entry& out) {
    std::istringstream in(line);
    Entry e;
    std::string rest;
    // A sixth word makes the line bad.
    if (!(in >> e.name >> e.rate >> e.channels >> e.frames >> e.lead) || (in >> rest)) return false;
    // The name becomes part of a file path, so separators and double dots are refused.
    if (e.name.find('/') != std::string::npos || e.name.find("..") != std::string::npos || e.rate <= 0 ||
        e.rate > 768000 || e.channels < 1 || e.channels > 2 || e.frames < 0 || e.lead < 0)
        return false;
    // Written only here, so a refused line leaves out unchanged.
    out = e;
    return true;
}

std::string format_line(const Entry& e) {
    return e.name + " " + std::to_string(e.rate) + " " + std::to_string(e.channels) + " " +
           std::to_string(e.frames) + " " + std::to_string(e.lead);
}

}  // namespace clip_list
