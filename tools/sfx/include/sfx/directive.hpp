// Reads the arguments of one recipe line: positional values plus key=value
// options, rejecting anything the directive does not understand.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "sfx/syntax.hpp"

namespace sfx {

double parse_number(const Token& token);
double parse_number(const Token& token, double lo, double hi);
int parse_integer(const Token& token, int lo, int hi);

class Directive {
public:
    explicit Directive(const Node& node);

    const Token& head() const { return head_; }
    const std::vector<Token>& positional() const { return positional_; }

    // Throws unless the number of positional values lies in [min, max].
    void expect_values(std::size_t min, std::size_t max) const;
    double number(std::size_t index, double lo, double hi) const;

    // The value of key=value, located at the value itself.
    std::optional<Token> take(std::string_view key);
    std::optional<double> take_number(std::string_view key, double lo, double hi);

    // Rejects options that no take() asked for.
    void finish() const;

private:
    struct Option {
        Token key;
        Token value;
        bool used = false;
    };

    Token head_;
    std::vector<Token> positional_;
    std::vector<Option> options_;
};

}  // namespace sfx
