// render_icon: rasterises the app icon's SVG to a PNG of the given size, with the same rasteriser
// the game draws its sprites with. Usage: render_icon ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon ICON.svg SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!picture || IMG_SavePNG(picture, argv[3]) != 0) {
        std::fprintf(stderr, "render_icon: %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(picture);
    return 0;
}
