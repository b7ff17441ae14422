// The desktop's font draws every letter of every words and narration table the game ships, in
// every language: a letter it lacks would show as a box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "headless/asset_paths.h"
#include "sdl/font_path.h"

namespace sortie {
namespace {

// The code points of UTF-8 `text`; a byte that begins no character is taken as U+FFFD, which the
// check then reports.
std::u32string code_points(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TEST(FontCoverage, TheDesktopFontDrawsEveryLetterOfEveryTable) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::string assets = assets_beside_executable();
    TTF_Font* font = TTF_OpenFont(find_font(assets).c_str(), 16);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int tables = 0;
    for (const std::string& folder : {assets, assets + "missions/"}) {
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            if (file.path().extension() != ".tsv") continue;
            ++tables;
            std::ifstream in(file.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            std::u32string missing;
            for (char32_t c : code_points(text)) {
                if (c >= 0x20 && missing.find(c) == std::u32string::npos && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) {
                    missing.push_back(c);
                }
            }
            std::string shown;
            for (char32_t c : missing) {
                char name[16];
                std::snprintf(name, sizeof name, "U+%04X ", static_cast<unsigned>(c));
                shown += name;
            }
            EXPECT_TRUE(missing.empty()) << file.path() << " has letters the font lacks: " << shown;
        }
    }
    EXPECT_GE(tables, 4) << "the words and narration tables, English and Spanish";
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
}  // namespace sortie
