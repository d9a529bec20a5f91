// stb_truetype's implementation, compiled from libstb-dev's header into the launcher, so that the
// program links none of Debian's libstb (whose stb_image would bring every image decoder along).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
