// JsonPlaces finds each member where a lookup of its whole path, then of each shorter path, in a
// table of every member's path would: the places a content error names stay the same.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/asset_file.h"
#include "engine/json_places.h"
#include "headless/asset_paths.h"

namespace sortie {
namespace {

// Every member's place under its path, spelt out, the first written kept: what the places are
// compared against.
class PlacesByPath {
public:
    explicit PlacesByPath(std::string_view text) : text_(text) { value(""); }

    TextPlace at(std::string path) const {
        while (!path.empty()) {
            if (auto it = places_.find(path); it != places_.end()) return it->second;
            const auto slash = path.rfind('/');
            path.resize(slash == std::string::npos ? 0 : slash);
        }
        return {1, 1};
    }
    const std::map<std::string, TextPlace>& all() const { return places_; }

private:
    void value(const std::string& path) {
        space();
        if (i_ >= text_.size()) return;
        if (text_[i_] == '{' || text_[i_] == '[') return members(path, text_[i_] == '{');
        if (text_[i_] == '"') return static_cast<void>(string());
        while (i_ < text_.size() && std::string_view(",}] \t\n\r").find(text_[i_]) == std::string_view::npos) ++i_;
    }
    void members(const std::string& path, bool object) {
        ++i_;
        for (int index = 0;;) {
            space();
            if (i_ >= text_.size() || text_[i_] == '}' || text_[i_] == ']') break;
            if (text_[i_] == ',') {
                ++i_;
                continue;
            }
            const TextPlace at{line_, static_cast<int>(i_ - line_start_) + 1};
            const std::string key = path + (path.empty() ? "" : "/") + (object ? string() : std::to_string(index++));
            places_.emplace(key, at);
            space();
            if (object && i_ < text_.size() && text_[i_] == ':') ++i_;
            value(key);
        }
        ++i_;
    }
    std::string string() {
        std::string s;
        for (++i_; i_ < text_.size() && text_[i_] != '"'; ++i_) {
            if (text_[i_] == '\\' && i_ + 1 < text_.size()) ++i_;
            s += text_[i_];
        }
        ++i_;
        return s;
    }
    void space() {
        for (; i_ < text_.size() && std::string_view(" \t\n\r").find(text_[i_]) != std::string_view::npos; ++i_) {
            if (text_[i_] == '\n') line_start_ = i_ + 1, ++line_;
        }
    }

    std::string_view text_;
    std::map<std::string, TextPlace> places_;
    std::size_t i_ = 0, line_start_ = 0;
    int line_ = 1;
};

// Every member's path, each cut short at each slash, each with a missing member and a stray
// slash added: the paths the loaders ask for and the ones they may ask for in vain.
std::vector<std::string> paths_to_ask(const PlacesByPath& reference) {
    std::vector<std::string> paths{"", "/", "nothing", "nothing/at/all"};
    for (const auto& [path, place] : reference.all()) {
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
            paths.push_back(path.substr(0, slash));
        }
        paths.insert(paths.end(), {path, path + "/missing", path + "/", "/" + path, path + "x"});
    }
    return paths;
}

void expect_same_places(const std::string& name, const std::string& text) {
    const PlacesByPath reference(text);
    const JsonPlaces places(text);
    for (const std::string& path : paths_to_ask(reference)) {
        const TextPlace want = reference.at(path), got = places.at(path);
        EXPECT_EQ(got.line, want.line) << name << ": '" << path << "'";
        EXPECT_EQ(got.column, want.column) << name << ": '" << path << "'";
    }
}

TEST(JsonPlaces, FindsWhatAWholePathLookupFindsInTheShippedFiles) {
    for (const char* file : {"prefabs.json", "spawns.json", "sprites.json"}) {
        expect_same_places(file, read_asset_file(assets_beside_executable() + file));
    }
}

TEST(JsonPlaces, FindsWhatAWholePathLookupFindsInOddTexts) {
    const struct { const char* name; const char* text; } cases[] = {
        {"nested arrays", "[[1, [2, 3]], {\"a\": [4, {\"b\": 5}]}]"},
        {"a key given twice", "{\"a\": 1,\n \"a\": {\"b\": 2}}"},
        {"a key with a slash", "{\"a/b\": 1, \"a\": {\"b\": 2, \"c\": 3}}"},
        {"a slash key written later", "{\"a\": {\"b\": 2}, \"a/b\": {\"c\": 1}}"},
        {"an empty key", "{\"\": {\"x\": 1, \"\": {\"y\": 2}}, \"x\": 3, \"a\": {\"\": {\"z\": 4}}}"},
        {"escapes in keys", "{\"q\\\"uote\": {\"back\\\\slash\": [true]}, \"\\/\": 0}"},
        {"lines and tabs", "{\n\t\"sprites\": {\r\n\t\t\"Bunker\": {\"size\": [1,\n 2]}\n\t}\n}\n"},
        {"a scalar alone", "42"},
        {"nothing", ""},
    };
    for (const auto& c : cases) expect_same_places(c.name, c.text);
}

}  // namespace
}  // namespace sortie
