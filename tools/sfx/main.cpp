// sortie-sfx RECIPE_DIR OUT_DIR: synthesises the game's sounds at build time.
#include <iostream>

#include "sfx/tool.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sortie-sfx RECIPE_DIR OUT_DIR\n";
        return 2;
    }
    return sfx::run_tool(argv[1], argv[2], std::cerr);
}
