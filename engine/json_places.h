// JsonPlaces: where each member of a JSON text stands, so that a fault found after the text has
// been parsed (a prefab without its sprite, a frame rate out of range) is reported at its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sortie {

struct TextPlace {
    int line = 0;    // from 1; 0 when the place is not known
    int column = 0;  // from 1, in bytes
};

// The line and column of the byte at `offset` (from 0) in `text`.
TextPlace place_of_offset(std::string_view text, std::size_t offset);

// A JSON library's message (`what`) without its "[json.exception.…] " tag, nor the "parse error at
// line L, column C: " that a place given as file:line:col already says.
std::string json_fault_reason(std::string what);

class JsonPlaces {
public:
    // `text` must be JSON that has already been parsed without fault.
    explicit JsonPlaces(std::string_view text);

    // The place of the member at `path` ("prefabs/Bunker/sprite", array elements by their index
    // from 0): its key for a member of an object, its value for an element of an array. A path
    // that names nothing gives the place of the nearest member above it that is there.
    TextPlace at(std::string_view path) const;

    // One member, in the order they are written; its children follow one another by `next`.
    struct Member {
        std::string key;       // an element of an array: its index
        TextPlace place;
        int first_child = -1;  // -1: none
        int next = -1;
    };

private:
    struct Found {
        int member = -1;
        std::size_t length = 0;  // of the path matched
    };
    // Matches the rest of `path` after its first `matched` characters against the children of `member`.
    void match(std::string_view path, int member, std::size_t matched, Found& best) const;

    std::vector<Member> members_;  // [0] stands for the whole text
};

}  // namespace sortie
