// icongen: writes the game's icon as PNGs, one per size asked for.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "icon.h"

// Returns the exit code 2, so main can print the help and leave in one statement.
static int usage() {
    std::fprintf(stderr,
                 "usage: icongen [--full-bleed] OUT_DIR SIZE [SIZE...]\n"
                 "  writes OUT_DIR/tarvic-SIZE.png for every SIZE (16..4096 pixels, square)\n"
                 "  --full-bleed  backdrop to the edges and the ship kept to the middle, for\n"
                 "                platforms that cut their own shape (e.g. maskable web icons)\n"
                 "examples:\n"
                 "  icongen build/icons 32 64 128 256 512     # the desktop launcher sizes\n"
                 "  icongen --full-bleed build/web/icons 192 512\n");
    return 2;
}

int main(int argc, char** argv) {
    icon::Shape shape = icon::Shape::Rounded;
    // Everything that is not an option, in order: the output folder first, then the sizes. The
    // options may stand anywhere among them.
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full-bleed") == 0) shape = icon::Shape::FullBleed;
        else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return usage();
        else rest.push_back(argv[i]);
    }
    if (rest.size() < 2) return usage();
    // All sizes are checked before the first picture is drawn, so "32 64 big" writes nothing.
    std::vector<int> sizes;
    for (size_t i = 1; i < rest.size(); ++i) {
        char* end = nullptr;
        long n = std::strtol(rest[i].c_str(), &end, 10);
        // Rejects text without a number, trailing characters as in "64px", and numbers out of
        // range; strtol clamps huge ones, which then exceed 4096. Below 16, icon::draw would
        // enlarge the picture and the file name would no longer match.
        if (end == rest[i].c_str() || *end != '\0' || n < 16 || n > 4096) {
            std::fprintf(stderr, "icongen: bad size '%s'\n", rest[i].c_str());
            return usage();
        }
        sizes.push_back(int(n));
    }
    for (int n : sizes) {
        std::string path = rest[0] + "/tarvic-" + std::to_string(n) + ".png";
        // Stops at the first failure; icons already written stay.
        if (write_png(path, icon::draw(n, shape)) != 0) {
            std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
