/*
 * Builds a manual page as one roff string from the help table. render lays out the sections in
 * order and calls entries for the items of each group; table text goes through escape on the way,
 * while the fixed strings have their roff escapes written in by hand.
 */
#include "manpage.h"
#include "core/help.h"

namespace manpage {

std::string escape(const std::string& text) {
    std::string out;
    // Works byte by byte, so --auto becomes \-\-auto. A newline turns into a space, or the text
    // after it could start with a dot and be taken for a request.
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else if (c == '\'') out += "\\(aq";
        else if (c == '\n') out += ' ';
        else out += c;
    }
    // A line that starts with . or ' would be read as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

namespace {

void entries(std::string& out, const help::Group& g) {
    for (const help::Entry& e : g.entries) {
        // .TP takes the next line as the tag and what follows as its indented body, so the names
        // must stay on one line, which escape ensures.
        out += ".TP\n.B " + escape(e.names) + "\n" + escape(e.what) + "\n";
    }
}

}  // namespace

std::string render() {
    const std::string version = help::version();
    std::string out;
    out += ".TH TARVIC 6 \"\" \"tarvic " + version + "\" \"Games\"\n";
    out += ".SH NAME\ntarvic \\- neon pixel\\-art vertical shoot\\-\\(aqem\\-up\n";
    out += ".SH SYNOPSIS\n.B tarvic\n[\\fISWITCH\\fR...]\n";
    out += ".SH DESCRIPTION\n" + escape(help::intro()) + "\n";
    out += ".PP\nDrag, the arrows or W A S D steer; Enter or Space choose; Escape goes back and pauses a run.\n";
    // The environment is a section of its own in a manual page; every other group is a
    // subsection of the switches.
    const help::Group* environment = nullptr;
    out += ".SH OPTIONS\n";
    for (const help::Group& g : help::groups()) {
        // Matched by exact title: under another name the group would become one more .SS of the
        // switches.
        if (std::string(g.title) == "Environment") {
            environment = &g;
            continue;
        }
        out += ".SS " + escape(g.title) + "\n";
        entries(out, g);
    }
    if (environment) {
        out += ".SH ENVIRONMENT\n";
        entries(out, *environment);
    }
    out += ".SH FILES\n"
           ".TP\n.I $XDG_DATA_HOME/tarvic/tarvic_save.json\n"
           "the save (usually in ~/.local/share/tarvic/), replaced atomically, never deleted\n"
           ".TP\n.I /usr/share/tarvic/audio/\n"
           "the sounds and music of an installed game (../share/tarvic/ beside the executable)\n";
    return out;
}

}  // namespace manpage
