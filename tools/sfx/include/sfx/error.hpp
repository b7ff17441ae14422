// Recipe problems carry the place in the file where they were found, so the
// tool can point the sound designer straight at the offending token.
#pragma once

#include <stdexcept>
#include <string>

namespace sfx {

struct Location {
    int line = 1;
    int col = 1;
};

class RecipeError : public std::runtime_error {
public:
    RecipeError(Location where, const std::string& message)
        : std::runtime_error(message), where_(where) {}

    Location where() const { return where_; }

private:
    Location where_;
};

}  // namespace sfx
