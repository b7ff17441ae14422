// render_icon: rasterises the app icon's SVG to a PNG of the given size, with the same rasteriser
// the game draws its sprites with. Usage: render_icon ICON.svg SIZE OUT.png
// The PNG is written with libpng itself: the browser build's image library reads SVG only.
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes the picture as 8-bit RGBA, compressed as far as libpng goes.
bool save_png(SDL_Surface* picture, const char* path) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&image, path, 0, rgba->pixels, rgba->pitch, nullptr) != 0;
    if (!ok) SDL_SetError("%s", image.message);
    SDL_FreeSurface(rgba);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon ICON.svg SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!picture || !save_png(picture, argv[3])) {
        std::fprintf(stderr, "render_icon: %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(picture);
    return 0;
}
