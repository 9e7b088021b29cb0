// The manual page tarvic.6, set in roff from the table --help prints.
#pragma once
#include <string>

namespace manpage {

// Text made safe for a roff line: hyphens as minus signs (so switches can be copied and
// searched), backslashes and apostrophes escaped, a leading control character neutralised.
std::string escape(const std::string& text);

// The whole page.
std::string render();

}  // namespace manpage
