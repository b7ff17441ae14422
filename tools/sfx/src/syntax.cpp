// Block structure of recipe files.
#include "sfx/syntax.hpp"

#include <string_view>

#include "sfx/error.hpp"

namespace sfx {
namespace {

// Folds a flat list of token lines into a tree of nodes. BlockParser::body calls itself when a
// line opens a block, and every level advances the same cursor, so the caller resumes just after
// the nested 'end'.
bool opens_block(std::string_view word) {
    return word == "layer" || word == "instrument" || word == "pattern";
}

class BlockParser {
public:
    explicit BlockParser(const std::vector<TokenLine>& lines) : lines_(lines) {}

    // Reads up to the 'end' that closes owner, or to the last line when owner is null. Running out
    // of lines inside a block is reported at the block's opening word, not at the end of the text.
    std::vector<Node> body(const Node* owner) {
        std::vector<Node> nodes;
        // Pattern rows start with instrument names, which must never be
        // mistaken for block keywords.
        const bool rows_only = owner != nullptr && owner->head.text == "pattern";
        while (next_ < lines_.size()) {
            const TokenLine& line = lines_[next_++];
            // Needs at least one token per line, since front() on an empty line is undefined.
            Node node{line.front(), {line.begin() + 1, line.end()}, {}, false};
            if (node.head.text == "end") {
                if (owner == nullptr)
                    throw RecipeError(node.head.where, "'end' without a block to close");
                if (!node.args.empty())
                    throw RecipeError(node.args.front().where, "unexpected text after 'end'");
                return nodes;
            }
            if (!rows_only && opens_block(node.head.text)) {
                node.block = true;
                node.children = body(&node);
            }
            nodes.push_back(std::move(node));
        }
        if (owner != nullptr)
            throw RecipeError(owner->head.where,
                              "'" + owner->head.text + "' block is missing its 'end'");
        return nodes;
    }

private:
    const std::vector<TokenLine>& lines_;
    std::size_t next_ = 0;
};

}  // namespace

std::vector<Node> parse_blocks(const std::vector<TokenLine>& lines) {
    return BlockParser(lines).body(nullptr);
}

}  // namespace sfx
