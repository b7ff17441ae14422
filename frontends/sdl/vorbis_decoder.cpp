// The Ogg Vorbis decoder the music streams use, built here from Debian's libstb-dev (the mixer
// keeps its own decoder to itself). Its own code, so built without our warnings or sanitizers.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
