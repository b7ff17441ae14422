// list_narration: prints the narration lines each mission script needs (mission, line, kind),
// and on stderr its steps per phase and the seconds of an unbroken run. A writing aid.
#include <cstdio>
#include <fstream>
#include <sstream>
#include "missions/script_parser.h"
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i]); std::stringstream ss; ss << in.rdbuf();
    try {
      auto s = sortie::parse_mission_script(ss.str(), argv[i]);
      for (auto& [n, k] : s.narration) std::printf("%d\t%d\t%s\n", s.number, n, k.c_str());
      auto v = s.steps_per_phase(); std::fprintf(stderr, "mission %d:", s.number); for (int x : v) std::fprintf(stderr, " %d", x); std::fprintf(stderr, " => %d s\n", s.unbroken_seconds());
    } catch (std::exception& e) { std::fprintf(stderr, "%s\n", e.what()); }
  }
}
