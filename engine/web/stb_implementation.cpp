// The web build compiles stb's image reader and writer itself; the desktop build links Debian's
// shared library, which holds the same code.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
