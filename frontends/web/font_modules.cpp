// The browser build's font engine holds only what the game's one font needs: TrueType outlines,
// hinted by the font's own instructions and drawn smooth (the auto-hinter, for fonts without
// hints, draws none of this font's letters: the screens are the same to the pixel without it,
// and the download 23 kB smaller). FreeType's own
// start-up registers every font format it was built with (Type 1, CFF, CID, PFR, bitmap fonts,
// the PostScript glyph-name tables), which would all be in the download; SDL_ttf starts FreeType
// through these two functions, so they are given here with the short list.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_SYSTEM_H

#include <cstdlib>

extern "C" {

extern const FT_Module_Class tt_driver_class;
extern const FT_Module_Class sfnt_module_class;
extern const FT_Module_Class ft_smooth_renderer_class;

namespace {

void* allocate(FT_Memory, long size) { return std::malloc(static_cast<std::size_t>(size)); }
void release(FT_Memory, void* block) { std::free(block); }
void* reallocate(FT_Memory, long, long size, void* block) { return std::realloc(block, static_cast<std::size_t>(size)); }

FT_MemoryRec_ heap = {nullptr, allocate, release, reallocate};

}  // namespace

FT_Error FT_Init_FreeType(FT_Library* library) {
    if (const FT_Error error = FT_New_Library(&heap, library)) return error;
    const FT_Module_Class* const modules[] = {&sfnt_module_class, &tt_driver_class, &ft_smooth_renderer_class};
    for (const FT_Module_Class* module : modules) {
        if (const FT_Error error = FT_Add_Module(*library, module)) {
            FT_Done_Library(*library);
            *library = nullptr;
            return error;
        }
    }
    return FT_Err_Ok;
}

FT_Error FT_Done_FreeType(FT_Library library) { return FT_Done_Library(library); }

}  // extern "C"
