// Groups token lines into a tree: "layer", "instrument" and "pattern" open a
// block that runs to its matching "end"; every other line is a leaf.
#pragma once

#include <vector>

#include "sfx/lexer.hpp"

namespace sfx {

struct Node {
    Token head;
    std::vector<Token> args;
    std::vector<Node> children;
    bool block = false;
};

std::vector<Node> parse_blocks(const std::vector<TokenLine>& lines);

}  // namespace sfx
