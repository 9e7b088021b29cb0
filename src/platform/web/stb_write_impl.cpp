// The desktop links Debian's libstb, which carries the PNG writer; the browser build
// compiles it here.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
