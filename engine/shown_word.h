// shown_word: a word from the user's own text, as an error message shows it. A long word is cut,
// so that a message stays a line however much text it complains about.
#pragma once

#include <string>
#include <string_view>

namespace sortie {

inline std::string shown_word(std::string_view word) {
    constexpr std::size_t kLongest = 40;
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about "'" + std::string(...).
    std::string shown = "'";
    shown.append(word.substr(0, kLongest));
    if (word.size() <= kLongest) return shown.append("'");
    return shown.append("...' (").append(std::to_string(word.size())).append(" characters)");
}

// The text without a UTF-8 byte-order mark at its start, which some editors write.
inline std::string_view without_byte_order_mark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

}  // namespace sortie
