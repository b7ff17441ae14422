// tell_console: a line of the game's own on its standard error, "sortie: " before it — what a
// player who started the game from a terminal, or who opens the page's console, reads when
// something is amiss. Plain C output, not the C++ streams: the browser build carries none of
// their machinery, which would be a tenth of what a phone downloads before the title.
#pragma once

#include <cstdio>
#include <string_view>

namespace sortie {

inline void tell_console(std::string_view line) {
    std::fwrite("sortie: ", 1, 8, stderr);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace sortie
