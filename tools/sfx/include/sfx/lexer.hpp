// Splits recipe text into lines of whitespace-separated tokens, remembering
// where each token sits so later stages can report exact positions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sfx/error.hpp"

namespace sfx {

struct Token {
    std::string text;
    Location where;
};

using TokenLine = std::vector<Token>;

// A comment starts with '#' at the beginning of a token, so that note names
// such as F#4 survive intact. Blank and comment-only lines are dropped.
std::vector<TokenLine> tokenize(std::string_view source);

}  // namespace sfx
