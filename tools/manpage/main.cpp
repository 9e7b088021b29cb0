// manpage: writes the manual page made from the --help table to the file it is given.
#include <cstdio>
#include <string>
#include "manpage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: manpage OUT_FILE   (e.g. manpage build/tarvic.6)\n");
        return 2;
    }
    const std::string page = manpage::render();
    std::FILE* f = std::fopen(argv[1], "wb");
    bool ok = f && std::fwrite(page.data(), 1, page.size(), f) == page.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
