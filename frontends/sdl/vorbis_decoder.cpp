// The Ogg Vorbis decoder's code (sdl/vorbis.h), built once here. Not ours, so built without our
// warnings or sanitizers.
#define SORTIE_VORBIS_IMPLEMENTATION
#include "sdl/vorbis.h"
