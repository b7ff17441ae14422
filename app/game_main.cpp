// sortie: the game in a window.
#include "platform/sdl/app.h"

int main(int argc, char** argv) { return sortie::run_game(argc, argv); }
