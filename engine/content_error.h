// ContentError: a fault in a file the game or its tools read (a picture, a definition file, a
// mission script, the narration table, a scenario, a replay), with the place it stands at. Every
// entry point catches this one type and reports it the same way.
#pragma once

#include <stdexcept>
#include <string>

namespace sortie {

class ContentError : public std::runtime_error {
public:
    // A fault at `line` and `column` (both from 1) of `file`: what() is "file:line:col: message",
    // the form editors jump to. A fault of a whole file (missing, or the game's own code needs
    // something it lacks) has line 0, and then what() is the message alone, which names the file.
    ContentError(std::string file, int line, int column, std::string message);

    // Fixed once made: what() is put together from them then.
    const std::string file;     // the file at fault, as it was named to the loader
    const int line;             // 0: the whole file
    const int column;
    const std::string message;  // what is wrong, without the place
};

}  // namespace sortie
