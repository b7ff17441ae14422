// Tokenizer for recipe files.
#include "sfx/lexer.hpp"

namespace sfx {
namespace {

// Splits recipe text into lines of tokens separated by blanks, each token with a line and column
// counted from 1. Blank and comment-only lines are dropped but still counted, so locations match
// the file. A carriage return counts as a blank, which lets files with Windows line endings
// through.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

TokenLine split_line(std::string_view text, int line_number) {
    TokenLine tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (is_space(text[i])) {
            ++i;
            continue;
        }
        // Only a '#' at the start of a token begins a comment, so a note such as F#3 stays whole.
        if (text[i] == '#') break;
        const std::size_t start = i;
        while (i < text.size() && !is_space(text[i])) ++i;
        tokens.push_back(Token{std::string(text.substr(start, i - start)),
                               Location{line_number, static_cast<int>(start) + 1}});
    }
    return tokens;
}

}  // namespace

std::vector<TokenLine> tokenize(std::string_view source) {
    std::vector<TokenLine> lines;
    int line_number = 0;
    std::size_t pos = 0;
    while (pos < source.size()) {
        std::size_t end = source.find('\n', pos);
        // The last line may lack a newline; pos then moves past the end and the loop stops.
        if (end == std::string_view::npos) end = source.size();
        ++line_number;
        TokenLine tokens = split_line(source.substr(pos, end - pos), line_number);
        if (!tokens.empty()) lines.push_back(std::move(tokens));
        pos = end + 1;
    }
    return lines;
}

}  // namespace sfx
