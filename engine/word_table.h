// WordTable: the words the player sees, read from a table of keys and texts (words.tsv) and,
// for another language, a table of the same keys over it (words.es.tsv). A text names the
// numbers and names the game fills in as {placeholders}. The code asks for each text once, at
// start-up, as a Phrase that says which placeholders it fills: a key the table lacks, or a text
// naming other placeholders, stops the game there and then, at the table's row.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sortie {

class WordTable;

// One text of the table with its placeholders, filled in as the game shows it.
class Phrase {
public:
    Phrase() = default;
    // The text of `key`, which must name exactly `fields` (each once or more, no others);
    // throws ContentError otherwise.
    Phrase(const WordTable& table, std::string_view key, std::initializer_list<std::string_view> fields = {});

    // The text with the fields' values, given in the order the fields were named.
    std::string operator()(std::initializer_list<std::string_view> values = {}) const;
    // The same into `out`, which keeps its room from one call to the next.
    void fill_into(std::string& out, std::initializer_list<std::string_view> values) const;
    // A phrase of no fields: its text.
    const std::string& text() const { return text_; }

private:
    struct Piece {
        std::string words;  // shown as written, before the field
        int field = -1;     // then the value of this field, or none
    };
    std::string text_;
    std::vector<Piece> pieces_;
};

class WordTable {
public:
    struct Entry {
        std::string text;
        std::string file;  // where the text was read, for faults found when it is asked for
        int row = 0;
        int column = 0;
    };

    // Reads a table: a heading row, then rows of key and text separated by a tab; blank rows
    // and rows starting with '#' are skipped. Throws ContentError at a malformed row.
    static WordTable parse(std::string_view text, const std::string& file);
    // Reads `folder`/words.tsv and, for a language other than English, `folder`/words.LANG.tsv
    // over it when there is one. Throws ContentError at the first fault.
    static WordTable load(const std::string& folder, const std::string& language);

    // Puts the rows of `translation` over these. A key this table lacks, or a text that names
    // other placeholders than this table's text of its key, is a ContentError at its row. Keys
    // the translation lacks keep their text here.
    void translate(const WordTable& translation);

    // The entry of `key`; throws ContentError, naming the table, when there is none.
    const Entry& entry(std::string_view key) const;
    const std::map<std::string, Entry, std::less<>>& all() const { return entries_; }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::map<std::string, Entry, std::less<>> entries_;
};

// The placeholders a text names, in order, each with the column (from 1) of its '{'; throws
// ContentError at `file`:`row` for an unclosed or empty one.
std::vector<std::pair<std::string, int>> placeholders_of(std::string_view text, const std::string& file, int row, int column);

}  // namespace sortie
