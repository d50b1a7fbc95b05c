// The browser build compiles the stb decoders it uses from Debian's stb headers; the
// desktop links Debian's libstb instead, which has no wasm build.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
