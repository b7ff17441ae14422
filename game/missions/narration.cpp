// Narration table parser.
#include "missions/narration.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/content_error.h"
#include "engine/table_rows.h"
#include "missions/script_parser.h"

namespace sortie {

// Rows are checked field by field from left to right, and the first fault throws, so a caller
// never receives a partly read table.
Narration Narration::parse(std::string_view text, const std::string& file) {
    Narration n;
    for_each_table_row(text, [&](int row, std::string_view line) {
        // The fields and their columns; a fifth is counted only to refuse the row.
        std::array<std::pair<std::string_view, int>, 5> fields;
        std::size_t count = 0;
        std::size_t start = 0;
        // Splits at tabs and notes each field's column, counted from 1: in a row starting 3, tab,
        // 12, tab, the fields begin at columns 1, 3 and 6. A tab inside the text makes a fifth
        // field, and the row is refused.
        while (count < fields.size()) {
            const std::size_t tab = line.find('\t', start);
            fields[count++] = {line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start),
                               static_cast<int>(start) + 1};
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        // Always throws, so the code after a failed check can rely on what was checked.
        auto fail = [&](int column, const std::string& message) {
            throw ContentError(file, row, column, message);
        };
        if (count != 4) fail(1, "a row holds mission, line, kind and text, separated by tabs");
        auto whole = [&](std::size_t i) {
            int v = 0;
            const auto [s, col] = fields[i];
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            // The whole field must be digits: "3a" stops short of the end, an empty field or a
            // number too large for an int sets `ec`, and 0 or -1 fails the last test.
            if (ec != std::errc() || p != s.data() + s.size() || v < 1) fail(col, "expected a number from 1, found '" + std::string(s) + "'");
            return v;
        };
        const int mission = whole(0), number = whole(1);
        const std::string_view kind = fields[2].first;
        if (!is_narration_kind(kind)) fail(fields[2].second, "no narration kind is called '" + std::string(kind) + "'");
        const std::string_view said = fields[3].first;
        // Both limits are inclusive.
        if (said.size() < kShortest || said.size() > kLongest) {
            fail(fields[3].second, "a line is 7 to 100 characters long; this one is " + std::to_string(said.size()));
        }
        // The table is written in order: each row goes in at the end, and a row given twice
        // finds its place taken.
        const std::size_t before = n.lines_.size();
        // The end is only a hint for speed; a row out of order still lands in its sorted place,
        // and an existing entry is not overwritten.
        n.lines_.emplace_hint(n.lines_.end(), std::pair{mission, number}, NarrationLine{std::string(kind), std::string(said), row});
        // emplace_hint returns no inserted flag, so an unchanged size is what reveals a duplicate.
        if (n.lines_.size() == before) {
            fail(1, "mission " + std::to_string(mission) + " line " + std::to_string(number) + " is given twice");
        }
    });
    return n;
}

// Goes through the translation in key order, not file order, so the first fault reported is the
// one with the lowest mission and line. Rows handled before a throw have already been replaced.
void Narration::translate(const Narration& translation, const std::string& file) {
    for (const auto& [at, said] : translation.lines_) {
        const auto it = lines_.find(at);
        const std::string which = "mission " + std::to_string(at.first) + " line " + std::to_string(at.second);
        if (it == lines_.end()) throw ContentError(file, said.row, 1, which + " is not a row of the game's own narration");
        if (it->second.kind != said.kind) {
            // The kind stands after the two numbers and their tabs.
            const int column = static_cast<int>(std::to_string(at.first).size() + std::to_string(at.second).size()) + 3;
            throw ContentError(file, said.row, column, which + " is a " + it->second.kind + " line, not a " + said.kind + " line");
        }
        // Only the text changes; `row` still points into the game's own table.
        it->second.text = said.text;
    }
}

// Null when there is no such line. The pointer leads into the map, where translate edits entries
// in place, so it stays valid and shows the new text.
const NarrationLine* Narration::find(int mission, int line) const {
    auto it = lines_.find({mission, line});
    return it == lines_.end() ? nullptr : &it->second;
}

}  // namespace sortie
