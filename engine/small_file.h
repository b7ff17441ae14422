// read_small_file: the whole of a file that the game or the simulator is handed from outside
// (a save, a scenario, a replay), read only when it is an ordinary file of a sensible size.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace sortie {

// The whole text of the regular file at `path` (links followed), or nothing, with `why` set to a
// few words, when it cannot be opened, is not a regular file (a FIFO, a device, a folder) or holds
// more than `limit` bytes. Nothing here ever waits on a writer or reads without end.
std::optional<std::string> read_small_file(const std::string& path, std::size_t limit, std::string* why = nullptr);

// How a limit is told in a message: "64 KB", "16 MB".
std::string size_words(std::size_t bytes);

}  // namespace sortie
