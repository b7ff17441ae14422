// The rows of a tab-separated table as the game's tables are written (the words, the narration):
// the first row names the columns, and blank rows and rows that begin with '#' are comments. A
// Windows line end is no part of its row.
#pragma once

#include <string_view>

namespace sortie {

// Calls `on_row(number, line)` for each row that holds data, numbered from 1 as an editor counts.
template <class OnRow>
void for_each_table_row(std::string_view text, OnRow&& on_row) {
    int row = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++row;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (row == 1 || line.empty() || line[0] == '#') continue;
        on_row(row, line);
    }
}

}  // namespace sortie
