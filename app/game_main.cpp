// sortie: the game in a window.
#include "sdl/app.h"

int main(int argc, char** argv) { return sortie::run_game(argc, argv); }
