// JsonPlaces: one pass over the text, recording each member's key and place in a tree.
#include "engine/json_places.h"

namespace sortie {

TextPlace place_of_offset(std::string_view text, std::size_t offset) {
    TextPlace p{1, 1};
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

namespace {

// A walk over valid JSON; it only needs to find where each value starts and ends.
class Walk {
public:
    Walk(std::string_view text, std::vector<JsonPlaces::Member>& members) : text_(text), members_(members) {}

    void value(int parent) {
        space();
        if (i_ >= text_.size()) return;
        const char c = text_[i_];
        if (c == '{') object(parent);
        else if (c == '[') array(parent);
        else if (c == '"') string(nullptr);
        else while (i_ < text_.size() && !is_end_of_word(text_[i_])) ++i_;
    }

private:
    static bool is_end_of_word(char c) { return c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    void space() {
        while (i_ < text_.size() && (text_[i_] == ' ' || text_[i_] == '\t' || text_[i_] == '\n' || text_[i_] == '\r')) advance();
    }
    void advance() {
        if (text_[i_] == '\n') {
            ++line_;
            line_start_ = i_ + 1;
        }
        ++i_;
    }
    TextPlace here() const { return {line_, static_cast<int>(i_ - line_start_) + 1}; }

    // Past the text between the quotes, into `out` if given, escapes taken as the character they
    // protect (the game's own names need no more).
    void string(std::string* out) {
        ++i_;
        while (i_ < text_.size() && text_[i_] != '"') {
            if (text_[i_] == '\\' && i_ + 1 < text_.size()) ++i_;
            if (out) *out += text_[i_];
            advance();
        }
        ++i_;
    }

    // A new member under `parent`, last of its children; its index.
    int add(int parent, int& last_child, TextPlace at) {
        const int index = static_cast<int>(members_.size());
        members_.push_back({{}, at, -1, -1});
        if (last_child < 0) members_[static_cast<std::size_t>(parent)].first_child = index;
        else members_[static_cast<std::size_t>(last_child)].next = index;
        last_child = index;
        return index;
    }

    void object(int parent) {
        ++i_;
        int last_child = -1;
        while (true) {
            space();
            if (i_ >= text_.size() || text_[i_] == '}') break;
            if (text_[i_] == ',') {
                ++i_;
                continue;
            }
            const int member = add(parent, last_child, here());
            std::string key;
            string(&key);
            members_[static_cast<std::size_t>(member)].key = std::move(key);
            space();
            if (i_ < text_.size() && text_[i_] == ':') ++i_;
            value(member);
        }
        ++i_;
    }

    void array(int parent) {
        ++i_;
        int last_child = -1;
        int index = 0;
        while (true) {
            space();
            if (i_ >= text_.size() || text_[i_] == ']') break;
            if (text_[i_] == ',') {
                ++i_;
                continue;
            }
            const int member = add(parent, last_child, here());
            members_[static_cast<std::size_t>(member)].key = std::to_string(index++);
            value(member);
        }
        ++i_;
    }

    std::string_view text_;
    std::vector<JsonPlaces::Member>& members_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::size_t line_start_ = 0;
};

}  // namespace

JsonPlaces::JsonPlaces(std::string_view text) {
    members_.push_back({{}, {1, 1}, -1, -1});  // the whole text, which no path names
    Walk(text, members_).value(0);
}

// A member's path is its parent's, a slash and its key; or the key alone under the whole text or
// under a member whose path is empty. `path` is matched as far as a slash or its end: the member
// of the longest such match wins, and of two with the same path the first written, as a lookup of
// the path and then of each shorter one would find.
void JsonPlaces::match(std::string_view path, int member, std::size_t matched, Found& best) const {
    const std::size_t from = matched == 0 ? 0 : matched + 1;
    for (int c = members_[static_cast<std::size_t>(member)].first_child; c >= 0; c = members_[static_cast<std::size_t>(c)].next) {
        const Member& child = members_[static_cast<std::size_t>(c)];
        const std::size_t end = from + child.key.size();
        if (end > path.size() || path.compare(from, child.key.size(), child.key) != 0) continue;
        if (end == 0) {
            match(path, c, 0, best);  // a member whose path is empty: its children's are their keys
            continue;
        }
        if (end < path.size() && path[end] != '/') continue;
        if (end > best.length || (end == best.length && c < best.member)) best = {c, end};
        if (end < path.size()) match(path, c, end, best);
    }
}

TextPlace JsonPlaces::at(std::string_view path) const {
    Found best;
    if (!path.empty()) match(path, 0, 0, best);
    return best.member < 0 ? TextPlace{1, 1} : members_[static_cast<std::size_t>(best.member)].place;
}

std::string json_fault_reason(std::string why) {
    if (const auto tag = why.find("] "); tag != std::string::npos) why.erase(0, tag + 2);
    if (why.rfind("parse error", 0) == 0) {
        if (const auto colon = why.find(": "); colon != std::string::npos) why.erase(0, colon + 2);
    }
    return why;
}

}  // namespace sortie
