// JsonPlaces: one pass over the text, recording each member's place under its path.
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
    Walk(std::string_view text, std::map<std::string, TextPlace>& places) : text_(text), places_(places) {}

    void value(const std::string& path) {
        space();
        if (i_ >= text_.size()) return;
        const char c = text_[i_];
        if (c == '{') object(path);
        else if (c == '[') array(path);
        else if (c == '"') string();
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

    // The text between the quotes, escapes taken as the character they protect (the game's own
    // names need no more).
    std::string string() {
        std::string s;
        ++i_;
        while (i_ < text_.size() && text_[i_] != '"') {
            if (text_[i_] == '\\' && i_ + 1 < text_.size()) ++i_;
            s += text_[i_];
            advance();
        }
        ++i_;
        return s;
    }

    void object(const std::string& path) {
        ++i_;
        while (true) {
            space();
            if (i_ >= text_.size() || text_[i_] == '}') break;
            if (text_[i_] == ',') {
                ++i_;
                continue;
            }
            const TextPlace at = here();
            const std::string key = path + (path.empty() ? "" : "/") + string();
            places_.emplace(key, at);
            space();
            if (i_ < text_.size() && text_[i_] == ':') ++i_;
            value(key);
        }
        ++i_;
    }

    void array(const std::string& path) {
        ++i_;
        int index = 0;
        while (true) {
            space();
            if (i_ >= text_.size() || text_[i_] == ']') break;
            if (text_[i_] == ',') {
                ++i_;
                continue;
            }
            const std::string key = path + (path.empty() ? "" : "/") + std::to_string(index++);
            places_.emplace(key, here());
            value(key);
        }
        ++i_;
    }

    std::string_view text_;
    std::map<std::string, TextPlace>& places_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::size_t line_start_ = 0;
};

}  // namespace

JsonPlaces::JsonPlaces(std::string_view text) { Walk(text, places_).value(""); }

TextPlace JsonPlaces::at(std::string path) const {
    while (!path.empty()) {
        if (auto it = places_.find(path); it != places_.end()) return it->second;
        const auto slash = path.rfind('/');
        path.resize(slash == std::string::npos ? 0 : slash);
    }
    return {1, 1};
}

std::string json_fault_reason(std::string why) {
    if (const auto tag = why.find("] "); tag != std::string::npos) why.erase(0, tag + 2);
    if (why.rfind("parse error", 0) == 0) {
        if (const auto colon = why.find(": "); colon != std::string::npos) why.erase(0, colon + 2);
    }
    return why;
}

}  // namespace sortie
