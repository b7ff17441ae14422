// WordTable: the table's reader, the translation laid over it, and the phrases asked of it.
#include "engine/word_table.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/asset_file.h"
#include "engine/content_error.h"
#include "engine/table_rows.h"
#include "engine/shown_word.h"

namespace sortie {
namespace {

// Table text is turned into checked entries, and entries into phrases cut ready for filling.
// load() reads the base table through parse() and lets translate() replace its texts with those of
// another language; a Phrase then looks up its key and matches the placeholders against the fields
// the caller names. Each entry carries its file, row and column along, so a fault found at any of
// these stages is thrown as a ContentError pointing at the text it came from.
std::string read_table(const std::string& path) {
    std::optional<std::string> text = read_whole_file(path);
    if (!text) throw ContentError(path, 1, 1, "cannot read the file");
    return std::string(without_byte_order_mark(*text));
}

// Drops columns, order and repeats, so two texts compare equal when they name the same
// placeholders, however a translation arranges them.
std::set<std::string> names_of(const std::vector<std::pair<std::string, int>>& fields) {
    std::set<std::string> names;
    for (const auto& [name, column] : fields) names.insert(name);
    return names;
}

// Gives "{a}, {b}" in sorted order for use in error messages.
std::string listed(const std::set<std::string>& names) {
    if (names.empty()) return "none";
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "{" : ", {") + n + "}";
    return out;
}

}  // namespace

// `column` is where the text starts in its row, and columns count bytes. "Hit {n} of {max}"
// starting at column 7 gives n at 11 and max at 18. A name used twice is listed twice.
std::vector<std::pair<std::string, int>> placeholders_of(std::string_view text, const std::string& file, int row, int column) {
    std::vector<std::pair<std::string, int>> found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int col = column + static_cast<int>(at);
        if (text[at] == '}') throw ContentError(file, row, col, "a '}' closes no placeholder");
        if (text[at] != '{') continue;
        // Looking for either brace catches a second '{' before the close, so "{a{b}" is reported
        // at its first brace.
        const std::size_t close = text.find_first_of("{}", at + 1);
        if (close == std::string_view::npos || text[close] != '}') throw ContentError(file, row, col, "a placeholder's '{' is not closed");
        const std::string_view name = text.substr(at + 1, close - at - 1);
        const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
        if (!plain) throw ContentError(file, row, col, "a placeholder is named in small letters, digits and '_', not " + shown_word(name));
        found.emplace_back(std::string(name), col);
        // The loop's own step then moves past the '}', which would otherwise be taken for a stray
        // one.
        at = close;
    }
    return found;
}

WordTable WordTable::parse(std::string_view text, const std::string& file) {
    WordTable table;
    table.file_ = file;
    text = without_byte_order_mark(text);
    for_each_table_row(text, [&](int row, std::string_view line) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) throw ContentError(file, row, 1, "a row holds a key and its text, separated by a tab");
        const std::string_view key = line.substr(0, tab), said = line.substr(tab + 1);
        // `tab` counts from 0 and columns from 1, and the text starts one past the tab: a tab at
        // index 5 puts the text at column 7.
        const int text_column = static_cast<int>(tab) + 2;
        if (const std::size_t extra = said.find('\t'); extra != std::string_view::npos) {
            throw ContentError(file, row, text_column + static_cast<int>(extra), "a row holds a key and its text, and no third field");
        }
        const bool plain_key = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
        });
        if (!plain_key) throw ContentError(file, row, 1, "a key is written in small letters, digits, '_' and '.', not " + shown_word(key));
        // Also catches a text of no characters, which must happen before front() and back() are
        // called below.
        if (said.find_first_not_of(' ') == std::string_view::npos) throw ContentError(file, row, text_column, "the text is empty");
        if (said.front() == ' ' || said.back() == ' ') {
            throw ContentError(file, row, text_column, "the text begins or ends with a space, which would not show");
        }
        placeholders_of(said, file, row, text_column);  // malformed placeholders are found here
        // try_emplace leaves the first entry in place when the key is already there, so the
        // message can name that entry's row.
        const auto [at, fresh] = table.entries_.try_emplace(std::string(key), Entry{std::string(said), file, row, text_column});
        if (!fresh) throw ContentError(file, row, 1, shown_word(key) + " is given twice; first at row " + std::to_string(at->second.row));
    });
    return table;
}

// The folder is joined to the file name as it stands, so it must end with a separator. The base
// table has to be readable, while a language without a table of its own keeps the base texts.
WordTable WordTable::load(const std::string& folder, const std::string& language) {
    const std::string base = folder + "words.tsv";
    WordTable table = parse(read_table(base), base);
    if (language != "en") {
        const std::string translated = folder + "words." + language + ".tsv";
        if (std::filesystem::is_regular_file(translated)) table.translate(parse(read_table(translated), translated));
    }
    return table;
}

void WordTable::translate(const WordTable& translation) {
    for (const auto& [key, said] : translation.entries_) {
        const auto it = entries_.find(key);
        if (it == entries_.end()) throw ContentError(said.file, said.row, 1, shown_word(key) + " is not a key of " + file_);
        const auto wanted = names_of(placeholders_of(it->second.text, it->second.file, it->second.row, it->second.column));
        const auto given = names_of(placeholders_of(said.text, said.file, said.row, said.column));
        if (wanted != given) {
            throw ContentError(said.file, said.row, said.column, "the text fills in " + listed(given) + " where " + file_ + ":" +
                                                                     std::to_string(it->second.row) + " fills in " + listed(wanted));
        }
        // The whole entry is replaced, not just its text, so a fault found later points into the
        // translation's file.
        it->second = said;
    }
}

const WordTable::Entry& WordTable::entry(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) throw ContentError(file_, 0, 0, file_ + ": no row " + shown_word(key) + ", which the game shows");
    return it->second;
}

// Checks both directions: first that the text names nothing outside `fields`, then that it uses
// each of them. Texts are copied, so the phrase doesn't depend on the table afterwards.
Phrase::Phrase(const WordTable& table, std::string_view key, std::initializer_list<std::string_view> fields) {
    const WordTable::Entry& e = table.entry(key);
    text_ = e.text;
    const auto found = placeholders_of(e.text, e.file, e.row, e.column);
    const std::set<std::string> wanted(fields.begin(), fields.end());
    for (const auto& [name, column] : found) {
        if (!wanted.count(name)) {
            throw ContentError(e.file, e.row, column, "the game fills in " + listed(wanted) + " here, not {" + name + "}");
        }
    }
    for (std::string_view field : fields) {
        if (!std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.first == field; })) {
            throw ContentError(e.file, e.row, e.column, "the text leaves out {" + std::string(field) + "}, which the game fills in here");
        }
    }
    // Cut once into the words between the fields, so that showing it is only appending.
    std::size_t from = 0;
    for (const auto& [name, column] : found) {
        // Taking away the text's own column turns the placeholder's column back into an index into
        // the text.
        const std::size_t at = static_cast<std::size_t>(column - e.column);
        const auto index = std::find(fields.begin(), fields.end(), name) - fields.begin();
        // The field is stored as its place in `fields`, not in the text, so a translation may
        // reorder them. "Hit {n} of {max}" with fields max, n becomes "Hit " with 1, " of " with
        // 0, and an empty tail.
        pieces_.push_back({e.text.substr(from, at - from), static_cast<int>(index)});
        // Skips the name and its two braces.
        from = at + name.size() + 2;
    }
    // The words after the last placeholder, or the whole text when there is none; -1 marks that no
    // value follows.
    pieces_.push_back({e.text.substr(from), -1});
}

std::string Phrase::operator()(std::initializer_list<std::string_view> values) const {
    std::string out;
    fill_into(out, values);
    return out;
}

// `values` must not view into `out`, which is cleared before they are read. A field with no value
// given for it adds nothing, and a default-made Phrase leaves `out` empty.
void Phrase::fill_into(std::string& out, std::initializer_list<std::string_view> values) const {
    out.clear();
    for (const Piece& p : pieces_) {
        out += p.words;
        if (p.field >= 0 && static_cast<std::size_t>(p.field) < values.size()) out += values.begin()[p.field];
    }
}

}  // namespace sortie
